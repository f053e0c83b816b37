/*
 * Draws the parts that the mercenary pages share: portraits, stars, texts, state labels, figures,
 * badges and icons. The callers pass a panel or a holder node, and the functions find the named
 * parts and fill them. Most of them replace what an earlier call left, so a page can call them
 * again whenever its mercenary changes. Several accept a missing node and then draw nothing, which
 * lets layouts leave such parts out.
 */
#include "Classes/mercenaries/MercenaryViews.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora::mercenary {

namespace {

// Frame numbers in the "beibao" atlas. The tier is added to the first, so tier 2 shows frame 134.
constexpr uint16_t kFirstStarFrame = 132;
constexpr uint16_t kUnearnedStarFrame = 138;
constexpr uint16_t kMoneyFrame = 0;
constexpr uint16_t kDiamondFrame = 3;
constexpr int kSunshineTag = 100;
constexpr int16_t kFacing = 3;

// In the node's own coordinates, as its children need it: a node of 100 by 60 gives 50, 30.
engine::Point centreOf(const engine::Node& node) {
    return {node.getContentSize().width / 2, node.getContentSize().height / 2};
}

void setAtlasFrame(ui::UEPImageBox& box, const std::string& imageSet, int frame) {
    box.setLayerRect(atlas::frame(imageSet, frame));
}

void addStarImage(engine::Node& slot, int frame) {
    auto* box = engine::make<ui::UEPImageBox>();
    setAtlasFrame(*box, "beibao", frame);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centreOf(slot));
    slot.addChild(box);
}

}  // namespace

// Gives the picture back even when there was no holder to put it in, so a result that is not null
// does not prove that it shows.
engine::Node* addCentred(engine::Node* holder, engine::Node* picture) {
    if (holder && picture) {
        // Flips the picture top to bottom. With the anchor in its middle it turns in place and
        // stays centred.
        picture->setScaleY(-1);
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(centreOf(*holder));
        holder->addChild(picture);
    }
    return picture;
}

void clear(engine::Node* holder) {
    if (holder) {
        holder->removeAllChildren();
    }
}

engine::Node* framePicture(int tier) {
    return ui::UIResourcesManage::create(vl::stringFormat("ui_edit/res/big_picture/bui/pz{0%d}.png", tier));
}

engine::Node* headPicture(uint32_t head) {
    return engine::Sprite::create(UtilExt::getMercenayIconInSmith(static_cast<int>(head)));
}

engine::Node* skillPicture(uint32_t icon) {
    return engine::Sprite::create(vl::stringFormat("skillicon/{0%d}.png", icon));
}

std::array<engine::Node*, 2> showPortrait(const ui::NamedComponents& panel, uint32_t head, int quality) {
    engine::Node* holder = panel.getUENode("tx");
    clear(holder);
    // Braces evaluate from left to right, so the frame is added first and the head lies over it.
    // The result keeps that order, frame then head, and either may be null.
    return {addCentred(holder, framePicture(tierOf(quality))), addCentred(holder, headPicture(head))};
}

std::string starName(int star) {
    return vl::stringFormat("xxa{0%d}", star);
}

void showStar(engine::Node* slot, int quality, bool earned) {
    if (!slot) {
        return;
    }
    slot->removeAllChildren();
    // The star in the tier's colour is always drawn, and an unearned one gets a second image on
    // top. Clearing the slot first keeps the images from piling up when the quality changes.
    addStarImage(*slot, kFirstStarFrame + tierOf(quality));
    if (!earned) {
        addStarImage(*slot, kUnearnedStarFrame);
    }
}

void showStars(const ui::NamedComponents& panel, int quality) {
    // Stars count from 1, like their slots "xxa1", "xxa2" and so on. If the quality gives 2 stars,
    // slots 1 and 2 are earned and the later ones get the overlay.
    for (int star = 1; star <= kStars; ++star) {
        showStar(panel.getUENode(starName(star)), quality, star <= starsOf(quality));
    }
}

