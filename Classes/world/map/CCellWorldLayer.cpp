#include <algorithm>

#include "Classes/units/Decorations.h"
#include "Classes/world/map/CCellWorld.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/TextHolder.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/map/CMapMeta.h"

namespace velora {
namespace {

constexpr float kFirstCameraSize = 400;

}  // namespace

CCellWorldLayer::CCellWorldLayer(vl::CMapMeta* map) : map_(map) {
    setCameraSize(kFirstCameraSize, kFirstCameraSize);
    for (int tag = 0; tag < kContainerCount; ++tag) {
        addChild(engine::create<engine::Node>(), tag - kUnitContainer, tag);
    }
}

void CCellWorldLayer::setCameraSize(float w, float h) {
    camera_.width = map_ ? std::min<float>(w, map_->getWidthPixel()) : w;
    camera_.height = map_ ? std::min<float>(h, map_->getHeighPixel()) : h;
}

void CCellWorldLayer::locateCamera(float x, float y) {
    if (map_) {
        x = std::clamp(x, 0.f, std::max(0.f, map_->getWidthPixel() - camera_.width));
        y = std::clamp(y, 0.f, std::max(0.f, map_->getHeighPixel() - camera_.height));
    }
    camera_.x = x;
    camera_.y = y;
    setPosition(-x, -y);
}

void CCellWorldLayer::moveCamera(float dx, float dy) {
    locateCamera(camera_.x + dx, camera_.y + dy);
}

void CCellWorldLayer::addWorldChild(engine::Node* node) {
    if (node) {
        addWorldChild(node, static_cast<int>(node->getPositionY()), node->getTag());
    }
}

void CCellWorldLayer::addWorldChild(engine::Node* node, int z, int tag) {
    if (engine::Node* container = getChildByProp(tag); container && node) {
        container->addChild(node, z, tag);
    }
}

void CCellWorldLayer::removeWorldChild(engine::Node* node) {
    if (engine::Node* container = node ? getChildByProp(node->getTag()) : nullptr) {
        container->removeChild(node, true);
    }
}

void CCellWorldLayer::moveWorldChild(engine::Node* node, engine::Point position) {
    if (!node) {
        return;
    }
    node->setPosition(position);
    if (engine::Node* container = getChildByProp(node->getTag()); container && node->getParent() == container) {
        container->reorderChild(node, static_cast<int>(position.y));
    }
}

bool CCellWorldLayer::isDrawnAboveTheScene(const engine::Node& child) {
    // The digits that float up out of a fight are the fight's, and stay with it.
    if (dynamic_cast<const engine::CharMapLabel*>(&child)) {
        return false;
    }
    // What stands with the names, as a boss's health bar in the place of a title, goes above the scene with them, so
    // that no tree in front hides the bar over a name that shows, and a name behind him stays under it as before.
    return dynamic_cast<const engine::TextHolder*>(&child) || decorations::standsWithTheNames(child);
}

void CCellWorldLayer::visit() {
    wordsAbove_.clear();
    if (!isVisible()) {
        return;
    }
    pushAndTransform();
    wordsFrame_ = engine::Director::instance().getTotalFrames();
    wordsTransform_ = engine::modelView().top();
    for (int tag = 0; tag < kContainerCount - 1; ++tag) {
        engine::Node* container = getChildByProp(tag);
        if (!container || !container->isVisible()) {
            continue;
        }
        container->sortAllChildren();
        container->forEachChild([this](engine::Node* child) {
            if (!isInView(*child)) {
                return;
            }
            // What stands here is drawn without its words, which wait for the whole scene to be drawn.
            const size_t first = wordsAbove_.size();
            if (child->isVisible()) {
                child->forEachChild([&](engine::Node* part) {
                    if (part->isVisible() && isDrawnAboveTheScene(*part)) {
                        part->setVisible(false);
                        wordsAbove_.emplace_back(part, child);
                    }
                });
            }
            child->visit();
            for (size_t word = first; word < wordsAbove_.size(); ++word) {
                wordsAbove_[word].first->setVisible(true);
            }
        });
    }
    // In the order of what they stand over, each where its holder places it.
    for (const auto& [word, holder] : wordsAbove_) {
        drawWord(*word, *holder);
    }
    popTransform();
}

void CCellWorldLayer::drawWord(engine::Node& word, const engine::Node& holder) const {
    const engine::ScopedTransform restored;
    engine::modelView().load(wordsTransform_);
    holder.getParent()->transform();
    holder.transform();
    word.visit();
}

void CCellWorldLayer::drawWordsAgain(const std::function<bool(const engine::Node& word)>& again) {
    // Only what this frame drew: a word of an earlier frame may be gone since.
    if (wordsFrame_ != engine::Director::instance().getTotalFrames()) {
        return;
    }
    for (const auto& [word, holder] : wordsAbove_) {
        if (word->isVisible() && again(*word)) {
            drawWord(*word, *holder);
        }
    }
}

bool CCellWorldLayer::isInView(const engine::Node& node) const {
    const auto* bounded = dynamic_cast<const vl::VLNode*>(&node);
    if (!bounded) {
        return true;
    }
    const engine::Rect rect = bounded->getRect();
    const engine::Point corner = node.getPosition() + rect.origin;
    return rect.size.width == 0 || vl::Math::intersectRectWH(corner.x, corner.y, rect.size.width, rect.size.height,
                                                             camera_.x, camera_.y, camera_.width, camera_.height);
}

}  // namespace velora
