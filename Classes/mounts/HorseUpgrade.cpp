/*
 * Shows a mount beside its next stage, with the materials the step needs, and carries out the
 * advance. The window opens in one of two modes, advance or preview, and asks for the matching
 * data; both kinds of reply are drawn by drawSides(), and the advance reply also fills the
 * material slots. A successful advance opens the UpgradeFinish pop-up, which asks for the advance
 * data again when confirmed. The success animation slides the target frame into the current one's
 * place and ends with a new request, whose reply puts the frames back and fades the new target in.
 * The busy_ flag keeps another advance from starting while that animation runs.
 */
#include "Classes/mounts/HorseUpgrade.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/RoleShow.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

using namespace horsekit;
namespace act = engine::act;

constexpr const char* kLayout = "zuoqi/ui_zuoqi3_jinjie.gui.xml";
constexpr const char* kFinishLayout = "zuoqi/ui_zuoqi2.gui.xml";
constexpr const char* kFinishConfirm = "knmz";
constexpr const char* kTrainingPart = "training";
constexpr int kTag = 154;
constexpr int kDisplayTag = 20;
constexpr int kEffectTag = 55;
constexpr float kEffectScale = 3;
// Bounds the slot arrays as well as the boxes wpk1 to wpk3 of the layout.
constexpr int kSlots = 3;
constexpr TextId kCurrentMaximum = horseText(6);
constexpr TextId kTargetMaximum = horseText(7);
constexpr const char* kCurrentLabels[] = {"ll1", "jq1", "sd1", "nl1"};
constexpr const char* kTargetLabels[] = {"ll3", "jq3", "sd3", "nl3"};

// The layout leaves the first of a series without a number: index 0 gives "wp", 1 gives "wp1" and
// 2 gives "wp2".
std::string numbered(const char* name, int index) {
    return index == 0 ? name : vl::stringFormat(std::string(name) + "{0%d}", index);
}

// A returned skinId of 0 is taken as no such mount and gives white, as does a quality that has no
// colour of its own.
vl::Color nameColour(uint32_t skinId) {
    const _HORSE_SKIN skin = HorseController::getInstance()->getHorseData()->getSkinDataById(skinId);
    return skin.skinId == 0 ? vl::COLOR_WHITE : qualityColour(skin.quality).value_or(vl::COLOR_WHITE);
}

void addToScene(engine::Node* window) {
    if (GameScene* scene = GameScene::getInstance(); scene && window) {
        scene->addUIComponent(window, false);
    }
}

}  // namespace

HorseUpgrade* HorseUpgrade::create(bool advanceMode) {
    return engine::initialised(new HorseUpgrade, [=](HorseUpgrade* screen) { return screen->init(advanceMode); });
}

// Subscribes to the three replies that onReceived() tells apart; a further request type needs
// adding in both places.
HorseUpgrade::HorseUpgrade() {
    NewSendHandler::listenTo<HorseUpgradeInfoNetMsg, HorseUpgradeHandleNetMsg, HorsePreviewInfoNetMsg>(this);
}

// Undoes the addGlobalListener() of init(), so that no listener entry is left pointing at a
// destroyed window.
HorseUpgrade::~HorseUpgrade() {
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
}

// The layout must load first, since the surface, the stands and the frames are all looked up in
// it. The mode decides only what is requested and what is hidden until the reply arrives.
bool HorseUpgrade::init(bool advanceMode) {
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
    const engine::Size size = getSurface()->getContentSize();
    // The middle of the surface in its parent's coordinates: a surface at x 100 with a width of
    // 400 gives 300.
    const engine::Point centre(getSurface()->getPositionX() + size.width / 2,
                               getSurface()->getPositionY() + size.height / 2);
    appearWith(UIAppear::createScaleAnimationByPosition(this, size, centre, this));
    SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw"));
    if (ui::UEPImageBox* stand = getUEImageBox("dw")) {
        stand->setEnableTransForm(true);
    }
    SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw1"));
    if (const vl_uiedit::UEComponent* frame = getUENode("zqk2")) {
        // The success animation moves this frame away, so its place in the layout is remembered
        // here for updateUIFromData() to restore.
        targetHome_ = frame->getPosition();
    }
    if (advanceMode) {
        request(new HorseUpgradeInfoNetMsg);
    } else {
        // The advance controls are hidden at once, so that they do not show while the preview data
        // is under way.
        for (const char* hidden : {"nk", "knmz", "knmz1", "knmz2"}) {
            setShown(hidden, false);
        }
        request(new HorsePreviewInfoNetMsg);
    }
    return true;
}

