/*
 * Loads a scene-builder tree with itself as owner and files the named members it is given into two
 * maps, one for buttons and one for other nodes. A click runs through `onButtonClicked` to the
 * event's listeners, then to the watched target, then to the layout decoder. Touches are matched
 * against the button map first and against the children only after that, and `m_selBtnIndex`
 * carries the pressed button from the start of a touch to its end.
 */
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"

#include <algorithm>

#include "Classes/gameui/windows/CUINodeCache.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/scene/Director.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

constexpr const char* kClickSelector = "onButtonClicked";

// The text may stand anywhere in the name. This one test decides which map a member goes to, so
// both `deal` methods must use it.
bool namesButton(const std::string& name) {
    return name.find(engine::TapButton::kClassName) != std::string::npos;
}

template <class T>
T* findIn(const std::map<std::string, engine::Ref<T>>& members, const std::string& name) {
    const auto found = members.find(name);
    return found == members.end() ? nullptr : found->second.get();
}

}  // namespace

SceneBuilderBaseLayer* SceneBuilderBaseLayer::createWithFile(const std::string& name) {
    SceneBuilderBaseLayer* layer = create();
    layer->loadFile(name);
    return layer;
}

engine::Node* SceneBuilderBaseLayer::addStandTo(vl::UICompoment* box) {
    if (!box) {
        return nullptr;
    }
    box->setLayerRect(nullptr);
    SceneBuilderBaseLayer* layer = create();
    layer->loadFile("xuanzhuan.ccbi", box->getContentSize());
    layer->setContentSize(box->getContentSize());
    layer->setScaleY(-1);
    // A box 200 high puts the layer at y = 50, a quarter of the way along its height.
    layer->setPosition(0, box->getContentSize().height / 4);
    box->addChild(layer, 0, 0);
    return layer->getNodeByKey("stand");
}

bool SceneBuilderBaseLayer::init() {
    // `m_Priority` is handed over here, so a subclass that wants another value must set it before
    // `init` runs.
    setTouchEnabled(true, m_Priority);
    return true;
}

engine::Node* SceneBuilderBaseLayer::loadFile(const std::string& name) {
    return loadFile(name, engine::Director::instance().getWinSize());
}

engine::Node* SceneBuilderBaseLayer::loadFile(const std::string& name, const engine::Size& size) {
    m_sCcbName = name;
    // `root_` only watches the tree. The child list is what keeps it alive, so `getloadFileNode`
    // gives null once the tree is gone.
    root_ = CUINodeCache::getInstance()->uiNodeFromFile(name, this, &m_pAnimationManager, false, true, size);
    addChild(root_);
    return root_;
}

engine::Node* SceneBuilderBaseLayer::getNodeByKey(const std::string& name) const {
    return findIn(m_Nodelist, name);
}

engine::TapButton* SceneBuilderBaseLayer::getControlButtonByKey(const std::string& name) const {
    return findIn(m_Buttonlist, name);
}

// False means that neither map took the member: its name was there already, or it names a button
// while the node is none.
bool SceneBuilderBaseLayer::assignMember(const std::string& name, engine::Node* node) {
    return dealControlButtonVariable(name, node) || dealControlNodeVariable(name, node);
}

bool SceneBuilderBaseLayer::dealControlButtonVariable(const std::string& name, engine::Node* node) {
    auto* button = dynamic_cast<engine::TapButton*>(node);
    // `try_emplace` keeps the first button of a name, and a duplicate is refused rather than put
    // in its place.
    return button && namesButton(name) && m_Buttonlist.try_emplace(name, button).second;
}

bool SceneBuilderBaseLayer::dealControlNodeVariable(const std::string& name, engine::Node* node) {
    // The name decides, not the type: a button called "ok" lands here, and `getControlButtonByKey`
    // does not find it.
    return !namesButton(name) && m_Nodelist.try_emplace(name, node).second;
}

engine::TapButton::Handler SceneBuilderBaseLayer::resolveControlSelector(const std::string& name) {
    if (name != kClickSelector) {
        return nullptr;
    }
    // The button keeps this handler and may outlive the layer, so the layer is held weakly and a
    // late click does nothing.
    return [self = engine::Weak(this)](engine::Object* sender, unsigned event) {
        if (self) {
            self->onButtonClicked(sender, event);
        }
    };
}

void SceneBuilderBaseLayer::palyAnimationsForSequenceNamed(const std::string& name, bool notify) {
    if (!m_pAnimationManager) {
        return;
    }
    m_pAnimationManager->runSequence(name);
    if (notify) {
        m_pAnimationManager->setCompletionCallback([self = engine::Weak(this)] {
            if (self) {
                self->luaNodeCallback();
            }
        });
    }
}

