/*
 * Shows two fighters in a layout read from a file and plays its opening and closing sequences. The
 * constructor reads the file, `init` fills it in and starts the opening, and `closeFlashLayer`
 * starts the closing. The end of a sequence and a press of the button both go through `tellOwner`,
 * which calls the owner and then stops listening, so listening has to be turned on again for each
 * sequence. A change of screen size repeats the reading and filling in, and carries the running
 * sequence over.
 */
#include "Classes/arena/FightVerSusFlashLayer.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/items/ItemArt.h"
#include "Classes/world/MapType.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/controls/UIComponent.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr const char* kFile = "fightFlash.ccbi";
constexpr const char* kOpening = "openflash";
constexpr const char* kClosing = "closeflash";
constexpr const char* kGradeSet = "game_1";
constexpr int kFightPowerFrame = 30;
constexpr int kHallsFrame = 70;
constexpr TextId kFirstSex{TextTable::Friend, 5};

// Joins a member's stem to the fighter's side: "level" and '1' give "level1".
std::string key(const char* stem, char side) {
    return stem + std::string(1, side);
}

}  // namespace

FightVerSusFlashLayer::FightVerSusFlashLayer(engine::Object* fighter1, engine::Object* fighter2, Callback callback)
    : fighter1_(dynamic_cast<ArenaFlashPVPInfo*>(fighter1)),
      fighter2_(dynamic_cast<ArenaFlashPVPInfo*>(fighter2)),
      callback_(std::move(callback)) {
    // Read here, so that `init` already finds the nodes to fill in and the sequence to run.
    build();
}

void FightVerSusFlashLayer::build() {
    if (engine::Node* root = loadFile(kFile, ui::UEEditDecode::getRealUsedScreenSize())) {
        root->setPosition(ui::UEEditDecode::getRealZeroPositon());
    }
}

bool FightVerSusFlashLayer::init() {
    if (!SceneBuilderBaseLayer::init()) {
        return false;
    }
    updateShow();
    setTouchEnabled(true, m_Priority);
    if (m_pAnimationManager) {
        // Set before the sequence starts, so that its end cannot be missed.
        m_pAnimationManager->setDelegate(this);
        m_pAnimationManager->runSequence(kOpening);
    }
    return true;
}

void FightVerSusFlashLayer::onEnter() {
    SceneBuilderBaseLayer::onEnter();
    engine::NotificationCenter::instance().addObserver(this, &FightVerSusFlashLayer::followScreen,
                                                       engine::kEventScreenResized);
}

void FightVerSusFlashLayer::onExit() {
    engine::NotificationCenter::instance().removeAllObservers(this);
    SceneBuilderBaseLayer::onExit();
}

void FightVerSusFlashLayer::followScreen(engine::Object*) {
    // Its places are shares of the screen that it was read for.
    const engine::TapButton* button = getControlButtonByKey(kContinueButton);
    // The button's visibility, the sequence's name and its time are all taken before the old nodes
    // go, as they cannot be read afterwards.
    const bool buttonShown = button && button->isVisible();
    const std::string playing = m_pAnimationManager ? m_pAnimationManager->getRunningSequenceName() : std::string();
    const float played = m_pAnimationManager ? m_pAnimationManager->getRunningTime() : 0;
    if (m_pAnimationManager) {
        // The old manager must not report to this layer while its nodes are being taken down.
        m_pAnimationManager->setDelegate(nullptr);
    }
    if (engine::Node* old = getloadFileNode()) {
        removeChild(old);
    }
    // Both lists still name nodes of the removed tree; they are emptied before `build` fills them
    // from the new one.
    clearButtonList();
    clearNodeList();
    build();
    updateShow();
    if (engine::TapButton* shown = getControlButtonByKey(kContinueButton)) {
        // Has to follow `updateShow`, which hides the button.
        shown->setVisible(buttonShown);
    }
    // With no sequence running, the owner has already been told, so the layer does not start
    // listening again. Otherwise the sequence restarts and is moved on: one that had played 0.4
    // seconds continues from 0.4.
    if (m_pAnimationManager && !playing.empty()) {
        m_pAnimationManager->setDelegate(this);
        m_pAnimationManager->runSequence(playing);
        m_pAnimationManager->advance(played);
    }
}

void FightVerSusFlashLayer::closeFlashLayer() {
    if (m_pAnimationManager) {
        m_pAnimationManager->runSequence(kClosing);
        // Needed although `init` set it, because `tellOwner` cleared it at the end of the opening.
        m_pAnimationManager->setDelegate(this);
    }
}

