/*
 * Drives a one-line input and a text area through the host's entry points, as a platform keyboard
 * would, and checks text, focus, opacity and pixels. The fixture listens to both inputs and logs
 * each attachment and detachment in `events`, so tests can compare whole sequences. The stage owns
 * the inputs, and the fixture just watches them.
 */
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/velorasoft/ui/StageTest.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/text/SimpleTextInputArea.h"

namespace {

namespace host = engine::host;
using testing::ElementsAre;

struct TextInputTest : rig::StageTest, vl::IMEListener {
    TextInputTest() {
        useBlockGlyphs();
        line->setEnable(true);
        line->addIMEListener(this);
        area->setEnable(true);
        area->setPosition(200, 0);
        area->setTextStyle({vl::COLOR_RED, 20, "song"});
        area->addIMEListener(this);
        frames();
    }
    // The body runs before the members are destroyed, so an input that reports a detachment while
    // it is removed still finds `events`.
    ~TextInputTest() override { stage->removeAllChildren(); }

    void attachWithIME(vl::UICompoment* input) override { events.push_back(input == line ? "+line" : "+area"); }
    void detachWithIME(vl::UICompoment* input) override { events.push_back(input == line ? "-line" : "-area"); }

    void tapLine() { tapAt(at(50, 50)); }
    void tapArea() { tapAt(at(250, 50)); }

