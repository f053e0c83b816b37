#pragma once

#include <map>

#include "ui/forms/UIAppear.h"
#include "ui/forms/VLFormBase.h"

namespace ui {

class VLForm;

/// Tells a form when its animation has opened or closed it.
class FormAppearEvent : public velora::UIAppearListener, public engine::Watchable {
public:
    explicit FormAppearEvent(VLForm* form) : form_(form) {}

    void appearDone(velora::UIAppear* appear) override;
    void uiRemoved(velora::UIAppear* appear) override;

private:
    VLForm* form_;
};

/// A window that a script builds and drives. It decodes its layout whenever it is shown, and fires an event at each
/// step of its life.
///
/// The first load autoreleases the reference that the form was constructed with. From then on it lives through its
/// parent or the `VLFormManage`, so a script that wants to show a hidden form again must retain it.
class VLForm : public VLFormBase, public UECompTouchListener {
public:
    explicit VLForm(std::string layoutName = {});
    ~VLForm() override;

    /// Loads the layout, unless it is loaded.
    void initialise();
    /// Adds the form to `parent`, unless it has one.
    void show(VLFormBase* parent);
    /// Shows the form without giving it a parent, and registers it until it leaves the scene.
    void addManage(const std::string& name);
    /// The form leaves its parent at the tick after its animation.
    void hide();
    /// Hides the form first, if it is showing.
    void destory();
    void setClosed() override { destory(); }

    void onDidShow() { eventDidShow(this); }
    void onDidHide();
    void onDestroy();

    /// The form takes over the caller's reference, which a factory of the animation gives, and keeps it until it is
    /// destroyed. The animation that it already keeps is not taken twice.
    void setAppear(velora::UIAppear* appear) {
        if (appear != appear_) {
            appear_ = engine::Ref<velora::UIAppear>::adopt(appear);
        }
    }

    /// Has a notification fire `eventNotificate`; with an object, only the posts that carry it.
    void addObserver(const std::string& name, engine::Object* object = nullptr);
    void removeObserver(const std::string& name);

    std::string getLayoutName() const { return layoutName_; }
    /// Free for scripts.
    unsigned getId() const { return id_; }
    void setId(unsigned id) { id_ = id; }

    // Of the layout. While none is loaded these give null, zero or false.

    UESurfaceNode* getSurfaceNode() const { return surface_; }
    vl_uiedit::UEComponent* findComponent(const std::string& name) const;
    /// The screen's size; the others are about its root.
    engine::Size getSize() const;
    unsigned getWidth() const;
    unsigned getHeight() const;
    engine::Rect getRect() const override;
    engine::Rect getAbsoluteRect() const;
    /// Scripts know these two as `setSize` and `isVisible`, which in C++ are about the form's own node.
    bool resize(unsigned width, unsigned height);
    bool isShowing() const;

    /// Null unless it is a node of the framework.
    vl::VLNode* getParent() const { return dynamic_cast<vl::VLNode*>(VLFormBase::getParent()); }

    void onTouchFromUEComp(UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    /// Never takes the touch.
    bool takesTouch(const vl::TouchEvent&) const override { return false; }
    /// Tells scripts of a touch that begins.
    bool testCacheTouch(const vl::TouchEvent& event) override;
    void onExit() override;

    velora::delegates::CMultiDelegate2<UESurfaceNode*, vl_uiedit::UEComponent*> eventComponentTouched;
    velora::delegates::CMultiDelegate1<VLForm*> eventInit;
    velora::delegates::CMultiDelegate1<VLForm*> eventWillShow;
    velora::delegates::CMultiDelegate1<VLForm*> eventDidShow;
    velora::delegates::CMultiDelegate1<VLForm*> eventWillHide;
    velora::delegates::CMultiDelegate1<VLForm*> eventDidHide;
    velora::delegates::CMultiDelegate1<VLForm*> eventDestroy;
    velora::delegates::CMultiDelegate1<VLForm*> eventBackToForeground;
    velora::delegates::CMultiDelegate1<engine::Object*> eventNotificate;
    velora::delegates::CMultiDelegate1<const vl::TouchEvent*> eventtestCacheTouch;

private:
    vl::UICompoment* getRoot() const;
    void open(VLFormBase* parent);
    void tellParentOfRemoval();

    engine::Weak<UESurfaceNode> surface_;
    /// It stays a child when the form is hidden, until the next load.
    engine::Weak<UESurfaceNode> lastSurface_;
    std::unique_ptr<FormAppearEvent> appearListener_;
    std::string layoutName_;
    std::string managerName_;
    unsigned id_ = 0;
    bool autoreleased_ = false;
    bool destroyRequested_ = false;
};

/// Keeps forms by name, so that native code finds the one that a script has made.
class VLFormManage {
public:
    static VLFormManage* getInstance();

    VLForm* getVLForn(const std::string& name) const;
    /// Replaces a form of the same name. Null is ignored.
    void addVLForm(VLForm* form, const std::string& name);
    void removeVLForm(const std::string& name);

private:
    std::map<std::string, engine::Ref<VLForm>> forms_;
};

}  // namespace ui
