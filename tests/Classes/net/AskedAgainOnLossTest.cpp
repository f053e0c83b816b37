#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/dungeons/UnderCityDetailUI.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/guild/records/LegionSkillMessages.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/items/records/Pack.h"
#include "Classes/mercenaries/records/MercenaryTradeMessages.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/AwardMessages.h"
#include "Classes/quests/records/DailyTaskMessages.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/records/TaskMessages.h"
#include "Classes/shop/records/CDKeyMessages.h"
#include "Classes/shop/records/FirstRechargeMessages.h"
#include "Classes/social/records/MailMessages.h"
#include "Classes/strengthen/records/GemMessages.h"
#include "Classes/update/SlicedDownloadMessages.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/TaskWire.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

constexpr const char* kShownAsHeld =
    "No answer came in time: your bags and records were asked of the server again and now show what it holds.";

/// What each store asked again is answered with: an empty record of its kind.
Wire heldBy(uint16_t asked) {
    switch (asked) {
        case 0x2500:
        case 0x6800:
        case 0x2900:
        case 0x7100:
            return rig::fullBag(40, 40, {});
        case 0x6E00:
            return rig::roster({});
        case 0x2800:
            return rig::itemList({});
        case 0x3824:
            return Wire()
                .u64(7001)
                .str("Ravens")
                .u8(1)
                .u8(3)
                .u32(1200)
                .u32(3000)
                .u16(4)
                .u16(30)
                .u32(500)
                .u8(0)
                .str("Leader")
                .u32(150)
                .u8(0)
                .u8(3)
                .str("");
        case 0x6001:
            return Wire().u32(0).u32(920).u8(0).u32(22).u32(24).u32(20).u32(26).u32(0).u8(0);
        case 0x4323:
            return Wire().u32(40).u32(100).u32(60).u32(5);
        default:
            return {};
    }
}

/// One who asks, as a window does: it hears a refusal or a loss.
struct Asker : NetMsgListener {
    void onReceived(NormalNetMsg* message) override { refused += !message->succeeded(); }
    void onUnanswered(NormalNetMsg*) override { ++lost; }
    int refused = 0;
    int lost = 0;
};

/// A request of each kind of store, as its window sends it, and what the client asks again when its reply is lost.
struct Kind {
    const char* name;
    std::function<NormalNetMsg*()> make;
    std::vector<uint16_t> askedAgain;
    /// The body of its refusal.
    Wire refusal = Wire().str("Not now");
};

/// A case of what the player is told of the stores asked again after a request of a kind was lost.
struct StoresCase {
    const char* name;
    const Kind& kind;
    /// The stores asked again that the server treats apart from the others, as the test says: those it answers, or
    /// those it refuses.
    std::vector<uint16_t> singledOut;
    const char* told;
};

