/*
 * Sends the game down its ways into a window and compares the class of the window that comes up
 * with a table: a screen index through GotoUI, an entry of an NPC's menu, a button of the main
 * menu. For these three the children of the scene's game menu are counted, the route is taken, and
 * the last child is named if the list has grown. The windows are then removed and the scene
 * settled before the next row. The pages of a child menu are asked of one open menu instead and
 * named directly. Names come from the run-time type, so a renamed class or namespace changes the
 * expected strings.
 */
#include <cxxabi.h>

#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/menus/MainMenuUI.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemData.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/WorldTest.h"

namespace {

using namespace velora;
using namespace rig;

// A null node gives an empty name, so a window or page that is not there fails its comparison with
// a readable message instead of ending the run.
std::string className(const engine::Node* node) {
    if (node == nullptr) {
        return "";
    }
    // typeid on the dereferenced node gives the class of the object itself, not engine::Node. The
    // demangled name lies in a buffer from malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&free)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, nullptr), free);
    return name.get();
}

/// Where each way into a window leads.
class RouteTest : public WorldTest {
public:
    /// With every function open.
    RouteTest() {
        UtilExt::setFunctionLimitInfo(&*decode<GameFunctionLimitNetMsg>(Wire().u32(0))->getFunctionLimitInfo());
    }

    /// What the last call opened: the window, and the page inside it when it is a child menu.
    std::string opened(size_t before) {
        // The count must be taken before the route runs. With 0 before and a ChildMenuUI added on
        // its bag page, the answer is "velora::ChildMenuUI velora::RoleBag"; with no more children
        // than before it is empty. A child menu without a current page leaves a space after its
        // own name.
        const auto& windows = gameScene().getGameMenu()->getChildren();
        if (windows.size() <= before) {
            return "";
        }
        const engine::Node* window = windows.back();
        const auto* menu = dynamic_cast<const ChildMenuUI*>(window);
        return className(window) + (menu ? " " + className(menu->getCurrentUINode()) : "");
    }

