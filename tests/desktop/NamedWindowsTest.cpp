#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/records/Pack.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/territory/records/TerritoryRecords.h"
#include "desktop/game/Windows.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Layout.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/MountWire.h"
#include "tests/support/game/OtherRoleWire.h"
#include "tests/support/game/PieceWire.h"
#include "tests/support/game/WorldTest.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UECheckBox.h"
#include "velorasoft/uiedit/UELabel.h"

namespace desktop {
namespace {

/// The windows of the host's table that show no window of the game's layer here, and why.
const std::map<std::string, const char*> kShowNoWindow = {
    {"HallOfFame", "a script's form, not a window of the library"},
    {"MiniWorld", "the practice yard, a small world of its own, not a window of the layer"},
    {"PlayerHelpHint", "starts a lesson's guide, and opens no window of the layer"},
    {"RepairWarning", "adds the repair icon to the HUD, and opens no window of the layer"},
    {"PetEvolveType", "opens only for the card that the pets' altar shows, and the altar is not open here"},
    {"NewFunction", "announces a function anew on the HUD's bar, and opens no window of the layer"},
    {"PvpAchieve", "a notice of the guild's target, which goes by itself while the test answers what it asks"},
};

/// The windows of the table that show nothing that a reply of the server names, and why. Every other window must show
/// what a reply of the table of answers names, or what its caller gives it.
const std::map<std::string, const char*> kShowNoReply = {
    {"MainMenuUI", "the side menu's icons of the game's own functions, which no reply names"},
    {"MercenaryRebornMessage", "a notice whose words are its layout's"},
    {"UserRebornUI", "the advice of a fallen hero, whose ways to grow stronger are the layout's"},
};

/// The names and figures that a window of the table which asks the server nothing shows of what its caller gives it
/// (the host's table) or of what the server told before it opened: the roster, given at login, and the mounts and their
/// training, which the mounts' window asks for as it opens.
const std::map<std::string, std::vector<std::string>> kGivenByCaller = {
    {"HorseList", {"Beetle", "Frost Beetle"}}, {"HorseTrained", {"22/30", "26/30"}},
    {"MercenaryTradeDisMissUI", {"Bran"}},     {"SelectMercenary", {"Bran"}},
    {"UnderCitySelectMercenaryUI", {"Bran"}},  {"RechargeCardInput", {"prepaid card of 50"}},
    {"UnderCityResultUI", {"1,200", "3,400"}},
};

/// The toggles among a window's tabs that choose whose page it shows rather than a page: the entry of the one
/// mercenary hired, whom the page shows already, the smithy's entry of the hero, whose piece it shows already, and the
/// card of the one recruit that the trader offers, who is chosen already.
const std::set<std::pair<std::string, std::string>> kChoosersOfWhom = {
    {"MercenaryMainUI", "txbq"},
    {"MercenaryEquipUI", "txbq"},
    {"StrengthenMainMenu", "txbq"},
    {"MercenaryTrade", "nk"},
};

/// Calls `visit` with the window and each window that it holds, as a frame its pages.
void forEachWindowIn(engine::Node& node, const std::function<void(velora::MenuController&)>& visit) {
    if (auto* window = dynamic_cast<velora::MenuController*>(&node)) {
        visit(*window);
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        forEachWindowIn(*child, visit);
    }
}

/// A reply of the server, and the names and figures in it that the window which asked shows.
struct Answer {
    uint16_t type = 0;
    rig::Wire body;
    std::vector<std::string> shown = {};
};

/// The pictures of the sample's items, with their kinds: a potion, a ruby (a gem, which the smithy composes), a
/// dagger (equipment) and a mushroom (a material); the worn sword, and a hat.
constexpr uint16_t kIcons[] = {64, 70, 96, 516};
constexpr uint8_t kKinds[] = {2, 3, 1, 4};
constexpr uint16_t kSword = 98;
constexpr uint16_t kHat = 136;

/// The frames drawn for a list to glide to its page and rest there.
constexpr int kFramesToRest = 20;

/// Borin, whom the host's table opens the view of.
constexpr uint32_t kBorin = 802;

/// A chapter of the dungeons' book, of one dungeon open to the hero.
rig::Wire chapterOf(uint32_t dungeon, const std::string& name) {
    return rig::Wire().str("").u8(1).u32(dungeon).str(name).u32(1).u8(0).u32(0).u8(0).u8(0).str("").u8(0);
}

/// What the server answers to what the windows ask, by the type of the request: what the pages of another player's
/// view read, his person, his mercenary and his pet, each a page of its own; the smithy's word on the piece worn, what
/// each level of refining gives, what it evolves into, and its holes with the gems that fit them; the warehouse's
/// items, a page's worth on each page, each of its own count; the dungeons of each difficulty of the book, and the
/// hero's stamina.
const std::map<uint16_t, std::function<Answer(const rig::ClientFrame&)>> kAnswers = {
    {0x2206,
     [](const rig::ClientFrame&) -> Answer {
         return {0x2207, rig::otherPerson("Recruit", {}, rig::attributeBlock(), kBorin), {"Recruit"}};
     }},
    {0x2218, [](const rig::ClientFrame&) -> Answer { return {0x2219, rig::otherMercenary(3001, kBorin)}; }},
    {0x221A, [](const rig::ClientFrame&) -> Answer { return {0x221B, rig::otherPet(640, kBorin)}; }},
    {0x2B40, [](const rig::ClientFrame&) -> Answer { return {0x2B41, rig::refineCosts(), {}}; }},
    {0x2B42,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire table = rig::Wire().u8(1).u32(10).u16(11);
         for (uint32_t level = 0; level <= 10; ++level) {
             table.u32(level).u16(1).u16(106).u32(10 * level);
         }
         return {0x2B43, table, {"0/10"}};
     }},
    {0x2B46,
     [](const rig::ClientFrame&) -> Answer {
         return {0x2B47,
                 rig::Wire()
                     .u32(7)
                     .u32(70)
                     .str("Ember Blade")
                     .u8(2)
                     .u16(0)
                     .add(rig::materialCost(100, {{rig::kRefineStone, 5}})),
                 {"Ember Blade"}};
     }},
    {0x2B58,
     [](const rig::ClientFrame&) -> Answer {
         return {0x2B59, rig::WirePiece{.health = 150, .name = "Ember Blade", .icon = kSword}.detail()};
     }},
    // Two red holes, both empty, and a gem of the first kind fits a red hole.
    {0x2B50,
     [](const rig::ClientFrame&) -> Answer {
         return {0x2B51, rig::Wire().u8(2).u8(1).u8(1).u32(0).u8(2).u8(1).u32(0), {}};
     }},
    {0x2B4E, [](const rig::ClientFrame&) -> Answer { return {0x2B4F, rig::Wire().u8(1).u8(1).u8(1).u8(1)}; }},
    {0x2900,
     [](const rig::ClientFrame&) -> Answer {
         std::vector<rig::WireItem> stored;
         for (const uint16_t page : {0, 1, 2}) {
             stored.push_back({.pos = static_cast<uint16_t>(20 * page + 1),
                               .uId = 300u + page,
                               .num = static_cast<uint16_t>(13 + page),
                               .icon = kIcons[page]});
         }
         return {0x2901, rig::fullBag(60, 60, stored), {"13", "14", "15"}};
     }},
    {0x4300,
     [](const rig::ClientFrame& request) -> Answer {
         static const std::string kDungeons[] = {"Goblin Court", "Ice Palace", "Dragon Keep"};
         const std::string& name = kDungeons[request.body.numberAt(0, 1) % 3];
         return {0x4301, rig::Wire().u8(1).add(chapterOf(40 + request.body.numberAt(0, 1), name)), {name}};
     }},
    {0x4323, [](const rig::ClientFrame&) -> Answer { return {0x4324, rig::Wire().u32(20).u32(20).u32(0).u32(0)}; }},
    {0x220A,
     [](const rig::ClientFrame&) -> Answer {
         return {0x220B, rig::Wire().u16(1).u32(901).str("Bob").u16(12).u8(1).u8(0).str("").u8(0).u8(0), {"Bob"}};
     }},
    {0x2222,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire sources = rig::Wire().str("Ann").u32(9).u8(1).str("Kit").u32(8).u8(0).str("Cinder").u32(7).u8(1);
         return {0x2223, sources.str("Wind").u32(6).u32(15).u32(0).u32(99), {"Kit", "Wind"}};
     }},
    {0x2B6F,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire suits = rig::Wire().u32(2);
         for (const auto& [id, worn, name] : {std::tuple{9u, 3u, "Wolf"}, std::tuple{4u, 1u, "Bear"}}) {
             suits.u32(id).u32(worn).u32(3).u32(50).str(name).str("");
         }
         return {0x2B70, suits, {"Wolf", "Bear"}};
     }},
    {0x3517, [](const rig::ClientFrame&) -> Answer { return {0x3518, rig::Wire().u32(4321), {"4321"}}; }},
    {0x430D,
     [](const rig::ClientFrame&) -> Answer {
         return {0x430E, rig::Wire().u8(1).u32(5).u8(1).u16(20).u8(0).str("Dora").u8(0).u16(0), {"Dora"}};
     }},
    {0x250B,
     [](const rig::ClientFrame&) -> Answer { return {0x250C, rig::Wire().str("120 diamonds"), {"120 diamonds"}}; }},
    // Seventeen days, today's claimed, and one gift of the day.
    {0x5312,
     [](const rig::ClientFrame&) -> Answer {
         return {
             0x5313, rig::Wire().u16(17).u8(1).u32(0).u16(1).u16(0).u32(6).u32(64).u8(1).u32(3).u8(0).str(""), {"17"}};
     }},
    {0x530B,
     [](const rig::ClientFrame&) -> Answer {
         return {
             0x530C,
             rig::Wire().u32(600).u32(300).u16(1).u32(1).u32(64).u8(1).u32(2).u8(0).str("Elixir").str("15 min").u8(0),
             {"Elixir", "15 min"}};
     }},
    {0x9026,
     [](const rig::ClientFrame&) -> Answer {
         return {0x9027, rig::Wire().u32(1).u8(2).str("Rain").u32(15).u32(0), {"+15%"}};
     }},
    // Two uses of five spent, and the next costs 73 diamonds.
    {0x6F00,
     [](const rig::ClientFrame&) -> Answer {
         return {0x6F01, rig::Wire().u8(2).u8(5).u32(73).u32(0), {"3 of 5 uses left", "73"}};
     }},
    // Not recharged yet, and the reward is 17 potions and 23 rubies.
    {0x4C60,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire awards = rig::Wire().u8(0).u16(2).u32(1001).u32(kIcons[0]).u32(17).u8(2);
         return {0x4C61, awards.u32(1002).u32(kIcons[1]).u32(23).u8(3), {"17", "23"}};
     }},
    // The mercenary asked about hits for 30 to 40.
    {0x6E10,
     [](const rig::ClientFrame& request) -> Answer {
         return {0x6E11, rig::Wire().u64(request.body.numberAt(0, 8)).add(rig::combatValues()), {"30-40"}};
     }},
    // The skill asked about, of the mercenary asked about.
    {0x6E22,
     [](const rig::ClientFrame& request) -> Answer {
         rig::Wire skill = rig::Wire().u64(request.body.numberAt(1, 8)).u32(request.body.numberAt(9, 4));
         skill.u16(1).u8(0).u16(0).str("Shield Bash").str("Stuns the foe").str("");
         return {0x6E23, skill.u16(0).u16(0).u16(0).u16(0).u16(0).u16(0), {"Shield Bash"}};
     }},
    // Bran's training: his eight values now and after the next step, with 50 of the material held against 10.
    {0x6EA0,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire training = rig::Wire().u32(1);
         for (const uint32_t quality : {3u, 4u}) {
             training.u64(1).u32(40).u32(quality);
             for (uint32_t value = 1; value <= 8; ++value) {
                 training.u32(100 * quality + value);
             }
         }
         return {0x6EA1, training.u32(0).u32(0).u32(50).u32(10).u32(0).u32(1).u32(2).u8(0), {"301", "308"}};
     }},
    // Two parts to fetch: the first fetched, whose reward waits, and the second.
    {0x5331,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire parts = rig::Wire().u16(2).u8(1).u32(71).u32(0).u32(10).u32(0).u32(2500);
         return {0x5332, parts.u8(0).u32(72).u32(0).u32(20).u32(0).u32(1500), {"2,500 diamonds", "1,500 diamonds"}};
     }},
    // Two of five bounties done today, and two on offer, one of them taken.
    {0x2740,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire board = rig::Wire().u16(2).u16(5).u16(0).u32(600).u32(10).u16(2);
         for (const auto& [id, name, accepted] : {std::tuple{20u, "Wolves", 1}, std::tuple{21u, "Bandits", 0}}) {
             board.u32(id).str(name).u8(1).str("They howl").u8(1).str("Slay them").u8(0).u8(0).str("");
             board.u32(30).u32(100).u32(0).u32(0).u32(0).u32(0).u8(0).u8(0).u8(0).u8(1);
             board.u8(1).u8(2).u8(static_cast<uint8_t>(accepted)).u32(5);
         }
         return {0x2741, board, {"Wolves", "Bandits", "2/5"}};
     }},
    // No caravan on its way, and two trades on offer.
    {0x6A01,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire offers = rig::Wire().u32(3).u32(3).u32(0).u32(0).u32(0).u8(0);
         offers.u32(0).u32(3).str("").u16(0).u16(0).u8(2);
         for (const auto& [number, goods] : {std::pair{1, "Silk"}, std::pair{2, "Spice"}}) {
             offers.u8(static_cast<uint8_t>(number)).str(goods).u32(0).u8(0).u32(3600).u32(800).u32(0).u8(0);
         }
         return {0x6A02, offers, {"Silk", "Spice"}};
     }},
    // The farm produces for an hour more, the pond is closed, and Tamsin offers help.
    {0x6320,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire manor = rig::Wire().u8(1).u32(0).u8(2);
         manor.u8(velora::kTerritoryFarm).u8(0).u32(3600).u16(3).u32(0);
         manor.u8(velora::kTerritoryFishing).u8(2).u32(0).u16(1).u32(60);
         return {0xD074, manor.u16(1).u16(5).u16(1).u32(9001).str("Tamsin"), {"Tamsin"}};
     }},
    // VIP 2 of 10, 350 of the 1,000 points to the next, and the gift of the level.
    {0x5600,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire standing = rig::Wire().u8(10).u8(2).u32(350).u32(1000).u32(0);
         standing.u32(2).u8(2).str("<items=7|Elixir|1|2|3|1>").u32(1).u8(2).u8(1);
         return {0x5601, standing.u8(1).str("Gift").str("x"), {"350/1000"}};
     }},
    // The privileges of two levels, one each.
    {0x5602,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire privileges = rig::Wire().u8(2);
         for (const auto& [level, title] : {std::pair{1, "Swift Mount"}, std::pair{2, "Double Loot"}}) {
             privileges.u8(static_cast<uint8_t>(level)).u8(1).str(title).str("A privilege");
         }
         return {0x5603, privileges, {"Swift Mount", "Double Loot"}};
     }},
    // The gift bags of two levels, the first to claim.
    {0x5604,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire gifts = rig::Wire().u8(2);
         for (const uint8_t level : {1, 2}) {
             gifts.u32(level).u8(level).str("<items=7|Elixir|1|2|3|1>").u32(1).u8(2).u8(level == 1);
         }
         return {0x5605, gifts, {}};
     }},
    // The trader offers Wren, loyal, for 9,000 gold: his price in the list and on his card, and his introduction.
    {0x5800,
     [](const rig::ClientFrame&) -> Answer {
         rig::Wire offer = rig::Wire().u32(1).add(rig::WireMercenary{.id = 9, .name = "Wren", .headId = 3001}.wire());
         return {0x5801, offer.u32(0).u32(9000).u32(0).u32(0).u32(0).u8(0).str("Loyal"), {"Wren", "9,000", "Loyal"}};
     }},
    // Two wrong codes today, of five.
    {0x4C80, [](const rig::ClientFrame&) -> Answer { return {0x4C81, rig::Wire().u8(2), {"3 tries are left"}}; }},
};

