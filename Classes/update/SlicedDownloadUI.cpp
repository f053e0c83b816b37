/*
 * Shows the download rewards as a row of cards copied from a template, with either a claim or a
 * download button. init registers for the replies and requests the list; a successful list reply
 * reaches refreshContent through onReceived, which rebuilds the row and remembers one claimable
 * reward. The claim button sends that reward's id. The download button asks for confirmation
 * first, and the answer comes back through itemAction, which changes the scene.
 */
#include "Classes/update/SlicedDownloadUI.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/widgets/ColorLayers.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/update/SlicedDownloadMessages.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingjiang/ui_gengxin.gui.xml";
constexpr const char* kCardTemplate = "1";
constexpr const char* kCards = "waink";
constexpr const char* kDownloadHint = "sysj";
constexpr const char* kClaimHint = "sysj1";
constexpr const char* kClaimButton = "getbt1";
constexpr const char* kDownloadButton = "getbt2";
constexpr const char* kClaimSummary = "ljzx";

constexpr const char* kNotClaimableMark = "lq";
constexpr const char* kCardPicture = "zs";
constexpr const char* kCardToggle = "bt1";
constexpr const char* kCardNumber = "tx1";
constexpr const char* kPicturePath = "ui_edit/res/big_picture/hd/z_{0%d}.png";

constexpr const char* kDownloadAction = "slicedDownload";
constexpr TextId kSummaryText{TextTable::Award, 9};
constexpr TextId kRewardText{TextTable::Award, 10};
constexpr TextId kDownloadQuestion{TextTable::Award, 11};

constexpr engine::Color4B kDimming{0, 0, 0, 220};
constexpr int kFirstCardTag = 10;
constexpr float kCardGap = 5;
constexpr int kMostCentredCards = 5;

}  // namespace

bool SlicedDownloadUI::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Registered before requestUI sends, so the window is already listening when the reply
    // arrives.
    NewSendHandler::listenTo<SlicedDownloadUINetMsg, SlicedDownloadAwardNetMsg>(this);
    LayerColorScreen* dimming = LayerColorScreen::create(kDimming);
    dimming->setPosition(ui::UEEditDecode::getRealZeroPositon());
    addChild(dimming, -1);
    growFromTouch();
    setTag(kTag);
    requestUI();
    return true;
}

void SlicedDownloadUI::requestUI() {
    request(new SlicedDownloadUINetMsg);
}

void SlicedDownloadUI::onReceived(NormalNetMsg* message) {
    if (const auto* rewards = message->as<SlicedDownloadUINetMsg>(); rewards && message->succeeded()) {
        refreshContent(*rewards);
    }
}

// The count sizes the vector and must not be negative. Without the template or the canvas, the
// positions keep Point's default.
std::vector<engine::Point> SlicedDownloadUI::getItemPositon(int count) const {
    const engine::Node* card = getUENode(kCardTemplate);
    const engine::Node* cards = getUENode(kCards);
    std::vector<engine::Point> positions(count);
    if (card && cards) {
        const float step = card->getContentSize().width + kCardGap;
        // In a canvas 500 wide with a step of 105, three cards have one step to the centre and
        // land at 145, 250 and 355. From six cards on it is 0, so the first card sits at the
        // centre and the rest follow to its right.
        const float stepsToCentre = count <= kMostCentredCards ? static_cast<float>(count - 1) / 2 : 0;
        for (int i = 0; i < count; ++i) {
            positions[i] = {cards->getContentSize().width / 2 + (static_cast<float>(i) - stepsToCentre) * step,
                            card->getPositionY()};
        }
    }
    return positions;
}

