/*
 * Draws the category list and the achievement list of the window from recycled rows. The window
 * stores new entries with setListData and then calls createList; placeRows passes the count to
 * RecycledRows, which calls back fillRow and kindOf for the rows it needs. Creating the category
 * list also requests the achievements of the selected category, and so leads to the filling of the
 * other list. Touches go the opposite way: rowOf turns a component into an entry index, and the
 * list asks the window to send the request.
 */
#include "Classes/quests/achievements/RewardLists.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/achievements/AchieveUI.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr float kTopMargin = 5;
constexpr int kTemplateTag = -1;
// What a row's fill adds to it, found again when the row is filled for another entry. The rows' own components carry
// their entries' indices, which are never negative.
constexpr int kDescriptionTag = -2;
constexpr int kRewardTextTag = -3;
constexpr int kIconTag = -4;
constexpr int kItemTag = -5;
constexpr const char* kCategoryToggle = "bt";
constexpr const char* kClaimArea = "nk";
constexpr const char* kItemSlot = "wpk";
constexpr const char* kDescription = "tesy3";
constexpr const char* kClaimPrompt = "tesy5";
constexpr const char* kClaimedMark = "tesy6";

void flash(ui::UEPLabel* prompt) {
    namespace act = engine::act;
    if (prompt && prompt->getLabel()) {
        prompt->setEnableTransForm(true);
        // A row can be filled many times, and without this each fill would add another endless
        // loop to the label. One cycle takes 0.6 + 0.15 + 0.6 + 0.15 = 1.5 seconds.
        prompt->getLabel()->stopAllActions();
        prompt->getLabel()->runAction(act::repeatForever(
            act::sequence(act::fadeOut(0.6f), act::delay(0.15f), act::fadeIn(0.6f), act::delay(0.15f))));
    }
}

void drawClaimed(const ui::NamedComponents& row, const std::string& rewardText) {
    row.setShown("ywc", true);
    row.setShown("ch", false);
    // Hidden first and shown again only if there is a reward text to put in it.
    row.setShown("ch1", false);
    if (auto* holder = row.getUENode("ch1")) {
        // The row may still hold the text of the claimed entry it showed before.
        holder->removeChildByTag(kRewardTextTag);
    }
    if (auto* holder = row.getUENode("ch1"); holder && row.getUENode("ch") && !rewardText.empty()) {
        row.setShown("ch", true);
        holder->setVisible(true);
        TextShow* text = TextShow::node(holder->getWidth());
        text->setUntrustedText("<f size = 22>" + rewardText + "</f>", vl::TextAnchor::Center);
        holder->addChild(text, 0, kRewardTextTag);
    }
    // The description takes the place of the mark. Nothing moves it back or hides "ywc" again,
    // which works because kindOf keeps a claimed row for claimed entries.
    if (auto *description = row.getUENode(kDescription), *mark = row.getUENode(kClaimedMark); description && mark) {
        description->setAnchorPoint({0, 0.5f});
        description->setPosition(mark->getPosition());
    }
}

}  // namespace

RewardList::RewardList(AchieveUI& window, vl::UIScrollView& view, const char* rowTemplate)
    : window_(window), view_(view), rowTemplate_(rowTemplate) {
    view_.setVisible(false);
    vl_uiedit::UEComponent* pattern = window_.getUENode(rowTemplate_);
    if (pattern) {
        // The template may lie in the list: it takes a tag that no row has.
        pattern->setTag(kTemplateTag);
    }
    // The callbacks capture this and reach the virtual fillRow and kindOf, so they must not run
    // before the derived list is built. The rows belong to the list, which keeps the captured
    // pointer valid for them.
    rows_ = std::make_unique<ui::RecycledRows>(
        &view_, engine::Point(pattern ? pattern->getPositionX() : 0, kTopMargin),
        [this](int tag, int) -> engine::Node* {
            return ui::UEEditDecode::getInstance()->copyWithSurface(window_.getSurface(), rowTemplate_, tag);
        },
        [this](engine::Node& row, int index) { fillRow(ui::Descendants(&row), static_cast<size_t>(index)); },
        [this](int index) { return kindOf(static_cast<size_t>(index)); });
}