/// The answer to a reply that a window waits for, of which the test has no request in hand: that of the table if it
/// has one, else an empty list.
Answer answerOfType(uint16_t type) {
    for (const auto& [request, answer] : kAnswers) {
        if (const Answer found =
                answer(rig::ClientFrame{.type = request, .roleId = 0, .result = 0, .head = {}, .body = {}});
            found.type == type) {
            return found;
        }
    }
    return {type, rig::Wire().u16(0), {}};
}

/// Whether the player sees the node: it and what holds it are shown, up to the window.
bool isShownWithin(const engine::Node* node, const engine::Node* window) {
    for (; node && node != window; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return node == window;
}

bool isControl(const engine::Node* node) {
    return dynamic_cast<const vl_uiedit::UEButton*>(node) || dynamic_cast<const vl_uiedit::UECheckBox*>(node);
}

/// The face that a layout writes its headings in, over a window or a page.
constexpr const char* kHeadingFace = "fonts/title.ttf";

/// The headings of the window that the player sees without words, by the names that the layout gives them: a page
/// opened without what fills it, as the mercenary's equipment page without the name that says whose gear it shows.
void emptyHeadingsOf(engine::Node& node, std::vector<std::string>& empty) {
    if (!node.isVisible() || isControl(&node)) {
        return;
    }
    if (const auto* label = dynamic_cast<const vl_uiedit::UELabel*>(&node);
        label && label->getLabel() && label->getLabel()->getFontName() == kHeadingFace && label->getText().empty()) {
        empty.push_back(label->getName());
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        emptyHeadingsOf(*child, empty);
    }
}

std::vector<std::string> emptyHeadingsOf(engine::Node& window) {
    std::vector<std::string> empty;
    emptyHeadingsOf(window, empty);
    return empty;
}

/// The names of the nodes that lead to the node from the window, as what a window shows is named.
std::string pathWithin(engine::Node* node, engine::Node* window) {
    std::string path;
    for (; node && node != window; node = node->getParent()) {
        path = "/" + probe::nameOrClassOf(node) + path;
    }
    return "/" + probe::nameOrClassOf(window) + path;
}

/// The tabs of the window that the player sees and can touch, in the order of its layout.
void tabsOf(engine::Node* node, const engine::Node* window, std::vector<std::string>& tabs) {
    if (const auto* tab = dynamic_cast<const vl_uiedit::UEToggleButton*>(node);
        tab && tab->isEnable() && isShownWithin(node, window) &&
        std::ranges::find(tabs, tab->getName()) == tabs.end()) {
        tabs.push_back(tab->getName());
    }
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        tabsOf(child.get(), window, tabs);
    }
}

