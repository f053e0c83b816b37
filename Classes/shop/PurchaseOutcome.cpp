#include "Classes/shop/PurchaseOutcome.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/guild/records/LegionShopBuyNetMsg.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemData.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/MallMessages.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/files/OwnRecords.h"

namespace velora {
namespace {

using Holdings = PurchaseOutcome::Holdings;
using Effect = PurchaseOutcome::Effect;

constexpr TextId kNotMade{TextTable::Shop, 13};
constexpr TextId kMade{TextTable::Shop, 14};
constexpr TextId kNoneMade{TextTable::Shop, 16};
constexpr TextId kSomeMade{TextTable::Shop, 17};
constexpr TextId kNotKnown{TextTable::Shop, 18};
constexpr TextId kNoneKnown{TextTable::Shop, 19};
/// A purchase whose wait ran out was answered after all: it went through, or it did not.
constexpr TextId kWentThroughLate{TextTable::Warning, 237};
constexpr TextId kNotThroughLate{TextTable::Warning, 238};
/// Not known, of purchases whose price or goods the client does not see: where to look.
constexpr TextId kNotKnownElsewhere{TextTable::Shop, 20};
constexpr TextId kNoneKnownElsewhere{TextTable::Shop, 21};

using enum PurchasePlace;
using enum PaidWith;
using enum GoodsGo;

// clang-format off
const PlaceOfPurchase kPlaces[] = {
    // The mall's offers, by the areas that it listed, and what is tried on in it.
    {mall,                     "ItemDetaiFuction::shopBuy",            ShopBuyNetMsg::kRequest,       diamonds,     bag},
    {mallTriedOn,              "ShopMainUI::buyTryOn",                 ShopBuyTryOnNetMsg::kRequest,  diamonds,     bag},
    // An NPC's goods, bought or bought back; the brave shop's and the PvP shop's, whose goods the server mails when the
    // bag is full.
    {npcStore,                 "ItemDetaiFuction::npcTradebuyItem",    NpcBuyRequest::kRequest,       coins,        bag},
    {braveShop,                "ItemDetaiFuction::npcTradebuyItem",    NpcBuyRequest::kRequest,       braveMoney,   bagOrMail},
    {pvpShop,                  "ItemDetaiFuction::npcTradebuyItem",    NpcBuyRequest::kRequest,       honour,       bagOrMail},
    // An exchange for items of the bag, whose goods are not known here.
    {npcExchange,              "ItemDetaiFuction::npcExchangebuyItem", NpcBuyRequest::kRequest,       items,        bag},
    // The guild shop's, by what each offer costs; mailed when the bag is full.
    {guildShopForContribution, "ItemDetaiFuction::LegionShopBuy",      LegionShopBuyNetMsg::kRequest, contribution, bagOrMail},
    {guildShopForCoins,        "ItemDetaiFuction::LegionShopBuy",      LegionShopBuyNetMsg::kRequest, coins,        bagOrMail},
    {guildShopForDiamonds,     "ItemDetaiFuction::LegionShopBuy",      LegionShopBuyNetMsg::kRequest, diamonds,     bagOrMail},
};
// clang-format on

const PlaceOfPurchase& rowOf(PurchasePlace place) {
    return *std::ranges::find(kPlaces, place, &PlaceOfPurchase::place);
}

/// Whether the client sees the currency change where it lands: the purse that the server states, the bag asked again.
bool isSeen(PaidWith paidWith) {
    switch (paidWith) {
        case diamonds:
        case coins:
        case items:
            return true;
        case braveMoney:
        case honour:
        case contribution:
            break;
    }
    return false;
}

/// Whether a purchase made at the row is seen nowhere, by its price or by its goods. One whose place is not named (a
/// script's) is seen nowhere.
bool priceUnseenAt(const PlaceOfPurchase* row) {
    return row == nullptr || !isSeen(row->paidWith);
}
bool goodsUnseenAt(const PlaceOfPurchase* row) {
    return row == nullptr || row->goodsGo != bag;
}

/// The most purchases lost together whose every combination is weighed against what changed.
constexpr size_t kMostWeighed = 12;

enum class Word : uint8_t { notMade, made, notKnown };

int64_t countOf(const std::map<uint32_t, int64_t>& goods, uint32_t templateId) {
    const auto found = goods.find(templateId);
    return found == goods.end() ? 0 : found->second;
}

/// One figure of the purse or the bag: a currency, or how many items of one template the bag holds.
struct Figure {
    enum Kind : uint8_t { money, diamonds, goods } kind;
    uint32_t templateId = 0;

    int64_t of(const Holdings& held) const { return from<int64_t>(held); }

