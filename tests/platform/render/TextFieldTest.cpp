/*
 * Types into a text field and checks its string, its drawing, its log and its tie to the input
 * method. The fixture is also the field's delegate: it answers each question with refuses and
 * keeps what the last reset reported. The delegate takes part only in the test that sets it.
 */
#include "platform/engine/text/TextField.h"

#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class TextFieldTest : public rig::RenderTest, public TextFieldDelegate {
public:
    bool onTextFieldInsertText(TextField*, std::string_view) override { return refuses; }
    bool onTextFieldDeleteBackward(TextField*, std::string_view) override { return refuses; }
    bool onTextFieldResetText(TextField*, std::string_view text, size_t length) override {
        reset = {std::string(text), length};
        return refuses;
    }

    // The placeholder is a solid block, so the pixel at the field's centre lies inside the glyph
    // and shows its plain colour.
    TextField* field = showAt(TextField::create("█", "song", 40), {100, 100});
    bool refuses = false;
    std::pair<std::string, size_t> reset;
};

TEST_F(TextFieldTest, TheMaximumCountsCharacters) {
    field->setMaxLength(5);
    field->insertText("一二三");
    // Three characters are in and five are allowed, so two of these four are taken and the later x
    // is dropped. Counting bytes would stop much sooner, as each of these characters takes three
    // in UTF-8.
    field->insertText("四五六七");
    field->insertText("x");
    EXPECT_EQ(field->getString(), "一二三四五");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "一二三四");

    // A lower maximum does not shorten the text already there, and an insert into text beyond it
    // goes in whole. resetText does cut, and logs the lengths before and after, 7 and 3.
    field->setMaxLength(3);
    field->insertText("ab");
    EXPECT_EQ(field->getString(), "一二三四ab");
    field->resetText("甲乙丙丁戊己庚");
    EXPECT_EQ(field->getString(), "甲乙丙");
    EXPECT_EQ(field->getCharCount(), 3);
    EXPECT_THAT(rig::loggedText(), HasSubstr("resetText: 7 3"));
}

TEST_F(TextFieldTest, ANewlineCutsTheTextAndEndsInputUnlessTheOwnerRefuses) {
    field->setDelegate(this);
    ASSERT_TRUE(field->attachWithIME());
    field->resetText("abc\ndef");
    // The delegate gets the text up to the newline, but the length of all that was passed in,
    // newline included.
    EXPECT_EQ(reset, std::pair(std::string("abc"), size_t{7}));

    // While the owner refuses, the text stays abc and the field stays attached, even for a lone
    // newline.
    refuses = true;
    field->resetText("");
    field->insertText("x\n");
    field->insertText("\n");
    field->deleteBackward();
    EXPECT_EQ(ime::attached(), field);

    refuses = false;
    // Only what stands before the newline is added, and input ends.
    field->insertText("d\ne");
    EXPECT_EQ(field->getString(), "abcd");
    EXPECT_EQ(ime::attached(), nullptr);
}

TEST_F(TextFieldTest, ShowsThePlaceholderInGreyAndNeverASecret) {
    EXPECT_EQ(pixel({100, 100}), 0x7F7F7Fu);
    field->insertText("█");
    EXPECT_EQ(pixel({100, 100}), 0xFFFFFFu);

    field->setSecureTextEntry(true);
    field->insertText("pw");
    field->markText("d");
    EXPECT_EQ(field->getString(), "█pw");
    EXPECT_THAT(rig::loggedText(), testing::Not(HasSubstr("pw")));
    field->clearString();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getShownText(), "●●●●");
}

}  // namespace
