/*
 * Fills the hero's attribute page from two sources. The constructor asks the server for the
 * attribute sheet, and a successful reply is stored in user data before the layout is built or
 * refreshed, since the drawing code reads the sheet back from there. Health, experience and level
 * come from the live hero instead, polled by a timer and compared with the last values written.
 * Touches open the detail window, the title list or a dialog; the first two are held by weak
 * pointers, so the page must cope with either being gone.
 */
#include "Classes/player/attributes/PersonalAttributeUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/player/attributes/AttributeDetailUI.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/attributes/TitleDDL.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shuxing/ui_shuxing.gui.xml";
constexpr const char* kTitleButton = "titleshow";
constexpr const char* kNoTitlesButton = "fdcc1";
constexpr const char* kRenameButton = "gnc";
constexpr const char* kLockedRenameButton = "gnc1";
constexpr const char* kHintButtons[] = {"cm1", "cm2", "cm3"};
constexpr const char* kRecharge = "gotocharge";

constexpr TextId kFirstHint{TextTable::Attribute, 122};
constexpr TextId kRenamingLocked{TextTable::Attribute, 300};
constexpr TextId kNoTitle{TextTable::Common, 800};
constexpr TextId kNoTitlesYet{TextTable::Common, 801};
/// What the list of players nearby says of one who is in no guild.
constexpr TextId kNoGuild{TextTable::Friend, 10};

constexpr uint32_t kRenameFunction = 3500;
constexpr uint32_t kNoGuildEmblem = 0xFFFFFFFF;
constexpr int kPictureTag = 1;
constexpr int kTitleSize = 26;
constexpr float kRefreshSeconds = 0.05f;

// Dereferences the stored sheet unchecked, so user data must hold one. Callers fetch it anew on
// use, because a reply may put another in its place.
PersonalAttributeNetMsg& heroSheet() {
    return *MainController::userData->getPersonalAttribute();
}

// Null while there is no world or the world has no hero yet; callers check before they draw.
User* currentHero() {
    return GameWorld::current() ? GameWorld::current()->user.get() : nullptr;
}

// The place of the profession in the table picks a pair of cards, and the gender picks one of the
// pair. Profession 21 stands at index 1, so gender 0 gives 1 * 2 + 1 = 3 and another gender gives
// 4. A profession that is not in the table gets card 1 whatever the gender, so a new one needs its
// entry here, in the order of the picture files.
std::string cardOf(const User& hero) {
    constexpr uint8_t kProfessions[] = {11, 21, 1};  // two cards each
    const auto* found = std::ranges::find(kProfessions, hero.getPro());
    const int card = found == std::end(kProfessions)
                         ? 1
                         : static_cast<int>(found - kProfessions) * 2 + (hero.getGender() == 0 ? 1 : 2);
    return vl::stringFormat("ui_edit/res/big_picture/create/card{0%d}a.png", card);
}

}  // namespace

// The pointer is weak: it does not keep the page alive, and once the page is gone the next call
// makes a new one.
PersonalAttributeUI* PersonalAttributeUI::createPersonalAttributeUI() {
    if (!s_pInstance) {
        s_pInstance = engine::make<PersonalAttributeUI>();
    }
    return s_pInstance;
}

PersonalAttributeUI::PersonalAttributeUI() {
    setTag(kTag);
    getNetData();
    observeNotifications(this, &PersonalAttributeUI::onNotificated);
}

// The stored sheet itself is sent as the request. It is also returned, so that the held asking in
// the header can name the request to repeat.
NormalNetMsg* PersonalAttributeUI::getNetData(bool wait) {
    const engine::Ref<PersonalAttributeNetMsg>& sheet = MainController::userData->getPersonalAttribute();
    NewSendHandler::sendNetMsg(sheet, this, wait, true);
    return sheet.get();
}

void PersonalAttributeUI::onReceived(NormalNetMsg* message) {
    auto* attributes = message->as<PersonalAttributeNetMsg>();
    // A failed reply changes nothing: a page already built keeps its old values, and one not yet
    // built stays without a layout until a good reply comes.
    if (!attributes || !attributes->succeeded()) {
        return;
    }
    if (titleWindow_) {
        titleWindow_->setClosed();  // its entries are the old sheet's
    }
    // Must come before createUI, which reads the sheet through user data and not from the message.
    MainController::userData->setPersonalAttributeNetMsg(attributes);
    createUI();
}

void PersonalAttributeUI::createUI() {
    // The layout is loaded and the listener registered once. Later replies find the surface in
    // place and go straight to the refresh.
    if (!getSurface()) {
        if (!loadLayout(kLayout)) {
            return;
        }
        getSurface()->setTouchEnable(false);
        sheet::letTouchesThrough(*getSurface());
        NewSendHandler::listenTo<PersonalAttributeNetMsg>(this);
    }
    updateUI();
}