    /// What a purchase carried out changes of it, where that is known: a purchase brings no goods but its own.
    std::optional<int64_t> of(const Effect& effect) const { return from<std::optional<int64_t>>(effect); }

private:
    /// The figure as the holdings or an effect state it: each names its currencies and its goods alike.
    template <class Figure, class Figures>
    Figure from(const Figures& figures) const {
        switch (kind) {
            case money:
                return figures.money;
            case diamonds:
                return figures.diamonds;
            case goods:
                break;
        }
        return countOf(figures.goods, templateId);
    }
};

using Effects = std::vector<std::optional<Effect>>;

bool allKnown(const Effects& effects) {
    return std::ranges::all_of(effects, [](const std::optional<Effect>& effect) { return effect.has_value(); });
}

/// The figures that the lost purchases change: a currency only where every purchase weighed or set aside names what it
/// takes of it, since one that does not may have taken some too.
std::vector<Figure> figuresChangedBy(const Effects& lost, const Effects& answered) {
    std::vector<Figure> figures;
    for (const Figure::Kind currency : {Figure::money, Figure::diamonds}) {
        const Figure figure{currency};
        const auto names = [&](const std::optional<Effect>& effect) { return figure.of(*effect).has_value(); };
        if (std::ranges::any_of(lost, names) && std::ranges::all_of(lost, names) &&
            std::ranges::all_of(answered, names)) {
            figures.push_back(figure);
        }
    }
    std::set<uint32_t> templates;
    for (const std::optional<Effect>& effect : lost) {
        for (const auto& [templateId, count] : effect->goods) {
            templates.insert(templateId);
        }
    }
    for (const uint32_t templateId : templates) {
        figures.push_back({Figure::goods, templateId});
    }
    return figures;
}

/// Every figure of the purse and the bag, for purchases of which one buys what is not known.
std::vector<Figure> everyFigure(const Holdings& before, const Holdings& now, const Effects& answered) {
    std::set<uint32_t> templates;
    const auto add = [&](const std::map<uint32_t, int64_t>& goods) {
        for (const auto& [templateId, count] : goods) {
            templates.insert(templateId);
        }
    };
    add(before.goods);
    add(now.goods);
    for (const std::optional<Effect>& effect : answered) {
        add(effect->goods);
    }
    std::vector<Figure> figures{{Figure::money}, {Figure::diamonds}};
    for (const uint32_t templateId : templates) {
        figures.push_back({Figure::goods, templateId});
    }
    return figures;
}

/// What became of the purchases lost since `before`, from what the server now holds: only what they would change is
/// looked at, and what those answered in time meanwhile changed is set aside.
Word judge(const Holdings& before, const Holdings& now, const Effects& answered, const Effects& lost) {
    if (!allKnown(answered)) {
        return Word::notKnown;  // what it changed cannot be told apart from what the lost ones did
    }
    // What changed of each figure that nothing set aside accounts for; nothing when what one set aside took of a
    // currency weighed is not known.
    const auto unexplainedOf = [&](const std::vector<Figure>& figures) -> std::optional<std::vector<int64_t>> {
        std::vector<int64_t> unexplained;
        for (const Figure& figure : figures) {
            int64_t change = figure.of(now) - figure.of(before);
            for (const std::optional<Effect>& effect : answered) {
                const std::optional<int64_t> part = figure.of(*effect);
                if (!part) {
                    return std::nullopt;
                }
                change -= *part;
            }
            unexplained.push_back(change);
        }
        return unexplained;
    };
    const auto unchanged = [](const std::vector<int64_t>& changes) {
        return std::ranges::all_of(changes, [](int64_t change) { return change == 0; });
    };
    const bool known = allKnown(lost);
    const std::vector<Figure> figures = known ? figuresChangedBy(lost, answered) : everyFigure(before, now, answered);
    const std::optional<std::vector<int64_t>> explained = unexplainedOf(figures);
    if (!explained) {
        return Word::notKnown;
    }
    const std::vector<int64_t>& unexplained = *explained;
    const bool noneMade = unchanged(unexplained);
    // Nothing is known of what one of them buys, or of what one costs: its goods may also go elsewhere than the bag
    // (a mount, a garment), so only a purse and bag that nothing changed tell that none went through, since carrying
    // a purchase out takes its price or brings its goods.
    // The purse is weighed only where a currency is among the figures: every purchase weighed or set aside names it.
    const bool priced =
        known && std::ranges::any_of(figures, [](const Figure& figure) { return figure.kind != Figure::goods; });
    // Only a "did not" is taken back by it: what the lost ones are weighed by decides whether some of them went
    // through.
    bool nothingAtAll = true;
    if (noneMade && !priced) {
        const std::optional<std::vector<int64_t>> every = unexplainedOf(everyFigure(before, now, answered));
        nothingAtAll = every && unchanged(*every);
    }
    if (!known) {
        return noneMade && nothingAtAll ? Word::notMade : Word::notKnown;
    }
    if (figures.empty() || lost.size() > kMostWeighed) {
        return Word::notKnown;
    }
    // Some of them made: exactly the goods and prices of those, no more and no less.
    bool someMade = false;
    for (uint32_t made = 1; made < (1u << lost.size()) && !someMade; ++made) {
        someMade = true;
        for (size_t at = 0; at < figures.size() && someMade; ++at) {
            int64_t change = 0;
            for (size_t purchase = 0; purchase < lost.size(); ++purchase) {
                if ((made >> purchase) & 1u) {
                    change += figures[at].of(*lost[purchase]).value_or(0);
                }
            }
            someMade = change == unexplained[at];
        }
    }
    if (someMade == noneMade) {
        return Word::notKnown;
    }
    if (someMade) {
        return Word::made;
    }
    return nothingAtAll ? Word::notMade : Word::notKnown;
}

/// `elsewhere`: one of them pays with what the client does not see, or may land where it does not look. That a
/// purchase went through is good news, told as a success is, never in the red of the failure told before it.
void tell(Word word, size_t lost, bool elsewhere) {
    switch (word) {
        case Word::made:
            tellGoodNews(lost == 1 ? kMade : kSomeMade);
            break;
        case Word::notMade:
            warn(lost == 1 ? kNotMade : kNoneMade);
            break;
        case Word::notKnown:
            if (elsewhere) {
                warn(lost == 1 ? kNotKnownElsewhere : kNoneKnownElsewhere);
            } else {
                warn(lost == 1 ? kNotKnown : kNoneKnown);
            }
            break;
    }
}

namespace own_files = vl::own_files;

/// The role's file of what its purchases under way or lost would be told from: when the first was sent and what the
/// player held then, what those answered meanwhile changed, what the lost ones change, and whether one of them is seen
/// nowhere. A record that lost none is one that was told, and whose file the disk did not let go.
constexpr uint8_t kUntoldVersion = 2;
/// The same without the sending time, as the first builds wrote it.
constexpr uint8_t kFirstUntoldVersion = 1;
/// In place of the version: a file whose purchases were told, which the disk would neither remove nor rewrite.
constexpr uint8_t kToldMark = 0x54;
/// How long after its first purchase was sent a record is still told, in seconds. By then the player has seen his bag
/// and purse, which have changed for other reasons too, and a word on a purchase made that long ago would puzzle him.
constexpr int64_t kLongestKeptSeconds = 24 * 60 * 60;

/// A record whose first purchase was sent that long ago, or that long ahead of a clock set back since.
bool isStale(int64_t since) {
    const int64_t age = engine::Clock::nowSeconds() - since;
    return age > kLongestKeptSeconds || age < -kLongestKeptSeconds;
}
constexpr uint16_t kMostEffects = 256;
/// Templates in a bag, or brought by one purchase.
constexpr uint16_t kMostGoods = 4096;

/// The file of the role on its game server.
std::string untoldFileOf(const PlayedRole& role) {
    return own_files::playerPath(static_cast<uint32_t>(role.server), role.role,
                                 engine::format("purchases/outcomes-untold-%u.dat", role.role));
}

/// Whether a file's name is of the form that the earlier builds gave it: "untold-", an id, ".dat".
bool isEarlierUntoldName(std::string_view name) {
    constexpr std::string_view kStart = "untold-";
    constexpr std::string_view kEnd = ".dat";
    if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) || !name.ends_with(kEnd)) {
        return false;
    }
    const std::string_view id = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
    return std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

/// Where the earlier builds kept it: in the role's folder under the id of the server list's entry, which is not the
/// game server and which entries of other zones share, and named by the hero's entity id in the map entered, which is
/// not the role's id and which the server may give anew at each login. The folder is the role's alone, so a file of
/// that form in it is the role's whatever id it bears: those that it holds, by name.
std::vector<std::string> earlierUntoldFilesOf(const PlayedRole& role) {
    const std::string folder = own_files::playerPath(
        static_cast<uint32_t>(accountData().getCurrentLoginServerInfo()->getSvrID()), role.role, "purchases/");
    const std::string full = own_files::pathOf(own_files::Place::Library, folder);
    std::vector<std::string> names;
    if (!full.empty()) {
        vl::FileControl::searchAllFile(full, names);
    }
    std::vector<std::string> files;
    for (const std::string& name : names) {
        if (isEarlierUntoldName(name)) {
            files.push_back(folder + name);
        }
    }
    std::ranges::sort(files);
    return files;
}

/// Whether a file that an earlier build kept under the id of the current server's entry can only have been made on the
/// game server now entered: every entry of the server list under that id, in whatever zone, is that game server.
bool earlierFileIsOfThisServer() {
    const UserServerInfo& current = *accountData().getCurrentLoginServerInfo();
    bool listed = false;
    for (const ServerZoneData& zone : ServerDataWrap::instance()->getSvrZoneList()) {
        for (const ServerData& server : zone.getSvrs()) {
            if (server.serverId == current.getSvrID()) {
                if (server.logicServerId != current.getLogicSvrID()) {
                    return false;
                }
                listed = true;
            }
        }
    }
    return listed;
}

/// A figure of the purse or the bag, as two halves: the low first.
void putFigure(own_files::RecordWriter& record, int64_t figure) {
    const auto bits = static_cast<uint64_t>(figure);
    record.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}

int64_t takeFigure(own_files::RecordReader& record) {
    const uint64_t low = record.u32();
    const uint64_t high = record.u32();
    return static_cast<int64_t>(low | (high << 32));
}

void putGoods(own_files::RecordWriter& record, const std::map<uint32_t, int64_t>& goods) {
    const size_t count = record.count(goods.size(), kMostGoods);
    auto entry = goods.begin();
    for (size_t at = 0; at < count; ++at, ++entry) {
        record.u32(entry->first);
        putFigure(record, entry->second);
    }
}

std::map<uint32_t, int64_t> takeGoods(own_files::RecordReader& record) {
    std::map<uint32_t, int64_t> goods;
    for (size_t left = record.count(kMostGoods); left > 0; --left) {
        const uint32_t templateId = record.u32();
        goods[templateId] = takeFigure(record);
    }
    return goods;
}

void putCurrency(own_files::RecordWriter& record, const std::optional<int64_t>& change) {
    record.flag(change.has_value());
    putFigure(record, change.value_or(0));
}

std::optional<int64_t> takeCurrency(own_files::RecordReader& record) {
    const bool known = record.flag();
    const int64_t change = takeFigure(record);
    return known ? std::optional(change) : std::nullopt;
}

void putEffects(own_files::RecordWriter& record, const Effects& effects) {
    const size_t count = record.count(effects.size(), kMostEffects);
    for (size_t at = 0; at < count; ++at) {
        const std::optional<Effect>& effect = effects[at];
        record.flag(effect.has_value());
        if (effect) {
            putCurrency(record, effect->money);
            putCurrency(record, effect->diamonds);
            putGoods(record, effect->goods);
        }
    }
}

Effects takeEffects(own_files::RecordReader& record) {
    Effects effects(record.count(kMostEffects));
    for (std::optional<Effect>& effect : effects) {
        if (record.flag()) {
            effect.emplace();
            effect->money = takeCurrency(record);
            effect->diamonds = takeCurrency(record);
            effect->goods = takeGoods(record);
        }
    }
    return effects;
}

bool fitsTheFile(const Effects& effects) {
    return effects.size() <= kMostEffects && std::ranges::all_of(effects, [](const std::optional<Effect>& effect) {
               return !effect || effect->goods.size() <= kMostGoods;
           });
}

/// The record of a file of what was left untold, of the form that it was written in.
auto readUntold(const std::string& file) {
    const auto readOf = [&](uint8_t version) {
        return own_files::readRecord(
            own_files::Place::Library, file, version,
            [version](own_files::RecordReader& record) {
                PurchaseOutcome::Untold untold;
                // The first files held no sending time: what one of them keeps is counted from now.
                untold.since = version == kFirstUntoldVersion ? engine::Clock::nowSeconds() : takeFigure(record);
                untold.before.money = takeFigure(record);
                untold.before.diamonds = takeFigure(record);
                untold.before.goods = takeGoods(record);
                untold.answered = takeEffects(record);
                untold.lost = takeEffects(record);
                untold.priceUnseen = record.flag();
                untold.goodsUnseen = record.flag();
                return untold;
            },
            engine::files::Access::OwnerOnly);
    };
    auto read = readOf(kUntoldVersion);
    if (read.found.found == own_files::Found::NotOurs) {
        // A file that an earlier build left, with a purchase that it never told.
        read = readOf(kFirstUntoldVersion);
    }
    return read;
}

}  // namespace