class AskedAgainOnLossTest : public rig::WorldTest {
protected:
    const std::vector<Kind> kinds{
        {"a guild skill raised", [] { return new LegionSkillLevelUpNetMsg(3); }, {0x3824, 0x2500, 0x6800}},
        {"a mount advanced", [] { return new HorseUpgradeHandleNetMsg; }, {0x6001, 0x2500, 0x6800}},
        {"a gem composed", [] { return new StrengGemComposeNetMsg(5); }, {0x2500, 0x6800}},
        {"an item used",
         [] { return new ItemUseNetMsg(1, 0, 1); },
         {0x2500, 0x6800, 0x2800},
         Wire().u32(0).u16(0).str("Not now")},
        {"an item equipped", [] { return new ToEquipNetMsg(0, 1); }, {0x2500, 0x6800, 0x2800}},
        {"bag room bought", [] { return new PacksackAddSizeNetMsg; }, {0x2500, 0x6800}},
        {"a daily award claimed", [] { return new DailyAwardGetMsg; }, {0x2500, 0x6800}},
        {"dungeon stamina bought", [] { return new GetPowrNetMsg(1); }, {0x4323}},
        {"a bounty paid to be done", [] { return new NetMsgDailyTaskFastCompleteConfirm(1, 1); }, {0x2500, 0x6800}},
        {"an item sold to an NPC",
         [] {
             auto* sale = new NpcSaleRequest;
             sale->uId = 5;
             sale->num = 1;
             return sale;
         },
         {0x2500, 0x6800}},
        {"a mail's items taken", [] { return new MailGetItemNetMsg(8); }, {0x2500, 0x6800}},
        {"a gift code exchanged", [] { return new CDKeyExchangeNetMsg("CODE", 1); }, {0x2500, 0x6800}},
        {"a timed gift claimed", [] { return new TimeRewardGetNetMsg; }, {0x2500, 0x6800}},
        {"the first recharge's award claimed", [] { return new FirstRechargeAwardMsg; }, {0x2500, 0x6800}},
        {"a download award claimed", [] { return new SlicedDownloadAwardNetMsg(2); }, {0x2500, 0x6800}},
        {"a mail sent", [] { return new MailSendNetMsg("To", "Hello", 0); }, {0x2500, 0x6800}},
        {"a pet card drawn", [] { return new PetCardTakeOneNetMsg(1); }, {0x2500, 0x6800}},
        {"ten pet cards drawn", [] { return new PetCardTakeTenNetMsg(1); }, {0x2500, 0x6800}},
        {"a mount chosen",
         [] {
             auto* change = new HorseChangeSkinNetMsg;
             change->setSkinId(22);
             return change;
         },
         {0x6001}},
        {"a mount ridden", [] { return new HorseChangeNetMsg; }, {0x6001}},
        {"a pet card raised", [] { return new PetCardUpNetMsg(3, {4}); }, {0x2500, 0x6800}},
        {"a pet card evolved", [] { return new PetCardEvolveNetMsg(3, {4}); }, {0x2500, 0x6800}},
        {"a pet evolved", [] { return new PetEvolveMsg(3); }, {0x2500, 0x6800}},
        {"pet cards melted", [] { return new MeltPetMsg({3, 4}); }, {0x2500, 0x6800}},
        // The server keeps the order of a bag sorted, and its later pushes name slots of it.
        {"the bag sorted", [] { return new TrimRoleBagNetMsg; }, {0x2500, 0x6800}},
        {"the fashion bag sorted", [] { return new TrimRoleFashionBagNetMsg; }, {0x2500, 0x6800}},
        {"the warehouse sorted", [] { return new TrimStorePackNetMsg(4); }, {0x2900}},
        {"the mercenaries' bag sorted", [] { return new TrimMercenaryBagNetMsg; }, {0x6E00, 0x7100}},
    };

    AskedAgainOnLossTest() {
        HorseController::getInstance();  // the mount feature is open: its hub holds the mounts
        server.takeRequests();
    }

    /// Sends the kind's request with a wait, as its window does, and takes it from the server.
    NormalNetMsg* send(const Kind& kind) {
        NormalNetMsg* request = kind.make();
        const uint16_t type = request->getRequestType();
        NewSendHandler::sendNetMsg(request, &asker, true, true);
        server.expect(type);
        return request;
    }

    /// The types of the requests sent since.
    std::vector<uint16_t> asked() {
        std::vector<uint16_t> types;
        for (const rig::ClientFrame& frame : server.takeRequests()) {
            types.push_back(frame.type);
        }
        return types;
    }

    void answer(const std::vector<uint16_t>& stores) {
        for (const uint16_t store : stores) {
            server.reply(store == 0x3824 ? 0xD068 : store + 1, heldBy(store));
        }
        settle();
        server.takeRequests();  // the details of what the bags hold
    }

    Asker asker;
};

// A loss is not a refusal: the server may have done what was asked, so each store that the request may have changed is
// asked again, and once all have come the player is told that what is shown is what the server holds.
TEST_F(AskedAgainOnLossTest, ALostReplyAsksAgainWhatTheRequestMayHaveChanged) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        send(kind);
        rig::leaveUnanswered();
        EXPECT_EQ(asker.lost, 1);
        EXPECT_THAT(asked(), UnorderedElementsAreArray(kind.askedAgain));
        EXPECT_NE(warning(), kShownAsHeld) << "not before the stores have come";
        answer(kind.askedAgain);
        EXPECT_EQ(warning(), kShownAsHeld);
        asker.lost = 0;
        pass(7);  // the warning fades
    }
}

// A store that only a window shows, none open, can be asked nothing: the player is told that it is not known yet.
TEST_F(AskedAgainOnLossTest, ALossOfWhatNoStoreOpenCanAskIsToldNotKnownYet) {
    NewSendHandler::sendNetMsg(new SelectTitleNetMsg(2), &asker);
    server.expect(0x6402);
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    EXPECT_THAT(asked(), IsEmpty());
    EXPECT_EQ(warning(),
              "No answer came in time: what the server did is not known yet, and shows when you next open its window.");
}

