#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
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
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/records/UserData.h"
#include "desktop/game/Windows.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/support/game/MercenaryWire.h"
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

/// The tabs whose pages show only what the server sends, which the empty lists that answer them here leave blank.
const std::set<std::pair<std::string, std::string>> kBlankWithEmptyLists = {
    {"VipMainMenu", "shuxing"},
    {"VipMainMenu", "jineng"},
};

/// The toggles among a window's tabs that choose whose page it shows rather than a page: the entry of the one
/// mercenary hired, whom the page shows already.
const std::set<std::pair<std::string, std::string>> kChoosersOfWhom = {
    {"MercenaryMainUI", "txbq"},
    {"MercenaryEquipUI", "txbq"},
};

/// The windows whose tabs still show alike here, each tab what another showed, for want of what their pages read,
/// and what that is: each waits for its replies, as another player's view has them, and is named once its tabs no
/// longer show alike.
const std::map<std::string, const char*> kAlikeForWantOfTheirReplies = {
    {"RoleBag", "its tabs sort the hero's bag by kind, and his bag holds nothing here"},
    {"StorePack", "its pages hold what the warehouse's reply lays on each, which is empty here"},
    {"StrengthenMainMenu",
     "its refine, evolve and inlay tabs show the worn piece from what their panels ask beside the window's opening, "
     "the piece's holes and what fits them, which no reply answers here"},
    {"UnderCityMainUI", "its difficulties list the chapter's dungeons of the book's reply, which is empty here"},
};

