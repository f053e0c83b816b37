/*
 * Turns each call on the table into one package and hands it to the socket, without keeping any
 * state or waiting for an answer. An inline row passes its arguments to `send`, which has `build`
 * append them one by one and gives the result to `sendPackage`; rows that need a derived value, a
 * list or an optional field are defined in the source file and join the same path further down.
 * The declared parameter types are the wire format, because nothing converts a field between the
 * row and the package. Changing a type or the order of arguments therefore changes what the server
 * reads, with no compile error to show it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Classes/net/NetPackage.h"

namespace velora {

// A declaration is enough here, since only a pointer to the message is named; the source file
// needs the full type to call it.
class AbstractMessage;

/// The table of requests that are only sent: nothing waits for their replies, which arrive like pushed packages.
///
/// In each row, `send` takes the request's id and then its body, every field in the width of its type. A parameter
/// whose meaning only the server knows is lettered by its place. Main thread only.
class SendHandler {
public:
    using Text = const std::string&;
    /// The goods being tried on; 0 for a place that is empty.
    using Outfit = std::array<uint16_t, 6>;

    static void pingServer();
    /// The message stays with the caller.
    static void sendMessage(AbstractMessage* message);

    // The login server and the account

    static void loginServer(uint8_t a, Text b, uint32_t c, Text d, int32_t e, uint32_t f, uint8_t g, Text h, int32_t i,
                            int16_t j, int16_t k, Text l) {
        // Strings stand between the numbers, so the place of a later field depends on the length
        // of the earlier ones. A field added, dropped or moved shifts everything after it.
        send(0x1002, a, b, c, d, e, f, g, h, i, j, k, l);
    }
    static void AccountRegestration(Text a, Text b, uint16_t c, uint16_t d, Text e, uint8_t f) {
        send(0x1004, a, b, c, d, e, f);
    }
    // The two constants are written as `uint8_t` because the width comes from the type: a plain 0
    // or 1 is an `int` and would take four bytes instead of one.
    static void selectServer(Text a, int32_t b, int32_t c) { send(0x1006, a, b, c, uint8_t{0}, uint8_t{1}); }
    static void refreshSeverList() { send(0x1008); }
    static void getNotice() { send(0x100E); }
    // All four fields are strings, so the compiler accepts them in any order; the caller has to
    // keep the order of the row.
    static void changePass(Text a, Text b, Text c, Text d) { send(0x1010, a, b, c, d); }
    static void checkAccount(Text account) { send(0x1025, account); }
    static void checkAccountPass(uint8_t a, Text b) { send(0x1025, a, b); }
    static void checkPass(Text password) { send(0x1027, password); }
    static void mobileBind(Text a, Text b, Text c) { send(0x1031, a, b, c); }
    static void bindCheckCode(Text a, Text b, Text c) { send(0x1033, a, b, c); }
    static void mobileDisBind(Text a, Text b, Text c) { send(0x1035, a, b, c); }
    static void disBindCheckCode(Text a, Text b, Text c) { send(0x1037, a, b, c); }
    static void findAccountPass(Text account) { send(0x1039, account); }
    static void macInfo(uint8_t a, Text deviceId, uint32_t c) { send(0x1040, a, deviceId, c); }
    // The channel is a 16-bit field here, but `enterGame` takes it in 32 bits. Each row keeps the
    // width of its own request, so the types should not be made alike across rows.
    static void checkUpdate(int32_t updateVersion, int32_t platform, int16_t channelId) {
        send(0x1041, updateVersion, platform, channelId);
    }
    static void LoginServer_tw(uint32_t a, Text b) { send(0x1043, a, b); }
    // The argument order differs from the order in the body, and the body also carries the device
    // id and the client's constants, which the function fetches itself.
    static void selectZoneServer(Text account, int32_t serverId, int32_t logicServerId, Text sign, uint64_t timeStamp);

    // Roles

    static void CreateRole(uint32_t a, Text b, Text c, uint8_t d, uint8_t e, uint8_t f, uint32_t g, uint32_t h,
                           uint8_t i, uint32_t j, uint8_t k) {
        // Eight of the eleven fields are integers, and several neighbours share a width, such as
        // `d`, `e` and `f`. Swapping two of them compiles and sends a body of the same length, so
        // a call must be checked against the order here.
        send(0x2000, a, b, c, d, e, f, g, h, i, j, k);
    }
    static void getRoles(Text account, int32_t logicServerId);
    static void delRole(int32_t a, int32_t b) { send(0x2004, a, b); }
    // The level for syncing players is not a parameter: the function reads it from the game's
    // settings at the moment of the call, so a setting changed afterwards does not affect a
    // request already sent.
    static void enterGame(Text account, Text checkCode, int32_t logicServerId, Text deviceId, int32_t channelId,
                          int32_t platform);
    /// The reply to `enterGame`: the role plays, on a link that is new after a reconnect.
    static constexpr uint16_t kGameEntered = 0x2007;
    static void offLine() { send(0x200A); }
    static void quitToRole() { send(0x200C); }
    static void validateClient(Text account, Text checkCode) { send(0x200E, account, checkCode); }
    // Sends the logic id of the current login server ahead of the name, so the answer is asked for
    // that server and the caller cannot choose another.
    static void checkRoleName(Text name);
    static void cancelQueue() { send(0x2029); }
    static void randomRoleName();
    static void initNation() { send(0xD064); }

    // The shortcut bar and checks

    static void useItemFast(uint8_t slot, uint64_t targetId) { send(0x3402, slot, targetId); }
    static void setItemFast(int8_t slot, uint64_t itemId) { send(0x3405, slot, itemId); }
    static void delFast(int8_t slot) { send(0x340C, slot); }
    static void updateFast(int8_t a, int8_t b) { send(0x340E, a, b); }
    static void ShowPlayer(int32_t a) { send(0x3412, a); }
    static void checkTime(int32_t a) { send(0x3414, a); }
    // Fills in the usual id, 0x3416, and leaves the rest to the overload below. The two are told
    // apart by the number of arguments.
    static void sendCheckCode(uint16_t a, uint32_t b) { sendCheckCode(a, 0x3416, b); }
    // Lets the caller choose the request's id. `type` stands between the two fields in the call
    // but is not part of the body, which holds only `a` in two bytes and `b` in four.
    static void sendCheckCode(uint16_t a, uint16_t type, uint32_t b) { send(type, a, b); }

    // The world and the local simulation

    static void changeMap(int32_t x, int32_t y, int8_t dir);
    // The list is only read during the call, so the caller may change or free it afterwards.
    static void notifyCurrentRes(const std::vector<int32_t>& resourceParts);
    static void breakSkill() { send(0x9113); }
    static void getPlayerEqu() { send(0xA302); }
    static void removePvpProtect() { send(0xAC01); }
    // The body is 12 bytes, four for `modeId` and eight for `unitId`. Passing a unit's id through
    // a 32-bit variable on the way here would cut off its upper half.
    static void lowMonsterDead(int32_t modeId, uint64_t unitId) { send(0xAD04, modeId, unitId); }
    static void lowUserDead() { send(0xAD05); }

    // Bags and item details

    static void getPacksack() { send(0x2500); }
    static void getFashionPacksack();
    // A slot is 16 bits wide in this row and 32 bits in `addPackFee`, so a slot above 32767 would
    // not fit here although it fits there.
    static void itemDetail_player(int16_t slot) { send(0x2509, slot); }
    static void addPackFee(int32_t slot) { send(0x250B, slot); }
    static void addPack(int32_t slotCount) { send(0x250D, slotCount); }
    static void getItemObtainDetil(uint64_t a) { send(0x2510, a); }
    static void queryHonorMedal() { send(0x2607); }
    static void npcPropItemDetail(uint64_t a, uint8_t b, uint64_t c) { send(0x260B, a, b, c); }
    static void queryPersonalContribution() { send(0x260E); }
    static void getEquipPack() { send(0x2800); }
    static void equipSelf(int16_t slot, uint64_t itemId) { send(0x2802, slot, itemId); }
    static void unequipSelf(int16_t slot, uint64_t itemId) { send(0x2804, slot, itemId); }
    static void itemDetail_equip(int16_t slot) { send(0x2808, slot); }
    static void repairFee(int8_t a, uint64_t b) { send(0x280A, a, b); }
    static void repair(int8_t a, uint64_t b) { send(0x280C, a, b); }
    static void mailItemDetail(uint64_t a, uint64_t b) { send(0x2B18, a, b); }
    static void missionItemDetail(uint32_t a, uint64_t b) { send(0x2B1C, a, b); }
    static void itemDetail_itemTemplate(uint32_t templateId) { send(0x2B1E, templateId); }
    static void materialsLack(uint8_t a, uint16_t b, uint64_t c) { send(0x2B52, a, b, c); }

    // Composing equipment

    static void composeEquipDetail(int32_t a) { send(0x5F04, a); }
    /// `second` is 0 for none.
    static void composeEquip(uint64_t first, uint64_t second);
    static void equipDecompose(uint64_t itemId) { send(0x5F08, itemId); }
    static void ceRemoveGem(uint64_t a) { send(0x5F0A, a); }

    // Exchange codes and fees

    static void cdKeyExchangeRQ(Text code) { send(0x4C0C, code); }
    // The spans are borrowed for the length of the call. The 32-bit list goes out before the
    // 64-bit one, after the two numbers, and both lists are written in the call even if the caller
    // has nothing for one of them.
    static void popInfo(uint16_t feeId, uint32_t diamonds, std::span<const uint32_t> params,
                        std::span<const uint64_t> params64);

    // Shops

    static void requestShoppingKindList() { send(0x4E00); }
    static void requestShoppingDetail(uint16_t areaId) { send(0x4E02, areaId); }
    static void shopItemDetail(uint32_t a) { send(0x4E04, a); }
    static void shopItemBuy(uint16_t a, uint16_t b) { send(0x4E06, a, b); }
    static void shopSend(uint16_t a, uint16_t b, Text c) { send(0x4E08, a, b, c); }
    // Shares its body with `shopDressBuyInfo`, since both go through `sendOutfit`; only the id
    // differs. A change to how an outfit is written thus reaches both requests.
    static void shopDressBuy(uint16_t a, const Outfit& outfit) { sendOutfit(0x4E0A, a, outfit); }
    static void getDressOption() { send(0x4E0C); }
    static void getDressList(uint16_t a, uint8_t b, uint8_t c) { send(0x4E0E, a, b, c); }
    static void shopDressBuyInfo(uint16_t a, const Outfit& outfit) { sendOutfit(0x4E10, a, outfit); }
    static void shopItemBuyConfirm(uint16_t a, uint16_t b) { send(0x4E12, a, b); }
    static void shopSendConfirm(uint16_t a, uint16_t b, Text c) { send(0x4E14, a, b, c); }
    static void getOnlineShopList() { send(0x9427); }

    // The market: auctions, orders and supplies

    static void auctionOnSale(uint64_t a, uint64_t b, uint16_t c, uint32_t d, uint8_t e) {
        send(0x4000, a, b, c, d, e);
    }
    static void cancelAuction(uint64_t a, uint64_t b) { send(0x4002, a, b); }
    static void marketSearch(uint64_t a, uint32_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g, uint8_t h,
                             uint8_t i, uint8_t j, Text k) {
        // Twenty bytes precede the text: eight for `a`, four for `b` and one for each of `c` to
        // `j`. `publishedOrder` and `marketTypeSearch` use the same layout under their own ids.
        send(0x4004, a, b, c, d, e, f, g, h, i, j, k);
    }
    static void auctionBuy(uint64_t a, uint64_t b) { send(0x4006, a, b); }
    static void onSaleInfo(uint64_t a, uint8_t b, uint32_t c) { send(0x4008, a, b, c); }
    static void getOrderList(uint64_t a, uint32_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f) {
        send(0x400A, a, b, c, d, e, f);
    }
    static void searchSet(uint64_t a) { send(0x400C, a); }
    static void orderItemDetail(uint64_t a, uint32_t b, uint8_t c) { send(0x400E, a, b, c); }
    static void onSaleDetail(uint64_t a, uint64_t b) { send(0x4010, a, b); }
    static void orderPublish(uint64_t a, uint32_t b, uint32_t c, uint32_t d, uint8_t e) { send(0x4012, a, b, c, d, e); }
    static void myPublish(uint64_t a, uint8_t b, uint32_t c) { send(0x4014, a, b, c); }
    static void publishedOrder(uint64_t a, uint32_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g, uint8_t h,
                               uint8_t i, uint8_t j, Text k) {
        send(0x4016, a, b, c, d, e, f, g, h, i, j, k);
    }
    static void publishesItemDetail(uint64_t a, uint32_t b) { send(0x4018, a, b); }
    static void cancelPurchase(uint64_t a, uint64_t b) { send(0x401A, a, b); }
    static void supply(uint64_t a, uint8_t b, uint64_t c, uint32_t d, uint32_t e) { send(0x401C, a, b, c, d, e); }
    static void marketTypeSearch(uint64_t a, uint32_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g,
                                 uint8_t h, uint8_t i, uint8_t j, Text k) {
        send(0x401E, a, b, c, d, e, f, g, h, i, j, k);
    }
    static void evaluatePrice(uint64_t a, uint32_t b) { send(0x401F, a, b); }
    static void supplySet(uint64_t a) { send(0x4021, a); }
    // One byte longer than `quickSearchOrder`: 8 + 4 + 4 + 1 + 1 makes 18 bytes here, and the
    // other row has no `e` and ends at 17.
    static void quickSearch(uint64_t a, uint32_t b, uint32_t c, uint8_t d, uint8_t e) { send(0x4023, a, b, c, d, e); }
    static void quickSearchOrder(uint64_t a, uint32_t b, uint32_t c, uint8_t d) { send(0x4025, a, b, c, d); }

    // Exchange between players

    static void exchange(uint64_t a, uint32_t b, uint32_t c, uint8_t d) { send(0x4030, a, b, c, d); }
    static void exchangeCancel(uint64_t a, uint64_t b) { send(0x4032, a, b); }
    static void exchangeMyList(uint64_t a, uint8_t b, uint32_t c) { send(0x4034, a, b, c); }
    static void exchangeList(uint64_t a, uint8_t b, uint32_t c, uint32_t d, uint32_t e, uint8_t f) {
        // The two single-byte fields are not next to each other: `b` is at offset 8 and `f` at 21,
        // with three 32-bit fields between them. The fields are written without regard to
        // alignment, as each is appended on its own.
        send(0x4035, a, b, c, d, e, f);
    }
    static void exchangeConfirm(uint64_t a, uint64_t b) { send(0x4037, a, b); }
    static void exchangeSet() { send(0x4039); }

    // Players, friends, foes and teams

    static void addPlayerList(int8_t kind, int32_t playerId, Text name, int8_t listType) {
        // Both the id and the name are in the body whatever `kind` says, and `kind` tells which of
        // them counts. The shorter overloads fill in the one that is not used.
        send(0x2200, kind, playerId, name, listType);
    }
    // The name is sent as an empty string rather than left out, because `listType` comes after it
    // and would otherwise be read from the wrong place.
    static void addPlayerList(int32_t playerId, int8_t listType) { addPlayerList(kById, playerId, "", listType); }
    static void addPlayerList(Text name, int8_t listType) { addPlayerList(kByName, 0, name, listType); }
    static void delPlayerList(int32_t a, int8_t b) { send(0x2202, a, b); }
    static void playerInfo(int32_t playerId) { send(0x2206, playerId); }
    static void getNearInfo() { send(0x220A); }
    static void playerEquipInfo(uint32_t a, uint64_t b) { send(0x220E, a, b); }
    // Unlike `addPlayerList`, this request carries only the field that the kind byte announces:
    // here 0 and a four-byte id, in `addFoeByName` 1 and a string, both under the id 0x2210.
    static void addFoeByID(int32_t playerId) { send(0x2210, kById, playerId); }
    static void addFoeByName(Text name) { send(0x2210, kByName, name); }
    static void removeFoe(int32_t playerId) { send(0x2212, playerId); }
    static void getPlayerList(int8_t a, int8_t b) { send(0xD004, a, b); }
    static void inviteTeam(int32_t playerId) { send(0xD014, playerId); }
    static void kickoutTeam(int32_t playerId) { send(0xD016, playerId); }
    static void teamInvite_Refuse(int32_t inviterId) { send(0xD018, inviterId); }
    static void teamInvite_Agree(int32_t inviterId) { send(0xD01A, inviterId); }
    static void quitTeam() { send(0xD020); }
    static void transferLeader(int32_t playerId) { send(0xD022, playerId); }
    static void getFoeList() { send(0xD061); }
    static void reqPlayerLegionName(int32_t playerId) { send(0xD066, playerId); }

    // Tasks and the clock

    static void requestNPCMissionList() { send(0x2700); }
    static void getSelfTaskList() { send(0x270D); }
    static void getDailyTaskList() { send(0x2720); }
    // The argument is one byte and signed, so a larger `int` from the caller is narrowed silently
    // at the call: 200 would arrive as -56.
    static void dailyTaskDetail(int8_t a) { send(0x2722, a); }
    static void dailyTaskAccept(int8_t a) { send(0x2724, a); }
    static void dailyTaskAbandon(int8_t a) { send(0x2726, a); }
    static void dailyTaskQuickFinish(int8_t a) { send(0x2728, a); }
    static void dailyTaskSetCartoonState(int8_t a) { send(0x272C, a); }
    static void requestChangePro(uint8_t a) { send(0x2731, a); }
    static void requestSystemClock(uint32_t a) { send(0x2D02, a); }

    // Skills, soul skills and the gear score

    static void getSkillList() { send(0x3300); }
    static void skillLearn(int32_t skillId) { send(0x3302, skillId); }
    static void skillDown(int32_t skillId) { send(0x3304, skillId); }
    static void skillUp(int32_t skillId) { send(0x3306, skillId); }
    static void skillReset() { send(0x330E); }
    static void getSkillInfo(int32_t skillId) { send(0x3310, skillId); }
    static void skillEquip(int32_t a, uint8_t b) { send(0x3312, a, b); }
    static void getSoulPack() { send(0x3350); }
    static void setSoulFast(int32_t a) { send(0x3352, a); }
    static void delSoulFast(int32_t a) { send(0x3354, a); }
    static void unlockSoulPackFee() { send(0x3359); }
    static void addSoulPack(int8_t a) { send(0x335B, a); }
    static void getSoulSkillTree() { send(0x3380); }
    static void learnSoulSkill(int32_t a) { send(0x3382, a); }
    static void soulTreeDetail(int32_t a) { send(0x3384, a); }
    static void getSkillDisplayConfig(int32_t skillId) { send(0xAB02, skillId); }
    static void getGS() { send(0x3517); }

    // Questions, NPC dialogs and sharing

    static void getQuestions(uint32_t a) { send(0x3600, a); }
    static void submitAnswers(uint32_t a, uint32_t b) { send(0x3602, a, b); }
    static void getQuestionTopic() { send(0x3604); }
    static void getNpcDialog() { send(0x3606); }
    static void appStoreComments(uint32_t a, uint32_t b) { send(0x3C0B, a, b); }
    static void WeiboConfirm(uint32_t a) { send(0x3C0D, a); }

    // Chat settings and mail

    static void setChannelSetting(int32_t a) { send(0x4400, a); }
    static void getChannelSetting() { send(0x4402); }
    static void chatDetail(int32_t a, uint64_t b) { send(0x4409, a, b); }
    /// The server has no id for these two, so nothing is sent: chat goes through its own message classes.
    static void sendChatMessage(uint32_t a, Text b, uint8_t c, Text d) { build(a, b, c, d); }
    static void sendSecreteChatMessage(uint32_t a, Text receiver, Text text, uint8_t d, Text e);
    static void getMailList(int8_t a, int8_t b, int16_t c) { send(0x4804, a, b, c); }
    static void mailDetail() { send(0x4806); }
    static void mailGetItem(uint64_t mailId) { send(0x4808, mailId); }
    static void mailDelete(uint64_t mailId) { send(0x480A, mailId); }

    // Rewards and activities

    static void reqOnLineRewardItemList() { send(0x530B); }
    static void reqGetOnLineBigReward() { send(0x530D); }
    static void reqSignInDayInfo() { send(0x5310); }
    static void reqSignInRewardInfo() { send(0x5312); }
    static void reqGetSignInReward(int32_t a) { send(0x5314, a); }
    static void getActiveInof() { send(0x5400); }
    static void getRewardMessage(int32_t a, int8_t b) { send(0x5406, a, b); }
    /// Has no id and no body, so nothing is sent.
    static void getRewardDetail(int8_t) {}
    static void getActiveItemInof(uint32_t a) { send(0x5409, a); }

    // Automatic battle

    static void loadOHSet() { send(0x5908); }
    static void getPvPTime() { send(0x590C); }
    static void startOnHook() { send(0x590E); }
    static void stopOnHook() { send(0x5910); }
    static void getOHItemList(int8_t a) { send(0x5912, a); }
    static void getOHItemDetail(int32_t a) { send(0x5914, a); }
    static void ohUserItem(int8_t a) { send(0x2A02, a); }

    // Under-cities

    static void requestUnderCityList(int32_t a) { send(0x4300, a); }
    // `agree` is a four-byte number, not a flag byte. Making it a `bool` would shorten the body
    // from eight bytes to five.
    static void enterUnderCityVote(int32_t invitation, int32_t agree) { send(0x4304, invitation, agree); }
    static void cancelUnderCity() { send(0x4306); }
    static void leaveUnderCity() { send(0x4308); }
    static void underCityTurnOver(uint8_t a) { send(0x430A, a); }
    static void getCardReward(int8_t a) { send(0x430B, a); }
    static void kickoutUCTeam(uint32_t a) { send(0x430D, a); }
    static void kickoutUCTeamVote(uint32_t agree) { send(0x4310, agree); }
    static void callUCFriend(uint32_t a, Text b) { send(0x4312, a, b); }
    static void callFriendAnswer(uint32_t invitation, uint32_t agree) { send(0x4315, invitation, agree); }
    static void ucPowerUpFee() { send(0x431B); }
    static void ucPowerUp() { send(0x431D); }
    static void ucFast(int32_t a) { send(0x431F, a); }
    static void getUnderCityQueryList(int32_t a) { send(0x4321, a); }
    static void enterUnderCity(int32_t a, int32_t b, int8_t c) { send(0xD030, a, b, c); }

    // The robot challenge

    static void getPKRobotChallenge() { send(0x4340); }
    static void getPKRobotDefend() { send(0x4342); }
    static void getRefreshPKRobotChallengeInfo() { send(0x4346); }
    static void refreshPKRobotChallenge() { send(0x4349); }
    static void getPKRobotAward(int8_t a) { send(0x434B, a); }
    static void exitPKRobot() { send(0x434D); }
    static void getPKRobotItemDetail(int8_t a) { send(0x434F, a); }
    static void pkRobot(uint8_t a, uint32_t b, int8_t c) { send(0xD031, a, b, c); }
    static void getPKRobotRankingList() { send(0xD032); }

    // Mounts

    static void deleteMountsNewIcon(uint64_t a) { send(0x6013, a); }
    static void MountsInherit(int8_t a, uint64_t b, uint64_t c) { send(0x6015, a, b, c); }
    static void getInheritMountsInfo(uint64_t a, uint64_t b) { send(0x6017, a, b); }
    static void MountsEvolveInfo(uint64_t a) { send(0x6019, a); }
    static void MountsEvolve(uint64_t a) { send(0x601B, a); }

    // Cards and blood souls

    static void getCardInfo(int8_t a) { send(0x6100, a); }
    static void getAllCardInfo() { send(0x6102); }
    static void AdornEqu(int8_t a, uint64_t b) { send(0x6104, a, b); }
    static void sellCard(uint64_t a) { send(0x6108, a); }
    static void getMoreCardInfo(uint64_t a) { send(0x610A, a); }
    static void getBloodsoulSwallowList(uint64_t a) { send(0x610C, a); }
    static void BolldsoulSwalloObj(uint64_t a, uint64_t b) { send(0x610E, a, b); }
    static void getPackUpdate() { send(0x6110); }
    // The request has a fixed body of one byte; the braces keep the 5 from going out as a
    // four-byte `int`.
    static void bolldsoulGuide() { send(0x6112, uint8_t{5}); }
    static void bolldsouLock(uint64_t a, int8_t b) { send(0x6113, a, b); }
    static void getAutoSwallowTime(uint64_t a, uint32_t b) { send(0x6115, a, b); }
    static void AutoSwallow(uint64_t a, uint32_t b) { send(0x6117, a, b); }
    static void getAutoSwallowExp(uint64_t a) { send(0x6119, a); }
    static void quickenUpgarde(uint64_t a) { send(0x611B, a); }
    // The caller gives the id itself and the body is empty, so this suits only requests without
    // fields.
    static void bolldsoulSend(uint16_t type) { send(type); }

    // The manor

    static void openManorRq() { send(0x6300); }
    static void manorInfoRq() { send(0x6302); }
    static void friendManorRq(uint8_t a, uint8_t b) { send(0x6303, a, b); }
    static void enterFriendManorRq(uint32_t a) { send(0x6304, a); }
    static void openLandRq(uint8_t a) { send(0x6305, a); }
    static void plantCropRq(uint8_t a, uint64_t b) { send(0x6307, a, b); }
    static void cropInfoRq(uint8_t a) { send(0x6309, a); }
    static void harvestCropRq(uint8_t a, uint8_t b) { send(0x630B, a, b); }
    static void helpFriendWateringRq(uint32_t a, uint8_t b) { send(0x630E, a, b); }
    static void immediateHarvestFeeRq(uint8_t a) { send(0x630F, a); }
    static void openLandFeeInManorRq(uint8_t a) { send(0x6310, a); }

    // The seal battle and soul stones

    static void reqJoinSealBattle() { send(0x6500); }
    static void reqQuitSealBattle(uint64_t a) { send(0x6504, a); }
    static void reqSoulStoneList() { send(0x6700); }
    static void reqSoulStoneDetail(uint16_t a) { send(0x6702, a); }
    static void reqDeblockOneAttr(uint16_t a, uint16_t b) { send(0x6704, a, b); }
    static void reqResfreshAttr(uint16_t a) { send(0x6706, a); }
    static void reqConfirmAttr(uint16_t a) { send(0x6708, a); }
    static void reqLockAttr(uint16_t a, uint16_t b, uint16_t c) { send(0x670A, a, b, c); }
    static void reqRefreshMaterialDetail(uint32_t a) { send(0x670C, a); }
    static void reqCloseDetailMenu(uint16_t a) { send(0x670E, a); }

private:
    // The kind byte of the friend and foe requests. Both constants are typed as one byte because
    // the foe rows pass them straight to `send`, where the type sets the width.
    static constexpr uint8_t kById = 0;
    static constexpr uint8_t kByName = 1;

    // Chosen for strings, and by conversion for a literal as well, since a pointer does not
    // satisfy the integral overload below.
    static void append(NetPackage& package, Text text) { package.pushString(text); }
    // The parameter keeps the exact type of the argument, so a `uint8_t` and an `int` holding the
    // same number give bodies of different lengths. The constraint also admits `bool`, which
    // `composeEquip` relies on, and rejects floating-point numbers and enums, so those need a
    // conversion in the row.
    static void append(NetPackage& package, std::integral auto value) { package.pushDataToBody(value); }

    // Returns a package that is not sent yet, which lets a function append optional fields or
    // lists before it calls `sendPackage`. With no fields the body stays empty.
    template <typename... Fields>
    static std::unique_ptr<NetPackage> build(const Fields&... fields) {
        // The fold below uses the comma operator, which runs from left to right, so the fields
        // land in the body in the order of the arguments. `shopItemBuy(3, 2)` appends 3 in two
        // bytes and then 2 in two bytes.
        auto package = NetPackage::packWithAutoSize();
        (append(*package, fields), ...);
        return package;
    }

    // The id is a separate parameter and never enters the body. The field types are deduced from
    // the arguments, so a literal in a row needs an explicit type, while a named parameter brings
    // its declared one.
    template <typename... Fields>
    static void send(uint16_t type, const Fields&... fields) {
        sendPackage(type, build(fields...));
    }

    // Takes ownership of the package and passes it on to the socket, so the caller's pointer is
    // empty afterwards. As it is defined in the source file, this header does not have to include
    // the socket's controller.
    static void sendPackage(uint16_t type, std::unique_ptr<NetPackage> package);
    // Takes the id as an argument because two shop requests share this body: `a`, then two bytes
    // for each place that is not 0. The body is thus 2 bytes for an empty outfit and 14 for a full
    // one.
    static void sendOutfit(uint16_t type, uint16_t a, const Outfit& outfit);
};

}  // namespace velora
