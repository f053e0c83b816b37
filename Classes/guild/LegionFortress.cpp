/*
 * Shows the guild's fortresses, counts down those being raised and sends the request to raise one.
 * Replies pass through onReceived: a list replaces the stored fortresses and redraws the rows, the
 * guild's data is kept for comparing its money with the costs, and a successful raise only asks
 * for a new list. Between lists a tick every half second lowers the stored times themselves, and
 * the server's next list decides what a finished countdown has led to.
 */
#include "Classes/guild/LegionFortress.h"

#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_yaosai.gui.xml";
constexpr const char* kPane = "xkk";
constexpr const char* kRow = "1";
constexpr float kTickSeconds = 0.5f;

constexpr TextId kExperience = guild::text(22);
constexpr TextId kRaiseTakes = guild::text(23);
constexpr TextId kRaising = guild::text(24);
constexpr TextId kFullyRaised = guild::text(63);
// The names of the kinds follow one another from here, since the fortress type is added to this
// id: type 3 reads text 103. A new kind needs its name at the matching place.
constexpr TextId kFirstKind = guild::text(100);

// Compared with the status in the server's list, so the order is fixed. The first shows the
// control an, kNotYet shows the disabled an1, and the other three show neither.
enum Status : uint8_t { kMayRaise, kBeingRaised, kHeldBack, kNotYet, kFull };

// Opened by this route, the window has no NPC behind it, and its fortress requests carry 0 as the
// opener.
const NativeScreen kRoute({553}, [](const ScreenRequest&) { return LegionFortress::create(0); });

std::string timeText(TextId line, float seconds) {
    return line.format(UIUtils::formatTimeWithSecconsInChinese(seconds));
}

}  // namespace

LegionFortress* LegionFortress::create(uint64_t openerId) {
    return engine::initialised(new LegionFortress, &LegionFortress::init, openerId);
}

bool LegionFortress::init(uint64_t openerId) {
    NewSendHandler::listenTo<LegionFortressInfoNetMsg, LegionFortressLevelUpNetMsg>(this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Its root takes the touches beside the rows: the window stands alone over nearly the whole screen, opened from the
    // guild's NPC, and a tap on its empty body must not walk the hero under it or reach the HUD's tracker beside it.
    openerId_ = openerId;
    // Made before the requests go out, because initList uses the rows without a null check when a
    // list arrives.
    rows_ = std::make_unique<guild::RowList>(getSurface(), kPane, kRow);
    schedule(&LegionFortress::updateTime, kTickSeconds);
    request(new LegionInfoNetMsg);
    request(new LegionFortressInfoNetMsg(openerId_));
    return true;
}

// Only a failed fortress list closes the window. After any other failure, such as a refused raise,
// the rows stay as they are.
void LegionFortress::onReceived(NormalNetMsg* message) {
    if (message->as<LegionFortressInfoNetMsg>() && !message->succeeded()) {
        setClosed();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionFortress::onList, &LegionFortress::onRaised, &LegionFortress::onGuild);
    }
}

void LegionFortress::onList(LegionFortressInfoNetMsg& list) {
    listData_ = list.getFortressList();
    expCur_ = list.getExpCur();
    legionMoney_ = list.getLegionMoney();
    initList();
}

void LegionFortress::onRaised(LegionFortressLevelUpNetMsg&) {
    requestQuietly(new LegionFortressInfoNetMsg(openerId_));
}

void LegionFortress::onGuild(LegionInfoNetMsg& information) {
    legionInfo_ = information.getInfoData();
}

void LegionFortress::initList() {
    if (!rows_->exists()) {
        return;
    }
    const auto count = static_cast<uint16_t>(listData_.size());
    rows_->cache(this, count);
    // A list comes after every raise and every finished countdown, so the player keeps the place in it.
    rows_->fill(
        count, [this](const ui::NamedComponents&, int index) { updateListItem(index, false); },
        guild::RowList::View::Kept);
    setText("sz", Money{legionMoney_});
}