class NamedWindowsTest : public rig::WorldTest {
protected:
    /// A mercenary hired, with his bag and the levels at which his gear's slots open, and every function open, as
    /// after the mercenaries' journey.
    NamedWindowsTest() {
        velora::MercenaryList::getInstance();
        server.push(0x6E01, rig::roster({{.id = 1, .name = "Bran", .level = 12, .headId = 3001}}));
        std::vector<velora::MercenaryUnlockEquipCondition> conditions;
        for (const auto& [slot, level] : {std::pair{1, 1u}, {2, 1u}, {3, 1u}, {4, 20u}, {5, 30u}}) {
            conditions.push_back({.slot = slot, .level = level});
        }
        velora::MainController::userData->setMercenaryUnlockEquipCondition(conditions);
        velora::MainController::userData->setMercenaryPacksack(
            engine::makeRef<velora::Pack>(16, velora::tEPackBagType::MercenaryBag));
        // The hero's bags and what he wears, as the role's login states them.
        using velora::tEPackBagType;
        velora::UserData& player = *velora::MainController::userData;
        player.setPacksack(engine::makeRef<velora::Pack>(40, tEPackBagType::Bag));
        player.setFashionPacksack(engine::makeRef<velora::Pack>(40, tEPackBagType::FashionBag));
        player.setEquipPack(engine::makeRef<velora::Pack>(12, tEPackBagType::WornEquipment));
        player.setEquipFashionPack(engine::makeRef<velora::Pack>(5, tEPackBagType::WornFashion));
        server.push(0x341C, rig::Wire().u32(0));
        settle();
        // He wears a sword, whose detail is known, for the smithy's tabs to work on, and the smithy's tables are known.
        // His bag and his fashion bag hold something on each of their pages.
        const rig::WirePiece sword{.gems = {0, 0}, .icon = kSword};
        velora::NewSendHandler::sendNetMsg(new velora::EquipBagPackNetMsg);
        velora::NewSendHandler::sendNetMsg(new velora::FashionBagPackNetMsg);
        velora::NewSendHandler::sendNetMsg(new velora::RoleEquipNetMsg);
        std::vector<rig::WireItem> carried;
        for (const uint16_t page : {0, 1, 2, 3}) {
            carried.push_back({.pos = static_cast<uint16_t>(16 * page + 1),
                               .uId = 200u + page,
                               .itemType = kKinds[page],
                               .icon = kIcons[page]});
        }
        server.reply(0x2501, rig::fullBag(64, 64, carried));
        std::vector<rig::WireItem> fashions;
        for (const uint16_t page : {0, 1, 2, 3}) {
            fashions.push_back(
                {.pos = static_cast<uint16_t>(16 * page + 2), .uId = 250u + page, .itemType = 1, .icon = kHat});
        }
        server.reply(0x6801, rig::fullBag(64, 64, fashions));
        server.reply(0x2801, rig::itemList({sword.item()}));
        server.reply(0x281A, rig::Wire().u16(1).u16(sword.part).add(sword.detail()));
        // He rides a beetle and owns a frost beetle, as the mounts' window asks as it opens.
        velora::HorseMessage& mounts = *velora::HorseController::getInstance()->getHorseMsg();
        mounts.sendHorseData(new velora::HorseDataNetMsg, false, nullptr);
        mounts.sendHorseData(new velora::HorseTrainedUiNetMsg, false, nullptr);
        server.reply(0x6002, rig::mounts::mountData({rig::mounts::skin(1, "Beetle", 2, true, true),
                                                     rig::mounts::skin(3, "Frost Beetle", 4, false, true)}));
        server.reply(0x6006, rig::mounts::trained({22, 24, 20, 26}, 30));
        server.reply(0x2B4B, rig::gemComposition());
        server.reply(0x2B41, rig::refineCosts());
        // Old enough for each difficulty of the dungeons.
        hero().setLevel(90);
        settle();
        server.takeRequests();
        // Each frame drawn notes what clipped each part, for what a window shows to be read as the player sees it.
        engine::Director::instance().noteClips();
    }

