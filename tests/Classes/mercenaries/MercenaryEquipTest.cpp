#include "Classes/app/MainController.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/items/PacksackDataSource.h"
#include "Classes/items/records/Pack.h"
#include "Classes/mercenaries/MercenaryMainUI.h"
#include "Classes/mercenaries/equipment/MercenaryEquipUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"
#include "ui/components/UEPFileNode.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

constexpr const char* kEquipmentLayout = "yongbing/ui_yongbing_hufu.gui.xml";

/// Bran at level 12, whose slots open at levels 1, 1, 1, 20 and 30, and the sixth never.
class MercenaryEquipTest : public rig::GameTest {
protected:
    MercenaryEquipTest() {
        MercenaryList::getInstance();
        server.push(0x6E01, rig::roster({{.id = 1, .headId = 3001}}));
        std::vector<MercenaryUnlockEquipCondition> conditions;
        for (const auto& [slot, level] : {std::pair{1, 1u}, {2, 1u}, {3, 1u}, {4, 20u}, {5, 30u}}) {
            conditions.push_back({.slot = slot, .level = level});
        }
        MainController::userData->setMercenaryUnlockEquipCondition(conditions);
        MainController::userData->setMercenaryPacksack(bag);
    }

    MercenaryEquipUI* openPage() {
        MercenaryEquipUI* page = open(MercenaryEquipUI::createMercenaryEquipUI());
        page->resetMercenaryData(MercenaryList::getInstance()->getMercenaryDataByID(1));
        frames();
        return page;
    }

    engine::Ref<Pack> bag = engine::makeRef<Pack>(16, tEPackBagType::MercenaryBag);
};

TEST_F(MercenaryEquipTest, SlotsAboveTheMercenarysLevelAreLockedWithTheLevelTheyNeed) {
    openPage();
    for (const int slot : {1, 2, 3}) {
        EXPECT_FALSE(sees("MercenaryEquipUI/a" + std::to_string(slot) + "/nk")) << slot;
    }
    EXPECT_EQ(text("MercenaryEquipUI/a4/kkx"), "Lv 20");
    EXPECT_EQ(text("MercenaryEquipUI/a5/kkx"), "Lv 30");
    EXPECT_TRUE(sees("MercenaryEquipUI/a6/nk"));  // no condition: locked, with nothing to say
    EXPECT_EQ(text("MercenaryEquipUI/a6/kkx"), "");
}

TEST_F(MercenaryEquipTest, ASortCoolDownCarriesOverIntoANewPage) {
    bag->setPackCDTime(60);
    bag->setPackCdFixTime(static_cast<uint64_t>(engine::Clock::nowSeconds() - 30));
    openPage();
    EXPECT_NEAR(node<engine::ProgressTimer>("MercenaryEquipUI/zl/ProgressTimer")->getPercentage(), 50,
                3);  // less the frames of its appearance
    EXPECT_FALSE(node<vl::UICompoment>("MercenaryEquipUI/zl")->isEnable());
    pass(31);
    EXPECT_TRUE(node<vl::UICompoment>("MercenaryEquipUI/zl")->isEnable());
}

// The scripts put the page into the mercenary window as it opens, growing from nothing, and show a mercenary at once:
// the slots' cells are placed while the window is flat, and stand on their places in the slots once it has grown.
TEST_F(MercenaryEquipTest, CellsPlacedWhileTheWindowGrowsStandInTheirSlots) {
    MercenaryMainUI* window = MercenaryMainUI::createMercenaryMainUI(MercenaryMainUI::kAttributes);
    ASSERT_EQ(window->getScale(), 0);
    MercenaryEquipUI* page = MercenaryEquipUI::createMercenaryEquipUI();
    window->addComponent(page);
    page->resetMercenaryData(MercenaryList::getInstance()->getMercenaryDataByID(1));
    open(window);
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string cell = "MercenaryEquipUI/a" + std::to_string(slot);
        const engine::Node* anchor = node<engine::Node>(cell + "/itemshow1");
        const engine::Node* shown = node<ItemShow>(cell + "/ItemShow");
        const engine::Point at = shown->getParent()->convertToWorldSpace(shown->getPosition());
        const engine::Point wanted = anchor->getParent()->convertToWorldSpace(anchor->getPosition());
        EXPECT_NEAR(at.x, wanted.x, 0.5f) << slot;
        EXPECT_NEAR(at.y, wanted.y, 0.5f) << slot;
    }
}

