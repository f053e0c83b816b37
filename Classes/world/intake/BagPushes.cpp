/*
 * Takes the server's messages about bags, worn equipment, refining and things obtained, and turns
 * them into changes of the player's record, dialogs and notices. `GameWorld::receiveBagPush` makes
 * a `BagPushes` for one message, which hands it to the handler for its type, so nothing is
 * remembered there between messages. What has been obtained is first put into an `Obtained`, which
 * `announce` makes into a window. Most kinds open at once; runes go through `NoticesInTurn`, a
 * scene node that outlives the message and opens one window after another.
 */
#include <algorithm>
#include <array>
#include <deque>
#include <optional>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/role/ProgressMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/strengthen/StrengthenRefine.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "platform/engine/actions/Actions.h"
#include "ui/components/UEPToggleButton.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr TextId kGoldObtained{TextTable::Award, 21};
constexpr int kGoThereIcon = 71;
constexpr float kSecondsBetweenRunes = 2;
// 60 notices at 2 seconds each make up the two minutes that `show` allows; a change to either
// constant changes that span.
constexpr size_t kMostInTurn = 60;

/// What a notice says has been obtained.
struct Obtained {
    // Handed to `ItemObtain::creat` as they are. `kFirstRune` is the base of a range: runes of
    // list 0 are kind 10, those of list 1 are kind 11, so no other kind may take a value from 10
    // up.
    enum Kind { kItem = 3, kFashion = 4, kMount = 5, kAchievement = 6, kRuneAttributes = 9, kFirstRune = 10 };

    int kind = kItem;
    // The icon's id for items and gold, the rune's own id for runes; achievements and attributes
    // leave it 0.
    uint32_t id = 0;
    uint32_t count = 1;
    std::string name{};
    uint8_t quality = 0;
    // When empty, `announce` does not call `setTempID` at all, whereas an empty `equipType` is
    // passed on as 0.
    std::optional<uint32_t> templateId{};
    std::optional<uint8_t> equipType{};
    /// The two values of an achievement, or the four attributes that runes add.
    std::array<uint32_t, 4> values{};
};

// Copies what items, mounts and fashions have in common. The equip type is not among it, so
// `onItem` adds that afterwards.
Obtained describe(int kind, const ItemGetNetMsg& item) {
    return {.kind = kind,
            .id = item.iconId,
            .count = item.count,
            .name = item.name,
            .quality = item.quality,
            .templateId = item.templateId};
}

/// Tells whether a notice could be made.
bool announce(const Obtained& what) {
    // The count is unsigned but is handed over as an int, so it is clamped: a plain cast would
    // turn 3,000,000,000 into a negative number.
    ItemObtain* notice = ItemObtain::creat(what.kind, static_cast<int>(what.id), vl::clampTo<int>(what.count),
                                           what.name, what.quality, 0);
    if (!notice) {
        return false;
    }
    if (what.templateId) {
        notice->setTempID(*what.templateId);
    }
    notice->setEquipType(what.equipType.value_or(0));
    if (what.kind == Obtained::kAchievement) {
        notice->setAchieveData(what.values[0], what.values[1]);
    } else if (what.kind == Obtained::kRuneAttributes) {
        notice->setAttribute(what.values);
    }
    openWindow(notice);
    return true;
}