// A refusal is the server's word and an answer in time is the server's too: neither asks anything again.
TEST_F(AskedAgainOnLossTest, ARefusalOrAnAnswerInTimeAsksNothingAgain) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        NormalNetMsg* request = send(kind);
        server.reply(request->getResponseType(), kind.refusal, 1);
        settle();
        EXPECT_EQ(asker.refused, 1);
        EXPECT_THAT(asked(), IsEmpty());
        asker.refused = 0;
        pass(7);
    }
    NewSendHandler::sendNetMsg(new DailyAwardGetMsg, &asker, true, true);
    server.expect(0x5314);
    server.reply(0x5315);
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    EXPECT_THAT(asked(), IsEmpty());
    EXPECT_NE(warning(), kShownAsHeld);
}

// A request that spends money or diamonds may have been carried out when its wait runs out: the player is not asked to
// try again, since that may cost twice, but told that the server's word is to come, and then what it holds. A request
// that spends nothing keeps its own words.
TEST_F(AskedAgainOnLossTest, APaidRequestWhoseWaitRanOutIsNotAskedToBeSentAgain) {
    constexpr const char* kNotYetAnswered =
        "The server has not answered your purchase yet: you will be told whether it went through.";
    constexpr const char* kTryAgain = "The server does not answer. Please try again.";
    const auto paidEntry = [](auto* request) {
        request->setEnterType(1);
        return request;
    };
    const struct {
        const char* name;
        std::function<NormalNetMsg*()> make;
        const char* told;
    } cases[] = {
        {"bag room bought", [] { return new PacksackAddSizeNetMsg; }, kNotYetAnswered},
        {"warehouse room bought", [] { return new StorePackAddSizeNetMsg; }, kNotYetAnswered},
        {"dungeon stamina bought", [] { return new GetPowrNetMsg(1); }, kNotYetAnswered},
        {"a dungeon entry paid for", [&] { return paidEntry(new UnderCityEnterNetMsg(4, 1, 0)); }, kNotYetAnswered},
        {"a mop-up paid for", [&] { return paidEntry(new UnderCityMopUpNetMsg(4, 1, 0, 3)); }, kNotYetAnswered},
        {"a mercenary hired", [] { return new MercenaryEmployTradeRequest(9, 3); }, kNotYetAnswered},
        {"a bounty paid to be done", [] { return new NetMsgDailyTaskFastCompleteConfirm(1, 1); }, kNotYetAnswered},
        {"a mail sent", [] { return new MailSendNetMsg("To", "Hello", 0); }, kNotYetAnswered},
        {"a pet card drawn", [] { return new PetCardTakeOneNetMsg(2); }, kNotYetAnswered},
        {"pet cards melted", [] { return new MeltPetMsg({3}); }, kNotYetAnswered},
        {"a pet card raised", [] { return new PetCardUpNetMsg(3, {4}); }, kNotYetAnswered},
        {"a mail's items taken", [] { return new MailGetItemNetMsg(8); }, kTryAgain},
        {"a dungeon entry that asks its fee", [] { return new UnderCityEnterNetMsg(4, 1, 0); }, kTryAgain},
        {"a bounty handed in", [] { return new NetMsgDailyTaskFastCompleteConfirm(1, 0); }, kTryAgain},
        {"a gem composed", [] { return new StrengGemComposeNetMsg(5); }, kTryAgain},
    };
    // Told what the server holds once it has come.
    send(kinds[5]);
    rig::leaveUnanswered();
    EXPECT_EQ(warning(), kNotYetAnswered);
    answer(kinds[5].askedAgain);
    EXPECT_EQ(warning(), kShownAsHeld);
    pass(7);
    // Its sending is given up with the six minutes, so that the same purchase below is a new one, sent again.
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    server.takeRequests();
    for (const auto& paid : cases) {
        SCOPED_TRACE(paid.name);
        NewSendHandler::sendNetMsg(paid.make(), &asker, true, true);
        server.takeRequests();
        rig::leaveUnanswered();
        EXPECT_EQ(warning(), paid.told);
        server.takeRequests();
        pass(7);  // the warning fades
    }
}

