/*
 * Checks mount messages at the level of bytes and records, without drawing a page to look at.
 * Replies are decoded from bodies built field by field with Wire, and requests are compared with
 * the exact bytes that they should send. Decoded results then go through the hub, which
 * getHorseMsg returns, into the HorseData store; both are reached through the one HorseController.
 * Tests of the store's lookups alone use a HorseData of their own instead.
 */
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MountWire.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;
namespace wire = rig::mounts;

class MountRecordsTest : public rig::GameTest {
protected:
    // The hub's mount, its locks and the store last as long as the controller, so without this
    // release one test's values would reach the next. The check comes first because getInstance
    // would create a controller just to release it.
    void TearDown() override {
        if (HorseController::hasInstance()) {
            HorseController::getInstance()->release();
        }
    }
    static HorseData& store() { return *HorseController::getInstance()->getHorseData(); }
};

TEST_F(MountRecordsTest, TheMountDataCountsOnlyTheLowByteOfItsSkinsAndReadsTheEffectBeforeTheName) {
    // The skin count 0x101 is 257, but its low byte is 1, so one skin is read. The bytes after it
    // are then one second attribute of type 4; taking the whole count would read them as more
    // skins.
    const auto one = decode<HorseDataNetMsg>(Wire()
                                                 .u32(0)
                                                 .u32(920)
                                                 .u8(0)
                                                 .u32(1)
                                                 .u32(2)
                                                 .u32(3)
                                                 .u32(4)
                                                 .u32(0x101)
                                                 .add(wire::skin(3, "Beetle", 2, true, true))
                                                 .u8(1)
                                                 .u8(4)
                                                 .u32(10));
    const _HORSE_DATA& data = one->getHorseData();
    ASSERT_EQ(data.skins.size(), 1u);
    EXPECT_EQ(data.skins.at(0).name, "Beetle");
    EXPECT_EQ(data.skins.at(0).avatarId, 3u);
    EXPECT_EQ(data.baseAtts[3], 4u);
    ASSERT_EQ(data.secondAtts.size(), 1u);
    EXPECT_EQ(data.secondAtts[0].type, 4);

    // The count 256 has a low byte of 0, so the last byte is already the empty count of second
    // attributes.
    const auto none = decode<HorseDataNetMsg>(Wire().u32(0).u32(0).u8(0).zeros(16).u32(256).u8(0));
    EXPECT_TRUE(none->getHorseData().skins.empty());
}

TEST_F(MountRecordsTest, OnlyAFlagByteOfOneIsTrue) {
    // Two of the flags are sent as 2, which a plain conversion to bool would turn into true.
    const auto reply =
        decode<HorseTrainedUiNetMsg>(Wire().u8(0).u32(30).u16(1).u8(2).u16(1).u8(1).u32(20).u8(2).u32(0).u32(0));
    EXPECT_FALSE(reply->getHorseTrainedAtt().canUseCommon);
    EXPECT_TRUE(reply->getHorseTrainedAtt().canUseHigh);
    EXPECT_FALSE(reply->getHorseTrainedAtt().isMaxQuality);
}

TEST_F(MountRecordsTest, ReadsTheRerollRangeLowFirstAndTheUnlockTotalsWithWideTypes) {
    const auto reroll =
        decode<HorseXiLianUIHandleNetMsg>(Wire().u32(1).u8(1).u32(7).u32(12).u8(5).u32(5).u32(20).u8(0));
    const _HORSE_XILIAN_ATT& att = reroll->getHorseXiLianInfo().atts.at(0);
    EXPECT_EQ(att.rangeLow, 5u);
    EXPECT_EQ(att.rangeHigh, 20u);

    // The type 0x109 needs more than a byte: cut to eight bits it would be 9, another type.
    const auto overview =
        decode<HorseDeblockingHandleNetMsg>(Wire().u32(1).u32(2).u32(102).u8(1).u32(1).u32(0x109).u32(40));
    EXPECT_EQ(overview->getHorseDeblocking().atts.at(0).type, 0x109);
    EXPECT_TRUE(overview->getHorseDeblocking().infos.at(0).isOpen);
}

