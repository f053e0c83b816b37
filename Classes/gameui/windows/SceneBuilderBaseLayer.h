#pragma once

#include <map>
#include <string>

#include "platform/engine/builder/BuiltScene.h"
#include "velorasoft/script/MultiDelegate.h"

namespace vl {
class UICompoment;
}

namespace velora {

/// A screen or an effect read from one scene-builder file, with its members by name, its buttons' clicks and its
/// sequences. The tree's y axis points up, so among windows the layer needs a vertical scale of -1.
class SceneBuilderBaseLayer : public engine::Layer, public engine::SceneFileOwner {
public:
    static SceneBuilderBaseLayer* create() { return engine::create<SceneBuilderBaseLayer>(); }
    /// A layer that has tried to load the file; it is empty if that failed.
    static SceneBuilderBaseLayer* createWithFile(const std::string& name);

    /// Turns a box of a layout into the platform on which a figure is shown. Gives the node to add the figure to, with
    /// a vertical scale of -1; null without the box or the file.
    static engine::Node* addStandTo(vl::UICompoment* box);

    bool init() override;

    /// Adds the file's tree and gives its root, or null. The name is that of `CUINodeCache::uiNodeFromFile`.
    virtual engine::Node* loadFile(const std::string& name);
    virtual engine::Node* loadFile(const std::string& name, const engine::Size& size);
    virtual engine::Node* getloadFileNode() const { return root_; }

    /// For subclasses.
    virtual bool enterAction() { return false; }
    virtual void exitAction() {}

    /// A member whose name contains "TapButton" is found only as a button, any other only as a node.
    engine::Node* getNodeByKey(const std::string& name) const;
    template <class T>
    T* getNodeByKey(const std::string& name) const {
        return dynamic_cast<T*>(getNodeByKey(name));
    }
    engine::TapButton* getControlButtonByKey(const std::string& name) const;

    /// With `notify`, the end of the sequence fires `eventActionFinish`.
    void palyAnimationsForSequenceNamed(const std::string& name, bool notify);
    void luaNodeCallback();

    /// The target is only watched.
    template <class Target, class Class>
    void setonButtonClickedCallBack(Target* target, void (Class::*method)(engine::Object* sender)) {
        clickTarget_ = target;
        clickSelector_ = std::bind_front(method, target);
    }
    virtual void onButtonClicked(engine::Object* sender, unsigned controlEvent);
    /// Leaves the buttons only the touches that this layer hands them.
    void setButtonListunTouchEnabled();

    void clearButtonList();
    void clearNodeList() { m_Nodelist.clear(); }
    void clearAllData();

    bool assignMember(const std::string& name, engine::Node* node) override;
    engine::TapButton::Handler resolveControlSelector(const std::string& name) override;

    void cleanup() override;
    Node* takerOf(const engine::Touch& touch) const override;
    Node* on_touchBegan(engine::Touch* touch) override;
    void on_touchPassedBy(engine::Touch* touch) override;
    void on_touchMoved(engine::Touch* touch) override { SceneBuilderBaseLayer::touchMoved(touch); }
    void on_touchEnded(engine::Touch* touch) override { SceneBuilderBaseLayer::touchEnded(touch); }
    bool claims(const engine::Touch& touch) const override;
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    using ButtonList = std::map<std::string, engine::Ref<engine::TapButton>>;
    using NodeList = std::map<std::string, engine::Ref<engine::Node>>;

    // Scripts use these names.
    ButtonList m_Buttonlist;
    NodeList m_Nodelist;
    engine::Ref<engine::AnimationManager> m_pAnimationManager;
    /// The button that took the current touch.
    engine::Weak<engine::TapButton> m_selBtnIndex;
    int m_Priority = -129;
    std::string m_sCcbName;
    /// A button was clicked; the number is its tag.
    delegates::CMultiDelegate2<engine::Object*, int> eventTouched;
    delegates::CMultiDelegate1<engine::Object*> eventActionFinish;

private:
    bool dealControlButtonVariable(const std::string& name, engine::Node* node);
    bool dealControlNodeVariable(const std::string& name, engine::Node* node);

    engine::Weak<engine::Node> root_;
    engine::Weak<engine::Object> clickTarget_;
    std::function<void(engine::Object*)> clickSelector_;
};

}  // namespace velora