// A paid entry whose wait ran out was told that the server's word is to come: when its reply still comes, the player is
// told whether it went through, with the stores asked again once they have come, or at once once they have; also when
// the fee box that paid it was closed meanwhile, or whoever asked has let its request go.
TEST_F(AskedAgainOnLossTest, APaidRequestAnsweredAfterItsWaitRanOutIsToldWhetherItWentThrough) {
    // Told with what the stores hold once they were asked again, or alone once they had come.
    constexpr const char* kWentThroughShown =
        "The server has answered your purchase after all: it went through, and your bags and records now show what it "
        "holds.";
    constexpr const char* kRefusedShown =
        "The server has answered your purchase after all: it did not go through, and your bags and records now show "
        "what it holds.";
    constexpr const char* kWentThrough = "The server has answered your purchase after all: it went through.";
    enum class AskedBy { feeBox, feeBoxClosed, requestLetGo };
    const struct {
        const char* name;
        uint8_t result;
        bool beforeTheStores;
        AskedBy askedBy;
        const char* told;
    } cases[] = {
        {"went through, before the stamina came", 0, true, AskedBy::feeBox, kWentThroughShown},
        {"refused, before the stamina came", 1, true, AskedBy::feeBox, kRefusedShown},
        {"went through, after the stamina came", 0, false, AskedBy::feeBox, kWentThrough},
        {"went through, the fee box closed", 0, false, AskedBy::feeBoxClosed, kWentThrough},
        {"refused, the request let go before the stamina came", 1, true, AskedBy::requestLetGo, kRefusedShown},
        {"went through, the request let go", 0, false, AskedBy::requestLetGo, kWentThrough},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        engine::Ref<UnderCityEnterNetMsg> kept;
        if (each.askedBy == AskedBy::requestLetGo) {
            // Kept by its asker, as a window keeps a request that it sends again: it goes with the window.
            kept = engine::makeRef<UnderCityEnterNetMsg>(4, 1, 0);
            kept->setEnterType(1);
            kept->setAutoRelease(false);
            NewSendHandler::sendNetMsg(kept, &asker, true, true);
        } else {
            const auto entry = engine::makeRef<UnderCityEnterNetMsg>(4, 1, 0);
            open(UnderCityPowerFeeUI::createUnderCityPowerFeeUI(entry.get()));
            tap("but1");
        }
        server.expect(0x4304, Wire().u32(4).u8(1).u32(0).u8(1));
        rig::leaveUnanswered();
        server.expect(0x4323);
        if (each.askedBy == AskedBy::feeBoxClosed) {
            tap("close");
            settle();
            ASSERT_FALSE(sees("UnderCityPowerFeeUI"));
        }
        if (each.askedBy == AskedBy::requestLetGo) {
            const engine::Weak<UnderCityEnterNetMsg> letGo = kept.get();
            kept = nullptr;
            ASSERT_FALSE(letGo) << "whoever asked let its request go";
        }
        const auto entryAnswered = [&] {
            each.result == 0 ? server.reply(0x4305, Wire().u32(0)) : server.refuse(0x4305, "No runs left");
            settle();
        };
        if (each.beforeTheStores) {
            entryAnswered();
            EXPECT_NE(warning(), each.told) << "the stamina has not come";
        }
        answer({0x4323});
        if (!each.beforeTheStores) {
            EXPECT_EQ(warning(), kShownAsHeld);
            entryAnswered();
        }
        EXPECT_EQ(warning(), each.told);
        server.takeRequests();
        pass(7);
        if (sees("UnderCityPowerFeeUI")) {
            tap("close");
            settle();
        }
    }
}

// A paid entry whose wait ran out is not paid again while its word is to come: the fee box's button, tapped again,
// says so and sends nothing, also once the stores asked again have come while its place stands. Once its own late word
// has come, the entry may be paid for again, and its reply is its own.
TEST_F(AskedAgainOnLossTest, APaidRequestIsSentAgainOnceThePlayerHeardWhatTheServerHolds) {
    {
        const auto entry = engine::makeRef<UnderCityEnterNetMsg>(4, 1, 0);
        open(UnderCityPowerFeeUI::createUnderCityPowerFeeUI(entry.get()));
    }
    const Wire paid = Wire().u32(4).u8(1).u32(0).u8(1);
    tap("but1");
    server.expect(0x4304, paid);
    rig::leaveUnanswered();
    server.expect(0x4323);
    tap("but1");
    settle();
    EXPECT_EQ(warning(), "Not asked again: you will be told whether your purchase went through.");
    server.expectNothing();
    answer({0x4323});
    EXPECT_EQ(warning(), kShownAsHeld);
    pass(7);
    // The stores came while the entry's place stood: the server may carry it out yet, so it stays held back until its
    // own late word has come.
    tap("but1");
    settle();
    EXPECT_EQ(warning(), "Not asked again: you will be told whether your purchase went through.");
    server.expectNothing();
    server.refuse(0x4305, "The dungeon is closed");
    settle();
    pass(7);

    tap("but1");
    server.expect(0x4304, paid);
    server.reply(0x4305, Wire().u32(0));
    settle();
    EXPECT_FALSE(sees("UnderCityPowerFeeUI")) << "its reply reached the box";
    pass(11);
    EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase")));
}