PurchaseOutcome::PurchaseOutcome()
    : bagWatch_(nullptr, [this](NormalNetMsg* bag) { onBag(bag); }),
      askAgain_([this] { return askForTheBag(); }, AskAgainWhenLinked::OwnerTells{[this](NormalNetMsg* bag) {
                    // The server has not answered the bag for six minutes: nothing can be told but that it is not
                    // known.
                    tellFrom(*bag, false, false);
                }}) {
    for (const PlaceOfPurchase& row : kPlaces) {
        NewSendHandler::joinEverySending(row.request, this);  // joined once, whatever rows share the request
    }
    NewSendHandler::addNetMsgListener(ShopAreaDteailNetMsg::kResponse, this);
}

PurchaseOutcome::~PurchaseOutcome() {
    // The login ends with purchases whose outcome the player was promised and not told: the role's next login tells it.
    if (std::optional<Untold> left = untoldNow(); left && !file_.empty() && RunSession::isOpen()) {
        untold()[role_] = std::move(*left);
    }
}

PurchaseOutcome& PurchaseOutcome::instance() {
    return *LoginSession::hold<PurchaseOutcome>(
        LoginStore::purchaseOutcome, [] { return new PurchaseOutcome; },
        [](PurchaseOutcome* made) { made->takeOverUntold(); });
}

