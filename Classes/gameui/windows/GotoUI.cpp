/*
 * Routes a function index to the screen it stands for. `withMainAndSubIndex` first asks the unlock
 * table, then `route` tries the script table, the families of neighbouring indexes, the special
 * cases and last the native windows. Script screens are opened by calling a Lua function, native
 * ones by a factory that a `NativeScreen` has put into a shared map. That map must therefore be
 * filled before the first request for a native window.
 */
#include "Classes/gameui/windows/GotoUI.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "velorasoft/core/files/DataLoader.h"

// Native windows register a NativeScreen, each in its own file. The unlock checks are below already.

namespace velora {
namespace {

constexpr int kMercenaries = 200;
constexpr int kGuildHall = 510;
constexpr int kDungeons = 1100;
constexpr int kFixedDungeon = 1103;
constexpr int kActivities = 1200;
constexpr int kGemSetting = 1303;
constexpr int kRanks = 2400;
constexpr int kMercenaryTrade = 2500;
constexpr int kOtherRanks = 3100;
constexpr int kNothing = 4500;
constexpr int kRewards = 4700;
/// Mercenaries, dungeons and ranks each take this many indexes.
constexpr int kFamilySize = 5;

constexpr int kRaidFromTask = 2;

constexpr const char* kDungeonForm = "UnderCityMainUICCB.showUnderCityMainUIForm";
constexpr const char* kDailyTaskForm = "DailyTaskMainUI.showMainUIForm";
constexpr const char* kGuildInfoForm = "legionAndJudianInfo.showUIForm";
constexpr const char* kVipForm = "VipMainMenuUI.showUIForm";
constexpr TextId kNoDungeonFromHere{TextTable::UnderCity, 658};

/// The functions that must be unlocked, in the order in which they are asked.
const std::map<int, std::vector<uint32_t>> kUnlocks = {
    {155, {160, 104}}, {160, {160, 104}}, {200, {200}},   {201, {200}},      {202, {200}},      {203, {200}},
    {204, {200}},      {300, {300}},      {400, {400}},   {301, {300, 301}}, {302, {300, 302}}, {510, {500, 510}},
    {600, {600}},      {800, {800}},      {1000, {1000}}, {1001, {1001}},    {1002, {1002}},    {1301, {1301}},
    {1302, {1302}},    {1303, {1303}},    {1304, {1304}}, {1305, {1305}},    {1350, {1305}},    {1400, {1400}},
    {1500, {1500}},    {1600, {1600}},    {1700, {1700}}, {3700, {3700}},    {4630, {4630}},
};

/// A script function that opens a screen.
struct ScriptForm {
    /// An optional form's module need not exist; a missing required one is the script loader's to report.
    enum Presence { kRequired, kOptional };