    /// The game's windows that the player sees, not on their way out, the front one last.
    static std::vector<velora::MenuController*> shown() {
        std::vector<velora::MenuController*> windows;
        for (engine::Node* layer : {static_cast<engine::Node*>(velora::GameMenu::getGameMenu()),
                                    static_cast<engine::Node*>(velora::TopLayer::existing())}) {
            if (!layer) {
                continue;
            }
            std::vector<engine::Node*> children(layer->getChildren().begin(), layer->getChildren().end());
            std::ranges::stable_sort(children, {}, &engine::Node::getZOrder);
            for (engine::Node* child : children) {
                if (auto* window = dynamic_cast<velora::MenuController*>(child);
                    window && window->isVisible() && !window->isLeaving()) {
                    windows.push_back(window);
                }
            }
        }
        return windows;
    }

    /// Lets the window come in, and each page that it holds, each question that the game asks meanwhile answered as
    /// the table of answers says, and each of those that the windows wait for that it does not know with an empty list.
    void answerWhatItAsks() {
        settle();
        for (int round = 0; round < 3; ++round) {
            for (const rig::ClientFrame& request : server.takeRequests()) {
                if (const auto answer = kAnswers.find(request.type); answer != kAnswers.end()) {
                    reply(answer->second(request));
                }
            }
            settle();
            for (velora::MenuController* window : shown()) {
                forEachWindowIn(*window, [&](velora::MenuController& each) {
                    for (const uint16_t type : each.awaitedReplies()) {
                        reply(answerOfType(type));
                    }
                });
            }
            settle();
        }
        pass(1.5f);
        velora::TopMessage::getInstance()->closeNetWaiting();
        // A list glides to the page asked for as it is drawn, and rests in the frame after it arrives; what clipped
        // each part is then that of the window at rest.
        frames(kFramesToRest);
        server.takeRequests();
    }

