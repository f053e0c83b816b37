/*
 * Builds a table of game windows, each paired with a factory that opens it and the request and
 * reply ids of the traffic that opening causes. A caller takes the table from
 * windowsThatAskWhileOpening, runs a row's factory, and can answer each listed request with the
 * reply id and body stored beside it. Building the table opens no window, since the factories run
 * only when called. Replies carry 64 zero bytes unless a row supplies its own body, which must
 * then agree with the id its factory passed in. The functions and the shared zero body are inline,
 * so several sources may include this header without duplicate definitions.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Classes/arena/ArenaFinals.h"
#include "Classes/arena/ArenaRematchRank.h"
#include "Classes/arena/ArenaRematchSupport.h"
#include "Classes/arena/ArenaRematchUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/battle/skills/SkillMenu_DetailList.h"
#include "Classes/battle/skills/SkillMenu_RuneDetail.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/guild/LegionDefendersUI.h"
#include "Classes/guild/LegionFortress.h"
#include "Classes/guild/LegionInfo.h"
#include "Classes/guild/LegionLog.h"
#include "Classes/guild/LegionShopUI.h"
#include "Classes/guild/LegionSkill.h"
#include "Classes/guild/LegionStronghold.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/RoleBag.h"
#include "Classes/items/StorePack.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mounts/HorseDeblockingDetail.h"
#include "Classes/mounts/HorseDeblockingStrenghen.h"
#include "Classes/mounts/HorseUpgrade.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/inspect/OtherRoleCombat.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/DailyAwardUI.h"
#include "Classes/quests/rewards/OnlineRewardMainUI.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/npcstore/NpcTrade.h"
#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/shop/vip/CDKeyExchange.h"
#include "Classes/shop/vip/VipMainMenu.h"
#include "Classes/shop/vip/VipPrivilege.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "Classes/strengthen/AlchemistUI.h"
#include "Classes/strengthen/StrengthenMagicSuit.h"
#include "Classes/territory/TerritoryExploring.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/world/navigation/WorldMapDetailUI.h"
#include "Classes/world/weather/WeatherDetailUI.h"
#include "tests/support/game/Wire.h"

namespace velora {

/// An NPC of the sample's maps.
constexpr uint64_t kNpc = 0x0300000000000007;
/// A reply of empty lists, counts and texts, long enough for any of those asked for here.
inline const rig::Wire kNothingListed = rig::Wire().zeros(64);
/// The NPC's functions include the server's entries, which it asks for beside its greeting.
constexpr uint32_t kWithServerEntries = 1u << (21 - 3);

/// A request, the type of its reply, and the reply's body: empty lists, unless the reply names what it answers.
struct AskedOpening {
    // Request ids are not unique across rows: 0x3824 stands under both LegionInfo and
    // LegionFortress, so match a request within its own row rather than over the whole table.
    uint16_t request;
    // Written out because it can't be worked out from the request. Many pairs are neighbours, such
    // as 0x5C4A and 0x5C4B, but 0x5C29 is answered by 0xD05A and 0x3824 by 0xD068.
    uint16_t reply;
    // Rows that give just two ids get their own copy of the zero body. This field has to stay last
    // for that short form to keep working.
    rig::Wire body = kNothingListed;
};

/// A window that asks while it opens, by its class, and what it asks then.
struct AskingWindow {
    // Points at a string literal, so it stays valid after the table itself is destroyed.
    const char* name;
    // Runs the class's own factory on each call, with arguments fixed in the row. The result is
    // converted to the base pointer, so a new row's class must derive from MenuController.
    std::function<MenuController*()> make;
    // One entry per request, so a window that asks for two things has two: NpcMenu lists 0x3606
    // and 0x3604, each with its own reply.
    std::vector<AskedOpening> asked;
};

/// The finalist whom the arena's support window is for.
inline std::shared_ptr<_FinalList> finalist() {
    auto row = std::make_shared<_FinalList>();
    // Must equal the leading 9 in the ArenaRematchSupport reply body, so change both together.
    row->roleId = 9;
    // Each call yields a separate row, so windows opened one after another share no finalist.
    return row;
}

/// Windows of every feature that build themselves from what they ask while opening, each with its requests and their
/// replies. The mall needs its areas first.
inline std::vector<AskingWindow> windowsThatAskWhileOpening() {
    using rig::Wire;
    // A custom body keeps the default length: a u32 takes 4 bytes and 60 zeros follow, a u16 takes
    // 2 and 62 follow, 64 either way. ItemDetail repeats its id as ArenaRematchSupport does: 100
    // goes into the message and leads the reply. That message is allocated inside the lambda, so
    // every opening gets a new one. The braces build an initializer list whose elements are copied
    // into the vector, so a factory that captures something move-only would not compile.
    return {
        {"ArenaUI", [] { return ArenaUI::create(); }, {{0x5C29, 0xD05A}}},
        {"ArenaRematchRank", [] { return ArenaRematchRank::create(); }, {{0x5C4A, 0x5C4B}}},
        {"ArenaFinals", [] { return ArenaFinals::create(); }, {{0x5C3E, 0x5C3F}}},
        {"ArenaRematchSupport",
         [] { return ArenaRematchSupport::create(finalist()); },
         {{0x5C4C, 0x5C4D, Wire().u32(9).zeros(60)}}},  // the finalist
        {"ArenaRematchUI", [] { return ArenaRematchUI::create(); }, {{0x5C3C, 0x5C3D}}},
        {"ShopMainUI", [] { return ShopMainUI::createShopMainUI({}); }, {{0x4E02, 0x4E03, Wire().u16(7).zeros(62)}}},
        {"NpcTrade", [] { return NpcTrade::create(kNpc, nullptr, kPacksackFromNpcStore); }, {{0x2600, 0x2601}}},
        {"NpcMenu",
         [] { return NpcMenu::createNpcMenu(kNpc, kWithServerEntries, "Bertha"); },
         {{0x3606, 0x3607}, {0x3604, 0x3605}}},
        {"UnderCityAddedStrength",
         [] { return UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn); },
         {{0x431B, 0x431C}}},
        {"UnderCityMainUI",
         [] { return UnderCityMainUI::createUnderCityMainUI(); },
         {{0x4300, 0x4301}, {0x4323, 0x4324}}},
        {"StorePack", [] { return StorePack::create(9); }, {{0x2900, 0x2901}}},
        {"ItemDetail",
         [] { return ItemDetail::create(new VipItemDetailNetMsg(100), nullptr, ""); },
         {{0x2B56, 0x2B57, Wire().u32(100).zeros(60)}}},  // the template
        {"OtherRoleCombat", [] { return OtherRoleCombat::create(9); }, {{0x2222, 0x2223}}},
        {"LegionStronghold", [] { return LegionStronghold::create(); }, {{0x389C, 0xD091}}},
        {"LegionDefendersUI", [] { return LegionDefendersUI::create(); }, {{0x38B3, 0x38B4}}},
        {"LegionInfo", [] { return LegionInfo::create(); }, {{0x3824, 0xD068}}},
        {"LegionFortress", [] { return LegionFortress::create(0); }, {{0x3824, 0xD068}, {0x386C, 0x386D}}},
        {"LegionLog", [] { return LegionLog::createLegionLog(); }, {{0x389E, 0xD09A}}},
        {"LegionShopUI", [] { return LegionShopUI::create(kNpc); }, {{0x387B, 0x387C}}},
        {"LegionSkill", [] { return LegionSkill::create(); }, {{0x3852, 0x3853}}},
        {"AlchemistUI", [] { return AlchemistUI::create(); }, {{0x6F00, 0x6F01}}},
        {"StrengthenMagicSuit", [] { return StrengthenMagicSuit::create(); }, {{0x2B6F, 0x2B70}}},
        {"CDKeyExchange", [] { return CDKeyExchange::create(); }, {{0x4C80, 0x4C81}}},
        {"FirstRechargeUI", [] { return FirstRechargeUI::create(); }, {{0x4C60, 0x4C61}}},
        {"DailyAwardUI", [] { return DailyAwardUI::create(); }, {{0x5312, 0x5313}}},
        {"OnlineRewardMainUI", [] { return OnlineRewardMainUI::create(); }, {{0x530B, 0x530C}}},
        {"HorseUpgrade", [] { return HorseUpgrade::create(false); }, {{0x602A, 0x602B}}},
        // These two ask through the mount screens' hub.
        {"HorseDeblockingDetail", [] { return HorseDeblockingDetail::create(1); }, {{0x6022, 0x6023}}},
        {"HorseDeblockingStrenghen", [] { return HorseDeblockingStrenghen::create(); }, {{0x6026, 0x6027}}},
        {"SkillMenu_DetailList", [] { return SkillMenu_DetailList::create(); }, {{0x3318, 0x3319}, {0x331E, 0x331F}}},
        {"TerritoryUI", [] { return TerritoryUI::create(); }, {{0x6320, 0xD074}}},
        {"TerritoryExploring", [] { return TerritoryExploring::create(); }, {{0x6327, 0xD048}}},
        {"WeatherDetailUI", [] { return WeatherDetailUI::createWeatherDetailUI(0); }, {{0x9026, 0x9027}}},
    };
}

}  // namespace velora
