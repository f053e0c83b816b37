#pragma once

#include "Classes/gameui/menus/ChildMenuUI.h"

namespace velora {

class PropItemDetailCommonData;

/// Hears from the face picker.
class FaceSelectListener {
public:
    virtual ~FaceSelectListener() = default;
    virtual void selectFace(int face) = 0;
};

/// Hears from the chat's item picker.
class ChatShowListener {
public:
    virtual ~ChatShowListener() = default;
    /// An item that is not from the bag is being worn.
    virtual void selectItem(PropItemDetailCommonData* detail, bool fromBag) = 0;
};

/// The grid of chat faces. It stays open until the player taps beside it.
class FaceSelect : public MenuController {
public:
    static FaceSelect* createFaceSelect(FaceSelectListener* listener, engine::Point from) {
        return engine::create<FaceSelect>(listener, from);
    }
    bool init(FaceSelectListener* listener, engine::Point from);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    engine::Weak<FaceSelectListener> listener_;
};

/// A frame round the bag, from which one item is chosen to be shown in the chat.
class ChatShow : public ChildMenuUI {
public:
    static ChatShow* createChatShow(ChatShowListener* listener, engine::Point from);

    engine::Node* getFunctionNode(int tab) override;
    /// Passes the choice on, and closes.
    void selectItem(PropItemDetailCommonData* detail, bool fromBag);

private:
    engine::Weak<ChatShowListener> listener_;
};

}  // namespace velora