PurchaseOutcome::UntoldByRole& PurchaseOutcome::untold() {
    return *RunSession::hold<UntoldByRole>(RunStore::untoldPurchases, [] { return new UntoldByRole; });
}

void PurchaseOutcome::takeOverUntold() {
    role_ = playedRole();
    file_ = untoldFileOf(role_);
    std::optional<Untold> carried;
    auto* byRole = RunSession::existing<UntoldByRole>(RunStore::untoldPurchases);
    if (const auto found = byRole ? byRole->find(role_) : UntoldByRole::iterator{};
        byRole != nullptr && found != byRole->end()) {
        // What the last login of the role in this run left: its file holds the same, or, with nothing lost, what was
        // told already, which the disk did not let go.
        onDisk_ = true;
        carried = std::move(found->second);
        byRole->erase(found);
    } else {
        // The first login of a run: what the last run left untold, if it ended before it could tell it.
        auto read = readUntold(file_);
        if (read.found.found == own_files::Found::Missing) {
            carried = takeOverEarlierFile();
            if (carried) {
                carried->acrossRestart = true;
            }
        } else if (read.value) {
            onDisk_ = true;
            carried = *read.value;
            carried->acrossRestart = true;
        } else if (read.found.found == own_files::Found::NotOurs) {
            // One marked as told in place, which the disk would not let go then: it is taken away now.
            const own_files::ReadResult raw = own_files::read(own_files::Place::Library, file_);
            onDisk_ = raw.ok() && !raw.bytes.empty() && static_cast<uint8_t>(raw.bytes.front()) == kToldMark;
        } else if (!read.found.isAbsent()) {
            tellDataNotSaved(read.found.error);  // what it holds may be told once it can be read: it stays
        }
    }
    if (carried && !carried->lost.empty() && isStale(carried->since)) {
        engine::log("Purchases left untold since %lld are dropped", static_cast<long long>(carried->since));
        carried.reset();
    }
    if (!carried || carried->lost.empty()) {
        keepOnDisk();  // a file that holds nothing left to tell goes
        return;
    }
    // The purse is the role record's, stated as the game was entered; the bag asked now is answered after it.
    before_ = carried->before;
    since_ = carried->since;
    acrossRestart_ = carried->acrossRestart;
    answered_ = std::move(carried->answered);
    lost_ = std::move(carried->lost);
    lostPriceUnseen_ = carried->priceUnseen;
    lostGoodsUnseen_ = carried->goodsUnseen;
    askAgain_.lost(nullptr);
}

