#include <algorithm>
#include <cstdio>

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/items/ItemShow.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseDeblockingDetail.h"
#include "Classes/mounts/HorseDeblockingStrenghen.h"
#include "Classes/mounts/HorseDeblockingUI.h"
#include "Classes/mounts/HorseList.h"
#include "Classes/mounts/HorseTrained.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/HorseUpgrade.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "desktop/probe/Probe.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MountWire.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;
namespace wire = rig::mounts;

class MountScreensTest : public rig::GameTest {
protected:
    void SetUp() override { rig::player(); }
    void TearDown() override {
        if (HorseController::hasInstance()) {
            HorseController::getInstance()->release();
        }
    }

    /// The mount page with a beetle in use, a fire beetle not owned and a frost beetle owned.
    HorseUI* openPage(bool beetleInUse = true) {
        return openPage({wire::skin(1, "Beetle", 2, beetleInUse, true), wire::skin(2, "Fire Beetle", 3, false, false),
                         wire::skin(3, "Frost Beetle", 4, false, true)});
    }

    /// The mount page with these mounts.
    HorseUI* openPage(const std::vector<Wire>& skins) {
        HorseUI* page = open(HorseController::getInstance()->createHorseUI());
        server.expect(0x6001);
        server.reply(0x6002, wire::mountData(skins));
        server.expect(0x6005);
        server.reply(0x6006, wire::trained({22, 24, 20, 26}, 30));
        settle();
        return page;
    }

    static HorseData& store() { return *HorseController::getInstance()->getHorseData(); }
    static uint16_t barWidth(const MenuController& window, const std::string& row) {
        return window.getUEFileNode(row)->getUECanvas("lan")->getWidth();
    }
};

TEST_F(MountScreensTest, ThePageSelectsTheMountInUseAndRidesOnlyThatOneOff) {
    HorseUI* page = openPage();
    EXPECT_EQ(page->getHorseSkinId(), 1u);
    EXPECT_TRUE(page->isChecked("cq"));
    EXPECT_EQ(page->getText("pfmz"), "Beetle");
    EXPECT_EQ(page->getText("sz2"), "24/30");
    tap("cq");
    server.expect(0x600D, Wire().u8(1).u32(1));
    server.reply(0x600E);
    server.expect(0x6001);  // asked again, to redraw with the mount's sound
    server.reply(0x6002,
                 wire::mountData({wire::skin(1, "Beetle", 2, false, true), wire::skin(2, "Fire", 3, false, false),
                                  wire::skin(3, "Frost", 4, false, true)}));
    server.expect(0x6005);
    server.reply(0x6006, wire::trained({22, 24, 20, 26}, 30));
    EXPECT_FALSE(page->isChecked("cq"));

    tap("txbq[2]");
    EXPECT_EQ(page->getHorseSkinId(), 3u);
    EXPECT_FALSE(page->isChecked("cq"));
    tap("cq");
    server.expect(0x600D, Wire().u8(0).u32(3));
}

TEST_F(MountScreensTest, WithoutAMountInUseTheFirstIsShownAloneAndOneNotOwnedCanOnlyBeTried) {
    HorseUI* page = openPage(false);
    EXPECT_EQ(page->getHorseSkinId(), 1u);
    EXPECT_FALSE(page->isChecked("cq"));
    tap("txbq[1]");
    EXPECT_FALSE(sees("cq"));
    EXPECT_TRUE(sees("sq"));
    EXPECT_TRUE(sees("yl"));
    EXPECT_FALSE(sees("nk3"));
    tap("sq");
    server.expectNothing();
}

TEST_F(MountScreensTest, GainsShowOnceAndARowThatTheReplyLeavesOutKeepsItsValue) {
    HorseUI* page = openPage();
    tap("fh1");
    server.expect(0x6007, Wire().u8(2));
    server.reply(0x6008, wire::trainingResult({{0, 26}, {1, 30}}));
    EXPECT_EQ(page->getText("jia1"), "+4");
    EXPECT_EQ(page->getText("jia2"), TextId(TextTable::Horse, 5).text());
    EXPECT_EQ(page->getText("sz3"), "20/30");
    EXPECT_FALSE(sees("jia3"));
    EXPECT_EQ(store().getAllData().baseAtts[1], 30u);
    EXPECT_EQ(store().getAllData().baseAtts[2], 20u);

    page->updateTrainedUI(false);  // drawn again without a new reply
    EXPECT_FALSE(sees("jia1"));
}

TEST_F(MountScreensTest, TrainingLocksTouchesForHalfASecondAndACriticalGainForTwo) {
    HorseUI* page = openPage();
    tap("fh1");
    server.expect(0x6007, Wire().u8(2));
    tap("fh1");
    server.expectNothing();
    pass(0.6f);
    EXPECT_FALSE(page->isTouchLocked());

    server.reply(0x6008, wire::trainingResult({{0, 30, true}, {1, 28, true}}));
    EXPECT_EQ(page->getText("jia2"), TextId(TextTable::Horse, 13).format(4));
    tap("txbq[2]");
    EXPECT_EQ(page->getHorseSkinId(), 1u);
    pass(2.1f);
    tap("txbq[2]");
    EXPECT_EQ(page->getHorseSkinId(), 3u);
}

