/*
 * Builds a screen-sized image of half-covering black, clears a rectangle in it round the guide's
 * item and draws it as a texture beneath whatever the base step draws. The step reports itself
 * finished as soon as the shade is up, yet it stays and keeps drawing. Later updates and screen
 * changes cut the image anew through the same `shade` call, which also remembers the item's
 * position for the next comparison.
 */
#include "Classes/story/guide/steps/PFBlackScreen.h"

#include <algorithm>
#include <cmath>

#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/units/Unit.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Texture.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/graphics/draw/Graphics2D.h"

namespace velora {
namespace {

constexpr uint32_t kShade = 0x0000007F;  // black, half covering
constexpr uint32_t kClear = 0;

}  // namespace

PFBlackScreen::PFBlackScreen() = default;

PFBlackScreen::~PFBlackScreen() = default;

void PFBlackScreen::draw() {
    if (texture_) {
        vl::Graphics2D* g = vl::Graphics2D::getGobal();
        g->pushBlend();
        g->setBlend(vl::BLEND_ALPHA);
        g->pushTransform();
        texture_->drawAtPoint({0, 0});
        g->popTransform();
        g->popBlend();
    }
    PlayerHelpFactory::draw();
}

void PFBlackScreen::initFactory() {
    const auto* event = eventAs<PHEBlackScreen>();
    engine::Node* item = event ? event->getItemNode() : nullptr;
    if (!item) {
        // With no item to point at, the step ends at once and nothing is shaded, so the guide
        // isn't held up.
        setFinish();
        return;
    }
    offsetRect_ = event->getOffsetRect();
    item_ = item;
    shade(*item);
    setFinish();
    if (!dynamic_cast<Unit*>(item)) {
        scheduleUpdate();  // the step is done, and the shade stays until it is removed
    }
}

void PFBlackScreen::followScreen(const engine::Rect& /*before*/, const engine::Rect& /*after*/) {
    // The step must cover the new screen first, because `shade` takes the image size from the
    // step's own width and height.
    coverScreen();
    if (engine::Node* item = item_; item && item->getParent()) {
        // Where the item stands now; one that the HUD moves later in this resize is followed by the update.
        shade(*item);
    }
}

void PFBlackScreen::update(float /*seconds*/) {
    engine::Node* item = item_;
    if (!item || !item->getParent() || dynamic_cast<Unit*>(item)) {
        return;
    }
    const engine::Point now = item->convertToWorldSpace({0, 0});
    // Each new cut rebuilds the whole image and texture, so a shift below one unit on both axes is
    // ignored: from x = 100, a move to 100.6 keeps the hole and one to 101 cuts it again.
    if (std::abs(now.x - cutAt_.x) >= 1 || std::abs(now.y - cutAt_.y) >= 1) {
        shade(*item);
    }
}

void PFBlackScreen::shade(engine::Node& item) {
    engine::Point p = item.convertToWorldSpace({0, 0});
    // Kept before any offset is applied, since `update` compares it with the item's bare position.
    cutAt_ = p;
    if (dynamic_cast<Unit*>(&item)) {
        // A unit's rectangle stands on its feet.
        const auto* event = eventAs<PHEBlackScreen>();
        const PlayerHelpRect rect = event ? event->getRect() : PlayerHelpRect{};
        p.y += rect.height;
        p.x -= rect.width * 0.5f;
    }
    image_ = std::make_unique<engine::Image>();
    const int width = getWidth();
    const int height = getHeigh();
    image_->initWithSize(width, height);
    image_->setPixels(kShade, 0, 0, width, height);

    // Half of the growth goes to each side: with a width offset of 20 the hole starts 10 further
    // left and is 20 wider, which leaves a margin of 10 on both sides.
    p.x += offsetRect_.x - offsetRect_.width / 2;
    p.y -= offsetRect_.y - offsetRect_.height / 2;
    p = p + ui::UEEditDecode::getRealOffetPoint();
    p.x = std::max(p.x, 0.0f);
    p.y = std::max(static_cast<float>(height) - p.y, 0.0f);  // rows count from the top

    auto holeWidth = static_cast<uint16_t>(item.getContentSize().width + offsetRect_.width);
    auto holeHeight = static_cast<uint16_t>(item.getContentSize().height + offsetRect_.height);
    const auto x = static_cast<uint16_t>(p.x);
    const auto y = static_cast<uint16_t>(p.y);
    // The hole is cut off at the image's edge: at x = 750 in an image 800 wide, a width of 100
    // becomes 50.
    if (x + holeWidth > width) {
        holeWidth = static_cast<uint16_t>(width - x);
    }
    if (y + holeHeight > height) {
        holeHeight = static_cast<uint16_t>(height - y);
    }
    image_->setPixels(kClear, x, y, holeWidth, holeHeight);

    texture_ = std::make_unique<vl::VLTexture2D>(engine::Texture::getDefaultAlphaPixelFormat(), true, GL_CLAMP_TO_EDGE);
    texture_->initWithImageData(image_.get());
    // The image is kept after the upload so that `onContentReload` can fill the texture from it
    // again.
    texture_->setContentListener(this);
}

bool PFBlackScreen::onContentReload(vl::VLTexture2D* texture) {
    return image_ && texture->initWithImageData(image_.get());
}

}  // namespace velora