void PersonalAttributeUI::updateUI() {
    createAttributeUI();
    // The sheet's values can be drawn without a hero in the world; what needs the live hero is
    // left out until a later refresh finds one.
    if (const User* hero = currentHero()) {
        createLocalUI(*hero);
    }
    if (detailWindow_) {
        // The window is already built, so this call refreshes it and the empty point is not used
        // to place it.
        detailWindow_->createUI({});
    }
    updateCornerInfo(kCornerTypeNewTitle, MainController::userData->getCornerInfo(kCornerTypeNewTitle));
}

void PersonalAttributeUI::createAttributeUI() {
    const PersonalAttributeNetMsg& values = heroSheet();
    // The check also guards the arithmetic in showGuildEmblem, which adds 1 to the id: this value
    // would wrap round to picture 0.
    if (values.getLegionIconId() != kNoGuildEmblem) {
        sheet::showGuildEmblem(*this, values.getLegionIconId());
    }
    setCurTitle(values.getTitleListNetMsg() ? values.getTitleListNetMsg()->getCurTitle(true) : "");
    setText("jxz1", values.getRank());
    sheet::showAttributes(*this, values);

    const int element = values.getElementType();
    setText("yssx1", sheet::elementName(element));
    setShown("sxkk", element != 0);
    sheet::showElementIcon(*this, "sxkk1", element);
    if (auto *name = getUENode("yssx1"), *frame = getUENode("sxkk"); name && frame) {
        // The first pass records the x the layout gave the name, and later passes keep that
        // record. Reading the position afresh each time would take the shifted x for the home
        // place after a refresh with element 0.
        elementNameX_ = elementNameX_.value_or(name->getPositionX());
        name->setPositionX(element == 0 ? frame->getPositionX() : *elementNameX_);
    }

    setText("jjdj2", values.getPVPRankName());
    sheet::showRankIcon(*this, "jjdj1", values.getPVPRankPicId());
    if (values.getLegionRankIcon() != 0) {
        sheet::showRankIcon(*this, "jxz3", values.getLegionRankIcon());
    }
}

void PersonalAttributeUI::createLocalUI(const User& hero) {
    setText("nameshow", hero.getUnitName());
    // A hero in no guild reads so on his own page, in the words of the list of players nearby, where the line stood
    // blank as if the name had not come.
    const std::string& guild = MainController::userData->getLegionName();
    setText("jtmz", guild.empty() ? kNoGuild.text() : guild);
    // The two rename buttons exclude each other: one opens the rename window, the other explains
    // the lock and offers the recharge page.
    const bool canRename = UtilExt::canOpenGameUI(kRenameFunction, false);
    setShown(kRenameButton, canRename);
    setShown(kLockedRenameButton, !canRename);
    // Fills the bars at once instead of leaving them as the layout has them until the first tick
    // of the timer, which then runs twenty times a second.
    updateAttribute(0);
    createRolePic(hero);
    schedule(&PersonalAttributeUI::updateAttribute, kRefreshSeconds);
}

void PersonalAttributeUI::createRolePic(const User& hero) {
    ui::UEPCanvas* canvas = getUECanvas("roleshow");
    // The tag marks a card already placed, so a refresh does not stack a second one on it.
    if (!canvas || canvas->getChildByTag(kPictureTag)) {
        return;
    }
    if (engine::Sprite* card = ui::UIResourcesManage::create(cardOf(hero))) {
        card->setScaleY(-1);
        card->setPosition({canvas->getContentSize().width / 2, canvas->getContentSize().height / 2});
        canvas->addChild(card, 0, kPictureTag);
    }
}

// Looks the hero up on every tick, because he may leave the world while the timer still runs.
void PersonalAttributeUI::updateAttribute(float) {
    if (const User* hero = currentHero()) {
        updateExp(*hero);
        updateHp(*hero);
        updateLv(*hero);
    }
}

void PersonalAttributeUI::updateExp(const User& hero) {
    const std::pair exp(hero.getExp(), hero.getMaxExp());
    // The exchange stores the new pair and hands back the old one, so the gauge and text are
    // rewritten only on a change. Going from 120/500 to 130/500 redraws; another tick at 130/500
    // does nothing. A new maximum alone counts as a change too.
    if (std::exchange(shownExp_, exp) != exp) {
        setGauge("exp", static_cast<float>(exp.first), static_cast<float>(exp.second));
        setText("exp1", vl::stringFormat("{0%d}/{1%d}", exp.first, exp.second));
    }
}

void PersonalAttributeUI::updateHp(const User& hero) {
    const std::pair hp(hero.getHP(), hero.getMaxHP());
    if (std::exchange(shownHp_, hp) != hp) {
        sheet::showHp(*this, hp.first, hp.second);
    }
}

