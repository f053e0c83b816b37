/*
 * Plays the end of a stronghold battle as a chain of steps. init stores the data and starts an
 * opening effect, whose end builds the layout and calls the subclass's updateShow; that ends in
 * refreshRank, which reveals the rows. The last row leads to showRank, then shakeUI, then
 * actionend. stage_ records how far the chain has come, so that a touch can jump ahead. Closing,
 * by button or by timer, only sends an exit message, and the window goes when the answer arrives.
 */
#include "Classes/guild/LegionStrongholdResult.h"

#include <algorithm>

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/ResultKit.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "judian/ui_judian3.gui.xml";
constexpr const char* kRows = "t7";
constexpr const char* kRow = "1";
constexpr const char* kGrade = "pf";
// Each row has this many parts named x1 to x5 and as many named xx1 to xx5.
constexpr int kStarSlots = 5;
constexpr float kAutoCloseSeconds = 120;
constexpr float kZoomFrom = 6;
constexpr float kZoomSeconds = 0.3f;
constexpr float kPauseSeconds = 0.05f;
constexpr float kShake = 3;

constexpr TextId kRankReward = guild::text(36);
constexpr TextId kWonSentence = guild::text(163);
constexpr TextId kLostSentence = guild::text(164);

/// The result or notice on screen. Each push opens one, and each waits for the server's leave to close: a newer one
/// takes the place of the one shown, or pushes without end stacked windows that were all drawn in every frame.
engine::Weak<LegionStrongholdResultBase> shownResult;

}  // namespace

// Levels 0 to 4 index the table, so 0 gives frame 36 and 1 gives 31; from 5 upwards the result is
// 35, which also keeps the index within the table.
uint16_t LegionStrongholdResultBase::getLvString(uint8_t rankLevel) {
    constexpr uint16_t kFrames[] = {36, 31, 32, 33, 34};
    return rankLevel < std::size(kFrames) ? kFrames[rankLevel] : 35;
}

bool LegionStrongholdResultBase::init(const LegionStrongholdResultData& data, uint8_t win) {
    // The earlier window is closed before the pointer is overwritten, as afterwards nothing here
    // could reach it.
    if (LegionStrongholdResultBase* previous = shownResult.get()) {
        previous->setClosed();
    }
    shownResult = this;
    // The answer to the exit message is what closes this window, in onReceived.
    NewSendHandler::listenTo<LegionStrongholdExitNetMsg>(this);
    setContentSize(ui::UEEditDecode::getRealUsedScreenSize());
    setPosition(ui::UEEditDecode::getRealZeroPositon());
    // Takes the touches for the whole screen while the effect plays and there is no layout yet.
    setEnable(true, -128, true);
    data_ = data;
    PlayEffectData* effect = PlayEffectData::create(win != 0 ? kEffectWin : kEffectLose);
    // The listener is set before playing, since the end of the effect is what calls
    // PlayEffectFinish and so builds the rest.
    effect->setListener(this);
    effect->playEffect(this);
    return true;
}

void LegionStrongholdResultBase::PlayEffectFinish(PlayEffectData* effect) {
    // From here the layout takes the touches.
    setEnable(false, -128, true);
    if (effect) {
        effect->removeFromParent();
    }
    build();
}

void LegionStrongholdResultBase::build() {
    if (!loadLayout(kLayout)) {
        return;
    }
    // A touch outside the buttons has to count as well, because any touch moves the reveal on by a
    // stage.
    guild::hearTouchesAnywhere(*this);
    const ui::UESurfaceNode* screen = getSurface();
    // The surface's position plus half its size, so that the window grows from its own middle.
    const engine::Point middle = screen->getPosition() + screen->getContentSize().center();
    appearWith(UIAppear::createScaleAnimationByPosition(this, screen->getContentSize(), middle, this, 0.3f, 0.3f));
    updateShow();
    scheduleOnce(&LegionStrongholdResultBase::autoColseTimer, kAutoCloseSeconds);
}

// A reward of 0 empties the line instead of showing a zero.
void LegionStrongholdResultBase::showReward(uint32_t reward) {
    setText("xp5", reward == 0 ? "" : kRankReward.format(hud::record().getLegionRankName(), Money{reward}));
}

// The grade gets its picture now but stays hidden until showRank, after the rows.
void LegionStrongholdResultBase::refreshRank(const LegionStrongholdResultRankData& rank) {
    if (vl_uiedit::UEComponent* grade = getUENode(kGrade)) {
        grade->setLayerRect(atlas::frame("beibao", getLvString(rank.rankLevel)));
        grade->setVisible(false);
    }
    // Only as many entries are shown as fit: ten entries with room for six give 6 rows and a last
    // index of 5. An empty list gives -1, and the loop does not run.
    const int shown =
        std::min(static_cast<int>(rank.list.size()), guild::rowsThatFit(getUENode(kRows), getUENode(kRow)));
    lastIndex_ = shown - 1;
    // Must come before the loop, since addOneItem writes into rows_ by index.
    rows_.resize(static_cast<size_t>(shown));
    for (int index = 0; index <= lastIndex_; ++index) {
        addOneItem(rank.list[index], index, lastIndex_);
    }
    stage_ = kRevealing;
}

