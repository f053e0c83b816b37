/*
 * Carries changes of guild membership into the player's record and onto his hero, and fills
 * scrolling lists from a template row. takeGuild and leaveGuild change the record first and then
 * show its name on the hero; takeGuild also withdraws the notice that tellApplied left. RowList
 * copies the template through RecycledRows and keeps the last fill function, so that rows made
 * later and rows left after a removal are filled by the same rule. The chosen index is kept by the
 * list and not by its rows, as a row can come to show another entry.
 */
#include "Classes/guild/GuildKit.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/guild/records/LegionStateMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/MapType.h"
#include "ui/Layout.h"
#include "ui/components/UEPComponents.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora::guild {
namespace {

constexpr uint16_t kMostNameCharacters = 6;

/// The line that told the player of his last application, which may still show.
std::string& applicationLine() {
    static std::string line;
    return line;
}

/// The hero's head names his guild.
void showOnTheHero(const UserData& record) {
    if (GameWorld* world = GameWorld::current(); world && world->user) {
        world->user->setLegionName(record.getLegionName());
        // The setting can turn the name on here but does not turn it off, so a name already shown
        // stays.
        if (GameSetData::getInstance()->isPlayerInfo()) {
            world->user->setShowName(true);
        }
    }
}

}  // namespace

bool hasRight(uint32_t right) {
    // One shared bit is enough: asking for 6 with a right of 2 gives true. Asking for 0 gives
    // false, as does having no record yet.
    return MainController::userData && (MainController::userData->getLegionRight() & right) != 0;
}

void tellApplied(const std::string& guildName) {
    // One line is remembered, so a second application replaces the first and is the one that
    // takeGuild withdraws.
    applicationLine() = kApplied.format(guildName);
    tellGoodNews(applicationLine());
}

void takeGuild(const LegionStateNetMsg& guild) {
    // Needs a player record; unlike hasRight, this does not test for one.
    UserData& record = *MainController::userData;
    record.setLegionId(guild.getLegionId());
    record.setLegionName(guild.getLegionName());
    record.setLegionIcon(guild.getLegionIcon());
    record.setLegionRank(guild.getLegionRank());
    record.setLegionRight(guild.getLegionRight());
    record.setLegionRankName(guild.getLegionRankName());
    showOnTheHero(record);
    // An id of 0 leaves the notice of the application standing. Otherwise it is withdrawn by its
    // exact text, so the text is cleared after that.
    if (guild.getLegionId() != 0 && !applicationLine().empty()) {
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->withdrawWarning(applicationLine());
        }
        applicationLine().clear();
    }
}

void leaveGuild() {
    UserData& record = *MainController::userData;
    record.clearMyLegion();
    showOnTheHero(record);
}

std::string smallEmblem(uint32_t icon) {
    // Icons count from 0 and their pictures from 1, so icon 0 takes picture 1.
    return vl::stringFormat("big_picture/juntuan/jtx_{0%d}.png", icon + 1);
}

std::string largeEmblem(uint8_t icon) {
    return vl::stringFormat("big_picture/juntuan/jtd_{0%d}.png", icon + 1);
}

bool isOnGuildMap() {
    return MainController::userData && MainController::userData->getMapType() == kMapTypeLegion;
}

// A button inside a row tells which row it belongs to by its own tag, which choose reads as an
// index, so the tag goes to the whole subtree and not just to its root.
void tagAll(engine::Node* node, int tag) {
    node->setTag(tag);
    node->forEachChild([tag](engine::Node* child) { tagAll(child, tag); });
}

RowList::RowList(ui::UESurfaceNode* surface, const std::string& pane, std::string templateName)
    : surface_(surface), template_(std::move(templateName)) {
    auto* scroll = surface ? surface->find<vl_uiedit::UEScrollPan>(pane) : nullptr;
    pane_ = scroll;
    view_ = scroll ? scroll->getUIScrollView() : nullptr;
    // Without a view rows_ stays null, and the methods that use it test for that, so a list on a
    // layout without the pane does nothing.
    if (!view_) {
        return;
    }
    if (engine::Node* original = surface->getUENode(template_)) {
        original->setVisible(false);
        for (const auto& component : view_->getComponents()) {
            if (component.get() == original) {
                view_->removeComponent(original);
                // The removal changes the list being walked, so the loop must not go on after it.
                break;
            }
        }
    }
    // Both functions hold this, so the RowList must stay at its address for as long as rows_
    // lives.
    rows_ = std::make_unique<ui::RecycledRows>(
        view_, engine::Point(0, 0),
        [this](int tag) -> engine::Node* {
            vl_uiedit::UEComponent* copy = ui::UEEditDecode::getInstance()->copyWithSurface(surface_, template_, tag);
            if (copy) {
                tagAll(copy, tag);
            }
            return copy;
        },
        [this](engine::Node& row, int index) {
            if (fill_) {
                fill_(ui::Descendants(&row), index);
            }
        });
}

