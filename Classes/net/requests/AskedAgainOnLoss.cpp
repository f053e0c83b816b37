#include "Classes/net/requests/AskedAgainOnLoss.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/guild/records/LegionDefenderMessages.h"
#include "Classes/guild/records/LegionFortressMessages.h"
#include "Classes/guild/records/LegionInfoMessages.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/guild/records/LegionMemberMessages.h"
#include "Classes/guild/records/LegionSearchMessages.h"
#include "Classes/guild/records/LegionSkillMessages.h"
#include "Classes/guild/records/StrongholdMessages.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"
#include "Classes/mercenaries/records/MercenaryDetailMessages.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/mercenaries/records/MercenaryTradeMessages.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/AchievementMessages.h"
#include "Classes/quests/records/AwardMessages.h"
#include "Classes/quests/records/DailyTaskMessages.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/records/TaskMessages.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/shop/records/CDKeyMessages.h"
#include "Classes/shop/records/FirstRechargeMessages.h"
#include "Classes/shop/records/VipMessages.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/social/records/MailMessages.h"
#include "Classes/strengthen/records/AlchemistMessages.h"
#include "Classes/strengthen/records/GemMessages.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "Classes/strengthen/records/StarAndMagicMessages.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "Classes/update/SlicedDownloadMessages.h"

