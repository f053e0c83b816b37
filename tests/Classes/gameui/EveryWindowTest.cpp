#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/arena/ArenaRematchSupport.h"
#include "Classes/arena/ArenaResultUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/battle/panels/UserDeathUI.h"
#include "Classes/battle/skills/SkillMenu_RuneDetail.h"
#include "Classes/dungeons/UnderCityDetailMopUp.h"
#include "Classes/dungeons/UnderCityRewardUI.h"
#include "Classes/dungeons/UnderCityStrategyUI.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/guild/LegionDefendersResultUI.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/guild/LegionMemberInvite.h"
#include "Classes/guild/LegionSearchMainUI.h"
#include "Classes/guild/LegionStrongholdResult.h"
#include "Classes/guild/LegionStrongholdScore.h"
#include "Classes/guild/records/GuildBattleResultMessages.h"
#include "Classes/items/TradeNumInput.h"
#include "Classes/login/pages/AccountSafeForms.h"
#include "Classes/login/pages/LoginNotice.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mercenaries/OtherRoleMercenaryUI.h"
#include "Classes/mercenaries/SelectMercenaryListener.h"
#include "Classes/mercenaries/pages/MercenaryTrainedLevelUp.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/trade/MercenaryTradeLists.h"
#include "Classes/mounts/HorseUpgrade.h"
#include "Classes/net/role/DeathMessages.h"
#include "Classes/player/attributes/PersonalAttributeUI.h"
#include "Classes/player/attributes/TitleDDL.h"
#include "Classes/player/inspect/OtherRolePlayerUI.h"
#include "Classes/player/inspect/OtherRoleSpriteUI.h"
#include "Classes/quests/achievements/AchieveUI.h"
#include "Classes/quests/activities/ActivityModule.h"
#include "Classes/quests/activities/PhyActivityPopup.h"
#include "Classes/quests/records/ActivityMessages.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/quests/tasks/TaskMenu_DailyReward.h"
#include "Classes/quests/tasks/TaskMenu_DetialList.h"
#include "Classes/quests/trade/TradeRobUI.h"
#include "Classes/quests/trade/TradeTransportDetailUI.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/recharge/RechargeAppStore.h"
#include "Classes/shop/recharge/RechargeOfficial.h"
#include "Classes/shop/recharge/RechargeSdk.h"
#include "Classes/shop/vip/VipItemList.h"
#include "Classes/shop/vip/VipMainPage.h"
#include "Classes/social/chat/ChatPickers.h"
#include "Classes/social/chat/ChatRoom.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "Classes/social/friends/SelectFriend.h"
#include "Classes/social/friends/SelectFriendListener.h"
#include "Classes/social/voice/ChatRecordingUI.h"
#include "Classes/strengthen/StrengthenComposeUI.h"
#include "Classes/territory/TerritoryAwardUI.h"
#include "Classes/territory/TerritoryChildUI.h"
#include "Classes/territory/TerritoryExploring.h"
#include "Classes/territory/TerritoryHelpFriend.h"
#include "Classes/territory/TerritoryLevelUp.h"
#include "Classes/territory/TerritoryList.h"
#include "Classes/territory/TerritoryProfitUI.h"
#include "Classes/update/download/DownLoadResources.h"
#include "Classes/world/MapType.h"
#include "Classes/world/navigation/WorldMapBigMapUI.h"
#include "Classes/world/navigation/WorldMapDetailUI.h"
#include "desktop/game/Windows.h"
#include "tests/Classes/gameui/WindowsThatAsk.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/LayoutComponent.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UECheckBox.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define VELORA_ADDRESS_SANITIZER 1
#endif
#endif