void RewardList::placeRows(size_t count) {
    rows_->setCount(static_cast<int>(count));
    // A count of 0 leaves the visibility as it was, so a list that never had entries stays hidden.
    if (count > 0) {
        view_.setVisible(true);
        window_.setShown(rowTemplate_, false);
    }
    view_.resetBounds();
}

void RewardList::refillRows() const {
    rows_->refill();
}

// A tag alone proves little, since a component elsewhere may carry the same number. If a button
// outside this list has tag 3, row 3 may be found, but the walk up the button's parents never
// meets it and the result is SIZE_MAX. The window passes its touches to both lists, so this check
// also tells them apart.
size_t RewardList::rowOf(const vl::UICompoment* touched) const {
    const engine::Node* row = touched ? rows_->rowAt(touched->getTag()) : nullptr;
    for (const engine::Node* node = touched; row && node; node = node->getParent()) {
        if (node == row) {
            return static_cast<size_t>(touched->getTag());
        }
    }
    return SIZE_MAX;
}

// The pointer leads into categories_ and is valid only until the next setListData.
MainReward* MainRewardList::findCategory(uint32_t typeId) {
    const auto found = std::ranges::find(categories_, typeId, &MainReward::typeId);
    return found != categories_.end() ? &*found : nullptr;
}

bool MainRewardList::isSelected(const MainReward& category) const {
    return static_cast<int>(category.typeId) == window_.getMainTypeID();
}

void MainRewardList::createList() {
    if (categories_.empty()) {
        return;
    }
    // The first category is selected before the rows are filled, so its toggle is already checked
    // on the first drawing. An empty list returns earlier and sends no request.
    if (window_.getMainTypeID() == 0) {
        window_.setMainTypeID(static_cast<int>(categories_.front().typeId));
    }
    placeRows(categories_.size());
    window_.reqSubReward(window_.getMainTypeID());
}

void MainRewardList::updateList() const {
    refillRows();
}

void MainRewardList::fillRow(const ui::NamedComponents& row, size_t index) {
    // setListData replaces the entries before createList passes on the new count, so a row may
    // briefly have an index past the end.
    if (index >= categories_.size()) {
        return;
    }
    drawIcon(row, categories_[index]);
    row.setEnabled(kCategoryToggle, true);
    drawTitle(row, categories_[index]);
    row.setChecked(kCategoryToggle, isSelected(categories_[index]));
}

void MainRewardList::drawTitle(const ui::NamedComponents& row, const MainReward& category) {
    const bool claimable = category.canAwardNum != 0;
    // Set in both directions, because the row may have shown a category with another count.
    row.setShown("jb", claimable);
    row.setShown("jb1", claimable);
    if (claimable) {
        UtilExt::setCornerInfoByPic(row.getUENode("jb1"), category.canAwardNum, -1);
    }
}

void MainRewardList::drawIcon(const ui::NamedComponents& row, const MainReward& category) {
    engine::Node* holder = row.getUENode("txx");
    if (holder) {
        holder->removeChildByTag(kIconTag);
    }
    // Icon 7 is loaded from cj_7.png. The tag set below is what lets the next fill find and remove
    // this icon.
    if (engine::Sprite* icon = quests::addCentredPicture(
            holder, "ui_edit/res/big_picture/cj/cj_" + std::to_string(category.iconId) + ".png")) {
        icon->setTag(kIconTag);
    }
}

void MainRewardList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (const size_t index = rowOf(component); name == kCategoryToggle && index < categories_.size()) {
        // A tap on the selected category sends nothing.
        if (!isSelected(categories_[index])) {
            window_.reqSubReward(static_cast<int>(categories_[index].typeId));
        }
        // Sets the toggles from the window's category again. That changes only when the reply
        // arrives, so until then the check stays on the old category.
        updateList();
    }
}

void SubRewardList::createList(bool scrollToTop) {
    // The window asks for this when the category has changed. A refresh after a claim keeps the
    // scroll position.
    if (scrollToTop) {
        view_.lookAt(0, 0, false);
    }
    placeRows(achievements_.size());
}

void SubRewardList::fillRow(const ui::NamedComponents& row, size_t index) {
    if (index >= achievements_.size()) {
        return;
    }
    drawTitle(row, achievements_[index]);
    drawProg(row, achievements_[index]);
    drawItem(row, achievements_[index]);
}

