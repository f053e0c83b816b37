/*
 * Shows how a fortress battle ended, in stages driven by callbacks. `init` only plays the win or
 * loss effect, whose end calls `PlayEffectFinish` to build the window from the message. The goals
 * then slide in, and the end of the last slide calls `showRank`, which reveals the closing button.
 * `stage_` records how far this has come, so a touch during the slide finishes it at once. The
 * message is held as a member because the later steps and the touch handler still read it.
 */
#include "Classes/guild/LegionDefendersResultUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/ResultKit.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "platform/engine/base/Ref.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_yaosai_jieguo.gui.xml";
constexpr const char* kRows = "t7";
constexpr const char* kRow = "1";
constexpr int kSentenceTag = 111;
constexpr int kSentenceFontSize = 26;
constexpr int kStarSlots = 4;

constexpr TextId kAttackerFirst{TextTable::LegionDefenders, 7};
constexpr TextId kDefenderFirst{TextTable::LegionDefenders, 8};
constexpr TextId kOtherOutcome{TextTable::LegionDefenders, 9};
constexpr TextId kFirstHeading{TextTable::LegionDefenders, 10};
constexpr TextId kRankReward = guild::text(36);

/// The result on screen. It stays until the player closes it: a newer one takes its place, or results pushed again and
/// again would stack windows that are all drawn in every frame.
engine::Weak<LegionDefendersResultUI> shownResult;

}  // namespace

LegionDefendersResultUI* LegionDefendersResultUI::createLegionDefendersResultUI(LegionBattleResultNetMsg* message) {
    return engine::initialised(new LegionDefendersResultUI, &LegionDefendersResultUI::init, message);
}

bool LegionDefendersResultUI::init(LegionBattleResultNetMsg* message) {
    // Tested before the previous result is closed, so a null message leaves the window already on
    // screen alone.
    if (!message) {
        return false;
    }
    if (LegionDefendersResultUI* previous = shownResult.get()) {
        previous->setClosed();
    }
    shownResult = this;
    // Must be stored before the effect plays, since `buildContent` reads it when the effect ends.
    message_ = message;
    setContentSize(ui::UEEditDecode::getRealUsedScreenSize());
    setPosition(ui::UEEditDecode::getRealZeroPositon());
    setEnable(true, -128, true);
    SoundController::getInstance()->loadOggEffect("stagewin");
    // Result 1 plays the loss; any other value plays the win.
    PlayEffectData* effect = PlayEffectData::create(message->getResultType() == 1 ? kEffectLose : kEffectWin);
    effect->setListener(this);
    effect->playEffect(this);
    return true;
}

void LegionDefendersResultUI::PlayEffectFinish(PlayEffectData*) {
    buildContent();
}

void LegionDefendersResultUI::buildContent() {
    if (!loadLayout(kLayout)) {
        return;
    }
    guild::hearTouchesAnywhere(*this);
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    // Anchored at the middle of its bottom edge and placed at half the screen's width, so the
    // layout is centred sideways and stands on the bottom edge.
    getSurface()->setAnchorPoint({0.5f, 0});
    getSurface()->setPosition(screen.width / 2, 0);
    appearWith(UIAppear::createScaleAnimationByPosition(this, getSurface()->getContentSize(),
                                                        {screen.width * 0.5f, screen.height * 0.5f}, this, 0.3f, 0.3f));
    guild::addTurningLights(getUENode("wl"), 1, -1);
    const LegionBattleResultNetMsg& result = *message_;
    if (vl_uiedit::UEComponent* flag = getUENode("jth")) {
        // Only the lowest byte of the icon selects the flag: 0x0103 shows the same one as 0x03.
        flag->setLayerRect(UIUtils::createLayerRectFromPath(
            UtilExt::getBigCorpsFlag(static_cast<uint8_t>(result.getLegionIcon() & 0xFF)),
            vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER));
    }
    setShown("wz", result.getResultType() == 0);
    setShown("wz1", result.getResultType() == 1);
    // True for mode 0 with result 0 and for mode 1 with result 1. Only then are the heading and
    // the money filled in, and the mode decides which guild the sentence names first.
    const bool sameKind = result.getModeType() == result.getResultType();
    setShown("t4", sameKind);
    // The guilds' names are their players' own words, which the sentence's markup shows as typed.
    const std::string attacker = markupLetters(OutsideText{result.getAtkName()});
    const std::string defender = markupLetters(OutsideText{result.getDefName()});
    std::string sentence;
    if (sameKind) {
        const bool attackerFirst = result.getModeType() == 0;
        // The mode is added to the first heading's number, so mode 0 takes text 10 and mode 1
        // takes text 11.
        setText("xs1", kFirstHeading + result.getModeType());
        sentence =
            attackerFirst ? kAttackerFirst.format(attacker, defender) : kDefenderFirst.format(defender, attacker);
        setText("xs3", Money{result.getMoney()});
    } else {
        // As the server words it: the defender's name in both places.
        sentence = kOtherOutcome.format(defender, defender);
    }
    if (vl_uiedit::UEComponent* holder = getUENode("t3")) {
        // Any sentence already there under this tag is removed first, so that two are never drawn
        // over each other.
        holder->removeChildByTag(kSentenceTag);
        TextShow* line = TextShow::node(static_cast<int>(holder->getContentSize().width), 8, vl::COLOR_BLACK);
        line->setFont(kSentenceFontSize, "song");
        line->setUntrustedText(vl::stringFormat("<f size=\"{0%d}\">{1%s}</f>", kSentenceFontSize, sentence),
                               vl::TextAnchor::Center);
        line->setAnchorPoint({0.5f, 0.5f});
        line->setPosition(holder->getContentSize().center());
        holder->addChild(line, 0, kSentenceTag);
    }
    // The closing button and "t6" wait for `showRank`, and the template row waits until it has
    // been filled.
    for (const char* name : {"close", "t6", kRow}) {
        setShown(name, false);
    }
    setText("xp3", Money{result.getContribution()});
    setText("xp4", result.getRewardContri() == 0
                       ? ""
                       : kRankReward.format(hud::record().getLegionRankName(), Money{result.getRewardContri()}));
    // Set before the rows start, because the last row's callback moves the stage on to
    // `kComplete`.
    stage_ = kRevealing;
    revealTargets();
}