// A failed reply is dropped and leaves the window as it was, with dataChanged_ untouched.
void HorseUpgrade::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    if (auto* advance = message->as<HorseUpgradeInfoNetMsg>()) {
        updateUIFromData(advance);
    } else if (auto* preview = message->as<HorsePreviewInfoNetMsg>()) {
        updatePreviewUIFromData(preview);
    } else if (message->as<HorseUpgradeHandleNetMsg>()) {
        // Makes the close button ask for the mount page's data again, since that page still shows
        // the state before the advance.
        dataChanged_ = true;
        // The pop-up shows the mount that stands as the target at this moment, so its ids are read
        // from the sprite. Without a target both ids are 0.
        const auto* sprite = target_ ? dynamic_cast<PlayerSprite*>(target_->getSprite()) : nullptr;
        const int avatarId = sprite ? sprite->getHorse() : 0;
        const int effectId = sprite ? static_cast<int>(sprite->getHorseEffectId()) : 0;
        addToScene(UpgradeFinish::create(avatarId, effectId));
    }
}

// Gives null when the box, the layer inside it under tag 0 or the layer's stand is absent.
engine::Node* HorseUpgrade::standOf(const std::string& box) const {
    const ui::UEPImageBox* holder = getUEImageBox(box);
    const auto* layer = holder ? dynamic_cast<SceneBuilderBaseLayer*>(holder->getChildByTag(0)) : nullptr;
    return layer ? layer->getNodeByKey("stand") : nullptr;
}

// The display is a reference to current_ or target_, so the member itself is emptied and then set
// to the new figure. The old figure is stopped and removed first, because a fade may still be
// running on it and both use the same tag.
void HorseUpgrade::replaceDisplay(engine::Ref<RoleShow>& display, const std::string& box, uint32_t avatarId,
                                  uint32_t effectId) {
    if (display) {
        display->stopAllActions();
        display->removeFromParent(true);
        display = nullptr;
    }
    display = placeMount(standOf(box), avatarId, effectId, kDisplayTag);
}

// With addToCurrent the reply's additions are put on top of the current maximum, otherwise they
// are shown as they are. For a maximum of 100 and an addition of 20 the target label reads 120 in
// the advance view and 20 in the preview.
void HorseUpgrade::drawSides(const HorseAdvanceSidesNetMsg& reply, bool addToCurrent) {
    // Kept for the advance request, which names the mount by this id; 0 means that there is
    // nothing to advance yet.
    currentSkinId_ = reply.getResSkinId();
    // Brings back the box that playSuccessAnim() hid.
    setShown("dw", true);
    replaceDisplay(current_, "dw", reply.getResAnimId(), static_cast<uint32_t>(reply.getResEffectId()));
    setText("ps", kCurrentMaximum.format(reply.getResMaxAtt()));
    for (const char* label : kCurrentLabels) {
        setText(label, vl::uintToString(reply.getResMaxAtt()));
    }
    setText("ms", reply.getResName(), nameColour(reply.getResSkinId()));
    // Done apart from replaceDisplay(), because a mount of the highest quality has no next stage:
    // the old target must go even when no new one is placed.
    if (target_) {
        target_->stopAllActions();
        target_->removeFromParent(true);
        target_ = nullptr;
    }
    if (!reply.getIsMaxQuality()) {
        replaceDisplay(target_, "dw1", reply.getTargetAnimId(), static_cast<uint32_t>(reply.getTargetEffectId()));
    }
    setText("ps1", kTargetMaximum.format(reply.getTargetMaxAtt()), vl::COLOR_GREEN);
    // The order must match kTargetLabels, since the two are paired by index.
    const uint32_t additions[] = {reply.getLiLiangAdd(), reply.getJiQiaoAdd(), reply.getSuDuAdd(), reply.getNaiLiAdd()};
    const uint32_t base = addToCurrent ? reply.getResMaxAtt() : 0;
    for (size_t index = 0; index < std::size(kTargetLabels); ++index) {
        setText(kTargetLabels[index], vl::uintToString(base + additions[index]), vl::COLOR_GREEN);
    }
    setText("ms1", reply.getTargetName(), nameColour(reply.getTargetSkinId()));
}

