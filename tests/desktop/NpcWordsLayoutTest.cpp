#include <gmock/gmock.h>

#include <map>

#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/support/game/WorldTest.h"
#include "velorasoft/core/text/StringFormat.h"

namespace {

constexpr uint32_t kShop = 1u << (4 - 3);

/// An NPC's words on their sheet, with or without the buttons of the NPC's entries beside them.
class NpcGreetingTest : public rig::WorldTest {
protected:
    /// Opens the words of an NPC with those functions, and gives the greeting's text: null, with a failure, when none
    /// shows.
    const velora::TextShow* greetingOf(uint32_t functions, const std::string& words) {
        const uint64_t peddler = rig::entity(0, 6);
        open(velora::NpcMenu::createNpcMenu(peddler, functions, "Snik"));
        server.reply(0x3607, rig::Wire().str(words).u16(0));
        settle();
        const engine::Node* holder = node("NpcMenu/greeting");
        const velora::TextShow* text = nullptr;
        if (holder) {
            for (const engine::Node* child : holder->getChildren()) {
                text = text ? text : dynamic_cast<const velora::TextShow*>(child);
            }
        }
        EXPECT_NE(text, nullptr) << "the greeting shows";
        return text;
    }

    static constexpr const char* kLong =
        "Well met, traveller. The road east is watched by goblins again, and the smith "
        "has no ore for new blades: fresh wares come in with every cart, if you can "
        "keep the road safe for it.";
};

// With no entry beside them, an NPC's words run on to the right of their sheet, at every size of the screen, rather
// than wrap at the room that the entries' buttons would leave; with an entry they stop short of its button.
TEST_F(NpcGreetingTest, AnNpcsWordsFillTheRoomThatTheirSheetLeavesThem) {
    for (const auto& [width, height] : {std::pair{2400, 1080}, std::pair{800, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        engine::host::surfaceResized(width, height);
        frames(2);
        const velora::TextShow* text = greetingOf(0, kLong);
        ASSERT_NE(text, nullptr);
        const engine::Node* holder = text->getParent();
        const engine::Node* sheet = holder->getParent();
        const float room = sheet->getContentSize().width - holder->boundingBox().getMinX();
        EXPECT_GT(static_cast<float>(text->getLineWidth()), room * 0.8f) << "the words wrap short of the sheet's edge";
        EXPECT_LE(static_cast<float>(text->getLineWidth()), room) << "the words run past the sheet's edge";
        gameScene().removeAllUIComponent();
        settle();
    }

    const velora::TextShow* text = greetingOf(kShop, kLong);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(sees("NpcMenu/TapButtonSlot1"));
    const engine::Node* entry = node("NpcMenu/TapButtonSlot1");
    const float left = text->getParent()->boundingBox().getMinX();
    EXPECT_LT(left + static_cast<float>(text->getLineWidth()), entry->boundingBox().getMinX())
        << "the words run under the entry's button";
    EXPECT_GT(left + static_cast<float>(text->getLineWidth()), entry->boundingBox().getMinX() * 0.6f);
}

// The sheet of an NPC's words, at the foot of the screen, meets the joystick and the skill pad differently at each size
// of the screen: each of the HUD's controls stands clear of it, whole, or lies under it whole, and none shows a part of
// itself above or beside the sheet's edge, as the top of a skill's button beside the close cross did. Those that it
// would cut come back as the words close.
TEST_F(NpcGreetingTest, TheSheetCutsNoneOfTheHudsControls) {
    const auto hudControls = [] {
        std::vector<engine::Rect> boxes = velora::controlsBeneath(velora::GameMenu::getGameMenu());
        if (const velora::TouchWheel* wheel = velora::MainUI::current()->getTouchWheel(); wheel->isVisible()) {
            boxes.push_back(velora::screenBoxOf(*wheel->getPlayerHelpNode("")));
        }
        return boxes;
    };
    const auto expectNoneCut = [&] {
        ASSERT_TRUE(sees("NpcMenu/TapButtonClose"));
        const engine::Rect sheet = velora::screenBoxOf(*node("NpcMenu/TapButtonClose")->getParent());
        for (const engine::Rect& control : hudControls()) {
            // A box's corner past the sheet's edge by the slack of its round picture cuts nothing.
            constexpr float kSlack = 8;
            const engine::Rect under = control.intersection(sheet);
            const bool apart = under.size.width <= kSlack || under.size.height <= kSlack;
            const bool covered =
                under.size.width >= control.size.width - kSlack && under.size.height >= control.size.height - kSlack;
            EXPECT_TRUE(apart || covered)
                << "a control of the HUD at " << control.getMinX() << ", " << control.getMinY() << " ("
                << control.size.width << " x " << control.size.height << ") shows in part beside the sheet";
        }
    };
    const auto closeTheWords = [&] {
        tap("TapButtonClose");
        settle();
        EXPECT_FALSE(sees("NpcMenu"));
    };
    std::map<int, size_t> shownAt;
    for (const auto& [width, height] :
         {std::pair{1280, 720}, std::pair{960, 640}, std::pair{800, 480}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        engine::host::surfaceResized(width, height);
        frames(2);
        const size_t before = shownAt[width] = hudControls().size();
        ASSERT_NE(greetingOf(kShop, "Well met. What brings you to me?"), nullptr);
        expectNoneCut();
        closeTheWords();
        EXPECT_EQ(hudControls().size(), before) << "the HUD's controls that the sheet would cut come back";
    }

    // A new size of the screen while the words stand: the sheet and the HUD move, and it judges again.
    SCOPED_TRACE("from 2400 x 1080 to 960 x 640 while the words stand");
    ASSERT_NE(greetingOf(kShop, "Well met. What brings you to me?"), nullptr);
    engine::host::surfaceResized(960, 640);
    frames(2);
    expectNoneCut();
    closeTheWords();
    EXPECT_EQ(hudControls().size(), shownAt[960]) << "none stays hidden";
}

// The game keeps its own word on the controls that the words hold back: what it hides while they stand stays hidden as
// they close, and what it shows again while they stand waits for them to close rather than show in part beside them.
TEST_F(NpcGreetingTest, TheControlsThatTheSheetHoldsBackKeepTheGamesOwnWord) {
    using velora::MainUI;
    engine::host::surfaceResized(1280, 720);
    frames(2);
    MainUI* hud = MainUI::current();
    velora::TouchWheel* wheel = hud->getTouchWheel();
    const auto shownSkills = [&] {
        size_t shown = 0;
        for (int slot = 0; slot < velora::RightPad::kSlotCount; ++slot) {
            const engine::Node* button = hud->getRightPad()->getSkillButton(slot);
            shown += button && button->isVisible() ? 1 : 0;
        }
        return shown;
    };
    const size_t skills = shownSkills();
    ASSERT_TRUE(wheel->isVisible());
    ASSERT_GT(skills, 0u);
    const auto openTheWords = [&] {
        ASSERT_NE(greetingOf(kShop, "Well met. What brings you to me?"), nullptr);
        ASSERT_FALSE(wheel->isVisible()) << "the sheet cuts the joystick's ring at this size";
    };
    const auto closeTheWords = [&] {
        tap("TapButtonClose");
        settle();
        ASSERT_FALSE(sees("NpcMenu"));
    };
    {
        SCOPED_TRACE("the game hides them while the words stand, as a story that takes the fight's controls away");
        openTheWords();
        ASSERT_LT(shownSkills(), skills) << "the sheet cuts a skill's button at this size";
        hud->setUiVisibleByType(MainUI::kWheel, false);
        hud->setUiVisibleByType(MainUI::kSkillButtons, false);
        closeTheWords();
        EXPECT_FALSE(wheel->isVisible());
        EXPECT_EQ(shownSkills(), 0u);
    }
    hud->setUiVisibleByType(MainUI::kWheel, true);
    ASSERT_TRUE(wheel->isVisible());
    {
        SCOPED_TRACE("the game shows the joystick again while the words stand");
        openTheWords();
        hud->setUiVisibleByType(MainUI::kWheel, true);
        frames(1);
        EXPECT_FALSE(wheel->isVisible()) << "nothing held back shows in part beside the words";
        closeTheWords();
        EXPECT_TRUE(wheel->isVisible());
    }
}

// A control that the game shows while the words stand, as the skill pad given back by a story that took it away, is
// judged as it shows: one that the sheet would cut is held back as the others are, not left in part beside the sheet
// until the screen changes its size, and comes back as the words close.
TEST_F(NpcGreetingTest, AControlThatTheGameShowsDuringTheTalkIsHeldBackWhereTheSheetWouldCutIt) {
    using velora::MainUI;
    engine::host::surfaceResized(1280, 720);
    frames(2);
    MainUI* hud = MainUI::current();
    // The skills' buttons that show, on the pad that shows.
    const auto shownSkills = [&] {
        size_t shown = 0;
        for (int slot = 0; slot < velora::RightPad::kSlotCount && hud->getRightPad()->isVisible(); ++slot) {
            const engine::Node* button = hud->getRightPad()->getSkillButton(slot);
            shown += button && button->isVisible() ? 1 : 0;
        }
        return shown;
    };
    const size_t skills = shownSkills();
    ASSERT_GT(skills, 0u);
    hud->setUiVisibleByType(MainUI::kPad, false);
    ASSERT_EQ(shownSkills(), 0u);
    ASSERT_NE(greetingOf(kShop, "Well met. What brings you to me?"), nullptr);
    ASSERT_TRUE(sees("NpcMenu/TapButtonClose"));
    const engine::Node& sheet = *node("NpcMenu/TapButtonClose")->getParent();

    hud->setUiVisibleByType(MainUI::kPad, true);
    frames(1);
    const size_t heldBack = skills - shownSkills();
    EXPECT_GT(heldBack, 0u) << "the sheet cuts a skill's button at this size, as it does when it opens over them";
    EXPECT_LT(heldBack, skills) << "those clear of the sheet show";
    for (const velora::HudControl& control : velora::controlsOfTheHud()) {
        const engine::Rect under = control.box.intersection(velora::screenBoxOf(sheet));
        // A box's corner past the sheet's edge by the slack of its round picture cuts nothing.
        constexpr float kSlack = 8;
        EXPECT_TRUE(under.size.width <= kSlack || under.size.height <= kSlack ||
                    (under.size.width >= control.box.size.width - kSlack &&
                     under.size.height >= control.box.size.height - kSlack))
            << "a control of the HUD at " << control.box.getMinX() << ", " << control.box.getMinY()
            << " shows in part beside the sheet";
    }

    tap("TapButtonClose");
    settle();
    ASSERT_FALSE(sees("NpcMenu"));
    EXPECT_EQ(shownSkills(), skills) << "what the game showed during the talk shows once it ends";
}

}  // namespace
