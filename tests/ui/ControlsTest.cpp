/*
 * Drives buttons and containers with simulated touches and checks what they report, where their
 * children end up and which colours reach the screen. The fixture is itself the action listener: a
 * widget passed through listenTo writes its action and tag to the diary, and a test takes the
 * diary to compare it with the text it expects. Taking also empties the diary, so each check
 * covers just what happened since the one before. Colours are read from single pixels, with red,
 * green and blue standing for the states of a control.
 */
#include "platform/engine/sprites/Sprite.h"
#include "tests/ui/LayoutTest.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/controls/UIContainer.h"

namespace {

using namespace ui;

constexpr const char* kRedFile = "res://ui_edit/res/red.png";
constexpr const char* kGreenFile = "res://ui_edit/res/green.png";

struct ControlsTest : rig::LayoutTest, ActionListener {
    void itemAction(UIComponent*, ActionEvent* event) override {
        // The action "used" with tag 7, as listenTo sets it, is noted as "used7".
        diary.note(event->action->toString() + std::to_string(event->action->getTag()));
    }

    template <class T>
    T* listenTo(T* widget) {
        widget->setEventActionByTag(7, this, "used");
        return add(widget);
    }

    /// A container of 100 x 100 at (100, 100), with ten plain children of 40 x 40 from its corner on.
    UIContainer* strip(uiContainerMoveType type, engine::Point step) {
        // The children get their index as tag and lie one step apart. With a step of 40 they span
        // 400, so a container of 100 can move by 300 at most.
        UIContainer* container = add(UIContainer::containerWithSize(100, 100));
        container->setPosition(100, 100);
        container->setMoveType(type);
        for (int i = 0; i < 10; ++i) {
            UIComponent* child = UIComponent::create(40, 40);
            child->setPosition(step * static_cast<float>(i));
            container->addChild(child, 0, i);
        }
        return container;
    }
};

TEST_F(ControlsTest, AnActionSurvivesAListenerThatReplacesItAndRemovesTheWidget) {
    struct Remover : ActionListener {
        void itemAction(UIComponent* source, ActionEvent*) override {
            source->setAction("other");
            source->removeFromParent();
        }
    } remover;
    UIComponent* widget = listenTo(UIComponent::create());
    widget->addActionListener(&remover);
    // The fixture can note the action as listener and through this handler, yet a single note is
    // expected, and under the old name although the remover sets "other".
    widget->eventActionTouched += [this](UIComponent* source, ActionEvent* event) { itemAction(source, event); };
    frames();
    widget->doAction();
    EXPECT_EQ(diary.take(), "used7");
}

TEST_F(ControlsTest, ATouchCanBeKeptWithinTheParentOrAllAncestors) {
    UIComponent* outer = UIComponent::create(20, 100);
    UIComponent* inner = UIComponent::create(40, 100);
    UIContainer* target = listenTo(UIContainer::containerWithSize(100, 100));
    target->setMoveType(kUIContainerTouchClick, -130);
    show(engine::Node::create())->addChild(outer);
    outer->addChild(inner);
    inner->addChild(target);
    // All three widgets start at the same left edge and are 20, 40 and 100 wide. So x = 80 is in
    // the target alone, 30 is also in its parent, and 10 is in all of them. Each stricter setting
    // loses one of these points.
    const auto takes = [&](float x) {
        tapAt({x, 50});
        return !diary.take().empty();
    };
    EXPECT_TRUE(takes(80));
    target->setTouchInParents(true, false);
    EXPECT_FALSE(takes(80));
    EXPECT_TRUE(takes(30));
    target->setTouchInParents(true, true);
    EXPECT_FALSE(takes(30));
    EXPECT_TRUE(takes(10));
}

TEST_F(ControlsTest, AClickContainerPrefersItsHandlerAndHoldsTheOneMode) {
    UIContainer* container = listenTo(UIContainer::containerWithImage(kRedFile));
    container->setEnable(true);
    tapAt(at(10, 10));
    // Once a handler is set it takes the place of the action, so the second tap adds "handler" and
    // no second "used7".
    container->setSelectHandle([this](UIContainer*) { diary.note("handler"); });
    tapAt(at(10, 10));
    EXPECT_EQ(diary.take(), "used7 handler");

    UIContainer::setMoveStaticOneMode(true);
    // The first of these taps takes the one mode and keeps it, so the second goes unanswered and
    // the diary holds one "handler". Switching the mode off frees it for the next tap.
    tapAt(at(10, 10));
    tapAt(at(10, 10));
    EXPECT_EQ(diary.take(), "handler");
    UIContainer::setMoveStaticOneMode(false);
    tapAt(at(10, 10));
    EXPECT_EQ(diary.take(), "handler");
    EXPECT_FALSE(UIContainer::containerWithImage("absent.png"));
}

TEST_F(ControlsTest, ADragMovesTheChildrenTwiceAlongOneAxisAndStopsAtTheEdges) {
    UIContainer* container = strip(kUIContainerMoveHorizontal, {40, 0});
    UIComponent* background = UIComponent::create(900, 40);
    container->addChild(background, -1, UIComponent::kBackgroundTag);
    // The finger goes 20 to the left and 30 down. The children move by twice the 20, to -40, and
    // the vertical part is dropped. The background stays where it is.
    drag(at(190, 150), at(170, 180), 2);
    EXPECT_EQ(container->getChildByTag(0)->getPosition(), engine::Point(-40, 0));
    EXPECT_EQ(background->getPosition(), engine::Point());

    // Twice 190 on top of the earlier 40 would give -420, but the movement stops at 100 - 400 =
    // -300. The background's width of 900 does not count towards that limit.
    drag(at(190, 150), at(0, 150), 19);
    EXPECT_EQ(container->getMovePositionX(), -300);
    // Twice 300 to the right would pass the start by far, and the position stops at 0.
    drag(at(110, 150), at(410, 150), 30);
    EXPECT_EQ(container->getMovePositionX(), 0);
    EXPECT_EQ(container->getMovePositionY(), 0);
}

TEST_F(ControlsTest, InTheOneModeADraggedContainerHoldsTheModeUntilTheFingerLifts) {
    UIContainer* container = strip(kUIContainerMoveHorizontal, {40, 0});
    UIContainer::setMoveStaticOneMode(true);
    drag(at(190, 150), at(170, 150), 2);
    // Each drag adds twice 20, so -80 shows that the container could be dragged again after the
    // first lift. The tap on another container below needs the mode to be free as well.
    drag(at(190, 150), at(170, 150), 2);
    EXPECT_EQ(container->getMovePositionX(), -80);
    listenTo(UIContainer::containerWithSize(50, 50))->setMoveType(kUIContainerTouchClick);
    tapAt(at(10, 10));
    EXPECT_EQ(diary.take(), "used7");
    UIContainer::setMoveStaticOneMode(false);
}

TEST_F(ControlsTest, AColumnMovesBetweenItsFirstAndItsLastChild) {
    UIContainer* container = strip(kUIContainerMoveVertical, {0, 40});
    container->moveToOffetY(10);
    EXPECT_EQ(container->getMovePositionY(), 0);
    EXPECT_EQ(container->getMoveHeight(), 400);
    container->moveToEndY();
    EXPECT_EQ(container->getMovePositionY(), -300);
    // The offset counts from the present position, not from the start: 10 further up from -300 is
    // past the end and changes nothing.
    container->moveToOffetY(-10);
    EXPECT_EQ(container->getMovePositionY(), -300);

    container->removeChildByTag(9);
    // With nine children left the column is 360 high and may go no further than 100 - 360 = -260.
    // The notification pulls the position back to that limit.
    container->childMoveNotify();
    EXPECT_EQ(container->getMovePositionY(), -260);
    container->moveToOffetY(350);
    EXPECT_EQ(container->getChildByTag(0)->getPositionY(), 0);
}

TEST_F(ControlsTest, AContainerClipsItsChildrenAndLeavesTheScreensClipAsItWas) {
    const UESurfaceNode* surface = open(R"(<UECanvas name='frame' ON AT(0 0 300 300) clipbounds='true'><childs>
        <UECanvas name='holder' ON/><UECanvas ON AT(250 0 100 20)><layout style='COLOR' bgc='ff0000ff'/></UECanvas>
        </childs></UECanvas>)");
    UIContainer* container = UIContainer::containerWithSize(50, 50);
    UIContainer* content = UIContainer::containerWithSize(100, 100);
    content->setColor(engine::kGreen);
    container->addChild(content);
    container->setIsScissor(true);
    surface->addTo("holder", container);
    // The content is 100 high but its container clips at 50, so y = 40 is green and y = 60 is
    // empty.
    EXPECT_EQ(pixel(at(40, 40)), rig::kGreen);
    EXPECT_EQ(pixel(at(40, 60)), 0u);
    // The blue canvas comes after the container and spans x from 250 to 350. It must still be cut
    // at the frame's edge of 300, which fails if the container leaves its own clip set or drops
    // the frame's.
    EXPECT_EQ(pixel(at(290, 10)), rig::kBlue);
    EXPECT_EQ(pixel(at(310, 10)), 0u);
}

TEST_F(ControlsTest, AnImageButtonLooksPressedUntilTheFingerLeavesAndFiresInside) {
    listenTo(ImageButton::buttonWithNode(engine::Sprite::create(kRedFile), engine::Sprite::create(kGreenFile)));
    press(at(10, 10));
    EXPECT_EQ(pixel(at(10, 10)), rig::kGreen);
    // Leaving the button ends the pressed look for good: coming back shows red, yet a lift inside
    // still fires.
    moveTo(at(50, 10));
    moveTo(at(10, 10));
    EXPECT_EQ(pixel(at(10, 10)), rig::kRed);
    lift(at(10, 10));
    EXPECT_EQ(diary.take(), "used7");

    drag(at(10, 10), at(50, 10));
    EXPECT_EQ(diary.take(), "");
    EXPECT_FALSE(ImageButton::buttonWithFile("absent.png"));
}

TEST_F(ControlsTest, AButtonControlFiresByItsMode) {
    const struct {
        bool toggles;
        bool stays;
        bool touchable;
        // What the diary holds after two taps: the action if it fired, then the colour seen after
        // each tap. A plain toggle fires only when it becomes selected, hence "used7 green red".
        std::string twoTaps;
    } cases[] = {{false, false, true, "used7 red used7 red"},
                 {true, false, true, "used7 green red"},
                 {true, true, true, "used7 green used7 green"},
                 {true, false, false, "red red"}};
    for (const auto& [toggles, stays, touchable, twoTaps] : cases) {
        UIButtonControl* control = listenTo(UIButtonControl::buttonWithFileName(kRedFile, kGreenFile));
        control->setToggleButton(toggles);
        control->setToggleNoUnselect(stays);
        control->setTouchEnable(touchable);
        for (int taps = 0; taps < 2; ++taps) {
            tapAt(at(10, 10));
            diary.note(pixel(at(10, 10)) == rig::kGreen ? "green" : "red");
        }
        // A finger lifted outside must add nothing to the text of the two taps.
        drag(at(10, 10), at(50, 10));
        EXPECT_EQ(diary.take(), twoTaps);
        close(control);
    }
}

TEST_F(ControlsTest, AButtonControlChangesItsFrameAndCaptionWithItsState) {
    UIButtonControl* control = add(UIButtonControl::create());
    control->setSize(200, 40);
    control->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    control->setSelectLayerOut(vl::UILayerRect::createWithColor(vl::COLOR_BLUE, vl::COLOR_BLUE));
    control->setText("Go", engine::kWhite, 16, "song");
    control->setSelectColor(engine::kYellow);
    control->setToggleButton(true);
    tapAt(at(10, 10));
    EXPECT_EQ(pixel(at(10, 10)), rig::kBlue);
    EXPECT_EQ(dynamic_cast<engine::Label*>(control->getLabel())->getColor(), engine::kYellow);
    // While pressed, the selected button shows the frame of the other state.
    press(at(10, 10));
    EXPECT_EQ(pixel(at(10, 10)), rig::kRed);
    lift(at(10, 10));

    control->setDisabledImage(engine::Sprite::create(kGreenFile));
    // The point checked next is the middle of the 200 by 40 control, so the caption is taken away
    // before it is read.
    control->setLabel(nullptr);
    control->setIsEnabled(false);
    EXPECT_EQ(pixel(at(100, 20)), rig::kGreen);
}

}  // namespace
