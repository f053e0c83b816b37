// How elements become components. The pictures and frames that they ask for are in UIEditPictures.cpp.
#include "velorasoft/uiedit/UIEdit.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Texture.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UECheckBox.h"
#include "velorasoft/uiedit/UEFileNode.h"
#include "velorasoft/uiedit/UEGauge.h"
#include "velorasoft/uiedit/UEImageBox.h"
#include "velorasoft/uiedit/UEScrollPan.h"
#include "velorasoft/uiedit/UETextBox.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace vl_uiedit {

namespace {

// Gives factories with different return types one plain signature, so that a table can hold them.
// The call through a pointer to a virtual member still reaches a subclass's override.
template <auto factory>
UEComponent* callFactory(UIEdit& reader, const vl::XMLNode* element) {
    return (reader.*factory)(element);
}

}  // namespace

UIEdit::OpenFile::OpenFile(UIEdit& reader, const std::string& path)
    : reader_(reader), recursive_(std::ranges::count(reader.openFiles_, path) > 0) {
    // Pushed even when recursive, because the destructor pops without asking.
    reader_.openFiles_.push_back(path);
    if (recursive_) {
        engine::log("UIEdit: layout embeds itself: %s", path.c_str());
    }
}

UIEdit::OpenFile::~OpenFile() {
    reader_.openFiles_.pop_back();
}

// `root_` is declared before `originRoot_`, and so it is copied before `root` is moved from.
// Swapping the two members would break that.
UIEdit::UIEdit(std::string root, vl::Vista2DStudio* studio)
    : studio_(studio), root_(root), originRoot_(std::move(root)) {}

UIEdit::~UIEdit() {
    UIEdit::releaseAllImages();
}

engine::Node* UIEdit::createFromFile(const std::string& fileName) {
    return readFile(fileName);
}

// `file` lives until the tree is built, so every layout embedded on the way sees this path as
// open. The parsed document is held only by a temporary in the return statement.
engine::Node* UIEdit::readFile(const std::string& fileName) {
    const std::string path = root_ + "/" + fileName;
    const OpenFile file(*this, path);
    return file.isRecursive() ? nullptr : createFromXML(vl::XMLNode::parseFromFile(path).get());
}

engine::Node* UIEdit::createFromXML(const vl::XMLNode* element) {
    return element && element->childCount() > 0 ? readInternal(element) : nullptr;
}

// The order matters to subclasses: the component reads its own element, may be exchanged for
// another node, then receives its children, and is told last that reading is complete.
// `onReadComplete` goes to the component that was created, even when another node, or null, is
// returned in its place.
engine::Node* UIEdit::readInternal(const vl::XMLNode* element) {
    UEComponent* component = createComponent(element);
    if (!component) {
        return nullptr;
    }
    component->onRead(this, element);
    const vl::XMLNode* childs = element->findChild("childs");
    bool breakChildren = false;
    engine::Node* target = convertToOtherStyle(component, childs, breakChildren);
    if (target && childs && !breakChildren && !checkBreakDecodeChildren(target)) {
        readChildren(*childs, target);
    }
    component->onReadComplete(this, element);
    return target;
}

void UIEdit::readChildren(const vl::XMLNode& childs, engine::Node* parent) {
    // A child is read with its whole subtree before `checkAddInThisParent` is asked. One that is
    // refused is left with no parent, and one that could not be made is skipped without stopping
    // its siblings.
    for (const auto& element : childs.children()) {
        engine::Node* child = readInternal(element.get());
        if (!child || !checkAddInThisParent(parent)) {
            continue;
        }
        // `addComponent` lets a component choose where its children go, as a scroll pane passes
        // them to its view. A node from `convertToOtherStyle` need not be a component, and then
        // takes them directly.
        if (auto* component = dynamic_cast<UEComponent*>(parent)) {
            component->addComponent(child);
        } else {
            parent->addChild(child);
        }
    }
}

engine::Node* UIEdit::convertToOtherStyle(engine::Node* node, const vl::XMLNode*, bool& breakChildren) {
    breakChildren = false;
    return node;
}

