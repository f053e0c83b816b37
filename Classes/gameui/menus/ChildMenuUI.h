#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class NotificationCornerInfoUpdated;

/// A frame with tabs, which shows one feature's window at a time. Each tab carries its page as its user tag.
class ChildMenuUI : public MenuController {
public:
    /// The main indexes.
    enum Frame { kRoleFrame = 1, kPetFrame = 3, kBountyFrame = 10, kSocialFrame = 11, kMountFrame = 12 };
    /// The sub indexes. 0 stands for a frame's first.
    enum Page {
        kAttributes = 1,
        kBag = 2,
        kSkills = 3,
        kTasks = 5,
        kBountyBoard = 30,
        kCaravan = 31,
        kPetList = 40,
        kPetTeam = 41,
        kPetAltar = 42,
        kPetAlbum = 43,
        kPetMelting = 44,
        kChat = 50,
        kMail = 51,
        kFriends = 52,
        kNearbyPlayers = 53,
        kMounts = 70,
        kMountUnlocking = 71,
    };

    static ChildMenuUI* createChildMenuUI(int mainIndex, int subIndex) {
        return createChildMenuUIByData(mainIndex, subIndex, nullptr);
    }
    /// `data` is only handed to the page.
    static ChildMenuUI* createChildMenuUIByData(int mainIndex, int subIndex, void* data);
    /// The latest one, for as long as it lives.
    static ChildMenuUI* getInstance();

    ChildMenuUI();
    ~ChildMenuUI() override;

    /// An unknown index loads no frame.
    virtual void initMenu(int mainIndex);
    /// Checks the page's tab, and gives the page.
    virtual int initButton(int subIndex);
    /// Null for a page that is locked or unknown.
    virtual engine::Node* getFunctionNode(int id);
    /// Replaces the content by that page, and tells whether it did. What it made, even if refused or null, is the
    /// current page from then on.
    virtual bool createFunctionUI(int id);
    /// The same, with its tab.
    void doFunction(int id);

    engine::Node* getCurrentUINode() const { return content_; }
    int getMainMenuIndex() const { return mainIndex_; }
    /// While set, taps change nothing.
    virtual bool getcanNotSwitch() const { return canNotSwitch_; }
    virtual void setcanNotSwitch(bool fixed) { canNotSwitch_ = fixed; }

    void updateCornerInfo(int kind, int value);
    virtual void updateChatMenuNum(float) {}
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;

protected:
    /// Loads a frame, groups its tabs and lets it grow out of a point.
    bool loadFrame(const std::string& layout, engine::Point from);
    void selectTab(ui::UEPToggleButton* tab);

private:
    std::vector<ui::UEPToggleButton*> tabs() const;
    ui::UEPToggleButton* findTab(int id) const;
    void close();
    void onBadge(NotificationCornerInfoUpdated& badge);

    engine::Weak<ui::UEPToggleButton> selectedTab_;
    engine::Weak<engine::Node> content_;
    int mainIndex_ = 0;
    void* data_ = nullptr;
    bool canNotSwitch_ = false;
};

}  // namespace velora