RowList::~RowList() = default;

void RowList::cache(engine::Node* owner, uint16_t count, uint16_t startPage, uint16_t totalPage,
                    ui::PageRequest* request, ui::PageChanged* changed) {
    if (!view_) {
        return;
    }
    // The owner and the page callback count on the first call alone; later calls use the same
    // cache again with new counts.
    if (!cache_) {
        pane_->setVisible(true);
        cache_ = ui::UIScrollCacheList::create(view_);
        if (changed) {
            cache_->setPageChangeCallback(changed);
        }
        owner->addChild(cache_.get());
    }
    cache_->initCacheScrollList(0, count, totalPage, 1, request);
    cache_->onRequestSuccess(count, startPage, totalPage, false);
}

engine::Node* RowList::row(int index) const {
    return rows_ ? rows_->rowAt(index) : nullptr;
}

int RowList::madeRows() const {
    return rows_ ? rows_->getMadeRows() : 0;
}

void RowList::setFooter(const std::string& name) {
    constexpr int kFooterTag = 999;
    // Takes effect with the next fill, which makes room for the footer and places it.
    footer_ = surface_ ? surface_->getUENode(name) : nullptr;
    if (footer_) {
        footer_->setTag(kFooterTag);
    }
}

void RowList::fillSelectable(int count, std::function<void(int index)> update) {
    // The choice is read when a row is filled, not when this is called, so a row made after a
    // later choose shows the right check.
    fill(count, [this, update = std::move(update)](const ui::NamedComponents& row, int index) {
        row.setEnabled("nk", false);
        row.setEnabled("an", true);
        // A row shown before for another entry may hold that entry's check.
        row.setChecked("an", index == chosen_);
        update(index);
    });
}

bool RowList::choose(int& chosen, vl::UICompoment* button) {
    // The old row is looked up before chosen_ changes. One that is not made needs no unchecking,
    // since filling it sets its check. Pressing the chosen row again unchecks it and then checks
    // it, so it stays chosen.
    if (engine::Node* previous = row(chosen_)) {
        ui::Descendants(previous).setChecked("an", false);
    }
    chosen = chosen_ = button->getTag();
    auto* toggle = dynamic_cast<ui::UEPToggleButton*>(button);
    if (toggle) {
        toggle->setChecked(true);
    }
    // False means that the button is no toggle; the choice has been taken all the same.
    return toggle != nullptr;
}

void RowList::fill(int count, Fill fill, View view) {
    if (!rows_) {
        return;
    }
    // Stored before setCount, since rows are filled through fill_. A negative count is taken as 0.
    fill_ = std::move(fill);
    count_ = std::max(count, 0);
    if (footer_) {
        rows_->setTail(footer_->getContentSize().height);
    }
    rows_->setCount(count_);
    placeFooter();
    if (view == View::ToTop) {
        view_->lookAt(0, 0, false);
    }
}

void RowList::placeFooter() {
    if (!footer_ || count_ == 0 || rows_->getMadeRows() == 0) {
        return;
    }
    // Just past the last row: five rows of height 40 put it at 200.
    footer_->setPosition(0, rows_->getRowHeight() * static_cast<float>(count_));
}

void RowList::refill(int index, const Fill& fill) const {
    // The given function is used once and not kept. A row that is not made is skipped and later
    // gets the stored fill_, so the data behind that must change too.
    if (engine::Node* copy = row(index)) {
        fill(ui::Descendants(copy), index);
    }
}

void RowList::remove(int index) {
    if (!rows_ || index < 0 || index >= count_) {
        return;
    }
    // With 4 chosen, removing 2 makes it 3, removing 4 leaves none chosen, and removing 5 changes
    // nothing.
    if (chosen_ == index) {
        chosen_ = -1;
    } else if (chosen_ > index) {
        --chosen_;
    }
    // The caller's data must have lost the entry already, as fill_ is asked again with the new
    // indices. It is passed by value, so a copy exists before fill moves it back into the same
    // member.
    fill(count_ - 1, fill_, View::Kept);
}

void setUpNameField(const ui::UEPTextInput* field, vl::IMEListener* listener, float fontSize) {
    if (!field || !field->getTextField()) {
        return;
    }
    field->getTextField()->setMaxCharCount(kMostNameCharacters);
    field->getTextField()->addIMEListener(listener);
    // A size of 0 or less keeps the font size that the field has.
    if (fontSize > 0) {
        field->getTextField()->getTextField()->setFontSize(fontSize);
    }
}

}  // namespace velora::guild