void PersonalAttributeUI::updateLv(const User& hero) {
    // The text can use shownLevel_ because the exchange in the condition has already put the new
    // level there.
    if (std::exchange(shownLevel_, hero.getLevel()) != hero.getLevel()) {
        setText("rolelevel1", shownLevel_);
    }
}

void PersonalAttributeUI::setCurTitle(const std::string& title) {
    const TitleListNetMsg* titles = heroSheet().getTitleListNetMsg();
    const size_t count = titles ? titles->getTitleList().size() : 0;
    const bool offersList = titles && count != 1;
    setShown(kTitleButton, offersList);
    setShown(kNoTitlesButton, !offersList);

    ui::UEPButton* button = getUEButton(kTitleButton);
    ui::UEPCanvas* holder = getUECanvas("xnk");
    if (!button || !holder) {
        return;
    }
    button->getLabel()->setFontSize(kTitleSize);
    // The title is drawn by a rich text node beside the button in its holder, not by the button's
    // own label. It is made on the first call and found by its tag afterwards. A button at (10,
    // 20) sized 200 by 40 puts its centre at (110, 40).
    auto* text = holder->getChildByTag<TextShow>(sheet::kTitleTag);
    if (!text) {
        const engine::Size size = button->getContentSize();
        text = TextShow::node(button->getWidth(), sheet::kTitleBorder);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(button->getPosition() + engine::Point(size.width / 2, size.height / 2));
        holder->addChild(text, 0, sheet::kTitleTag);
    }
    // The last entry is the one that takes the title off.
    const bool wearsNone = count < 2 || title == titles->getTitleList().back()->getTitle();
    sheet::showTitle(*text, wearsNone ? kNoTitle.text() : title, kTitleSize, vl::TextAnchor::Center);
}

void PersonalAttributeUI::openSelectTitle(const engine::Node& button) {
    const TitleListNetMsg* titles = heroSheet().getTitleListNetMsg();
    // One entry is just the one that takes the title off, so there is nothing to choose between.
    if (!titles || titles->getTitleList().size() < 2) {
        return;
    }
    titleWindow_ = TitleDDL::createTitleDDL();
    for (const auto& title : titles->getTitleList()) {
        titleWindow_->addItemAutoRelease(title);
    }
    titleWindow_->show(button.convertToWorldSpace({50.0f, button.getContentSize().height / 2}), {1, 0.2f}, 0, 0);
    // Opening the list counts as having seen the new titles: the stored count goes to 0 and the
    // badge is hidden with it.
    MainController::userData->setCornerInfo(kCornerTypeNewTitle, 0, true);
    updateCornerInfo(kCornerTypeNewTitle, 0);
    // Puts the list under this page, where TitleDDL looks for it through getParent when a new
    // title is accepted.
    addComponent(titleWindow_);
}

// Ignores counts of other kinds. Below 1 the badge is hidden and its number left alone.
void PersonalAttributeUI::updateCornerInfo(int id, int value) {
    if (id != kCornerTypeNewTitle) {
        return;
    }
    setShown("xbt1", value >= 1);
    if (value >= 1) {
        UtilExt::setCornerInfoByPic(getUELabel("jb2"), value, -1);
    }
}

void PersonalAttributeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "sxxq" && !detailWindow_) {
        detailWindow_ = AttributeDetailUI::createAttributeDetailUI(sheet::touchedPoint(*component));
        addComponent(detailWindow_);
    } else if (name == kTitleButton) {
        openSelectTitle(*component);
    } else if (name == kNoTitlesButton) {
        confirm(kNoTitlesYet.text(), "ok", "");
    } else if (name == kRenameButton) {
        LuaCodeExecutor::runFunction("ChangeNickName.showChangeNickNameUI");
    } else if (name == kLockedRenameButton) {
        confirm(kRenamingLocked.text(), kRecharge, "cancel");
    } else if (const auto* hint = std::ranges::find(kHintButtons, name); hint != std::end(kHintButtons)) {
        // The button's index is the offset from the first hint, so cm2 shows text 122 + 1 = 123.
        // The hint texts must stay consecutive and in the order of the buttons.
        warn(kFirstHint + static_cast<int>(hint - kHintButtons));
    }
}

void PersonalAttributeUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Answers the dialog of the locked rename button, whose confirming action carries this name.
    // Other actions need nothing done here.
    if (actionName(event) == kRecharge) {
        openWindow(RechargeNode::create(0));
    }
}

void PersonalAttributeUI::onNotificated(NotificationNickNameUpdated& renamed) {
    setText("nameshow", renamed.name);
}

void PersonalAttributeUI::childRemoved(VLFormBase* child) {
    MenuController::childRemoved(child);
    // Cleared on removal rather than when the object is freed, so the detail button can open a new
    // window straight away.
    if (child == detailWindow_.get()) {
        detailWindow_ = nullptr;
    }
}

}  // namespace velora
