/*
 * Follows forms and message boxes through their life: loading, showing, hiding, destroying, and
 * their dealings with the form manager, notifications and the tutorial's listener. Forms from
 * newForm write each event to the diary under a short name, so a test reads the order of events as
 * one line of words. Time is advanced by hand with frames or pass, and what a form does at once
 * can be told from what it does later by where the diary is taken. The message box is shared and
 * set up through static calls, so its tests have a fixture of their own.
 */
#include "platform/engine/services/NotificationCenter.h"
#include "tests/ui/LayoutTest.h"
#include "ui/forms/SimpleMessageBox.h"
#include "ui/forms/VLForm.h"

namespace {

using namespace ui;

struct FormsTest : rig::LayoutTest {
    FormsTest() { write("form.gui.xml", "<UEButton name='ok' ON AT(10 10 100 40)/>"); }

    VLForm* newForm(const std::string& layout = "form.gui.xml") {
        auto* form = new VLForm(layout);
        // Only the first entry spells out the pair, and the others take their type from it. The
        // name is captured by value, as the list is gone once the loop ends.
        for (const auto& [event, name] : {std::pair(&form->eventInit, "init"),
                                          {&form->eventWillShow, "showing"},
                                          {&form->eventDidShow, "shown"},
                                          {&form->eventWillHide, "hiding"},
                                          {&form->eventDidHide, "hidden"},
                                          {&form->eventDestroy, "destroyed"},
                                          {&form->eventBackToForeground, "foreground"}}) {
            *event += [this, name](VLForm*) { diary.note(name); };
        }
        return form;
    }
};

TEST_F(FormsTest, AHiddenFormIsLoadedAnewWithOneScreen) {
    const engine::Ref<VLForm> form = newForm();
    // Shown again at once, and after three frames in which the old screen can go. Both must load
    // the layout anew and leave a single "ok" on view.
    for (const int framesHidden : {0, 3}) {
        form->show(layer);
        form->hide();
        frames(framesHidden);
        // Drops the notes of the first showing and hiding, so that only the second showing is
        // compared.
        diary.take();
        form->show(layer);
        frames(3);
        EXPECT_EQ(diary.take(), "init showing shown");
        EXPECT_EQ(count("ok"), 1u);
    }
    // One reference is the test's own, and the other is given up when the form is destroyed.
    EXPECT_EQ(form->getReferenceCount(), 2);
    form->destory();
    frames(2);
    EXPECT_EQ(diary.take(), "hiding hidden destroyed");
    EXPECT_EQ(form->getReferenceCount(), 1);
}

TEST_F(FormsTest, AnAnimatedFormIsDestroyedWhenItHasLeft) {
    layer->eventChildRemoved += [this](VLFormBase*) { diary.note("removed"); };
    // A weak pointer does not keep the form alive, so it can show at the end that the form is
    // gone.
    const engine::Weak<VLForm> form = newForm();
    form->setAppear(velora::UIAppear::createLeftRighAnimation(0.2f, 0.2f));
    form->show(layer);
    EXPECT_TRUE(form->isShowAppear());
    EXPECT_EQ(diary.take(), "init showing");
    // Longer than the 0.2 seconds of the animation. "shown" is noted only when that has run, and
    // "hidden" likewise waits for the way out.
    pass(0.5f);
    form->setClosed();
    EXPECT_EQ(diary.take(), "shown hiding");
    pass(0.5f);
    EXPECT_EQ(diary.take(), "hidden removed destroyed");
    EXPECT_FALSE(form);
}

TEST_F(FormsTest, AFormHearsNotificationsOnlyWhileItLives) {
    VLForm* form = newForm();
    form->eventNotificate += [this](engine::Object*) { diary.note("told"); };
    form->addObserver("news");
    form->show(layer);
    const auto post = [] {
        engine::NotificationCenter::instance().post("news");
        engine::NotificationCenter::instance().post(engine::kEventComeToForeground);
    };
    post();
    close(form);
    // The form is gone, so neither notification may add a note. A form closed in this way is
    // destroyed without "hiding" or "hidden".
    post();
    EXPECT_EQ(diary.take(), "init showing shown told foreground destroyed");
}

TEST_F(FormsTest, AFormWithoutItsLayoutStillShowsAndGoes) {
    VLForm* form = newForm("absent.gui.xml");
    form->show(layer);
    // There is nothing to load, so even a direct call notes no "init", and the hiding that follows
    // is silent too.
    form->initialise();
    form->hide();
    EXPECT_FALSE(form->resize(10, 10));
    EXPECT_EQ(form->getWidth(), 0u);
    close(form);
    EXPECT_EQ(diary.take(), "showing shown destroyed");
}

TEST_F(FormsTest, TheManagerKeepsAFormUntilItIsReplacedOrLeavesTheScene) {
    const VLFormManage& manager = *VLFormManage::getInstance();
    newForm()->addManage("shop");
    frames();
    VLForm* second = newForm();
    // The new form is shown before the old one under the same key is destroyed, as the order of
    // the notes tells.
    second->addManage("shop");
    EXPECT_EQ(diary.take(), "init showing shown init showing shown destroyed");
    EXPECT_EQ(manager.getVLForn("shop"), second);

    close(add(second));
    EXPECT_EQ(diary.take(), "hiding hidden destroyed");
    EXPECT_FALSE(manager.getVLForn("shop"));
}

TEST_F(FormsTest, TheTutorialHearsOfNewWindowsAndFindsThem) {
    struct Guide : VLFormBase, AddVLFormBaseListener, rig::Diary {
        void addVLFormBase(VLFormBase*, engine::Node* node) override { note(std::to_string(node->getTag())); }
        bool checkController(VLFormBase* form) override { return form->getTag() == 7; }
    } guide;
    VLFormBase::registeredAddVLFormBaseListener(&guide);
    // Registered twice on purpose of the check below: each window must still be announced once, as
    // "5 6 7".
    VLFormBase::registeredAddVLFormBaseListener(&guide);
    VLFormBase* first = VLFormBase::create();
    VLFormBase* second = VLFormBase::create();
    VLFormBase* page = VLFormBase::create();
    layer->addComponent(first, 0, 5, false);
    // The last argument hides the forms already there, so the first is no longer visible.
    layer->addComponent(second, 0, 6, true);
    second->addComponent(page, 0, 7, false);
    EXPECT_EQ(guide.take(), "5 6 7");
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(VLFormBase::sm_pLastAddedNode.get(), page);
    // The form that the guide accepts has tag 7 and sits under the second form. The search in the
    // first form misses it, and the search from its father finds it.
    EXPECT_FALSE(first->getControllerByObject(&guide));
    EXPECT_EQ(first->getControllerByObjectFromFather(&guide), page);

    first->eventPlayerHelp += [&](int id) { first->setPlayerHelpNode(id == 12 ? page : nullptr); };
    EXPECT_EQ(first->getPlayerHelpNode("12"), page);
    // The handler names a node only for 12. A text that is no number still gives the page found
    // before.
    EXPECT_EQ(first->getPlayerHelpNode("word"), page);

    layer->addComponent(engine::Node::create());
    layer->clearChild();
    // A cleared form counts as open until frames have passed. The plain node is no form and
    // outlasts the clearing, which leaves one child.
    EXPECT_TRUE(VLFormBase::checkIsOpen(7));
    frames(2);
    EXPECT_FALSE(VLFormBase::checkIsOpen(7));
    EXPECT_EQ(layer->getChildrenCount(), 1);
    EXPECT_FALSE(VLFormBase::sm_pLastAddedNode);
}

struct MessageBoxTest : rig::LayoutTest, UECompTouchListener {
    MessageBoxTest() {
        write("box.gui.xml", R"(<UELabel name='title' ON AT(0 0 400 40) text='Notice'/><UECanvas name='content' ON/>
            <UEButton name='left' lock='' enable='true' AT(0 200 90 40)/>
            <UEButton name='centre' lock='' enable='true' AT(100 200 90 40)/>
            <UEButton name='right' lock='' enable='true' AT(200 200 90 40)/>)");
        SimpleMessageBox::setConfigName("box.gui.xml");
        // The names go in as left, right, centre, content and title, which is not the order of the
        // buttons in the layout. These settings are static, and putBackTheWidgets destroys the box
        // that holds them between tests.
        SimpleMessageBox::setUEName("left", "right", "centre", "content", "title");
    }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override {
        // Only the left button means "yes". The listener closes the box itself, from within the
        // touch.
        diary.note(name == SimpleMessageBox::getLeftBtnName() ? "yes" : "no");
        SimpleMessageBox::cleanMessageBox();
    }
};

TEST_F(MessageBoxTest, TwoButtonsAreAnsweredToTheListener) {
    add(SimpleMessageBox::showMessageBox("Update now?", "Update", SimpleMessageBox::kOkCancel, this));
    // The title given replaces "Notice" from the layout, and the centre button adds no caption.
    EXPECT_EQ(text("root"), "Update Update now? Ok Cancel");
    tap("right");
    frames();
    EXPECT_EQ(diary.take(), "no");
    EXPECT_FALSE(sees("root"));
}

TEST_F(MessageBoxTest, ABoxClosesItselfAndNeverAnotherScreen) {
    SimpleMessageBox::setOkCancelPath("ui_edit/res/green.png", "");
    // Without a title the layout's own "Notice" stays, and without a listener the centre button
    // closes the box.
    add(SimpleMessageBox::showMessageBox("No connection"));
    EXPECT_EQ(text("root"), "Notice No connection");
    EXPECT_EQ(pixel(at(110, 210)), rig::kGreen);
    tap("centre");
    frames();
    EXPECT_FALSE(sees("root"));
    EXPECT_EQ(SimpleMessageBox::getInstance()->getSurfaceId(), -1);

    close(add(SimpleMessageBox::showMessageBox("Gone with its scene")));
    // The box went with its scene, and the new screen takes over the freed id. Cleaning up by a
    // remembered id would close this stranger.
    const UESurfaceNode* heirOfTheId = open("");
    SimpleMessageBox::cleanMessageBox();
    EXPECT_FALSE(heirOfTheId->getClose());
}

}  // namespace
