/*
 * Sends the fee question while the window is being created and fills the window only when a
 * successful reply arrives; a failed reply closes it. The reply is kept, because its type later
 * decides which purchase the agreeing button sends.
 */
#include "Classes/items/ExtendPackSize.h"

#include "Classes/gameui/text/TextShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr TextId kAgree{TextTable::Menu, 141};
constexpr TextId kDecline{TextTable::Menu, 142};

}  // namespace

ExtendPackSize* ExtendPackSize::create(AddSizeFeeCommon* question, Packsack* grid) {
    return engine::initialised(new ExtendPackSize, &ExtendPackSize::initUIAndRequest, question, grid);
}

ExtendPackSize::~ExtendPackSize() = default;

bool ExtendPackSize::initUIAndRequest(AddSizeFeeCommon* question, Packsack* grid) {
    grid_ = grid;
    requestQuietly(question);
    return true;
}

void ExtendPackSize::onReceived(NormalNetMsg* message) {
    if (auto* fee = dynamic_cast<AddSizeFeeCommon*>(message)) {
        fee->succeeded() ? fillDataToUI(fee) : setClosed();
    }
}

void ExtendPackSize::fillDataToUI(AddSizeFeeCommon* reply) {
    // The layout is loaded only here, so its buttons cannot be touched before fee_ holds the reply
    // that buy() reads.
    if (!loadLayout("kuang/ui_tanchu.gui.xml")) {
        setClosed();
        return;
    }
    fee_ = reply;
    setText("but1", kAgree);
    setText("but2", kDecline);
    if (vl::UICompoment* content = getUENode("neikuang")) {
        TextShow* text = TextShow::node(content->getWidth());
        text->setUntrustedText("<f>" + reply->getFeeText() + "</f>", vl::TextAnchor::Center);
        text->setPosition(0, content->getContentSize().height / 2);
        content->addChild(text);
    }
}

void ExtendPackSize::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "but1") {
        buy();
    }
    if (name == "but1" || name == "but2" || name == "close") {
        setClosed();
    }
}

void ExtendPackSize::buy() const {
    // The kind of fee reply tells the warehouse from the bag. Only the warehouse purchase names an
    // NPC, taken from the reply.
    if (const auto* warehouseFee = fee_->as<StorePackAddSizeFeeNetMsg>()) {
        auto* purchase = new StorePackAddSizeNetMsg;
        purchase->setNpcId(warehouseFee->getNpcId());
        // The grid listens for the outcome, not this window, which closes right after the call.
        NewSendHandler::sendNetMsg(purchase, grid_, true, true);
    } else {
        NewSendHandler::sendNetMsg(new PacksackAddSizeNetMsg, grid_, true, true);
    }
}

}  // namespace velora
