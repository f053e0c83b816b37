#include "Classes/units/Decorations.h"

#include <algorithm>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora::decorations {
namespace {

constexpr float kFontSize = 16;
constexpr int kBorder = 8;
constexpr int kLineWidth = 320;
/// An enemy's name takes the red that reads in its dark outline, not the near-pure red that sank into it.
constexpr uint32_t kEnemyColor = UtilExt::kTextRed;
constexpr uint32_t kFriendColor = 0x00FF00;
/// How far, in screen points, two texts may meet at their outlines before one covers the other.
constexpr float kTextTouch = 2;
/// How wide a gap, against the height of their line, keeps two names side by side from reading as one.
constexpr float kNamesApart = 1;
/// How high a gap, against the height of their lines, keeps two names one over the other from reading as the two lines
/// of one unit, as a name and its title: half a line, whatever the size of the letters.
constexpr float kLinesApart = 0.5F;
/// How much of a text's height a figure's picture must lie across to hide its letters: less, as the top of a box that
/// reaches the foot of a name, leaves every letter readable.
constexpr float kCoveredHeight = 0.5f;
/// How wide a letter is, against the height of its line: a picture that lies across less of a text than a letter hides
/// none of it.
constexpr float kLetterWidth = 0.5f;

engine::Rect onScreen(const engine::Node& node, float left, float right, float bottom, float top) {
    const engine::Point corners[] = {node.convertToWorldSpace({left, bottom}),
                                     node.convertToWorldSpace({right, bottom}), node.convertToWorldSpace({left, top}),
                                     node.convertToWorldSpace({right, top})};
    engine::Point low = corners[0];
    engine::Point high = corners[0];
    for (const engine::Point& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Adds to `area` where the animation that the layer plays has its picture, in any of its frames, so that the figure
/// stands still while it breathes or beats its wings, or, `now`, in the frame that it draws: in the space of the
/// picture, which is mirrored as it is drawn and whose y grows downward as the map's.
void addFrame(const SpriteExt1& layer, engine::Rect& area, bool now) {
    const vl::CCellSprite* cell = layer.isVisible() ? layer.getCellSprite() : nullptr;
    const vl::CSpriteMeta* meta = cell ? cell->getMeta() : nullptr;
    vl::CCD bounds;
    const bool found = meta && (now ? meta->getVisibleBounds(cell->getCurrentAnimate(), cell->getCurrentFrame(), bounds)
                                    : meta->getVisibleBounds(cell->getCurrentAnimate(), bounds));
    if (!found || bounds.right <= bounds.left || bounds.bottom <= bounds.top) {
        return;
    }
    widen(area, onScreen(*cell, bounds.left, bounds.right, bounds.top, bounds.bottom));
}

/// The layers of an avatar, which stand in it or in the one node that holds them: body, head, hair, weapon, mount. What
/// hangs on a layer, such as the flash of a blow, and the effects beside them are no part of the figure.
void addLayers(const engine::Node& node, int depth, engine::Rect& area, bool now) {
    for (const engine::Node* child : node.getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        if (const auto* layer = dynamic_cast<const SpriteExt1*>(child)) {
            addFrame(*layer, area, now);
        } else if (depth == 0) {
            addLayers(*child, depth + 1, area, now);
        }
    }
}

}  // namespace

engine::Rect boxOnScreen(const engine::Node& node) {
    return onScreen(node, 0, node.getContentSize().width, 0, node.getContentSize().height);
}

engine::Rect backingOnScreen(const engine::Node& text) {
    const auto* rich = dynamic_cast<const TextShow*>(&text);
    const engine::Rect band = rich ? rich->getBGRect() : engine::Rect();
    if (band.size.width <= 0 || band.size.height <= 0) {
        return {};
    }
    return onScreen(text, band.getMinX(), band.getMaxX(), band.getMinY(), band.getMaxY());
}

engine::Rect pictureOnScreen(const engine::Node& node) {
    const auto* cell = dynamic_cast<const vl::CCellSprite*>(&node);
    const vl::CSpriteMeta* meta = cell ? cell->getMeta() : nullptr;
    if (!meta) {
        return boxOnScreen(node);
    }
    vl::CCD bounds;
    if (!meta->getVisibleBounds(cell->getCurrentAnimate(), bounds) || bounds.right <= bounds.left ||
        bounds.bottom <= bounds.top) {
        return {};
    }
    return onScreen(*cell, bounds.left, bounds.right, bounds.top, bounds.bottom);
}

bool standsWithTheNames(const engine::Node& node) {
    const engine::Node* holder = node.getParent();
    switch (node.getTag()) {
        case Npc::kIconTag:
            return dynamic_cast<const Npc*>(holder) != nullptr;
        case Unit::kTitleTag:
            // A picture in a title's place, as a boss's health bar; a title in words is a line of the names themselves.
            return dynamic_cast<const Unit*>(holder) && !dynamic_cast<const engine::TextHolder*>(&node);
        case Player::kEnemyArrowTag:
        case Player::kKillCountTag:
            return dynamic_cast<const Player*>(holder) != nullptr;
        default:
            return false;
    }
}

bool drawsAPicture(const engine::Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        return sprite->getTexture() != nullptr;
    }
    if (const auto* widget = dynamic_cast<const vl::UICompoment*>(&node)) {
        return widget->getLayerRect() != nullptr;
    }
    return dynamic_cast<const vl::CCellSprite*>(&node) != nullptr;
}

engine::Rect inkOnScreen(const engine::Node& text) {
    const engine::Size size = text.getContentSize();
    if (dynamic_cast<const engine::Label*>(&text)) {
        return onScreen(text, 0, size.width, 0, size.height);
    }
    const auto* rich = dynamic_cast<const TextShow*>(&text);
    const vl::TextLayer* layer = rich ? rich->getLayer() : nullptr;
    if (!layer) {
        return {};
    }
    float left = size.width;
    float right = 0;
    for (uint16_t index = 0; const vl::TextLayerLine* line = layer->getLine(index); ++index) {
        const float x = line->getAnchoredX(size.width, layer->getAnchor());
        left = std::min(left, x);
        right = std::max(right, x + line->getW());
    }
    return right > left ? onScreen(text, left, right, 0, size.height) : engine::Rect();
}

namespace {

engine::Rect figureArea(const Unit& unit, bool now) {
    engine::Rect area;
    // A skill's flash or a trace left behind is a unit too, but no figure: it is gone within a second.
    if (dynamic_cast<const Npc*>(&unit) && unit.getCellSprite()) {
        addFrame(*unit.getCellSprite(), area, now);
    } else if (const auto* sprite = dynamic_cast<const UnitSprite*>(&unit); sprite && sprite->getRoleShow()) {
        addLayers(*sprite->getRoleShow(), 0, area, now);
    }
    return area;
}

}  // namespace

engine::Rect figureOnScreen(const Unit& unit) {
    return figureArea(unit, false);
}

engine::Rect figureNowOnScreen(const Unit& unit) {
    return figureArea(unit, true);
}

bool boxCovers(const engine::Rect& box, const engine::Rect& text) {
    const float width = std::min(text.getMaxX(), box.getMaxX()) - std::max(text.getMinX(), box.getMinX());
    const float height = std::min(text.getMaxY(), box.getMaxY()) - std::max(text.getMinY(), box.getMinY());
    if (width <= 0 || height <= 0) {
        return false;
    }
    // A picture is a box round the figure with clear margins: its top edge, or a wing's tip, may reach the foot of a
    // name above it without hiding its letters. Lying across half of its height over a letter's width, it hides that
    // letter, and a name that lacks one, as "aldor" for "Galdor", is no longer his.
    const float letter = std::min(text.size.width, text.size.height * kLetterWidth);
    return height >= text.size.height * kCoveredHeight && width >= letter;
}

bool boxCoversAny(const engine::Rect& box, std::span<const engine::Rect> texts) {
    return box.size.width > 0 && box.size.height > 0 &&
           std::ranges::any_of(texts, [&](const engine::Rect& text) { return boxCovers(box, text); });
}

float drawnShare(const engine::Node& node) {
    // A widget draws all below it in its alpha, times that of the widgets above it; the engine's own nodes under one
    // may have been given that alpha as their opacity too, which is not counted twice.
    float alpha = 1;
    for (const engine::Node* holder = &node; holder; holder = holder->getParent()) {
        if (const auto* widget = dynamic_cast<const vl::UICompoment*>(holder)) {
            alpha *= std::clamp(widget->getAlpha(), 0.0f, 1.0f);
        }
    }
    const auto* colour = dynamic_cast<const engine::Colorable*>(&node);
    return std::min(alpha, colour ? static_cast<float>(colour->getDisplayedOpacity()) / 255 : 1.0f);
}

bool figureCovers(const Unit& figure, std::span<const engine::Rect> texts) {
    return !texts.empty() && boxCoversAny(figureNowOnScreen(figure), texts);
}

void FigureCovers::beginFrame(std::span<const Drawn> units, const Unit* watched) {
    watched_ = watched;
    figures_.clear();
    for (const Drawn& drawn : units) {
        if (const engine::Rect area = figureNowOnScreen(*drawn.unit); area.size.width > 0 && area.size.height > 0) {
            figures_.push_back({drawn.unit, drawn.order, area});
        }
    }
    held_.now.clear();
    moved_.now.clear();
}

bool FigureCovers::weighs(size_t figureOrder, bool watched, size_t order, bool neededMore) {
    return figureOrder > order || (watched && !neededMore);
}

bool FigureCovers::update(const Unit& holder, size_t order, std::span<const engine::Rect> texts, float seconds,
                          bool neededMore) {
    return update(held_, holder, 0, order, texts, seconds, neededMore);
}

bool FigureCovers::updateMoved(const Unit& holder, size_t order, std::span<const engine::Rect> texts, float seconds,
                               bool neededMore, size_t line) {
    return update(moved_, holder, line, order, texts, seconds, neededMore);
}

bool FigureCovers::update(Frames& frames, const Unit& holder, size_t line, size_t order,
                          std::span<const engine::Rect> texts, float seconds, bool neededMore) const {
    const auto own = [&](const Unit* figure) {
        for (const engine::Node* node = figure; node; node = node->getParent()) {
            if (node == &holder) {
                return true;
            }
        }
        return false;
    };
    const bool coveredNow = std::ranges::any_of(figures_, [&](const Figure& figure) {
        return weighs(figure.order, figure.unit == watched_, order, neededMore) && !own(figure.unit) &&
               boxCoversAny(figure.area, texts);
    });
    const auto before = std::ranges::find_if(
        frames.before, [&](const Held& held) { return held.holder.get() == &holder && held.line == line; });
    HeldCover cover = before == frames.before.end() ? HeldCover() : before->cover;
    const bool covered = cover.update(coveredNow, seconds);
    frames.now.push_back({&holder, line, cover});
    return covered;
}

void FigureCovers::endFrame() {
    for (Frames* frames : {&held_, &moved_}) {
        frames->before.swap(frames->now);
        frames->now.clear();
    }
    figures_.clear();
    watched_ = nullptr;
}

bool HeldCover::update(bool coveredNow, float seconds) {
    // The time of a frame that agrees with the answer takes back that of one that does not, rather than starting the
    // count again: a figure that steps off a name for a frame now and then still hides it, and wings that beat across
    // it no more than half the time never do.
    if (coveredNow == covered_) {
        changingFor_ = std::max(0.0F, changingFor_ - seconds);
    } else if ((changingFor_ += seconds) >= kHold) {
        covered_ = coveredNow;
        changingFor_ = 0;
    }
    return covered_;
}

void widen(engine::Rect& area, const engine::Rect& part) {
    if (part.size.width <= 0 || part.size.height <= 0) {
        return;
    }
    if (area.size.width <= 0 || area.size.height <= 0) {
        area = part;
        return;
    }
    const float left = std::min(area.getMinX(), part.getMinX());
    const float bottom = std::min(area.getMinY(), part.getMinY());
    area = {left, bottom, std::max(area.getMaxX(), part.getMaxX()) - left,
            std::max(area.getMaxY(), part.getMaxY()) - bottom};
}

bool textsMeet(const engine::Rect& a, const engine::Rect& b) {
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > kTextTouch && height > kTextTouch;
}

float linesApart(const engine::Rect& a, const engine::Rect& b) {
    return kLinesApart * std::min(a.size.height, b.size.height);
}

bool namesRunTogether(const engine::Rect& a, const engine::Rect& b) {
    if (textsMeet(a, b)) {
        return true;
    }
    const float line = std::min(a.size.height, b.size.height);
    const float shared = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    const float gap = std::max(a.getMinX(), b.getMinX()) - std::min(a.getMaxX(), b.getMaxX());
    if (shared > kTextTouch) {
        return gap < kNamesApart * line;
    }
    // One over the other, in a column that they share: the gap of two points that keeps two texts from lying on each
    // other is far less than keeps the upper from reading as the lower's title.
    return -gap > kTextTouch && -shared < linesApart(a, b);
}

float textScale() {
    return 1 / GameWorld::gameMapScale();
}

uint32_t sideColor(bool enemy) {
    return enemy ? kEnemyColor : kFriendColor;
}

engine::Label* addLabel(engine::Node* unit, int tag, const std::string& text, uint32_t color, float y) {
    auto* label = engine::Label::labelWithStringCBG(text, kFont, kFontSize, kBorder, color, 0);
    label->setScaleX(textScale());
    label->setScaleY(-textScale());
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(0, y);
    unit->addChild(label, kTextZOrder, tag);
    return label;
}

TextShow* addRichLine(engine::Node* unit, int tag, int zOrder) {
    TextShow* line = TextShow::node(kLineWidth, 1);
    line->setScale(textScale());
    line->setAnchorPoint({0.5f, 0});
    unit->addChild(line, zOrder, tag);
    return line;
}

vl::UICompoment* createAtlasIcon(const std::string& imageSet, int index) {
    auto* icon = engine::make<vl::UICompoment>(0, 0);
    if (auto frame = atlas::frame(imageSet, index)) {
        const vl::Size2D size = frame->getPreferSize();
        icon->setLayerRect(std::move(frame));
        icon->setSize(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height));
    }
    return icon;
}

ui::SimpleAnimat* addAnimation(engine::Node* parent, const std::string& path, const std::string& sprite, int zOrder) {
    auto* animation = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(), path, sprite);
    if (animation) {
        parent->addChild(animation, zOrder);
        animation->play();
    }
    return animation;
}

}  // namespace velora::decorations
