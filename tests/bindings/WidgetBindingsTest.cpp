/*
 * Drives forms, tabs and message boxes from Lua and checks them by tapping and by looking for
 * names on the screen. The fixture hands Lua an open form as the global layer, where snippets put
 * what they create. Handlers write words into one Lua list, which notes() reads as a line of text,
 * so the order of events can be compared.
 */
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/script/ScriptBridge.h"

namespace {

using rig::runLua;

/// Scripts get a y-down `layer`, and `note(word)`, which makes a handler that writes the word down.
class WidgetBindingsTest : public rig::GameTest {
protected:
    WidgetBindingsTest() : GameTest({1280, 720}) {
        // Test.setLayer must exist before the invoke below calls it by name. note(word) only makes
        // a handler; note(word)() writes at once.
        runLua(R"(require "VeloraCom"
                  notes = {}
                  function note(word) return function() notes[#notes + 1] = word end end
                  Test = {setLayer = function(node) layer = node end})");
        velora::ScriptBridge::getInstance()->invoke("Test.setLayer", open(ui::VLFormBase::create()));
    }

    // Swaps in a new table, so each call reports what came since the last. Older handlers keep
    // working because they look notes up when they run.
    static std::string notes() { return runLua("local old = notes; notes = {}; return unpack(old)"); }
};

TEST_F(WidgetBindingsTest, AFormIsShownHiddenShownAgainAndDestroyed) {
    // retain keeps the form alive for the second script, whose close handler releases it.
    ASSERT_EQ(runLua(R"(form = VLForm:new("sample/gallery.gui.xml")
        form:retain()
        for _, step in ipairs{"Init", "WillShow", "DidShow", "WillHide", "DidHide", "Destroy"} do
            form["event" .. step]:addScriptHandler(note(step))
        end
        form:show(layer)
        form:hide()
        return form:isVisible())"),
              "false");
    frames(3);
    EXPECT_FALSE(sees("tab1"));
    EXPECT_EQ(notes(), "Init WillShow DidShow WillHide DidHide");

    ASSERT_EQ(runLua(R"(form:show(layer)
        form.eventComponentTouched:addScriptHandler(note("form"))
        local close = form:getSurfaceNode():getUEButton("close")
        close.eventTouched:addScriptHandler(function(button) note(button:getName())(); form:destory(); form:release() end)
        collectgarbage())"),
              "");
    EXPECT_EQ(count("tab1"), 1u);
    tap("close");
    frames(3);
    // Init does not come again on the second show. The form hears the touch before the button
    // does, and destory hides a shown form before Destroy.
    EXPECT_EQ(notes(), "Init WillShow DidShow form close WillHide DidHide Destroy");
    EXPECT_EQ(runLua("return tolua.isnull(form)"), "true");
}

TEST_F(WidgetBindingsTest, AScriptGroupsTheGallerysTabsAndAddsAButtonOfItsOwn) {
    ASSERT_EQ(runLua(R"(local decoder = UEEditDecode:getInstance()
        local tabs = decoder:createFromFile("sample/gallery.gui.xml")
        local page = decoder:createFromFile("sample/gallery_page.gui.xml")
        page:setTouchEnable(false)
        layer:addComponent(tabs)
        layer:addComponent(page)
        UEPToggleButton:mutexCheckedState(tabs:getTypeNodes("UEPToggleButton"), note("tab"))
        tabs:getUEToggleButton("tab2"):setSelected(true)

        local button = UIContainer:containerWithSize(60, 60)
        button:setMoveType(kUIContainerTouchClick, -130)
        button:setEventActionByTag(7, nil, "mine")
        button.eventActionTouched:addScriptHandler(function(source, event)
            note(event.action:toString() .. event.action.actionData)()
        end)
        layer:addComponent(button))"),
              "");
    tap("tab1");
    // The script gave its container no name, so it is found by its class name. Its action notes
    // mine joined to its tag, 7.
    tap("UIContainer");
    EXPECT_EQ(notes(), "tab mine7");
    EXPECT_FALSE(node<ui::UEPToggleButton>("tab2")->getSelected());
    saveScreenshot("gallery");
}

TEST_F(WidgetBindingsTest, AScriptShowsTheStartUpMessageBox) {
    ASSERT_EQ(runLua("layer:addComponent(SimpleMessageBox:showMessageBox('An update is ready.', 'Update', 3))"), "");
    EXPECT_EQ(text("neikuang"), "An update is ready.");
    saveScreenshot("message-box");
    tap("msgbox_leftbtn");
    frames();
    EXPECT_FALSE(sees("neikuang"));
}

}  // namespace

TEST_F(WidgetBindingsTest, AScriptWalksTheElementsOfALayout) {
    // Children count from zero: with a childCount of 1, both getChild(1) and getChild(-1) give
    // nil. A missing attribute reads as an empty string, hence the trailing space in the expected
    // text.
    EXPECT_EQ(
        runLua(R"(local root = UEEditDecode:getInstance():createFromFile("sample/gallery.gui.xml"):getXmlNode()
        local first = root:getChild(0)
        return root:getName(), root:childCount(), first:getName(), first:getParent():getName(),
            root:getChild(root:childCount()) == nil, root:getChild(-1) == nil, root:findChild("childs") == first,
            root:findChild("nothing such") == nil, root:getAttribute("nothing such"))"),
        "com.vista2d.studio.ui.edit.gui.UERoot 1 childs com.vista2d.studio.ui.edit.gui.UERoot true true true true ");
}
