/*
 * Animates an NPC that idles and acts by turns, and keeps his name, touch area and function icon
 * in place around the figure. A timer starts the act, and update returns him to idle when it ends
 * and sets the next timer. The function mask selects a section of the menu file, which names the
 * icon. The icon's height depends on the picture's top and on whether the name is shown, so each
 * change to either leads to placeIcon.
 */
#include "Classes/units/kinds/Npc.h"

#include <bit>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

constexpr int kIdle = 0;
constexpr int kAct = 1;

constexpr int kTouchHeight = 140;
constexpr int kNameHeight = 35;
constexpr uint32_t kNameColor = 0xE9DC00;
constexpr float kNameGap = 5;
constexpr float kIconGap = 15;
constexpr int kIconZOrder = 110;
constexpr int kIconPictureTag = 65280;

/// The sections of the menu file are numbered by the bits of the function mask, shifted this far.
constexpr const char* kMenuConfig = "newtxt/npcmenuconfig.ini";
constexpr int kMenuShift = 3;
constexpr uint32_t kMenusWithIcon = 0x39500370;

constexpr int kFirstChatter = 36;
constexpr int kLastChatter = 43;

}  // namespace

bool Npc::init() {
    setRect(kFigureRect);
    setShowShadow();
    createCellSprite();
    setUnitTouch(true, kNpcTouch);
    scheduleOnce(&Npc::changeAct, getNextTime());
    return true;
}

void Npc::onEnter() {
    Unit::onEnter();
    setTouchRect(-25, 0, 50, kTouchHeight);
}

void Npc::update(float) {
    if (!cellSprite_->isLoadFinish()) {
        return;
    }
    // The end of an act is handled instead of a frame step: he goes back to idle and the next act
    // is timed from this moment, not from the start of the last one.
    if (action_ == kAct && cellSprite_->isEnd()) {
        setAction(kIdle);
        scheduleOnce(&Npc::changeAct, getNextTime());
    } else {
        cellSprite_->updateFrame();
    }
    placeIcon();
}

void Npc::placeIcon() {
    if (Node* icon = getChildByTag(kIconTag)) {
        // With the picture's top at -120 the icon stands at -155 over a name, and at -135 without
        // one.
        icon->setPosition(2, getPictureTop() - (getChildByTag(kNameTag) ? kNameHeight : kIconGap));
    }
}

void Npc::changeAct() {
    // The act is animation 1, so the picture must be there and hold at least two animations.
    if (const vl::CSpriteMeta* picture = cellSprite_->getMeta(); picture && picture->getAnimateCount() > 1) {
        setAction(kAct);
    }
}

void Npc::setAction(int action) {
    if (playCellAction(action)) {
        action_ = static_cast<int16_t>(action);
    }
}

void Npc::setShow(uint16_t showId, bool async) {
    showId_ = showId;
    loadActor(showId, async);
}

void Npc::setSpriteScale(uint16_t tenths) {
    scaleWithShadow(cellSprite_, tenths);
}

float Npc::getPictureTop() const {
    return cellSprite_->getVisibleBounds().top * cellSprite_->getScale();
}

void Npc::setShowName(bool show) {
    // The label's place is measured from the picture, so nothing happens before it has loaded. The
    // wish is not stored; the caller has to ask again afterwards.
    if (!cellSprite_->isLoadFinish()) {
        return;
    }
    if (!show) {
        removeChildByTag(kNameTag);
    } else if (!getChildByTag(kNameTag)) {
        decorations::addLabel(this, kNameTag, npcName_, kNameColor, getPictureTop() - kNameGap);
    }
    // The touch area grows with the name, from 140 to 175 high, so that a tap on the name counts
    // too.
    setTouchRect(-25, 0, 50, kTouchHeight + (show ? kNameHeight : 0));
    placeIcon();
}

void Npc::setSelectedEffect(bool on) {
    setSelect(on, 0);
    if (on) {
        speak();
    }
}

void Npc::speak() const {
    SoundController* sound = SoundController::getInstance();
    if (modeId_ == kChatterTemplate) {
        // The number drawn becomes a name with a leading zero, so 36 gives "036".
        sound->playTalkSoundEffect(vl::stringFormat("0{0%d}", vl::getRandomI(kFirstChatter, kLastChatter + 1)));
    } else if (const std::string voice = UtilExt::getNpcSoundById(static_cast<int>(modeId_), 1); !voice.empty()) {
        sound->playNpcSoundEffect(voice);
    }
}

void Npc::setFunctionFlag(uint32_t flag) {
    functionFlag_ = flag;
    resetIcon();
}

void Npc::resetIcon() {
    // The highest bit that survives the mask wins. A flag of 0x6 shifts to 0x30, both bits pass,
    // the bit width is 6, and section "5" is read. A flag of 0x1 shifts to 0x8, which the mask
    // removes, so no icon is looked up.
    if (const uint32_t menus = (functionFlag_ << kMenuShift) & kMenusWithIcon; menus != 0) {
        const std::string section = std::to_string(std::bit_width(menus) - 1);
        smallIcon_ = vl::stringToInt(GlobalConfig::getString(kMenuConfig, section, "smallicon", "0"));
        showIcon();
    }
}

/// The first icon stays for as long as the NPC is in view.
void Npc::showIcon() {
    // An icon already on show ends the call here, as does an id of 0, which is also the default
    // when the file has no entry.
    Node* icon = getChildByTag(kIconTag) ? nullptr : GetIcon(smallIcon_);
    if (!icon) {
        return;
    }
    Node* holder = vl::VLNode::create();
    holder->setContentSize(icon->getContentSize());
    // The anchor is at the middle of one edge, so placeIcon can set a single point whatever the
    // icon's size.
    holder->setAnchorPoint({0.5f, 1});
    holder->addChild(icon, 1, kIconPictureTag);
    addChild(holder, kIconZOrder, kIconTag);
    // The figure's frames move it only at the pace of his animation, which may not come before this frame is drawn.
    placeIcon();
}

engine::Node* Npc::GetIcon(int id) {
    return id > 0 ? decorations::createAtlasIcon("beibao", id) : nullptr;
}

}  // namespace velora