/// Shows the notices of the pushes in turn, each window made only as its turn comes: a push of thousands of runes holds
/// their names until then, not thousands of windows, each drawn in every frame. The pushes share one queue, so that
/// pushes in a row wait behind each other rather than each showing a window of its own at once.
class NoticesInTurn : public engine::Node {
public:
    // Appends to the queue that is already running in the current scene, or starts a new one.
    // Without a scene, or with nothing to show, the notices are dropped.
    static void show(std::deque<Obtained> notices) {
        GameScene* scene = GameScene::getInstance();
        if (!scene || notices.empty()) {
            return;
        }
        // Two minutes of notices at most: a server's frame can name thousands, which would take hours in turn.
        if (notices.size() > kMostInTurn) {
            // Cutting at the end keeps the first 60 of a single push: of 100 notices, the last 40
            // are lost.
            notices.resize(kMostInTurn);
        }
        NoticesInTurn* queue = showing();
        // A queue that hangs in another scene, or in none, is passed over, and a new one takes its
        // place in `showing`.
        if (queue && queue->getParent() == scene) {
            // Beyond two minutes the oldest waiting make room for the newest.
            queue->notices_.insert(queue->notices_.end(), std::make_move_iterator(notices.begin()),
                                   std::make_move_iterator(notices.end()));
            // With 50 waiting and 20 new there are 70, so the 10 oldest go and 40 old ones stay
            // ahead of the 20 new.
            while (queue->notices_.size() > kMostInTurn) {
                queue->notices_.pop_front();
            }
            return;
        }
        queue = engine::create<NoticesInTurn>();
        queue->notices_ = std::move(notices);
        scene->addChild(queue);
        // Must be set before `next`, which clears it again if none of the notices can be made. Set
        // afterwards, it would point to a queue that is removing itself, and a later push could be
        // appended there and never be shown.
        showing() = queue;
        queue->next();
    }

private:
    /// The queue that is showing its notices, if any.
    static engine::Weak<NoticesInTurn>& showing() {
        // Shared by all pushes, but held weakly: the scene owns the queue, and once the scene lets
        // it go this reads as null.
        static engine::Weak<NoticesInTurn> queue;
        return queue;
    }

    // Opens the first waiting notice that can be made, then calls itself again after the delay.
    // Notices that fail are skipped without a wait: if the first of three fails, the second opens
    // at once and the third two seconds later. The queue ends only on the call after its last
    // notice, so a push that arrives within those two seconds still waits its turn.
    void next() {
        while (!notices_.empty()) {
            // Taken out before it is announced, so that a notice that cannot be made is not tried
            // again.
            const Obtained what = std::move(notices_.front());
            notices_.pop_front();
            if (announce(what)) {
                runAction(act::sequence(act::delay(kSecondsBetweenRunes), act::call([this] { next(); })));
                return;
            }
        }
        // The notices of a later push start a queue of their own.
        showing() = nullptr;
        runAction(act::removeSelf());
    }

    std::deque<Obtained> notices_;
};

/// These two windows show for themselves what they bring.
bool isItemShownElsewhere() {
    // The forge counts only while its "jinhua" toggle is missing or unchecked. With the toggle
    // checked the search goes on to the second window, which counts whenever it is found.
    const ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    if (const ui::UESurfaceNode* forge = decoder.getSurfaceWithName("qianghua/ui_zhuangbei_k.gui.xml")) {
        const ui::UEPToggleButton* evolving = forge->getUEToggleButton("jinhua");
        if (!evolving || !evolving->getIsChecked()) {
            return true;
        }
    }
    return decoder.getSurfaceWithName("lingdi/ui_ld.gui.xml") != nullptr;
}

// A change is dropped when the record has no pack to apply it to, or when the message brings none.
void apply(Pack* bag, tEPackCMDTppe command, const Pack* changes) {
    if (bag && changes) {
        bag->updatePack2Pack(command, changes);
    }
}

}  // namespace

/// The messages about the player's bags, whichever window asked, and the notices of what has been obtained.
class GameWorld::BagPushes {
public:
    explicit BagPushes(GameWorld& world) : world_(world) {}

    // `onRefined` comes first and without the check for success, because a refused refinement has
    // to be undone. The other handlers see successful messages only, so a failed one of their
    // types returns false.
    bool receive(NormalNetMsg& message) {
        using Self = BagPushes;
        return message.dispatchTo(this, &Self::onRefined) ||
               (message.succeeded() &&
                message.dispatchTo(this, &Self::onBag, &Self::onBagChange, &Self::onWorn, &Self::onWornChange,
                                   &Self::onFashionBag, &Self::onFashionChange, &Self::onMercenaryBag,
                                   &Self::onMercenaryBagChange, &Self::onBagExtension, &Self::onStrengthenBadges,
                                   &Self::onItem, &Self::onGold, &Self::onMount, &Self::onFashion, &Self::onRewards,
                                   &Self::onAchievement, &Self::onRunes));
    }

private:
    // Bags