/// The headings, by window, tab (none as the window opens) and name, that show what a reply names, which the empty
/// lists that answer it here leave without words: the attributes' page names the mercenary from his details, the hire
/// window the recruit chosen from the list offered.
const std::set<std::tuple<std::string, std::string, std::string>> kHeadingsOfReplies = {
    {"MercenaryMainUI", "", "ybmz"}, {"MercenaryMainUI", "shuxing", "ybmz"}, {"MercenaryEquipUI", "shuxing", "ybmz"},
    {"MercenaryTrade", "", "ybmz"},  {"MercenaryTrade", "bt1", "ybmz"},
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

/// What the server answers to what a window or a page asks as it opens, by the type of the reply: what the pages of
/// another player's view read, his person, his mercenary and his pet, each a page of its own; an empty list for the
/// rest.
rig::Wire replyTo(uint16_t type) {
    // Borin, whom the host's table opens the view of.
    constexpr uint32_t kBorin = 802;
    static const std::map<uint16_t, std::function<rig::Wire()>> kReplies = {
        {0x2207, [] { return rig::otherPerson("Recruit", {}, rig::attributeBlock(), kBorin); }},
        {0x2219, [] { return rig::otherMercenary(3001, kBorin); }},
        {0x221B, [] { return rig::otherPet(640, kBorin); }},
    };
    const auto found = kReplies.find(type);
    return found == kReplies.end() ? rig::Wire().u16(0) : found->second();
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

/// Those of the window named `name` under `tab` that no reply answered here explains.
std::vector<std::string> emptyHeadingsOf(engine::Node& window, const std::string& name, const std::string& tab) {
    std::vector<std::string> empty;
    emptyHeadingsOf(window, empty);
    std::erase_if(empty, [&](const std::string& heading) { return kHeadingsOfReplies.contains({name, tab, heading}); });
    return empty;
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
        const rig::WirePiece sword;
        velora::NewSendHandler::sendNetMsg(new velora::EquipBagPackNetMsg);
        velora::NewSendHandler::sendNetMsg(new velora::RoleEquipNetMsg);
        server.reply(0x2501, rig::fullBag(64, 44, {}));
        server.reply(0x2801, rig::itemList({sword.item()}));
        server.reply(0x281A, rig::Wire().u16(1).u16(sword.part).add(sword.detail()));
        server.reply(0x2B4B, rig::gemComposition());
        server.reply(0x2B41, rig::refineCosts());
        settle();
        server.takeRequests();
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

    /// Lets the window come in, and each page that it holds, each question that they ask while opening answered as
    /// `replyTo` answers it.
    void answerWhatItAsks() {
        settle();
        for (int round = 0; round < 3; ++round) {
            for (velora::MenuController* window : shown()) {
                forEachWindowIn(*window, [&](velora::MenuController& each) {
                    for (const uint16_t type : each.awaitedReplies()) {
                        server.reply(type, replyTo(type));
                    }
                });
            }
            settle();
        }
        pass(1.5f);
        velora::TopMessage::getInstance()->closeNetWaiting();
        server.takeRequests();
    }

    /// What the window shows that the player sees: each text with its words, and each picture, each by the names of
    /// the nodes that lead to it.
    static std::set<std::string> shownIn(engine::Node& window) {
        std::set<std::string> parts;
        const std::function<void(engine::Node&, const std::string&)> walk = [&](engine::Node& node,
                                                                                const std::string& path) {
            // A tab's or a button's look says which is checked, not what the window shows.
            if (!node.isVisible() || isControl(&node)) {
                return;
            }
            const std::string here = path + "/" + probe::nameOrClassOf(&node);
            if (const std::optional<std::string> words = probe::textOf(&node); words && !words->empty()) {
                parts.insert(here + " \"" + *words + "\"");
            } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
                       sprite && sprite->getTexture()) {
                parts.insert(here);
            }
            for (const engine::Ref<engine::Node>& child : node.getChildren()) {
                walk(*child, here);
            }
        };
        walk(window, "");
        return parts;
    }

    void clear() {
        gameScene().removeAllUIComponent();
        velora::TopLayer::getInstance()->removeAllChildren();
        velora::TopMessage::getInstance()->closeNetWaiting();
        pass(1);
        server.takeRequests();
    }
};

// Every window of the host's table opens as the game shows it, whatever was added to the table: under each of its
// tabs it shows what that tab holds, where the mercenary window opened without the script that fills its tabs showed
// an empty frame under its equipment tab, and something that no other tab shows, where another player's view showed
// its frame alone under each of its three, its pages' questions never answered; and no heading of it shows without
// words, where its equipment page opened alone named nobody over the gear.
TEST_F(NamedWindowsTest, EveryNamedWindowShowsWhatTheGameShowsUnderEachOfItsTabs) {
    for (const std::string& name : windowNames()) {
        if (kShowNoWindow.contains(name)) {
            continue;
        }
        SCOPED_TRACE(name);
        server.takeRequests();
        ASSERT_TRUE(openWindow(name));
        answerWhatItAsks();
        std::vector<velora::MenuController*> windows = shown();
        if (windows.empty()) {
            ADD_FAILURE() << name << " shows no window";
            clear();
            continue;
        }
        velora::MenuController* window = windows.back();
        EXPECT_THAT(emptyHeadingsOf(*window, name, ""), testing::IsEmpty()) << "as it opens, a heading shows no words";
        std::vector<std::string> tabs;
        tabsOf(window, window, tabs);
        // What the window shows under each tab; its frame is what it shows under them all.
        std::map<std::string, std::set<std::string>> pages;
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
            pages[tab] = shownIn(*window);
            EXPECT_THAT(emptyHeadingsOf(*window, name, tab), testing::IsEmpty())
                << "under " << tab << " a heading shows no words";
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
            EXPECT_FALSE(somePage && page == frame && !kBlankWithEmptyLists.contains({name, tab}))
                << "under " << tab << " the window shows only its frame";
        }
        const auto hasAPageOfItsOwn = [&](const std::string& tab) {
            return !kBlankWithEmptyLists.contains({name, tab}) && !kChoosersOfWhom.contains({name, tab});
        };
        bool alike = false;
        for (auto first = pages.begin(); first != pages.end(); ++first) {
            for (auto second = std::next(first); second != pages.end(); ++second) {
                const bool same = first->second == second->second && hasAPageOfItsOwn(first->first) &&
                                  hasAPageOfItsOwn(second->first);
                alike = alike || same;
                EXPECT_FALSE(same && !kAlikeForWantOfTheirReplies.contains(name))
                    << "under " << second->first << " the window shows what it showed under " << first->first;
            }
        }
        EXPECT_FALSE(!alike && kAlikeForWantOfTheirReplies.contains(name))
            << "its tabs show alike no longer, though it is listed as showing alike for want of its replies";
        clear();
        // What a window makes of the empty lists that answer it is its own test's.
        faults.take();
    }
}

}  // namespace
}  // namespace desktop