// The bag asked again shows what the server holds: the item that a claim cut off by a lost link gave is in it.
TEST_F(AskedAgainOnLossTest, TheBagAskedAgainShowsWhatTheServerHolds) {
    send(kinds[6]);
    rig::leaveUnanswered();
    server.expect(0x2500);
    server.reply(0x2501, rig::fullBag(40, 40, {{.pos = 4, .uId = 90, .name = "Elixir"}}));
    server.expect(0x6800);
    EXPECT_NE(warning(), kShownAsHeld);
    server.reply(0x6801, rig::fullBag(40, 40, {}));
    settle();
    const Pack* bag = MainController::userData->getPacksack();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->getItems().contains(4));
    EXPECT_EQ(bag->getItems().at(4)->getPropItem()->name, "Elixir");
    EXPECT_EQ(warning(), kShownAsHeld);
}

// A bag asked for before the claim and answered first says what the server held before it: the player is told only once
// the bag asked again has come.
TEST_F(AskedAgainOnLossTest, AnOlderRequestOfAStoreAnsweredFirstIsNotWhatItIsAskedAgain) {
    NewSendHandler::sendNetMsg(new EquipBagPackNetMsg);
    server.expect(0x2500);
    send(kinds[6]);
    rig::leaveUnanswered();
    server.expect(0x2500);
    server.expect(0x6800);
    server.reply(0x2501, rig::fullBag(40, 40, {}));
    server.reply(0x6801, rig::fullBag(40, 40, {}));
    settle();
    EXPECT_NE(warning(), kShownAsHeld) << "the bag asked again has not come";
    server.reply(0x2501, rig::fullBag(40, 40, {{.pos = 4, .uId = 90, .name = "Elixir"}}));
    settle();
    EXPECT_EQ(warning(), kShownAsHeld);
    EXPECT_TRUE(MainController::userData->getPacksack()->getItems().contains(4));
}

// The quest list asked for before a quest's acceptance and answered first says what the server held before it: the
// list is asked again all the same, and the player is told only once its own reply has come.
TEST_F(AskedAgainOnLossTest, AnOlderQuestListUnderWayIsNotWhatALostAcceptanceAsksAgain) {
    MainController::userData->getTaskData()->reqTaskList();
    server.expect(0x271A);
    NewSendHandler::sendNetMsg(new NetMsgAcceptTask(7), &asker, true, true);
    server.expect(0x2702);
    rig::leaveUnanswered();
    server.expect(0x271A);
    server.reply(0x271B, rig::taskList({}));
    settle();
    EXPECT_NE(warning(), kShownAsHeld) << "the list asked again has not come";
    server.reply(0x271B, rig::taskList({rig::WireTask{.id = 7}}));
    settle();
    EXPECT_EQ(warning(), kShownAsHeld);
}

// The same for a quest given up: its loss joined the older asking of the list and asked nothing, and the list went on
// showing the quest that the server may have given up.
TEST_F(AskedAgainOnLossTest, AnOlderQuestListUnderWayIsNotWhatALostGiveUpAsksAgain) {
    TaskDataWrap& quests = *MainController::userData->getTaskData();
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 5}}));
    quests.reqTaskList();
    server.expect(0x271A);
    quests.reqGiveUpTaskById(5);
    server.expect(0x2704, Wire().u32(5));
    rig::leaveUnanswered();
    server.expect(0x271A);
    server.reply(0x271B, rig::taskList({rig::WireTask{.id = 5}}));
    settle();
    EXPECT_NE(quests.getTaskById(5), nullptr);
    server.reply(0x271B, rig::taskList({}));
    settle();
    EXPECT_EQ(quests.getTaskById(5), nullptr);
}