// The hub asks for the screens: a refusal of what a screen asked is that screen's line, which goes as it closes,
// whether the spinner covered the question (a change of mount from the list) or not (a training from the page).
TEST_F(MountScreensTest, TheServersRefusalOfWhatAScreenAskedGoesWithThatScreen) {
    HorseUI* page = openPage();
    tap("fh1");
    server.expect(0x6007, Wire().u8(2));
    server.refuse(0x6008, "Not enough silver");
    settle();
    EXPECT_EQ(warning(), "Not enough silver");

    HorseList* list = open(HorseList::create());
    tap("HorseList/nk[2]");
    server.expect(0x6003, Wire().u32(3));
    expectARefusalThatGoesWith(*list, 0x6004, "Not while riding");

    pass(0.6f);
    tap("fh1");
    server.expect(0x6007, Wire().u8(2));
    expectARefusalThatGoesWith(*page, 0x6008, "Not enough silver");
}

TEST_F(MountScreensTest, TheBadgeAddsTheRiderAndSealCounters) {
    openPage();
    EXPECT_FALSE(sees("xbt1"));
    rig::player().setCornerInfo(33, 2, true);
    EXPECT_TRUE(sees("xbt1"));
    rig::player().setCornerInfo(33, 0, true);
    rig::player().setCornerInfo(2, 5, true);  // not a mount counter
    EXPECT_FALSE(sees("xbt1"));
}

