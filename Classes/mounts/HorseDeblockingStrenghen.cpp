/*
 * Shows the attributes that can be re-rolled, takes the player's locks and sends the re-roll.
 * Everything drawn comes from the stored re-roll record: init asks for it, and updateUI reads it
 * once it is there. A tapped lock changes locks_, and lockAtt then hands the whole list to the
 * shared message object before it asks for the record again. The list held there must match
 * locks_, because hasGoldAtt reads the shared one.
 */
#include "Classes/mounts/HorseDeblockingStrenghen.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseDeblockingUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr const char* kLayout = "zuoqi/ui_zuoqi_xilian.gui.xml";
constexpr int kTag = kGameUIHorseDeblockingStrengthen;
constexpr int kRows = 3;
constexpr int kCostPlaces = 2;
constexpr TextId kSlotNumber = horseText(15);
constexpr TextId kEmptySlot = horseText(18);
constexpr TextId kCannotLockAlone = horseText(20);
constexpr TextId kGoldQuestion = horseText(22);
constexpr const char* kReroll = "goXiLian";

/// The colour of an attribute's row by quality 1 to 5; another keeps the layout's.
std::optional<vl::Color> rowColour(uint8_t quality) {
    static constexpr vl::Color kColours[] = {
        vl::COLOR_WHITE, {0.2f, 0.8f, 1, 1}, {0.8f, 0.2f, 0.6f, 1}, {1, 0.6f, 0.6f, 1}, vl::COLOR_YELLOW};
    // Zero has to be turned away before the subtraction below, which would otherwise index in
    // front of the table.
    if (quality < 1 || quality > std::size(kColours)) {
        return std::nullopt;
    }
    return kColours[quality - 1];
}

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

HorseMessage& hub() {
    return *HorseController::getInstance()->getHorseMsg();
}

std::string lockName(int pos) {
    return vl::stringFormat("jta{0%d}", pos);
}

}  // namespace

HorseDeblockingStrenghen* HorseDeblockingStrenghen::create() {
    return engine::create<HorseDeblockingStrenghen>();
}

HorseDeblockingStrenghen::~HorseDeblockingStrenghen() {
    // The decoder holds this window as a listener from init on, so it must be taken out before the
    // object goes.
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
}

bool HorseDeblockingStrenghen::init() {
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false, -128, true);
    }
    for (int pos = 1; pos <= kRows; ++pos) {
        setChecked(lockName(pos), false);
    }
    // The message object is shared through the controller and may still hold locks set earlier.
    // They are dropped before the request, so that it starts from the same empty set as locks_ and
    // the unchecked boxes.
    hub().clearLockPosVec();
    hub().sendHorseData(new HorseXiLianUIHandleNetMsg, true, this, this);
    growFromTouch();
    return true;
}

void HorseDeblockingStrenghen::updateUI() {
    const _HORSE_XILIAN_INFO reroll = store().getHorseXiLianInfo();
    for (size_t index = 0; index < reroll.atts.size(); ++index) {
        const _HORSE_XILIAN_ATT& att = reroll.atts[index];
        const std::string row = vl::stringFormat("sd{0%d}", static_cast<int>(index + 1));
        // A value of 30 in a range of 10 to 50 reads as the attribute's name followed by
        // "+30(10-50)".
        setText(row, horseatt::nameOf(att.attType) + "+" +
                         vl::stringFormat("{0%d}({1%d}-{2%d})", att.attValue, att.rangeLow, att.rangeHigh));
        if (const auto colour = rowColour(att.quality)) {
            setTextColor(row, *colour);
        }
    }
    // Starts one past the last attribute: with two attributes only row 3 gets the empty text, with
    // three the loop does not run.
    for (int row = static_cast<int>(reroll.atts.size()) + 1; row <= kRows; ++row) {
        setText(vl::stringFormat("sd{0%d}", row), kSlotNumber.format(row) + kEmptySlot.text());
    }
    // Kept until the player presses the re-roll button, because reroll decides by it whether to
    // open the item source.
    missing_ = drawCosts(*this, reroll.props, kCostPlaces, this);
}

