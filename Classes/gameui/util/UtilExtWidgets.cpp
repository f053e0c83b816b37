/*
 * Builds and alters small interface parts for other screens: buttons, captions, masks, frames and
 * configured animations. The longest path is getUIButtonControl, which hands a normal and a
 * pressed frame to controlLayerOut and controlLayerOutDown. Both end in applyLook, which differs
 * between them just by the setters in a Look. Frames travel as unique pointers, so whoever passes
 * one in gives it up, even when it turns out to be unusable.
 */
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/UIMenuList.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/draw/IImage.h"

namespace velora {
namespace {

using ui::UEEditDecode;
using ui::UIButtonControl;
using ui::UIResourcesManage;
using Frame = std::unique_ptr<vl::UILayerRect>;

constexpr int kBadgeTag = 666;
// setTextInfoByPic finds its caption again by this tag, so a second call on a node changes the
// caption instead of adding another.
constexpr int kCaptionTag = 333;
constexpr float kCaptionInset = 10;
constexpr engine::Point kPictureCaptionShift{4, 4};

/// Where one of a button's looks goes: a frame, or a sprite for a whole picture.
struct Look {
    // Pointers to the button's setters, so that one function can serve both the normal and the
    // pressed look.
    void (UIButtonControl::*setFrame)(Frame);
    void (UIButtonControl::*setImage)(engine::Node*);
    // Whether a plain colour also turns on the button's own 2D drawing. This is set for the normal
    // look and not for the pressed one.
    bool colorNeedsPainter;
};

void applyLook(const Look& look, Frame frame, UIButtonControl& button, bool fromFrames) {
    // Style and path are copied out first because the frame is moved away further down.
    const vl::UILayerStyle style = frame->getStyle();
    const std::string path = frame->getImgName();
    const bool isColor = style == vl::UILAYER_STYLE_COLOR;
    // A picture style without a path has nothing to show, while a colour needs no path. When this
    // returns early, the button keeps its look and the frame is freed.
    if (style == vl::UILAYER_STYLE_NULL || (!isColor && path.empty())) {
        return;
    }
    // This style is shown as one sprite instead of a frame, looked up by frame name or loaded from
    // a file. If no sprite is found, the button stays as it was.
    if (style == vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER) {
        if (auto* sprite =
                fromFrames ? UIResourcesManage::spriteWithFrameName(path) : UIResourcesManage::create(path)) {
            sprite->setScaleY(-1);
            (button.*look.setImage)(sprite);
        }
        return;
    }
    if (!isColor) {
        // The name is taken relative to the ui_edit folder, unlike in getUILayerRect, which loads
        // the path exactly as given.
        frame->setImage(vl::IImage::createFromFile("ui_edit/" + path));
    }
    (button.*look.setFrame)(std::move(frame));
    if (!isColor || look.colorNeedsPainter) {
        button.setDrawGraphics2D(true);
    }
}

void setPictureCaption(UIButtonControl& button, void (UIButtonControl::*set)(engine::Node*), const std::string& name) {
    if (engine::Sprite* sprite = name.empty() ? nullptr : UIResourcesManage::spriteWithFrameName(name)) {
        (button.*set)(sprite);
        // The shift is added after the setter has run, so it builds on whatever place the sprite
        // has by then.
        sprite->setPosition(sprite->getPosition() + kPictureCaptionShift);
    }
}

}  // namespace

engine::CharMapLabel* UtilExt::setCornerInfoByPic(engine::Node* node, uint32_t /*count*/, int /*value*/) {
    return node ? node->getChildByTag<engine::CharMapLabel>(kBadgeTag) : nullptr;
}

ui::UIComponent* UtilExt::setTextInfoByPic(engine::Node* node, uint16_t frame, const std::string& sprite) {
    if (!node) {
        return nullptr;
    }
    engine::Size size;
    // The call also reports the picture's size, which is needed below if the caption has to be
    // made.
    Frame picture = atlas::frame(sprite, frame, &size);
    auto* caption = node->getChildByTag<ui::UIComponent>(kCaptionTag);
    // Size, anchor and place are given once, on creation; later calls swap just the picture.
    if (!caption) {
        caption = ui::UIComponent::create(vl::toExtent(size.width), vl::toExtent(size.height));
        caption->setAnchorPoint({0.5, 1});
        // The caption's x is the node's middle and its y is 10 less than the node's height: on a
        // node of 80 by 100 it goes to (40, 90).
        caption->setPosition(node->getContentSize().width / 2, node->getContentSize().height - kCaptionInset);
        node->addChild(caption, 0, kCaptionTag);
    }
    caption->setLayerRect(std::move(picture));
    return caption;
}

// The path is stored as the image name whether or not the image is loaded now, so applyLook can
// still load it later. Neither a fill nor a border colour is set.
Frame UtilExt::getUILayerRect(vl::UILayerStyle style, const std::string& path, uint16_t clip, bool loadNow) {
    auto frame = std::make_unique<vl::UILayerRect>(style);
    if (loadNow && !path.empty()) {
        frame->setImage(vl::IImage::createFromFile(path));
    }
    frame->setClipSize(clip);
    frame->setImgName(path);
    frame->setFillColor(vl::COLOR_NULL);
    frame->setBorderColor(vl::COLOR_NULL);
    return frame;
}

UIButtonControl* UtilExt::getUIButtonControl(const engine::Size& size, Frame normal, Frame pressed,
                                             const std::string& normalName, const std::string& selectedName,
                                             const std::string& caption, bool fromFrames) {
    UIButtonControl* button = UIButtonControl::create();
    button->setSize(vl::toExtent(size.width), vl::toExtent(size.height));
    controlLayerOut(std::move(normal), button, fromFrames);
    controlLayerOutDown(std::move(pressed), button, fromFrames);
    // A button gets either text or picture captions. The two sprite names count only when the text
    // is empty, and each may be empty itself.
    if (caption.empty()) {
        setPictureCaption(*button, &UIButtonControl::setLabel, normalName);
        setPictureCaption(*button, &UIButtonControl::setSelectLabel, selectedName);
    } else {
        button->setText(caption, engine::kWhite, 16, "song");
    }
    return button;
}

void UtilExt::controlLayerOut(Frame frame, UIButtonControl* button, bool fromFrames) {
    // A null frame leaves this look of the button unset, so a caller may give just one of the two.
    if (frame && button) {
        applyLook({&vl::UICompoment::setLayerRect, &UIButtonControl::setNormalImage, true}, std::move(frame), *button,
                  fromFrames);
    }
}

void UtilExt::controlLayerOutDown(Frame frame, UIButtonControl* button, bool fromFrames) {
    if (frame && button) {
        applyLook({&UIButtonControl::setSelectLayerOut, &UIButtonControl::setSelectedImage, false}, std::move(frame),
                  *button, fromFrames);
    }
}

ui::UIContainer* UtilExt::createMaskLayer(uint16_t opacity) {
    // Size and position come from the same source and belong together: the mask covers the real
    // screen, which can reach beyond the design area, and so must also start at its origin.
    const engine::Size screen = UEEditDecode::getRealUsedScreenSize();
    ui::UIContainer* mask = ui::UIContainer::containerWithSize(screen.width, screen.height);
    mask->setColor(engine::kBlack);
    // Only the low eight bits survive, so the value has to lie between 0 and 255; 256 would give a
    // fully transparent mask.
    mask->setOpacity(static_cast<uint8_t>(opacity));
    mask->setPosition(UEEditDecode::getRealZeroPositon());
    return mask;
}

// Looks at direct children only, in their order, and returns the first match. A null node gives
// null.
ui::UESurfaceNode* UtilExt::getUESurfaceNode(const engine::Node* node) {
    if (node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* surface = dynamic_cast<ui::UESurfaceNode*>(child)) {
                return surface;
            }
        }
    }
    return nullptr;
}

std::unique_ptr<MENU_ITEM> UtilExt::getMENU_ITEM() {
    return std::make_unique<MENU_ITEM>();
}

std::unique_ptr<BUTTON_LAYER> UtilExt::getMENU_ITEM_BUTTONLAYER() {
    return std::make_unique<BUTTON_LAYER>();
}

ui::SimpleAnimat* UtilExt::createSimpleAnimatFromConfig(const std::string& name, bool viaManager) {
    const std::vector<std::string> parts =
        vl::stringSplit(getGlobalConfigString("newtxt/uieffect.txt", "effect", name), ",");
    // The entry must hold a path and a source id parted by a comma. A shorter one gives null, and
    // parts after the second are ignored.
    if (parts.size() < 2) {
        return nullptr;
    }
    return viaManager ? ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(), parts[0], parts[1])
                      : ui::SimpleAnimat::createFromPathAndSrcId(parts[0], parts[1]);
}

}  // namespace velora