// The two counters were added as ints: at their limits the sum overflowed.
TEST_F(MountScreensTest, TheBadgeOfCountersAtTheirLimitsStillShows) {
    openPage();
    rig::player().setCornerInfo(33, 0x7FFF'FFFF, true);
    rig::player().setCornerInfo(15, 0x7FFF'FFFF, true);
    EXPECT_TRUE(sees("xbt1"));
}

TEST_F(MountScreensTest, TheListChoosesAnOwnedMountAndNamesWhatComesBeforeOneNotOwned) {
    openPage();
    auto* list = open(HorseList::create());
    EXPECT_THAT(texts("HorseList/mz"), testing::ElementsAre("Beetle", "Fire Beetle", "Frost Beetle"));
    // The hidden template that the entries are copied from is no entry, even where it carries an entry's tag.
    EXPECT_EQ(list->getPlayerHelpNode("0"), node("HorseList/nk[0]"));
    EXPECT_EQ(list->getPlayerHelpNode("2"), node("HorseList/nk[2]"));
    EXPECT_THAT(texts("HorseList/sx2"),
                testing::ElementsAre(TextId(TextTable::Horse, 12).format(std::string("Beetle"))));
    tap("HorseList/nk[0]");  // already chosen
    server.expectNothing();
    tap("HorseList/nk[1]");  // not owned: only shown
    server.expectNothing();
    tap("HorseList/nk[2]");
    server.expect(0x6003, Wire().u32(3));
    server.reply(0x6004);
    server.expect(0x6001);
}

// As many mounts as the data carries, "M" and three digits but for one without a name, every odd one and a run from the
// 225th not owned, and the 200th in use: the list builds a screen of entries, each showing its own mount as it scrolls,
// and the one chosen far down stays pressed.
TEST_F(MountScreensTest, AFullListOfMountsBuildsAScreenOfEntriesAndAChoiceFarDownStaysWithItsEntry) {
    const auto nameOf = [](int index) {
        char name[8];
        std::snprintf(name, sizeof name, "M%03d", index);
        return std::string(name);
    };
    std::vector<Wire> skins;
    for (int index = 0; index < 255; ++index) {
        const std::string name = index == 230 ? "" : nameOf(index);
        const bool owned = index % 2 == 0 && (index < 225 || index > 235);
        skins.push_back(wire::skin(index + 1, name.c_str(), 1 + index % 7, index == 200, owned));
    }
    openPage(skins);
    auto* list = open(HorseList::create());
    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("HorseList/xznk")->getUIScrollView();
    EXPECT_LT(view->getComponentCount(), 12);
    const auto entry = [&](int index) {
        engine::Node* button = list->getPlayerHelpNode(std::to_string(index));
        return ui::Descendants(button ? ui::UEEditDecode::getParentFileNode(button) : nullptr);
    };
    const auto pressed = [&](int index) {
        const auto* button = dynamic_cast<ui::UEPButton*>(list->getPlayerHelpNode(std::to_string(index)));
        return button && button->isTouchPressed();
    };
    ASSERT_NE(entry(0).getUENode("nk"), nullptr);
    const float height = ui::UEEditDecode::getParentFileNode(list->getPlayerHelpNode("0"))->getContentSize().height;
    const auto scrollTo = [&](int index) {
        view->lookAt(0, 5 + static_cast<float>(index) * height, false);
        settle();
        EXPECT_LT(view->getComponentCount(), 12) << index;
    };
    EXPECT_FALSE(pressed(0));

    scrollTo(200);
    EXPECT_EQ(entry(200).getText("mz"), "M200");
    EXPECT_TRUE(pressed(200));
    EXPECT_EQ(entry(201).getText("sx2"), TextId(TextTable::Horse, 12).format(std::string("M200")));
    EXPECT_FALSE(pressed(202));
    tapAt(desktop::probe::centreOf(list->getPlayerHelpNode("202")));
    server.expect(0x6003, Wire().u32(203));
    server.reply(0x6004);
    server.expect(0x6001);
    EXPECT_TRUE(pressed(202));
    EXPECT_FALSE(pressed(200));

    scrollTo(0);
    EXPECT_EQ(entry(0).getText("mz"), "M000");
    EXPECT_FALSE(pressed(0));
    EXPECT_EQ(entry(1).getText("sx2"), TextId(TextTable::Horse, 12).format(std::string("M000")));
    scrollTo(200);
    EXPECT_TRUE(pressed(202));
    EXPECT_FALSE(pressed(200));
    EXPECT_EQ(entry(203).getText("mz"), "M203");
    // Entries of mounts not owned scroll out and come back for one after a mount without a name: the layout's text.
    scrollTo(225);
    scrollTo(227);
    EXPECT_EQ(entry(229).getText("sx2"), TextId(TextTable::Horse, 12).format(std::string("M228")));
    EXPECT_EQ(entry(231).getText("sx2"), "Not owned");
    scrollTo(250);
    EXPECT_EQ(entry(254).getText("mz"), "M254");
    const ui::UEPFileNode* lastEntry = ui::UEEditDecode::getParentFileNode(list->getPlayerHelpNode("254"));
    ASSERT_NE(lastEntry, nullptr);
    EXPECT_EQ(node("HorseList/fha")->getPositionY(), lastEntry->getPositionY() + lastEntry->getContentSize().height);
}

// Red names above, names of quality 0 and 8 below: an entry that scrolls in for one of those takes back the layout's
// colour from the entry it showed before, and the list built again shows each mount once.
TEST_F(MountScreensTest, AnEntryScrolledInForAMountOfNoQualityColourShowsTheLayoutsColour) {
    std::vector<Wire> skins;
    for (int index = 0; index < 24; ++index) {
        const std::string name = "M" + std::to_string(index);
        skins.push_back(
            wire::skin(index + 1, name.c_str(), index < 12 ? 6 : (index % 2 == 0 ? 0 : 8), index == 0, true));
    }
    openPage(skins);
    auto* list = open(HorseList::create());
    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("HorseList/xznk")->getUIScrollView();
    const auto colourOf = [](const ui::NamedComponents& entry) {
        const auto* name = entry.find<vl_uiedit::UELabel>("mz");
        return name && name->getLabel() ? name->getLabel()->getColor().toRGB() : 0u;
    };
    const uint32_t designed = colourOf(*list->getUEFileNode("1"));
    const auto entry = [&](int index) {
        engine::Node* button = list->getPlayerHelpNode(std::to_string(index));
        return ui::Descendants(button ? ui::UEEditDecode::getParentFileNode(button) : nullptr);
    };
    ASSERT_NE(entry(0).getUENode("mz"), nullptr);
    EXPECT_NE(colourOf(entry(0)), designed);
    const float height = ui::UEEditDecode::getParentFileNode(list->getPlayerHelpNode("0"))->getContentSize().height;
    view->lookAt(0, 5 + 14 * height, false);
    settle();
    for (const int index : {14, 15}) {
        ASSERT_NE(entry(index).getUENode("mz"), nullptr) << index;
        EXPECT_EQ(entry(index).getText("mz"), "M" + std::to_string(index));
        EXPECT_EQ(colourOf(entry(index)), designed) << index;
    }

    // The entry that showed the eleventh mount, whose index is the tag of the mount's cell, shows one cell again.
    const auto scrollTo = [&](int index) {
        view->lookAt(0, 5 + static_cast<float>(index) * height, false);
        settle();
    };
    scrollTo(8);
    ASSERT_NE(entry(10).getUENode("tx"), nullptr);
    scrollTo(17);
    const int shown = view->getComponentCount();
    for (int index = 17; index < 21; ++index) {
        const ui::UEPCanvas* icon = entry(index).getUECanvas("tx");
        ASSERT_NE(icon, nullptr) << index;
        EXPECT_EQ(std::ranges::count_if(icon->getChildren(),
                                        [](const auto& child) { return dynamic_cast<ItemShow*>(child.get()); }),
                  1)
            << index;
    }

    list->createListItem();
    settle();
    EXPECT_EQ(view->getComponentCount(), shown);
    EXPECT_EQ(entry(17).getText("mz"), "M17");
}

// As many mounts as the data carries, the owned ones even and the 200th in use: the page builds a screen of entries and
// opens on the one in use. Each entry shows its own mount as the list scrolls, a tap far down selects the mount shown
// there, and that choice stays with its mount through scrolling and through mount data without one in use.
TEST_F(MountScreensTest, AFullListOnThePageBuildsAScreenOfEntriesAndTheSelectionStaysWithItsMount) {
    const auto skinsWith = [](int inUse) {
        std::vector<Wire> skins;
        for (int index = 0; index < 255; ++index) {
            char name[8];
            std::snprintf(name, sizeof name, "M%03d", index);
            skins.push_back(wire::skin(index + 1, name, 1 + index % 7, index == inUse, index % 2 == 0));
        }
        return wire::mountData(skins);
    };
    HorseUI* page = open(HorseController::getInstance()->createHorseUI());
    server.expect(0x6001);
    server.reply(0x6002, skinsWith(200));
    server.expect(0x6005);
    server.reply(0x6006, wire::trained({22, 24, 20, 26}, 30));
    settle();
    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("ggfk")->getUIScrollView();
    EXPECT_LT(view->getComponentCount(), 12);
    const auto toggle = [&](int index) {
        return dynamic_cast<ui::UEPToggleButton*>(page->getPlayerHelpNode(std::to_string(index)));
    };
    const auto checked = [&](int index) { return toggle(index) && toggle(index)->getIsChecked(); };
    const auto entry = [&](int index) {
        return ui::Descendants(toggle(index) ? ui::UEEditDecode::getParentFileNode(toggle(index)) : nullptr);
    };
    // Its icon alone, or under a veil for a mount not owned, and the marks of one not owned.
    const auto expectShows = [&](int index) {
        SCOPED_TRACE(index);
        const bool owned = index % 2 == 0;
        ASSERT_NE(entry(index).getUEImageBox("xtxx"), nullptr);
        EXPECT_EQ(entry(index).getUEImageBox("xtxx")->getChildrenCount(), owned ? 1 : 2);
        EXPECT_EQ(entry(index).getUENode("ss")->isVisible(), !owned);
        EXPECT_EQ(entry(index).getUENode("wkq")->isVisible(), !owned);
    };
    ASSERT_NE(toggle(200), nullptr);
    EXPECT_TRUE(checked(200));
    EXPECT_EQ(page->getHorseSkinId(), 201u);
    EXPECT_EQ(page->getText("pfmz"), "M200");
    EXPECT_EQ(toggle(0), nullptr);  // out of view, the guide finds no entry
    EXPECT_TRUE(sees("jt1"));       // mounts above and below
    EXPECT_TRUE(sees("jt2"));
    const float height = ui::UEEditDecode::getParentFileNode(toggle(200))->getContentSize().height;
    const auto scrollTo = [&](int index) {
        view->lookAt(0, 5 + static_cast<float>(index) * height, false);
        settle();
        EXPECT_LT(view->getComponentCount(), 12) << index;
    };

    scrollTo(0);
    EXPECT_FALSE(checked(0));
    expectShows(0);
    expectShows(1);
    scrollTo(230);
    expectShows(230);
    expectShows(231);
    tapAt(desktop::probe::centreOf(toggle(231)));
    EXPECT_EQ(page->getHorseSkinId(), 232u);
    EXPECT_EQ(page->getText("pfmz"), "M231");
    EXPECT_FALSE(sees("cq"));
    EXPECT_TRUE(sees("sq"));
    EXPECT_TRUE(checked(231));
    EXPECT_FALSE(checked(230));

    scrollTo(200);
    EXPECT_FALSE(checked(200));
    EXPECT_FALSE(checked(201));
    scrollTo(228);
    EXPECT_TRUE(checked(231));
    EXPECT_FALSE(checked(229));

    // Data again with no mount in use, after the list was scrolled away: the page comes back to the one selected.
    scrollTo(10);
    HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseDataNetMsg, true, nullptr);
    server.expect(0x6001);
    server.reply(0x6002, skinsWith(-1));
    server.expect(0x6005);
    server.reply(0x6006, wire::trained({22, 24, 20, 26}, 30));
    settle();
    EXPECT_LT(view->getComponentCount(), 12);
    EXPECT_EQ(page->getHorseSkinId(), 232u);
    EXPECT_TRUE(checked(231));
    for (int index = 0; index < 255; ++index) {
        if (toggle(index)) {
            expectShows(index);
        }
    }
}

// A list that shrinks under a scrolled view to fit it, then empties: the selection goes to the first mount left and no
// arrow stays shown; no selection stays while there are no mounts, and the next mounts, none in use, start again from
// the first rather than from the old choice.
TEST_F(MountScreensTest, AShorterListSelectsItsFirstMountAndAnEmptyOneLeavesNoSelection) {
    const auto skins = [](int count, int inUse) {
        std::vector<Wire> list;
        for (int index = 0; index < count; ++index) {
            list.push_back(wire::skin(index + 1, ("M" + std::to_string(index)).c_str(), 2, index == inUse, true));
        }
        return wire::mountData(list);
    };
    HorseUI* page = open(HorseController::getInstance()->createHorseUI());
    const auto reply = [&](const Wire& data) {
        server.expect(0x6001);
        server.reply(0x6002, data);
        server.expect(0x6005);
        server.reply(0x6006, wire::trained({22, 24, 20, 26}, 30));
        settle();
    };
    const auto again = [&](const Wire& data) {
        HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseDataNetMsg, true, nullptr);
        reply(data);
    };
    const auto toggle = [&](int index) {
        return dynamic_cast<ui::UEPToggleButton*>(page->getPlayerHelpNode(std::to_string(index)));
    };
    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("ggfk")->getUIScrollView();
    reply(skins(40, 30));
    ASSERT_NE(toggle(30), nullptr);
    EXPECT_EQ(page->getHorseSkinId(), 31u);
    EXPECT_TRUE(sees("jt1"));

    again(skins(4, -1));
    EXPECT_EQ(page->getHorseSkinId(), 1u);
    EXPECT_EQ(page->getText("pfmz"), "M0");
    ASSERT_NE(toggle(0), nullptr);
    EXPECT_TRUE(toggle(0)->getIsChecked());
    EXPECT_EQ(toggle(30), nullptr);
    EXPECT_LE(view->getComponentCount(), 4);
    EXPECT_FALSE(sees("jt1"));
    EXPECT_FALSE(sees("jt2"));

    again(skins(0, -1));
    EXPECT_EQ(page->getHorseSkinId(), 0u);
    EXPECT_EQ(toggle(0), nullptr);
    EXPECT_EQ(view->getComponentCount(), 0);

    // Before the empty list the third mount was chosen; that choice went with the list.
    again(skins(3, 2));
    EXPECT_EQ(page->getHorseSkinId(), 3u);
    again(skins(0, -1));
    again(skins(3, -1));
    EXPECT_EQ(page->getHorseSkinId(), 1u);
    ASSERT_NE(toggle(0), nullptr);
    EXPECT_TRUE(toggle(0)->getIsChecked());
    EXPECT_FALSE(toggle(1)->getIsChecked());
}

