/*
 * Checks which listeners hear a touch, and in what order, for each kind of component and each
 * switch that can silence it. One fixture is window listener, global observer and node observer
 * together, and each role writes its own word into a shared diary, so that a tap reads as a line
 * of words. Further tests cover refused names, radio groups, touches that depend on a picture's
 * pixels, and drag and drop.
 */
#include "tests/ui/LayoutTest.h"

namespace {

using namespace ui;
using vl_uiedit::UEComponent;

/// Listens to everything, as a window and as a global observer.
struct TouchTest : rig::LayoutTest, UECompTouchListener, UEDecodeListener, engine::Watchable {
    // Opens a screen and listens to it in all three roles. A screen opened with open alone has no
    // node observers, so its taps never note "event". Loading again does not double the global
    // notes.
    void load(const std::string& elements) {
        surface = open(elements);
        surface->setTouchListener(this);
        decoder.addGlobalListener(this);
        for (const auto& [name, node] : surface->getNodeMap()) {
            surface->getUENode(name)->eventTouched += [this](UEComponent*) { diary.note("event"); };
        }
    }

    void onCreateSurface(UESurfaceNode*) override {}
    void onDestorySurface(UESurfaceNode*) override { diary.note("destroyed"); }
    void onTouchFromUEDecode(UESurfaceNode*, UEComponent*) override { diary.note("global"); }
    void onTouchBeganFromUEComp(UESurfaceNode*, UEComponent*) override { diary.note("began"); }
    void onTouchMovedFromUEComp(UESurfaceNode*, UEComponent*, const vl::TouchEvent*) override { diary.note("moved"); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override { diary.note(name); }
    // Removing the screen here happens while the tap is still being delivered, which is what the
    // test of closing needs.
    void onTouchFromUEComp(UESurfaceNode* screen, UEComponent* component) override {
        diary.note("window");
        if (component->getName() == "close") {
            screen->removeFromParent();
        }
    }
    // The target comes first in the arguments, but the note reads from the dragged component to
    // the target.
    void onStopDragDropFromUEComp(vl::UICompoment* target, vl::UICompoment* dragged) override {
        diary.note(static_cast<UEComponent*>(dragged)->getName() + ">" + static_cast<UEComponent*>(target)->getName());
    }
    void onChosen(engine::Node* node) { diary.note("callback:" + static_cast<UEComponent*>(node)->getName()); }

    UESurfaceNode* surface = nullptr;
};

TEST_F(TouchTest, EachKindReportsItsOwnPhases) {
    const struct {
        std::string kind;
        std::string tapped;
        std::string slidOff;
    } cases[] = {
        {"UEButton", "began global window it event", "began moved"},
        {"UEToggleButton", "began global window it event", "began moved"},
        {"UECanvas", "global window it event", "moved"},
        {"UEImageBox", "global window it event", "moved"},
        {"UELabel", "global window it event", "global window it event"},
        {"UEFileNode", "global window it event", "global window it event"},
        {"UECheckBox", "global window it", "global window it"},
        {"UEGauge", "", ""},
    };
    for (const auto& [kind, tapped, slidOff] : cases) {
        load("<" + kind + " name='it' ON AT(10 10 100 40)/>");
        surface->setEnabled("it", true);
        tap("it");
        EXPECT_EQ(diary.take(), tapped) << kind;
        // The component spans 10 to 110 across and 10 to 50 down, so the press is inside it and
        // the lift well outside.
        press(at(50, 30));
        moveTo(at(300, 200));
        lift(at(300, 200));
        EXPECT_EQ(diary.take(), slidOff) << kind;
        close(surface);
        // Throws away the "destroyed" of the screen just closed, so that the next kind starts with
        // an empty diary.
        diary.take();
    }
}

TEST_F(TouchTest, AListenerMayCloseItsWindowInsideTheTap) {
    load("<UEButton name='close' ON AT(10 10 100 40)/>");
    frames();
    tap("close");
    // The node's own event still comes after the listener has removed the screen, so the node must
    // live until the tap is over.
    EXPECT_EQ(diary.take(), "began global window close event destroyed");
}

TEST_F(TouchTest, TheScreensSwitchesDecideWhoHears) {
    open("<UEButton name='below' ON AT(500 10 100 40)/>")->setTouchListener(this);
    load("<UEButton name='ok' ON AT(10 10 100 40)/>");
    tap("below");
    tapAt(at(300, 200));
    // Neither tap reaches the window or the global observer: the root keeps its touches to its own
    // event until its callback is switched on.
    EXPECT_EQ(diary.take(), "event");
    surface->getUERoot("root")->setTouchCallBack(true);
    tapAt(at(300, 200));
    EXPECT_EQ(diary.take(), "global window root event");

    surface->setTouchEnable(false);
    tap("ok");
    tap("below");
    // With the upper screen's touch switched off, the screen below hears its tap, and ok still
    // reports to the listeners but no longer fires its own event.
    EXPECT_EQ(diary.take(), "began global window ok began global window below");

    surface->setforceDisableAllTouch(true);
    tap("ok");
    // Reports straight to the decoder, past the touch handling, to show that the switch silences
    // this path too.
    decoder.onTouchFromUEComp(surface->getUENode("ok"));
    EXPECT_EQ(diary.take(), "");
}

TEST_F(TouchTest, ARefusedNameReachesOnlyTheCallbackAndOnlyOnEarlierScreens) {
    const std::string button = "<UEButton name='ok' ON AT(10 10 100 40)/>";
    load(button);
    decoder.addDisableTouchName("ok");
    decoder.setDisabledEntryFun(this, &TouchTest::onChosen);
    press(at(50, 30));
    // A refused button does not even enter its pressed state; the callback is all that hears of
    // the tap.
    EXPECT_FALSE(surface->getUEButton("ok")->isTouchPressed());
    lift(at(50, 30));
    EXPECT_EQ(diary.take(), "callback:ok");

    // A screen opened after the name was refused is not bound by it, so its button reports as
    // usual.
    load(button);
    tapAt(at(50, 30));
    close(surface);
    EXPECT_EQ(diary.take(), "began global window ok event destroyed");

    decoder.removeDisableTouchName("ok");
    // The later screen is closed, so this tap lands on the first one, whose button works again.
    tapAt(at(50, 30));
    EXPECT_EQ(diary.take(), "began global window ok event");
}

TEST_F(TouchTest, TabsSwitchInARadioGroup) {
    load(R"(<UEToggleButton name='a' ON AT(0 0 50 40) isChecked='true'/><UELabel name='gap' ON/>
            <UEToggleButton name='b' ON AT(60 0 50 40) isChecked='true'/><UEToggleButton name='c' ON AT(120 0 50 40)/>)");
    const auto checked = [&] {
        std::string names;
        for (const char* name : {"a", "b", "c"}) {
            names += surface->isChecked(name) ? name : "";
        }
        return names;
    };
    UEPToggleButton::mutexCheckedState(surface->getMainRoot()->getChildren(), this, &TouchTest::onChosen);
    // Two tabs start out checked, and forming the group keeps the later one. The label among the
    // children is passed over.
    EXPECT_EQ(checked(), "b");

    tap("c");
    EXPECT_EQ(diary.take(), "began global window c event callback:c");
    tap("c");
    // Tapping the checked tab neither unchecks it nor calls back.
    EXPECT_EQ(diary.take(), "began");
    EXPECT_EQ(checked(), "c");
    UEPToggleButton* last = surface->getUEToggleButton("c");
    EXPECT_EQ(last->getLastChecked(), surface->getUENode("b"));

    close(surface->getUENode("b"));
    // The reference to the tab checked before empties itself when that tab is destroyed.
    EXPECT_FALSE(last->getLastChecked());
    surface->setChecked("a", true);
    EXPECT_EQ(checked(), "a");
    // Checking from code still switches the group, but no listener is told.
    EXPECT_EQ(diary.take(), "");
}

TEST_F(TouchTest, AGroupTakesNullsAndSparesMembersOutsideAScreen) {
    load("<UEToggleButton name='a' ON isChecked='true'/><UEToggleButton name='b' ON/>");
    // Holds the button alive after it is taken off its screen below.
    const engine::Ref<UEPToggleButton> first = surface->getUEToggleButton("a");
    UEPToggleButton* second = surface->getUEToggleButton("b");
    UEPToggleButton::mutexCheckedState(first, nullptr, second, 1);
    second->setSelected(true);
    EXPECT_FALSE(first->getSelected());

    first->setSelected(true);
    first->removeFromParent();
    second->setSelected(true);
    // Off its screen the button is no longer unchecked by the group.
    EXPECT_TRUE(first->getSelected());
}

TEST_F(TouchTest, OnlyThePixelsOfAMapButtonThatAreNotClearTakeATouch) {
    // Only the top left quarter is not clear, and its alpha is just 1, so the faintest pixel must
    // count.
    writePicture("shape.png", 40, 40, [](int x, int y) { return x < 20 && y < 20 ? 0x01FFFFFFu : 0u; });
    load(R"(<UECanvas name='sea' ON AT(0 0 200 200)/>
        <UEButton name='ditu1' visible='true' AT(0 0 80 80)><layout style='NULL' img='shape.png'/></UEButton>
        <UEImageBox name='dalu1' ON AT(100 0 80 80)><layout style='NULL' img='absent.png'/></UEImageBox>)");
    const std::pair<engine::Point, const char*> cases[] = {
        {{10, 10}, "ditu1"}, {{30, 10}, "sea"}, {{10, 30}, "sea"}, {{50, 10}, "sea"}, {{170, 70}, "dalu1"}};
    for (const auto& [point, name] : cases) {
        tapAt(at(point.x, point.y));
        EXPECT_THAT(diary.take(), testing::HasSubstr(name)) << point.x << ", " << point.y;
    }
}

TEST_F(TouchTest, ADropReachesTheWindow) {
    load("<UECanvas name='item' ON AT(0 0 50 50)/><UECanvas name='slot' ON AT(200 0 50 50)/>");
    surface->getUENode("item")->setEnableDragDrop(true);
    surface->getUENode("slot")->setEnableAcceptDragDrop(true);
    drag(at(25, 25), at(225, 25));
    // Just the end is compared, as the drag also notes the touch phases before the drop.
    EXPECT_THAT(diary.take(), testing::EndsWith("item>slot"));
}

}  // namespace
