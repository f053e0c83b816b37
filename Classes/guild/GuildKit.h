#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/app/config/TextId.h"
#include "ui/lists/UIScrollCacheList.h"

namespace engine {
class Node;
}
namespace ui {
class NamedComponents;
class RecycledRows;
class UEPTextInput;
class UESurfaceNode;
}  // namespace ui
namespace vl {
class IMEListener;
class UICompoment;
class UIScrollView;
}  // namespace vl

namespace velora {
class LegionStateNetMsg;
}

/// What the guild's windows share.
namespace velora::guild {

constexpr TextId text(int id) {
    return {TextTable::Legion, id};
}

/// The player's rights in his guild, as bits of `UserData::getLegionRight`.
enum Right : uint32_t {
    kInviteRight = 0x01,
    kRemoveRight = 0x02,
    kNoticeRight = 0x04,
    kPromoteRight = 0x08,
    kApplicationsRight = 0x80,
    kDiplomacyRight = 0x200,
};
bool hasRight(uint32_t right);

/// What the player is told as he applies to a guild, with its name.
inline constexpr TextId kApplied = text(167);
/// Tells the player that he has applied to the guild of that name.
void tellApplied(const std::string& guildName);
/// The one place where the player's own guild changes, as a guild takes him in, he founds one or he leaves: his record
/// and his name plate take it, and once he is in a guild, whichever it is, the line that tells of an application is no
/// longer so and goes.
void takeGuild(const LegionStateNetMsg& guild);
/// The player has left his guild: his record and his name plate forget it.
void leaveGuild();

/// The emblems of the guild records, which count from 0.
std::string smallEmblem(uint32_t icon);
std::string largeEmblem(uint8_t icon);

/// Whether the player stands on his guild's grounds.
bool isOnGuildMap();

/// Lets a field take a guild's or a player's name, and tells the listener of each change. A size of 0 keeps the
/// layout's. Nothing without a field.
void setUpNameField(const ui::UEPTextInput* field, vl::IMEListener* listener, float fontSize = 0);

/// A window's list: copies of a template in a scroll pane, each found again by its tag, which is its index. Only the
/// entries in view have a row: a row that scrolls out is filled again for the entry that comes in, so that a list of
/// thousands costs what a screen of rows costs.
class RowList {
public:
    using Fill = std::function<void(const ui::NamedComponents& row, int index)>;

    /// Takes the template out of the pane, if it lies there, so that only copies remain.
    RowList(ui::UESurfaceNode* surface, const std::string& pane, std::string templateName);
    ~RowList();
    RowList(const RowList&) = delete;
    RowList& operator=(const RowList&) = delete;

    bool exists() const { return view_ != nullptr; }
    /// Whether `cache` has put a cached list over the rows.
    bool isCached() const { return static_cast<bool>(cache_); }
    /// On the first call shows the pane and puts a cached list over it, a child of the owner; then tells the list the
    /// rows of the page.
    void cache(engine::Node* owner, uint16_t count, uint16_t startPage = 0, uint16_t totalPage = 1,
               ui::PageRequest* request = nullptr, ui::PageChanged* changed = nullptr);
    vl::UIScrollView* view() const { return view_; }
    /// The row of that entry while it is in view, else null.
    engine::Node* row(int index) const;
    /// The entries of the list, shown or not.
    int rowCount() const { return count_; }
    /// How many rows were ever copied from the template.
    int madeRows() const;

    /// A node that lies below the last row, such as a button that closes the list. It takes a tag that no row has.
    void setFooter(const std::string& name);
    /// Whether a new fill moves the view back to the first row.
    enum class View { ToTop, Kept };
    /// Shows `count` entries; `fill` fills the row of each entry that is in view, now and whenever it scrolls in.
    void fill(int count, Fill fill, View view = View::ToTop);
    /// The same for rows whose button "an" lies under a canvas "nk" that lets its touches through. The chosen row's
    /// button is checked, the others' not.
    void fillSelectable(int count, std::function<void(int index)> update);
    /// Caches a page of rows for an owner that asks for the pages and hears when they change, then fills them as
    /// selectable rows. False when the window has no list.
    template <class Owner>
    bool showPage(Owner* owner, uint16_t count, uint16_t startPage, uint16_t totalPage,
                  std::function<void(int index)> update) {
        if (!exists()) {
            return false;
        }
        cache(owner, count, startPage, totalPage, owner, owner);
        fillSelectable(count, std::move(update));
        return true;
    }
    /// Moves the choice to the row of a touched button "an": the chosen row's button is unchecked, and the touched one
    /// checked when it is a toggle. Whether it was one. The choice stays with its entry as the list scrolls.
    bool choose(int& chosen, vl::UICompoment* button);
    /// Fills one row again, if it is in view.
    void refill(int index, const Fill& fill) const;
    /// Removes an entry's row. The entries below move up, and take the tags of their new places.
    void remove(int index);

private:
    void placeFooter();

    ui::UESurfaceNode* surface_;
    engine::Node* pane_ = nullptr;
    engine::Node* footer_ = nullptr;
    vl::UIScrollView* view_ = nullptr;
    engine::Weak<ui::UIScrollCacheList> cache_;
    std::string template_;
    std::unique_ptr<ui::RecycledRows> rows_;
    Fill fill_;
    int count_ = 0;
    /// The entry whose button "an" is checked, or -1.
    int chosen_ = -1;
};

/// Gives a node and everything below it the tag.
void tagAll(engine::Node* node, int tag);

}  // namespace velora::guild