// Runs for every advance reply, the one after the success animation included, so it also has to
// undo whatever that animation changed.
void HorseUpgrade::updateUIFromData(HorseUpgradeInfoNetMsg* reply) {
    if (!reply) {
        return;
    }
    drawSides(*reply, true);
    // Must come before hasMissing_ is read below, as it is what works that flag out for this
    // reply.
    drawMaterials(*reply);
    const bool last = reply->getIsMaxQuality();
    const bool enough = !hasMissing_;
    setShown("hgf1", !last);
    if (last) {
        for (const char* hidden : {"knmz", "knmz1", "ps1", "ms1"}) {
            setShown(hidden, false);
        }
    } else {
        // Exactly one of the two is shown: "knmz" sends the advance, "knmz1" leads to the source
        // of the missing item.
        setShown("knmz", enough);
        setShown("knmz1", !enough);
    }
    setShown("knmz2", false);
    setShown("nk", !last);
    setShown("zwka", last);
    setShown("plkm", last);
    // The success animation faded this frame out, so it is made fully visible again before the new
    // state is seen in it.
    if (vl_uiedit::UEComponent* current = getUENode("zqk1")) {
        current->setAlpha(1);
        current->setVisible(true);
    }
    vl_uiedit::UEComponent* frame = getUENode("zqk2");
    if (frame) {
        frame->setVisible(true);
        frame->setPosition(targetHome_);
    }
    // Once the success animation has run, the next target fades in over a second. Frame and figure
    // start at zero so that they do not appear at full strength first. At the highest quality
    // there is no target and the fade is skipped.
    if (successShown_ && target_ && frame) {
        frame->stopAllActions();
        target_->stopAllActions();
        frame->setEnableTransForm(true);
        frame->setAlpha(0);
        frame->runAction(fadeComponent(1, 0, 1));
        target_->setOpacity(0);
        target_->runAction(act::fadeIn(1));
    }
}

void HorseUpgrade::drawMaterials(const HorseUpgradeInfoNetMsg& reply) {
    // Stands in for a reply without a material list, so that the slots are still cleared and
    // hidden.
    static const std::vector<engine::Ref<HorseUpgradeMaterial>> kNone;
    const auto& materials = reply.getNeedMaterials() ? *reply.getNeedMaterials() : kNone;
    // Materials beyond the third are neither drawn nor counted as missing.
    const int count = std::min(static_cast<int>(materials.size()), kSlots);
    // Shortages of the previous reply are forgotten first, or an item obtained since would still
    // keep the advance blocked.
    missing_ = {};
    hasMissing_ = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        setShown(vl::stringFormat("wpk{0%d}", slot + 1), slot < count);
        // Cleared before the slot is skipped, so a slot that is no longer used does not open the
        // details of its former item.
        slotItems_[slot] = 0;
        if (slot >= count) {
            continue;
        }
        const HorseUpgradeMaterial& material = *materials[static_cast<size_t>(slot)];
        slotItems_[slot] = material.getItemId();
        if (ui::UEPCanvas* holder = getUECanvas(numbered("wp", slot))) {
            holder->setEnable(false, -128, true);
            // Each reply builds a new cell, so the one from the previous draw has to be taken out.
            holder->removeAllChildren();
            ItemShow* cell = ItemShow::createItemShow(-1, true, {});
            cell->updateItem(static_cast<int>(material.getItemIcon()), 1,
                             static_cast<int8_t>(material.getItemQuality()));
            cell->setAnchorPoint({0.5f, 0.5f});
            cell->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(cell);
        }
        // Having exactly the needed number is enough: 5 of 5 stays white, while 3 of 5 is red and
        // reads "3/5".
        const bool lacking = material.getItemNeedNum() > material.getItemHasNum();
        setText(numbered("sz", slot),
                vl::stringFormat("{0%d}/{1%d}", material.getItemHasNum(), material.getItemNeedNum()),
                lacking ? UtilExt::kTextRed : vl::COLOR_WHITE);
        if (lacking) {
            // The last one that is short is the one offered.
            missing_ = {material.getItemId(), material.getItemIcon(), material.getItemQuality()};
            hasMissing_ = true;
        }
    }
}