    std::string function;
    std::vector<int> arguments{};
    Presence presence = kRequired;
};

// Looked up before the families and the switch in `route`, so an index listed here reaches
// neither. 1116 and 1117 lie past the dungeon family, which ends at 1104, and carry their
// arguments here.
const std::map<int, ScriptForm> kScriptForms = {
    {591, {kGuildInfoForm, {1}}},
    {592, {kGuildInfoForm, {2}}},
    {593, {kGuildInfoForm, {3}}},
    {594, {"LegionRaids.showLegionRaidsUIForm", {}, ScriptForm::kOptional}},
    {595, {"LegionAltar.showMainUIForm", {}, ScriptForm::kOptional}},
    {701, {kVipForm}},
    {702, {kVipForm}},
    {703, {kVipForm}},
    {704, {"SystemSetMainUI.showSystemSetMainUIForm", {4}, ScriptForm::kOptional}},
    {1000, {kDailyTaskForm, {2}}},
    {1001, {kDailyTaskForm, {2}}},
    {1002, {kDailyTaskForm, {3}}},
    {1116, {kDungeonForm, {0, 1, 1, 1}}},
    {1117, {kDungeonForm, {0, 2, 1, 1}}},
    {1350, {"StrengthenSuit.show", {}, ScriptForm::kOptional}},
    {1400, {kDailyTaskForm, {0}}},
    {1500, {kDailyTaskForm, {1}}},
    {1600, {"BattlefieldMainUI.createForm"}},
    {2800, {"ActivitiesBoard.showActivitiesBoardUIForm", {}, ScriptForm::kOptional}},
    {3300, {"bossRaid.showBossRaidUIForm"}},
    {3600, {"VipFundsListUI.showVipFundsUIForm", {0, 0, -1}}},
    {3700, {"TrialTowerMainUI.showMainUIForm"}},
    {4600, {"DayDayGift.showHpUIForm", {}, ScriptForm::kOptional}},
    {4610, {"LoginGift.showLoginGiftUIForm", {}, ScriptForm::kOptional}},
    {4620, {"RewardTurntable.showRewardTurntableUIForm", {1}, ScriptForm::kOptional}},
};

// The map is a local static, made on first use, because `NativeScreen` objects in other files may
// be constructed before this file's own globals.
std::map<int, NativeScreen::Factory>& nativeScreens() {
    static std::map<int, NativeScreen::Factory> screens;
    return screens;
}

// Turns a length known at run time into a call with that many arguments. It starts at the most
// allowed and counts down: two arguments pass the steps 4 and 3 and are called at 2. A list longer
// than the starting count would match no step, so `kMostArguments` must cover the longest list in
// use.
template <size_t... Index>
void runWith(const ScriptForm& form, std::index_sequence<Index...>) {
    if (form.arguments.size() == sizeof...(Index)) {
        LuaCodeExecutor::runFunction(form.function, form.arguments[Index]...);
    } else if constexpr (sizeof...(Index) > 0) {
        runWith(form, std::make_index_sequence<sizeof...(Index) - 1>());
    }
}

bool open(const ScriptForm& form) {
    constexpr size_t kMostArguments = 4;
    // The part before the dot names the file: `LegionAltar.showMainUIForm` is looked for as
    // `luacode/LegionAltar.lua`.
    const std::string module = form.function.substr(0, form.function.find('.'));
    if (form.presence == ScriptForm::kOptional && !vl::existData("luacode/" + module + ".lua")) {
        return false;
    }
    runWith(form, std::make_index_sequence<kMostArguments>());
    // Tells that the function was called, not that it showed a form.
    return true;
}

engine::Node* createNative(const ScreenRequest& request) {
    const auto found = nativeScreens().find(request.main);
    return found == nativeScreens().end() ? nullptr : found->second(request);
}

bool openNative(const ScreenRequest& request) {
    engine::Node* window = createNative(request);
    openWindow(window);
    return window != nullptr;
}

// An index that the table lacks counts as unlocked. The check stops at the first function refused:
// 301 asks for 300, and for 301 only if that passes.
bool isUnlocked(int index) {
    const auto found = kUnlocks.find(index);
    return found == kUnlocks.end() ||
           std::ranges::all_of(found->second, [](uint32_t function) { return UtilExt::canOpenGameUI(function); });
}

bool isInFamily(int index, int first) {
    return index >= first && index < first + kFamilySize;
}

// The tab may be named by either index: main 200 with sub 203 opens tab 4. 200, 201 and whatever
// else is not listed here open tab 1.
bool openMercenaries(const ScreenRequest& request) {
    const auto asksFor = [&](int index) { return request.main == index || request.sub == index; };
    const int tab = asksFor(202) ? 3 : asksFor(203) ? 4 : asksFor(204) ? 2 : 1;
    return open({"MercenaryMainUI.showMainUIForm", {tab}});
}

bool openMercenaryTrade(const ScreenData& data) {
    if (data.npcId) {
        // The id goes to the script as text, which keeps every digit of a 64-bit number.
        LuaCodeExecutor::runFunction("MercenaryTradeMainUI.showMainUIForm", UtilExt::getU64toStr(*data.npcId));
    }
    return data.npcId.has_value();
}

bool isWhereDungeonsOpen() {
    const UserData* player = MainController::userData;
    return player && player->getIsMajorCity() && player->getMapType() != kMapTypeLegion;
}

// The unlock check is made here because the dungeon indexes are not in `kUnlocks`. A refusal
// counts as handled: the player gets the warning and `route` returns true.
bool openDungeons(const ScreenRequest& request) {
    if (!UtilExt::canOpenGameUI(kDungeons) || !isWhereDungeonsOpen()) {
        warn(kNoDungeonFromHere);
        return true;
    }
    const int mode = request.main == kDungeons ? 2 : 0;
    // Without dungeon data, 1103 calls the script with 2, 0, 0, 0 and 1100 with 0, 0, -1, 2. Data
    // in the request replaces the first three numbers but leaves the mode.
    DungeonTarget target = request.main == kFixedDungeon ? DungeonTarget{2, 0, 0} : DungeonTarget{0, 0, -1};
    if (request.data.dungeon) {
        // The player is not null here, as `isWhereDungeonsOpen` has checked it.
        MainController::userData->setRaidSate(kRaidFromTask);
        target = *request.data.dungeon;
    }
    return open({kDungeonForm, {target.first, target.second, target.third, mode}});
}

// Sub 0 prefers the script form and falls back to the native window if the script's module does
// not exist. Sub 1 to 99 is a page of the guild form, and other values open nothing.
bool openActivities(const ScreenRequest& request) {
    constexpr int kLastGuildPage = 99;
    if (request.sub == 0) {
        return open({"ActivityModule.showActivityForm", {}, ScriptForm::kOptional}) || openNative(request);
    }
    return request.sub > 0 && request.sub <= kLastGuildPage && open({kGuildInfoForm, {request.sub}});
}

// The group's first index stands for its first list: 2400 and 2401 both pass 2401, while 2403
// passes itself.
bool openRanks(int group, int index) {
    return open({"RankListMainUI2.showRankListMainUIForm", {group, index == group ? index + 1 : index}});
}

void openGuildHall(const ScreenRequest& request) {
    if (engine::Node* hall = createNative(request)) {
        hall->setTag(kGuildHall);
        openWindow(hall);
    }
}

// No player or no bag counts as no gems.
bool hasGems() {
    const Pack* bag = MainController::userData ? MainController::userData->getPacksack() : nullptr;
    return bag && bag->countTypeItem(kItemGem) > 0;
}

bool openGemSetting(const ScreenRequest& request) {
    if (!hasGems()) {
        warn(UtilExt::getGlobalConfigString("newtxt/item.ini", "strengthen", "10"));
        return false;
    }
    return openNative(request);
}

// The result becomes the router's 1 or 0, so a new branch must return whether it handled the
// request.
bool route(const ScreenRequest& request) {
    const int index = request.main;
    if (const auto found = kScriptForms.find(index); found != kScriptForms.end()) {
        return open(found->second);
    }
    if (isInFamily(index, kMercenaries)) {
        return openMercenaries(request);
    }
    if (isInFamily(index, kDungeons)) {
        return openDungeons(request);
    }
    for (const int group : {kRanks, kOtherRanks}) {
        if (isInFamily(index, group)) {
            return openRanks(group, index);
        }
    }
    switch (index) {
        case kGuildHall:
            openGuildHall(request);
            return false;
        case kActivities:
            return openActivities(request);
        case kGemSetting:
            return openGemSetting(request);
        case kMercenaryTrade:
            return openMercenaryTrade(request.data);
        // Counts as handled though nothing opens.
        case kNothing:
            return true;
        case kRewards:
            // A negative sub is raised to 0 before the script sees it.
            return open({"RewardMainUI.showRewardMainUIForm", {std::max(request.sub, 0)}, ScriptForm::kOptional});
        default:
            // An index without a registered factory ends here with a null window and gives false.
            return openNative(request);
    }
}

}  // namespace

int GotoUI::withMainAndSubIndex(int main, int sub, const ScreenData& data) {
    // The unlock check must stay on the left: a locked index then never reaches `route`, so no
    // factory or script runs for it.
    return isUnlocked(main) && route({main, sub, data}) ? 1 : 0;
}

NativeScreen::NativeScreen(std::initializer_list<int> indexes, const Factory& create) {
    for (const int index : indexes) {
        // Each index gets its own copy of the factory. A second registration of an index replaces
        // the first, and the order between files is not fixed, so an index should be registered in
        // one place.
        nativeScreens()[index] = create;
    }
}

}  // namespace velora