/// Whether the server refuses the change, or no reply comes.
class MountChoiceTest : public MountScreensTest, public testing::WithParamInterface<bool> {};

// The list marks the mount chosen before the server has changed it; if that is refused or goes unanswered, it marks
// the one in use again, and the same mount can be chosen once more.
TEST_P(MountChoiceTest, AMountChosenWithoutAnAnswerCanBeChosenAgain) {
    openPage();
    open(HorseList::create());
    tap("HorseList/nk[2]");
    server.expect(0x6003, Wire().u32(3));
    if (GetParam()) {
        server.refuse(0x6004, "Not while riding");
    } else {
        NewSendHandler::cleanAllNetMsg();
        TopMessage::getInstance()->closeNetWaiting();
    }
    settle();
    EXPECT_FALSE(node<ui::UEPButton>("HorseList/nk[2]")->isTouchPressed());
    EXPECT_TRUE(node<ui::UEPButton>("HorseList/nk[0]")->isTouchPressed());
    tap("HorseList/nk[2]");
    server.expect(0x6003, Wire().u32(3));
}

INSTANTIATE_TEST_SUITE_P(RefusedOrLost, MountChoiceTest, testing::Bool());

/// Whether the server answers the mounts asked again after a lost change.
class MountChangeLostTest : public MountScreensTest, public testing::WithParamInterface<bool> {};