namespace velora {
namespace {

using enum HeldStore;

/// Once the stores asked again have come.
constexpr TextId kShownAsHeld{TextTable::Warning, 230};
/// Once they have come, but the server refused to say what some of them hold.
constexpr TextId kSomeNotKnown{TextTable::Warning, 231};
/// Once the server refused to say what any of them holds.
constexpr TextId kNoneKnown{TextTable::Warning, 232};
/// When none of the stores doubted can be asked: only windows show them, and none is open.
constexpr TextId kNotKnownYet{TextTable::Warning, 233};
/// Once they have come, but the server left some of them unanswered for six minutes.
constexpr TextId kSomeUnanswered{TextTable::Warning, 234};
/// Once the server has left every one of them unanswered, or refused some and left the others.
constexpr TextId kNoneAnswered{TextTable::Warning, 235};
/// A purchase whose wait ran out was answered after all, told with the stores asked again, which have come.
constexpr TextId kWentThroughShownAsHeld{TextTable::Warning, 239};
constexpr TextId kNotThroughShownAsHeld{TextTable::Warning, 240};

// clang-format off
const ChangedStores kChanging[] = {
    // The guild's actions: its record, and the bag for what they cost or give.
    {LegionSkillLevelUpNetMsg::kRequest,         {guild, bag}},
    {LegionCreateNetMsg::kRequest,               {guild, bag}},
    {LegionContributeNetMsg::kRequest,           {guild, bag}},
    {LegionFortressLevelUpNetMsg::kRequest,      {guild}},
    {LegionStrongholdApplyNetMsg::kRequest,      {guild}},
    {LegionStrongholdGiveupNetMsg::kRequest,     {guild}},
    {LegionApproveNetMsg::kRequest,              {guild}},
    {LegionRankChangeNetMsg::kRequest,           {guild}},
    {LegionMemberRemoveNetMsg::kRequest,         {guild}},
    {LegionTransferNetMsg::kRequest,             {guild}},
    {LegionLeaveNetMsg::kRequest,                {guild}},
    {LegionSummonReqNetMsg::kRequest,            {guild}},
    {LegionInspireCostNetMsg::kRequest,          {guild, bag}},
    {LegionBulletinNetMsg::kRequest,             {guild}},
    // The mounts' training, advance, unlocking and re-roll; a change of mount asks the mounts again itself.
    {HorseTrainedNetMsg::kRequest,               {mounts, bag}},
    {HorseUpgradeHandleNetMsg::kRequest,         {mounts, bag}},
    {HorseDeblockingReqHandleNetMsg::kRequest,   {mounts, bag}},
    {HorseXiLianReqHandleNetMsg::kRequest,       {mounts, bag}},
    // A change of mount, chosen or ridden: its reply asks the mounts again, a loss the door.
    {HorseChangeSkinNetMsg::kRequest,            {mounts}},
    {HorseChangeNetMsg::kRequest,                {mounts}},
    // Strengthening: what it takes from the bag and what it makes of the piece, in the bag or worn.
    {StrengGemComposeNetMsg::kRequest,           {bag}},
    {StrengGemFastComposeNetMsg::kRequest,       {bag}},
    {StrengRefineEntryNetMsg::kRequest,          {bag, worn}},
    {StrengRefineQuickEntryNetMsg::kRequest,     {bag, worn}},
    {StrengEvolveEntryNetMsg::kRequest,          {bag, worn}},
    {StrengStarLvUpEntryNetMsg::kRequest,        {bag, worn}},
    {StrengMagicLvUpEntryNetMsg::kRequest,       {bag, worn}},
    {StrengEquipMountNetMsg::kRequest,           {bag, worn}},
    {StrengGemUnMountNetMsg::kRequest,           {bag, worn}},
    {AlchemistRefineRequest::kRequest,           {bag}},
    // An item used, equipped, thrown away, stored or locked; room bought in the bag or the warehouse.
    {ItemUseNetMsg::kRequest,                    {bag, worn}},
    {ItemUseAllNetMsg::kRequest,                 {bag}},
    {ItemDiscardNetMsg::kRequest,                {bag}},
    {ItemResolveNetMsg::kRequest,                {bag}},
    {ToEquipNetMsg::kRequest,                    {bag, worn}},
    {ToFashionNetMsg::kRequest,                  {bag, worn}},
    {ToUnEquipNetMsg::kRequest,                  {bag, worn}},
    {StorePackTakeInNetMsg::kRequest,            {bag, warehouse}},
    {StorePackTakeOutNetMsg::kRequest,           {bag, warehouse}},
    {PacksackAddSizeNetMsg::kRequest,            {bag}},
    {StorePackAddSizeNetMsg::kRequest,           {warehouse}},
    // A bag sorted: the server keeps the new order, and its later pushes name the slots of it.
    {TrimRoleBagNetMsg::kRequest,                {bag}},
    {TrimRoleFashionBagNetMsg::kRequest,         {bag}},
    {TrimStorePackNetMsg::kRequest,              {warehouse}},
    {TrimMercenaryBagNetMsg::kRequest,           {mercenaries}},
    // An item sold to an NPC: it leaves the bag, and its price comes into the purse.
    {NpcSaleRequest::kRequest,                   {bag}},
    {MercenaryToEquip::kRequest,                 {bag, mercenaries}},
    {MercenaryUnEquip::kRequest,                 {bag, mercenaries}},
    {MercenaryItemLockAndUnlockNetMsg::kRequest, {mercenaries}},
    // The mercenaries' actions.
    {MercenaryReleaseNetMsg::kRequest,           {mercenaries}},
    {MercenaryActioModeNetMsg::kRequest,         {mercenaries}},
    {MercenaryReliveNetMsg::kRequest,            {mercenaries, bag}},
    {MercenaryReliveNetMsgInHero::kRequest,      {mercenaries, bag}},
    {MercenarySmeltNetMessage::kRequest,         {mercenaries, bag}},
    {MercenaryBusyFinishNetMsg::kRequest,        {mercenaries}},
    {MercenaryEmployTradeRequest::kRequest,      {mercenaries, bag}},
    {MercenaryTradeDissmissRequest::kRequest,    {mercenaries}},
    {MercenaryTrainedNetMsg::kRequest,           {mercenaries, bag}},
    // Claims: what they give lands in the bag.
    {DailyAwardGetMsg::kRequest,                 {bag, dailyGift}},
    {OnlineRewardGetNetMsg::kRequest,            {bag, onlineGifts}},
    {GetRewardNetMsg::kRequest,                  {bag, achievements}},
    {VipGiftGetNetMsg::kRequest,                 {bag, vip}},
    {MailGetItemNetMsg::kRequest,                {bag}},
    {CDKeyExchangeNetMsg::kRequest,              {bag}},
    {TimeRewardGetNetMsg::kRequest,              {bag}},
    {FirstRechargeAwardMsg::kRequest,            {bag}},
    {SlicedDownloadAwardNetMsg::kRequest,        {bag}},
    // A mail sent: what it carries leaves the bag, and its postage the purse.
    {MailSendNetMsg::kRequest,                   {bag}},
    // The pets: a card drawn, raised, evolved or melted; the purse pays, and a melt's product lands in the bag.
    {PetCardTakeOneNetMsg::kRequest,             {pets, bag}},
    {PetCardTakeTenNetMsg::kRequest,             {pets, bag}},
    {PetCardUpNetMsg::kRequest,                  {pets, bag}},
    {PetCardEvolveNetMsg::kRequest,              {pets, bag}},
    {PetEvolveMsg::kRequest,                     {pets, bag}},
    {MeltPetMsg::kRequest,                       {pets, bag}},
    // A title chosen: the hero's sheet holds the titles.
    {SelectTitleNetMsg::kRequest,                {heroSheet}},
    // A quest accepted or handed in.
    {NetMsgAcceptTask::kRequest,                 {quests}},
    {NetMsgFinishTask::kRequest,                 {quests, bag}},
    // A bounty handed in, or paid to be done: its reward lands in the bag.
    {NetMsgDailyTaskFastCompleteConfirm::kRequest, {bag}},
    // Escorts and robberies: the quest list holds the escort, the bag what it gave, the escorts' page both.
    {TradeTaskNetMsg::kRequest,                  {quests, escorts}},
    {TradeTaskAwardNetMsg::kRequest,             {bag, quests, escorts}},
    {TradeTaskFinishNetMsg::kRequest,            {bag, quests, escorts}},
    {TradeRobNetMsg::kRequest,                   {bag, escorts}},
    // Dungeons: stamina bought, a mop-up and its end, an entry paid for in stamina, a reward card turned.
    {GetPowrNetMsg::kRequest,                    {stamina}},
    {UnderCityMopUpNetMsg::kRequest,             {stamina, bag}},
    {UnderCityFinishMopUpNetMsg::kRequest,       {bag}},
    {UnderCityEnterNetMsg::kRequest,             {stamina}},
    {UnderCityCardNetMsg::kRequest,              {bag}},
    // The manor: a harvest, an exploration started or claimed, a plot opened or raised, a friend's help taken or given.
    {NetMsgTEChildUICollect::kRequest,           {bag, manor}},
    {NetMsgTEStartExplore::kRequest,             {bag, manor}},
    {NetMsgTEClaimExploreAward::kRequest,        {bag, manor}},
    {TerritoryOpenNetMsg::kRequest,              {bag, manor}},
    {TerritoryUpNetMsg::kRequest,                {bag, manor}},
    {NetMsgTEHelpFriend::kRequest,               {manor}},
};
// clang-format on

/// The windows open that show a store, in the order that they opened.
std::vector<ShownWhileOpen*>& shownWhileOpen() {
    static std::vector<ShownWhileOpen*> shown;
    return shown;
}

AskedAgainOnLoss* door() {
    return LoginSession::hold<AskedAgainOnLoss>(LoginStore::lossAsking, [] { return new AskedAgainOnLoss; });
}

}  // namespace

std::span<const HeldStore> storesChangedBy(uint16_t requestType) {
    const auto* row = std::ranges::find(kChanging, requestType, &ChangedStores::request);
    if (row == std::end(kChanging)) {
        return {};
    }
    return {row->stores.begin(), row->stores.size()};
}

ShownWhileOpen::ShownWhileOpen(HeldStore store, std::function<std::vector<NormalNetMsg*>()> ask)
    : store_(store), ask_(std::move(ask)) {
    shownWhileOpen().push_back(this);
}

ShownWhileOpen::~ShownWhileOpen() {
    std::erase(shownWhileOpen(), this);
}

AskedAgainOnLoss::AskedAgainOnLoss() = default;
AskedAgainOnLoss::~AskedAgainOnLoss() = default;

AskedAgainOnLoss* AskedAgainOnLoss::existing() {
    return LoginSession::existing<AskedAgainOnLoss>(LoginStore::lossAsking);
}

void AskedAgainOnLoss::lost(const NormalNetMsg& request) {
    const std::span<const HeldStore> stores = storesChangedBy(request.getRequestType());
    if (stores.empty() || !LoginSession::isOpen()) {
        return;
    }
    AskedAgainOnLoss* self = door();
    self->doubted_.insert(stores.begin(), stores.end());
    self->again_.lost(&request);
}

bool AskedAgainOnLoss::tellsWithTheStores(bool wentThrough) {
    AskedAgainOnLoss* self = existing();
    if (self == nullptr || (self->underWay_.empty() && self->doubted_.empty())) {
        return false;
    }
    // Told with the stores, once they have come: one line, true of both.
    self->wentThroughLate_ = wentThrough;
    return true;
}

std::vector<NormalNetMsg*> AskedAgainOnLoss::askAgain() {
    const std::set<HeldStore> stores = std::exchange(doubted_, {});
    askedAt_ = NewSendHandler::sendingMark();
    std::vector<NormalNetMsg*> sent;
    for (const HeldStore store : stores) {
        ask(store, sent);
    }
    // Nothing could be asked: what the server did shows once a window asks for it.
    if (!stores.empty() && underWay_.empty() && doubted_.empty() && came_.empty() && refused_.empty() &&
        unanswered_.empty()) {
        // The server has said nothing since: a purchase lost before may still be carried out, and stays held back.
        warn(kNotKnownYet);
        return sent;
    }
    // A store lost again may have nothing left to ask it through: what came is then all there is to tell.
    tellOnceAllCame();
    return sent;
}

void AskedAgainOnLoss::ask(HeldStore store, std::vector<NormalNetMsg*>& sent) {
    // What is asked now says anew whether the store is known.
    refused_.erase(store);
    unanswered_.erase(store);
    auto send = [&](NormalNetMsg* message) {
        NewSendHandler::sendNetMsg(message);
        awaitOwn(message, store, sent);
    };
    switch (store) {
        case bag:
            send(new EquipBagPackNetMsg);
            send(new FashionBagPackNetMsg);
            break;
        case worn:
            send(new RoleEquipNetMsg);
            break;
        case warehouse:
            send(new StorePackNetMsg);
            break;
        case mercenaries:
            send(new MercenaryListNetMsg);
            send(new MercenaryBagPackNetMsg);
            break;
        case mounts:
            // The mounts are asked for whenever the feature opens; while it is open, its hub stores them.
            if (HorseController::hasInstance()) {
                auto* mounts = new HorseDataNetMsg;
                HorseController::getInstance()->getHorseMsg()->sendHorseData(mounts, false, nullptr);
                awaitOwn(mounts, store, sent);
            }
            break;
        case guild:
            send(new LegionInfoNetMsg);
            break;
        case stamina:
            send(new UnderCityPowerNetMsg);
            break;
        case vip:
            send(new VipMainInfoNetMsg);
            break;
        case quests:
            // Asked afresh, even while an older asking of the list is under way: that one's reply may say what the
            // server held before the request that was lost.
            awaitOwn(MainController::userData->getTaskData()->reqTaskListAfresh(), store, sent);
            break;
        case dailyGift:
        case onlineGifts:
        case achievements:
        case escorts:
        case manor:
        case pets:
        case heroSheet:
            break;
    }
    // A window's asking may open or close windows: each is asked from a copy of the list, and only while it is open.
    const std::vector<ShownWhileOpen*> shown = shownWhileOpen();
    for (ShownWhileOpen* window : shown) {
        if (window->store() == store && std::ranges::find(shownWhileOpen(), window) != shownWhileOpen().end()) {
            for (NormalNetMsg* request : window->ask()) {
                if (request != nullptr) {
                    awaitOwn(request, store, sent);
                }
            }
        }
    }
}

void AskedAgainOnLoss::awaitOwn(NormalNetMsg* request, HeldStore store, std::vector<NormalNetMsg*>& sent) {
    underWay_[request] = store;
    watch_.watch(request);
    sent.push_back(request);
}

void AskedAgainOnLoss::lostAgain(NormalNetMsg* request) {
    const auto found = underWay_.find(request);
    if (found == underWay_.end()) {
        return;
    }
    // Its reply is waited for no more, or it would hold the player's word back for good. Lost with its link, the store
    // is asked anew on the next (`again_` watches what it asked); left unanswered on a link that stands, it is not
    // known, and asking it again there would only wait as long again.
    const HeldStore store = found->second;
    underWay_.erase(found);
    if (AskAgainWhenLinked::waitsForLink(request)) {
        doubted_.insert(store);
    } else {
        unanswered_.insert(store);
        tellOnceAllCame();
    }
}

void AskedAgainOnLoss::came(NormalNetMsg* reply) {
    const auto found = underWay_.find(reply);
    if (found == underWay_.end()) {
        return;
    }
    // A refusal is the server's word that it will not say: the store is not asked again, or the door would ask and be
    // refused without end, but the player is not told that it shows what the server holds.
    (reply->succeeded() ? came_ : refused_).insert(found->second);
    underWay_.erase(found);
    tellOnceAllCame();
}

void AskedAgainOnLoss::tellOnceAllCame() {
    if (!underWay_.empty() || !doubted_.empty()) {
        return;
    }
    // A store of several requests is known only when none of them was refused or left unanswered.
    const auto known = [this](HeldStore store) { return !refused_.contains(store) && !unanswered_.contains(store); };
    const bool someCame = std::ranges::any_of(came_, known);
    if (someCame || !refused_.empty() || !unanswered_.empty()) {
        if (refused_.empty() && unanswered_.empty() && wentThroughLate_) {
            *wentThroughLate_ ? tellGoodNews(kWentThroughShownAsHeld) : warn(kNotThroughShownAsHeld);
        } else if (refused_.empty() && unanswered_.empty()) {
            warn(kShownAsHeld);
        } else if (unanswered_.empty()) {
            warn(someCame ? kSomeNotKnown : kNoneKnown);
        } else {
            warn(someCame ? kSomeUnanswered : kNoneAnswered);
        }
        // The server answered what was asked after the purchases lost before, and the player has heard what it held:
        // the same may be asked again, once it holds its place no more. One whose place stands may be carried out after
        // what was answered of another type, and stays held back. Its silence alone proves nothing of the kind.
        if (!came_.empty() || !refused_.empty()) {
            NewSendHandler::lostPurchasesTold(askedAt_);
        }
    }
    // Where some stores are not known, the late word gives way to that caution.
    wentThroughLate_.reset();
    came_.clear();
    refused_.clear();
    unanswered_.clear();
}

}  // namespace velora
