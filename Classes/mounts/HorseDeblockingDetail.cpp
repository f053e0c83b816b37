/*
 * Shows one sealed position of a mount: its bonus, its open and sealed slots and the cost of the
 * next step. init() asks for the detail and draws none of it; the hub stores the reply and calls
 * updateUI(), which draws from the store. The same path serves each later refresh, after an
 * unlocking step or when the shop closes. While the re-roll window is open, a touch or an item tap
 * here only closes that window. What the last drawing found missing is kept in missing_ for the
 * next touch on the unlocking button.
 */
#include "Classes/mounts/HorseDeblockingDetail.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseDeblockingStrenghen.h"
#include "Classes/mounts/HorseDeblockingUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr const char* kLayout = "zuoqi/ui_zuoqifengyin1.gui.xml";
constexpr int kTag = 157;
/// The unlocking screen's number, which the item-source script is given.
constexpr int kCallerScreen = kGameUIHorseDeblocking;
constexpr int kDescriptionTag = 99;
// The index of the slot is added: the sealed slot with index 2 has its text under tag 52, where
// the next drawing finds it again.
constexpr int kSealedSlotTag = 50;
constexpr int kCostPlaces = 4;
// With a count of 4 the re-roll is still shut, with 5 it is open.
constexpr uint32_t kFirstRerollStep = 5;
constexpr TextId kCounter = horseText(14);
constexpr TextId kSlotNumber = horseText(15);
constexpr TextId kSlotNeeds = horseText(16);
constexpr TextId kSealedNeeds = horseText(17);
constexpr TextId kFinished = horseText(19);
// The number in the picture's file name, by position from 1: position 1 has 13, position 4 has 17.
constexpr int kPictures[] = {13, 1, 3, 17, 7, 15, 5, 9};

/// The opening markup of the description and the colour of the slot's caption, by quality 1 to 5.
struct SlotLook {
    // Has to open exactly one tag, as drawSlots() closes one for each line.
    const char* markup;
    engine::Color3B colour;
};
constexpr SlotLook kSlotLooks[] = {
    {"<f>", {255, 255, 255}},
    {"<f color = \"ff00cccc\">", {51, 204, 255}},
    {"<f color = \"ffcc00cc\">", {204, 51, 153}},
    {"<f color = \"ffff9999\">", {255, 153, 153}},
    {"<f color = \"ffffcc00\">", {255, 255, 0}},
};

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

/// `window` is the mount screen that asks.
void send(NormalNetMsg* message, const engine::Node* window) {
    HorseController::getInstance()->getHorseMsg()->sendHorseData(message, true, window);
}

// The prefix "fha" with position 3 gives "fha3", the name of a component in the layout.
std::string slotName(const char* prefix, uint32_t pos) {
    return vl::stringFormat(std::string(prefix) + "{0%d}", pos);
}

/// The text node inside a label or button, whose colour and visibility are set apart from the component's.
engine::Label* innerLabel(vl_uiedit::UEComponent* component) {
    // Null for other kinds of component and for a missing one, so callers check the result.
    if (auto* label = dynamic_cast<vl_uiedit::UELabel*>(component)) {
        return label->getLabel();
    }
    auto* button = dynamic_cast<vl_uiedit::UEButton*>(component);
    return button ? button->getLabel() : nullptr;
}

// Finds the node of an earlier drawing by its tag, or makes it. The width counts only when it is
// made, and a node that is found still holds its old text, so callers clear it first.
TextShow* textNodeIn(engine::Node* holder, int tag, int width) {
    auto* node = dynamic_cast<TextShow*>(holder->getChildByTag(tag));
    if (!node) {
        node = TextShow::node(width, 0, vl::COLOR_BLACK);
        node->setAnchorPoint({0.5f, 0.5f});
        holder->addChild(node, 0, tag);
    }
    return node;
}

}  // namespace

HorseDeblockingDetail* HorseDeblockingDetail::create(int position) {
    // init() takes no argument, so the position is given to the constructor, before init() reads
    // it.
    return engine::initialised(new HorseDeblockingDetail(position), &HorseDeblockingDetail::init);
}

HorseDeblockingDetail::~HorseDeblockingDetail() {
    // Undoes the registration of init(); otherwise the decoder would go on calling a screen that
    // is gone.
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
}

// Position 1 gives "fytb_13.png". A position outside 1 to 8 leaves the number out and gives
// "fytb_.png", rather than reading past the table.
std::string HorseDeblockingDetail::getAttPicPath(int position) {
    const std::string number = position >= 1 && position <= static_cast<int>(std::size(kPictures))
                                   ? std::to_string(kPictures[position - 1])
                                   : std::string();
    return "ui_edit/res/big_picture/shsx/fytb_" + number + ".png";
}