// A change whose wait ran out may have been made: the mounts are asked again at once, once, and the page shows the one
// that the server then holds, or the player is told that it is not known yet. The door asks them for every lost change
// of mount, and tells what came; the list asks nothing beside it.
TEST_P(MountChangeLostTest, AMountChangeWhoseReplyIsLostShowsTheMountThatTheServerHolds) {
    const bool answered = GetParam();
    openPage();
    open(HorseList::create());
    tap("HorseList/nk[2]");
    server.expect(0x6003, Wire().u32(3));
    rig::leaveUnanswered();
    settle();
    server.expect(0x6001);
    server.expectNothing();
    if (answered) {
        server.reply(0x6002, wire::mountData({wire::skin(1, "Beetle", 2, false, true),
                                              wire::skin(2, "Fire Beetle", 3, false, false),
                                              wire::skin(3, "Frost Beetle", 4, true, true)}));
        settle();
        const auto inUse = [](uint32_t id) {
            const auto& skins = store().getAllData().skins;
            return std::ranges::any_of(
                skins, [&](const auto& entry) { return entry.second.skinId == id && entry.second.isInUse(); });
        };
        EXPECT_TRUE(inUse(3));
        EXPECT_FALSE(inUse(1));
        EXPECT_EQ(warning(),
                  "No answer came in time: your bags and records were asked of the server again and now show what it "
                  "holds.");
    } else {
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        EXPECT_EQ(warning(),
                  "No answer came in time, and the server has not said what your bags and records now hold: that is "
                  "not known yet.");
    }
}

INSTANTIATE_TEST_SUITE_P(AnsweredOrNot, MountChangeLostTest, testing::Bool());

TEST_F(MountScreensTest, ThePreviewComparesTheSelectedMountWithItsAdditionsAsSent) {
    HorseUI* page = openPage();
    tap("txbq[1]");
    HorseUpgrade* preview = open(HorseUpgrade::create(false));
    server.expect(0x602A, Wire().u32(page->getHorseSkinId()));
    server.reply(
        0x602B,
        wire::side(2, "Fire Beetle", 50).add(wire::side(4, "Gold Beetle", 80)).u8(0).u32(30).u32(30).u32(30).u32(30));
    EXPECT_EQ(preview->getText("ll3"), "30");
    EXPECT_EQ(preview->getText("ll1"), "50");
    EXPECT_TRUE(sees("knmz2"));
    EXPECT_FALSE(sees("knmz"));
    tap("knmz2");
    server.expectNothing();
}

TEST_F(MountScreensTest, HighTrainingForDiamondsAsksFirst) {
    rig::player().setDiamond(1'234'567);
    openPage();
    EXPECT_EQ(text("sz"), "1,234,567");
    tap("fh2");
    frames();
    tap("but2");
    server.expectNothing();
    tap("fh2");
    frames();
    tap("but1");
    server.expect(0x6007, Wire().u8(3));
}

TEST_F(MountScreensTest, EveryRowFullOffersTheAdvanceAndABarOfNoMaximumIsEmpty) {
    HorseUI* page = open(HorseController::getInstance()->createHorseUI());
    server.expect(0x6001);
    server.reply(0x6002, wire::mountData({wire::skin(1, "Beetle", 2, true, true)}));
    server.expect(0x6005);
    server.reply(0x6006, wire::trained({30, 30, 30, 30}, 30));
    EXPECT_TRUE(sees("jh"));
    EXPECT_FALSE(sees("nk3"));

    page->initUiData(false);
    server.expect(0x6005);
    server.reply(0x6006, wire::trained({5, 5, 5, 5}, 0));
    EXPECT_EQ(barWidth(*page, "jindu1"), 0);
}

