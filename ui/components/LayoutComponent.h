#pragma once

#include <algorithm>

#include "platform/engine/scene/Colorable.h"
#include "velorasoft/uiedit/UEComponent.h"

// What the game's components add to the framework's, whatever their kind.

namespace ui {

/// The nearest node of a class above `node`, or null.
template <class Ancestor>
Ancestor* findAncestor(const engine::Node* node) {
    for (engine::Node* above = node ? node->getParent() : nullptr; above; above = above->getParent()) {
        if (auto* ancestor = dynamic_cast<Ancestor*>(above)) {
            return ancestor;
        }
    }
    return nullptr;
}

/// Rounded down.
inline uint8_t toOpacity(float alpha) {
    return static_cast<uint8_t>(std::clamp(alpha * 255, 0.0f, 255.0f));
}

/// The way from a component to its decoder. Without a `UEEditDecode` nothing is reported and nothing refused.
namespace routing {

void bindToSurface(vl_uiedit::UEComponent* component, const UESurfaceNode* surface, vl_uiedit::UIEdit* decoder);
/// At a release, a refusal also reaches the decoder's callback.
bool isRefused(vl_uiedit::UEComponent* component, bool atRelease);
void reportBegan(vl_uiedit::UEComponent* component, const vl::TouchEvent* event);
void reportMoved(vl_uiedit::UEComponent* component, const vl::TouchEvent* event);
/// Tells the global listeners and the screen's.
void reportToListeners(vl_uiedit::UEComponent* component);
/// Fires `eventTouched`, if the screen takes touches.
void reportToScripts(vl_uiedit::UEComponent* component);
/// Both, in that order, even if a listener closes the window.
void reportRelease(vl_uiedit::UEComponent* component);
/// Does what a finger lifted over the middle of the component does, by the component's own release, whatever its
/// kind: a button or a canvas whose name is refused goes to the decoder's callback, and what reports a release tells
/// the listeners and then the scripts. The back key touches a window's way out so.
void release(vl_uiedit::UEComponent* component);

}  // namespace routing

/// A kind of the framework that the engine's actions can fade, together with all below it. It takes no colour.
template <class Kind>
class LayoutComponent : public Kind, public engine::Colorable {
public:
    /// Makes a component that was not decoded report to a screen. A null decoder stands for the shared one.
    void setMySurface(UESurfaceNode* surface, vl_uiedit::UIEdit* decoder = nullptr) {
        routing::bindToSurface(this, surface, decoder);
    }

    void setOpacity(uint8_t opacity) override {
        this->setAlpha(opacity / 255.0f);
        this->setEnableTransForm(true);
    }
    uint8_t getOpacity() const override { return toOpacity(this->getAlpha()); }
    void setColor(const engine::Color3B&) override {}
    engine::Color3B getColor() const override { return engine::kBlack; }
};

}  // namespace ui
