/*
 * Turns a tap in one of two pop-up choosers into a call on a listener, which is held weakly and
 * tested before the call, so a choice made after it has gone is dropped. The face grid reads the
 * choice from the tapped cell, while the item frame is handed it through selectItem.
 */
#include "Classes/social/chat/ChatPickers.h"

#include "Classes/items/RoleBag.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kFaceLayout = "liaotian/ui_liaotian_biaoqing.gui.xml";
constexpr const char* kBesideFaces = "totalcontainers";
constexpr const char* kFaceCell = "usertag";

constexpr const char* kItemLayout = "liaotian/ui_zhanshi.gui.xml";
constexpr int kBagTab = 60;

}  // namespace

bool FaceSelect::init(FaceSelectListener* listener, engine::Point from) {
    if (!loadLayout(kFaceLayout)) {
        return false;
    }
    listener_ = listener;
    growFrom(from);
    return true;
}

// The face cells answer to one name, so the cell's user tag tells which face was tapped; a
// component that is no UEComponent has no such tag and is passed over.
void FaceSelect::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    const auto* cell = dynamic_cast<vl_uiedit::UEComponent*>(component);
    if (name == kBesideFaces) {
        setClosed();
    } else if (name == kFaceCell && cell && listener_) {
        listener_->selectFace(cell->getEditUserTag());
    }
}

ChatShow* ChatShow::createChatShow(ChatShowListener* listener, engine::Point from) {
    auto* picker = engine::make<ChatShow>();
    picker->listener_ = listener;
    if (!picker->loadFrame(kItemLayout, from)) {
        return nullptr;
    }
    picker->createFunctionUI(picker->initButton(kBagTab));
    return picker;
}

engine::Node* ChatShow::getFunctionNode(int tab) {
    return tab == kBagTab ? RoleBag::create(kPacksackFromChat) : nullptr;
}

// The frame closes even if no listener is left to take the item.
void ChatShow::selectItem(PropItemDetailCommonData* detail, bool fromBag) {
    if (listener_) {
        listener_->selectItem(detail, fromBag);
    }
    setClosed();
}

}  // namespace velora