TEST_F(MountScreensTest, ClosingTheBountiesOverThePageAsksForFreshData) {
    openPage();
    ui::UEEditDecode::getInstance()->createFromFile("zuoqi/ui_zuoqi_xilian.gui.xml");
    frames(2);
    server.expectNothing();
    ui::UEEditDecode::getInstance()->createFromFile("xuanshang/ui_xs_k.gui.xml");
    frames(2);
    server.expect(0x6001);
}

TEST_F(MountScreensTest, ShortMaterialsAreRedAndLeadToWhereTheyAreFound) {
    HorseUpgrade* advance = open(HorseUpgrade::create(true));
    server.expect(0x6010);
    advance->onTouchFromUEComp("knmz", nullptr);
    server.expectNothing();  // nothing is known yet to advance
    server.reply(0x6011, wire::advanceInfo({{2, 2}, {0, 1}, {5, 5}, {0, 9}, {0, 9}}));
    EXPECT_EQ(advance->getText("sz"), "2/2");
    EXPECT_EQ(advance->getText("sz1"), "0/1");
    EXPECT_TRUE(sees("wpk3"));
    EXPECT_FALSE(sees("knmz"));
    EXPECT_TRUE(sees("knmz1"));

    advance->horse2MoveFinish();  // the end of the success animation asks again
    server.expect(0x6010);
    server.reply(0x6011, wire::advanceInfo({{2, 2}}));
    EXPECT_FALSE(sees("wpk2"));
    EXPECT_TRUE(sees("knmz"));
    tap("close");
    server.expectNothing();
}

TEST_F(MountScreensTest, AnAdvanceOpensTheFinishWhoseConfirmationRedrawsAndClosingAsksOnce) {
    open(HorseUpgrade::create(true));
    server.expect(0x6010);
    server.reply(0x6011, wire::advanceInfo({}));
    tap("knmz");
    server.expect(0x6012, Wire());
    server.reply(0x6013);
    open(UpgradeFinish::create(2, 0));
    tap("UpgradeFinish/knmz");
    server.expect(0x6010);
    server.reply(0x6011, wire::advanceInfo({}, true));
    settle();
    EXPECT_TRUE(sees("zwka"));
    EXPECT_FALSE(sees("knmz"));
    EXPECT_FALSE(sees("knmz1"));
    tap("close");
    server.expect(0x6001);
    server.expectNothing();
}

// The finish hides the training window's close: the back key confirms it, and the advance screen is told anew.
TEST_F(MountScreensTest, TheBackKeyConfirmsTheFinishAsItsButtonDoes) {
    open(HorseUpgrade::create(true));
    server.expect(0x6010);
    server.reply(0x6011, wire::advanceInfo({}));
    UpgradeFinish* finish = open(UpgradeFinish::create(2, 0));
    pass(1);
    finish->closeAsThePlayerDoes();
    server.expect(0x6010);
    settle();
    EXPECT_FALSE(sees("UpgradeFinish"));
}

TEST_F(MountScreensTest, OpenSealsShowTheirButtonAndAClosedOneNamesItsMount) {
    HorseDeblockingUI* seals = open(HorseController::getInstance()->createHorseDeblockingUI());
    server.expect(0x6001);
    server.expect(0x6020);
    Wire overview = Wire().u32(4);
    for (uint32_t position = 1; position <= 4; ++position) {
        overview.u32(position).u32(100 + position).u8(position != 4);
    }
    server.reply(0x6002, wire::mountData({}));
    server.reply(0x6021, overview.u32(2).u32(9).u32(40).u32(77).u32(5));
    for (const char* shown : {"itemshow1", "itemshow3", "ghh4"}) {
        EXPECT_TRUE(sees(shown)) << shown;
    }
    for (const char* hidden : {"ghh1", "itemshow4", "itemshow5", "ghh8"}) {
        EXPECT_FALSE(sees(hidden)) << hidden;
    }
    EXPECT_EQ(seals->getText("gj1"), "40");
    EXPECT_EQ(seals->getText("sm1"), "0");
    tap("ghh4");
    EXPECT_EQ(warning(), TextId(TextTable::Horse, 21).format(std::string("Gold Beetle")));
}

TEST_F(MountScreensTest, RepliesAfterAPageHasClosedOnlyUpdateTheStore) {
    const engine::Weak<HorseDeblockingUI> seals = open(HorseController::getInstance()->createHorseDeblockingUI());
    server.expect(0x6001);
    server.expect(0x6020);
    seals->onTouchFromUEComp("close", nullptr);
    settle();
    ASSERT_FALSE(seals);
    EXPECT_EQ(HorseController::getInstance()->getDeblockingUI(), nullptr);
    server.reply(0x6002, wire::mountData({wire::skin(1, "Beetle", 2, true, true)}, 700));
    server.reply(0x6021, Wire().u32(1).u32(1).u32(101).u8(1).u32(1).u32(9).u32(40));
    EXPECT_EQ(store().getAllData().power, 700u);
    EXPECT_EQ(store().getHorseDeblocking().atts.size(), 1u);

    const engine::Weak<HorseUI> page = openPage();
    tap("fh1");
    server.expect(0x6007, Wire().u8(2));
    page->removeFromParent(true);
    settle();
    ASSERT_FALSE(page);
    EXPECT_EQ(HorseController::getInstance()->getHorseUI(), nullptr);
    server.reply(0x6008, wire::trainingResult({{0, 26}}, 1200));
    EXPECT_EQ(store().getAllData().power, 1200u);
}

