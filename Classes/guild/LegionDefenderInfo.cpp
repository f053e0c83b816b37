/*
 * Runs the panel over a fortress battle's map from four server messages that its constructor
 * subscribes to. A weak pointer names the newest panel, while a strong reference in the login's
 * store holds the one made by `keep` until `releaseKept`. Entering the scene prepares the buttons
 * and asks whether summoning may be offered; the replies arrive in `onReceived`, which redraws the
 * counts and the time or opens the inspiring form.
 */
#include "Classes/guild/LegionDefenderInfo.h"

#include "Classes/app/Session.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/guild/records/LegionDefenderMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/contests/GuildBattleMessages.h"
#include "ui/Layout.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kSummon = "zh";
constexpr const char* kInspire = "gw";
constexpr const char* kInspireScript = "luacode/LegionInspire.lua";
constexpr const char* kInspireForm = "LegionInspire.showMainUIForm";
constexpr int kTimeLowLimit = 180;
constexpr uint8_t kNeitherSide = 2;

engine::Weak<LegionDefenderInfo> instance;
/// Held by the login until the world enters a map without one.
engine::Ref<LegionDefenderInfo>& kept() {
    return *LoginSession::hold<engine::Ref<LegionDefenderInfo>>(LoginStore::defendersPanel,
                                                                [] { return new engine::Ref<LegionDefenderInfo>; });
}

}  // namespace

LegionDefenderInfo* LegionDefenderInfo::create(int remainingSeconds, int limitSeconds) {
    return engine::initialised(new LegionDefenderInfo(remainingSeconds, limitSeconds), &LegionDefenderInfo::init);
}

LegionDefenderInfo* LegionDefenderInfo::getInstance() {
    return instance.get();
}

LegionDefenderInfo* LegionDefenderInfo::keep(int remainingSeconds, int limitSeconds) {
    // While a panel is live, the two times passed in are ignored. Otherwise the constructor run by
    // `create` sets `instance`, which is what gets returned.
    if (!instance) {
        kept() = create(remainingSeconds, limitSeconds);
    }
    return instance.get();
}

void LegionDefenderInfo::releaseKept() {
    // Drops the stored reference alone, so a panel that the scene still holds lives on and
    // `getInstance` goes on finding it.
    kept() = nullptr;
}

LegionDefenderInfo::LegionDefenderInfo(int remainingSeconds, int limitSeconds)
    : BattleTimeShowBase(static_cast<float>(remainingSeconds), limitSeconds) {
    instance = this;
    NewSendHandler::listenTo<LegionDefenderBattleTimeNetMsg, LegionDefenderBattleInfoNetMsg,
                             LegionShowSummonButtonNetMsg, LegionInspireCostNetMsg>(this);
}

LegionDefenderInfo::~LegionDefenderInfo() {
    // If a newer panel was constructed before this one dies, `instance` already points to that one
    // and must not be cleared.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void LegionDefenderInfo::onEnter() {
    BattleTimeShowBase::onEnter();
    scheduleUpdate();
    initButton();
}

void LegionDefenderInfo::initButton() {
    ui::UESurfaceNode* screen = getSurface();
    if (!screen) {
        return;
    }
    screen->setforceDisableAllTouch(false);
    setShown(kSummon, false);
    setEnabled(kSummon, true);
    setEnabled(kInspire, true);
    setEnabled("nk", false);
    setEnabled("xk", false);
    // Touches beside the buttons reach the world.
    setEnabled("root", false);
    NewSendHandler::sendNetMsg(new LegionShowSummonButtonNetMsg, this);
}

void LegionDefenderInfo::onExit() {
    BattleTimeShowBase::onExit();
    unscheduleUpdate();
    // Reset before the counts are redrawn: side 2 matches neither 0 nor 1, so both zeros are
    // written in white.
    ownSide_ = kNeitherSide;
    refreshNum(kAttackers, 0);
    refreshNum(kDefenders, 0);
}

void LegionDefenderInfo::refreshNum(uint8_t side, uint32_t value) {
    if (!getSurface()) {
        return;
    }
    const bool attackers = side == kAttackers;
    const vl::Color colour = ownSide_ == side ? vl::COLOR_YELLOW : vl::COLOR_WHITE;
    const char* count = attackers ? "ss1" : "ss2";
    setText(count, vl::stringFormat("{0%d}", value), colour);
    for (const char* caption : attackers ? std::initializer_list<const char*>{"tx3", "rs1"}
                                         : std::initializer_list<const char*>{"tx4", "rs2"}) {
        setTextColor(caption, colour);
    }
}

void LegionDefenderInfo::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    if (const auto* battle = message->as<LegionDefenderBattleInfoNetMsg>()) {
        // Stored before the counts are drawn, because `refreshNum` compares against it to pick
        // yellow or white. With side 1, the defenders' count and captions turn yellow and the
        // attackers' turn white.
        ownSide_ = battle->getAtkType();
        refreshNum(kAttackers, battle->getAtkNum());
        refreshNum(kDefenders, battle->getDefNum());
    } else if (const auto* time = message->as<LegionDefenderBattleTimeNetMsg>()) {
        refreshShow(static_cast<float>(time->getShowTime()), kTimeLowLimit);
    } else if (const auto* costs = message->as<LegionInspireCostNetMsg>()) {
        if (vl::existData(kInspireScript)) {
            LuaCodeExecutor::runFunction(kInspireForm, costs->getAttackCount(), costs->getHpCount(),
                                         costs->getDiamondCount(), costs->getInspireCount());
        }
    } else if (const auto* summon = message->as<LegionShowSummonButtonNetMsg>()) {
        // A reply can reveal the button but not hide it. It stays visible until `initButton` hides
        // it on the next entry and asks again.
        if (summon->getShowType() != 0) {
            setShown(kSummon, true);
        }
    }
}

void LegionDefenderInfo::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kSummon) {
        request(new LegionSummonReqNetMsg);
    } else if (name == kInspire) {
        // The request and its reply share one message type: it goes out blank here, and the copy
        // carrying the costs opens the form in `onReceived`.
        request(new LegionInspireCostNetMsg);
    }
}

}  // namespace velora