    void reply(const Answer& answer) {
        server.reply(answer.type, answer.body);
        told.insert(told.end(), answer.shown.begin(), answer.shown.end());
    }

    /// What the window shows that the player sees, as the layout check reads it: each text with its words, and each
    /// picture that no view has scrolled away, each by the names of the nodes that lead to it from the window. A tab's
    /// or a button's look says which is checked, not what the window shows.
    static std::set<std::string> shownIn(const desktop::Seen& seen, engine::Node& window) {
        const auto pathOf = [&](engine::Node* node) -> std::optional<std::string> {
            std::string path;
            for (; node && node != &window; node = node->getParent()) {
                if (isControl(node)) {
                    return std::nullopt;
                }
                path = "/" + probe::nameOrClassOf(node) + path;
            }
            return "/" + probe::nameOrClassOf(&window) + path;
        };
        std::set<std::string> parts;
        for (const auto& [node, words] : seen.texts) {
            if (const std::optional<std::string> path = pathOf(node)) {
                parts.insert(*path + " \"" + words + "\"");
            }
        }
        for (engine::Node* picture : seen.pictures) {
            if (const std::optional<std::string> path = pathOf(picture)) {
                parts.insert(*path);
            }
        }
        return parts;
    }

    /// The words of the texts that the window shows.
    static std::set<std::string> wordsIn(const desktop::Seen& seen) {
        std::set<std::string> words;
        for (const auto& [node, text] : seen.texts) {
            words.insert(text);
        }
        return words;
    }

