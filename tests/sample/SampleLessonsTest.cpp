#include <gmock/gmock.h>

#include "Classes/app/MainController.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/steps/PFShowDialog.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/support/game/TaskWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/controls/UIComponent.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr int kHeadTag = 103;

/// The sample's own lessons, as a newcomer meets them: whoever speaks, and what each step asks him to touch.
class SampleLessonsTest : public rig::WorldTest {
protected:
    static PlayerHelpExecutor* lesson() { return MainController::userData->getPlayerHelpExecutor(); }

    /// Starts a lesson as the server or a task does (kind 2 or 1), and gives the words that it shows first.
    const PFShowDialog* start(uint32_t id, uint8_t kind) {
        MainController::userData->setPlayerHelpExecutor(id, kind);
        pass(2);
        return shownWords();
    }

    /// The words on the screen, or null.
    static const PFShowDialog* shownWords() {
        if (!lesson()) {
            return nullptr;
        }
        for (engine::Node* step : lesson()->getGuideLayer()->getChildren()) {
            const auto* words = dynamic_cast<const PFShowDialog*>(step);
            if (words && words->getPanel() && words->getPanel()->isVisible()) {
                return words;
            }
        }
        return nullptr;
    }

    static const engine::Texture* pictureOf(const std::string& path) {
        const engine::Sprite* picture = ui::UIResourcesManage::create(path, false);
        return picture ? picture->getTexture() : nullptr;
    }

    /// Whose face is beside the words: the elder's, who greets newcomers, and never the hero's own, which would have
    /// him tell himself what to do.
    static void expectTheEldersFace(const PFShowDialog& words) {
        const auto* face = words.getPanel()->getChildByTag<engine::Sprite>(kHeadTag);
        ASSERT_TRUE(face);
        const User* hero = User::getInstance();
        ASSERT_TRUE(hero);
        const std::string own =
            vl::stringFormat("ui_edit/res/big_picture/npc/role_{0%d}_{1%d}.png", hero->getPro(), hero->getGender());
        EXPECT_NE(face->getTexture(), pictureOf(own));
        EXPECT_EQ(face->getTexture(), pictureOf("ui_edit/res/big_picture/npc/npc_1.png"));
    }
};

TEST_F(SampleLessonsTest, TheFirstLessonTellsAtEachStepWhatToTouch) {
    const PFShowDialog* words = start(1, 2);
    ASSERT_TRUE(words);
    expectTheEldersFace(*words);
    EXPECT_TRUE(sees("\"Your portrait opens the main menu\""));

    tap("TouchHeroIcon/nk2");
    pass(3);
    ASSERT_TRUE(sees("MainMenuUI"));
    words = shownWords();
    ASSERT_TRUE(words) << "inside the menu the lesson says nothing";
    expectTheEldersFace(*words);
    EXPECT_TRUE(sees("\"Touch Hero\""));
    pass(20);
    EXPECT_TRUE(shownWords()) << "the words stay until the touch";

    tap("MainMenuUI/1");
    pass(2);
    EXPECT_FALSE(lesson());
    EXPECT_TRUE(sees("ChildMenuUI")) << "the lesson closed the Hero window that it sent the player to";
}

TEST_F(SampleLessonsTest, TheTaskLessonIsSpokenByTheElder) {
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 1, .sortOrder = 1, .name = "A New Face"}}));
    const PFShowDialog* words = start(50001, 1);
    ASSERT_TRUE(words);
    expectTheEldersFace(*words);
    EXPECT_TRUE(sees("\"Touch its arrow\""));
    // A task not yet taken opens for the player to accept at the arrow's first touch: the words say so.
    EXPECT_TRUE(passUntil([] { return sees("\"to accept\""); }, 10));
}

}  // namespace
}  // namespace velora
