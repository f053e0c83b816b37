/*
 * Shows a battle's score rows and counts its remaining time down between pushes. `init` copies a
 * message into `scoreData_`, `updateShow` sorts and draws that copy, and `updateTimer` lowers its
 * seconds in place, so each new message also corrects the clock. Without a message, `init` only
 * prepares the layout, and the clock stays idle until scores come. The constructor registers the
 * board in a weak pointer, while a separate reference in the login's store owns a board made by
 * `keep`.
 */
#include "Classes/guild/LegionStrongholdScore.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kLayout = "judian/ui_judian4.gui.xml";
constexpr const char* kTime = "tx2";
// The comparison in `updateTimer` is strict, so 300 seconds (5:00) is still white and 299 (4:59)
// is the first red value.
constexpr uint32_t kLastMinutes = 299;

constexpr TextId kScored = guild::text(169);
constexpr TextId kOut = guild::text(170);

engine::Weak<LegionStrongholdScore> instance;
/// Held by the login until the world enters a map without one.
engine::Ref<LegionStrongholdScore>& kept() {
    return *LoginSession::hold<engine::Ref<LegionStrongholdScore>>(
        LoginStore::strongholdScore, [] { return new engine::Ref<LegionStrongholdScore>; });
}

// Minutes are not carried into hours: 65 seconds give 1:05 and 3725 give 62:05.
std::string clock(uint32_t seconds) {
    return vl::stringFormat("{0%d}:{1%02d}", seconds / 60, seconds % 60);
}

std::string rowLabel(const char* stem, size_t number) {
    return vl::stringFormat("{0%s}{1%d}", stem, number);
}

}  // namespace

// Equal scores yield false both ways, which the sort needs for a valid ordering.
bool StrongholdScoreRule(const LegionStrongholdScoreRand& a, const LegionStrongholdScoreRand& b) {
    return b.score < a.score;
}

LegionStrongholdScore* LegionStrongholdScore::getInstance() {
    return instance.get();
}

LegionStrongholdScore* LegionStrongholdScore::create(const LegionStrongholdScoreNotifyNetMsg* message) {
    return engine::initialised(new LegionStrongholdScore, &LegionStrongholdScore::init, message);
}

// A live board made elsewhere is returned as it is, without `kept` taking a reference to it.
LegionStrongholdScore* LegionStrongholdScore::keep() {
    if (!instance) {
        kept() = create(nullptr);
    }
    return instance.get();
}

void LegionStrongholdScore::releaseKept() {
    kept() = nullptr;
}

LegionStrongholdScore::LegionStrongholdScore() {
    instance = this;
}

LegionStrongholdScore::~LegionStrongholdScore() {
    // A newer board may have registered itself since; the end of an older one must not unregister
    // it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool LegionStrongholdScore::init(const LegionStrongholdScoreNotifyNetMsg* message) {
    if (message) {
        scoreData_ = message->getScoreData();
    }
    // A later call with new scores finds the surface in place and goes straight to the update.
    if (!getSurface()) {
        if (!loadLayout(kLayout)) {
            return false;
        }
        getSurface()->setforceDisableAllTouch(true);
        for (size_t number = 1; number <= kRows; ++number) {
            setShown(rowLabel("rs", number), false);
            setShown(rowLabel("jf", number), false);
        }
    }
    if (message) {
        updateShow();
    }
    return true;
}

void LegionStrongholdScore::onEnter() {
    MenuController::onEnter();
    schedule(&LegionStrongholdScore::updateTimer, 1);
}

void LegionStrongholdScore::updateTimer(float) {
    // Stopping at zero also keeps the unsigned count from wrapping round to a huge time.
    if (!scoreData_ || scoreData_->seconds == 0) {
        return;
    }
    const uint32_t left = --scoreData_->seconds;
    setText(kTime, clock(left), left > kLastMinutes ? vl::COLOR_WHITE : UtilExt::kTextRed);
}

void LegionStrongholdScore::stopClock() {
    if (scoreData_) {
        // Only the count is cleared, not the label: the next tick returns early and leaves the
        // last time on display.
        scoreData_->seconds = 0;
    }
}

void LegionStrongholdScore::updateShow() {
    if (!scoreData_) {
        return;
    }
    setText(kTime, clock(scoreData_->seconds));
    std::vector<LegionStrongholdScoreRand>& rows = scoreData_->rows;
    // Guilds with equal scores keep the order in which the server sent them.
    std::stable_sort(rows.begin(), rows.end(), StrongholdScoreRule);
    const uint64_t ownGuild = hud::record().getLegionId();
    // The board has room for four; the rest are not drawn.
    for (size_t index = 0; index < std::min(rows.size(), kRows); ++index) {
        const LegionStrongholdScoreRand& guild = rows[index];
        const size_t number = index + 1;
        // The name labels start at "tx3", because "tx2" is the clock: the first row uses "tx3",
        // the fourth "tx6".
        const std::string name = rowLabel("tx", number + 2);
        const std::string score = rowLabel("fs", number);
        const std::string caption = rowLabel("rs", number);
        const std::string state = rowLabel("jf", number);
        const std::string second = rowLabel("ss", number);
        setText(name, guild.name);
        setText(second, vl::stringFormat("{0%d}", guild.second));
        if (guild.state == 0) {
            setText(state, kScored);
            setText(score, vl::stringFormat("{0%d}", guild.score));
        } else {
            setText(state, kOut);
        }
        setShown(score, guild.state == 0);
        const vl::Color colour = guild.legionId == ownGuild ? vl::COLOR_YELLOW : vl::COLOR_WHITE;
        for (const std::string& label : {name, score, caption, state, second}) {
            setTextColor(label, colour);
        }
        setShown(caption, true);
        setShown(state, true);
    }
}

}  // namespace velora