std::optional<PurchaseOutcome::Untold> PurchaseOutcome::takeOverEarlierFile() {
    // Each earlier login of the role that left purchases untold may have left a file under another id. Only the last
    // of them is weighed: the figures that the others hold were taken before it, and what their purchases did cannot
    // be told apart from what happened since. A file of the first form holds no sending time, and is read as counted
    // from now: the builds that wrote it came before any that wrote one, so it is older than every file that has one.
    const std::vector<std::string> files = earlierUntoldFilesOf(role_);
    std::optional<Untold> last;
    std::pair<bool, int64_t> lastWritten{};
    size_t untold = 0;
    for (const std::string& earlier : files) {
        const auto read = readUntold(earlier);
        if (!read.value && !read.found.isAbsent()) {
            return std::nullopt;  // unreadable now: they stay, and are looked at again at the next start
        }
        if (read.value && !read.value->lost.empty()) {
            ++untold;
            const bool timed = static_cast<uint8_t>(read.found.bytes.front()) != kFirstUntoldVersion;
            const std::pair<bool, int64_t> written{timed, timed ? read.value->since : 0};
            if (!last || written > lastWritten) {
                last = *read.value;
                lastWritten = written;
            }
        }
    }
    if (untold > 1) {
        engine::log("Purchases left untold by an earlier build in %zu older files are dropped", untold - 1);
    }
    std::optional<Untold> taken;
    if (last) {
        // The server list's entry of the earlier path names a server within its zone alone; a role of the same id on
        // another game server that shares it may have left the file. Told only where no other could have: a word to
        // the wrong role about a purchase that it never made is worse than none to this one.
        if (!earlierFileIsOfThisServer()) {
            engine::log(
                "Purchases left untold by an earlier build under server %d are dropped: another game server "
                "has that id",
                accountData().getCurrentLoginServerInfo()->getSvrID());
        } else if (writeFile(*last)) {
            onDisk_ = true;
            taken = std::move(last);
        } else {
            return std::nullopt;  // kept where they are until the role's own file can hold it
        }
    }
    for (const std::string& earlier : files) {
        if (!own_files::remove(own_files::Place::Library, earlier) && !markToldInPlace(earlier)) {
            engine::logWarning("Cannot remove %s", earlier.c_str());
        }
    }
    return taken;
}