// The name is not passed on; the owner tells the opening from the closing by the order of the
// calls.
void FightVerSusFlashLayer::completedAnimationSequenceNamed(const std::string&) {
    tellOwner();
}

void FightVerSusFlashLayer::onButtonClicked(engine::Object*, unsigned) {
    tellOwner();
}

void FightVerSusFlashLayer::tellOwner() {
    if (!callback_) {
        return;
    }
    // The owner may drop its last reference during the callback, and the lines after it still use
    // this object.
    const engine::KeepAlive held(this);
    callback_(this);
    if (m_pAnimationManager) {
        // After a press of the button, the sequence still running ends without a second call. For
        // the same reason the owner must not call `closeFlashLayer` from inside the callback: the
        // listening that it turns on would be turned off here.
        m_pAnimationManager->setDelegate(nullptr);
    }
}

int FightVerSusFlashLayer::getProfessionid(uint16_t profession, uint8_t sex) {
    // Portraits go in pairs, and a sex other than 0 takes the second. Profession 11 with sex 1
    // gives 2, profession 1 with sex 0 gives 5, and a profession not listed shares 3 and 4.
    const int female = sex == 0 ? 0 : 1;
    switch (profession) {
        case 1:
            return 5 + female;
        case 11:
            return 1 + female;
        default:
            return 3 + female;
    }
}

void FightVerSusFlashLayer::updateShow() {
    // Without both fighters there is nobody to show; the splash still plays, and ends.
    if (!fighter1_ || !fighter2_) {
        return;
    }
    showFighter(*fighter1_, '1');
    showFighter(*fighter2_, '2');
    if (engine::TapButton* button = getControlButtonByKey(kContinueButton)) {
        button->setVisible(false);
    }
    // The first fighter's map decides for both sides, whereas `showFighter` goes by each fighter's
    // own.
    const bool inHalls = fighter1_->mapType == kMapTypeBravehalls;
    if (inHalls) {
        for (const char* name : {"fight1", "fight2", "fightnode1", "fightnode2"}) {
            if (engine::Node* node = getNodeByKey(name)) {
                node->setVisible(false);
            }
        }
    }
}

void FightVerSusFlashLayer::showFighter(const ArenaFlashPVPInfo& fighter, char side) {
    const auto write = [this](const std::string& member, const std::string& text) {
        if (auto* label = getNodeByKey<engine::TextHolder>(member)) {
            label->setString(text);
        }
    };
    write(key("roleName", side), fighter.name);
    // The name has a second place, whose member is spelt with a small n and the side twice:
    // "rolename11" or "rolename22".
    write(std::string("rolename") + side + side, fighter.name);
    write(key("level", side), std::to_string(fighter.level));
    write(key("profession", side),
          PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(fighter.profession)));
    write(key("sex", side), (kFirstSex + fighter.sex).text());
    write(key("honor", side), fighter.honorTitle);
    write(key("fight", side), std::to_string(fighter.fightPower));

    const auto place = [this](const std::string& member, int frame) {
        engine::Node* holder = getNodeByKey(member);
        if (!holder) {
            return;
        }
        ui::UIComponent* picture = atlas::picture(kGradeSet, frame);
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setScaleY(-1);  // a layout's picture in a tree whose y axis points up
        picture->setPosition(holder->getContentSize().center());
        holder->addChild(picture);
    };
    place(key("honornode", side), static_cast<int>(fighter.honorPicId));
    place(key("fightnode", side), fighter.mapType == kMapTypeBravehalls ? kHallsFrame : kFightPowerFrame);

    const std::string portrait =
        vl::stringFormat("ui_edit/res/big_picture/jjc/jjc_{0%d}.png", getProfessionid(fighter.profession, fighter.sex));
    engine::Node* stand = getNodeByKey(key("photonode", side));
    if (engine::Sprite* figure = stand ? ui::UIResourcesManage::create(portrait) : nullptr) {
        if (side == '1') {
            // Mirrored about its right edge, the figure still fills the space to the right of the
            // stand's origin, just as the unmirrored one does about its left edge. With a left
            // anchor it would land on the other side of the origin.
            figure->setScaleX(-1);
            figure->setAnchorPoint({1, 0});
        } else {
            figure->setAnchorPoint({0, 0});
        }
        stand->addChild(figure);
    }
}

}  // namespace velora