// A preview has no materials and no advance; the one control left is "knmz2", which just closes
// the window.
void HorseUpgrade::updatePreviewUIFromData(HorsePreviewInfoNetMsg* reply) {
    if (!reply) {
        return;
    }
    drawSides(*reply, false);
    for (const char* hidden : {"nk", "knmz", "knmz1"}) {
        setShown(hidden, false);
    }
    setShown("knmz2", true);
}

// Handles the window's own buttons and the material slots. Closing by "close" refreshes the mount
// page only when an advance succeeded here.
void HorseUpgrade::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        if (dataChanged_) {
            // The mount page is passed along with the request, since this window is about to
            // close.
            HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseDataNetMsg, true,
                                                                         HorseController::getInstance()->getHorseUI());
        }
        setClosed();
    } else if (name == "knmz2") {
        setClosed();
    } else if (name == "knmz") {
        // Ignored while the success animation runs and until a first reply has named the mount.
        if (!busy_ && currentSkinId_ != 0) {
            auto* advance = new HorseUpgradeHandleNetMsg;
            advance->setHorseSkinId(currentSkinId_);
            request(advance);
        }
    } else if (name == "knmz1") {
        if (hasMissing_) {
            showItemSource(kTag, missing_.itemId, missing_.iconId, missing_.quality);
        }
    } else if (name.starts_with("wpk")) {
        // The number after the prefix is the slot counted from 1, so "wpk2" opens the second
        // material.
        showMaterial(vl::stringToInt(name.substr(3)));
    }
}

// Takes the slot counted from 1 and checks its range before indexing, so a name without a usable
// number does nothing. An item id of 0 marks an empty slot.
void HorseUpgrade::showMaterial(int slot) {
    if (slot < 1 || slot > kSlots || slotItems_[slot - 1] == 0) {
        return;
    }
    addToScene(ItemDetail::create(new ItemDetailAchieve(slotItems_[slot - 1], 0), this, ""));
}

// When one of these two windows goes away the advance data is asked for again, so the material
// counts and the choice of button come from a new reply.
void HorseUpgrade::onDestorySurface(ui::UESurfaceNode* surface) {
    if (isLayout(surface, {kTrialLayout, kShopLayout})) {
        request(new HorseUpgradeInfoNetMsg);
    }
}