bool HorseDeblockingDetail::init() {
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Needed to hear of surfaces other than its own: onDestorySurface() waits for the shop's.
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
    setEnabled("totalcontainers", false);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false, -128, true);
    }
    if (engine::Sprite* picture = ui::UIResourcesManage::create(getAttPicPath(position_), false)) {
        picture->setAnchorPoint({0, 1});
        picture->setScaleY(-1);
        addTo("fykk", picture);
    }
    HorseController& controller = *HorseController::getInstance();
    // The request below is made without arguments, so the hub has to know the mount before it goes
    // out.
    controller.getHorseMsg()->setHorseId(static_cast<uint32_t>(store().findHorseIdByAttPos(position_)));
    // The reply is drawn through the controller's pointer to this screen, which
    // createHorseDeblockingDetail() sets once create() has returned. A screen made in another way
    // would not be redrawn.
    controller.getHorseMsg()->sendHorseData(new HorseDeblockingDetailHandleNetMsg, true, this, this);
    return true;
}

void HorseDeblockingDetail::updateUI() {
    const _HORSE_DEBLOCKING_DETAIL detail = store().getHorseDeblockingDetail();
    setText("ms1", kCounter.format(detail.curCount, detail.maxCount));
    const bool rerollOpen = detail.curCount >= kFirstRerollStep;
    // The two buttons take turns, and only "xilianbtn2" is answered in onTouchFromUEComp(). The
    // pair "jinghuabtn1" and "jinghuabtn2" below works likewise, with the first shown at the
    // highest level.
    setShown("xilianbtn1", !rerollOpen);
    setShown("xilianbtn2", rerollOpen);
    drawSlots(detail);

    const std::string mainName = horseatt::nameOf(detail.attType);
    if (!detail.isMaxLevel) {
        setText("sm2", mainName + "   +" + vl::stringFormat("{0%d}", detail.nextAddValue));
    } else {
        setText("sm2", kFinished.text());
        if (engine::Label* text = innerLabel(getUENode("sm2"))) {
            text->setColor({255, 255, 0});
        }
    }
    setShown("jinghuabtn1", detail.isMaxLevel);
    setShown("jinghuabtn2", !detail.isMaxLevel);
    if (engine::Label* text = innerLabel(getUENode("sm3"))) {
        text->setVisible(detail.isMaxLevel);
    }
    if (engine::Label* text = innerLabel(getUENode("sm"))) {
        text->setVisible(!detail.isMaxLevel);
    }
    // Kept for the touch on "jinghuabtn2"; an item id of 0 stands for nothing missing.
    missing_ = drawCosts(*this, detail.props, kCostPlaces, this);
}

