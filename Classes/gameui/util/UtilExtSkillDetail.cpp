/*
 * Builds the coloured description of a skill from a server reply. createSkillDetailWithoutName
 * makes a DetailWriter for the one call, and its write() appends the pieces to a single attributed
 * string in reading order: title, unmet requirements, description, casting, limits, effects. The
 * fixed words come from the text table, the numbers from the reply. A line whose value is zero or
 * empty is mostly left out.
 */
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/standalone/SkillResponses.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

using std::to_string;

constexpr uint32_t kRed = UtilExt::kTextRed;
constexpr int kGrey = 0xe7e7e7;
constexpr int kYellow = 0xffff00;
constexpr int kGreen = 0x00ff00;
constexpr int kListGreen = 0x00de00;

/// The pieces of the lines, as entries of the utility table.
enum Words {
    // These values are the entry numbers in the table, so a new word needs its table number and
    // not the next free one.
    kSecondsWord = 63,
    kHoursWord = 75,
    kKindOpen = 93,
    kNeeds = 94,
    kNeedsClose = 95,
    kKind0 = 96,
    kKind1 = 97,
    kKind3 = 99,
    kKindClose = 100,
    kCastOpen = 101,
    kTimeClose = 102,
    kInstant = 103,
    kPassive = 104,
    kChannelOpen = 105,
    kCooldownOpen = 106,
    kCountOpen = 107,
    kCountClose = 108,
    kCostOpen = 109,
    kCostMiddle = 110,
    kCostClose = 111,
    kMinutesWord = 112,
    kExtraOpen = 113,
    kExtraClose = 114,
};

const std::string& say(Words entry) {
    return TextId{TextTable::UtilExt, entry}.text();
}

// The value is in tenths and is shown in whole units with two decimals: 15 becomes "1.50".
std::string tenths(Words opening, uint16_t value) {
    return say(opening) + engine::format("%.2f", value / 10.0) + say(kTimeClose);
}

std::string cooldown(int inTenths) {
    // An hour is 36000 tenths of a second and a minute 600. For 37250 this gives 1 hour, 2 minutes
    // and 5 seconds; tenths left over are cut off, so 59 shows as 5 seconds.
    const int hours = inTenths / 36000;
    const int minutes = inTenths % 36000 / 600;
    std::string text = say(kCooldownOpen);
    if (hours > 0) {
        text += to_string(hours) + ":" + say(kHoursWord);
    }
    // Zero minutes are still written after hours, so that 36050 does not read as 1 hour directly
    // followed by 5 seconds.
    if (hours > 0 || minutes > 0) {
        text += to_string(minutes) + ":" + say(kMinutesWord);
    }
    return text + to_string(inTenths % 600 / 10) + say(kSecondsWord) + ">";
}

// Keeps only a reference to the reply, which must outlive the writer.
class DetailWriter {
public:
    explicit DetailWriter(const SkillInfoReponse& skill) : skill_(skill) {}

    // Callable only on an rvalue, because it hands over text_ and leaves the writer without a
    // string to append to.
    std::unique_ptr<vl::AttributedString> write(bool withTitle) && {
        if (withTitle) {
            line(kRed,
                 std::string(10, ' ') + skill_.name + engine::format("(%d/%d)", skill_.level, skill_.highestLevel));
        }
        requirement(skill_.requirements[0], say(kNeeds));
        requirement(skill_.requirements[1], ":");
        if (!skill_.description.empty()) {
            line(kGrey, skill_.description);
        }
        casting();
        limits();
        // The reply's second list is shown first, then the first and the third.
        for (const size_t list : {1, 0, 2}) {
            for (const std::string& effect : skill_.lines[list]) {
                line(kListGreen, effect);
            }
        }
        // The move is needed: a member is not moved implicitly on return, and a unique_ptr cannot
        // be copied.
        return std::move(text_);
    }

private:
    void append(int color, const std::string& words) {
        text_->append(*TextShow::getAttributedString(words, color, 18, "fonts/123.ttf"));
    }
    void line(int color, const std::string& words) { append(color, words + "\n\r"); }

    void requirement(const SkillRequirement& needs, const std::string& joint) {
        // Only an unmet requirement is shown: with current 3 and needed 5 the line names 5, while
        // at 5 of 5 there is none.
        if (!needs.label.empty() && needs.current < needs.needed) {
            line(kRed, needs.label + joint + to_string(needs.needed) + say(kNeedsClose));
        }
    }

    // Kinds 0, 1 and 3 have a word, kind 2 has none. Passive skills never show a kind, so
    // kindText() is empty for them in the cost line too.
    bool hasKindText() const { return skill_.active && (skill_.kind <= 1 || skill_.kind == 3); }
    std::string kindText() const {
        return hasKindText() ? say(skill_.kind == 0 ? kKind0 : skill_.kind == 1 ? kKind1 : kKind3) : std::string();
    }

    void casting() {
        if (hasKindText()) {
            line(kGrey, say(kKindOpen) + kindText() + say(kKindClose));
        }
        // Exactly one of three lines appears: passive, a cast time, or instant for an active skill
        // whose cast time is 0.
        if (!skill_.active) {
            line(kYellow, say(kPassive));
        } else if (skill_.castTime != 0) {
            line(kYellow, tenths(kCastOpen, skill_.castTime));
        } else {
            line(kGrey, say(kInstant));
        }
        if (skill_.channelTime != 0) {
            line(kYellow, tenths(kChannelOpen, skill_.channelTime));
        }
    }

    void limits() {
        if (skill_.cooldown != 0) {
            line(kYellow, cooldown(skill_.cooldown));
        }
        // A count takes precedence: if it is set, the costs are not shown even when they are above
        // zero.
        if (skill_.count != 0) {
            line(kYellow, say(kCountOpen) + to_string(skill_.count) + say(kCountClose));
        } else if (skill_.costs[0] + skill_.costs[1] > 0) {
            // Costs of 2 and 5 are written as "x2:5", followed by the kind's word if there is one.
            line(kYellow, say(kCostOpen) + engine::format("x%d:%d", skill_.costs[0], skill_.costs[1]) +
                              say(kCostMiddle) + kindText() + say(kCostClose));
        }
        if (skill_.extra > 0) {
            append(kGreen, say(kExtraOpen) + to_string(skill_.extra) + say(kExtraClose));
        }
    }

    const SkillInfoReponse& skill_;
    std::unique_ptr<vl::AttributedString> text_ = std::make_unique<vl::AttributedString>();
};

}  // namespace

std::unique_ptr<vl::AttributedString> UtilExt::createSkillDetailWithoutName(const SkillInfoReponse* reply,
                                                                            bool showTitle) {
    // No reply gives a null pointer, which the caller must check; otherwise the caller owns the
    // new string.
    return reply ? DetailWriter(*reply).write(showTitle) : nullptr;
}

}  // namespace velora