std::optional<PurchaseOutcome::Untold> PurchaseOutcome::untoldNow() const {
    if (!before_ || (lost_.empty() && underWay_.empty())) {
        return std::nullopt;
    }
    Untold untold{*before_, answered_, lost_, lostPriceUnseen_, lostGoodsUnseen_, since_, acrossRestart_};
    for (const auto& [purchase, sent] : underWay_) {
        untold.priceUnseen = untold.priceUnseen || priceUnseenAt(sent.place);
        untold.goodsUnseen = untold.goodsUnseen || goodsUnseenAt(sent.place);
        untold.lost.push_back(sent.effect);
    }
    return untold;
}

void PurchaseOutcome::keepOnDisk() {
    if (file_.empty()) {
        return;
    }
    std::optional<Untold> untold = untoldNow();
    if (!untold) {
        if (onDisk_) {
            onDisk_ = !clearFile();
        }
        return;
    }
    if (!fitsTheFile(untold->answered) || !fitsTheFile(untold->lost) || untold->before.goods.size() > kMostGoods) {
        // Far more than a player buys between two answers: the next login can tell only where to look, of as many
        // purchases as the file holds, so that it speaks of several.
        const size_t lost = std::min<size_t>(untold->lost.size(), kMostEffects);
        *untold = {untold->before, {}, Effects(lost), true, true, untold->since, untold->acrossRestart};
        untold->before.goods.clear();
    }
    if (writeFile(*untold)) {
        onDisk_ = true;
    }
}

bool PurchaseOutcome::clearFile() {
    auto* byRole = RunSession::existing<UntoldByRole>(RunStore::untoldPurchases);
    if (own_files::remove(own_files::Place::Library, file_)) {
        if (byRole != nullptr) {
            byRole->erase(role_);  // nothing stale is left to remember
        }
        return true;
    }
    engine::logWarning("Cannot remove %s", file_.c_str());
    Untold told;
    told.since = engine::Clock::nowSeconds();
    if (writeFile(told)) {
        return true;  // what it holds now tells nothing, and goes at the next login
    }
    if (markToldInPlace(file_)) {
        return true;  // no login reads it as a record any more, and the next one takes it away
    }
    if (RunSession::isOpen()) {
        untold()[role_] = Untold{};
    }
    return false;
}

bool PurchaseOutcome::markToldInPlace(const std::string& path) {
    // A folder that lets no file be removed or put in place (a full or failing disk, a folder kept as it is) may still
    // let a file that stands in it be changed: its first byte, the record's version, becomes one that no reading takes
    // for a record, so that a restart cannot tell it again.
    const vl::FileHandle file = own_files::openToChange(own_files::Place::Library, path, "r+b");
    if (!file) {
        return false;
    }
    const auto told = static_cast<unsigned char>(kToldMark);
    const bool marked =
        std::fwrite(&told, 1, 1, file.get()) == 1 && std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    if (!marked) {
        engine::logWarning("Cannot mark %s as told", path.c_str());
    }
    return marked;
}

bool PurchaseOutcome::writeFile(const Untold& untold) {
    own_files::RecordWriter record(kUntoldVersion);
    putFigure(record, untold.since);
    putFigure(record, untold.before.money);
    putFigure(record, untold.before.diamonds);
    putGoods(record, untold.before.goods);
    putEffects(record, untold.answered);
    putEffects(record, untold.lost);
    record.flag(untold.priceUnseen).flag(untold.goodsUnseen);
    if (const engine::files::WriteResult saved =
            own_files::writeRecord(own_files::Place::Library, file_, record, engine::files::Access::OwnerOnly);
        !saved) {
        tellDataNotSaved(saved.error);  // a restart now would leave the purchase untold, or tell it twice
        return false;
    }
    return true;
}