    /// The names and figures of the replies sent since the window was opened.
    std::vector<std::string> told;

    void clear() {
        gameScene().removeAllUIComponent();
        velora::TopLayer::getInstance()->removeAllChildren();
        velora::TopMessage::getInstance()->closeNetWaiting();
        pass(1);
        server.takeRequests();
    }
};

/// The windows of the table are checked in shards, each the windows whose place in the table leaves this shard's number
/// when divided by the number of shards, so that each case of the check ends well within a case's time on a loaded
/// machine, and a window added anywhere in the table falls in one of them.
constexpr int kShards = 8;

class NamedWindowsShardTest : public NamedWindowsTest, public testing::WithParamInterface<int> {};

// The lists of windows that the check treats apart name only windows of the host's table, where a window renamed or
// taken out of it would leave its reason standing for nothing.
TEST(NamedWindowsListsTest, NameOnlyWindowsOfTheTable) {
    const std::vector<std::string> names = windowNames();
    for (const auto& [listed, reason] : kShowNoWindow) {
        EXPECT_THAT(names, testing::Contains(listed)) << "the windows that show no window name one not in the table";
    }
    for (const auto& [listed, reason] : kShowNoReply) {
        EXPECT_THAT(names, testing::Contains(listed)) << "the windows that show no reply name one not in the table";
    }
    for (const auto& [listed, given] : kGivenByCaller) {
        EXPECT_THAT(names, testing::Contains(listed)) << "the windows given what they show name one not in the table";
    }
    for (const auto& [listed, tab] : kChoosersOfWhom) {
        EXPECT_THAT(names, testing::Contains(listed)) << "the windows whose tabs choose whom name one not in the table";
    }
}

