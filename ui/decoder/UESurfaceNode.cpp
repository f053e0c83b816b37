#include "ui/decoder/UESurfaceNode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/render/Primitives.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/components/UEPComponents.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UILayerRect.h"

namespace ui {
namespace {

/// How far the clip and the backdrop reach beyond the screen, so that rounding leaves no seam.
constexpr float kOverscan = 2;
constexpr int kBackdropZOrder = -0xFFFFFF;
constexpr int kBackdropTag = 15;

std::string& backdropPath() {
    static std::string path;
    return path;
}

/// The colour of a frame's body as a frame of its own to spread over any box: the fill of a coloured frame without its
/// border, or the one pixel in the middle of a picture's, stretched. None for a frame that has neither, as an
/// animation.
std::unique_ptr<vl::UILayerRect> bodyColourOf(const vl::UILayerRect& frame) {
    if (frame.getStyle() == vl::UILAYER_STYLE_COLOR) {
        vl::Color fill = frame.getFillColor();
        fill.A = 1;
        return vl::UILayerRect::createWithColor(fill, fill);
    }
    const vl::Rectangle2D& from = frame.getSourceRect();
    if (frame.getStyle() == vl::UILAYER_STYLE_SPRITE || !frame.getImage() || from.width < 1 || from.height < 1) {
        return nullptr;
    }
    // Sampled at the pixel's own centre, so that no neighbour blends into the fill.
    constexpr float kSpan = 1.0f / 64;
    const float x = from.x + std::floor(from.width / 2) + 0.5f - kSpan / 2;
    const float y = from.y + std::floor(from.height / 2) + 0.5f - kSpan / 2;
    std::unique_ptr<vl::UILayerRect> body = frame.copy();
    body->setImage(frame.getImgName(), frame.getImage(), 0, {x, y, kSpan, kSpan});
    body->setStyle(vl::UILAYER_STYLE_IMAGE_BACK_4);
    body->setRepeat(false);
    return body;
}

/// The anchors count through a three-by-three grid in reading order.
engine::Point anchoredPosition(int anchor, engine::Size root, engine::Size screen) {
    if (anchor < 0 || anchor > 8) {
        return {};
    }
    const auto column = static_cast<float>(anchor % 3);
    const auto row = static_cast<float>(anchor / 3);
    return {(screen.width - root.width) * column / 2, (screen.height - root.height) * row / 2};
}

}  // namespace

UESurfaceNode::UESurfaceNode() {
    setEnableChildrenMutiTouch(false);
}

UESurfaceNode::~UESurfaceNode() {
    if (decoder_) {
        decoder_->removeSurfaceNode(this);
        decoder_->releaseUEReference(this, decoder_->getIsAutoReleaseRes() && releasesResources_);
    }
}

vl_uiedit::UEComponent* UESurfaceNode::getUENode(const std::string& name) const {
    return dynamic_cast<vl_uiedit::UEComponent*>(UEEditDecode::findNodeByName(&names_, name));
}

std::vector<vl_uiedit::UEComponent*> UESurfaceNode::getTypeNodes(const std::string& className) const {
    std::string editorClass = className;
    if (const size_t prefix = editorClass.find("UEP"); prefix != std::string::npos) {
        editorClass.replace(prefix, 3, "UE");
    }
    std::vector<vl_uiedit::UEComponent*> found;
    for (const auto& [name, node] : names_) {
        auto* component = dynamic_cast<vl_uiedit::UEComponent*>(node.get());
        if (component && component->getClassName().ends_with(editorClass)) {
            found.push_back(component);
        }
    }
    return found;
}

void UESurfaceNode::adapUERoot(engine::Node* root, UEEditDecode* decoder) {
    if (!root || !decoder) {
        return;
    }
    auto* mainRoot = dynamic_cast<UEPRoot*>(root);
    decoder_ = decoder;
    mainRoot_ = mainRoot;
    anchorEnabled_ = decoder->getIsEnableUiAnchor();
    addChild(root);
    addDragDropListener(this);

    const engine::Size screen = UEEditDecode::getRealUsedScreenSize();
    const engine::Point corner = UEEditDecode::getRealZeroPositon();
    setContentSize(screen);
    setCurrentClip({corner.x, corner.y, screen.width + kOverscan, screen.height + kOverscan});
    setPosition(corner);
    placeRootAtItsAnchor();
}

void UESurfaceNode::placeRootAtItsAnchor() {
    auto* root = dynamic_cast<UEPRoot*>(mainRoot_.get());
    if (anchorEnabled_ && root) {
        root->setPosition(anchoredPosition(root->getUiAnchor(), root->getContentSize(), getContentSize()));
    }
}

void UESurfaceNode::followScreen(const engine::Rect& before, const engine::Rect& after) {
    if (getContentSize() == before.size) {
        setContentSize(after.size);
    }
    const vl::Rectangle2D clip = getCurrentClip();
    if (clip.x == before.origin.x && clip.y == before.origin.y && clip.width == before.size.width + kOverscan &&
        clip.height == before.size.height + kOverscan) {
        setCurrentClip({after.origin.x, after.origin.y, after.size.width + kOverscan, after.size.height + kOverscan});
    }
    layBackdropOn(after);
}

bool UESurfaceNode::addBackdropFrame() {
    // The outermost frame of the layout, breadth first: the window's own back, as its body's.
    std::vector<const engine::Node*> level{mainRoot_.get()};
    const vl::UICompoment* framed = nullptr;
    while (!level.empty() && !framed) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* node : level) {
            const auto* component = dynamic_cast<const vl::UICompoment*>(node);
            if (component && component->getLayerRect() && component->isVisible()) {
                framed = component;
                break;
            }
            if (!node) {
                continue;
            }
            for (const engine::Ref<engine::Node>& child : node->getChildren()) {
                next.push_back(child.get());
            }
        }
        level = std::move(next);
    }
    if (!framed) {
        return false;
    }
    // A plain ground of the window's own colour, as a missing picture would be expected to leave: the frame itself
    // spread over the screen would stand a second rim, its corners cut by the screen's, around the window. It lies on
    // opaque black, so that a body that lets some light through still hides the world.
    auto* back = engine::make<vl::UICompoment>(uint16_t{0}, uint16_t{0});
    back->setLayerRect(vl::UILayerRect::createWithColor({0, 0, 0, 1}, {0, 0, 0, 1}));
    back->setEnable(false);  // a ground, which takes no touch of its own
    if (std::unique_ptr<vl::UILayerRect> body = bodyColourOf(*framed->getLayerRect())) {
        auto* colour = engine::make<vl::UICompoment>(uint16_t{0}, uint16_t{0});
        colour->setLayerRect(std::move(body));
        colour->setEnable(false);
        back->addChild(colour);
    }
    addChild(back, kBackdropZOrder, kBackdropTag);
    backdropFrame_ = back;
    return true;
}