namespace velora {
namespace {

/// A class as the code spells it, without the game's namespace, from its mangled name.
std::string className(const char* mangled) {
    mangled += *mangled == '*';  // a class of an anonymous namespace
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    std::string spelled = status == 0 ? name.get() : mangled;
    return spelled.starts_with("velora::") ? spelled.substr(8) : spelled;
}

std::string className(const std::type_info& type) {
    return className(type.name());
}

/// The type information of a class as the compiler lays it out, read as it stands in memory rather than through the
/// runtime's classes of type information, whose objects read from the library's symbols the sanitizer's check of
/// dynamic types does not take. After the table of virtual functions and the name, a class of one base has that base,
/// and one of several has flags, a count and the bases, each with its offset.
struct TypeLayout {
    const void* kind;
    const char* name;
};

/// The kind of a class's type information of the runtime's class `table`, the mangled name of that class's table of
/// virtual functions: where the table's functions begin, after its offset and its own type information.
const void* kindNamed(const char* table) {
    const auto* start = static_cast<const void* const*>(dlsym(RTLD_DEFAULT, table));
    return start ? start + 2 : nullptr;
}

bool sameName(const char* one, const char* other) {
    return std::string_view(one + (*one == '*')) == std::string_view(other + (*other == '*'));
}

/// Whether the class derives from `base`, or is it. `oneBase` and `severalBases` are the kinds of the classes of one
/// base and of several.
bool derivesFrom(const TypeLayout* type, const char* base, const void* oneBase, const void* severalBases) {
    if (sameName(type->name, base)) {
        return true;
    }
    if (type->kind == oneBase) {
        return derivesFrom(*reinterpret_cast<const TypeLayout* const*>(type + 1), base, oneBase, severalBases);
    }
    if (type->kind == severalBases) {
        const auto* count = reinterpret_cast<const uint32_t*>(type + 1) + 1;
        const auto* bases = reinterpret_cast<const std::pair<const TypeLayout*, long>*>(count + 1);
        for (uint32_t index = 0; index < *count; ++index) {
            if (derivesFrom(bases[index].first, base, oneBase, severalBases)) {
                return true;
            }
        }
    }
    return false;
}

/// Whether a table of `count` pointers holds `wanted`. The sanitizer counts its guard after a table in its size.
bool holds(const void* const* table, size_t count, const void* wanted) {
    for (const void* const* entry = table; entry != table + count; ++entry) {
#ifdef VELORA_ADDRESS_SANITIZER
        if (__asan_address_is_poisoned(entry)) {
            break;
        }
#endif
        if (*entry == wanted) {
            return true;
        }
    }
    return false;
}

/// Every class of the game's library that derives from the window base and can be made, that is whose table of
/// virtual functions holds no pure one: the compiler's own word, read from the library's symbols, so that a window
/// added to the game is among them without anyone listing it. The full symbol table names the classes of anonymous
/// namespaces too; a stripped library has only its dynamic one.
std::set<std::string> windowClassesOfTheLibrary() {
    Dl_info info{};
    link_map* library = nullptr;
    if (!dladdr1(&typeid(MenuController), &info, reinterpret_cast<void**>(&library), RTLD_DL_LINKMAP) || !library) {
        ADD_FAILURE() << "no library holds the window base";
        return {};
    }
    std::ifstream file(info.dli_fname, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(file ? static_cast<size_t>(file.tellg()) : 0);
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (bytes.size() < sizeof(Elf64_Ehdr)) {
        ADD_FAILURE() << info.dli_fname << " cannot be read";
        return {};
    }
    const auto& header = *reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header.e_shoff);
    const Elf64_Shdr* table = nullptr;
    for (int index = 0; index < header.e_shnum; ++index) {
        if (sections[index].sh_type == SHT_SYMTAB || (!table && sections[index].sh_type == SHT_DYNSYM)) {
            table = &sections[index];
        }
    }
    if (!table) {
        ADD_FAILURE() << info.dli_fname << " has no symbols";
        return {};
    }
    const char* names = bytes.data() + sections[table->sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + table->sh_offset);
    std::vector<const TypeLayout*> types;
    const void* pure = nullptr;
    std::map<std::string, std::pair<const void* const*, size_t>, std::less<>> virtualTables;
    for (size_t index = 0; index < table->sh_size / sizeof(Elf64_Sym); ++index) {
        const Elf64_Sym& symbol = symbols[index];
        if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= SHN_LORESERVE) {
            continue;
        }
        const std::string_view name = names + symbol.st_name;
        const auto* at = reinterpret_cast<const void* const*>(library->l_addr + symbol.st_value);
        if (name == "__cxa_pure_virtual" && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC) {
            pure = at;
        }
        if (ELF64_ST_TYPE(symbol.st_info) != STT_OBJECT) {
            continue;
        }
        // The game's windows are of its namespace. A symbol of that name smaller than type information is not one,
        // such as the sanitizer's slot that holds its address.
        if (name.starts_with("_ZTIN6velora") && symbol.st_size >= sizeof(TypeLayout)) {
            types.push_back(reinterpret_cast<const TypeLayout*>(at));
        } else if (name.starts_with("_ZTVN6velora")) {
            virtualTables[std::string(name.substr(4))] = {at, symbol.st_size / sizeof(void*)};
        }
    }
    if (!pure) {
        pure = dlsym(RTLD_DEFAULT, "__cxa_pure_virtual");
    }
    const char* window = typeid(MenuController).name();
    const void* noBase = kindNamed("_ZTVN10__cxxabiv117__class_type_infoE");
    const void* oneBase = kindNamed("_ZTVN10__cxxabiv120__si_class_type_infoE");
    const void* severalBases = kindNamed("_ZTVN10__cxxabiv121__vmi_class_type_infoE");
    if (!noBase || !oneBase || !severalBases) {
        ADD_FAILURE() << "the runtime does not name the kinds of a class's type information";
        return {};
    }
    std::set<std::string> windows;
    for (const TypeLayout* type : types) {
        // Only a class's type information is read further.
        if (type->kind != noBase && type->kind != oneBase && type->kind != severalBases) {
            continue;
        }
        if (sameName(type->name, window) || !derivesFrom(type, window, oneBase, severalBases)) {
            continue;
        }
        const auto functions = virtualTables.find(std::string_view(type->name + (*type->name == '*')));
        if (functions == virtualTables.end() || !holds(functions->second.first, functions->second.second, pure)) {
            windows.insert(className(type->name));
        }
    }
    return windows;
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

/// The buttons and toggles of a window that the player sees and can touch, the first of each name, in the order of its
/// layout.
std::vector<vl_uiedit::UEComponent*> touchableIn(const MenuController& window) {
    std::vector<vl_uiedit::UEComponent*> found;
    std::vector<engine::Node*> below;
    if (window.getSurface()) {
        below.push_back(window.getSurface());
    }
    while (!below.empty()) {
        engine::Node* node = below.front();
        below.erase(below.begin());
        auto* component = dynamic_cast<vl_uiedit::UEComponent*>(node);
        if (component && component->isEnable() &&
            (dynamic_cast<const vl_uiedit::UEButton*>(component) ||
             dynamic_cast<const vl_uiedit::UECheckBox*>(component)) &&
            isShownWithin(component, &window) &&
            std::ranges::find(found, component->getName(), &vl_uiedit::UEComponent::getName) == found.end()) {
            found.push_back(component);
        }
        for (const engine::Ref<engine::Node>& child : node->getChildren()) {
            below.push_back(child.get());
        }
    }
    return found;
}

/// How a window can be built here: opened as the game opens it, and answered what it asks while opening.
struct Builder {
    /// The class of the window that it builds.
    std::string window;
    std::function<void()> open;
    std::vector<AskedOpening> asked{};
};

/// The host's named windows whose class has another name.
const std::map<std::string, std::string> kNamedOtherwise = {
    {"TaskMenu_DailyReward", "ChildMenuUI"},
    {"TradeMainUI", "ChildMenuUI"},
};

/// The host's named windows that are not built here, and why.
const std::map<std::string, const char*> kNamedNotBuilt = {
    {"HallOfFame", "a script's form, not a window of the library"},
    {"MiniWorld", "the practice yard, a small world of its own, not a window of the layer"},
    {"PlayerHelpHint", "starts a lesson's guide, and opens no window of the layer"},
    {"RepairWarning", "adds the repair icon to the HUD, and opens no window of the layer"},
    {"PetEvolveType", "opens only for the card that the pets' altar shows, and the altar is not open here"},
    {"MercenaryEquipUI", "opened here, it shows no window of the layer, or one that waits still for what it asked"},
    {"MercenaryMainUI", "opened here, it shows no window of the layer, or one that waits still for what it asked"},
    {"NewFunction", "opened here, it shows no window of the layer, or one that waits still for what it asked"},
    {"PvpAchieve", "opened here, it shows no window of the layer, or one that waits still for what it asked"},
    {"RoleBag", "opened here, it shows no window of the layer, or one that waits still for what it asked"},
};

/// What a picker tells of the player's choice, which no one hears here.
struct Unheard : SelectMercenaryListener,
                 SelectFriendListener,
                 FaceSelectListener,
                 ChatShowListener,
                 TradeNumInputListener,
                 UnderCitySelectNumListener {
    void mercenarySelected(MercenaryData*) override {}
    void friendSelected(SelectFriendData*) override {}
    void selectFace(int) override {}
    void selectItem(PropItemDetailCommonData*, bool) override {}
    void underCityNumSelected(uint8_t) override {}
};

Unheard* unheard() {
    static Unheard listener;
    return &listener;
}

/// Windows that nothing above builds, each made as the window that opens it makes it, with what it is to show.
template <typename Window>
Builder made(const char* window, std::function<Window*()> make) {
    return {window, [make] { openWindow(make()); }};
}

std::vector<Builder> madeHere() {
    return {
        made<AchieveUI>("AchieveUI", [] { return AchieveUI::create(0, 0); }),
        made<ActivityModule>("ActivityModule", [] { return ActivityModule::create(); }),
        made<ArenaRematchFirstSupport>("ArenaRematchFirstSupport", [] { return ArenaRematchFirstSupport::create(); }),
        made<ArenaRematchSupportRule>("ArenaRematchSupportRule", [] { return ArenaRematchSupportRule::create(); }),
        made<ArenaResultUI>("ArenaResultUI", [] { return ArenaResultUI::create(); }),
        made<ArenaDetailUI>("ArenaDetailUI", [] { return ArenaDetailUI::create(); }),
        made<BattlefieldFight>("BattlefieldFight", [] { return BattlefieldFight::create(); }),
        made<ChatRecordingUI>("ChatRecordingUI", [] { return ChatRecordingUI::node(); }),
        made<ChatRoom>("ChatRoom", [] { return ChatRoom::createChatRoom(); }),
        made<ExplorationProfitUI>("ExplorationProfitUI", [] { return ExplorationProfitUI::create(); }),
        made<TerritoryProfitUI>("TerritoryProfitUI", [] { return TerritoryProfitUI::create(); }),
        made<ExplorationLevelUp>("ExplorationLevelUp", [] { return ExplorationLevelUp::create(); }),
        made<ExploringSelectTime>("ExploringSelectTime", [] { return ExploringSelectTime::create(); }),
        made<TerritoryList>("TerritoryList", [] { return TerritoryList::create(); }),
        made<LegionMemberInvite>("LegionMemberInvite", [] { return LegionMemberInvite::create(); }),
        made<LegionSearchMainUI>("LegionSearchMainUI", [] { return LegionSearchMainUI::create(); }),
        made<LegionInfoMainUI>("LegionInfoMainUI", [] { return LegionInfoMainUI::create(LegionInfoMainUI::kInfoTab); }),
        made<LoginNotice>("LoginNotice", [] { return LoginNotice::create(); }),
        made<UserAgreementUI>("UserAgreementUI", [] { return UserAgreementUI::create(); }),
        made<ModifyPassword>("ModifyPassword", [] { return ModifyPassword::create(); }),
        made<BindMobileCode>("BindMobileCode", [] { return BindMobileCode::create(); }),
        made<DeBindMobileCode>("DeBindMobileCode", [] { return DeBindMobileCode::create(); }),
        made<FetchPassword>("FetchPassword", [] { return FetchPassword::create(); }),
        made<UI_ContactUs>("UI_ContactUs", [] { return UI_ContactUs::create(); }),
        made<OtherRolePlayerUI>("OtherRolePlayerUI", [] { return OtherRolePlayerUI::create(7); }),
        made<OtherRoleSpriteUI>("OtherRoleSpriteUI", [] { return OtherRoleSpriteUI::create(7); }),
        made<OtherRoleMercenaryUI>("OtherRoleMercenaryUI", [] { return OtherRoleMercenaryUI::create(7); }),
        made<PersonalAttributeUI>("PersonalAttributeUI",
                                  [] { return PersonalAttributeUI::createPersonalAttributeUI(); }),
        made<TaskMenu_DailyReward>("TaskMenu_DailyReward", [] { return TaskMenu_DailyReward::create(); }),
        made<TaskMenu_DetialList>("TaskMenu_DetialList", [] { return TaskMenu_DetialList::create(); }),
        made<TerritoryAwardUI>("TerritoryAwardUI", [] { return TerritoryAwardUI::create(true); }),
        made<UpgradeFinish>("UpgradeFinish", [] { return UpgradeFinish::create(2, 0); }),
        made<RechargeOfficial>("RechargeOfficial", [] { return RechargeOfficial::create(0); }),
        made<WorldMapDetailUI>("WorldMapDetailUI", [] { return WorldMapDetailUI::create(2); }),
        made<WorldMapBigMapUI>("WorldMapBigMapUI", [] { return WorldMapBigMapUI::create(0); }),
        made<TradeRobUI>("TradeRobUI", [] { return TradeRobUI::createTradeRobUI(0, {480, 320}); }),
        made<FunctionMenu>("FunctionMenu", [] { return FunctionMenu::createFunctionMenu(); }),
        made<UnderCityStrategyUI>("UnderCityStrategyUI",
                                  [] { return UnderCityStrategyUI::createUnderCityStrategyUI(7, 3, 1, {100, 100}); }),
        made<TerritoryLevelUp>("TerritoryLevelUp", [] { return TerritoryLevelUp::create(); }),
        made<RechargeAppStore>("RechargeAppStore", [] { return RechargeAppStore::create(); }),
        made<RechargeSdk>("RechargeSdk", [] { return RechargeSdk::create(); }),
        made<VipMainPage>("VipMainPage", [] { return VipMainPage::create(); }),
        made<VipItemList>("VipItemList", [] { return VipItemList::create(1, ""); }),
        made<TerritoryHelpFriend>("TerritoryHelpFriend", [] { return TerritoryHelpFriend::create(); }),
        made<StrengthenComposeUI>("StrengthenComposeUI", [] { return StrengthenComposeUI::create(); }),
        made<TitleDDL>("TitleDDL", [] { return TitleDDL::createTitleDDL(); }),
        made<PassMapPrompt>("PassMapPrompt", [] { return PassMapPrompt::createPassMapPromptUI(1); }),
        made<MercenaryRebornFromMainUI>("MercenaryRebornFromMainUI",
                                        [] { return MercenaryRebornFromMainUI::create(0, 7); }),
        made<BraveHallsInfo>("BraveHallsInfo", [] { return BraveHallsInfo::create(60, 10); }),
        made<LegionDefenderInfo>("LegionDefenderInfo", [] { return LegionDefenderInfo::create(60, 120); }),
        made<TradeTransportDetailUI>(
            "TradeTransportDetailUI",
            [] { return TradeTransportDetailUI::createTradeTransportDetailUI(TradeTaskData{}, {480, 320}); }),
        made<FunctionMenu>("FunctionMenu", [] { return FunctionMenu::createForPlayer(7, "Galdor"); }),
        made<MineExplosionUI>("MineExplosionUI", [] { return TerritoryController::createUI<MineExplosionUI>(); }),
        made<FarmingUI>("FarmingUI", [] { return TerritoryController::createUI<FarmingUI>(); }),
        made<FishingUI>("FishingUI", [] { return TerritoryController::createUI<FishingUI>(); }),
        // The cards in a dungeon, whose way out is their Leave, which asks and then takes the player out.
        made<UnderCityRewardUI>("UnderCityRewardUI",
                                [] {
                                    rig::player().setMapType(kMapTypeUndercity);
                                    const UnderCityReward reward(60, {0, 1, 2}, {0, 100, 20}, 3, 0);
                                    return UnderCityRewardUI::createUnderCityRewardUI(
                                        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(),
                                                                                        reward));
                                }),
        // Death where the map offers a free way back.
        made<UserDeathUI>("UserDeathUI",
                          [] {
                              UserReliveData data;
                              data.setTime(30);
                              data.setType(2);
                              data.setCost(20);
                              data.setMap("Emberwatch");
                              data.setKillerName("Goblin");
                              rig::WorldTest::hero().setHP(0);
                              return UserDeathUI::create(data);
                          }),
        made<ExploreSelectMercenaryUI>(
            "ExploreSelectMercenaryUI",
            [] { return ExploreSelectMercenaryUI::createExploreSelectMercenaryUI(unheard()); }),
        made<TradeSelectMercenaryUI>("TradeSelectMercenaryUI",
                                     [] { return TradeSelectMercenaryUI::createTradeSelectMercenaryUI(unheard()); }),
        made<TradeSelectFriendUI>("TradeSelectFriendUI",
                                  [] { return TradeSelectFriendUI::createTradeSelectFriendUI(unheard()); }),
        made<RobSelectFriendUI>("RobSelectFriendUI",
                                [] { return RobSelectFriendUI::createTradeSelectFriendUI(unheard()); }),
        made<MercenaryTradeEmployUI>("MercenaryTradeEmployUI",
                                     [] {
                                         return MercenaryTradeEmployUI::createMercenaryTradeEmployUI(
                                             unheard(), MercenaryList::getInstance());
                                     }),
        made<MercenaryTradeDismissUIList>("MercenaryTradeDismissUIList",
                                          [] {
                                              return MercenaryTradeDismissUIList::createMercenaryTradeDismissUIList(
                                                  unheard(), MercenaryList::getInstance());
                                          }),
        made<FaceSelect>("FaceSelect", [] { return FaceSelect::createFaceSelect(unheard(), {480, 320}); }),
        made<ChatShow>("ChatShow", [] { return ChatShow::createChatShow(unheard(), {480, 320}); }),
        made<TradeNumInput>("TradeNumInput", [] { return TradeNumInput::create(unheard(), 5, 3, 2); }),
        // Results and notices, each from a message of its kind that holds nothing.
        made<LegionDefendersResultUI>("LegionDefendersResultUI",
                                      [] {
                                          return LegionDefendersResultUI::createLegionDefendersResultUI(
                                              engine::makeRef<LegionBattleResultNetMsg>().get());
                                      }),
        made<LegionStrongholdResult>(
            "LegionStrongholdResult",
            [] { return LegionStrongholdResult::create(*engine::makeRef<LegionStrongholdResultNetMsg>()); }),
        made<LegionStrongholdNotify>(
            "LegionStrongholdNotify",
            [] { return LegionStrongholdNotify::create(*engine::makeRef<LegionZeroScoreNotify>()); }),
        made<LegionStrongholdScore>(
            "LegionStrongholdScore",
            [] { return LegionStrongholdScore::create(engine::makeRef<LegionStrongholdScoreNotifyNetMsg>().get()); }),
        made<UnderCityDetailMopUp>("UnderCityDetailMopUp",
                                   [] {
                                       return UnderCityDetailMopUp::createMopUpUI(
                                           engine::makeRef<UnderCityDetailNetMsg>(1, 0).get(), {480, 320});
                                   }),
        made<UnderCitySelectNum>("UnderCitySelectNum",
                                 [] {
                                     return UnderCitySelectNum::createUnderCitySelectNum(
                                         unheard(), engine::makeRef<UnderCityDetailNetMsg>(1, 0).get());
                                 }),
        made<PhyActivityPopup>("PhyActivityPopup",
                               [] { return PhyActivityPopup::create(engine::makeRef<PhyPowerActiveNetMsg>(1).get()); }),
        made<MercenaryTrainedLevelUp>(
            "MercenaryTrainedLevelUp",
            [] { return MercenaryTrainedLevelUp::creat(engine::makeRef<MercenaryTrainedNetMsg>(7).get()); }),
        made<SkillMenu_RuneDetail>("SkillMenu_RuneDetail", [] { return SkillMenu_RuneDetail::create(7, {300, 200}); }),
    };
}

/// What the player is left with after a touch or a key: whether the window stays, what was asked of the server, and
/// the windows and dialogs shown.
struct Outcome {
    bool stays = false;
    std::vector<uint16_t> sent;
    std::vector<std::string> shown;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    out << (outcome.stays ? "stays" : "leaves") << ", sends {";
    for (const uint16_t type : outcome.sent) {
        out << " 0x" << std::hex << type << std::dec;
    }
    out << " }, shows {";
    for (const std::string& shown : outcome.shown) {
        out << " " << shown;
    }
    return out << " }";
}

/// Components of a window that offers no close control that close it with more than the back key's plain close, or ask
/// the server something, and are a choice in it rather than its way out: the key is right to leave them alone.
const std::map<std::pair<std::string, std::string>, const char*> kChoices = {
    {{"ExtendPackSize", "but1"}, "buys the room at its price"},
    {{"MercenaryRebornFromMainUI", "fh"}, "revives the mercenary at its price"},
    {{"VipMainPage", "an3"}, "opens the recharge"},
    {{"PersonalAttributeUI", "gnc1"}, "opens the recharge"},
    {{"LegionDefenderInfo", "gw"}, "opens the inspiring of the defenders"},
    {{"LegionInfo", "an1"}, "opens the contribution to the guild"},
    {{"LegionInfo", "an2"}, "enters the guild's map"},
    {{"NearPlayerUI", "an1"}, "asks for the players near again"},
    {{"SkillMenu_DetailList", "jnsj2"}, "resets the skills"},
};

constexpr const char* kLayer =
    "the layer that holds the windows: the back key closes what it holds, then asks to leave";
constexpr const char* kLoginScene =
    "a page of the login's scene, where the back key asks to leave the game and closes no window";
constexpr const char* kPage = "a page that a frame holds, and the back key leaves with the frame, which is built here";
constexpr const char* kBase = "the base of other windows, which the game makes only as one of them";
constexpr const char* kGuideStep = "a step of the lesson, which its script shows and ends";
constexpr const char* kMakesNothingHere =
    "made here without what the window that opens it gives it, or what the player's record holds then, it shows no "
    "window: no builder here yet";
/// Until a builder is written for it here; tools/close-controls reads its code meanwhile.
constexpr const char* kNoBuilderYet =
    "opened from another window, with what that window shows, or built from replies that name what they answer or "
    "from a scene other than the game's: no builder here yet";

/// The windows of the library that no test here builds, and why.
const std::map<std::string, const char*> kNotBuilt = {
    {"TradeRobResult", kMakesNothingHere},
    {"FightValueChangeInfo", kMakesNothingHere},
    {"BattleTimeShowBase", "the count-down of a fight, which the fight keeps: one made here outlives the test's scene"},
    {"BindInputCode", kMakesNothingHere},
    {"DeBindInputCode", kMakesNothingHere},
    {"MercenaryEquipUI", kMakesNothingHere},
    {"MercenaryMainUI", kMakesNothingHere},
    {"NewFunction", kMakesNothingHere},
    {"PvpAchieve", kMakesNothingHere},
    {"RoleBag", kMakesNothingHere},
    {"UnderCityAddFriend", kMakesNothingHere},
    {"ArenaFinalsFour", kNoBuilderYet},
    {"AttackWarning", kNoBuilderYet},
    {"AttributeDetailUI", kNoBuilderYet},
    {"ComboNumber", kNoBuilderYet},
    {"CredentialsInput", kLoginScene},
    {"DailyAwardDetailUI", kNoBuilderYet},
    {"DeleteRoleInput", kLoginScene},
    {"GVGTaskPanel", kNoBuilderYet},
    {"GameMenu", kLayer},
    {"GameWayArrow", kNoBuilderYet},
    {"HomePage", kLoginScene},
    {"HorseDeblockingUI", kPage},
    {"HorseStandPage", kNoBuilderYet},
    {"HorseUI", kPage},
    {"ItemObtain", kNoBuilderYet},
    {"LegionApplyListUI", kNoBuilderYet},
    {"LegionContribute", kNoBuilderYet},
    {"LegionCooprationInvate", kNoBuilderYet},
    {"LegionCreate", kNoBuilderYet},
    {"LegionDiplomatic", kNoBuilderYet},
    {"LegionMember", kNoBuilderYet},
    {"LegionSearch", kNoBuilderYet},
    {"LoginInput", kLoginScene},
    {"LoginWindow", kLoginScene},
    {"MercenaryAttributeDetailUI", kNoBuilderYet},
    {"MercenaryAttributeUI", kPage},
    {"MercenarySkillUI", kPage},
    {"MercenarySmeltMainUI", kNoBuilderYet},
    {"MercenaryTradeSkillUI", kNoBuilderYet},
    {"MercenaryTradeUI", kNoBuilderYet},
    {"MercenaryTrainedUI", kPage},
    {"NpcTradeUI", kNoBuilderYet},
    {"OtherRoleMercenaryAttrUI", kNoBuilderYet},
    {"OtherRolePersonalAttributeUI", kNoBuilderYet},
    {"PFBlackScreen", kGuideStep},
    {"PFShowDialog", kGuideStep},
    {"PFTouchNode", kGuideStep},
    {"PFWCreateUI", kGuideStep},
    {"PFWOpenUI", kGuideStep},
    {"PFWShowAnime", kGuideStep},
    {"PFWShowInfo", kGuideStep},
    {"PFWShowMoveTeach", kGuideStep},
    {"PFWShowPic", kGuideStep},
    {"PFWait", kGuideStep},
    {"PFWaitToAutoRun", kGuideStep},
    {"PFWaitToTaskComplete", kGuideStep},
    {"PetCardSelectCard", kNoBuilderYet},
    {"PetEvolveUI", kNoBuilderYet},
    {"PetMeltSelectUI", kNoBuilderYet},
    {"PetSpriteFightUI", kNoBuilderYet},
    {"PetSpriteMeltUI", kNoBuilderYet},
    {"PetSpritePreviewUI", kNoBuilderYet},
    {"PetSpriteSkillUI", kNoBuilderYet},
    {"PetSpriteTakePop", kNoBuilderYet},
    {"PetSpriteTakeUI", kNoBuilderYet},
    {"PlayerHelpFactory", kNoBuilderYet},
    {"RegistInput", kLoginScene},
    {"RolePage", kLoginScene},
    {"RollingNotice", kNoBuilderYet},
    {"SelectEffectitveMercenary", kNoBuilderYet},
    {"SelectServerList", kLoginScene},
    {"StrengthenCommon", kNoBuilderYet},
    {"StrengthenMagicLvUp", kNoBuilderYet},
    {"StrengthenStarLvUp", kNoBuilderYet},
    {"TaskMenu_MainUIPop", kNoBuilderYet},
    {"TerritoryAwardListUI", kNoBuilderYet},
    {"TerritoryItemPopUp", kNoBuilderYet},
    {"TerritoryLevelUpBase", kBase},
    {"TerritoryWindow", kBase},
    {"TradeMainUI", kPage},
    {"TwoGridWindow", kBase},
    {"UI_CreateRole", kLoginScene},
    {"UI_Queue", kLoginScene},
    {"UI_RecommendServerList", kLoginScene},
    {"UI_SelectRoleList", kLoginScene},
    {"UnderCityDetailEnter", kNoBuilderYet},
    {"UnderCityDetailUI", kBase},
    {"UnderCityPowerFeeUI", kNoBuilderYet},
    {"UnderCityUiHp", kNoBuilderYet},
    {"VipGiftBag", kPage},
    {"VipPrivilege", kPage},
};

/// Every way in which a window of the game is built here: each that the host names, each that builds itself from what
/// it asks while opening, and each made here.
std::vector<Builder> builders() {
    std::vector<Builder> all;
    for (const std::string& name : desktop::windowNames()) {
        if (!kNamedNotBuilt.contains(name)) {
            const auto other = kNamedOtherwise.find(name);
            all.push_back(
                {other == kNamedOtherwise.end() ? name : other->second, [name] { desktop::openWindow(name); }});
        }
    }
    for (const AskingWindow& window : windowsThatAskWhileOpening()) {
        all.push_back({window.name, [make = window.make] { openWindow(make()); }, window.asked});
    }
    for (Builder& builder : madeHere()) {
        all.push_back(std::move(builder));
    }
    return all;
}

class EveryWindowTest : public rig::WorldTest {
protected:
    EveryWindowTest() { askForTheMallsAreas(); }

