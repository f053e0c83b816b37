/*
 * Drives one row of the activity list by finding the layout's parts by name and showing, moving or
 * recolouring them. The row does not remember whether it is unfolded; the caller passes that in
 * each time. describe and showState come first, then setUnFold or showPartly, because these go by
 * what showState leaves behind: the visibility of the join button, the detail screen and the over
 * flag. The header, the join button and the body's state text are used without a null check, so
 * isWhole must have passed before any of this.
 */
#include "Classes/quests/activities/ActivityItem.h"

#include <algorithm>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kHeader = "cn";
constexpr const char* kBody = "nkk1";
constexpr const char* kUnfoldedLine = "xian1";
constexpr const char* kFoldedLine = "xian2";
constexpr const char* kHours = "tx4";
constexpr const char* kName = "tx5";
constexpr const char* kHeaderState = "tx6";
constexpr const char* kBodyState = "tx7";
constexpr const char* kJoinButton = "an1";
constexpr const char* kDetailButton = "xqan";
constexpr int kDescriptionTag = 0xFFFF;
constexpr int kStandingText = 3;
constexpr float kLineInset = 5;
constexpr float kRoomForDetails = 40;
constexpr float kDetailGap = 11;

}  // namespace

// Size and positions are taken from the layout before anything moves, as the values to return to.
// yOf looks through parts_, so parts_ has to stay declared ahead of the three positions in the
// class.
ActivityItem::ActivityItem(vl_uiedit::UEComponent* node)
    : node_(node),
      parts_(node),
      fullWidth_(node->getWidth()),
      fullHeight_(node->getHeigh()),
      stateY_(yOf(kBodyState)),
      unfoldedLineY_(yOf(kUnfoldedLine)),
      foldedLineY_(yOf(kFoldedLine)) {
    node->setVisible(true);
    // While the row is lower than its full height, clipping cuts off what lies outside it.
    node->setClipBounds(true);
}

ActivityItem::~ActivityItem() = default;

// The body and the description area are not asked for here: the code that uses them tests for null
// and goes without.
bool ActivityItem::isWhole() const {
    return std::ranges::all_of(std::initializer_list{kHeader, kHours, kName, kHeaderState, kBodyState, kJoinButton},
                               [this](const char* name) { return parts_.getUENode(name) != nullptr; });
}

// A missing part counts as lying at 0, and setY passes over a missing part, so a layout without
// the separator lines still works.
float ActivityItem::yOf(const char* name) const {
    const engine::Node* part = parts_.getUENode(name);
    return part ? part->getPositionY() : 0;
}

void ActivityItem::setY(const char* name, float y) const {
    if (engine::Node* part = parts_.getUENode(name)) {
        part->setPositionY(y);
    }
}

engine::Size ActivityItem::sizeWhen(bool unfolded) const {
    return unfolded ? engine::Size{fullWidth_, fullHeight_} : parts_.getUENode(kHeader)->getContentSize();
}

void ActivityItem::describe(const ActivityUnit& unit, const std::string& hours) const {
    parts_.getUENode(kHeader)->setClipBounds(false);
    parts_.setText(kHours, hours);
    parts_.setText(kName, unit.name);
    parts_.setPicture("1", "big_picture/hd/hd_" + std::to_string(unit.pictureId) + ".jpg");
    // The text is made once per row and found again by its tag, so a row reused for another
    // activity does not stack a second text on the first.
    if (auto* area = parts_.getUENode("tx2")) {
        auto* text = area->getChildByTag<TextShow>(kDescriptionTag);
        if (!text) {
            text = TextShow::node(area->getWidth());
            area->addChild(text, 0, kDescriptionTag);
        }
        text->clearText();
        text->setText(unit.desc, 0xFFFFFF);
    }
}

void ActivityItem::showState(uint32_t kind, uint8_t state, int detailScreen) {
    kind_ = kind;
    detailScreen_ = detailScreen;
    over_ = state == ActivityUnit::kOver;
    const bool standing = kind == ActivityUnit::kStanding;
    const bool underWay = state == ActivityUnit::kUnderWay;
    const vl::Color plain = over_ ? UtilExt::kTextGrey : vl::COLOR_WHITE;
    const vl::Color running = standing ? UtilExt::kTextGrey : vl::COLOR_GREEN;
    // A standing activity takes entry 3 whatever its state; any other takes the entry numbered
    // like its state.
    const std::string words =
        GlobalConfig::getString(kActivityConfig, "state_text", std::to_string(standing ? kStandingText : state));
    parts_.setText(kHeaderState, words, underWay ? running : plain);
    parts_.setText(kBodyState, words, underWay ? running : plain);
    parts_.setTextColor(kHours, plain);
    parts_.setTextColor(kName, plain);
    // This is more than display: beginUnfolding reads the button's visibility back to decide
    // between the join button and the details.
    parts_.setShown(kJoinButton, underWay && !standing && kind != ActivityUnit::kNoJoining);
    parts_.setShown(kDetailButton, false);
}

void ActivityItem::beginUnfolding() const {
    if (engine::Node* body = parts_.getUENode(kBody)) {
        body->setChildrenVisible(true);
    }
    const bool joinable = parts_.getUENode(kJoinButton)->isVisible();
    const bool hasDetails = !joinable && detailScreen_ != 0 && parts_.getUENode(kDetailButton);
    parts_.setShown(kUnfoldedLine, false);
    parts_.setTextColor(kName, vl::COLOR_YELLOW);
    // The header keeps its state; the body repeats it where there is no button to join.
    if (joinable) {
        parts_.setShown(kHeaderState, true);
    }
    parts_.setShown(kBodyState, !joinable);
    parts_.setShown(kDetailButton, hasDetails);
    // Counted from the layout's position, not the current one, so repeated calls do not push the
    // text further each time. With stateY_ 100, a text 20 high and details to offer, the text goes
    // to 60 and the button to 60 + 20 + 11 = 91.
    setY(kBodyState, hasDetails ? stateY_ - kRoomForDetails : stateY_);
    setY(kDetailButton, yOf(kBodyState) + parts_.getUENode(kBodyState)->getContentSize().height + kDetailGap);
}

void ActivityItem::setUnFold(bool unfold) const {
    if (unfold) {
        beginUnfolding();
    } else {
        if (engine::Node* body = parts_.getUENode(kBody)) {
            body->setChildrenVisible(false);
        }
        parts_.setShown(kHeader, true);
        parts_.setShown(kHeaderState, true);
        parts_.setTextColor(kName, over_ ? UtilExt::kTextGrey : vl::COLOR_WHITE);
    }
    parts_.setShown(kUnfoldedLine, unfold);
    parts_.setShown(kFoldedLine, !unfold);
    // showPartly moves one of the lines along with the row's edge; both go back to their layout
    // positions here.
    setY(kUnfoldedLine, unfoldedLineY_);
    setY(kFoldedLine, foldedLineY_);
    node_->setContentSize(sizeWhen(unfold));
}

void ActivityItem::showPartly(bool unfold, float height) const {
    // Unfolding starts from the folded row with its body shown; folding from the unfolded row.
    if (unfold) {
        setUnFold(false);
        beginUnfolding();
    } else {
        setUnFold(true);
    }
    // Only the line that is visible on this way is moved: at a height of 160 it lies at 155.
    // Position and size are set last, because setUnFold has just reset both.
    setY(unfold ? kFoldedLine : kUnfoldedLine, height - kLineInset);
    node_->setContentSize({sizeWhen(unfold).width, height});
}

}  // namespace velora
