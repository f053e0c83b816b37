#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/strengthen/records/StrengRequest.h"

namespace engine {
class Node;
}
namespace vl {
struct Color;
class IniSimpleToolA;
}  // namespace vl
namespace ui {
class NamedComponents;
class UECompTouchListener;
class UESurfaceNode;
}  // namespace ui

namespace velora {
class ItemDataAndItemDetail;
class ItemShow;
class NetMsgListener;
class NormalNetMsg;
class Pack;
class Packsack;
class PacksackDataSource;
class PacksackDelegate;
class PacksackFilterVertical;
class PropItemDetailCommonData;
class User;
struct ITEM_ATRRIBUTE;
}  // namespace velora

/// What the strengthening screens have in common.
namespace velora::streng {

/// An entry of the item configuration.
struct Text {
    const char* section;
    const char* key;

    /// Empty without the file; a missing key shows as a placeholder.
    std::string get() const;
    /// Empty for a missing key too.
    std::string getOrEmpty() const;
    /// Nothing without the file. The line goes with the window that shows what it tells of (`velora::warnAbout`).
    void warn(const engine::Node& window) const;
};

/// In the place of the name of an enchantment that has none.
inline constexpr Text kNoMagic{"strengthen", "19"};

// Screens that a dialog leads to.
inline constexpr int kShopScreen = 800;
inline constexpr int kDailyTaskScreen = 1400;

/// Two equipment parts that are never refined.
inline constexpr int kFirstSpecialPart = 11;
inline constexpr int kSecondSpecialPart = 12;
constexpr bool isSpecialPart(int part) {
    return part == kFirstSpecialPart || part == kSecondSpecialPart;
}

/// Null if the file cannot be loaded.
const vl::IniSimpleToolA* config();
int topRefineLevel();

// The player

/// Null outside the world.
User* hero();
uint64_t playerRoleId();
int64_t playerMoney();
/// An empty bag until the server has sent one.
Pack* playerBag();
/// While it is frozen, the bag drops the server's changes.
void freezeBag(bool frozen);
/// Lets the bag take the server's changes again; true when it dropped one meanwhile, and so must be fetched whole. The
/// drop is told once: whoever is told fetches the bag, and nobody after.
bool thawBag();

// Requests

/// With the spinner, and the text of a failure.
/// `asker`, where the listener is none of the smithy's, names the node of the smithy that asks.
void request(NormalNetMsg* message, NetMsgListener* listener, const engine::Node* asker = nullptr);
StrengRequestComPart partOf(uint64_t roleId, const ItemDataAndItemDetail& entry);
/// A new request about one piece of equipment.
template <class Message, class... Extra>
Message* about(const StrengRequestComPart& item, Extra... extra) {
    return new Message(item.roleId, item.slot, item.itemId, extra...);
}
/// Whether the entry's detail can be shown. If not, it is asked for.
bool ensureDetail(Pack& pack, ItemDataAndItemDetail& entry, NetMsgListener* listener, bool acceptsStale = false);
/// Sends the entry's detail request again, if it has one.
void refetchDetail(const ItemDataAndItemDetail& entry, NetMsgListener* listener);
/// Whether a reply is the detail of a piece that the player or a mercenary wears.
bool isWornDetail(const NormalNetMsg& reply);
/// Whether a kept request has been answered with a failure, and so holds nothing.
bool hasFailed(const NormalNetMsg& request);

// Feedback

/// The full-screen effect and the sound of an attempt.
void playResult(bool success);
/// Opens the script's screen of where to get coins.
void offerCoins();
/// The same for the material that was last found short. `form` is the screen that needs it.
void offerLackMaterial(int form);
/// Whether coins or materials may have been gained on that screen.
bool isSupplyScreen(const ui::UESurfaceNode& surface);

// Drawing

vl::Color qualityColor(int quality);
/// Red if the player has less.
void showPrice(const ui::NamedComponents& view, const std::string& label, uint32_t price, int64_t money);
/// Removes the children of a component, and gives it; null if it is missing.
engine::Node* emptied(const ui::NamedComponents& view, const std::string& name);
/// A new cell that fills the holder, which may be null, and shows one item.
ItemShow* addCell(engine::Node* holder, int icon, int quality);
/// The refine level and the stars.
void showLevels(ItemShow& cell, const PropItemDetailCommonData& detail);
/// The cell "fmk" and the name "fmms1" that head the enchanting screens. The entry must have its detail.
void showEnchantedItem(const ui::NamedComponents& view, const ItemDataAndItemDetail& entry);
std::string magicName(const PropItemDetailCommonData& detail);
/// Replaces the columns that an earlier call has put into the holder. Null when there is nothing to show.
engine::Node* showAttributes(engine::Node* holder, const std::vector<ITEM_ATRRIBUTE>& attributes,
                             int rowsPerColumn = -1);
/// Adds a hidden layout whose root reports the taps beside it. Null if it is missing.
ui::UESurfaceNode* createPopUpSurface(const std::string& layout, ui::UECompTouchListener* listener,
                                      engine::Node& parent);

// Lists of gems

/// One that opens no details. Without sub types, which may be null, it shows every gem.
engine::Ref<PacksackFilterVertical> createGemGrid(const std::vector<uint8_t>* subTypes, ui::UESurfaceNode* surface,
                                                  PacksackDataSource* source, PacksackDelegate* delegate);
/// Gives the grid a new copy of the player's bag, with the best gems first.
void showBagCopy(Packsack& grid);
/// For the tutorial: the cell of the gem whose template id is `name`, if it is on the grid's first page.
engine::Node* gemCell(Packsack* grid, const std::string& name);

}  // namespace velora::streng