    // Weak, so that a test can see an input expire once it leaves the stage. The base class has
    // made the stage by the time these initialisers add to it.
    engine::Weak<vl::SimpleTextInput> line = add(engine::make<vl::SimpleTextInput>("Name", "song", 20));
    engine::Weak<vl::SimpleTextInputArea> area = add(vl::SimpleTextInputArea::node(100, 100));
    std::vector<std::string> events;
};

TEST_F(TextInputTest, ALineCountsCharactersAndEndsAtEnter) {
    line->setMaxCharCount(3);
    tapLine();
    host::insertText("一二");
    // One place is left of three, so just the first of these two characters goes in, and the next
    // insertion finds the line full.
    host::insertText("三四");
    host::insertText("五");
    EXPECT_EQ(line->getText(), "一二三");

    host::insertText("\n");
    // Enter has detached the line, so this letter must reach no input.
    host::insertText("x");
    EXPECT_EQ(engine::ime::attached(), nullptr);
    EXPECT_EQ(text("SimpleTextInput"), "一二三");
    EXPECT_THAT(events, ElementsAre("+line", "-line"));
}

TEST_F(TextInputTest, AnInputWhoseKeyboardClosedOpensItAgainAtTheNextTap) {
    // Typing, the keyboard closing by itself, and one tap that must take the next typing.
    const auto typeAcrossAClose = [](const auto& tap, const std::string& first) {
        tap();
        host::insertText(first);
        // The empty text that comes with a close must not replace what was typed: "a" and "b" have
        // to survive it for "abc" to come out.
        host::inputControlFinished(engine::InputControlEvent::Close, "");
        tap();
        host::insertText("c");
    };
    tapLine();
    host::insertText("a\n");  // Enter closes a line's keyboard
    typeAcrossAClose([this] { tapLine(); }, "b");
    EXPECT_EQ(line->getText(), "abc");
    EXPECT_EQ(stage->getFocuse(), line.get());

    typeAcrossAClose([this] { tapArea(); }, "d");
    EXPECT_EQ(area->getString(), "dc");
    EXPECT_EQ(stage->getFocuse(), area.get());
    // The line opens three times: for "a", for "b" and after the close. The third "-line" comes
    // from moving to the area, which then closes once and opens again.
    EXPECT_THAT(events, ElementsAre("+line", "-line", "+line", "-line", "+line", "-line", "+area", "-area", "+area"));
}

TEST_F(TextInputTest, ALineFlashesWhileItIsEditedUnlessItWasEmptied) {
    tapLine();
    host::insertText("é");
    frames(5);
    EXPECT_LT(line->getTextField()->getOpacity(), 255);
    // "é" takes two bytes, yet one deletion has to empty the line, or it would go on flashing.
    host::deleteBackward();
    frames(5);
    EXPECT_EQ(line->getTextField()->getOpacity(), 255);
    host::insertText("a");
    frames(5);
    EXPECT_LT(line->getTextField()->getOpacity(), 255);
    tapLine();
    EXPECT_EQ(line->getTextField()->getOpacity(), 255);
}

TEST_F(TextInputTest, TheKeyboardFollowsTheFocusAndTheHostsEditor) {
    tapLine();
    host::inputControlFinished(engine::InputControlEvent::Ok, "Ann");
    tapArea();
    host::inputControlFinished(engine::InputControlEvent::Ok, "a\nb");
    // This close follows an Ok that already brought the text. It must neither clear "a\nb" nor
    // lead to a second "-area".
    host::inputControlFinished(engine::InputControlEvent::Close, "");
    EXPECT_EQ(line->getText(), "Ann");
    EXPECT_EQ(area->getString(), "a\nb");
    EXPECT_THAT(events, ElementsAre("+line", "-line", "+area", "-area"));
}

TEST_F(TextInputTest, HidingTheKeyboardEndsInputOnOnePlatformOnly) {
    for (const auto tapInput : {&TextInputTest::tapLine, &TextInputTest::tapArea}) {
        (this->*tapInput)();
        // Android has to come first: hiding the keyboard there leaves the input attached, which
        // the turn of platform 5 needs in order to show a detachment.
        for (const int platform : {engine::Application::kPlatformAndroid, 5}) {
            engine::Application::setTargetPlatform(platform);
            host::keyboardChanged(engine::KeyboardEvent::WillShow, {});
            host::keyboardChanged(engine::KeyboardEvent::DidHide, {});
            EXPECT_EQ(engine::ime::attached() == nullptr, platform == 5);
        }
    }
}

TEST_F(TextInputTest, AnInputMayBeFreedWhenItIsLeft) {
    // Each handler frees the input from within its own detachment, so the input's code must
    // survive losing its last owner there. Enter leaves the line; the second tap on the area
    // leaves the area.
    line->detachDelegate += [](vl::SimpleTextInput* input) { input->removeFromParent(); };
    area->detachDelegate += [](vl::SimpleTextInputArea* input) { input->removeFromParent(); };
    tapLine();
    host::insertText("a\n");
    tapArea();
    tapArea();
    EXPECT_TRUE(line.expired());
    EXPECT_TRUE(area.expired());
    EXPECT_EQ(engine::ime::attached(), nullptr);
}

TEST_F(TextInputTest, AnAreaRefusesWhatWouldPassItsMaximum) {
    area->SetMaxCount(5);
    tapArea();
    // Text is judged in pieces around line breaks. "一" and the break make 2 of 5, and "dropped"
    // would make 9, so that piece is refused whole.
    host::insertText("一\ndropped");
    host::insertText("2345");
    EXPECT_EQ(area->getString(), "一\n");
    // "234" brings the count from 2 to 5 and the break after it is refused, so the deletion takes
    // the "4". A reset, by contrast, cuts a long text to the maximum.
    host::insertText("234\n");
    host::deleteBackward();
    EXPECT_EQ(area->getString(), "一\n23");
    host::resetText("abcdefgh");
    EXPECT_EQ(host::contentText(), "abcde");
}

TEST_F(TextInputTest, TheCaretPulsesAfterTheLastCharacter) {
    tapArea();
    EXPECT_NE(screenshot().at(201, 19), 0u);
    host::insertText("12");
    frames(4);
    const auto bright = screenshot();
    // Two block glyphs of 10 pixels each fill x 200 to 219 in red, so x 221 can show nothing but
    // the caret, white at first and black nine frames later.
    EXPECT_EQ(bright.at(219, 10), 0xFF0000u);
    EXPECT_EQ(bright.at(221, 10), 0xFFFFFFu);
    frames(9);
    EXPECT_EQ(screenshot().at(221, 10), 0u);
}

}  // namespace
