#include <gmock/gmock.h>

#include "desktop/replay/Layout.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

class LayoutTest : public rig::GameTest {
protected:
    /// A box of that size at that point of the screen, for texts to be laid in.
    vl_uiedit::UEComponent* box(engine::Point at, engine::Size size) {
        auto* component = engine::make<vl_uiedit::UEComponent>();
        component->setContentSize(size);
        component->setPosition(at);
        show(component);
        return component;
    }

    static engine::Label* text(engine::Node* parent, const std::string& words, engine::Point at) {
        engine::Label* label = engine::Label::create(words, "", 18);
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        parent->addChild(label);
        return label;
    }
};

TEST_F(LayoutTest, TextsThatFitTheirBoxesAndStandApartAreLaidOutWell) {
    vl_uiedit::UEComponent* row = box({100, 300}, {400, 40});
    text(row, "Crimson Robe", {4, 8});
    text(row, "View", {300, 8});
    text(box({100, 200}, {400, 40}), "Knight's Mail", {4, 8});
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

TEST_F(LayoutTest, AScreenWithNoTextToReadFails) {
    text(box({100, 300}, {400, 40}), " ", {4, 8});
    EXPECT_THAT(layoutFaults(), testing::ElementsAre("no text is shown"));
}

TEST_F(LayoutTest, ATextThatRunsOutOfItsBoxOrOntoAnotherOrOffTheScreenIsNamed) {
    vl_uiedit::UEComponent* narrow = box({100, 300}, {60, 40});
    text(narrow, "Crimson Robe", {4, 8});
    vl_uiedit::UEComponent* row = box({100, 200}, {400, 40});
    text(row, "Goblin Meadow", {4, 8});
    text(row, "On the way...", {40, 12});
    text(box({900, 100}, {200, 40}), "Players may fight", {4, 8});
    EXPECT_THAT(layoutFaults(),
                UnorderedElementsAre("\"Crimson Robe\" leaves its box", "\"On the way...\" lies on \"Goblin Meadow\"",
                                     "\"Players may fight\" leaves the screen"));
}

}  // namespace
}  // namespace desktop