// Row 0 is the layout's own row and is measured here, so it has to be handled first: the others
// are placed from its position and height. Later rows reuse an earlier copy if it still hangs in
// the holder, and are copied from the template otherwise.
void LegionStrongholdResultBase::addOneItem(const LegionStrongholdResultRankListData& entry, int index, int last) {
    vl_uiedit::UEComponent* row = nullptr;
    vl_uiedit::UEComponent* holder = getUENode(kRows);
    if (index == 0) {
        row = getUENode(kRow);
        if (!row) {
            return;
        }
        rowOriginY_ = row->getPositionY();
        rowHeight_ = static_cast<float>(row->getHeigh());
    } else if (vl_uiedit::UEComponent* existing = rows_[index].get(); existing && existing->getParent() == holder) {
        row = existing;
    } else if ((row = copyTemplate(kRow, index)) && holder) {
        holder->addComponent(row);
    }
    if (!row) {
        return;
    }
    rows_[index] = row;
    const ui::Descendants parts(row);
    parts.setText("tx1", entry.name);
    // When the state is 0, the text already in the layout is left standing.
    if (entry.numState != 0) {
        parts.setText("tx2", vl::stringFormat("{0%d}", entry.num));
    }
    // Only the surplus parts are hidden: a maximum of 3 hides x4 and x5, and a current value of 2
    // hides xx3 to xx5.
    for (int star = entry.maxStar + 1; star <= kStarSlots; ++star) {
        parts.setShown(vl::stringFormat("x{0%d}", star), false);
    }
    for (int star = entry.curStar + 1; star <= kStarSlots; ++star) {
        parts.setShown(vl::stringFormat("xx{0%d}", star), false);
    }
    // Only the last row carries a callback, so the grade appears once, after that row's reveal.
    guild::revealRow(*row, index, rowOriginY_, rowHeight_,
                     index == last ? std::function<void()>([this] { showRank(); }) : nullptr);
}

void LegionStrongholdResultBase::showRank() {
    stage_ = kZooming;
    vl_uiedit::UEComponent* grade = getUENode(kGrade);
    if (!grade) {
        return;
    }
    grade->setVisible(true);
    grade->setEnableTransForm(true);
    grade->setAnchorPoint({0.5f, 0.5f});
    // Moving the anchor to the centre would shift the picture, so the position moves by half its
    // size: a grade of 100 by 40 moves by 50 and 20. It then shrinks about its middle.
    grade->setPosition(grade->getPosition() + grade->getContentSize().center());
    grade->setScale(kZoomFrom);
    // The scale falls from 6 to 1 in 0.3 seconds, and after a short rest the shake begins.
    grade->runAction(act::sequence(act::easeExponentialIn(act::scaleTo(kZoomSeconds, 1)), act::delay(kPauseSeconds),
                                   act::call([this] { shakeUI(); })));
}

void LegionStrongholdResultBase::shakeUI() {
    ui::UESurfaceNode* screen = getSurface();
    if (!screen) {
        return;
    }
    // Kept before the first move, so that a touch in the middle of the shake can put the surface
    // back.
    savedPosition_ = screen->getPosition();
    // The moves are relative and add up to nothing, 3 - 6 + 3 = 0, so the surface ends where it
    // began.
    screen->runAction(act::sequence(act::moveBy(kPauseSeconds, {kShake, kShake}),
                                    act::moveBy(kPauseSeconds, {-2 * kShake, -2 * kShake}),
                                    act::moveBy(kPauseSeconds, {kShake, kShake}), act::call([this] { actionend(); })));
    // Set as the shake starts, not when it ends, so that a touch during the movement finds the
    // right stage.
    stage_ = kShaken;
}

// Shows the final panel that updateShow hid; reached at the end of the shake or through a touch
// that skips ahead.
void LegionStrongholdResultBase::actionend() {
    setShown("t6", true);
}

