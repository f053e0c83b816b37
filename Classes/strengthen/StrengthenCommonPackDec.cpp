/*
 * Sends the requests that set a gem into a hole or take it out, and supplies the detail button
 * that starts them. The button's type links the steps: bindButton chooses it, btnWillCreate
 * dresses the button by it, and btnDidClick sends the request that belongs to it. The piece and
 * hole come from setMountRequestInfo, which has to run before a click. The answer arrives in
 * onReceived, which gives feedback and refreshes the strengthening window.
 */
#include "Classes/strengthen/StrengthenCommonPackDec.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/Packsack.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenMount.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLetteringSet = "zi";
constexpr uint16_t kInlayLettering = 187;
constexpr uint16_t kRemoveLettering = 168;
// Of the caption set.
constexpr uint16_t kPutCaption = 73;
constexpr uint16_t kTakeCaption = 0;

}  // namespace

// The request is returned after sending so that the caller can attach a further listener, as
// btnDidClick does.
StrengEquipMountNetMsg* StrengthenCommonPackDec::mount(NetMsgListener* listener, const StrengRequestComPart& piece,
                                                       uint8_t hole, uint32_t gemTemplateId) {
    auto* message = streng::about<StrengEquipMountNetMsg>(piece, hole, gemTemplateId);
    streng::request(message, listener);
    return message;
}

StrengGemUnMountNetMsg* StrengthenCommonPackDec::unmount(NetMsgListener* listener, const StrengRequestComPart& piece,
                                                         uint8_t hole) {
    auto* message = streng::about<StrengGemUnMountNetMsg>(piece, hole);
    streng::request(message, listener);
    return message;
}

// The equipment must not be null. The values stay until the next call, so call this again whenever
// another hole or piece is chosen.
void StrengthenCommonPackDec::setMountRequestInfo(uint64_t ownerId, uint8_t hole,
                                                  const ItemDataAndItemDetail* equipment) {
    piece_ = streng::partOf(ownerId, *equipment);
    hole_ = hole;
}

std::string StrengthenCommonPackDec::ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) {
    if (!grid->getPackData()) {
        return {};
    }
    if (kind == PACKSACK_UE_CONTAINER) {
        return "llj1";
    }
    // Indexes count from 0 and names from 1: the last cell of a page, index 15, is "16". Other
    // kinds get an empty name.
    return kind == PACKSACK_UE_PAGE || kind == PACKSACK_UE_ITEM ? std::to_string(index + 1) : std::string();
}

tEItemDetaiBtnType StrengthenCommonPackDec::bindButton(const std::string& name, ItemDetailTempNetMsg* message) {
    if (name != "but1" || hasOwner_) {
        return kItemBtnNone;
    }
    // A gem in a hole is known only by its template.
    return message->as<VipItemDetailNetMsg>() ? kItemBtnGemRemove : kItemBtnGemInlay;
}

void StrengthenCommonPackDec::btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg*) {
    if (type == kItemBtnGemInlay || type == kItemBtnGemRemove) {
        const uint16_t picture = type == kItemBtnGemInlay ? kInlayLettering : kRemoveLettering;
        ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
        button->setImgTextDown(decoder.createUILayerImageFromAtlas(atlas::kPath, kLetteringSet, picture));
        button->setImgTextUp(decoder.createUILayerImageFromAtlas(atlas::kPath, kLetteringSet, picture));
        // The lettering is a picture, so the button's own text is blanked to keep the two from
        // overlapping.
        button->setText({});
    } else if (type == kItemBtnSourcePut || type == kItemBtnSourceTake) {
        const uint16_t picture = type == kItemBtnSourcePut ? kPutCaption : kTakeCaption;
        if (engine::Node* caption = UtilExt::setTextInfoByPic(button, picture, itemart::kCaptionSet)) {
            // Half the button's height plus half the caption's, less 2: heights of 40 and 20 give
            // 28.
            caption->setPositionY((button->getContentSize().height + caption->getContentSize().height) / 2 - 2);
        }
    }
}

void StrengthenCommonPackDec::btnDidClick(MenuController*, tEItemDetaiBtnType type, ItemDetailTempNetMsg* message,
                                          NetMsgListener* listener) {
    // Setting a gem needs its template from the detail, so without one the click does nothing.
    // Removal needs only the stored piece and hole.
    if (type == kItemBtnGemInlay && message->getDetailData()) {
        NewSendHandler::addNetMsgListener(mount(listener, piece_, hole_, message->getDetailData()->tempId), this);
    } else if (type == kItemBtnGemRemove) {
        NewSendHandler::addNetMsgListener(unmount(listener, piece_, hole_), this);
    }
}

void StrengthenCommonPackDec::onReceived(NormalNetMsg* message) {
    // Null for anything but a removal. Past the next test, null therefore means that a gem was
    // set.
    const auto* removal = message->as<StrengGemUnMountNetMsg>();
    if (!message->succeeded() || (!removal && !message->as<StrengEquipMountNetMsg>())) {
        return;
    }
    if (!removal) {
        playSound(Sound::EquipUp);
    } else if (removal->getShowResult()) {
        playSound(Sound::EquipDown);
        TopMessage::getInstance()->setInfo(removal->getResultText());
    }
    // The window may have closed before the answer came.
    if (const StrengthenCommon* window = StrengthenCommon::getInstance()) {
        window->getMountModule()->refreshCurSelectItem();
    }
}

}  // namespace velora