// Every window of the host's table opens as the game shows it, whatever was added to the table: under each of its
// tabs it shows what that tab holds, where the mercenary window opened without the script that fills its tabs showed
// an empty frame under its equipment tab, and something that no other tab shows, where another player's view showed
// its frame alone under each of its three, its pages' questions never answered; and no heading of it shows without
// words, where its equipment page opened alone named nobody over the gear.
TEST_P(NamedWindowsShardTest, EveryNamedWindowShowsWhatTheGameShowsUnderEachOfItsTabs) {
    const std::vector<std::string> names = windowNames();
    for (size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        if (index % kShards != static_cast<size_t>(GetParam()) || kShowNoWindow.contains(name)) {
            continue;
        }
        SCOPED_TRACE(name);
        server.takeRequests();
        told.clear();
        ASSERT_TRUE(openWindow(name));
        answerWhatItAsks();
        std::vector<velora::MenuController*> windows = shown();
        if (windows.empty()) {
            ADD_FAILURE() << name << " shows no window";
            clear();
            continue;
        }
        velora::MenuController* window = windows.back();
        EXPECT_THAT(emptyHeadingsOf(*window), testing::IsEmpty()) << "as it opens, a heading shows no words";
        // What a reply names or counts is what the window shows, under one of its tabs if it has them, and no text is
        // cut by its own frame.
        desktop::Seen seen = desktop::seenIn(*window);
        EXPECT_THAT(seen.faults, testing::IsEmpty()) << "as it opens";
        std::set<std::string> words = wordsIn(seen);
        std::vector<std::string> tabs;
        tabsOf(window, window, tabs);
        std::map<std::string, const engine::Node*> rows;
        for (const std::string& tab : tabs) {
            const engine::Node* toggle = probe::find(probe::nameOrClassOf(window) + "/" + tab);
            rows[tab] = toggle ? toggle->getParent() : nullptr;
        }
        // What the window shows under each tab; its frame is what it shows under them all. And what each panel of its
        // own inside the window shows under each tab that shows it.
        std::map<std::string, std::set<std::string>> pages;
        std::map<std::string, std::map<std::string, std::set<std::string>>> panels;
        for (const std::string& tab : tabs) {
            windows = shown();
            const std::string path = probe::nameOrClassOf(window) + "/" + tab;
            if (windows.empty() || windows.back() != window || !sees(path)) {
                break;
            }
            // As the player's touch, which the scripts hear too.
            tap(path);
            answerWhatItAsks();
            windows = shown();
            if (windows.empty() || windows.back() != window) {
                break;
            }
            seen = desktop::seenIn(*window);
            words.merge(wordsIn(seen));
            pages[tab] = shownIn(seen, *window);
            forEachWindowIn(*window, [&](velora::MenuController& panel) {
                if (&panel != window && isShownWithin(&panel, window)) {
                    const std::string inside = pathWithin(&panel, window) + "/";
                    std::set<std::string>& parts = panels[pathWithin(&panel, window)][tab];
                    std::ranges::copy_if(pages[tab], std::inserter(parts, parts.end()),
                                         [&](const std::string& part) { return part.starts_with(inside); });
                }
            });
            EXPECT_THAT(emptyHeadingsOf(*window), testing::IsEmpty()) << "under " << tab << " a heading shows no words";
        }
        // What it shows is what the server or its caller said: a window left answered with empty lists shows its frame
        // whatever it reads, and would pass unread.
        if (const auto given = kGivenByCaller.find(name); given != kGivenByCaller.end()) {
            told.insert(told.end(), given->second.begin(), given->second.end());
        }
        if (kShowNoReply.contains(name)) {
            EXPECT_THAT(told, testing::IsEmpty()) << "it shows what a reply names, though listed as showing none";
        } else {
            EXPECT_THAT(told, testing::Not(testing::IsEmpty()))
                << "no reply names what it shows: answer what it asks in the table of answers, give what its caller "
                   "gives, or say why it shows nothing that a reply names";
        }
        for (const std::string& reported : told) {
            EXPECT_TRUE(std::ranges::any_of(
                words, [&](const std::string& text) { return text.find(reported) != std::string::npos; }))
                << "its reply says \"" << reported << "\", which it does not show";
        }
        // A tab under which it shows its frame alone, where another shows a page in it, shows an empty frame; and one
        // under which it shows just what it showed under another tab, the switch to it changed nothing.
        std::set<std::string> frame;
        if (!pages.empty()) {
            frame = pages.begin()->second;
            for (const auto& [tab, page] : pages) {
                std::erase_if(frame, [&](const std::string& part) { return !page.contains(part); });
            }
        }
        const bool somePage = std::ranges::any_of(pages, [&](const auto& each) { return each.second != frame; });
        for (const auto& [tab, page] : pages) {
            EXPECT_FALSE(somePage && page == frame) << "under " << tab << " the window shows only its frame";
        }
        // A panel of its own inside the window, shown under several of its tabs, as the smithy's pages of the piece
        // under refining, evolving, mounting and enchanting beside the composing panel: under each of them it shows
        // something that it shows under no other, as the part of its page that the tab chose, where a refining page
        // left blank showed only the piece and its wearer, as under every tab. Across the window the check above does
        // not see it, as no part of the panel shows under the tab of another panel.
        for (auto& [panel, byTab] : panels) {
            std::erase_if(byTab, [&](const auto& each) { return kChoosersOfWhom.contains({name, each.first}); });
            for (const auto& [tab, parts] : byTab) {
                const bool ownPart = std::ranges::any_of(parts, [&](const std::string& part) {
                    return std::ranges::none_of(
                        byTab, [&](const auto& other) { return other.first != tab && other.second.contains(part); });
                });
                EXPECT_TRUE(byTab.size() < 2 || ownPart)
                    << "under " << tab << " " << panel << " shows only what it shows under its other tabs";
            }
        }
        const auto hasAPageOfItsOwn = [&](const std::string& tab) { return !kChoosersOfWhom.contains({name, tab}); };
        // Tabs of one row choose among its pages; those of two rows, as a bag's set and its page, each choose in what
        // the other chose, and one may show what the other's checked tab does.
        for (auto first = pages.begin(); first != pages.end(); ++first) {
            for (auto second = std::next(first); second != pages.end(); ++second) {
                EXPECT_FALSE(first->second == second->second && rows[first->first] == rows[second->first] &&
                             hasAPageOfItsOwn(first->first) && hasAPageOfItsOwn(second->first))
                    << "under " << second->first << " the window shows what it showed under " << first->first;
            }
        }
        clear();
        // What a window makes of the empty lists that answer it is its own test's.
        faults.take();
    }
}

// Every shard of the table, so that no window is left out of the check above.
INSTANTIATE_TEST_SUITE_P(Shards, NamedWindowsShardTest, testing::Range(0, kShards));

}  // namespace
}  // namespace desktop