// Finds the text by its tag and empties it, or makes it on first use. The width and the border
// count only at that first use, so a later call with other values, or after the holder has changed
// size, keeps the old ones.
TextShow* emptyTextIn(engine::Node* holder, int tag, int border, int widthFactor) {
    if (!holder) {
        return nullptr;
    }
    auto* shown = holder->getChildByTag<TextShow>(tag);
    if (!shown) {
        // The width is cut to a whole number before it is multiplied: 120.7 with a factor of 2
        // gives 240.
        shown = TextShow::node(static_cast<int>(holder->getContentSize().width) * widthFactor, border);
        holder->addChild(shown, 0, tag);
    }
    shown->clearText();
    return shown;
}

void showMarkup(engine::Node* holder, const std::string& markup, vl::TextAnchor anchor) {
    // The old text is cleared before the markup is looked at, so empty markup leaves the holder
    // blank.
    if (TextShow* shown = emptyTextIn(holder); shown && !markup.empty()) {
        shown->setUntrustedText(markup, anchor);
    }
}

void showScrolledMarkup(ui::UEPScrollPan* pane, int tag, int border, const std::string& markup) {
    vl::UIScrollView* view = pane ? pane->getUIScrollView() : nullptr;
    if (!view) {
        return;
    }
    // Only the text with this tag is replaced; components under other tags stay in the view.
    view->removeComponentByTag(tag);
    TextShow* shown = TextShow::node(static_cast<int>(pane->getContentSize().width), border);
    shown->setUntrustedText(markup);
    shown->setTag(tag);
    view->addComponent(shown);
    // Goes back to the start, or the new text would open at the place to which the old one was
    // scrolled.
    view->lookAt(0, 0, true);
}

// The colour is written as bare hexadecimal digits, so 0xFF8000 at size 20 gives size="20"
// color="FF8000". The name sits in an inner element of its own and takes both from the outer one.
GameMarkup inQualityColor(OutsideText name, int fontSize, int quality) {
    return GameMarkup::format("<f size=\"{0%d}\" color=\"{1%X}\"><f>{2%s}</f></f>", fontSize,
                              UtilExt::getTABLE_ITEMCOLOR(quality), name);
}

void showIdentity(const ui::NamedComponents& page, const MercenaryBaseInfo& base, const MercenaryAttribute& values) {
    page.setText("ybmz", base.getName());
    page.setText("zy", base.getProName());
    // The layout has two level labels, and both must change together.
    page.setText("rolelevel1", base.getLevel());
    page.setText("rolelevel3", base.getLevel());
    sheet::showPower(page, values.getGS());
}

void showExperience(const ui::NamedComponents& page, const MercenaryAttribute& values) {
    // The text gets the numbers as they are, such as 30/100, and the gauge gets the same pair to
    // fill itself by.
    page.setText("exp1", vl::stringFormat("{0%d}/{1%d}", values.getExp(), values.getMaxExp()));
    page.setGauge("exp", static_cast<float>(values.getExp()), static_cast<float>(values.getMaxExp()));
}

// Element 0 means none: the frame is hidden and the name moves to the frame's place. The caller
// must keep `home` for as long as the page lives, and start with it empty.
void showElement(const ui::NamedComponents& page, int element, std::optional<engine::Point>& home) {
    page.setText("yssx1", sheet::elementName(element));
    sheet::showElementIcon(page, "sxkk1", element);
    page.setShown("sxkk", element != 0);
    engine::Node* name = page.getUENode("yssx1");
    const engine::Node* frame = page.getUENode("sxkk");
    if (name && frame) {
        // Recorded only on the first call, before the name has moved. Reading it anew would take
        // the shifted place for the original. With the name at x 80 and the frame at 50, element 0
        // puts the name at 50 and a later element 2 brings it back to 80.
        home = home.value_or(name->getPosition());
        name->setPosition({element != 0 ? home->x : frame->getPositionX(), home->y});
    }
}