int SubRewardList::kindOf(size_t index) const {
    // The state itself is the kind, so a row is passed on only between entries of equal state. An
    // index past the end counts as 0.
    return index < achievements_.size() ? achievements_[index].state : 0;
}

void SubRewardList::drawTitle(const ui::NamedComponents& row, const SubReward& achievement) {
    row.setText("tesy1", achievement.name);
    row.setText("tesy2", quests::fraction(achievement.nameNum, achievement.nameMax));
    if (auto* holder = row.getUENode(kDescription)) {
        holder->removeChildByTag(kDescriptionTag);
        TextShow* text = TextShow::node(holder->getWidth());
        text->setFont(22, "song");
        text->setText(achievement.desc, 0xFFFFFF, vl::TextAnchor::Center);
        holder->addChild(text, 0, kDescriptionTag);
    }
}

// Sets the parts that depend on the state. The claim area takes touches only while the reward can
// be claimed, and "cjwc" stands for a claimed entry without a reward text, since drawClaimed shows
// the text otherwise.
void SubRewardList::drawProg(const ui::NamedComponents& row, const SubReward& achievement) {
    const uint8_t state = achievement.state;
    row.setShown("exp", state == SubReward::kInProgress);
    row.setShown("exp1", state == SubReward::kInProgress);
    row.setShown(kClaimPrompt, state == SubReward::kClaimable);
    row.setEnabled(kClaimArea, state == SubReward::kClaimable);
    row.setShown(kClaimedMark, state == SubReward::kClaimed);
    row.setShown("cjwc", state == SubReward::kClaimed && achievement.rewardText.empty());
    if (state == SubReward::kClaimable) {
        flash(row.getUELabel(kClaimPrompt));
    } else if (state == SubReward::kClaimed) {
        drawClaimed(row, achievement.rewardText);
    } else {
        // With 3 of 10 done the text is "3/10" and the gauge gets the same two numbers.
        row.setText("exp1", quests::fraction(achievement.progress, achievement.progressMax));
        row.setGauge("exp", static_cast<float>(achievement.progress), static_cast<float>(achievement.progressMax));
    }
}

// Shows what is still to be had, as diamonds or as an item but not both. An unclaimed entry with
// 50 diamonds shows "zs" and "sz1" and hides the slot, one with 0 diamonds shows the slot, and a
// claimed one shows neither.
void SubRewardList::drawItem(const ui::NamedComponents& row, const SubReward& achievement) {
    const bool owed = achievement.state != SubReward::kClaimed;
    const bool inDiamonds = achievement.diamond > 0;
    row.setShown("tesy4", owed);
    row.setShown(kItemSlot, owed && !inDiamonds);
    row.setShown("zs", owed && inDiamonds);
    row.setShown("sz1", owed && inDiamonds);
    row.setText("sz1", Money{achievement.diamond});
    auto* slot = row.getUENode(kItemSlot);
    if (slot) {
        // The old cell goes even if the new entry needs none.
        slot->removeChildByTag(kItemTag);
    }
    // Visibility was decided just above, so no cell is built for diamonds or for a claimed entry.
    if (slot && slot->isVisible()) {
        ItemShow* cell = ItemShow::createItemShow(-1, false, slot->getContentSize());
        cell->updateItem(achievement.iconId, achievement.count, achievement.quality);
        // Set before the cell is added, because addCentred passes the node's tag on to addChild.
        cell->setTag(kItemTag);
        quests::addCentred(slot, cell);
    }
}

void SubRewardList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    // A touch outside the rows gives SIZE_MAX, which this comparison rejects together with any
    // index past the end.
    if (rowOf(component) >= achievements_.size()) {
        return;
    }
    const SubReward& achievement = achievements_[rowOf(component)];
    if (name == kClaimArea) {
        // Only the achievement's id is given here; the window adds the category whose achievements
        // are listed.
        window_.reqGetReward(static_cast<int>(achievement.id));
    } else if (name == kItemSlot) {
        openWindow(ItemDetail::create(new ItemDetailAchieve(achievement.itemId, achievement.itemType), this));
    }
}

}  // namespace velora
