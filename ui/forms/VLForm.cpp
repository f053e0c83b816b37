/*
 * Loads a form's layout, opens and closes it with an optional animation, and keeps named forms in
 * a manager. open builds the surface, fires the events and starts the animation. FormAppearEvent
 * turns the animation's end into onDidShow or onDidHide, which open and hide call directly when
 * there is no animation. A set surface_ marks a form that has been opened and not yet fully
 * hidden. Event handlers may drop the form, so opening, hiding and destroying hold a KeepAlive
 * until they return.
 */
#include "ui/forms/VLForm.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/services/NotificationCenter.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace ui {

void FormAppearEvent::appearDone(velora::UIAppear*) {
    form_->onDidShow();
}

// With a destroy request pending, onDidHide ends in onDestroy, which deletes this very listener,
// so nothing may follow the call.
void FormAppearEvent::uiRemoved(velora::UIAppear*) {
    form_->onDidHide();
}

VLForm::VLForm(std::string layoutName)
    : appearListener_(std::make_unique<FormAppearEvent>(this)), layoutName_(std::move(layoutName)) {}

VLForm::~VLForm() {
    // Keeps eventDestroy from firing a second time for a form that destory has already taken down.
    if (!destroyRequested_) {
        onDestroy();
    }
    removeAllChildren();
}

void VLForm::initialise() {
    if (surface_) {
        return;
    }
    // The reference the form was made with goes to the autorelease pool once. Doing this at each
    // reopening would release the form too often.
    if (!std::exchange(autoreleased_, true)) {
        autorelease();
    }
    // Hiding clears surface_ but leaves the old screen a child of the form, so it is taken off
    // here before a new one is loaded.
    if (lastSurface_) {
        lastSurface_->removeFromParent();
    }
    surface_ = lastSurface_ = UEEditDecode::getInstance()->createFromFile(layoutName_);
    if (!surface_) {
        engine::logWarning("VLForm(%s)init error!", layoutName_.c_str());
        return;
    }
    surface_->setTouchListener(this);
    addChild(surface_.get());
    setContentSize(surface_->getContentSize());
    engine::NotificationCenter::instance().addObserver(
        this, [this](engine::Object*) { eventBackToForeground(this); }, engine::kEventComeToForeground);
    eventInit(this);
}

void VLForm::show(VLFormBase* parent) {
    if (parent) {
        open(parent);
    }
}

void VLForm::addManage(const std::string& name) {
    const engine::KeepAlive self(this);
    managerName_ = name;
    open(nullptr);
    VLFormManage::getInstance()->addVLForm(this, name);
}

void VLForm::open(VLFormBase* parent) {
    const engine::KeepAlive self(this);
    // A form that was hidden in this very frame is still waiting to be removed.
    unschedule(&VLBaseNode::safeRemove);
    initialise();
    eventWillShow(this);
    if (parent && !VLFormBase::getParent()) {
        parent->addComponent(this, false);
    }
    if (const engine::Ref<velora::UIAppear> appear = appear_) {
        // An animation that has its node keeps it: a second setShowNode would make MoveToAppear
        // take the present position as its start.
        if (!appear->getShowNode()) {
            appear->setShowNode(this);
        }
        appear->setUIAppListener(appearListener_.get());
        appear->runAppearAnimation();
    } else {
        onDidShow();
    }
}

void VLForm::hide() {
    if (!surface_) {
        return;
    }
    const engine::KeepAlive self(this);
    eventWillHide(this);
    if (const engine::Ref<velora::UIAppear> appear = appear_) {
        appear->runRemoveAnimation();
    } else {
        onDidHide();
    }
}

void VLForm::onDidHide() {
    if (!surface_) {
        return;
    }
    const engine::KeepAlive self(this);
    // The event comes while surface_ is still set, so handlers can reach the components, and the
    // parent is told while the form still hangs on it. Clearing surface_ afterwards makes a second
    // onDidHide return at once.
    eventDidHide(this);
    tellParentOfRemoval();
    safeRemoveFromParent(true);
    surface_.reset();
    if (destroyRequested_) {
        onDestroy();
    }
}