void SlicedDownloadUI::refreshContent(const SlicedDownloadUINetMsg& reply) {
    const std::vector<SlicedDownloadDetail>& details = reply.getDetails();
    const int count = static_cast<int>(details.size());
    const std::vector<engine::Point> positions = getItemPositon(count);
    // The cards of an earlier reply go, those past this one's too.
    if (engine::Node* cards = getUECanvas(kCards)) {
        // Uses the count of the previous layout, so it has to run before shownCards_ is reset
        // below.
        for (int index = 0; index < shownCards_; ++index) {
            cards->removeChildByTag(kFirstCardTag + index);
        }
    }
    // Cards run to the right from the centre and nothing scrolls them: one that starts farther from the canvas's left
    // edge than the whole screen is wide, wider than the design on a long phone, is never seen, and a full reply would
    // lay out thousands of copies.
    const float screenWidth = engine::Director::instance().getScreenRect().size.width;
    shownCards_ = 0;
    // Positions only grow to the right, so the first one past the edge ends the row. From 250 in
    // steps of 105 on a screen 960 wide, seven cards fit, the last at 880.
    while (shownCards_ < count && positions[shownCards_].x < screenWidth) {
        ++shownCards_;
    }
    bool hasClaim = false;
    // Goes through all entries, not just those with a card, so a claimable reward beyond the edge
    // still switches the buttons. The last one wins: with entries 2 and 4 claimable, claimIndex_
    // ends as 4.
    for (int i = 0; i < count; ++i) {
        if (i < shownCards_) {
            addCard(details[i], i, positions[i]);
        }
        if (details[i].claimable) {
            hasClaim = true;
            claimIndex_ = i;
            claimAwardId_ = static_cast<int32_t>(details[i].awardId);
        }
    }

    setShown(kCardTemplate, false);
    setShown(kDownloadHint, !hasClaim);
    setShown(kDownloadButton, !hasClaim);
    setShown(kClaimHint, hasClaim);
    setShown(kClaimButton, hasClaim);
    // The index may stem from an earlier, longer reply: an index of 4 against three entries would
    // read past the end.
    const bool listed = claimIndex_ >= 0 && claimIndex_ < count;
    setText(kClaimSummary, listed ? kSummaryText.format(Money{details[claimIndex_].rewardValue}) : "");
}

void SlicedDownloadUI::addCard(const SlicedDownloadDetail& detail, int index, engine::Point position) {
    engine::Node* cards = getUECanvas(kCards);
    if (!cards) {
        return;
    }
    // The tag is how refreshContent finds the card again to remove it: index 0 gets 10, index 3
    // gets 13.
    engine::Node* copy = copyTemplate(kCardTemplate, kFirstCardTag + index);
    if (!copy) {
        return;
    }
    copy->setPosition(position);
    cards->addChild(copy);

    const ui::Descendants card(copy);
    card.setShown(kNotClaimableMark, !detail.claimable);
    card.setText(kCardNumber, detail.entryNumber);
    // Both labels carry the same amount, but of the two only tx2 is left visible below.
    for (const char* name : {"tx2", "tx4"}) {
        card.setText(name, kRewardText.format(Money{detail.rewardValue}));
    }
    for (const auto& [name, shown] : {std::pair("tx2", true), {"tx3", true}, {"tx4", false}, {"tx5", false}}) {
        card.setShown(name, shown);
    }
    // Serves as a mark rather than a control: checked means claimable, and it is disabled so that
    // a touch cannot change it.
    if (ui::UEPToggleButton* toggle = card.getUEToggleButton(kCardToggle)) {
        toggle->setTag(static_cast<int>(detail.awardId));
        toggle->setChecked(detail.claimable);
        toggle->setEnable(false);
    }
    if (engine::Node* frame = card.getUEImageBox(kCardPicture)) {
        frame->removeAllChildren();
        // Pictures count from 1, so the card at index 0 takes picture 1. If there is none, the
        // frame stays empty.
        if (engine::Sprite* picture = ui::UIResourcesManage::create(vl::stringFormat(kPicturePath, index + 1))) {
            // A negative scale on both axes turns the picture by 180 degrees without changing its
            // size.
            picture->setScale(-1);
            picture->setPosition(frame->getContentSize().center());
            frame->addChild(picture);
        }
    }
}

void SlicedDownloadUI::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    if (name == "close") {
        setClosed();
    } else if (name == kDownloadButton) {
        confirm(kDownloadQuestion.text(), kDownloadAction, "cancel");
    } else if (name == kClaimButton && claimIndex_ >= 0 && claimAwardId_ >= 0) {
        request(new SlicedDownloadAwardNetMsg(claimAwardId_));
    }
}

// messageAction forwards here as well, so an answer takes effect by either route. Cancelling
// carries another action name and changes nothing.
void SlicedDownloadUI::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kDownloadAction) {
        SendHandler::offLine();
        MainController::getInstance()->changeScene(GAMESTATE_SLICED_DOWNLOAD);
    }
}

}  // namespace velora
