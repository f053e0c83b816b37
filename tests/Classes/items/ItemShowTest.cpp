/*
 * Drives one item cell through its setters and checks what it then holds: child nodes found by
 * tag, the text of digit labels, and boxes measured against the size of the cell. The fixture
 * makes a new cell for each test, so state builds up only within a test, and there the order of
 * the steps is part of what is checked. Node pointers are compared to tell a layer that was kept
 * from one that was built again. The last test also draws the cell and reads pixels, since a press
 * shows only on screen.
 */
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/PropItemData.h"
#include "platform/engine/text/CharMapLabel.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/core/files/DataLoader.h"

namespace velora {
namespace {

// The layers of a cell, by the number that is both their tag and their z order.
constexpr int kIcon = 2;
constexpr int kFrame = 3;
constexpr int kCount = 5;
constexpr int kLevel = 6;
constexpr int kLevelSign = 11;
constexpr int kSmeltLevel = 12;
constexpr int kSmeltSign = 13;
constexpr int kStarLevel = 14;
constexpr int kStarBadge = 15;

/// An icon that the sample has.
constexpr int kPotion = 64;

class ItemShowTest : public rig::GameTest {
protected:
    ItemShowTest() : cell(ItemShow::createItemShow(-1, true)) {}

    /// What a layer of digits reads; nullopt without the layer.
    std::optional<std::string> digits(int layer) const {
        // The lookup gives null when the layer is absent, and that becomes nullopt, so one
        // comparison covers both "no label" and "a label with this text".
        const auto* label = cell->getChildByTag<engine::CharMapLabel>(layer);
        return label ? std::optional(label->getString()) : std::nullopt;
    }

    /// Where a layer stands in the cell, whose y axis points down.
    engine::Rect box(int layer) const {
        const engine::Node* node = cell->getChildByTag(layer);
        // A fatal assertion needs a function that returns void, so a missing layer is noted here
        // and an empty box returned; the test goes on and reports its other checks too.
        EXPECT_NE(node, nullptr) << "layer " << layer;
        return node ? node->boundingBox() : engine::Rect();
    }

    float width() const { return cell->getContentSize().width; }
    float height() const { return cell->getContentSize().height; }

