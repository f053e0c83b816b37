/*
 * Writes values into the named components of whichever page it is given, and keeps no state of its
 * own. The functions that place pictures first clear the component's children, so a page can call
 * them again on each refresh without piling up icons. Where a picture box or label is looked up
 * here, a page that lacks it is passed over.
 */
#include "Classes/player/attributes/RoleSheet.h"

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/LuaUserAttrGetterInterface.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora::sheet {
namespace {

constexpr TextId kFirstElementName{TextTable::Attribute, 50};
constexpr auto kCentred = vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER;

}  // namespace

void showAttributes(const ui::NamedComponents& page, const LuaUserAttrGetterInterface& values) {
    page.setText("ll1", values.getAttr_Str());
    page.setText("jq1", values.getAttr_Skill());
    page.setText("sd1", values.getAttr_Speed());
    page.setText("nl1", values.getAttr_Endurance());
    page.setText("gj1", vl::stringFormat("{0%d}-{1%d}", values.getAttr_AtkMin(), values.getAttr_AtkMax()));
    page.setText("fy1", values.getAttr_Defense());
    page.setText("zm1", values.getAttr_Deadliness());
    page.setText("jz1", values.getAttr_Accuracy());
    page.setText("rx1", values.getAttr_Tenacity());
    page.setText("sb1", values.getAttr_Dodge());
}

void showHp(const ui::NamedComponents& page, uint32_t hp, uint32_t maxHp) {
    page.setGauge("hp", static_cast<float>(hp), static_cast<float>(maxHp));
    page.setText("hp1", vl::stringFormat("{0%d}/{1%d}", hp, maxHp), UtilExt::getHpValueViewTextColor(hp, maxHp));
}

void showGuildEmblem(const ui::NamedComponents& page, uint32_t emblem) {
    if (ui::UEPImageBox* box = page.getUEImageBox("jthj")) {
        box->removeAllChildren();
        // Picture numbers start at 1 and ids at 0, so id 0 loads jtx_1.png. The caller must keep
        // out the id that stands for no guild.
        const std::string path = vl::stringFormat("big_picture/juntuan/jtx_{0%d}.png", emblem + 1);
        box->setLayerRect(UIUtils::createLayerRectFromPath(path, kCentred));
    }
}

void showRankIcon(const ui::NamedComponents& page, const std::string& box, uint32_t frame) {
    ui::UEPImageBox* image = page.getUEImageBox(box);
    if (!image) {
        return;
    }
    image->removeAllChildren();
    // A frame the atlas does not have leaves the box's layer as it was; just the children are
    // gone.
    if (auto picture = atlas::frame("game_1", frame)) {
        image->setLayerRect(std::move(picture));
    }
}

// The label takes the digits as its child, so the pointer returned holds good until the next call
// clears them. Null means that the label or the picture was missing.
engine::Node* showPower(const ui::NamedComponents& page, uint32_t power) {
    ui::UEPLabel* label = page.getUELabel("sz3");
    if (!label) {
        return nullptr;
    }
    label->removeAllChildren();
    engine::Node* digits = UtilExt::getPowerByPic(power);
    if (digits) {
        label->addChild(digits);
    }
    return digits;
}

const std::string& elementName(int element) {
    // Element names are consecutive texts: element 3 reads text 50 + 3 = 53, and element 0 has its
    // own at 50.
    return (kFirstElementName + element).text();
}

void showElementIcon(const ui::NamedComponents& page, const std::string& box, int element, bool centred) {
    ui::UEPImageBox* image = page.getUEImageBox(box);
    if (!image) {
        return;
    }
    // Clearing comes before the element is looked at, so element 0 or a missing picture still
    // removes the earlier icon.
    image->removeAllChildren();
    engine::Sprite* icon =
        element == 0 ? nullptr : ui::UIResourcesManage::create(UtilExt::getElementAttributeForPic(element));
    if (!icon) {
        return;
    }
    icon->setScaleY(-1);
    if (centred) {
        icon->setPosition({image->getContentSize().width / 2, image->getContentSize().height / 2});
    } else {
        // The flip turns about the anchor. Anchored at its top edge, the flipped icon reaches from
        // the box's origin towards positive x and y, and so lies inside the box.
        icon->setAnchorPoint({0, 1});
    }
    image->addChild(icon);
}

void showTitle(TextShow& text, const std::string& title, int fontSize, vl::TextAnchor anchor) {
    text.clearText();
    // Only the font size passes through stringFormat. The title is joined on afterwards, so braces
    // in it are not taken for placeholders.
    text.setUntrustedText(vl::stringFormat("<f size = {0%d}>", fontSize) + title + "</f>", anchor);
}

void letTouchesThrough(const ui::UESurfaceNode& page) {
    page.setEnabled("totalcontainers", false);
    // The container and the root are both disabled; the root may be absent.
    if (vl::UICompoment* root = page.getMainRoot()) {
        root->setEnable(false);
    }
}

engine::Point touchedPoint(const vl::UICompoment& component) {
    // The touch is kept in the component's own coordinates, hence the conversion.
    return component.convertToWorldSpace({component.getTouchX(), component.getTouchY()});
}

}  // namespace velora::sheet