// Toggles the lock of one slot, then brings the boxes, the shared list and the record into line
// with locks_. At least one attribute has to stay free, or a re-roll would have nothing to change.
void HorseDeblockingStrenghen::lockAtt(int pos) {
    const _HORSE_XILIAN_INFO reroll = store().getHorseXiLianInfo();
    // Compares the attribute's own pos, not its index in the list. A slot without an attribute
    // cannot be locked, so its box is cleared and nothing is sent.
    const bool held = std::ranges::any_of(reroll.atts, [pos](const _HORSE_XILIAN_ATT& att) { return att.pos == pos; });
    if (!held) {
        setChecked(lockName(pos), false);
        return;
    }
    if (reroll.atts.size() == 1) {
        warn(kCannotLockAlone);
        setChecked(lockName(pos), false);
        return;
    }
    if (std::ranges::count(locks_, static_cast<uint32_t>(pos)) > 0) {
        deletaQueueByPos(pos);
    } else {
        locks_.push_back(static_cast<uint32_t>(pos));
    }
    // New locks go to the back, so the front is the oldest. With three attributes and locks 1 and
    // 2, tapping 3 gives 1, 2, 3; that is as many as there are attributes, so 1 is dropped and 2,
    // 3 remain.
    if (locks_.size() >= reroll.atts.size()) {
        locks_.erase(locks_.begin());
    }
    // The lock just dropped may belong to another row than the tapped one, so all boxes are
    // cleared and set anew from the list.
    for (int other = 1; other <= kRows; ++other) {
        setChecked(lockName(other), false);
    }
    for (const uint32_t lock : locks_) {
        setChecked(lockName(static_cast<int>(lock)), true);
    }
    // Has to come before the request, which would otherwise go out while the shared list still
    // holds the former locks.
    hub().setLockPosVec(locks_);
    hub().sendHorseData(new HorseXiLianUIHandleNetMsg, true, this);
}

void HorseDeblockingStrenghen::deletaQueueByPos(int pos) {
    std::erase(locks_, static_cast<uint32_t>(pos));
}

bool HorseDeblockingStrenghen::hasGoldAtt() const {
    const _HORSE_XILIAN_INFO reroll = store().getHorseXiLianInfo();
    return std::ranges::any_of(reroll.atts, [](const _HORSE_XILIAN_ATT& att) {
        // A locked gold attribute does not count, since the re-roll leaves it as it is.
        return store().isGoldAtt(att.pos) && !hub().isLockAtt(att.pos);
    });
}

void HorseDeblockingStrenghen::reroll() {
    hub().sendHorseData(new HorseXiLianReqHandleNetMsg, true, this);
    // An itemId of 0 means that the last drawing found nothing lacking. The request above is sent
    // in either case.
    if (missing_.itemId != 0) {
        showItemSource(kTag, missing_.itemId, missing_.iconId, missing_.quality);
    }
}

void HorseDeblockingStrenghen::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // The yes of the gold question comes back under this action name; another answer changes
    // nothing.
    if (actionName(event) == kReroll) {
        reroll();
    }
}

void HorseDeblockingStrenghen::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        HorseController::getInstance()->setHorseDeblockingStrengthenNULL();
        hub().sendHorseData(new HorseDeblockingDetailHandleNetMsg, true, this);
        setClosed();
    } else if (name == "xlan") {
        if (hasGoldAtt()) {
            confirm(kGoldQuestion.text(), kReroll, "cancel");
        } else {
            reroll();
        }
    } else if (name == lockName(1) || name == lockName(2) || name == lockName(3)) {
        // The last character is the slot: "jta2" gives 2. This holds while slots have a single
        // digit.
        lockAtt(name.back() - '0');
    }
}

void HorseDeblockingStrenghen::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    const int index = costIndexOf(actionName(event));
    const _HORSE_XILIAN_INFO reroll = store().getHorseXiLianInfo();
    // The record is read afresh on the tap and may list fewer costs than the cells drawn earlier,
    // so the index is checked against it.
    if (index >= 0 && index < static_cast<int>(reroll.props.size())) {
        if (GameScene* scene = GameScene::getInstance()) {
            scene->addUIComponent(
                ItemDetail::create(new VipItemDetailNetMsg(reroll.props[static_cast<size_t>(index)].itemId)), false);
        }
    }
}

void HorseDeblockingStrenghen::onDestorySurface(ui::UESurfaceNode* surface) {
    if (isLayout(surface, {kShopLayout})) {
        // Once the new record is drawn, drawCosts counts the bag again, so an item bought in the
        // shop no longer shows as lacking.
        hub().sendHorseData(new HorseXiLianUIHandleNetMsg, true, this);
    }
}

}  // namespace velora
