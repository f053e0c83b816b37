/*
 * Founds a guild from a typed name and an emblem chosen by paging through a pane. `init` asks for
 * the price and the number of emblems, and the pane is filled only when they arrive. The name is
 * taken over when the text field loses its input, the emblem from the page in view.
 * `doCreateLegion` then asks about the price, and only the confirmed answer in `messageAction`
 * sends the request. Success records the new guild and replaces the parent window with the guild's
 * own.
 */
#include "Classes/guild/LegionCreate.h"

#include <numeric>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/PopUpUI2.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/guild/records/LegionSearchMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/base/Random.h"
#include "ui/Layout.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_jianli.gui.xml";
constexpr const char* kInput = "dw";
constexpr const char* kHint = "nei1";
constexpr const char* kEmblems = "hzj";
constexpr const char* kEmblemBox = "hzj1";
constexpr const char* kCreateOk = "create_ok";
constexpr float kInputFontSize = 22;
constexpr int kHorizontal = 1;
/// So far that the emblems move only through the page buttons.
constexpr float kDragStart = 5000;

constexpr TextId kNameMissing = guild::text(8);
constexpr TextId kPriceQuestion = guild::text(9);
constexpr TextId kUnderstood{TextTable::LimitAlert, 1};

/// The emblems from 0 in an order of their own.
std::vector<uint8_t> shuffledEmblems(uint8_t count) {
    std::vector<uint8_t> order(count);
    std::iota(order.begin(), order.end(), uint8_t{0});
    // Each round settles the last of the first n places by swapping it with a random one. With 4
    // emblems n runs 4, 3, 2 and settles places 3, 2 and 1, which leaves place 0 with the
    // remaining emblem. A count of 0 or 1 needs no round.
    for (int n = count; n >= 2; --n) {
        std::swap(order[n - 1], order[engine::Random::below(n)]);
    }
    return order;
}

}  // namespace

LegionCreate* LegionCreate::create(ui::VLFormBase* parent) {
    return engine::initialised(new LegionCreate, &LegionCreate::init, parent);
}

bool LegionCreate::init(ui::VLFormBase* parent) {
    NewSendHandler::listenTo<LegionCreateInfoNetMsg, LegionCreateNetMsg>(this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    parent_ = parent;
    guild::setUpNameField(getUETextInput(kInput), this, kInputFontSize);
    request(new LegionCreateInfoNetMsg);
    return true;
}

void LegionCreate::onReceived(NormalNetMsg* message) {
    // Without the price and emblems there is nothing to choose, so the parent closes. A failed
    // founding does nothing here, and the window keeps its name and emblem for another try.
    if (auto* info = message->as<LegionCreateInfoNetMsg>(); info && !info->succeeded()) {
        closeParent();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionCreate::onInfo, &LegionCreate::onCreated);
    }
}

void LegionCreate::onInfo(LegionCreateInfoNetMsg& info) {
    // Kept for the question in `doCreateLegion`, which names the same price as the window shows.
    price_ = info.getDiamond();
    initUIWithData(info.getIconNum(), price_);
}

void LegionCreate::initUIWithData(uint8_t iconNum, uint32_t diamond) {
    setText("hfs", Money{diamond});
    const auto* pane = find<vl_uiedit::UEScrollPan>(kEmblems);
    if (!pane) {
        return;
    }
    vl::UIScrollView* view = pane->getUIScrollView();
    emblems_ = view;
    view->setElasticityTime(2.0f);
    view->setViewPortAlignPage(true);
    view->setPageViewAttribute(true, true, 0);
    view->setMoveComplete(this, &LegionCreate::onPageChanged);
    view->setMoveThreshold(kDragStart);

    const std::vector<uint8_t> order = shuffledEmblems(iconNum);
    for (int position = 0; position < iconNum; ++position) {
        // Boxes are looked up by position and copied from the template only where none exists, so
        // a second reply fills the same boxes again.
        auto* box = dynamic_cast<vl_uiedit::UEComponent*>(view->getComponentByTag(position));
        if (!box) {
            box = copyTemplate(kEmblemBox, position);
            if (!box) {
                break;
            }
            view->addComponent(box);
        }
        box->setVisible(true);
        // A box carries two numbers: its tag is the page position, its user tag the emblem. With
        // the order 2, 0, 1 the box on page 0 has user tag 2 and shows emblem 2.
        box->setUEUserTag(order[position]);
        // The boxes lie side by side, one width apart: at a width of 100 they start at 0, 100 and
        // 200.
        box->setPositionX(static_cast<float>(box->getWidth() * position));
        box->setLayerImage(guild::largeEmblem(order[position]));
    }
    view->resetBounds();
    // Takes the emblem in view as the choice at once, so that the player need not turn a page
    // first.
    updatePageButton();
}

void LegionCreate::updatePageButton() {
    if (!emblems_) {
        return;
    }
    // The page index is used as the tag of the box, whose user tag gives the emblem to send. If no
    // box has that tag, the earlier choice stays.
    if (const auto* box =
            dynamic_cast<vl_uiedit::UEComponent*>(emblems_->getComponentByTag(emblems_->getPageIndex(kHorizontal)))) {
        emblem_ = static_cast<uint8_t>(box->getEditUserTag());
    }
}

void LegionCreate::turnPage(int step) {
    if (!emblems_) {
        return;
    }
    const int page = emblems_->getPageIndex(kHorizontal);
    // Pages count from 0, and turning wraps at both ends: of 4 emblems, left from page 0 leads to
    // 3 and right from 3 leads to 0. A single emblem stays on page 0 either way.
    const int last = emblems_->getComponentCount() - 1;
    int next = page + step;
    if (step < 0 && page < 1) {
        next = last;
    } else if (step > 0 && page >= last) {
        next = 0;
    }
    emblems_->setPageIndex(kHorizontal, next, false);
}

void LegionCreate::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "left") {
        turnPage(-1);
    } else if (name == "right") {
        turnPage(1);
    } else if (name == "fh") {
        doCreateLegion();
    }
}

void LegionCreate::doCreateLegion() {
    // `name_` holds what the field contained when it last lost its input, not what is being typed.
    if (name_.empty()) {
        PopUpUI2* dialog = PopUpUI2::createPopUpUI("cancelWait", kNameMissing.text(), nullptr);
        dialog->setOkButtonText(kUnderstood.text());
        dialog->setShowCloseButton(false);
        dialog->enqueue();
        return;
    }
    confirm(kPriceQuestion.format(Money{price_}), kCreateOk, "create_no");
}

void LegionCreate::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Any other answer to the price question sends nothing.
    if (actionName(event) == kCreateOk) {
        request(new LegionCreateNetMsg(name_, emblem_));
    }
}

void LegionCreate::onCreated(LegionCreateNetMsg& guild) {
    // The player's record takes the guild before the guild's window opens. The parameter does not
    // hide the namespace, as a name before `::` is looked up only among namespaces and types.
    guild::takeGuild(guild);
    closeParent();
    openWindow(LegionInfoMainUI::create(LegionInfoMainUI::kInfoTab));
}

void LegionCreate::closeParent() {
    if (parent_) {
        parent_->setClosed();
    }
}

void LegionCreate::attachWithIME(vl::UICompoment*) {
    // The hint makes way as soon as the field takes input, even before a letter is typed.
    setShown(kHint, false);
}

void LegionCreate::detachWithIME(vl::UICompoment*) {
    name_ = getText(kInput);
    // The hint comes back only over an empty field, so it never covers a typed name.
    setShown(kHint, name_.empty());
}

}  // namespace velora
