#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/gameui/windows/DropDownListUI.h"
#include "platform/engine/base/Color.h"

namespace velora {

class FunctionMenu;

/// What an entry of the action menu does. Scripts use the numbers, which are also those of the entries' texts.
enum FunctionId : int32_t {
    kFunctionCustom = 0,
    kFunctionSendMail = 1,
    kFunctionPrivateChat = 2,
    kFunctionPlayerDetail = 3,
    kFunctionFriendRemove = 4,
    kFunctionBlackListRemove = 5,
    kFunctionBlackListAdd = 6,
    kFunctionFriendInvite = 7,
    kFunctionLegionInvite = 8,
    kFunctionLegionRankUp = 9,
    kFunctionLegionRankDown = 10,
    kFunctionLegionRemove = 11,
    kFunctionLegionTransfer = 12,
    kFunctionLegionLeave = 13,
    kFunctionLegionDiplomaticCooperation = 14,
    kFunctionLegionDiplomaticWar = 15,
    kFunctionLegionDiplomaticStopWar = 16,
    kFunctionSystemSetLevelMaxHigh = 17,
    kFunctionSystemSetLevelHigh = 18,
    kFunctionSystemSetLevelNormal = 19,
    kFunctionSystemSetInfoStateAll = 20,
    kFunctionSystemSetInfoStatePart = 21,
    kFunctionSystemSetInfoStateHide = 22,
    kFunctionMercenaryDetail = 23,
    kFunctionLegionApply = 24,
    kFunctionEnemyWanted = 25,
    kFunctionEnemyRemove = 26,
    kFunctionSystemSetPersionAll = 27,
    kFunctionSystemSetPersionHalf = 28,
    kFunctionSystemSetPersionNone = 29,
    kFunctionSystemSetSwtichOpen = 30,
    kFunctionSystemSetSwtichClose = 31,
    kFunctionLegionLeaderDetail = 32,
    kFunctionTitle = 33,  ///< drawn in yellow
};

/// What becomes of the menu once an entry has been chosen.
enum FunctionCloseType : int8_t { kFunctionCloseNone = 0, kFunctionCloseWithAnime = 1, kFunctionCloseWithoutAnime = 2 };

/// Hears of the entries that the menu does not carry out itself.
class FunctionMenuListener {
public:
    virtual ~FunctionMenuListener() = default;
    virtual void functionMenuCallBack(FunctionMenu* menu, int functionId, int customArg) = 0;
};

/// The menu of what can be done with another player or a guild. It writes mail, whispers, shows, invites, blacklists
/// and applies by itself, and leaves every other entry to its opener:
///
///     FunctionMenu* menu = FunctionMenu::createFunctionMenu();
///     menu->addFunction(kFunctionLegionLeave, kFunctionCloseWithAnime);
///     menu->setFunctionMenuListener(this);
///     menu->showAtTouch();
///     addComponent(menu);
class FunctionMenu : public DropDownListUI {
public:
    static FunctionMenu* createFunctionMenu();
    /// With the usual entries for a stranger, and shown at the touch. The caller adds it to a window.
    static FunctionMenu* createForPlayer(int roleId, const std::string& name);

    void addFunction(FunctionId function, FunctionCloseType closeType = kFunctionCloseNone);
    void showAtTouch(engine::Point anchor = {0, 0.2f});

    /// Of the player.
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    /// Of the guild; the second form takes decimal text.
    uint64_t getUnitId() const { return unitId_; }
    void setUnitId(uint64_t id) { unitId_ = id; }
    void setId64(const std::string& id);
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    /// Why the guild takes no application; empty if it does.
    const std::string& getLimitAlert() const { return limitAlert_; }
    void setLimitAlert(const std::string& alert) { limitAlert_ = alert; }
    /// Watched, not kept.
    void setFunctionMenuListener(FunctionMenuListener* listener) { listener_ = listener; }

    void setClosed() override;
    /// After a whisper has been chosen, the frame that holds the chat.
    bool checkController(ui::VLFormBase* candidate) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

    /// After the listener, with the function and the entry's argument.
    delegates::CMultiDelegate3<FunctionMenu*, int, int> eventFuncMenuCB;
    delegates::CMultiDelegate1<FunctionMenu*> eventCloseCB;

protected:
    const vl::XMLNode* getItemXMLNode() override;
    void createItem(vl_uiedit::UEComponent* row, DropDownListItem* item, bool isLast) override;

private:
    void doSelectItem(int index);
    void doFunction(const DropDownListItem& item);
    void doClose(const DropDownListItem& item);
    void whisper() const;
    void addToList(uint8_t listType);
    void askToApply();

    std::string limitAlert_;
    int id_ = 0;
    uint64_t unitId_ = 0;
    std::string name_;
    int function_ = kFunctionCustom;
    engine::Weak<FunctionMenuListener> listener_;
    /// The entries' colour in the layout, which every entry but the title's shows.
    std::optional<engine::Color3B> entryColour_;
};

}  // namespace velora