// A store asked again whose request the server refuses is not known: the player is told so, of that store alone when
// others came, and it is not asked again until another loss; the next loss that asks it and is answered tells that all
// show what the server holds.
TEST_F(AskedAgainOnLossTest, AStoreTheServerRefusesToSayAgainIsToldAsNotKnownYet) {
    // The stores that the server refuses; it answers the others.
    const StoresCase cases[] = {
        {"the guild refused, the bag came",
         kinds[0],
         {0x3824},
         "No answer came in time: your bags and records were asked of the server again, and some now show what it "
         "holds; it would not say what the others hold, so that is not known yet."},
        {"the stamina refused",
         kinds[7],
         {0x4323},
         "No answer came in time, and the server would not say what your bags and records now hold: that is not known "
         "yet."},
    };
    for (const StoresCase& each : cases) {
        SCOPED_TRACE(each.name);
        send(each.kind);
        rig::leaveUnanswered();
        EXPECT_THAT(asked(), UnorderedElementsAreArray(each.kind.askedAgain));
        for (const uint16_t store : each.kind.askedAgain) {
            const uint16_t reply = store == 0x3824 ? 0xD068 : store + 1;
            if (std::ranges::find(each.singledOut, store) != each.singledOut.end()) {
                server.refuse(reply, "Not now");
            } else {
                server.reply(reply, heldBy(store));
            }
        }
        settle();
        server.takeRequests();  // the details of what the bags hold
        EXPECT_EQ(warning(), each.told);
        pass(60);
        EXPECT_THAT(asked(), IsEmpty()) << "a refusal is not asked again";
        EXPECT_TRUE(AskedAgainOnLoss::existing()->doubted().empty());

        // Six minutes on, the first is given up: the same request is a new one, sent again (a purchase is not sent
        // twice while the first may still be carried out).
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        send(each.kind);
        rig::leaveUnanswered();
        EXPECT_THAT(asked(), UnorderedElementsAreArray(each.kind.askedAgain));
        answer(each.kind.askedAgain);
        EXPECT_EQ(warning(), kShownAsHeld);
        asker.lost = 0;
        pass(7);
    }
}

// A window's store asked again and lost with its link is asked through the window on the next link; once the window has
// closed there is nothing to ask it through, and the player is told of the stores that came.
TEST_F(AskedAgainOnLossTest, AWindowsStoreLostAgainAfterItsWindowClosedHoldsNothingBack) {
    std::optional<ShownWhileOpen> window(std::in_place, HeldStore::dailyGift, [] {
        auto* state = new DailyAwardUINetMsg;
        NewSendHandler::sendNetMsg(state);
        return std::vector<NormalNetMsg*>{state};
    });
    send(kinds[6]);
    rig::leaveUnanswered();
    EXPECT_THAT(asked(), UnorderedElementsAreArray({0x2500, 0x6800, 0x5312}));
    answer({0x2500, 0x6800});
    EXPECT_NE(warning(), kShownAsHeld) << "the window's state has not come";
    window.reset();
    reconnectUntilEntering();
    server.takeRequests();
    server.reply(0x2007);
    settle();
    EXPECT_THAT(asked(), testing::Not(testing::Contains(0x5312)));
    EXPECT_EQ(warning(), kShownAsHeld);
}

// A reconnect drops what was under way: the stores are asked on the new link, once the game is entered, and once only
// for several requests lost together.
TEST_F(AskedAgainOnLossTest, AReconnectAsksTheStoresOnceTheGameIsEnteredAgain) {
    // The link's end is told before a new one stands: what is asked then would go out on the old link.
    send(kinds[5]);
    NewSendHandler::cleanAllNetMsg();
    settle();
    EXPECT_THAT(asked(), IsEmpty());
    EXPECT_TRUE(AskedAgainOnLoss::existing()->doubted().contains(HeldStore::bag));

    send(kinds[0]);
    send(kinds[3]);
    reconnectUntilEntering();
    EXPECT_EQ(asker.lost, 3);
    server.takeRequests();
    EXPECT_FALSE(AskedAgainOnLoss::existing()->doubted().empty());
    server.reply(0x2007);
    settle();
    std::vector<uint16_t> again = asked();
    std::erase_if(again,
                  [](uint16_t type) { return !std::set<uint16_t>{0x3824, 0x2500, 0x6800, 0x2800}.contains(type); });
    EXPECT_EQ(std::ranges::count(again, uint16_t{0x3824}), 1);
    EXPECT_GE(std::ranges::count(again, uint16_t{0x2800}), 1);
    EXPECT_TRUE(AskedAgainOnLoss::existing()->doubted().empty());
    answer(again);
    EXPECT_EQ(warning(), kShownAsHeld);
}

