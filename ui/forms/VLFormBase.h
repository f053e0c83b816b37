#pragma once

#include "ui/controls/UIComponent.h"

namespace velora {
class UIAppear;
}

namespace ui {

class VLFormBase;

/// Hears of every node that is added to any form with `addComponent`.
class AddVLFormBaseListener {
public:
    virtual ~AddVLFormBaseListener() = default;

    virtual void addVLFormBase(VLFormBase* form, engine::Node* node) = 0;
};

/// The base of every window, and of the layer that holds them.
class VLFormBase : public UIComponent {
public:
    static VLFormBase* create() { return engine::create<VLFormBase>(); }

    VLFormBase();
    ~VLFormBase() override;

    /// Adds a child, and lets the tutorial know. The short form keeps the node's z order and tag.
    void addComponent(engine::Node* node, bool hidesOthers = false);
    void addComponent(engine::Node* node, int zOrder, int tag, bool hidesOthers);
    /// The pages that the form has added go at the next tick: all but its layout, the first of its children in front,
    /// and what lies under them, as its shade.
    void clearChild();
    /// Of all that is below the node.
    static void unscheduleAllChildSelectors(const engine::Node* node);

    virtual void setClosed() {}
    virtual void childRemoved(VLFormBase* child) { eventChildRemoved(child); }

    /// Whether any living form has the tag.
    static bool checkIsOpen(int tag);
    /// Listeners are watched, not kept.
    static void registeredAddVLFormBaseListener(AddVLFormBaseListener* listener);
    static void cancellationAddVLFormBaseListener(AddVLFormBaseListener* listener);
    static const vl::ListenerSet<AddVLFormBaseListener>& getAddVLFormBaseListener();

    // The search for the form that `seeker` accepts as its controller. Each gives null when there is none.

    virtual bool checkController(VLFormBase* /*candidate*/) { return false; }
    /// The outermost of the forms that directly enclose one another here; perhaps this one.
    VLFormBase* getBaseFather();
    /// From this form outwards.
    VLFormBase* getControllerByObject(VLFormBase* seeker);
    /// From the outermost form inwards, depth first.
    VLFormBase* getControllerByObjectFromFather(VLFormBase* seeker);
    static VLFormBase* checkControllerFromFather(VLFormBase* form, VLFormBase* seeker);

    /// What the tutorial is to point at. A name that is a number is first offered to `eventPlayerHelp`, whose handlers
    /// may set the node.
    virtual engine::Node* getPlayerHelpNode(const std::string& name);
    virtual void setPlayerHelpNode(engine::Node* node) { playerHelpNode_ = node; }

    /// Whether the opening animation is running; false without one.
    bool isShowAppear() const;
    void setIsShowAppear(bool running);
    /// Set by a window while it is still sliding or being filled, so that the tutorial waits.
    bool isWaitInit() const { return waitsForInit_; }
    void setIsWaitInit(bool waits) { waitsForInit_ = waits; }

    /// What was last added to any form, for as long as it lives.
    static inline engine::Weak<engine::Node> sm_pLastAddedNode;

    velora::delegates::CMultiDelegate1<int> eventPlayerHelp;
    velora::delegates::CMultiDelegate1<VLFormBase*> eventChildRemoved;

protected:
    engine::Ref<velora::UIAppear> appear_;

private:
    VLFormBase* getParentForm() const { return dynamic_cast<VLFormBase*>(getParent()); }

    engine::Weak<engine::Node> playerHelpNode_;
    bool waitsForInit_ = false;
};

}  // namespace ui