void UESurfaceNode::layBackdropOn(const engine::Rect& screen) {
    if (auto* back = dynamic_cast<vl::UICompoment*>(backdropFrame_.get())) {
        const engine::Point one = convertToNodeSpace(screen.origin);
        const engine::Point other = convertToNodeSpace({screen.getMaxX(), screen.getMaxY()});
        back->setPosition(std::min(one.x, other.x) - kOverscan, std::min(one.y, other.y) - kOverscan);
        back->setSize(vl::toExtent(std::abs(other.x - one.x) + 2 * kOverscan),
                      vl::toExtent(std::abs(other.y - one.y) + 2 * kOverscan));
        for (const engine::Ref<engine::Node>& child : back->getChildren()) {
            if (auto* colour = dynamic_cast<vl::UICompoment*>(child.get())) {
                colour->setPosition(0, 0);
                colour->setSize(back->getWidth(), back->getHeigh());
            }
        }
    }
    const engine::Point middle = convertToNodeSpace(screen.center());
    if (backdropSprite_) {
        const engine::Size picture = backdropSprite_->getContentSize();
        backdropSprite_->setScaleX(screen.size.width / picture.width + 1);
        backdropSprite_->setScaleY(screen.size.height / picture.height + 1);
        backdropSprite_->setPosition(middle);
    }
    blackMiddle_ = middle;
}