/// Names a grid's cells and their anchors in the equipment layout, as the page does for its own grid.
struct EquipmentSlotNames : PacksackCommonDataSource {
    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override {
        switch (kind) {
            case PACKSACK_UE_CONTAINER:
                return "";
            case PACKSACK_UE_ITEM:
                return "a" + std::to_string(index + 1);
            case PACKSACK_UE_ITEM_ANCHOR:
                return "itemshow1";
            default:
                return PacksackCommonDataSource::ueNameWithNodeType(grid, kind, index);
        }
    }
};

// A plain bag grid over a mercenary's equipment lays its cells on the slots' anchors as the page's own grid does, also
// while the window that holds it grows from nothing.
TEST_F(MercenaryEquipTest, AnEquipmentGridFilledWhileItsWindowGrowsPutsItsCellsOnTheAnchors) {
    EquipmentSlotNames names;
    MercenaryMainUI* window = MercenaryMainUI::createMercenaryMainUI(MercenaryMainUI::kAttributes);
    ASSERT_EQ(window->getScale(), 0);
    ui::UESurfaceNode* layout = ui::UEEditDecode::getInstance()->createFromFile(kEquipmentLayout);
    ASSERT_NE(layout, nullptr);
    window->addChild(layout);
    const auto grid = engine::makeRef<Packsack>(layout, &names, nullptr);
    grid->setPackData(engine::makeRef<Pack>(6, tEPackBagType::MercenaryEquipment), 0);
    open(window);
    for (int slot = 1; slot <= 6; ++slot) {
        const auto* cell = dynamic_cast<ui::UEPFileNode*>(layout->getUENode("a" + std::to_string(slot)));
        ASSERT_NE(cell, nullptr) << slot;
        const engine::Node* anchor = cell->getUENode("itemshow1");
        const ItemShow* shown = grid->getItemShowWithUiPos(slot - 1);
        ASSERT_TRUE(anchor && shown) << slot;
        const engine::Point at = shown->getParent()->convertToWorldSpace(shown->getPosition());
        const engine::Point wanted = anchor->getParent()->convertToWorldSpace(anchor->getPosition());
        EXPECT_NEAR(at.x, wanted.x, 0.5f) << slot;
        EXPECT_NEAR(at.y, wanted.y, 0.5f) << slot;
    }
}

TEST_F(MercenaryEquipTest, AScriptAsksThePageForTheNamesOfItsElements) {
    // A page without a mercenary has no grids, so no grid is the worn one; the other names need a grid.
    EXPECT_EQ(rig::runLua(R"(local page = MercenaryEquipUI:createMercenaryEquipUI()
                             return page:ueNameWithNodeType(nil, PACKSACK_UE_ITEM, 2),
                                    page:ueNameWithNodeType(nil, PACKSACK_UE_SORT_BUTTON, 0) == "")"),
              "a3 true");
}

// The window's equipment tab makes no page: a script makes one, puts it on the screen, shows a mercenary and ends it.
TEST_F(MercenaryEquipTest, AScriptMakesThePageShowsAMercenaryAndEndsIt) {
    show(ui::VLFormBase::create())->setTag(7301);
    ASSERT_EQ(rig::runLua(R"(require "VeloraCom"
                             MercenaryEquipUI:new():delete()
                             local page = MercenaryEquipUI:createMercenaryEquipUI()
                             engine.Director:instance():getRunningScene():getChildByTag(7301):addComponent(page)
                             page:resetMercenaryData(MercenaryList:getInstance():getMercenaryDataByID(1))
                             page:initEquip()
                             page:sendDetail()
                             page:update(0.1)
                             return "shown")"),
              "shown");
    frames();
    EXPECT_EQ(text("MercenaryEquipUI/a4/kkx"), "Lv 20");
    EXPECT_EQ(rig::runLua(R"(local holder = engine.Director:instance():getRunningScene():getChildByTag(7301)
                             holder:getChildren()[1]:destory()
                             return holder:getChildrenCount())"),
              "0");
}

}  // namespace
}  // namespace velora