// A store asked again whose own reply is lost with its link is asked again on the next one: what has not come holds the
// player's word back only until it does.
TEST_F(AskedAgainOnLossTest, AStoreAskedAgainAndLostIsAskedOnTheNextLink) {
    const std::set<uint16_t> stores{0x3824, 0x2500, 0x6800};
    const auto storesAsked = [&] {
        std::vector<uint16_t> again = asked();
        std::erase_if(again, [&](uint16_t type) { return !stores.contains(type); });
        return again;
    };
    send(kinds[0]);
    rig::leaveUnanswered();
    EXPECT_THAT(storesAsked(), UnorderedElementsAreArray(kinds[0].askedAgain));
    reconnectUntilEntering();
    server.takeRequests();
    EXPECT_TRUE(AskedAgainOnLoss::existing()->doubted().contains(HeldStore::guild));
    server.reply(0x2007);
    settle();
    const std::vector<uint16_t> again = storesAsked();
    EXPECT_EQ(std::ranges::count(again, uint16_t{0x3824}), 1);
    answer(again);
    EXPECT_EQ(warning(), kShownAsHeld);
}

// What the door asks again ends as any request does, also a bag or what is worn, which do not count time as the game is
// entered: a server that answers none of them is left after six minutes, the player is told once that what they hold is
// not known yet (also after "you will be told" of a paid request), and nothing more is asked or held on that link.
TEST_F(AskedAgainOnLossTest, WhatIsAskedAgainAndNeverAnsweredEndsAfterSixMinutes) {
    constexpr const char* kNoneAnswered =
        "No answer came in time, and the server has not said what your bags and records now hold: that is not known "
        "yet.";
    constexpr const char* kSomeAnswered =
        "No answer came in time: your bags and records were asked of the server again, and some now show what it "
        "holds; it has not answered for the others, so what they hold is not known yet.";
    // The stores that the server answers; it leaves the others.
    const StoresCase cases[] = {
        {"an item equipped, none answered", kinds[4], {}, kNoneAnswered},
        {"bag room bought, none answered", kinds[5], {}, kNoneAnswered},
        {"a guild skill raised, the guild answered", kinds[0], {0x3824}, kSomeAnswered},
    };
    for (const StoresCase& each : cases) {
        SCOPED_TRACE(each.name);
        rig::leaveUnanswered(rig::Unanswered::agesOut);  // what the game asked by itself and nobody answered
        pass(7);
        const size_t held = NewSendHandler::heldSendings();
        send(each.kind);
        rig::leaveUnanswered();
        EXPECT_THAT(asked(), UnorderedElementsAreArray(each.kind.askedAgain));
        answer(each.singledOut);
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        EXPECT_EQ(warning(), each.told);
        EXPECT_EQ(NewSendHandler::heldSendings(), held) << "nothing asked again is held for good";
        pass(7);
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        EXPECT_THAT(asked(), IsEmpty()) << "not asked again without end";
        EXPECT_NE(warning(), each.told) << "told once";
        asker.lost = 0;
    }
    // Answered in time, the same stores tell that they show what the server holds.
    send(kinds[4]);
    rig::leaveUnanswered();
    answer(asked());
    EXPECT_EQ(warning(), kShownAsHeld);
}

// What is asked again through `AskAgainWhenLinked` is watched: lost with its link in its turn, it is asked again once
// the game is entered on the next, and left unanswered for six minutes on a link that stands, it ends and is asked no
// more.
TEST_F(AskedAgainOnLossTest, WhatIsAskedAgainAndLostWithItsLinkIsAskedOnTheNext) {
    TaskDataWrap& quests = *MainController::userData->getTaskData();
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 5}}));
    settle();
    const auto listsAsked = [&] { return std::ranges::count(asked(), uint16_t{0x271A}); };
    quests.reqGiveUpTaskById(5);
    server.expect(0x2704, Wire().u32(5));
    rig::leaveUnanswered();
    EXPECT_EQ(listsAsked(), 1);
    reconnectUntilEntering();  // the list asked again is lost with its link
    server.takeRequests();
    server.reply(0x2007);
    settle();
    EXPECT_GE(listsAsked(), 1) << "asked again on the new link";
    server.reply(0x271B, rig::taskList({}));
    settle();
    EXPECT_EQ(quests.getTaskById(5), nullptr);

    // Left unanswered on a link that stands, it ends and is not asked again.
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 6}}));
    settle();
    quests.reqGiveUpTaskById(6);
    server.expect(0x2704, Wire().u32(6));
    rig::leaveUnanswered();
    EXPECT_EQ(listsAsked(), 1);
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    EXPECT_EQ(listsAsked(), 0);
    EXPECT_FALSE(NewSendHandler::isUnderWay(0x271A));
}