// Takes four seconds in all: one to slide the target to the middle, two to hold it there after the
// effect starts, and one to slide it to the current mount's place. A call during that time, or
// without both frames, does nothing.
void HorseUpgrade::playSuccessAnim() {
    vl_uiedit::UEComponent* current = getUENode("zqk1");
    vl_uiedit::UEComponent* target = getUENode("zqk2");
    if (busy_ || !current || !target) {
        return;
    }
    busy_ = true;
    target->setZOrder(10);
    // Where the target ends up: the new mount takes over the place of the old one.
    const engine::Point home = current->getPosition();
    // Actions still running from an earlier draw, such as the fade-in, would work against the ones
    // started below. Either figure may be absent.
    for (engine::Node* node : {static_cast<engine::Node*>(current), static_cast<engine::Node*>(target),
                               static_cast<engine::Node*>(current_.get()), static_cast<engine::Node*>(target_.get())}) {
        if (node) {
            node->stopAllActions();
        }
    }
    current->setEnableTransForm(true);
    target->setEnableTransForm(true);
    current->runAction(fadeComponent(1, 1, 0));
    if (current_) {
        current_->runAction(act::fadeOut(1));
    }
    setShown("dw", false);
    const float parentWidth = current->getParent() ? current->getParent()->getContentSize().width : 0;
    // Centres the frame in its parent at an unchanged height: a parent 960 wide and a frame 360
    // wide give x 300.
    const engine::Point middle((parentWidth - target->getContentSize().width) * 0.5f, target->getPositionY());
    target->runAction(act::sequence(act::moveTo(1, middle), act::call(this, &HorseUpgrade::horse2PlayEffect),
                                    act::delay(2), act::moveTo(1, home),
                                    act::call(this, &HorseUpgrade::horse2MoveFinish)));
}

void HorseUpgrade::horse2PlayEffect() {
    if (engine::Node* stand = standOf("dw1")) {
        // An effect left from an earlier advance is removed by its tag, so that they do not pile
        // up on the stand.
        stand->removeChildByTag(kEffectTag, true);
        if (ui::SimpleAnimat* effect = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true),
                                                                                kEffectFile, kEffectSource)) {
            effect->setEnableCyc(false);
            effect->play(true);
            effect->setTag(kEffectTag);
            effect->setScaleX(kEffectScale);
            // The negative scale turns the effect upside down as well as enlarging it.
            effect->setScaleY(-kEffectScale);
            stand->addChild(effect);
        }
    }
    // Played even when there is no stand to carry the effect.
    SoundController::getInstance()->playOggEffectEffectByIndex(kAdvanceSound);
}

// successShown_ is set before the request, because the reply's handler reads it to decide on the
// fade-in. Clearing busy_ lets the player advance again.
void HorseUpgrade::horse2MoveFinish() {
    successShown_ = true;
    busy_ = false;
    request(new HorseUpgradeInfoNetMsg);
}

// The ids must be in place before init(), which puts the mount on the stand.
UpgradeFinish* UpgradeFinish::create(int avatarId, int effectId) {
    auto* popUp = new UpgradeFinish;
    popUp->avatarId_ = avatarId;
    popUp->effectId_ = effectId;
    return engine::initialised(popUp, &UpgradeFinish::init);
}

bool UpgradeFinish::init() {
    if (!loadLayout(kFinishLayout)) {
        return false;
    }
    // The layout is the training window's as well; this pop-up shows only the new mount and its confirmation.
    for (const char* unused : {kTrainingPart, "close"}) {
        setShown(unused, false);
    }
    placeMount(SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw")), static_cast<uint32_t>(avatarId_),
               static_cast<uint32_t>(effectId_), std::nullopt);
    const engine::Size size = getSurface()->getContentSize();
    const engine::Point centre(getSurface()->getPositionX() + size.width / 2,
                               getSurface()->getPositionY() + size.height / 2);
    appearWith(UIAppear::createScaleAnimationByPosition(this, size, centre, this));
    SoundController::getInstance()->playOggEffectEffectByIndex(kAdvanceSound);
    return true;
}

// The layout's own "close" is hidden in init(), which leaves the confirmation as the control that
// closes the pop-up.
std::vector<std::string> UpgradeFinish::closeControls() const {
    return {kFinishConfirm};
}

void UpgradeFinish::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kFinishConfirm) {
        // Asks for the message type from which HorseUpgrade redraws itself, and does so before the
        // pop-up closes.
        requestAndLeave(new HorseUpgradeInfoNetMsg);
        setClosed();
    }
}

}  // namespace velora
