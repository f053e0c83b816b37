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

constexpr int kFirstRowTag = 100;
constexpr float kTopMargin = 5;
constexpr int kDescriptionTag = 4095;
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
        prompt->getLabel()->runAction(act::repeatForever(
            act::sequence(act::fadeOut(0.6f), act::delay(0.15f), act::fadeIn(0.6f), act::delay(0.15f))));
    }
}

void drawClaimed(const ui::NamedComponents& row, const std::string& rewardText) {
    row.setShown("ywc", true);
    if (auto* holder = row.getUENode("ch1"); holder && row.getUENode("ch") && !rewardText.empty()) {
        row.setShown("ch", true);
        holder->setVisible(true);
        TextShow* text = TextShow::node(holder->getWidth());
        text->setUntrustedText("<f size = 22>" + rewardText + "</f>", vl::TextAnchor::Center);
        holder->addChild(text);
    }
    if (auto *description = row.getUENode(kDescription), *mark = row.getUENode(kClaimedMark); description && mark) {
        description->setAnchorPoint({0, 0.5f});
        description->setPosition(mark->getPosition());
    }
}

}  // namespace

RewardList::RewardList(AchieveUI& window, vl::UIScrollView& view, const char* rowTemplate)
    : window_(window), view_(view), rowTemplate_(rowTemplate) {
    view_.setVisible(false);
}

void RewardList::placeRows(size_t count) {
    while (rowCount_ > 0) {
        view_.removeComponentByTag(kFirstRowTag + --rowCount_);
    }
    for (; rowCount_ < static_cast<int>(count); ++rowCount_) {
        auto* copy = ui::UEEditDecode::getInstance()->copyWithSurface(window_.getSurface(), rowTemplate_,
                                                                      kFirstRowTag + rowCount_);
        if (!copy) {
            break;
        }
        copy->setPositionY(copy->getContentSize().height * static_cast<float>(rowCount_) + kTopMargin);
        view_.addComponent(copy);
    }
    if (count > 0) {
        view_.setVisible(true);
        window_.setShown(rowTemplate_, false);
    }
    view_.resetBounds();
}

ui::Descendants RewardList::row(size_t index) const {
    return ui::Descendants(view_.getComponentByTag(kFirstRowTag + static_cast<int>(index)));
}

size_t RewardList::rowOf(const vl::UICompoment* touched) {
    return static_cast<size_t>(touched->getTag() - kFirstRowTag);
}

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
    if (window_.getMainTypeID() == 0) {
        window_.setMainTypeID(static_cast<int>(categories_.front().typeId));
    }
    placeRows(categories_.size());
    for (size_t index = 0; index < categories_.size(); ++index) {
        drawIcon(row(index), categories_[index]);
        row(index).setEnabled(kCategoryToggle, true);
    }
    updateList();
    window_.reqSubReward(window_.getMainTypeID());
}

void MainRewardList::updateList() const {
    for (size_t index = 0; index < categories_.size(); ++index) {
        drawTitle(row(index), categories_[index]);
        row(index).setChecked(kCategoryToggle, isSelected(categories_[index]));
    }
}

void MainRewardList::drawTitle(const ui::NamedComponents& row, const MainReward& category) {
    const bool claimable = category.canAwardNum != 0;
    row.setShown("jb", claimable);
    row.setShown("jb1", claimable);
    if (claimable) {
        UtilExt::setCornerInfoByPic(row.getUENode("jb1"), category.canAwardNum, -1);
    }
}

void MainRewardList::drawIcon(const ui::NamedComponents& row, const MainReward& category) {
    quests::addCentredPicture(row.getUENode("txx"),
                              "ui_edit/res/big_picture/cj/cj_" + std::to_string(category.iconId) + ".png");
}

void MainRewardList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (const size_t index = rowOf(component); name == kCategoryToggle && index < categories_.size()) {
        if (!isSelected(categories_[index])) {
            window_.reqSubReward(static_cast<int>(categories_[index].typeId));
        }
        updateList();
    }
}

void SubRewardList::createList(bool scrollToTop) {
    if (scrollToTop) {
        view_.lookAt(0, 0, false);
    }
    placeRows(achievements_.size());
    for (size_t index = 0; index < achievements_.size(); ++index) {
        drawTitle(row(index), achievements_[index]);
        drawProg(row(index), achievements_[index]);
        drawItem(row(index), achievements_[index]);
    }
}

void SubRewardList::drawTitle(const ui::NamedComponents& row, const SubReward& achievement) {
    row.setText("tesy1", achievement.name);
    row.setText("tesy2", quests::fraction(achievement.nameNum, achievement.nameMax));
    if (auto* holder = row.getUENode(kDescription)) {
        TextShow* text = TextShow::node(holder->getWidth());
        text->setFont(22, "song");
        text->setText(achievement.desc, 0xFFFFFF, vl::TextAnchor::Center);
        holder->addChild(text, 0, kDescriptionTag);
    }
}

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
        row.setText("exp1", quests::fraction(achievement.progress, achievement.progressMax));
        row.setGauge("exp", static_cast<float>(achievement.progress), static_cast<float>(achievement.progressMax));
    }
}

void SubRewardList::drawItem(const ui::NamedComponents& row, const SubReward& achievement) {
    const bool owed = achievement.state != SubReward::kClaimed;
    const bool inDiamonds = achievement.diamond > 0;
    row.setShown("tesy4", owed);
    row.setShown(kItemSlot, owed && !inDiamonds);
    row.setShown("zs", owed && inDiamonds);
    row.setShown("sz1", owed && inDiamonds);
    row.setText("sz1", Money{achievement.diamond});
    if (auto* slot = row.getUENode(kItemSlot); slot && slot->isVisible()) {
        ItemShow* cell = ItemShow::createItemShow(-1, false, slot->getContentSize());
        cell->updateItem(achievement.iconId, achievement.count, achievement.quality);
        quests::addCentred(slot, cell);
    }
}

void SubRewardList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (rowOf(component) >= achievements_.size()) {
        return;
    }
    const SubReward& achievement = achievements_[rowOf(component)];
    if (name == kClaimArea) {
        window_.reqGetReward(static_cast<int>(achievement.id));
    } else if (name == kItemSlot) {
        openWindow(ItemDetail::create(new ItemDetailAchieve(achievement.itemId, achievement.itemType), this));
    }
}

}  // namespace velora
