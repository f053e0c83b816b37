#pragma once

#include <string>

#include "Classes/app/config/Money.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace vl {
class UIScrollView;
}
namespace vl_uiedit {
class UEComponent;
}
namespace ui {
class NamedComponents;
class UESurfaceNode;
class UIComponent;
class VLFormBase;
}  // namespace ui
namespace velora {
class TaskDataWrap;
class UserData;
}  // namespace velora

/// What the screens of tasks, trade and rewards share.
namespace velora::quests {

inline constexpr const char* kCaptions = "dongtai";

UserData& record();
TaskDataWrap& tasks();

/// "3/5".
std::string fraction(int64_t part, int64_t whole);
std::string fraction(Money part, Money whole);
/// The number by which a guide names a task or a row; -1 for any other text.
int numberIn(const std::string& name);

/// Null without that scroll pane.
vl::UIScrollView* scrollView(const ui::NamedComponents& layout, const std::string& pane);
/// Shows the row that has `index` as its tag. A missing one is copied from the template, and put below the others.
vl_uiedit::UEComponent* showRow(ui::UESurfaceNode* surface, vl::UIScrollView& list, const std::string& rowTemplate,
                                int index);
void hideRowsFrom(const vl::UIScrollView& list, size_t first);

/// Empties a component, and gives it; null if there is none.
vl_uiedit::UEComponent* emptied(const ui::NamedComponents& layout, const std::string& name);
/// Adds a node with its middle at the parent's. Either may be null.
void addCentred(engine::Node* parent, engine::Node* node, int zOrder = 0);
/// The same for a picture, which is turned upright and given back; null if anything is missing.
engine::Sprite* addCentredPicture(engine::Node* parent, const std::string& path);

/// Lets the touches that no component takes through to the frame in which the layout is a page.
void makePage(ui::UESurfaceNode& surface);
/// Opens the detail of the item in a tapped cell.
void showItemOf(const ui::UIComponent* cell, ui::VLFormBase& window);

/// Sends a request behind the spinner. It lasts only while `slot` holds it, so one that was pending there is cancelled.
template <class Message, class... Arguments>
void requestAnew(engine::Ref<Message>& slot, NetMsgListener* listener, Arguments... arguments) {
    slot = engine::makeRef<Message>(arguments...);
    slot->setAutoRelease(false);
    NewSendHandler::sendNetMsg(slot.get(), listener, true, true);
}

}  // namespace velora::quests