// A touch ends the stage in progress, and the name matters only for "close", which is tested
// afterwards and therefore works in every stage.
void LegionStrongholdResultBase::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (stage_ == kRevealing) {
        stage_ = kZooming;
        // Puts the rows straight into their final places. Row 0 is taken from the layout, the
        // others from the rows kept by addOneItem.
        for (int index = 0; index <= lastIndex_ && index < std::ssize(rows_); ++index) {
            engine::Node* row = index == 0 ? getUENode(kRow) : rows_[index].get();
            if (row) {
                guild::placeRow(*row, index, rowOriginY_, rowHeight_);
            }
        }
        showRank();
    } else if (stage_ == kZooming) {
        stage_ = kFinished;
        if (vl_uiedit::UEComponent* grade = getUENode(kGrade)) {
            grade->setVisible(true);
            grade->setScale(1);
        }
        actionend();
    } else if (stage_ == kShaken) {
        stage_ = kFinished;
        if (ui::UESurfaceNode* screen = getSurface()) {
            // The shake is made of relative moves, so stopping it halfway leaves an offset that
            // the saved position undoes.
            screen->stopAllActions();
            screen->setPosition(savedPosition_);
        }
        actionend();
    }
    if (name == "close") {
        // The button has already asked to leave, so the timer must not send a second request.
        unschedule(&LegionStrongholdResultBase::autoColseTimer);
        requestData();
    }
}

void LegionStrongholdResultBase::autoColseTimer(float) {
    unschedule(&LegionStrongholdResultBase::autoColseTimer);
    requestData();
}

void LegionStrongholdResultBase::requestData() {
    // Freed by the handler once answered, as every request is.
    request(new LegionStrongholdExitNetMsg);
}

// The window closes on the answer itself, without looking at its result.
void LegionStrongholdResultBase::onReceived(NormalNetMsg* message) {
    if (message->as<LegionStrongholdExitNetMsg>()) {
        setClosed();
    }
}

LegionStrongholdResult* LegionStrongholdResult::create(const LegionStrongholdResultNetMsg& message) {
    return engine::initialised(new LegionStrongholdResult, &LegionStrongholdResult::init, message);
}

// Fills the layout for a battle won or lost; the two cases differ in which of the paired parts are
// shown, such as "t4" for a win and "t5" for a loss.
void LegionStrongholdResult::updateShow() {
    setShown("t6", false);
    showReward(data_.reward);
    vl_uiedit::UEComponent* lights = getUENode("wl");
    if (lights) {
        lights->setLayerRect(nullptr);
    }
    guild::addTurningLights(lights, 0.5f, 0.5f);
    const bool won = data_.win != 0;
    setShown("wz", won);
    setShown("wz1", !won);
    if (!won) {
        setShown("xsm", false);
    }
    const std::string sentence = formatMarkup(won ? kWonSentence : kLostSentence, OutsideText{data_.secondName});
    setText("xsm", data_.firstName);
    if (vl_uiedit::UEComponent* holder = getUENode("xsm1")) {
        // Clears the holder first, so that filling it again does not lay one sentence over
        // another.
        holder->removeAllChildren();
        TextShow* line = TextShow::node(static_cast<int>(holder->getContentSize().width), 0, vl::COLOR_BLACK);
        line->setUntrustedText("<f>" + sentence + "</f>", vl::TextAnchor::Left);
        holder->addChild(line);
    }
    if (vl_uiedit::UEComponent* flag = getUENode("jth")) {
        // The index in the data starts one lower than the flag numbers, so index 0 takes flag 1.
        flag->setLayerRect(
            UIUtils::createLayerRectFromPath(UtilExt::getBigCorpsFlag(static_cast<uint8_t>(data_.flagIndex + 1)),
                                             vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER));
    }
    if (won) {
        setText("xs3", vl::stringFormat("{0%d}", data_.secondNumber));
    }
    setShown("t5", !won);
    setShown("t4", won);
    setText("xp3", vl::stringFormat("{0%d}", data_.firstNumber));
    if (data_.extraLine == 0) {
        setShown("xp4", false);
    }
    // Comes last because it starts the reveal, which ends by showing "t6" and so relies on that
    // panel having been hidden above.
    refreshRank(data_.rankData);
}

LegionStrongholdNotify* LegionStrongholdNotify::create(const LegionZeroScoreNotify& message) {
    return engine::initialised(new LegionStrongholdNotify, &LegionStrongholdNotify::init, message);
}

// Uses the same layout with the parts of a lost battle, but without the sentence, and shows "c1"
// in addition. The reveal of the rows and the grade runs as for a result.
void LegionStrongholdNotify::updateShow() {
    setShown("t6", false);
    showReward(data_.reward);
    if (vl_uiedit::UEComponent* decoration = getUENode("wl")) {
        decoration->setLayerRect(nullptr);
    }
    setShown("wz", false);
    setShown("wz1", true);
    setShown("xsm1", false);
    setShown("t5", true);
    setShown("t4", false);
    setText("xp3", vl::stringFormat("{0%d}", data_.firstNumber));
    setShown("xp4", false);
    setShown("c1", true);
    refreshRank(data_.rankData);
}

}  // namespace velora
