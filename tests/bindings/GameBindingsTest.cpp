/*
 * Runs Lua snippets against classes bound from C++ and checks both sides: what the script returns,
 * and what the bound objects hold or draw afterwards. runLua gives a snippet's results as one line
 * joined by spaces, an empty string when there are none, and the error message when the snippet
 * fails. Globals set by one snippet are still there for the next in the same test, so an object
 * can be touched again after frames have run or its owner has gone. Scene tests find their nodes
 * again by tag.
 */
#include <lua.hpp>

#include <set>

#include "Classes/app/MainController.h"
#include "Classes/app/script/ScriptModules.h"
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/script/LuaClass.h"
#include "platform/engine/script/LuaEngine.h"
#include "platform/engine/text/Label.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/NetTest.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/controls/UIComponent.h"
#include "velorasoft/text/TextEditing.h"
#include "velorasoft/ui/UILayerRect.h"

namespace {

using rig::runLua;
using rig::Wire;
using testing::HasSubstr;

class GameBindingsTest : public rig::NetTest {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before the test's first snippet,
    // once the NetTest base is constructed.
    GameBindingsTest() { velora::startScripting(); }
};

TEST_F(GameBindingsTest, AScriptSendsAPackageAndReadsTheReply) {
    // The 64-bit number goes over as text because a Lua number is a double, exact only up to 2^53,
    // and 72057594037927937 is 2^56 + 1. The callback copies what it pops into heard; reply and
    // request stay in globals to be tried once their objects are gone.
    ASSERT_EQ(runLua(R"(request = NetPackage:packWithAutoSize()
                        request:pushU64("72057594037927937")
                        NetHandler:instance():invoke(0x7A00, 0x7A01, request, function(result, package)
                            reply, heard = package, {result, package:popUnitId(), package:popString()}
                        end))"),
              "");
    server.expect(0x7A00, Wire().u64(rig::entity(1, 1)));
    server.reply(0x7A01, Wire().u64(rig::entity(2, 3)).str("Ann"));
    // The unit id keeps all its digits: entity(2, 3) is 2 * 2^56 + 3. The leading 0 is the result
    // given to the callback.
    EXPECT_EQ(runLua("collectgarbage(); return unpack(heard)"), "0 144115188075855875 Ann");
    // The globals still hold the Lua side of both packages, but the C++ objects are destroyed, so
    // a call on either must raise an error.
    EXPECT_THAT(runLua("reply:popU16()"), HasSubstr("destroyed NetPackage"));
    EXPECT_THAT(runLua("request:pushU16(1)"), HasSubstr("destroyed NetPackage"));
}

TEST_F(GameBindingsTest, TheFrameworksToolsTakeAndGiveLuaValues) {
    // notes.txt is 3 + 1 + 3 = 7 bytes. The section is written Bag but asked for as bag, so its
    // lookup has to ignore case.
    rig::mountFiles({{"notes.txt", "one\ntwo"}, {"limits.ini", "[Bag]\nslots=40"}});
    runLua("require 'VeloraCom'");
    // Tables handed to Lua count from one, so 'aé'[2] is 233. Offsets into text count from zero,
    // and a length past the end is cut: utf8ToWS('abcd', 1, 9) gives bcd, then wsToUTF8 with 1, 9
    // leaves cd. A CMD5 added to itself equals an empty one, as with exclusive or. unzipData
    // answers junk with nil, while stringToU32 and read put a success flag before the value.
    const std::pair<const char*, const char*> cases[] = {
        {"return loadData('notes.txt').size, loadAllTextLine('notes.txt')[2], loadAllTextLine('absent')", "7 two nil"},
        {"return unzipData(zipData('abc').data).data, unzipData('junk')", "abc nil"},
        {"return GlobalConfig:addConfig('limits.ini'):GetLongValue('bag', 'slots')", "40"},
        {"return StringConvert:utf8ToWS('aé')[2], StringConvert:wsToUTF8{97, 233}", "233 aé"},
        {"return StringConvert:wsToUTF8(StringConvert:utf8ToWS('abcd', 1, 9), 1, 9)", "cd"},
        {"return StringConvert:narrow(StringConvert:widen('ab', 'C'), 'C')", "ab"},
        {"local sum = CMD5(getMd5WithString('a')); return sum == CMD5(), sum + sum == CMD5()", "false true"},
        {"return _httoi('1f'), getRandomI(3, 3), stringToU32('12')", "31 3 true 12"},
        {"return TextReader('5,6'):read()", "true 5"},
    };
    for (const auto& [code, result] : cases) {
        EXPECT_EQ(runLua(code), result) << code;
    }
    // The ini belongs to GlobalConfig: releasing that destroys it, though the local still refers
    // to it, and the next use raises an error naming its class.
    EXPECT_THAT(
        runLua("local ini = GlobalConfig:addConfig('limits.ini'); GlobalConfig:release(); ini:GetString('a', 'b')"),
        HasSubstr("destroyed IniSimpleToolA"));
}

TEST_F(GameBindingsTest, AScriptHandsALinkDialogsDataOnWithoutOwningIt) {
    // No link data was set, so the null pointer reads as nil in Lua. The script releases the
    // dialog because createPopUpUI leaves a reference with its caller.
    EXPECT_EQ(runLua("local dialog = PopUpNodeWithLink:createPopUpUI('yes', 'no', 'hi')\n"
                     "local data = dialog:getLinkData(); dialog:release(); return data"),
              "nil");
    // Only the address matters. It lies on the test's own stack, so neither dialogs nor script may
    // free it or count references on it.
    int marker = 0;
    using Dialog = engine::Ref<velora::PopUpNodeWithLink>;
    const Dialog from = Dialog::adopt(velora::PopUpNodeWithLink::createPopUpUI("yes", "no", "a", nullptr, nullptr));
    const Dialog to = Dialog::adopt(velora::PopUpNodeWithLink::createPopUpUI("yes", "no", "b", nullptr, nullptr));
    from->setLinkData(&marker);
    ASSERT_EQ(runLua("function passLinkData(from, to) to:setLinkData(from:getLinkData()) end"), "");
    engine::LuaEngine* lua = engine::LuaEngine::getDefault();
    // The function goes on the Lua stack first, then its arguments from left to right;
    // executeFunction is told how many arguments there are.
    lua_getglobal(lua->getLuaState(), "passLinkData");
    lua->pushObject(from.get(), engine::lua::classOf<velora::PopUpNodeWithLink>());
    lua->pushObject(to.get(), engine::lua::classOf<velora::PopUpNodeWithLink>());
    lua->executeFunction(2);
    EXPECT_EQ(to->getLinkData(), &marker);
}

/// With the sample's files and a screen.
class GameFilesBindingsTest : public rig::GameTest {};

TEST_F(GameFilesBindingsTest, AScriptSetsTheWarningIconsAndReadsWhatASceneFileNamed) {
    // Index 6 names the same element here and in the C++ check below: a member array is not
    // shifted to Lua's counting from one. manorMatureTip is not written and must still read false.
    EXPECT_EQ(runLua(R"(local record = MainController.userData
                        record.mailTipCount, record.levelUpTip, record.equipBreakFlag[6] = 2, true, 1
                        return record.mailTipCount, record.manorMatureTip, record.equipBreakFlag[6])"),
              "2 false 1");
    const velora::UserData& record = *velora::MainController::userData;
    EXPECT_EQ(std::tuple(record.mailTipCount, record.levelUpTip, record.equipBreakFlag[6]), std::tuple(2, true, 1));

    // layer is global so that the last check can use it again. pairs visits a table in no fixed
    // order, so the strings are sorted to give one predictable text.
    EXPECT_EQ(runLua(R"(layer = SceneBuilderBaseLayer:create()
                        layer:loadFile("npcmenu.ccbi")
                        local buttons = {}
                        for name, button in pairs(layer.m_Buttonlist) do
                            buttons[#buttons + 1] = name .. "=" .. button:getTag()
                        end
                        table.sort(buttons)
                        return table.concat(buttons, " "), layer.m_Nodelist.portrait ~= nil)"),
              "TapButtonClose=1 TapButtonSlot1=3 TapButtonSlot2=4 TapButtonSlot3=5 TapButtonSpare=2 true");
    EXPECT_THAT(runLua("layer.m_Nodelist = {}"), HasSubstr("cannot be set"));
}

// A label that a script makes or colours passes the door that every text's colour passes: pure red in a black outline,
// given when it is made, set with its outline or set alone, is drawn in the readable red; on a light outline, or on
// nothing that is known, it is drawn as sent.
TEST_F(GameFilesBindingsTest, AScriptsLabelsAreDrawnInTheReadableFormOfTheirColours) {
    // The five cases are: red on black when made; white on black, then both set; white on black,
    // then red set alone, so the first outline must be remembered; red on white; and no outline.
    // Their tags run from 7321 to 7325.
    ASSERT_EQ(runLua(R"(local scene = engine.Director:instance():getRunningScene()
                        local labels = {
                            engine.Label:labelWithStringCBG("Foe", "", 18, 2, 0xFF0000, 0),
                            engine.Label:labelWithStringCBG("Ann", "", 18, 2, 0xFFFFFF, 0),
                            engine.Label:labelWithStringCBG("Busy", "", 18, 2, 0xFFFFFF, 0),
                            engine.Label:labelWithStringCBG("Note", "", 18, 2, 0xFF0000, 0xFFFFFF),
                            engine.Label:create("Hit", "", 18),
                        }
                        labels[2]:setColorCBG(0xFF0000, 0)
                        labels[3]:setColor(engine.Color3B(255, 0, 0))
                        labels[5]:setColor(engine.Color3B(255, 0, 0))
                        for index, label in ipairs(labels) do scene:addChild(label, 0, 7320 + index) end)"),
              "");
    const uint32_t expected[] = {velora::UtilExt::kTextRed, velora::UtilExt::kTextRed, velora::UtilExt::kTextRed,
                                 0xFF0000, 0xFF0000};
    // index counts from one as ipairs does: label 3 has tag 7323 and is held against expected[2].
    // No frame is run first, so the colour must be right as soon as it is set.
    for (int index = 1; index <= 5; ++index) {
        const auto* label = engine::Director::instance().getRunningScene()->getChildByTag<engine::Label>(7320 + index);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor().toRGB(), expected[index - 1]) << "label " << index;
    }
}

// A script's label, a button's caption in its selected colour and an input's letters, coloured before they lie on a
// panel, pass the same door once they lie on one: pure red on a dark panel is drawn in the readable red. Each is judged
// again from the colour it was given whenever its ground changes: moved onto a pale panel, the label is drawn as given.
TEST_F(GameFilesBindingsTest, AScriptsTextsColouredBeforeTheyLieOnAPanelAreJudgedThereAndAgainWhenTheyMove) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    for (const auto& [tag, face] : {std::pair(7400, vl::COLOR_BLACK), std::pair(7401, vl::COLOR_WHITE)}) {
        auto* panel = engine::make<ui::UIComponent>();
        panel->setLayerRect(vl::UILayerRect::createWithColor(face, face));
        scene->addChild(panel, 0, tag);
    }
    // Children take tags 1 to 4 in list order. The input takes a Color3B of bytes and the area a
    // Color of fractions, so 255 and 1 are the same full red. The button's caption starts white
    // and turns red through selected(), called once it lies on the panel.
    ASSERT_EQ(runLua(R"(require "VeloraCom"
                        local scene = engine.Director:instance():getRunningScene()
                        local dark = scene:getChildByTag(7400)
                        label = engine.Label:create("Hit", "", 18)
                        label:setColor(engine.Color3B(255, 0, 0))
                        local button = UIButtonControl:create()
                        button:setText("Go", engine.Color3B(255, 255, 255), 18, "")
                        button:setSelectColor(engine.Color3B(255, 0, 0))
                        local input = TextInputUI:node("Name", engine.Size(200, 40))
                        input:setStyle(engine.Color3B(255, 0, 0), "", 18, engine.TextAlignment.Left, "")
                        local area = TextInputAreaUI:node(200, 80)
                        area:setStyle(Color(1, 0, 0, 1), "", 18, TextAnchor.Left)
                        for index, text in ipairs({label, button, input, area}) do dark:addChild(text, 0, index) end
                        button:selected())"),
              "");
    const auto* label = scene->getChildByTag(7400)->getChildByTag<engine::Label>(1);
    EXPECT_EQ(label->getColor().toRGB(), 0xFF0000u) << "as given before it lay on the panel";
    // The ground is judged while frames run, not inside addChild, so the check above still sees
    // the plain red.
    frames();
    const engine::Node& dark = *scene->getChildByTag(7400);
    EXPECT_EQ(label->getColor().toRGB(), velora::UtilExt::kTextRed.rgb);
    // A cast to a reference throws if the caption is no Label, so the test fails here instead of
    // reading through a null pointer.
    const auto& caption = dynamic_cast<const engine::Label&>(*dark.getChildByTag<ui::UIButtonControl>(2)->getLabel());
    EXPECT_EQ(caption.getColor().toRGB(), velora::UtilExt::kTextRed.rgb);
    EXPECT_EQ(dark.getChildByTag<velora::TextInputUI>(3)->getTextField()->getColor().toRGB(),
              velora::UtilExt::kTextRed.rgb);
    // The mask drops the alpha byte, leaving the three colour bytes to compare.
    EXPECT_EQ(dark.getChildByTag<velora::TextInputAreaUI>(4)->getTextAttribute().color.toARGB() & 0xFFFFFF,
              velora::UtilExt::kTextRed.rgb);