PurchaseOutcome::Holdings PurchaseOutcome::holdings() {
    const UserData& record = *MainController::userData;
    Holdings held{.money = record.getMoney(), .diamonds = record.getDiamond(), .goods = {}};
    if (const Pack* bag = record.getPacksack()) {
        for (const auto& [slot, entry] : bag->getItems()) {
            const PropItemData& item = *entry->getPropItem();
            held.goods[item.tempId] += item.num;
        }
    }
    return held;
}

std::span<const PlaceOfPurchase> placesOfPurchase() {
    return kPlaces;
}

void PurchaseOutcome::expect(const NormalNetMsg& purchase, PurchasePlace place, std::optional<Effect> effect) {
    auto* self = LoginSession::existing<PurchaseOutcome>(LoginStore::purchaseOutcome);
    if (self == nullptr) {
        return;
    }
    if (const auto found = self->underWay_.find(&purchase); found != self->underWay_.end()) {
        found->second = {std::move(effect), &rowOf(place)};
        self->keepOnDisk();
    }
}

void PurchaseOutcome::answeredLate(uint16_t request, bool wentThrough, bool owed) {
    if (!LoginSession::isOpen()) {
        return;
    }
    if (std::ranges::find(kPlaces, request, &PlaceOfPurchase::request) != std::end(kPlaces)) {
        // One of the places of purchase, told from the bag asked again, unless that came while its place still stood.
        if (owed) {
            wentThrough ? tellGoodNews(kWentThroughLate) : warn(kNotThroughLate);
        }
        return;
    }
    if (storesChangedBy(request).empty()) {
        return;
    }
    if (AskedAgainOnLoss::tellsWithTheStores(wentThrough)) {
        return;
    }
    wentThrough ? tellGoodNews(kWentThroughLate) : warn(kNotThroughLate);
}

void PurchaseOutcome::learnOffers(ShopAreaDteailNetMsg& area) {
    for (const ShopItem& offer : area.getShopItemList()) {
        offers_[static_cast<int16_t>(offer.getPackId())] = {offer.getItemTempId(), offer.getNum(), offer.getPrice()};
    }
}

std::optional<PurchaseOutcome::Effect> PurchaseOutcome::effectOf(const NormalNetMsg& purchase) const {
    // The mall takes only diamonds, and the count of its offers is what comes into the bag: the coins are not looked
    // at.
    const auto fromOffers = [this](const std::vector<int16_t>& packIds, int64_t times) -> std::optional<Effect> {
        Effect effect;
        effect.diamonds = 0;
        for (const int16_t packId : packIds) {
            const auto offer = offers_.find(packId);
            if (offer == offers_.end()) {
                return std::nullopt;
            }
            *effect.diamonds -= offer->second.price * times;
            effect.goods[offer->second.templateId] += offer->second.count * times;
        }
        return effect;
    };
    switch (purchase.getRequestType()) {
        case ShopBuyNetMsg::kRequest: {
            const auto& buy = static_cast<const ShopBuyNetMsg&>(purchase);
            return fromOffers({buy.getPackId()}, buy.getCount());
        }
        case ShopBuyTryOnNetMsg::kRequest:
            return fromOffers(static_cast<const ShopBuyTryOnNetMsg&>(purchase).getPackIds(), 1);
        default:
            return std::nullopt;
    }
}

void PurchaseOutcome::onAsked(NormalNetMsg* purchase) {
    role_ = playedRole();
    file_ = untoldFileOf(role_);
    if (underWay_.empty() && lost_.empty()) {
        before_ = holdings();
        since_ = engine::Clock::nowSeconds();
        acrossRestart_ = false;
        answered_.clear();
    }
    // The mall's offers are known by their request; the other places name themselves as they send.
    const PlaceOfPurchase* row = nullptr;
    switch (purchase->getRequestType()) {
        case ShopBuyNetMsg::kRequest:
            row = &rowOf(mall);
            break;
        case ShopBuyTryOnNetMsg::kRequest:
            row = &rowOf(mallTriedOn);
            break;
        default:
            break;
    }
    underWay_[purchase] = {effectOf(*purchase), row};
    keepOnDisk();
}