    /// The mall asks for its areas once in a login, before it can be opened.
    void askForTheMallsAreas() {
        EXPECT_EQ(ShopMainUI::createShopMainUI({}), nullptr);
        server.expect(0x4E00);
        server.reply(0x4E01, rig::Wire().u16(3).u16(7).u16(8).u16(9));
        TopMessage::getInstance()->closeNetWaiting();
    }

    const uint8_t mapType_ = rig::player().getMapType();

    /// The game's windows and the top layer's that the player sees, not on their way out, the front one last.
    static std::vector<MenuController*> shown() {
        std::vector<MenuController*> windows;
        for (engine::Node* layer :
             std::initializer_list<engine::Node*>{GameMenu::getGameMenu(), TopLayer::existing()}) {
            if (!layer) {
                continue;
            }
            std::vector<engine::Node*> children(layer->getChildren().begin(), layer->getChildren().end());
            std::ranges::stable_sort(children, {}, &engine::Node::getZOrder);
            for (engine::Node* child : children) {
                if (auto* window = dynamic_cast<MenuController*>(child);
                    window && window->isVisible() && !window->isLeaving()) {
                    windows.push_back(window);
                }
            }
        }
        return windows;
    }

    /// The window in front once it is built as the player meets it, what it asked while opening answered: empty
    /// lists, where the builder names no replies.
    engine::Weak<MenuController> build(const Builder& builder) {
        server.takeRequests();
        builder.open();
        settle();
        for (const AskedOpening& asked : builder.asked) {
            server.expectAmongOthers(asked.request);
            server.reply(asked.reply, asked.body);
        }
        // A reply may lead to questions of its own.
        for (int round = 0; round < 3; ++round) {
            for (MenuController* window : shown()) {
                for (const uint16_t type : window->awaitedReplies()) {
                    server.reply(type, kNothingListed);
                }
            }
            settle();
        }
        pass(1.5f);
        TopMessage::getInstance()->closeNetWaiting();
        server.takeRequests();
        const std::vector<MenuController*> windows = shown();
        return windows.empty() ? nullptr : windows.back();
    }