TEST_F(MountRecordsTest, AnAdvanceWithoutMaterialsHasAnEmptyListAndAPreviewNone) {
    // Null means that no reply has been read, an empty list that the reply named no materials;
    // callers can tell the two apart.
    HorseUpgradeInfoNetMsg unread;
    EXPECT_EQ(unread.getNeedMaterials(), nullptr);
    const auto advance = decode<HorseUpgradeInfoNetMsg>(wire::advanceInfo({}));
    ASSERT_NE(advance->getNeedMaterials(), nullptr);
    EXPECT_TRUE(advance->getNeedMaterials()->empty());
    EXPECT_EQ(advance->getTargetName(), "Fire Beetle");
    EXPECT_EQ(advance->getNaiLiAdd(), 20u);
}

TEST_F(MountRecordsTest, ATrainingReplyWithoutRowsStoresNothingAndARefusalKeepsItsReason) {
    const auto empty = decode<HorseTrainedNetMsg>(wire::trainingResult({}, 5000));
    EXPECT_TRUE(empty->getAttId().empty());
    _HORSE_DATA data;
    data.power = 920;
    data.traAtt.attIds = {0, 1};
    data.traAtt.attValues = {5, 6};
    store().initData(data);
    // The reply carries a power of 5000, yet the stored 920 must stay, since a reply without rows
    // changes nothing.
    HorseController::getInstance()->getHorseMsg()->setTraUpdateAtt(empty.get());
    EXPECT_EQ(store().getAllData().power, 920u);

    // An id that the record holds twice takes its value twice; one that it lacks takes none.
    const auto rows = decode<HorseTrainedNetMsg>(wire::trainingResult({{1, 9, true}, {7, 3}}));
    data.traAtt.attIds = {1, 0, 1};
    store().initData(data);
    HorseController::getInstance()->getHorseMsg()->setTraUpdateAtt(rows.get());
    // The new values are packed, not aligned with the ids: for ids 1, 0, 1 the third slot's 9
    // stands at index 1, because id 0 got no row. The reply's id 7 is dropped.
    EXPECT_EQ(store().getAllData().traAtt.newValues, (std::vector<uint32_t>{9, 9}));
    EXPECT_EQ(store().getAllData().traAtt.critFlags, (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(store().getAllData().power, 1000u);

    HorseTrainedNetMsg refused;
    refused.unhappyResult(rig::receivedPackage(0x6008, Wire().str("No crystals"), 1).get());
    EXPECT_EQ(refused.getWarningText(), "No crystals");
}

TEST_F(MountRecordsTest, RequestsNameTheHubsMountAndLocksTheKindOrTheSkin) {
    HorseMessage& hub = *HorseController::getInstance()->getHorseMsg();
    hub.setHorseId(2);
    // These messages are built without arguments, so the mount 2 in their bodies comes from the
    // hub, as do the locks below: a count, then the positions in the order in which they were set.
    EXPECT_EQ(bodyOf(HorseDeblockingDetailHandleNetMsg()), Wire().u32(2));
    EXPECT_EQ(bodyOf(HorseXiLianUIHandleNetMsg()), Wire().u32(2).u32(0));
    hub.setLockPosVec({3, 1});
    EXPECT_EQ(bodyOf(HorseXiLianReqHandleNetMsg()), Wire().u32(2).u32(2).u32(3).u32(1));
    EXPECT_TRUE(hub.isLockAtt(1));
    EXPECT_FALSE(hub.isLockAtt(2));

    HorseChangeSkinNetMsg skin;
    skin.setSkinId(-2);
    EXPECT_EQ(bodyOf(skin), Wire().u32(0xFFFFFFFE));
    EXPECT_EQ(bodyOf(HorseTrainedNetMsg(HorseTrainedNetMsg::kHigh)), Wire().u8(3));
    HorseChangeNetMsg ride;
    ride.setRideState(1);
    ride.setHorseSkinId(4);
    EXPECT_EQ(bodyOf(ride), Wire().u8(1).u32(4));
    // Zero although the hub holds mount 2: this request goes by the main screen's selection.
    EXPECT_EQ(bodyOf(HorsePreviewInfoNetMsg()), Wire().u32(0));  // no main screen, no selection
    EXPECT_EQ(bodyOf(HorseUpgradeHandleNetMsg()), Wire());
}

TEST_F(MountRecordsTest, TheStoreLooksSkinsUpInReplyOrderAndTakesTrainedValuesThatExist) {
    HorseData data;
    EXPECT_EQ(data.getSkinData(3).skinId, 0u);
    EXPECT_EQ(data.getIsUseHorseSkin().name, "");
    _HORSE_DATA record;
    record.skins[0].skinId = 5;
    record.skins[1].skinId = 6;
    record.skins[1].inUse = 2;  // not 1, so not in use
    // Id 3 takes 40. Id 9 lies beyond the base attributes, so its 50 is dropped, and id 0 has no
    // new value left, so it keeps its 7.
    record.traAtt.attIds = {3, 9, 0};
    record.traAtt.newValues = {40, 50};
    record.baseAtts[0] = 7;
    data.initData(record);
    data.updateAttData();
    EXPECT_EQ(data.getAllData().baseAtts[3], 40u);
    EXPECT_EQ(data.getAllData().baseAtts[0], 7u);
    EXPECT_EQ(data.getIsUseHorseSkin().skinId, 0u);
    EXPECT_EQ(data.getIndexData(6), 1);

    // A skin with an unknown id goes in at the front and moves the others back: skin 5 from index
    // 0 to 1, skin 6 from 1 to 2. A known id is replaced where it stands, so the size stays 3.
    _HORSE_SKIN stranger;
    stranger.skinId = 8;
    data.updateData(stranger);
    EXPECT_EQ(data.getAllData().skins.begin()->second.skinId, 8u);
    EXPECT_EQ(data.getIndexData(5), 1);
    _HORSE_SKIN renamed = data.getSkinDataById(5);
    renamed.name = "Sand Beetle";
    data.updateData(renamed);
    EXPECT_EQ(data.getSkinDataById(5).name, "Sand Beetle");
    EXPECT_EQ(data.getIndexData(6), 2);
    EXPECT_EQ(data.getAllData().skins.size(), 3u);
}

TEST_F(MountRecordsTest, SealsAreFoundByTheirScreenPositionAndGoldBySlot) {
    HorseData data;
    _HORSE_DEBLOCKING overview;
    // Each entry is a mount, a key and whether it is open. The key gives the screen position, 102
    // giving 2; an unknown key such as 999 gives 0, so asking for position 0 finds mount 4. As a
    // result, 0 means no open seal.
    overview.infos = {{2, 102, true}, {3, 103, false}, {4, 999, true}};
    data.setHorseDeblocking(overview);
    EXPECT_EQ(data.findHorseIdByAttPos(2), 2);
    EXPECT_EQ(data.findHorseIdByAttPos(3), 0);  // closed
    EXPECT_EQ(data.findHorseIdByAttPos(0), 4);  // a key that the file lacks

    _HORSE_XILIAN_INFO reroll;
    EXPECT_FALSE(data.isGoldAtt(1));
    // Slots count from 1. The fourth field decides: 5 is gold, 2 is not. Both rows also end in a
    // 5, so reading the wrong field would make slot 1 gold.
    reroll.atts = {{1, 7, 12, 2, 20, 5}, {2, 8, 9, 5, 20, 5}};
    data.setHorseXiLianInfo(reroll);
    EXPECT_FALSE(data.isGoldAtt(1));
    EXPECT_TRUE(data.isGoldAtt(2));
}

TEST_F(MountRecordsTest, TheControllerHoldsOneOfTheTwoPagesAndStartsAfreshAfterARelease) {
    rig::player();
    HorseController* controller = HorseController::getInstance();
    HorseDeblockingUI* unlocking = controller->createHorseDeblockingUI();
    ASSERT_NE(unlocking, nullptr);
    // Creating the main page gives up the unlocking page, so that pointer must not be used from
    // here on. Creating the main page again returns the one already held.
    HorseUI* main = controller->createHorseUI();
    EXPECT_EQ(controller->getDeblockingUI(), nullptr);
    EXPECT_EQ(controller->createHorseUI(), main);
    controller->getHorseMsg()->setHorseId(5);
    controller->release();
    // This has to be asked before the next getInstance, which creates a new controller with no
    // page and mount 0 instead of 5.
    EXPECT_FALSE(HorseController::hasInstance());
    EXPECT_EQ(HorseController::getInstance()->getHorseUI(), nullptr);
    EXPECT_EQ(HorseController::getInstance()->getHorseMsg()->getHorseId(), 0u);
    server.takeRequests();
}

}  // namespace
}  // namespace velora
