#pragma once

#include "Classes/items/SelectItemBaseUI.h"
#include "Classes/social/friends/SelectFriendListener.h"

namespace velora {

/// The base of the lists from which a friend is picked to help. It is empty until the server has named the friends,
/// and its last row picks nobody.
class SelectFriend : public SelectItemBaseUI {
public:
    bool init() override;
    virtual void sendGetList() = 0;
    virtual void selectItem(int index);

    /// Null before the reply.
    SelectItemList* getSelectItemList() override { return list_; }
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

    /// With the id and the name of whoever was picked. The trade picker has an event of its own instead.
    delegates::CMultiDelegate2<int, std::string> eventResh;

protected:
    SelectFriend(SelectFriendListener* listener, TextId nobody);
    ~SelectFriend() override;

    bool createPicker(const std::string& layout);
    /// Builds the form that the two caravan pickers share.
    bool createCaravanPicker(TextId title, TextId noFriendsHint);
    void requestList(NormalNetMsg* message);
    /// Null stands for no choice.
    virtual void announce(SelectFriendData* choice);
    void handOver(SelectFriendData* choice);

private:
    engine::Weak<SelectFriendListener> listener_;
    TextId nobody_;
    /// It owns the list.
    engine::Ref<NormalNetMsg> reply_;
    SelectItemList* list_ = nullptr;
};

/// Picks the escort of a caravan.
class TradeSelectFriendUI : public SelectFriend {
public:
    static TradeSelectFriendUI* createTradeSelectFriendUI(SelectFriendListener* listener);
    explicit TradeSelectFriendUI(SelectFriendListener* listener);

    bool init() override;
    void sendGetList() override;

    /// With 1, the id and the name; or with 0, 0 and no name when nothing was chosen.
    delegates::CMultiDelegate3<int, int, std::string> eventTradeSelectFriend;

protected:
    void announce(SelectFriendData* choice) override;
};

/// Picks an accomplice for robbing a caravan.
class RobSelectFriendUI : public SelectFriend {
public:
    static RobSelectFriendUI* createTradeSelectFriendUI(SelectFriendListener* listener);
    explicit RobSelectFriendUI(SelectFriendListener* listener);

    bool init() override;
    void sendGetList() override;
};

/// Picks a helper for a dungeon.
class UnderCitySelectFriendUI : public SelectFriend {
public:
    static constexpr int kTag = 1150;

    static UnderCitySelectFriendUI* createUnderCitySelectFriendUI(SelectFriendListener* listener);
    explicit UnderCitySelectFriendUI(SelectFriendListener* listener);

    bool init() override;
    void sendGetList() override;
};

}  // namespace velora