    Outcome after(const engine::Weak<MenuController>& window) {
        pass(1);
        Outcome outcome;
        outcome.stays = window && window->getParent() && !window->isLeaving();
        for (const rig::ClientFrame& frame : server.takeRequests()) {
            outcome.sent.push_back(frame.type);
        }
        for (MenuController* each : shown()) {
            outcome.shown.push_back(className(typeid(*each)));
        }
        // The dialogs that ask the player something.
        if (const TopLayer* top = TopLayer::existing()) {
            for (const engine::Ref<engine::Node>& child : top->getChildren()) {
                const engine::Node& shownThere = *child;
                if (child->isVisible() && dynamic_cast<const PopUpUIBase*>(&shownThere)) {
                    outcome.shown.push_back(className(typeid(shownThere)));
                }
            }
        }
        return outcome;
    }

    /// Closes every window, and puts back the kind of map that a builder changed.
    void clear() {
        rig::player().setMapType(mapType_);
        gameScene().removeAllUIComponent();
        TopLayer::getInstance()->removeAllChildren();
        TopMessage::getInstance()->closeNetWaiting();
        pass(1);
        server.takeRequests();
    }

    /// Builds the window and goes back to the login while it is open, as a player who leaves the game from it does:
    /// the window goes with the game's scene, which the login scene replaces, while the login is closed. What it asks
    /// then of a store that its login does not hold the fixture fails as a store of an ended login asked for again,
    /// and once the login scene has entered, the window has gone and nothing of the next login has been made. The game
    /// is entered again for the next window.
    void leaveTheGameFrom(const Builder& builder) {
        const engine::Weak<MenuController> window = build(builder);
        EXPECT_TRUE(window) << builder.window << " is not built";
        // The login scene chooses the art as the sample's update told it: the full-size art, the only kind it has.
        DownLoadResources::choices().forceHDResFlag = true;
        MainController::getInstance()->backToLoginScene(MainController::kHomePage);
        EXPECT_TRUE(passUntil([] { return LoginSession::isOpen() && !GameScene::getInstance(); }))
            << "the login scene has not entered";
        EXPECT_FALSE(window) << builder.window << " stays after its game has gone";
        // But the empty shortcut slots of the player's record that the login scene makes anew.
        for (int slot = 0; slot < static_cast<int>(LoginStore::count); ++slot) {
            if (static_cast<LoginStore>(slot) != LoginStore::fastSlots) {
                EXPECT_EQ(LoginSession::existing<void>(static_cast<LoginStore>(slot)), nullptr)
                    << "login store " << slot << " is made again as " << builder.window << " goes";
            }
        }
        pass(1);
        faults.take();
        server.connectClient();
        enterWorld();
        askForTheMallsAreas();
        server.takeRequests();
    }