class MountSealTest : public MountScreensTest {
protected:
    /// The detail of the second position, whose mount is 2, at that step, with three slots.
    HorseDeblockingDetail* openDetail(uint32_t step) {
        _HORSE_DEBLOCKING overview;
        overview.infos = {{2, 102, true}};
        store().setHorseDeblocking(overview);
        HorseDeblockingDetail* detail = open(HorseController::getInstance()->createHorseDeblockingDetail(2));
        server.expect(0x6022, Wire().u32(2));
        Wire body = Wire().u32(9).u32(40).u32(10).u32(step).u32(10).u8(0);
        body.u8(2).u8(1).u32(7).u32(12).u8(5).u8(2).u32(8).u32(8).u8(2);
        body.u32(3).u32(1).u32(1).u32(0).u32(2).u32(3).u32(0).u32(3).u32(5).u32(0);
        server.reply(0x6023, body.u8(1).u32(2902).u16(70).u32(1).u16(3));
        return detail;
    }

    HorseDeblockingStrenghen* openReroll(std::initializer_list<uint8_t> qualities) {
        openDetail(5);
        tap("xilianbtn2");
        server.expect(0x6026, Wire().u32(2).u32(0));
        server.reply(0x6027, wire::rerollInfo(qualities));
        settle();
        return HorseController::getInstance()->getHorseDeblockingStrenghen();
    }
};

TEST_F(MountSealTest, TheRerollOpensFromTheFifthStepAndSealedSlotsFollowTheUnlockedOnes) {
    openDetail(4);
    EXPECT_TRUE(sees("xilianbtn1"));
    EXPECT_FALSE(sees("xilianbtn2"));
    EXPECT_TRUE(sees("fha2"));
    EXPECT_FALSE(sees("fha3"));
    EXPECT_TRUE(sees("fhh3"));
    EXPECT_FALSE(sees("wp1"));
    tap("jinghuabtn2");
    server.expect(0x6024, Wire().u32(2));
    // The stone is short, so the item source is asked about it; the sample's script needs the game's helpers.
    EXPECT_THAT(faults.take(), testing::ElementsAre(testing::HasSubstr("ItemGotoUI")));
    server.reply(0x6025);
    server.expect(0x6022, Wire().u32(2));
}

TEST_F(MountSealTest, ClosingTheShopAsksTheOpenMountScreensAgain) {
    openReroll({1, 2});
    openPage();
    open(HorseUpgrade::create(false));
    server.expect(0x602A);
    ui::UEEditDecode::getInstance()->createFromFile("shangcheng/ui_shangcheng_kuang.gui.xml");
    frames(2);
    // The page asks for the mount data, the advance (even its preview) for the advance, the detail and the re-roll
    // for their own.
    for (const uint16_t request : {0x6001, 0x6010, 0x6022, 0x6026}) {
        server.expectAmongOthers(request);
    }
    server.expectNothing();
}

TEST_F(MountSealTest, LocksKeepTheNewestAndATouchOnTheDetailOnlyClosesTheReroll) {
    HorseDeblockingStrenghen* reroll = openReroll({2, 3, 2});
    struct Step {
        const char* toggle;
        std::vector<uint32_t> locks;
    };
    for (const Step& step : {Step{"jta1", {1}}, Step{"jta2", {1, 2}}, Step{"jta3", {2, 3}}, Step{"jta2", {3}}}) {
        tap(step.toggle);
        Wire body = Wire().u32(2).u32(step.locks.size());
        for (const uint32_t lock : step.locks) {
            body.u32(lock);
        }
        server.expect(0x6026, body);
        server.reply(0x6027, wire::rerollInfo({2, 3, 2}));
        EXPECT_EQ(reroll->getLocks(), step.locks) << step.toggle;
    }
    EXPECT_FALSE(reroll->isChecked("jta1"));
    EXPECT_TRUE(reroll->isChecked("jta3"));

    HorseController::getInstance()->getHorseDeblockingDetail()->onTouchFromUEComp("jinghuabtn2", nullptr);
    server.expectNothing();
    EXPECT_EQ(HorseController::getInstance()->getHorseDeblockingStrenghen(), nullptr);
}

TEST_F(MountSealTest, AnUnlockedGoldAttributeAsksBeforeTheReroll) {
    openReroll({5, 2});
    tap("xlan");
    frames();
    tap("but2");
    server.expectNothing();
    tap("jta1");
    server.expect(0x6026, Wire().u32(2).u32(1).u32(1));
    server.reply(0x6027, wire::rerollInfo({5, 2}));
    tap("xlan");
    server.expect(0x6028, Wire().u32(2).u32(1).u32(1));
    EXPECT_THAT(faults.take(), testing::ElementsAre(testing::HasSubstr("ItemGotoUI")));  // the flux is short
    server.reply(0x6029);
    server.expect(0x6026);
}

TEST_F(MountSealTest, ALoneAttributeCannotBeLockedNorAnEmptySlot) {
    HorseDeblockingStrenghen* reroll = openReroll({2});
    tap("jta1");
    EXPECT_EQ(warning(), TextId(TextTable::Horse, 20).text());
    tap("jta3");
    server.expectNothing();
    EXPECT_FALSE(reroll->isChecked("jta3"));
    EXPECT_EQ(reroll->getText("sd3"), TextId(TextTable::Horse, 15).format(3) + TextId(TextTable::Horse, 18).text());
}