// Builds the description as one markup text, open slots first and sealed ones after, and sets the
// button or canvas of each slot on the way. The outer tag opened here is closed only after both
// loops.
void HorseDeblockingDetail::drawSlots(const _HORSE_DEBLOCKING_DETAIL& detail) {
    std::string description = "<f size=\"22\"><f>" + horseatt::nameOf(detail.attType) + ":" +
                              vl::stringFormat("{0%d}", detail.attValue) + "</f><br/>";
    for (const _DEBLCKING_MYSTERIOUS& att : detail.mysteriousAtts) {
        const std::string button = slotName("fha", att.pos);
        const std::string name = horseatt::nameOf(att.attType);
        const std::string value = vl::stringFormat("{0%d}", att.attValue);
        // Quality 3 takes the third look. A quality of 0 or above 5 has none, and its caption
        // keeps the colour it had.
        if (att.quality >= 1 && att.quality <= std::size(kSlotLooks)) {
            const SlotLook& look = kSlotLooks[att.quality - 1];
            description += look.markup;
            if (engine::Label* text = innerLabel(getUENode(button))) {
                text->setColor(look.colour);
            }
        } else {
            description += "<f>";  // so that the line closes as it opened
        }
        description += name + ":" + value + "</f><br/>";
        // "fha" and "fhh" with the same number are the open and the sealed view of one slot, so
        // each loop shows one and hides the other.
        setShown(button, true);
        setText(button, name + "\n" + value);
        setShown(slotName("fhh", att.pos), false);
    }
    // Starts after the open slots: with 3 open ones out of 8 it runs over the indexes 3 to 7. This
    // relies on the slot list naming the open slots first.
    for (size_t index = detail.mysteriousAtts.size(); index < detail.mysteriousSlots.size(); ++index) {
        const _HORSE_MYSTERIOUS& slot = detail.mysteriousSlots[index];
        description +=
            "<f color=\"ff666666\">" + kSlotNumber.format(slot.pos) + kSlotNeeds.format(slot.needValue) + "</f><br/>";
        const std::string canvas = slotName("fhh", slot.pos);
        if (ui::UEPCanvas* holder = getUECanvas(canvas)) {
            // The text may fill 80 percent of the canvas, so a width of 100 wraps it at 80.
            const engine::Size size = holder->getContentSize();
            TextShow* node =
                textNodeIn(holder, kSealedSlotTag + static_cast<int>(index), static_cast<int>(0.8f * size.width));
            node->setPosition(size.width / 2, size.height / 2);
            node->clearText();
            node->setXMLText(GameMarkup("<f size=\"16\"><f>" + kSealedNeeds.format(slot.needValue) + "</f><br/><f>" +
                                        kSlotNumber.format(slot.pos) + "</f><br/></f>"),
                             vl::TextAnchor::Center);
        }
        setShown(slotName("fha", slot.pos), false);
        setShown(canvas, true);
    }
    description += "<br/></f>";
    if (ui::UEPCanvas* holder = getUECanvas("msk")) {
        const engine::Size size = holder->getContentSize();
        TextShow* node = textNodeIn(holder, kDescriptionTag, static_cast<int>(size.width));
        node->setPosition(0.5f * size.width, 0.45f * size.height);
        node->clearText();
        node->setXMLText(GameMarkup(description), vl::TextAnchor::Left);
        if (vl::TextLayer* layer = node->getLayer()) {
            layer->setLineSpace(10);
        }
    }
}

// True when there was a window to close, which tells the caller that the touch is used up. The
// pointer is cleared at once instead of when the window's node goes, so that the next touch
// already reaches this screen.
bool HorseDeblockingDetail::closeReroll() {
    HorseController& controller = *HorseController::getInstance();
    HorseDeblockingStrenghen* reroll = controller.getHorseDeblockingStrenghen();
    if (!reroll) {
        return false;
    }
    reroll->setClosed();
    controller.setHorseDeblockingStrengthenNULL();
    return true;
}

void HorseDeblockingDetail::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (closeReroll()) {
        return;
    }
    HorseController& controller = *HorseController::getInstance();
    if (name == "close") {
        // Forgotten before the requests go out, so that no reply is drawn on a screen that is
        // closing. They name the seals' screen as the asking window, because a warning tied to
        // this one would go with it.
        controller.setHorseDeblockingDetailNULL();
        // Fresh data for the seals' screen beneath, which asks for them as this one closes.
        send(new HorseDataNetMsg, controller.getDeblockingUI());
        send(new HorseDeblockingHandleNetMsg, controller.getDeblockingUI());
        setClosed();
    } else if (name == "xilianbtn2") {
        // The controller may give back a window it already holds; one that has a parent must not
        // be added a second time.
        if (HorseDeblockingStrenghen* reroll = controller.createHorseDeblockingStrenghen();
            reroll && !reroll->getParent()) {
            addComponent(reroll);
        }
    } else if (name == "jinghuabtn2") {
        // Sent whether or not an item is missing. missing_, as the last updateUI() left it, only
        // decides whether the source of that item is shown as well.
        send(new HorseDeblockingReqHandleNetMsg, this);
        if (missing_.itemId != 0) {
            showItemSource(kCallerScreen, missing_.itemId, missing_.iconId, missing_.quality);
        }
    }
}

void HorseDeblockingDetail::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (closeReroll()) {
        return;
    }
    const int index = costIndexOf(actionName(event));
    const _HORSE_DEBLOCKING_DETAIL detail = store().getHorseDeblockingDetail();
    // Guards against a tap on a place without a cost: with 2 props, index 3 opens nothing.
    if (index >= 0 && index < static_cast<int>(detail.props.size())) {
        if (GameScene* scene = GameScene::getInstance()) {
            scene->addUIComponent(
                ItemDetail::create(new VipItemDetailNetMsg(detail.props[static_cast<size_t>(index)].itemId)), false);
        }
    }
}

void HorseDeblockingDetail::onDestorySurface(ui::UESurfaceNode* surface) {
    // A purchase may have changed which costs are met. The reply redraws them and renews missing_.
    if (isLayout(surface, {kShopLayout})) {
        send(new HorseDeblockingDetailHandleNetMsg, this);
    }
}

}  // namespace velora