    void onBag(EquipBagPackNetMsg& reply) {
        record_.setPacksack(reply.pack);
        // Asked for only while no task is held, so a bag that arrives again later does not fetch
        // the list anew.
        if (record_.getTaskData()->getAllTasks().empty()) {
            record_.getTaskData()->reqTaskList();
        }
        reply.pack->requestItemDetailCache();
    }

    void onWorn(RoleEquipNetMsg& reply) {
        record_.setEquipPack(reply.pack);
        record_.setEquipFashionPack(reply.fashionPack);
        reply.pack->requestItemDetailCache();
    }

    void onFashionBag(FashionBagPackNetMsg& reply) {
        record_.setFashionPacksack(reply.pack);
        reply.pack->requestItemDetailCache();
    }

    void onMercenaryBag(MercenaryBagPackNetMsg& reply) { record_.setMercenaryPacksack(reply.pack); }
    void onBagChange(EquipBagChangeNetMsg& change) { apply(record_.getPacksack(), change.command, change.pack); }

    void onMercenaryBagChange(MercenaryBagChangeNetMsg& change) {
        apply(record_.getMercenaryPacksack(), change.command, change.pack);
    }

    void onWornChange(RoleEquipChangeNetMsg& change) {
        apply(record_.getEquipPack(), change.command, change.pack);
        apply(record_.getEquipFashionPack(), change.command, change.fashionPack);
    }

    // The count is kept apart from the pack and follows the size of the change, even when there is
    // no pack to update. Commands other than `Add` and `Delete` leave it alone, and it stops at
    // zero: 3 held and 5 deleted give 0, not -2.
    void onFashionChange(FashionBagChangeNetMsg& change) {
        const int count = change.pack ? change.pack->getPackSize() : 0;
        if (change.command == tEPackCMDTppe::Add) {
            record_.setFashionCount(vl::sumOfCounts(record_.getFashionCount(), count));
        } else if (change.command == tEPackCMDTppe::Delete) {
            record_.setFashionCount(std::max(record_.getFashionCount() - count, 0));
        }
        apply(record_.getFashionPacksack(), change.command, change.pack);
    }

    // An offer gets a yes and a no. Directions with a `targetId` of 0 have nowhere to lead, so
    // they get a single button, while those with a target offer to go there. A notice of another
    // kind is only recorded.
    void onBagExtension(PackSackExtSizeNotifyMsg& notice) {
        record_.setPacksackExtenNetMsg(&notice);
        if (notice.kind == PackSackExtSizeNotifyMsg::kOffer) {
            PopUpUI::createPopUpUI("packsackext_yes", "packsackext_no", notice.text, &world_)->enqueue();
        } else if (notice.kind == PackSackExtSizeNotifyMsg::kDirections && notice.targetId == 0) {
            PopUpUI::createPopUpUI("packsackext_ok", "", notice.text, &world_)->enqueue();
        } else if (notice.kind == PackSackExtSizeNotifyMsg::kDirections) {
            PopUpUI* offer = PopUpUI::createPopUpUI("packsackext_find", "packsackext_no", notice.text, &world_);
            // If the config cannot be added the dialog still opens, only without this icon being
            // set.
            if (GlobalConfig::addConfig("newtxt/item.ini")) {
                offer->setOkIcon(kGoThereIcon);
            }
            offer->enqueue();
        }
    }

    // Strengthening

    void onRefined(StrengRefineEntryNetMsg& reply) {
        // Undoing goes by the role and slot in the reply and does not depend on an open panel; the
        // panel, if there is one, hears of success and failure alike.
        if (!reply.succeeded()) {
            StrengthenRefine::revertIfRefineError(reply.getItem().roleId, reply.getItem().slot);
        }
        if (StrengthenRefine* panel = StrengthenRefine::getInstance()) {
            panel->noticeRefineResult(reply.succeeded());
        }
    }