    size_t openCount() const { return gameScene().getGameMenu()->getChildren().size(); }
};

TEST_F(RouteTest, EachNativeIndexOpensItsWindow) {
    const uint64_t npc = entity(0, 7);
    const WireItem gem{.pos = 1, .uId = 99, .itemType = kItemGem};
    const auto pack = [](tEPackBagType type, const std::vector<WireItem>& items) {
        return Pack::createWithFullPackage(receivedPackage(0, fullBag(64, 40, items)).get(), type);
    };
    player().setPacksack(pack(tEPackBagType::Bag, {gem}).get());
    player().setEquipPack(pack(tEPackBagType::WornEquipment, {}).get());
    struct Case {
        ScreenRequest request;
        int result;
        const char* window;
    };
    // Each row holds the main index, the sub index and the data, then the expected return value
    // and window. The return value does not tell whether a window opened: 510 gives 0 and still
    // opens one. Rows that share a class, as 1301, 1303 and 1305, are not told apart by page.
    const Case cases[] = {
        {{101, 0, {}}, 1, "velora::ChildMenuUI velora::PersonalAttributeUI"},
        {{102, 0, {}}, 1, "velora::ChildMenuUI velora::RoleBag"},
        {{103, 0, {}}, 1, "velora::ChildMenuUI velora::SkillMenu_DetailList"},
        {{105, 0, {}}, 1, "velora::ChildMenuUI velora::TaskMenu_DetialList"},
        {{155, 0, {}}, 1, "velora::ChildMenuUI velora::HorseDeblockingUI"},
        {{160, 0, {}}, 1, "velora::ChildMenuUI velora::HorseUI"},
        {{300, 0, {}}, 1, "velora::ChildMenuUI velora::PetSpriteFightUI"},
        {{302, 0, {}}, 1, "velora::ChildMenuUI velora::PetSpriteTakeUI"},
        {{400, 2, {.value = 3}}, 1, "velora::TerritoryUI"},
        {{510, 0, {}}, 0, "velora::LegionSearchMainUI"},
        {{553, 0, {}}, 1, "velora::LegionFortress"},
        {{554, 0, {}}, 1, "velora::LegionInfoMainUI"},
        {{580, 0, {}}, 1, "velora::LegionShopUI"},
        {{590, 0, {}}, 1, "velora::LegionDefendersUI"},
        {{600, 0, {}}, 1, "velora::AchieveUI"},
        {{1153, 0, {}}, 1, "velora::UnderCityAddedStrength"},
        {{1200, 0, {}}, 1, "velora::ActivityModule"},
        {{1301, 0, {}}, 1, "velora::StrengthenMainMenu"},
        {{1303, 0, {}}, 1, "velora::StrengthenMainMenu"},
        {{1305, 0, {}}, 1, "velora::StrengthenMainMenu"},
        {{1700, 0, {}}, 1, "velora::ArenaUI"},
        {{1800, 0, {}}, 1, "velora::FirstRechargeUI"},
        {{2000, 0, {}}, 1, "velora::RechargeSdk"},
        {{2600, 0, {.npcId = npc}}, 1, "velora::NpcTrade"},
        {{4630, 0, {}}, 1, "velora::OnlineRewardMainUI"},
        {{6000, 0, {}}, 1, "velora::ArenaRematchUI"},
        {{6001, 0, {}}, 1, "velora::ArenaFinals"},
    };
    for (const auto& [request, result, window] : cases) {
        const size_t before = openCount();
        EXPECT_EQ(GotoUI::withMainAndSubIndex(request.main, request.sub, request.data), result) << request.main;
        // Read straight after the call with no frame run between, so the window has to be added
        // within the call itself.
        EXPECT_EQ(opened(before), window) << request.main;
        gameScene().removeAllUIComponent();
        settle();
    }
}

TEST_F(RouteTest, EachEntryOfAnNpcsMenuOpensItsWindow) {
    const uint64_t npc = entity(0, 7);
    const std::pair<int, const char*> cases[] = {
        {4, "velora::NpcTrade"},      {5, "velora::NpcTrade"},  {6, "velora::LegionStronghold"},
        {10, "velora::LegionShopUI"}, {15, "velora::NpcTrade"}, {22, "velora::LegionFortress"},
        {27, "velora::StorePack"},    {28, "velora::NpcTrade"},
    };
    for (const auto& [function, window] : cases) {
        // The function's number becomes one bit, counted from 3: 4 gives 1u << 1, which is 2, and
        // 28 gives 1u << 25. With a single bit set, the entry wanted is the one at index 0.
        auto* menu = NpcMenu::createNpcMenu(npc, 1u << (function - 3), "Bertha");
        openWindow(menu);
        server.reply(0x3607, Wire().str("Well met.").u16(0));
        pass(0.5f);
        // Counted only once the menu is open and answered, so that nothing it added is taken for
        // the window that its entry opens.
        const size_t before = openCount();
        menu->selectMenu(0);
        EXPECT_EQ(opened(before), window) << function;
        gameScene().removeAllUIComponent();
        settle();
    }
}

TEST_F(RouteTest, EachButtonOfTheMainMenuOpensItsWindow) {
    const std::pair<int, const char*> cases[] = {
        {1, "velora::ChildMenuUI velora::PersonalAttributeUI"},
        {3, "velora::ChildMenuUI velora::PetSpriteTakeUI"},
        {4, "velora::TerritoryUI"},
        {5, "velora::LegionSearchMainUI"},
        {6, "velora::AchieveUI"},
    };
    for (const auto& [button, window] : cases) {
        MainMenuUI* menu = MainMenuUI::create();
        menu->setGamefunInterface(&gameScene());
        const size_t before = openCount();
        menu->doFunction(button, {});
        EXPECT_EQ(opened(before), window) << button;
        gameScene().removeAllUIComponent();
        settle();
    }
}

TEST_F(RouteTest, EachPageOfAChildMenuIsItsWindow) {
    ChildMenuUI* menu = open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, 0));
    const std::pair<int, const char*> cases[] = {
        {30, "velora::TaskMenu_DailyReward"},
        {31, "velora::TradeMainUI"},
        {44, "velora::PetSpriteMeltUI"},
        {50, "velora::ChatRoom"},
    };
    for (const auto& [page, window] : cases) {
        // The page is named from the returned node alone, so the rows share one menu and nothing
        // is cleared between them.
        EXPECT_EQ(className(menu->getFunctionNode(page)), window) << page;
    }
}

}  // namespace