// The tick passes timeOnly and rewrites just the two description texts, leaving out the picture,
// the gauge and the costs, which do not change with the time.
void LegionFortress::updateListItem(int index, bool timeOnly) {
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionFortressData& fortress = listData_[index];
    rows_->refill(index, [&](const ui::NamedComponents& row, int) {
        row.setText("yhg", fortress.desc2);
        // A description from the server takes precedence over the time. A fortress being raised
        // that has one shows no countdown, though its time still runs down.
        if (!fortress.desc.empty()) {
            row.setText("yhg1", fortress.desc, fortress.status == kHeldBack ? UtilExt::kTextRed : vl::COLOR_WHITE);
        } else if (fortress.status == kMayRaise || fortress.status == kNotYet) {
            row.setText("yhg1", timeText(kRaiseTakes, fortress.time), vl::COLOR_WHITE);
        } else if (fortress.status == kBeingRaised) {
            row.setText("yhg1", timeText(kRaising, fortress.time), vl::COLOR_GREEN);
        }
        if (timeOnly) {
            return;
        }
        row.setPicture("kk", vl::stringFormat("big_picture/juntuan/ys_{0%d}.png", int{fortress.type}));
        row.setText("t3", vl::stringFormat("{0%d}", int{fortress.level}));
        row.setText("t4", (kFirstKind + fortress.type).text());
        // The experience is one value for all rows, set against each fortress's own maximum: 120
        // reads 120/500 in one row and 120/800 in another. A maximum of 0 hides the gauge, so it
        // is not filled against zero.
        const bool hasExperience = fortress.expMax != 0 && fortress.status != kFull;
        row.setShown("nk1", hasExperience);
        if (hasExperience) {
            row.setText("t5", kExperience.text());
            row.setText("exp1", vl::stringFormat("{0%d}/{1%d}", expCur_, fortress.expMax));
            row.setGauge("exp", static_cast<float>(expCur_), static_cast<float>(fortress.expMax));
        }
        // Written after the description, whose label it shares; placed earlier, it would be
        // overwritten by it.
        if (fortress.status == kFull) {
            row.setText("yhg1", kFullyRaised.text(), vl::COLOR_WHITE);
        }
        // Both are set on every full fill, since a reused row may still show the control of
        // another status.
        row.setShown("an", fortress.status == kMayRaise);
        row.setShown("an1", fortress.status == kNotYet);
        const Money cost{fortress.money};
        const bool shortOfMoney = legionInfo_.money < fortress.money;
        if (fortress.status == kMayRaise) {
            row.setText("hfs", cost);
            colourCost(row, "hfs", shortOfMoney);
        } else if (fortress.status == kNotYet) {
            row.setEnabled("an1", false);
            row.setText("hfs1", cost);
            colourCost(row, "hfs1", shortOfMoney);
        }
    });
}

// The colour is remembered by label name and only on the first call, as try_emplace keeps an
// existing entry. A label that is red by now therefore cannot replace the layout's colour.
void LegionFortress::colourCost(const ui::NamedComponents& row, const char* name, bool unaffordable) {
    ui::UEPLabel* cost = row.getUELabel(name);
    if (!cost || !cost->getLabel()) {
        return;
    }
    // Rows are reused, so a cost that was red takes the layout's colour again once the guild can pay. The first cost
    // label that is coloured still has the layout's colour, which all the rows share.
    const engine::Color3B laidOut = laidOutCost_.try_emplace(name, cost->getLabel()->getColor()).first->second;
    if (unaffordable) {
        cost->setTextColor(UtilExt::kTextRed);
    } else {
        cost->getLabel()->setColor(laidOut);
    }
}

void LegionFortress::updateTime(float elapsed) {
    // One list brings every fortress anew: those that finish together ask once.
    bool asked = false;
    for (int index = 0; index < std::ssize(listData_); ++index) {
        LegionFortressData& fortress = listData_[index];
        // A time of 0 also marks a countdown that has already asked, so later ticks do not ask
        // again while the list is on its way.
        if (fortress.status != kBeingRaised || fortress.time <= 0) {
            continue;
        }
        // With 0.4 seconds stored and a tick of 0.5, this gives -0.1: the list is asked for and
        // the time is held at 0.
        float left = fortress.time - elapsed;
        if (left <= 0) {
            if (!asked) {
                requestQuietly(new LegionFortressInfoNetMsg(openerId_));
                asked = true;
            }
            left = 0;
        }
        // Stored before the row is written, because updateListItem reads the time from the list.
        fortress.time = left;
        updateListItem(index, true);
    }
}

// Tries the last touched row first and searches the list only if its type differs or the index no
// longer fits.
int LegionFortress::getDataIndexByType(uint8_t type) const {
    if (selected_ >= 0 && selected_ < std::ssize(listData_) && listData_[selected_].type == type) {
        return selected_;
    }
    for (int index = 0; index < std::ssize(listData_); ++index) {
        if (listData_[index].type == type) {
            return index;
        }
    }
    return -1;
}

void LegionFortress::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == "fh") {
        // The tag serves as the row's index. One outside the list sends nothing.
        selected_ = component->getTag();
        if (selected_ >= 0 && selected_ < std::ssize(listData_)) {
            request(new LegionFortressLevelUpNetMsg(listData_[selected_].type, openerId_));
            // Sent after the raise, to bring the guild's data up to date, including the money that
            // the costs are compared with.
            request(new LegionInfoNetMsg);
        }
    }
}

}  // namespace velora