void UESurfaceNode::resetScreenAdaptPosition() {
    setPosition(0, 0);
    setCurrentClip({0, 0, getCurrentClip().width, getCurrentClip().height});
}

void UESurfaceNode::setBackBlackImgPath(const std::string& path) {
    backdropPath() = path;
}

void UESurfaceNode::setBackBlack(bool on) {
    if (on == getIsBackBlack()) {
        return;
    }
    if (!on) {
        blackBackdrop_ = false;
        for (engine::Weak<engine::Node>* backdrop : {&backdropSprite_, &backdropFrame_}) {
            if (engine::Node* node = std::exchange(*backdrop, nullptr)) {
                node->removeFromParent();
            }
        }
    } else if (backdropPath().empty() || (!addBackdropSprite(backdropPath()) && !addBackdropFrame())) {
        // Where the picture cannot be made, as in resources that have none, the window stands on a plain ground of its
        // own colour rather than beside bands of black, unless it has no frame; where no picture is named it stands on
        // black. Whoever asked for the backdrop hides what lies behind it, and would otherwise find none to take away
        // again.
        blackBackdrop_ = true;
    }
    // On the screen as it is now, not where the surface began: a surface laid out on a screen that has changed its
    // shape since, as while its window still slid in, stands where the old screen began.
    if (on) {
        layBackdropOn(seenScreen());
    }
}

bool UESurfaceNode::addBackdropSprite(const std::string& path) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) {
        return false;
    }
    addChild(sprite, kBackdropZOrder, kBackdropTag);
    backdropSprite_ = sprite;
    return true;
}

void UESurfaceNode::onStartDragDrop(vl::UICompoment* dragged) {
    if (touchListener_) {
        touchListener_->onStartDragDropFromUEComp(dragged);
    }
}

void UESurfaceNode::onStopDragDrop(vl::UICompoment* target, vl::UICompoment* dragged) {
    if (touchListener_) {
        touchListener_->onStopDragDropFromUEComp(target, dragged);
    }
}

void UESurfaceNode::onEnter() {
    UIStage::onEnter();
    if (decoder_) {
        decoder_->tryCreateOrDestory(this, UEEditDecode::kSurfaceCreated);
    }
}

void UESurfaceNode::visit() {
    UIStage::visit();
    if (closed_) {
        removeFromParent();
    }
}

void UESurfaceNode::draw() {
    if (blackBackdrop_) {
        // Around the middle of the screen: the surface stays where the screen that it was laid out for began, and its
        // own box left a band of a screen that has changed its size since, where what lies below showed through.
        const engine::Size size = getContentSize();
        const engine::Point middle = blackMiddle_.value_or(size.center());
        const engine::Point reach{size.width / 2 + kOverscan, size.height / 2 + kOverscan};
        engine::primitives::fillRect(middle - reach, middle + reach, {0, 0, 0, 1});
    }
    UIStage::draw();
}

engine::Node* UESurfaceNode::takerOf(const engine::Touch& touch) const {
    if (!isVisible() || forceDisabled_) {
        return nullptr;
    }
    if (engine::Node* child = UIStage::takerOf(touch)) {
        return child;
    }
    return takesTouchesBesideItsComponents() ? const_cast<UESurfaceNode*>(this) : nullptr;
}

void UESurfaceNode::on_touchPassedBy(engine::Touch* touch) {
    if (isVisible() && !forceDisabled_) {
        UIStage::on_touchPassedBy(touch);
    }
}

bool UESurfaceNode::takesTouchesBesideItsComponents() const {
    return touchEnabled_ && mainRoot_ && mainRoot_->isEnable();
}

}  // namespace ui