    engine::Ref<ItemShow> cell;
};

TEST_F(ItemShowTest, ACountShowsFromTwoInTheLowerRightCornerAndALimitAlways) {
    // The positions below are measured from the right edge, which says little on a cell without a
    // size.
    ASSERT_GT(width(), 0);
    // The steps run on one cell, each on top of the last. Counts 1 and 0 show no digits, while a
    // limit shows even 0 and 1. The final 12 leaves a label in place for the box to be measured.
    const std::tuple<std::function<void(ItemShow&)>, std::optional<std::string>> steps[] = {
        {[](ItemShow& shown) { shown.setNum(1); }, std::nullopt},
        {[](ItemShow& shown) { shown.setNum(7); }, "7"},
        {[](ItemShow& shown) { shown.setNum(0); }, std::nullopt},
        {[](ItemShow& shown) { shown.setLimitBuyNum(0); }, "0"},
        {[](ItemShow& shown) { shown.setLimitBuyNum(1); }, "1"},
        {[](ItemShow& shown) { shown.setNum(12); }, "12"},
    };
    for (const auto& [step, shown] : steps) {
        step(*cell);
        EXPECT_EQ(digits(kCount), shown);
    }
    const engine::Rect count = box(kCount);
    // The y axis points down, so the smaller y is the top edge: the digits are 22 tall and end 3
    // short of the right and bottom edges.
    EXPECT_FLOAT_EQ(count.getMaxX(), width() - 3);
    EXPECT_FLOAT_EQ(count.getMinY(), height() - 25);
    EXPECT_FLOAT_EQ(count.getMaxY(), height() - 3);
}

TEST_F(ItemShowTest, QualityAndGemHoleShareAFrameThatOnlyAChangeOfQualityRebuilds) {
    cell->setQuality(3);
    const engine::Node* quality = cell->getChildByTag(kFrame);
    ASSERT_NE(quality, nullptr);
    // Setting the quality it already has must leave the very same node in place.
    cell->setQuality(3);
    EXPECT_EQ(cell->getChildByTag(kFrame), quality);

    cell->setGemHoleColor(2);
    const engine::Node* hole = cell->getChildByTag(kFrame);
    ASSERT_NE(hole, nullptr);
    EXPECT_NE(hole, quality);
    // The quality is still 3 from before, so this call changes nothing and the gem hole's frame
    // stays, although it is not a quality frame.
    cell->setQuality(3);
    EXPECT_EQ(cell->getChildByTag(kFrame), hole);

    // Qualities 1 and 6 have no frame, and the change to 1 also takes the gem hole's frame away.
    // Hole colour 5 then adds none.
    cell->setQuality(1);
    EXPECT_EQ(cell->getChildByTag(kFrame), nullptr);
    cell->setQuality(6);
    EXPECT_EQ(cell->getChildByTag(kFrame), nullptr);
    cell->setGemHoleColor(5);
    EXPECT_EQ(cell->getChildByTag(kFrame), nullptr);
}

TEST_F(ItemShowTest, AStrengthenLevelReadsAsOneRightAlignedGroupInEitherCorner) {
    // With false as the second argument the group stands at the top, from y 3 to 25; the third
    // argument asks for the plus sign.
    cell->setLv(12, false, true);
    EXPECT_EQ(digits(kLevel), "12");
    EXPECT_EQ(digits(kLevelSign), "+");
    const engine::Rect number = box(kLevel);
    EXPECT_FLOAT_EQ(number.getMaxX(), width() - 3);
    EXPECT_FLOAT_EQ(number.getMinY(), 3);
    EXPECT_FLOAT_EQ(number.getMaxY(), 25);
    // The sign ends where the digits begin, so a wider number pushes it left while the right edge
    // stays put.
    EXPECT_FLOAT_EQ(box(kLevelSign).getMaxX(), number.getMinX());

    // Level 0 removes both the digits and the sign.
    cell->setLv(0);
    EXPECT_EQ(digits(kLevel), std::nullopt);
    EXPECT_EQ(digits(kLevelSign), std::nullopt);

    cell->setLv(3);
    EXPECT_FLOAT_EQ(box(kLevel).getMaxY(), height() - 3);
    // Without further arguments the group stands at the bottom. One digit is 15 wide, so the sign
    // ends 3 + 15 = 18 from the right edge.
    EXPECT_FLOAT_EQ(box(kLevelSign).getMaxX(), width() - 3 - 15);
}

TEST_F(ItemShowTest, ThePlusSignIsMadeOnlyWithTheDigits) {
    cell->setLv(5, true, false);
    // The digits already exist from the first call, so only their text changes to 6 and the
    // request for a sign has no effect.
    cell->setLv(6, true, true);
    EXPECT_EQ(digits(kLevel), "6");
    EXPECT_EQ(digits(kLevelSign), std::nullopt);
}

TEST_F(ItemShowTest, StarsStandTopLeftWithTheirBadgeBesideThem) {
    cell->setStarLv(3);
    EXPECT_EQ(digits(kStarLevel), "3");
    const engine::Rect stars = box(kStarLevel);
    EXPECT_FLOAT_EQ(stars.getMinX(), 5);
    EXPECT_FLOAT_EQ(stars.getMinY(), 5);
    const engine::Rect badge = box(kStarBadge);
    // The badge starts at the width of the digits, not at their right edge. As the digits start at
    // 5, the two overlap by 5.
    EXPECT_FLOAT_EQ(badge.getMinX(), stars.size.width);
    EXPECT_FLOAT_EQ(badge.getMinY(), 0);

    cell->setStarLv(0, true);
    EXPECT_EQ(cell->getChildByTag(kStarLevel), nullptr);
    EXPECT_EQ(cell->getChildByTag(kStarBadge), nullptr);
}

TEST_F(ItemShowTest, ALeftBadgeStaysUntilAnIdBelowOneAndGivesWayToSmeltDigits) {
    // The test needs a picture that decodes, not a certain one, so the bytes of one that the game
    // data has serve for both icon ids.
    const vl::FileData picture = vl::loadData("ui_edit/res/big_picture/new.png");
    ASSERT_FALSE(picture.empty());
    rig::mountFiles({{"ui_edit/res/big_picture/icon/icon5.png", std::string(picture.text())},
                     {"ui_edit/res/big_picture/icon/icon7.png", std::string(picture.text())}});

    cell->setLeftBadgeIconWithId(5);
    // The left badge and the smelt digits use the same tag, so the cell shows one or the other.
    const engine::Node* badge = cell->getChildByTag(kSmeltLevel);
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(box(kSmeltLevel).getMinX(), 0);
    EXPECT_FLOAT_EQ(box(kSmeltLevel).getMinY(), 0);
    // A second id changes the node in place; an id of 0 removes it.
    cell->setLeftBadgeIconWithId(7);
    EXPECT_EQ(cell->getChildByTag(kSmeltLevel), badge);
    cell->setLeftBadgeIconWithId(0);
    EXPECT_EQ(cell->getChildByTag(kSmeltLevel), nullptr);

    cell->setLeftBadgeIconWithId(5);
    // The digits take the place of the badge, and a badge set afterwards does not displace them.
    cell->setSmeltLv(3);
    EXPECT_EQ(digits(kSmeltLevel), "3");
    cell->setLeftBadgeIconWithId(7);
    EXPECT_EQ(digits(kSmeltLevel), "3");
}

TEST_F(ItemShowTest, OnlyStarLevelsFiveToNineFlashAndOnlyWhenAsked) {
    // The flash is looked up in this file, so both names are given an effect here.
    rig::mountFiles({{"newtxt/uieffect.txt",
                      "[effect]\nbaiseflash=uieffect/fumo/effect.xml,fumochenggong\n"
                      "jinseflash=uieffect/fumo/effect.xml,fumochenggong\n"}});
    constexpr int kFlash = 16;
    cell->setStarLv(9, true);
    EXPECT_NE(cell->getChildByTag(kFlash), nullptr);
    // Going from 9 to 10 has to remove the flash that 9 started, while the digits stay.
    cell->setStarLv(10, true);
    EXPECT_EQ(cell->getChildByTag(kFlash), nullptr);
    EXPECT_EQ(digits(kStarLevel), "10");
    cell->setStarLv(5);
    EXPECT_EQ(cell->getChildByTag(kFlash), nullptr);
    // The level is 5 already, yet asking for the flash still adds it: an unchanged level must not
    // end the call early.
    cell->setStarLv(5, true);
    EXPECT_NE(cell->getChildByTag(kFlash), nullptr);
}

TEST_F(ItemShowTest, AnItemShowsWhatItsTypeHas) {
    PropItemData equipment;
    equipment.itemType = kItemEquipment;
    equipment.icon = kPotion;
    equipment.num = 1;
    equipment.quality = 4;
    equipment.strengLv = 7;
    equipment.starLv = 2;
    cell->updateItem(&equipment);
    EXPECT_NE(cell->getChildByTag(kIcon), nullptr);
    EXPECT_NE(cell->getChildByTag(kFrame), nullptr);
    EXPECT_EQ(digits(kLevel), "7");
    EXPECT_EQ(digits(kStarLevel), "2");
    EXPECT_EQ(digits(kCount), std::nullopt);

    // The copy keeps strengthen level 7 and star level 2, and its count is 3. None of them shows,
    // so the item type decides which values are drawn.
    PropItemData gear = equipment;
    gear.itemType = kItemMercenaryEquipment;
    gear.num = 3;
    gear.smeltLv = 4;
    cell->updateItem(&gear);
    EXPECT_EQ(digits(kLevel), std::nullopt);
    EXPECT_EQ(digits(kStarLevel), std::nullopt);
    EXPECT_EQ(digits(kCount), std::nullopt);
    EXPECT_EQ(digits(kSmeltLevel), "4");
    const engine::Rect sign = box(kSmeltSign);
    EXPECT_FLOAT_EQ(sign.getMinX(), 5);
    EXPECT_FLOAT_EQ(sign.getMinY(), height() - 25);
    EXPECT_FLOAT_EQ(box(kSmeltLevel).getMinX(), sign.getMaxX());

    PropItemData potion = equipment;
    potion.itemType = 2;
    potion.num = 5;
    cell->updateItem(&potion);
    EXPECT_EQ(digits(kCount), "5");
    // The smelt layers of the item before are hidden, not removed, so the nodes are still found
    // and their visibility is what has to be checked.
    EXPECT_FALSE(cell->getChildByTag(kSmeltLevel)->isVisible());
    EXPECT_FALSE(cell->getChildByTag(kSmeltSign)->isVisible());
}

TEST_F(ItemShowTest, ALockedCellIsEmptyAndEmptyingItKeepsTheLockFrame) {
    cell->setCanDrag(true);
    cell->updateItem(kPotion, 3, 2);
    EXPECT_TRUE(cell->tryStartDragDrop());

    // The cell has one layer for its background, and locking puts another in its place.
    vl::UILayerRect* back = cell->getLayerRect();
    cell->setLock(true);
    vl::UILayerRect* lock = cell->getLayerRect();
    EXPECT_NE(lock, back);
    EXPECT_TRUE(cell->isEmpty());
    EXPECT_FALSE(cell->tryStartDragDrop());
    EXPECT_EQ(digits(kCount), "3");  // the lock leaves the layers

    cell->setEmpty();
    // Emptying clears the lock flag and every child but leaves the layer that the lock put there.
    // Asking for the background again is what replaces it.
    EXPECT_FALSE(cell->getIsLock());
    EXPECT_EQ(cell->getChildrenCount(), 0);
    EXPECT_EQ(cell->getLayerRect(), lock);
    cell->setDrawBack(true);
    EXPECT_NE(cell->getLayerRect(), lock);
}

TEST_F(ItemShowTest, AnEmptyIconShowsTheCaptionAndAnIconHidesIt) {
    cell->setInfo("Empty", 0xFFFFFF);
    cell->setEmpty();
    EXPECT_NE(cell->getChildByTag(8), nullptr);
    cell->setIcon(std::to_string(kPotion));
    EXPECT_NE(cell->getChildByTag(kIcon), nullptr);
    EXPECT_EQ(cell->getChildByTag(8), nullptr);
    cell->setIcon("");
    EXPECT_EQ(cell->getChildByTag(kIcon), nullptr);
    EXPECT_NE(cell->getChildByTag(8), nullptr);
}

TEST_F(ItemShowTest, AFingerThatLeavesACellWithAPressFrameLetsGoOfIt) {
    show(cell.get());
    cell->setPosition(400, 300);
    cell->setItemAction(1, nullptr);
    cell->setAsButton(nullptr, atlas::frame("beibao", 90), false);  // a light rim, drawn in place of the background
    frames();
    const engine::Point middle = cell->convertToWorldSpace(cell->getContentSize().center());
    // A point 1.5 from the left edge at half height lies on the rim, clear of the middle where the
    // finger goes down.
    const engine::Point rim = cell->convertToWorldSpace({1.5f, height() / 2});
    const uint32_t released = pixel(rim);

    press(middle);
    const uint32_t pressed = pixel(rim);
    EXPECT_NE(pressed, released);
    // A move of 5 stays inside the cell and keeps the press; three widths to the right is outside
    // and ends it before the finger is lifted.
    moveTo(middle + engine::Point(5, 0));
    EXPECT_EQ(pixel(rim), pressed);
    moveTo(middle + engine::Point(3 * width(), 0));
    EXPECT_EQ(pixel(rim), released);
    lift(middle + engine::Point(3 * width(), 0));
}

}  // namespace
}  // namespace velora