UEComponent* UIEdit::createComponent(const vl::XMLNode* element) {
    // The table sits inside the member function because the factories are protected and could not
    // be named at namespace scope. A new element class needs a row here and a factory.
    static constexpr struct {
        std::string_view elementName;
        UEComponent* (*create)(UIEdit&, const vl::XMLNode*);
    } kClasses[] = {
        {"com.vista2d.studio.ui.edit.gui.UERoot", callFactory<&UIEdit::createUERoot>},
        {"com.vista2d.studio.ui.edit.gui.UEButton", callFactory<&UIEdit::createUEButton>},
        {"com.vista2d.studio.ui.edit.gui.UEToggleButton", callFactory<&UIEdit::createUEToggleButton>},
        {"com.vista2d.studio.ui.edit.gui.UEImageBox", callFactory<&UIEdit::createUEImageBox>},
        {"com.vista2d.studio.ui.edit.gui.UELabel", callFactory<&UIEdit::createUELabel>},
        {"com.vista2d.studio.ui.edit.gui.UEGauge", callFactory<&UIEdit::createUEGauge>},
        {"com.vista2d.studio.ui.edit.gui.UECheckBox", callFactory<&UIEdit::createUECheckBox>},
        {"com.vista2d.studio.ui.edit.gui.UECanvas", callFactory<&UIEdit::createUECanvas>},
        {"com.vista2d.studio.ui.edit.gui.UETextInput", callFactory<&UIEdit::createUETextInput>},
        {"com.vista2d.studio.ui.edit.gui.UETextBox", callFactory<&UIEdit::createUETextBox>},
        {"com.vista2d.studio.ui.edit.gui.UEFileNode", callFactory<&UIEdit::createUEFileNode>},
        {"com.vista2d.studio.ui.edit.gui.UEScrollPan", callFactory<&UIEdit::createUEScrollPan>},
    };
    for (const auto& [elementName, create] : kClasses) {
        // The factory runs only on the row whose full name matches. If it gives null, the search
        // runs on to the end and ends in the log message below.
        if (UEComponent* component = element->getName() == elementName ? create(*this, element) : nullptr) {
            component->setMyEdit(this);
            component->autorelease();
            return component;
        }
    }
    // Null makes `readInternal` drop the element together with everything under "childs".
    engine::log("UIEdit: can not create component: %s", element->getName().c_str());
    return nullptr;
}

UERoot* UIEdit::createUERoot(const vl::XMLNode*) {
    return new UERoot;
}

UEButton* UIEdit::createUEButton(const vl::XMLNode*) {
    return new UEButton;
}

UEToggleButton* UIEdit::createUEToggleButton(const vl::XMLNode*) {
    return new UEToggleButton;
}

UEImageBox* UIEdit::createUEImageBox(const vl::XMLNode*) {
    return new UEImageBox;
}

UELabel* UIEdit::createUELabel(const vl::XMLNode*) {
    return new UELabel;
}

UEGauge* UIEdit::createUEGauge(const vl::XMLNode*) {
    return new UEGauge;
}

UECheckBox* UIEdit::createUECheckBox(const vl::XMLNode*) {
    return new UECheckBox;
}

UECanvas* UIEdit::createUECanvas(const vl::XMLNode*) {
    return new UECanvas;
}

UETextInput* UIEdit::createUETextInput(const vl::XMLNode*) {
    return new UETextInput;
}

UETextBox* UIEdit::createUETextBox(const vl::XMLNode*) {
    return new UETextBox;
}

UEFileNode* UIEdit::createUEFileNode(const vl::XMLNode*) {
    return new UEFileNode;
}

UEScrollPan* UIEdit::createUEScrollPan(const vl::XMLNode*) {
    return new UEScrollPan;
}

vl::Color UIEdit::toColor(const std::string& text) {
    return vl::Color::fromARGB(vl::stringHexToU32(text));
}

vl::Font UIEdit::toFont(const std::string& text) {
    return vl::Font(text);
}

void UIEdit::toTextAntialias(engine::Texture* texture, bool antialias) {
    if (texture) {
        texture->setAntialias(antialias);
    }
}

// Only the part before the first "|" is used: "12|x" asks the studio for effect 12. Text that does
// not begin with a number gives null, as does a reader without a studio.
engine::Node* UIEdit::getEffectNode(UEComponent* component, const std::string& text) {
    const std::vector<std::string> parts = vl::stringSplit(text, "|");
    int id = 0;
    if (!studio_ || parts.empty() || !vl::stringToInt(parts.front(), id)) {
        return nullptr;
    }
    vl::ParticleSystem* effect = studio_->createEffect(id);
    if (effect) {
        // The effect sits at the middle, and its range is relative to that point. For a component
        // of 200 by 100 it is placed at (100, 50) with a range from (-100, -50), 200 wide and 100
        // high.
        const engine::Point half(component->getWidth() / 2, component->getHeigh() / 2);
        effect->setPosition(half);
        effect->setRange(vl::Rectangle2D(-half.x, -half.y, component->getWidth(), component->getHeigh()));
    }
    return effect;
}

void UIEdit::setAnchorFormImageAnchor(int anchor, engine::Node* node, const vl::UICompoment* component) {
    if (!node || anchor < vl::L_T || anchor > vl::R_B) {
        return;
    }
    // Asking for the offset in a box of 1 by 1 gives fractions, which serve both as the anchor
    // point and, times the size, as the position. A share of (1, 0.5) in 200 by 100 gives the
    // position (200, 50).
    const vl::Point2D share = vl::anchorOffset(anchor, 1, 1);
    const engine::Size size = component->getContentSize();
    // A negative scale mirrors the node about its anchor point, so the vertical share is mirrored
    // too: 1 becomes 0. Otherwise a flipped node would extend to the wrong side of its position.
    node->setAnchorPoint({share.x, node->getScaleY() < 0 ? 1 - share.y : share.y});
    node->setPosition(share.x * size.width, share.y * size.height);
}

}  // namespace vl_uiedit
