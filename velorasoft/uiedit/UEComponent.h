#pragma once

#include <string>
#include <vector>

#include "velorasoft/graphics/draw/DrawingShift.h"
#include "velorasoft/graphics/values/ImageAnchor.h"
#include "velorasoft/script/MultiDelegate.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {
class XMLNode;
}

namespace vl_uiedit {

class UIEdit;

/// A component that is read from an element of a layout, and is found by the name that it has there.
///
/// For speed it is drawn by translation alone. Its rotation, skew and scale show only while its alpha is not 1, or
/// while it is scaled and `setEnableTransForm` is on.
class UEComponent : public vl::UICompoment {
public:
    UEComponent();

    /// Every class reads its base's attributes first.
    virtual void onRead(UIEdit* reader, const vl::XMLNode* element);
    /// After the children have been read.
    virtual void onReadComplete(UIEdit* reader, const vl::XMLNode* element);

    const std::string& getName() const { return name_; }
    /// A screen goes on finding the component under its old name.
    void changeName(const std::string& name) { name_ = name; }
    /// The name of the element.
    const std::string& getClassName() const { return className_; }
    const std::string& getEditUserData() const { return editUserData_; }
    int getEditUserTag() const { return userTag_; }
    void setUEUserTag(int tag) { userTag_ = tag; }
    /// Where on the screen a root wants to be.
    vl::ImageAnchor getUiAnchor() const { return uiAnchor_; }

    /// The reader that made the component, for as long as it lives.
    UIEdit* getMyEdit() const { return reader_; }
    void setMyEdit(UIEdit* reader);
    /// Of the screen that the component belongs to.
    int getId() const { return surfaceId_; }
    void setId(int id) { surfaceId_ = id; }

    void setEnableTransForm(bool enable) { transformEnabled_ = enable; }
    bool isEnableTransForm() const { return transformEnabled_; }

    /// Replaces the frame by one of the reader's pictures, centred.
    virtual void setLayerImage(const std::string& name);

    // The content: the children, or for a scroll pane those of its scroll view.

    virtual void addComponent(engine::Node* node) { addChild(node); }
    virtual void removeComponent(engine::Node* node, bool cleanup = true) { removeChild(node, cleanup); }
    virtual int getComponentCount() const { return getChildrenCount(); }
    virtual const std::vector<engine::Ref<engine::Node>>& getComponents() const { return getChildren(); }
    /// A direct child comes before any deeper one, and a later child before an earlier.
    virtual UEComponent* findChild(const std::string& name, bool recursive);
    /// Removes the nodes that code has added: all that are neither layout components nor a component's own.
    virtual void clearUnUEChirdren(bool recursive);
    /// Whether the component has made this child itself, like its label.
    virtual bool checkOwnNode(const engine::Node*) const { return false; }

    /// Fired by the widget layer when a touch on the component ends.
    velora::delegates::CMultiDelegate1<UEComponent*> eventTouched;

    /// Leaves out the class name, the transform switch and the listeners.
    void copyTo(engine::Node* target) override;
    void pushAndTransform() override;
    void popTransform() override;

private:
    void readEnableFlags(const vl::XMLNode& element);

    std::string name_;
    std::string className_;
    std::string editUserData_;
    engine::Weak<UIEdit> reader_;
    int userTag_ = 0;
    int surfaceId_ = 0;
    vl::ImageAnchor uiAnchor_ = vl::TOP_LEFT;
    vl::DrawingShift shift_;
    bool transformEnabled_ = false;
    bool transformPushed_ = false;
};

/// The top element of a layout.
class UERoot : public UEComponent {};

/// An empty area, which code fills with nodes of its own.
class UECanvas : public UEComponent {};

}  // namespace vl_uiedit