    void onStrengthenBadges(StrengthCornerTipNetMsg& tip) {
        record_.setStrengthEquipCornerInfo(&tip);
        record_.updateStrengthEquipCornerInfo();
        // Posted last, so that listeners who read the record find the new values.
        NotificationStrengthCornerInfoUpdated::create()->post();
    }

    // Things obtained. A dungeon shows its rewards at its end.

    /// False when the notice could not be made, as when the stack of notices is full.
    bool announceOutsideDungeons(const Obtained& what) const {
        // In a dungeon this is true although nothing opens: false is kept for a notice that
        // failed, on which `onRewards` stops its loop.
        return record_.getMapType() == kMapTypeUndercity || announce(what);
    }

    void onMount(ItemMountGetNetMsg& mount) { announceOutsideDungeons(describe(Obtained::kMount, mount)); }
    void onFashion(ItemFashionGetNetMsg& fashion) { announceOutsideDungeons(describe(Obtained::kFashion, fashion)); }

    // Calls `announce` directly, so these items, unlike mounts, fashions and rewards, are
    // announced in dungeons too.
    void onItem(ItemNormalGetNetMsg& item) {
        if (!isItemShownElsewhere()) {
            Obtained what = describe(Obtained::kItem, item);
            what.equipType = item.equipType;
            announce(what);
        }
    }

    // The kind is left at `kItem`. The amount is clamped separately for the count and for the
    // text: 5,000,000,000 ends as a count of 2,147,483,647 once `announce` has clamped it again,
    // while the name still gives the full sum.
    void onGold(GoldCoinGetNetMsg& gold) {
        announce({.id = gold.iconId,
                  .count = vl::clampTo<uint32_t>(gold.amount),
                  .name = kGoldObtained.format(Money{vl::clampTo<int64_t>(gold.amount)}),
                  .quality = gold.quality,
                  .templateId = gold.templateId});
    }

    void onRewards(RewardItemGetNetMsg& rewards) {
        // Once the stack of notices is full, the rest would each be made and dropped.
        for (const REWARD_ITEM_DETAIL& item : rewards.items) {
            if (!announceOutsideDungeons({.id = item.iconId,
                                          .count = item.count,
                                          .name = item.name,
                                          .quality = item.quality,
                                          .templateId = item.templateId})) {
                break;
            }
        }
    }

    void onAchievement(AchievementGetNetMsg& notice) {
        announce(
            {.kind = Obtained::kAchievement, .name = notice.name, .values = {notice.firstValue, notice.secondValue}});
    }

    void onRunes(GetSkillRuneNetMsg& runes) {
        std::deque<Obtained> inTurn;
        const std::array gains{runes.getStrength(), runes.getSkill(), runes.getSpeed(), runes.getEndurance()};
        // The attributes get one notice ahead of the runes, and none if no gain is above zero.
        if (std::ranges::max(gains) > 0) {
            inTurn.push_back({.kind = Obtained::kRuneAttributes, .values = gains});
        }
        for (int list = 0; list < std::ssize(runes.runeLists); ++list) {
            for (const SKILL_RUNE_DATA& rune : runes.runeLists[list]) {
                // Each rune gets a notice of its own with a count of 1; equal runes are not added
                // together.
                inTurn.push_back({.kind = Obtained::kFirstRune + list, .id = rune.id, .name = rune.name});
            }
        }
        NoticesInTurn::show(std::move(inTurn));
    }

    GameWorld& world_;
    // Bound when the object is made, so `MainController::userData` must be set before a message is
    // handed in.
    UserData& record_ = *MainController::userData;
};

bool GameWorld::receiveBagPush(NormalNetMsg& message) {
    return BagPushes(*this).receive(message);
}

}  // namespace velora