void PurchaseOutcome::onReceived(NormalNetMsg* reply) {
    if (reply->getResponseType() == ShopAreaDteailNetMsg::kResponse) {
        if (reply->succeeded()) {
            learnOffers(static_cast<ShopAreaDteailNetMsg&>(*reply));
        }
        return;
    }
    const auto purchase = underWay_.find(reply);
    if (purchase == underWay_.end()) {
        return;
    }
    if (reply->succeeded()) {  // a refusal changed nothing
        answered_.push_back(std::move(purchase->second.effect));
    }
    sentBeforeBag_.erase(reply);
    underWay_.erase(purchase);
    settleIfNoneInDoubt();
    keepOnDisk();
}

void PurchaseOutcome::onUnanswered(NormalNetMsg* purchase) {
    const auto found = underWay_.find(purchase);
    if (found == underWay_.end()) {
        return;
    }
    lostPriceUnseen_ = lostPriceUnseen_ || priceUnseenAt(found->second.place);
    lostGoodsUnseen_ = lostGoodsUnseen_ || goodsUnseenAt(found->second.place);
    lost_.push_back(std::move(found->second.effect));
    sentBeforeBag_.erase(purchase);
    underWay_.erase(found);
    keepOnDisk();
    askAgain_.lost(purchase);
}

void PurchaseOutcome::settleIfNoneInDoubt() {
    if (underWay_.empty() && lost_.empty()) {
        before_.reset();
        acrossRestart_ = false;
        answered_.clear();
    }
}

std::vector<NormalNetMsg*> PurchaseOutcome::askForTheBag() {
    if (lost_.empty()) {
        return {};  // told since: nothing waits for a bag
    }
    auto* bag = new EquipBagPackNetMsg;
    bag_ = bag;
    bagAskedAt_ = NewSendHandler::sendingMark();
    sentBeforeBag_.clear();
    for (const auto& [purchase, effect] : underWay_) {
        sentBeforeBag_.insert(purchase);
    }
    NewSendHandler::sendNetMsg(bag);
    bagWatch_.watch(bag);
    return {bag};
}

void PurchaseOutcome::onBag(NormalNetMsg* bag) {
    tellFrom(*bag, bag->succeeded(), true);
}

void PurchaseOutcome::tellFrom(const NormalNetMsg& bag, bool stated, bool answered) {
    // An older bag holds what the server had before a later purchase was lost, and a refused one tells nothing.
    if (&bag != bag_.get() || lost_.empty() || !before_) {
        return;
    }
    const Effects lost = std::exchange(lost_, {});
    const bool priceUnseen = std::exchange(lostPriceUnseen_, false);
    const bool goodsUnseen = std::exchange(lostGoodsUnseen_, false);
    const Holdings now = holdings();
    Word word = stated ? judge(*before_, now, answered_, lost) : Word::notKnown;
    // Went through only when its own goods came and its own price went, each seen where it lands; did not only when
    // every place that it could change was seen unchanged.
    // Across a restart, what matches the purchase may as well be the same offer bought on another device: the server
    // names no purchase by which the change could be told to be its own.
    if ((word == Word::made && (priceUnseen || acrossRestart_)) ||
        (word == Word::notMade && (priceUnseen || goodsUnseen))) {
        word = Word::notKnown;
    }
    // A bag answered while a lost purchase still holds its place on the link may have been answered before the server
    // carried the purchase out: it shows a purchase made, never one not made. The purchase's own reply, should it come,
    // tells the rest, and until then it is not sent again (`NewSendHandler::lostPurchasesTold`).
    const bool mayStillBeCarriedOut = answered && NewSendHandler::lostStandBefore(bagAskedAt_);
    if (mayStillBeCarriedOut && word == Word::notMade) {
        word = Word::notKnown;
    }
    if (mayStillBeCarriedOut && word != Word::made) {
        NewSendHandler::owesLateWord(bagAskedAt_);
    }
    if (sentBeforeBag_.empty()) {
        // Those still under way were sent after the bag was asked for, which the server answered before them: they
        // are weighed from here on.
        before_ = underWay_.empty() ? std::nullopt : std::optional{now};
        since_ = engine::Clock::nowSeconds();
        acrossRestart_ = false;
        answered_.clear();
    } else if (word != Word::notMade) {
        // The bag may hold what those under way since before it did: they are weighed from the figures of their own
        // sending, with what the purchases just told did set aside, where that is known.
        answered_.push_back(word == Word::made && lost.size() == 1 ? lost.front() : std::nullopt);
    }
    sentBeforeBag_.clear();
    keepOnDisk();
    tell(word, lost.size(), priceUnseen || goodsUnseen);
    if (answered) {
        // Told as promised, from a bag that the server answered after it: the same purchase asked again now is a
        // purchase anew, unless it may still be carried out. A bag left unanswered says nothing of any.
        NewSendHandler::lostPurchasesTold(bagAskedAt_, word == Word::made);
    }
}

}  // namespace velora
