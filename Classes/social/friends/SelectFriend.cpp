/*
 * Shows the friends who can be asked for help and reports the one picked. A factory makes the
 * picker and sends its request; the form is built only when the reply arrives, by the init of the
 * picker's own class. A tap on a row runs through selectItem, announce and handOver, which tell
 * the events, the listener and UnderCityAddFriend, and then the picker closes. The three pickers
 * differ in their request, layout, texts and, for the trade picker, in how the choice is
 * announced. The entries belong to the reply, which is therefore held along with them.
 */
#include "Classes/social/friends/SelectFriend.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/dungeons/UnderCityAddFriend.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/FriendListMessages.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {
namespace {

constexpr const char* kDungeonLayout = "fuben/ui_fb_kuang_fujian1.gui.xml";
constexpr const char* kCaravanLayout = "paoshang/ui_ps_kuang_fujian1.gui.xml";
constexpr const char* kBesideList = "xzwk";
constexpr const char* kRowButton = "nk";
constexpr const char* kPortrait = "tx";
constexpr const char* kLevelLabel = "dj";
constexpr const char* kNoFriendsLabel = "wzts1";

constexpr TextId kLevel{TextTable::Friend, 1};
constexpr TextId kBusy{TextTable::Trade, 38};
constexpr TextId kCannotHelp{TextTable::Trade, 40};
constexpr TextId kEscortTitle{TextTable::Trade, 33};
constexpr TextId kNoEscort{TextTable::Trade, 35};
constexpr TextId kNoEscortsHint{TextTable::Trade, 37};
constexpr TextId kAccompliceTitle{TextTable::Trade, 100};
constexpr TextId kNoAccomplicesHint{TextTable::Trade, 101};
constexpr TextId kNoAccomplice{TextTable::Trade, 102};
constexpr TextId kHelperTitle{TextTable::UnderCity, 611};
constexpr TextId kHelperHint{TextTable::UnderCity, 612};
constexpr TextId kNoHelper{TextTable::UnderCity, 616};

/// The number that the hints for an empty list name.
constexpr int kHintedLevel = 10;
constexpr float kNobodyFontSize = 24;

// The request is sent after construction, since a virtual call from the base constructor would not
// reach the picker's own sendGetList. The picker returned has no rows until the reply comes.
template <class Picker>
Picker* openPicker(SelectFriendListener* listener) {
    auto* picker = engine::make<Picker>(listener);
    picker->sendGetList();
    return picker;
}

/// Not an index, so that it is never taken for one of the row's own nodes, which carry the row's.
constexpr int kPortraitTag = -2;

void addPortrait(ui::UEPButton& button, const SelectFriendData& person) {
    button.setEnable(true);
    // The portrait's tag is the person's id, unlike the row button's, which is an index;
    // onTouchFromUEComp relies on the difference.
    button.setTag(static_cast<int>(person.getId()));
    // A row shown before for another friend holds that friend's portrait.
    button.removeChildByTag(kPortraitTag);
    // If no icon can be made, the button stays without a portrait, as the former one is already
    // gone.
    if (auto* portrait = ui::UIResourcesManage::create(UtilExt::getRoleIcon(person.getPro(), person.getGen()))) {
        portrait->setScaleY(-1);
        portrait->setPosition(button.getContentSize().width / 2, button.getContentSize().height / 2);
        button.addChild(portrait, 0, kPortraitTag);
    }
}

}  // namespace

SelectFriend::SelectFriend(SelectFriendListener* listener, TextId nobody)
    : SelectItemBaseUI(true), listener_(listener), nobody_(nobody) {}

SelectFriend::~SelectFriend() = default;

void SelectFriend::requestList(NormalNetMsg* message) {
    NewSendHandler::sendNetMsg(message, this, true, false);
}

void SelectFriend::onReceived(NormalNetMsg* message) {
    const auto* caravanList = dynamic_cast<FriendChoiceNetMsg*>(message);
    // A caravan reply carries its list as a separate object, while other replies are themselves
    // the list.
    SelectItemList* list = caravanList ? caravanList->getList() : dynamic_cast<SelectItemList*>(message);
    // Tested before the list, so that a failed reply closes the picker even if it holds one.
    if (!message->succeeded()) {
        setClosed();
    } else if (list) {
        reply_ = message;
        list_ = list;
        // The blank entry becomes the last row, the one that picks nobody. It must be added before
        // init, which builds the rows from the list.
        list_->addSelectItemData(engine::make<SelectFriendData>());
        if (!init()) {
            setClosed();
        }
    }
}

bool SelectFriend::init() {
    return createPicker(kDungeonLayout);
}

bool SelectFriend::createPicker(const std::string& layout) {
    return createUI(layout, kBesideList, "xznk", "1");
}

bool SelectFriend::createCaravanPicker(TextId title, TextId noFriendsHint) {
    const bool built = createPicker(kCaravanLayout);
    // The row for nobody is counted too: no friends give a size of 1 and show the hint, three
    // friends give 4 and hide it.
    const bool hasFriends = getVItemList().size() > 1;
    setText("wzts", title);
    setText(kNoFriendsLabel, noFriendsHint.format(kHintedLevel), UtilExt::kTextRed);
    setShown(kNoFriendsLabel, !hasFriends);
    return built;
}