void SceneBuilderBaseLayer::luaNodeCallback() {
    // A listener may let go of the layer, which has to last until the event has been fired.
    const engine::KeepAlive held(this);
    if (m_pAnimationManager) {
        // Cleared before the event, so that a listener may start the next sequence with `notify`;
        // clearing afterwards would wipe out the callback it had just set.
        m_pAnimationManager->setCompletionCallback(nullptr);
    }
    eventActionFinish(this);
}

void SceneBuilderBaseLayer::onButtonClicked(engine::Object* sender, unsigned /*controlEvent*/) {
    const engine::KeepAlive held(this);
    // Held because a listener may remove the button before the decoder gets it below. A sender
    // that is no node gives null here and `kNoTag` as the number.
    const engine::Ref button = dynamic_cast<engine::Node*>(sender);
    eventTouched(sender, button ? button->getTag() : kNoTag);
    // `clickSelector_` is bound to a bare pointer, so this watch must be asked before each call.
    // It is also why `clearAllData` need only reset the target.
    if (clickTarget_) {
        clickSelector_(sender);
    }
    ui::UEEditDecode::getInstance()->touchEndedSceneBuilder(button);
}

void SceneBuilderBaseLayer::setButtonListunTouchEnabled() {
    for (const auto& [name, button] : m_Buttonlist) {
        button->setTouchEnabled(false);
    }
}

void SceneBuilderBaseLayer::clearButtonList() {
    m_Buttonlist.clear();
    m_selBtnIndex.reset();
}

// Drops the references alone: the tree stays a child of the layer, and the listeners of both
// events stay too.
void SceneBuilderBaseLayer::clearAllData() {
    clearButtonList();
    clearNodeList();
    m_pAnimationManager.reset();
    m_sCcbName.clear();
    root_.reset();
    clickTarget_.reset();
}

void SceneBuilderBaseLayer::cleanup() {
    Layer::cleanup();
    if (m_pAnimationManager) {
        m_pAnimationManager->setCompletionCallback(nullptr);
    }
}

engine::Node* SceneBuilderBaseLayer::takerOf(const engine::Touch& touch) const {
    // The qualified call keeps to this class's own button test, even where a subclass overrides
    // `claims`.
    const bool taken = SceneBuilderBaseLayer::claims(touch) ||
                       std::ranges::any_of(getChildren(), [&](const auto& child) { return child->takerOf(touch); });
    return taken ? const_cast<SceneBuilderBaseLayer*>(this) : nullptr;
}

engine::Node* SceneBuilderBaseLayer::on_touchBegan(engine::Touch* touch) {
    // Its buttons and what its children hold act together, and the layer holds the touch for them all.
    const bool pressed = SceneBuilderBaseLayer::claims(*touch);
    if (pressed) {
        SceneBuilderBaseLayer::touchBegan(touch);
    } else {
        // Otherwise a move or an end of this touch would reach the button of an earlier one.
        m_selBtnIndex.reset();
    }
    bool taken = pressed;
    // The walk has no early exit, so `taken` makes sure that one child at most gets the touch, and
    // none if a button here has it.
    forEachChild([&](Node* child) {
        if (!taken && child->takerOf(*touch)) {
            taken = true;
            child->on_touchBegan(touch);
        }
    });
    return taken ? this : nullptr;
}

void SceneBuilderBaseLayer::on_touchPassedBy(engine::Touch* touch) {
    m_selBtnIndex.reset();
    forEachChild([&](Node* child) { child->on_touchPassedBy(touch); });
}

bool SceneBuilderBaseLayer::claims(const engine::Touch& touch) const {
    return std::ranges::any_of(m_Buttonlist, [&](const auto& entry) { return entry.second->claims(touch); });
}

void SceneBuilderBaseLayer::touchBegan(engine::Touch* touch) {
    m_selBtnIndex.reset();
    // The map goes by name, so where two buttons overlap, "a" wins over "b" whichever is drawn on
    // top.
    for (const auto& [name, button] : m_Buttonlist) {
        if (button->claims(*touch)) {
            button->touchBegan(touch);
            m_selBtnIndex = button;
            return;
        }
    }
}

void SceneBuilderBaseLayer::touchMoved(engine::Touch* touch) {
    if (m_selBtnIndex) {
        m_selBtnIndex->touchMoved(touch);
    }
}

void SceneBuilderBaseLayer::touchEnded(engine::Touch* touch) {
    // A strong reference, since ending the touch may run a click that lets go of the button, and
    // the loop below still compares with it.
    const engine::Ref chosen = m_selBtnIndex.get();
    if (!chosen) {
        return;
    }
    chosen->touchEnded(touch);
    for (const auto& [name, button] : m_Buttonlist) {
        if (button != chosen && !button->isSelected()) {
            button->touchCancelled(touch);
        }
    }
}

}  // namespace velora