void LegionDefendersResultUI::revealTargets() {
    const std::vector<LegionBattleResultTargetData>& targets = message_->getTargetData();
    auto* first = getUENode(kRow);
    // Without goals no slide runs, so no callback reaches `showRank`. The stage stays at
    // `kRevealing`, and the next touch brings up the closing button.
    if (targets.empty() || !first) {
        return;
    }
    first->setVisible(false);
    // Kept as members because a touch during the slide places the rows from the same origin and
    // height.
    rowOriginY_ = first->getPositionY();
    rowHeight_ = static_cast<float>(first->getHeigh());
    vl_uiedit::UEComponent* holder = getUENode(kRows);
    // Goals beyond the room in the holder are dropped. With 5 goals and room for 4, `last` is 3
    // and rows 0 to 3 are made.
    const int last = std::min(static_cast<int>(targets.size()), guild::rowsThatFit(holder, first)) - 1;
    for (int index = 0; index <= last; ++index) {
        // The template itself serves as the first row. Only the copies have to be added to the
        // holder.
        vl_uiedit::UEComponent* row = index == 0 ? first : copyTemplate(kRow, index);
        if (!row) {
            continue;
        }
        if (index > 0 && holder) {
            holder->addComponent(row);
        }
        const LegionBattleResultTargetData& target = targets[index];
        const ui::Descendants parts(row);
        parts.setText("tx1", target.name);
        if (target.numState != 0) {
            parts.setText("tx2", vl::stringFormat("{0%d}", target.num));
        }
        for (int star = 1; star <= kStarSlots; ++star) {
            // The "x" parts show the stars that can be won and the "xx" parts those that were.
            // With a maximum of 3 and 2 won, x1 to x3 and xx1 to xx2 are visible and x4 is hidden.
            parts.setShown(vl::stringFormat("x{0%d}", star), star <= target.maxStar);
            parts.setShown(vl::stringFormat("xx{0%d}", star), star <= target.curStar);
        }
        // Only the last row carries the callback, so the closing button waits for the whole list
        // instead of appearing after the first slide.
        guild::revealRow(*row, index, rowOriginY_, rowHeight_,
                         index == last ? std::function<void()>([this] { showRank(); }) : nullptr);
    }
}

void LegionDefendersResultUI::showRank() {
    stage_ = kComplete;
    setShown("t6", true);
    setShown("close", true);
}

void LegionDefendersResultUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (stage_ == kRevealing) {
        vl_uiedit::UEComponent* holder = getUENode(kRows);
        // The same limit as in `revealTargets`, so the loop covers the indexes that were given
        // rows. A row that was not made is not found by its tag and is skipped.
        const int rows =
            std::min(static_cast<int>(message_->getTargetData().size()), guild::rowsThatFit(holder, getUENode(kRow)));
        for (int index = 0; holder && index < rows; ++index) {
            if (engine::Node* row = holder->getChildByTag(guild::kFirstResultRowTag + index)) {
                guild::placeRow(*row, index, rowOriginY_, rowHeight_);
            }
        }
        showRank();
    } else if (stage_ == kComplete) {
        stage_ = kFinished;
        setShown("t6", true);
        setShown("close", true);
    }
    // Tested apart from the stages, so a touch on the closing button leaves the battle whichever
    // branch ran above.
    if (name == "close") {
        requestAndLeave(new LegionDefenderBattleLeaveMsg, false);
        setClosed();
    }
}

}  // namespace velora