    // retain keeps the label alive between its two parents; release waits until the white panel
    // holds it.
    ASSERT_EQ(runLua(R"(local scene = engine.Director:instance():getRunningScene()
                        label:retain()
                        label:removeFromParent(false)
                        scene:getChildByTag(7401):addChild(label, 0, 1)
                        label:release())"),
              "");
    frames();
    EXPECT_EQ(scene->getChildByTag(7401)->getChildByTag<engine::Label>(1)->getColor().toRGB(), 0xFF0000u);
}

// A button's selected and unselected colours are set on a caption that may already be drawn in the door's readable
// red: they are only taken when the button turns, so the caption is still judged from the colour it was given, and
// moved onto a pale panel it is drawn as given, not in the red of the dark one.
TEST_F(GameFilesBindingsTest, AButtonsSelectedColoursLeaveItsCaptionJudgedFromTheColourItWasGiven) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    for (const auto& [tag, face] : {std::pair(7410, vl::COLOR_BLACK), std::pair(7411, vl::COLOR_WHITE)}) {
        auto* panel = engine::make<ui::UIComponent>();
        panel->setLayerRect(vl::UILayerRect::createWithColor(face, face));
        scene->addChild(panel, 0, tag);
    }
    ASSERT_EQ(runLua(R"(require "VeloraCom"
                        local scene = engine.Director:instance():getRunningScene()
                        button = UIButtonControl:create()
                        button:setText("Go", engine.Color3B(255, 0, 0), 18, "")
                        scene:getChildByTag(7410):addChild(button, 0, 1))"),
              "");
    frames();
    // Looks the button up afresh under the given panel, since it changes parents during the test.
    const auto caption = [&](int panel) -> const engine::Label& {
        return dynamic_cast<const engine::Label&>(
            *scene->getChildByTag(panel)->getChildByTag<ui::UIButtonControl>(1)->getLabel());
    };
    // The last check depends on this one: the caption must first be drawn in the readable red for
    // the move to show anything.
    ASSERT_EQ(caption(7410).getColor().toRGB(), velora::UtilExt::kTextRed.rgb);
    // Both setters run while the caption is drawn in the readable red. Had either taken that drawn
    // colour for the given one, it would follow the button onto the white panel.
    ASSERT_EQ(runLua(R"(local scene = engine.Director:instance():getRunningScene()
                        button:setSelectColor(engine.Color3B(255, 255, 255))
                        button:setUnSelectColor(engine.Color3B(255, 0, 0))
                        button:retain()
                        button:removeFromParent(false)
                        scene:getChildByTag(7411):addChild(button, 0, 1)
                        button:release())"),
              "");
    frames();
    EXPECT_EQ(caption(7411).getColor().toRGB(), 0xFF0000u) << std::hex << caption(7411).getColor().toRGB();
}