TEST_F(MountSealTest, AReplyAfterTheDetailHasGoneOnlyUpdatesTheStore) {
    const engine::Weak<HorseDeblockingDetail> detail = openDetail(4);
    tap("jinghuabtn2");
    server.expect(0x6024);
    faults.take();
    server.reply(0x6025);
    server.expect(0x6022);
    detail->onTouchFromUEComp("close", nullptr);
    server.expect(0x6001);
    server.expect(0x6020);
    settle();
    ASSERT_FALSE(detail);
    server.reply(0x6023, Wire().u32(6).zeros(16).u8(0).u8(0).u32(0).u8(0));
    EXPECT_EQ(store().getHorseDeblockingDetail().attType, 6u);
}

// A screen that closes before the reply to its opening question takes its wait with it: no spinner stays over the
// screen, and nobody is told that a question nobody asks any more went unanswered. The late reply is still stored.
TEST_F(MountSealTest, AScreenClosedBeforeItsReplyLeavesNoSpinnerBehind) {
    _HORSE_DEBLOCKING overview;
    overview.infos = {{2, 102, true}};
    store().setHorseDeblocking(overview);
    const Wire detail = Wire().u32(6).zeros(16).u8(0).u8(0).u32(0).u8(0);
    const struct {
        const char* screen;
        std::function<MenuController*()> open;
        uint16_t request;
        uint16_t reply;
        Wire late;
        std::function<bool()> stored;
    } screens[] = {
        {"the detail", [] { return HorseController::getInstance()->createHorseDeblockingDetail(2); }, 0x6022, 0x6023,
         detail, [] { return store().getHorseDeblockingDetail().attType == 6; }},
        {"the re-roll", [] { return HorseController::getInstance()->createHorseDeblockingStrenghen(); }, 0x6026, 0x6027,
         wire::rerollInfo({2, 3}), [] { return store().getHorseXiLianInfo().atts.size() == 2; }},
    };
    for (const auto& [screen, create, request, reply, late, stored] : screens) {
        SCOPED_TRACE(screen);
        const engine::Weak<MenuController> window = open(create());
        server.expect(request);
        window->onTouchFromUEComp("close", nullptr);
        settle();
        ASSERT_FALSE(window);
        // Closing asks the screens below for fresh data, which the server answers after the late reply.
        const std::vector<rig::ClientFrame> refreshes = server.takeRequests();
        server.reply(reply, late);
        for (const rig::ClientFrame& refresh : refreshes) {
            if (refresh.type == 0x6001) {
                server.reply(0x6002, wire::mountData({wire::skin(1, "Beetle", 2, true, true)}, 700));
            } else if (refresh.type == 0x6020) {
                server.reply(0x6021, Wire().u32(1).u32(2).u32(102).u8(1).u32(1).u32(9).u32(40));
            } else if (refresh.type == 0x6022) {
                server.reply(0x6023, detail);
            }
        }
        settle();
        EXPECT_TRUE(stored());
        EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
        pass(10.5f);
        settle();
        EXPECT_NE(warning(), "The server does not answer. Please try again.");
        pass(8);
    }
}

TEST_F(MountScreensTest, TheTrainingWindowCountsUpToAResultWhateverTheNumberOfRows) {
    rig::player().setDiamond(1'234'567);
    HorseTrained* window = open(HorseTrained::create());
    EXPECT_EQ(window->getText("sz"), "1,234,567");
    _HORSE_DATA data;
    data.traAtt.attCount = 2;
    data.traAtt.attIds = {0, 1};
    data.traAtt.attValues = {10, 20};
    data.traAtt.newValues = {13, 15};  // the second went down
    data.traAtt.maxValue = 40;
    store().initData(data);
    window->runActionExpBar();
    EXPECT_EQ(window->getGains(), (std::vector<uint32_t>{3, 0}));  // a value that went down gained nothing
    EXPECT_EQ(window->getText("jia2"), "");
    pass(2.2f);
    frames(10);
    EXPECT_TRUE(HorseTrained::isDrawValVoer(store().getAllData().traAtt));
    EXPECT_EQ(store().getAllData().traAtt.attValues, (std::vector<uint32_t>{13, 15}));
    tap("close");
    server.expectNothing();
}

TEST_F(MountScreensTest, TheTrainingWindowKeepsOneGainPerRowWhenAResultNamesFewerRows) {
    HorseTrained* window = open(HorseTrained::create());
    _HORSE_DATA data;
    data.traAtt.attCount = 4;
    data.traAtt.attIds = {0, 1, 2, 3};
    data.traAtt.attValues = {10, 20, 30, 40};
    data.traAtt.newValues = {12, 23};
    data.traAtt.maxValue = 50;
    store().initData(data);
    window->runActionExpBar();
    window->runActionExpBar();  // a second result before the first has counted up
    EXPECT_EQ(window->getGains(), (std::vector<uint32_t>{2, 3}));
}

TEST_F(MountScreensTest, TheTrainingWindowAsksForFreshDataOnClosingOnlyAfterATraining) {
    HorseTrained* window = open(HorseTrained::create());
    window->onTouchFromUEComp("fh3", nullptr);
    EXPECT_EQ(warning(), TextId(TextTable::Horse, 8).text());
    window->onTouchFromUEComp("fh1", nullptr);
    server.expect(0x6007, Wire().u8(2));
    tap("close");
    server.expect(0x6001);
}

}  // namespace
}  // namespace velora