void SelectFriend::createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) {
    const auto* person = dynamic_cast<SelectFriendData*>(entry);
    if (!row || !person) {
        return;
    }
    // A row is filled again for whichever entry scrolls in: what one entry changes, the others set back.
    const ui::UEPFileNode* pattern = getRowTemplate();
    // The id 0 marks the entry that onReceived added.
    const bool nobody = person->getId() == 0;
    row->setShown(kPortrait, !nobody);
    row->setShown(kLevelLabel, !nobody);
    ui::UEPButton* button = row->getUEButton(kRowButton);
    // Font size and caption come from the untouched template, because the row's own label may
    // still hold the values for nobody.
    const ui::UEPButton* original = pattern ? pattern->getUEButton(kRowButton) : nullptr;
    if (button && button->getLabel()) {
        const engine::Label* label = original ? original->getLabel() : nullptr;
        button->getLabel()->setFontSize(nobody || !label ? kNobodyFontSize : label->getFontSize());
        button->setText(nobody || !original ? nobody_.text() : original->getText());
    }
    if (nobody) {
        return;
    }
    if (ui::UEPButton* portrait = row->getUEButton(kPortrait)) {
        addPortrait(*portrait, *person);
    }
    row->setText(kLevelLabel, kLevel.format(person->getLv()));
    row->setText("mz1", PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(person->getPro())));
    row->setText("mz", person->getName());
    if (person->getHelpState() != 0) {
        row->setText("mz2", kBusy.text(), UtilExt::kTextRed);
    } else if (const auto* busy = pattern ? pattern->find<vl_uiedit::UELabel>("mz2") : nullptr) {
        // A free friend gets the template's text and colour back, in case the row last showed a
        // busy one.
        row->setText("mz2", busy->getText());
        if (const engine::Label* label = busy->getLabel()) {
            // The label's colour has no alpha, so full opacity is added: 0x336699 becomes
            // 0xFF336699.
            row->setTextColor("mz2", vl::Color::fromARGB(0xFF000000 | label->getColor().toRGB()));
        }
    }
}

void SelectFriend::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kPortrait && component) {
        // Here the tag is the player's id, put there by addPortrait.
        openWindow(ViewOtherRoleMainMenu::create(0, component->getTag()));
    } else if (name == kBesideList || name == getReturnBtnName()) {
        // Leaving without a choice gives the listener null. The base announce ignores null, so the
        // call after it matters to the trade picker, which then sends its event with 0.
        handOver(nullptr);
        announce(nullptr);
        setClosed();
    } else if (name == kRowButton && component) {
        selectItem(component->getTag());
    }
}

// A busy friend brings a warning and leaves the picker open for another choice. The entry for
// nobody has the id 0 and so is never refused.
void SelectFriend::selectItem(int index) {
    const std::vector<SelectItemData*> entries = getVItemList();
    auto* choice =
        index >= 0 && index < std::ssize(entries) ? dynamic_cast<SelectFriendData*>(entries[index]) : nullptr;
    if (choice && choice->getHelpState() != 0 && choice->getId() > 0) {
        warn(kCannotHelp);
        return;
    }
    // Announced before closing, while the reply that owns the entry is still held.
    announce(choice);
    setClosed();
}

void SelectFriend::announce(SelectFriendData* choice) {
    if (choice) {
        eventResh(static_cast<int>(choice->getId()), choice->getName());
        handOver(choice);
    }
}

// The listener is watched weakly and may be gone, hence the check. Null reaches the listener but
// not UnderCityAddFriend, which is given nothing new when the picker is left without a choice.
void SelectFriend::handOver(SelectFriendData* choice) {
    if (listener_) {
        listener_->friendSelected(choice);
    }
    if (choice) {
        UnderCityAddFriend::GetInstance()->setFriendData(choice);
    }
}

TradeSelectFriendUI* TradeSelectFriendUI::createTradeSelectFriendUI(SelectFriendListener* listener) {
    return openPicker<TradeSelectFriendUI>(listener);
}

TradeSelectFriendUI::TradeSelectFriendUI(SelectFriendListener* listener) : SelectFriend(listener, kNoEscort) {}

bool TradeSelectFriendUI::init() {
    return createCaravanPicker(kEscortTitle, kNoEscortsHint);
}

void TradeSelectFriendUI::sendGetList() {
    requestList(new TradeFriendListNetMsg);
}

// Replaces the base version, so eventResh stays silent here, and the listener hears before the
// event. Choosing nobody still sends 1, with the id 0; only a null choice sends 0.
void TradeSelectFriendUI::announce(SelectFriendData* choice) {
    if (choice) {
        handOver(choice);
        eventTradeSelectFriend(1, static_cast<int>(choice->getId()), choice->getName());
    } else {
        eventTradeSelectFriend(0, 0, "");
    }
}

// Opens the accomplice picker, although it shares its name with the trade picker's factory.
RobSelectFriendUI* RobSelectFriendUI::createTradeSelectFriendUI(SelectFriendListener* listener) {
    return openPicker<RobSelectFriendUI>(listener);
}

RobSelectFriendUI::RobSelectFriendUI(SelectFriendListener* listener) : SelectFriend(listener, kNoAccomplice) {}

bool RobSelectFriendUI::init() {
    return createCaravanPicker(kAccompliceTitle, kNoAccomplicesHint);
}

void RobSelectFriendUI::sendGetList() {
    requestList(new RobFriendListNetMsg);
}

UnderCitySelectFriendUI* UnderCitySelectFriendUI::createUnderCitySelectFriendUI(SelectFriendListener* listener) {
    return openPicker<UnderCitySelectFriendUI>(listener);
}

UnderCitySelectFriendUI::UnderCitySelectFriendUI(SelectFriendListener* listener) : SelectFriend(listener, kNoHelper) {
    setTag(kTag);
}

// Keeps the base layout and writes its texts after the form is built, passing on whether that
// worked.
bool UnderCitySelectFriendUI::init() {
    const bool built = SelectFriend::init();
    setText("tex2", kHelperTitle);
    setText("tex1", kHelperHint);
    setShown("tex3", false);
    return built;
}

void UnderCitySelectFriendUI::sendGetList() {
    requestList(new UnderCityFriendListNetMsg);
}

}  // namespace velora