// A script's text may hold what a frame brought: what it lays out as markup is kept to a chat line's letters.
TEST_F(GameFilesBindingsTest, AScriptsMarkupShowsNoLargerThanAChatLine) {
    ASSERT_EQ(runLua(R"(local shown = TextShow:node(400)
                        shown:setXMLText('<f size="20">Hi:<f size="3000">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>')
                        engine.Director:instance():getRunningScene():addChild(shown, 0, 7310))"),
              "");
    const engine::Node* shown = engine::Director::instance().getRunningScene()->getChildByTag(7310);
    ASSERT_NE(shown, nullptr);
    // Both sizes must be found: 20 passes unchanged, and 3000 is cut to 32 instead of being
    // dropped with its text.
    EXPECT_EQ(rig::letterSizes(*shown), (std::set<float>{20, 32}));
}

// The same for the framework's rich texts, each way a script lays out markup in them.
TEST_F(GameFilesBindingsTest, AScriptsMarkupInARichTextShowsNoLargerThanAChatLine) {
    // The same markup goes in four ways: as an attributed string, by appendXMLText on a layer and
    // on a box, and by initWithXMLText. A way without the limit would show 3000 under its own tag.
    ASSERT_EQ(runLua(R"(require "VeloraCom"
                        local markup = '<f size="20">Hi:<f size="3000">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>'
                        local scene = engine.Director:instance():getRunningScene()
                        local made = SimpleTextLayer:node()
                        made:appendText(AttributedString:createFromMarkup(markup))
                        scene:addChild(made, 0, 7311)
                        local appended = SimpleTextLayer:node()
                        appended:appendXMLText(markup)
                        scene:addChild(appended, 0, 7312)
                        local boxed = SimpleTextBox:node(400, 100)
                        boxed:appendXMLText(markup)
                        scene:addChild(boxed, 0, 7313)
                        local started = SimpleTextLayer:node()
                        started:initWithXMLText(markup)
                        scene:addChild(started, 0, 7314))"),
              "");
    for (const int tag : {7311, 7312, 7313, 7314}) {
        SCOPED_TRACE(tag);
        const auto* shown =
            dynamic_cast<const vl::RichTextHolder*>(engine::Director::instance().getRunningScene()->getChildByTag(tag));
        ASSERT_NE(shown, nullptr);
        std::set<float> sizes;
        // Reads the sizes from the styles stored with the text, not from drawn letters; the set
        // folds repeats.
        for (const vl::TextAttribute& style : shown->getTextLayer()->getText().getAttributes()) {
            sizes.insert(style.size);
        }
        EXPECT_EQ(sizes, (std::set<float>{20, 32}));
    }
}

}  // namespace