void showState(const ui::NamedComponents& page, const std::string& label, const MercenaryBaseInfo& base,
               const vl::Color& busyColor) {
    // Death is asked first, so a dead mercenary reads as dead whatever its other state says. The
    // caller's colour is used only for the last case, any state other than free or in battle.
    if (base.getDeathState() == MercenaryBaseInfo::kDead) {
        page.setText(label, kDeadText.text(), UtilExt::kTextRed);
    } else if (base.getMercenaryState() == MercenaryBaseInfo::kFree) {
        page.setText(label, kFreeText.text(), vl::COLOR_GREEN);
    } else if (base.getMercenaryState() == MercenaryBaseInfo::kInBattle) {
        page.setText(label, kInBattleText.text(), vl::COLOR_YELLOW);
    } else {
        page.setText(label, kBusyText.text(), busyColor);
    }
}

void showFigure(const ui::NamedComponents& page, const MercenaryBaseInfo& base, bool turnable) {
    page.setShown("rw", true);
    engine::Node* holder = page.getUENode("rw1");
    if (!holder) {
        return;
    }
    // Takes the previous figure away, or the new one would stand over it.
    holder->removeAllChildren();
    MercenarySprite* avatar = MercenarySprite::initMercenarySprite(kFacing);
    avatar->setGen(base.getSex());
    avatar->setShow(0, static_cast<uint16_t>(base.getShowIndex()), false, true, 100);
    avatar->addWeapon(base.getWeaponRes());
    avatar->toWait();
    // The page shows the wrapper and not the sprite itself, because turning by touch is a feature
    // of the wrapper.
    RoleShow* figure = RoleShow::createRoleShowBySprite(avatar, false, true);
    if (turnable) {
        figure->setOpenDirTouch(true);
    }
    holder->addChild(figure);
    figure->setContentSize(holder->getContentSize());
}

void showBadge(const ui::NamedComponents& page, const std::string& canvas, const std::string& label, int count) {
    page.setShown(canvas, count > 0);
    // With a count of 0 or less the digits keep their old value, which cannot be seen because the
    // canvas is hidden.
    if (engine::Node* digits = page.getUENode(label); digits && count > 0) {
        UtilExt::setCornerInfoByPic(digits, count, -1);
    }
}

ui::SimpleAnimat* sunshineOn(engine::Node* holder) {
    if (!holder) {
        return nullptr;
    }
    // The tag makes repeated calls return the same light instead of adding another. Once the
    // holder's children are removed, the next call makes a new one.
    if (auto* light = holder->getChildByTag<ui::SimpleAnimat>(kSunshineTag)) {
        return light;
    }
    auto* light = ui::SimpleAnimat::createFromPathAndSrcId(
        MyResourceManager::getInstance(true), "vista2d/effect/effect_sunshine/output/effect.xml.bin", "sunshine");
    // If the animation cannot be made, nothing is added and the caller gets null, so a later call
    // tries again.
    if (light) {
        light->setAnimateWithIndex(0);
        light->setEnableCyc(true);
        light->setAnchorPoint({0.5f, 0.5f});
        light->setPosition(centreOf(*holder));
        holder->addChild(light, 0, kSunshineTag);
    }
    return light;
}

void setCurrencyIcon(ui::UEPImageBox* box, bool diamonds) {
    if (box) {
        // Whatever was put inside the box would lie over the icon, so it goes first.
        box->removeAllChildren();
        setAtlasFrame(*box, "game_1", diamonds ? kDiamondFrame : kMoneyFrame);
    }
}

uint32_t heroLevel() {
    const User* hero = User::getInstance();
    // While there is no hero object, the level comes from the stored user data.
    return hero ? hero->getLevel() : MainController::userData->getLevel();
}

uint32_t heroVipLevel() {
    return MainController::userData->getVipInfo().m_nVipLv;
}

}  // namespace velora::mercenary