// What a put-right asks again through `AskAgainWhenLinked` and the server never answers, or refuses, ends with the
// player told once that what the server did is not known yet, and where to look. Not when its reply came, nor for an
// earlier asking that a later one answers for, nor again as time goes on.
TEST_F(AskedAgainOnLossTest, WhatIsAskedAgainAndNeverAnsweredEndsWithOneWord) {
    constexpr const char* kNotKnownYet =
        "No answer came in time, and the server has not said what it did: that is not known yet; see your quests.";
    struct Case {
        const char* name;
        int giveUps;
        /// The server's replies to the lists asked again, in the order asked: 'a' answers one, 'r' refuses it.
        std::string_view replies;
        bool told;
    };
    const Case cases[] = {
        {"never answered", 1, "", true},
        {"answered", 1, "a", false},
        {"refused", 1, "r", true},
        {"two, neither answered", 2, "", true},
        {"two, the later answered", 2, "aa", false},
        {"two, the earlier answered", 2, "a", true},
        {"two, the earlier refused and the later answered", 2, "ra", false},
        {"two, the later refused", 2, "ar", true},
    };
    TaskDataWrap& quests = *MainController::userData->getTaskData();
    TopMessage& overlay = *TopMessage::getInstance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        server.push(0x271B, rig::taskList({rig::WireTask{.id = 5}, rig::WireTask{.id = 6}}));
        settle();
        for (int giveUp = 1; giveUp <= test.giveUps; ++giveUp) {
            quests.reqGiveUpTaskById(4 + giveUp);
            server.expect(0x2704, Wire().u32(4 + giveUp));
            rig::leaveUnanswered();  // the give-up's wait runs out, and the list is asked again
            server.expect(0x271A);
        }
        overlay.setWarning("before", 0, 5);
        // The replies answer the lists in the order asked.
        for (const char reply : test.replies) {
            if (reply == 'a') {
                server.reply(0x271B, rig::taskList({rig::WireTask{.id = 5}, rig::WireTask{.id = 6}}));
            } else {
                server.refuse(0x271B, "Not now");
            }
        }
        settle();
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        EXPECT_EQ(overlay.getWarning(), test.told ? kNotKnownYet : "before");
        overlay.setWarning("after", 0, 5);
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        EXPECT_EQ(overlay.getWarning(), "after") << "told once";
        server.expectNothing();
    }
}

// What a put-right asks again ends with its login, even when the bound has just dropped it and it is told only as the
// link ends: the next login is asked nothing for it, and nothing is told of it, however long the next one goes on.
TEST_F(AskedAgainOnLossTest, WhatIsAskedAgainEndsWithItsLoginAndTellsTheNextNothing) {
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 5}}));
    settle();
    MainController::userData->getTaskData()->reqGiveUpTaskById(5);
    server.expect(0x2704, Wire().u32(5));
    rig::leaveUnanswered();
    server.expect(0x271A);
    // As many again as the bound holds: the list asked again is dropped, to be told at the dispatcher's next pass.
    for (size_t asked = 0; asked < NewSendHandler::kMostHeld; ++asked) {
        NewSendHandler::sendNetMsg(new UnderCityPowerNetMsg);
    }
    EXPECT_FALSE(NewSendHandler::isUnderWay(0x271A));
    MainController::getInstance()->backToLoginScene(MainController::kRolePage);
    ASSERT_TRUE(passUntil([] { return LoginSession::isOpen(); })) << "the login scene has not entered";
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    // The role page's own questions go unanswered here, and say so; nothing says what the last login's did.
    EXPECT_THAT(TopMessage::getInstance()->getWarning(), testing::Not(testing::HasSubstr("not known yet")));
    for (const rig::ClientFrame& frame : server.takeRequests()) {
        EXPECT_NE(frame.type, 0x271A) << "the quest list asked again of the next login";
    }
    EXPECT_THAT(faults.take(), IsEmpty());
}

}  // namespace
}  // namespace velora