void VLForm::destory() {
    destroyRequested_ = true;
    // A showing form is closed first; onDidHide then sees the request and calls onDestroy itself.
    if (isShowing()) {
        hide();
    } else {
        onDestroy();
    }
}

void VLForm::onDestroy() {
    const engine::KeepAlive self(this);
    eventDestroy(this);
    if (surface_) {
        tellParentOfRemoval();
        surface_.reset();
    }
    // The animation merely watches its listener, so one that is still running no longer reports to
    // this form.
    appearListener_.reset();
    appear_.reset();
    layoutName_.clear();
    id_ = 0;
    removeObserver(engine::kEventComeToForeground);
}

void VLForm::tellParentOfRemoval() {
    if (auto* parent = dynamic_cast<VLFormBase*>(getParent())) {
        parent->childRemoved(this);
    }
}

void VLForm::onExit() {
    VLFormBase::onExit();
    // After a completed hide surface_ is empty and the hide below returns at once, which leaves
    // only the manager's entry to remove. That may drop the last reference, hence the KeepAlive.
    if (VLFormManage::getInstance()->getVLForn(managerName_)) {
        const engine::KeepAlive self(this);
        hide();
        VLFormManage::getInstance()->removeVLForm(std::exchange(managerName_, {}));
    }
}

void VLForm::addObserver(const std::string& name, engine::Object* object) {
    engine::NotificationCenter::instance().addObserver(
        this, [this](engine::Object* posted) { eventNotificate(posted); }, name, object);
}

void VLForm::removeObserver(const std::string& name) {
    engine::NotificationCenter::instance().removeObserver(this, name);
}

vl::UICompoment* VLForm::getRoot() const {
    return surface_ ? surface_->getMainRoot() : nullptr;
}

vl_uiedit::UEComponent* VLForm::findComponent(const std::string& name) const {
    return surface_ ? surface_->getUENode(name) : nullptr;
}

engine::Size VLForm::getSize() const {
    return surface_ ? surface_->getContentSize() : engine::Size();
}

unsigned VLForm::getWidth() const {
    return getRoot() ? getRoot()->getWidth() : 0;
}

unsigned VLForm::getHeight() const {
    return getRoot() ? getRoot()->getHeigh() : 0;
}

engine::Rect VLForm::getRect() const {
    return getRoot() ? getRoot()->boundingBox() : engine::Rect();
}

engine::Rect VLForm::getAbsoluteRect() const {
    return getRoot() ? getRoot()->getRect() : engine::Rect();
}

bool VLForm::resize(unsigned width, unsigned height) {
    if (vl::UICompoment* root = getRoot()) {
        // Passed on as 16-bit values, so width and height have to stay within 65535.
        root->setSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    }
    return surface_ != nullptr;
}

bool VLForm::isShowing() const {
    return surface_ && surface_->isVisible();
}

void VLForm::onTouchFromUEComp(UESurfaceNode* surface, vl_uiedit::UEComponent* component) {
    eventComponentTouched(surface, component);
}

bool VLForm::testCacheTouch(const vl::TouchEvent& event) {
    // Fired before the form decides, so handlers also hear of touches that it does not take.
    eventtestCacheTouch(&event);
    return takesTouch(event);
}

VLFormManage* VLFormManage::getInstance() {
    // Never destroyed: at exit, the scripts that its forms would tell may have gone already.
    static auto* const instance = new VLFormManage;
    return instance;
}

VLForm* VLFormManage::getVLForn(const std::string& name) const {
    const auto entry = forms_.find(name);
    return entry == forms_.end() ? nullptr : entry->second.get();
}

void VLFormManage::addVLForm(VLForm* form, const std::string& name) {
    if (form) {
        forms_[name] = form;
    }
}

void VLFormManage::removeVLForm(const std::string& name) {
    // Taken out first, since the form's last event may use the manager.
    const auto entry = forms_.extract(name);
}

}  // namespace ui
