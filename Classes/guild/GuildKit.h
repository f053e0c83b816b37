#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/app/config/TextId.h"
#include "ui/lists/UIScrollCacheList.h"

namespace engine {
class Node;
}
namespace ui {
class NamedComponents;
class UEPTextInput;
class UESurfaceNode;
}  // namespace ui
namespace vl {
class IMEListener;
class UICompoment;
class UIScrollView;
}  // namespace vl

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

/// The emblems of the guild records, which count from 0.
std::string smallEmblem(uint32_t icon);
std::string largeEmblem(uint8_t icon);

/// Whether the player stands on his guild's grounds.
bool isOnGuildMap();

/// Lets a field take a guild's or a player's name, and tells the listener of each change. A size of 0 keeps the
/// layout's. Nothing without a field.
void setUpNameField(const ui::UEPTextInput* field, vl::IMEListener* listener, float fontSize = 0);

/// A window's list: copies of a template in a scroll pane, each found again by its tag, which is its index.
class RowList {
public:
    using Fill = std::function<void(const ui::NamedComponents& row, int index)>;

    /// Takes the template out of the pane, if it lies there, so that only copies remain.
    RowList(ui::UESurfaceNode* surface, const std::string& pane, std::string templateName);

    bool exists() const { return view_ != nullptr; }
    /// Whether `cache` has put a cached list over the rows.
    bool isCached() const { return static_cast<bool>(cache_); }
    /// On the first call shows the pane and puts a cached list over it, a child of the owner; then tells the list the
    /// rows of the page.
    void cache(engine::Node* owner, uint16_t count, uint16_t startPage = 0, uint16_t totalPage = 1,
               ui::PageRequest* request = nullptr, ui::PageChanged* changed = nullptr);
    vl::UIScrollView* view() const { return view_; }
    /// The copy with that tag, or null.
    engine::Node* row(int index) const;
    int rowCount() const;

    /// A node that lies below the last row, such as a button that closes the list. It takes a tag that no row has.
    void setFooter(const std::string& name);
    /// Whether a new fill moves the view back to the first row.
    enum class View { ToTop, Kept };
    /// Reuses the rows that there are, adds those that are missing and removes the others.
    void fill(int count, const Fill& fill, View view = View::ToTop);
    /// The same for rows whose button "an" lies under a canvas "nk" that lets its touches through.
    void fillSelectable(int count, const std::function<void(int index)>& update);
    /// Caches a page of rows for an owner that asks for the pages and hears when they change, then fills them as
    /// selectable rows. False when the window has no list.
    template <class Owner>
    bool showPage(Owner* owner, uint16_t count, uint16_t startPage, uint16_t totalPage,
                  const std::function<void(int index)>& update) {
        if (!exists()) {
            return false;
        }
        cache(owner, count, startPage, totalPage, owner, owner);
        fillSelectable(count, update);
        return true;
    }
    /// Moves the choice to the row of a touched button "an": the chosen row's button is unchecked, and the touched one
    /// checked when it is a toggle. Whether it was one.
    bool choose(int& chosen, vl::UICompoment* button) const;
    /// Fills one row again.
    void refill(int index, const Fill& fill) const;
    /// Removes a row. Those below move up, and take the tags of their new places.
    void remove(int index);

private:
    ui::UESurfaceNode* surface_;
    engine::Node* pane_ = nullptr;
    engine::Node* footer_ = nullptr;
    vl::UIScrollView* view_ = nullptr;
    engine::Weak<ui::UIScrollCacheList> cache_;
    std::string template_;
};

/// Gives a node and everything below it the tag.
void tagAll(engine::Node* node, int tag);

}  // namespace velora::guild