    /// Builds the window again for each way of leaving it, and checks that the back key leaves it as the player does.
    void checkLeaving(const Builder& builder) {
        const engine::Weak<MenuController> window = build(builder);
        const MenuController* built = window.get();
        const std::string name = built ? className(typeid(*built)) : "no window";
        if (name != builder.window || !window->awaitedReplies().empty()) {
            ADD_FAILURE() << name << " shows where " << builder.window << " is built"
                          << (window ? ", or it waits still for what it asked" : "");
            clear();
            return;
        }
        if (vl_uiedit::UEComponent* control = window->offeredCloseControl()) {
            const std::string way = control->getName();
            ui::routing::release(control);
            const Outcome touched = after(window);
            clear();
            const engine::Weak<MenuController> again = build(builder);
            pressBack();
            const Outcome key = after(again);
            clear();
            EXPECT_EQ(key, touched) << "the back key does not leave " << name << " as a touch of its " << way;
            return;
        }
        std::vector<std::string> touchable;
        for (const vl_uiedit::UEComponent* component : touchableIn(*window)) {
            touchable.push_back(component->getName());
        }
        pressBack();
        const Outcome key = after(window);
        clear();
        for (const std::string& way : touchable) {
            const engine::Weak<MenuController> again = build(builder);
            ASSERT_TRUE(again);
            const std::vector<vl_uiedit::UEComponent*> components = touchableIn(*again);
            const auto component = std::ranges::find(components, way, &vl_uiedit::UEComponent::getName);
            ASSERT_NE(component, components.end()) << name << " built again has no " << way;
            ui::UEEditDecode::getInstance()->onTouchFromUEComp(*component);
            Outcome touched = after(again);
            // A way out that asks first is left once the player agrees.
            if (touched.stays && sees("PopUpUI/but1")) {
                tap("PopUpUI/but1");
                Outcome agreed = after(again);
                agreed.sent.insert(agreed.sent.begin(), touched.sent.begin(), touched.sent.end());
                touched = agreed;
            }
            clear();
            // What a choice does once made is its own test's: here only what it leaves the player with counts, such as
            // a script's form that the rig runs without the sample's first script.
            faults.take();
            // A component that neither closes the window nor asks the server anything is not a way out; one that sends
            // and waits, as a leave that the server answers by taking the player away, may be.
            if ((touched.stays && touched.sent.empty()) || kChoices.contains({name, way})) {
                continue;
            }
            // It leaves the player where the key does: the window gone or staying, the same asked of the server, and
            // the same windows and dialogs shown, none that the key does not show.
            EXPECT_TRUE(key == touched) << name << " by " << way << " " << touched << ", where the back key " << key
                                        << ": name it among its closeControls, or here as a choice";
        }
    }
};

/// A share of the builders, each of its own process, so that each takes a fraction of the time that a case may take.
class EveryWindowShare : public EveryWindowTest, public testing::WithParamInterface<int> {};

constexpr int kShares = 4;

// Every window of the game, built as the player meets it, leaves by the back key as by the player's own way out: a
// touch of the close control that it offers does what the key does, and in one that offers none every component that
// closes it, or that asks the server something, does what the key does there (a plain close, or nothing where the
// window must stay), unless it is a choice named here. A way out that asks first is taken as the player agrees.
TEST_P(EveryWindowShare, LeavesByTheBackKeyAsByItsOwnWayOut) {
    const std::vector<Builder> all = builders();
    for (size_t index = GetParam(); index < all.size(); index += kShares) {
        SCOPED_TRACE(all[index].window);
        checkLeaving(all[index]);
    }
}

// Every window of the game goes with the game when the player leaves it from that window, before the login scene
// enters, and asks no store of the login that has ended to be made again: what it made would act for a login that is
// no more, or be the next login's.
TEST_P(EveryWindowShare, GoesWithAGameLeftFromItAskingNothingOfItsEndedLogin) {
    const std::vector<Builder> all = builders();
    for (size_t index = GetParam(); index < all.size(); index += kShares) {
        SCOPED_TRACE(all[index].window);
        leaveTheGameFrom(all[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowShare, testing::Range(0, kShares));

// The list of windows is the library's own, so that a new one fails here until it is built or said why not.
TEST(EveryWindowListTest, EveryWindowClassOfTheLibraryIsBuiltOrSaidWhyNot) {
    std::set<std::string> built;
    for (const Builder& builder : builders()) {
        built.insert(builder.window);
    }
    const std::set<std::string> windows = windowClassesOfTheLibrary();
    for (const std::string& window : windows) {
        EXPECT_TRUE(built.contains(window) || kNotBuilt.contains(window))
            << window << " is built by no test here: build it, or say in kNotBuilt why it cannot be";
    }
    for (const auto& [window, why] : kNotBuilt) {
        EXPECT_TRUE(windows.contains(window) && !built.contains(window))
            << window << " is listed in kNotBuilt but " << (windows.contains(window) ? "built" : "gone");
    }
    std::set<std::string> named;
    for (const std::string& name : desktop::windowNames()) {
        named.insert(name);
    }
    for (const auto& [name, why] : kNamedNotBuilt) {
        EXPECT_TRUE(named.contains(name)) << name << " is listed in kNamedNotBuilt but the host names no such window";
    }
}

}  // namespace
}  // namespace velora
