"""The check that every window that the player leaves by more than its close button says what the back key does there."""

import unittest

import tools_under_test

close_controls = tools_under_test.load("close-controls")

_FILE = "Classes/lanterns/LanternUI.cpp"
_LANTERNS = """
namespace velora {
namespace {
constexpr const char* kDone = "wc";
}  // namespace

void LanternUI::build() {
    // setShown("close", false); in a comment hides nothing
    for (const char* name : {"t6", "close"}) {
        setShown(name, false);
    }
}

void LanternUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        request(new LanternLeaveNetMsg);
        setClosed();
    } else if (name == kDone) {
        listener_->lanternsDone();
        setClosed();
    } else if (name == "fh") {
        setClosed();
    } else if (name == "light") {
        request(new LanternLightNetMsg);
    }
}

void LanternPopUp::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "ok") {
        setClosed();
    }
}

}  // namespace velora
"""

_HEADER = """
class LanternUI : public MenuController {
public:
    std::vector<std::string> closeControls() const override;
};
"""

_CONTROLS = """
std::vector<std::string> LanternUI::closeControls() const {
    return {"wc"};
}
"""

_NAMED = {
    (_FILE, "LanternUI", "wc"): (close_controls.NAMED, "the list's end"),
    (_FILE, "LanternUI", None): (close_controls.NAMED, "its close shows once lit"),
}


class CloseControlsTest(unittest.TestCase):
    def test_a_window_is_found_where_it_leaves_by_more_than_a_plain_close_or_hides_its_close(self):
        # "close" is the back key's own, a branch that only closes is what a plain close does, and one that does not
        # close is a choice.
        self.assertEqual(close_controls.windows_in_code(_LANTERNS), [("LanternUI", "wc"), ("LanternUI", None)])

    def test_a_close_by_a_step_of_the_window_by_a_name_asked_of_the_component_or_in_a_header_is_found(self):
        source = """
void LanternUI::leave() {
    request(new LanternLeaveNetMsg);
    setClosed();
}

void LanternUI::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    if (component->getName() == "fh") {
        leave();
    } else if (component->getName() == "light") {
        light();
    }
}
"""
        header = """
class LanternPopUp : public MenuController {
public:
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override {
        if (name == "ok") {
            listener_->lanternsDone();
            setClosed();
        }
    }
};
"""
        self.assertEqual(close_controls.windows_in_code(source), [("LanternUI", "fh")])
        self.assertEqual(close_controls.windows_in_code(header), [("LanternPopUp", "ok")])

    def check(self, files, named=_NAMED):
        return tools_under_test.check_tree(close_controls, files, named)

    def test_a_window_unnamed_gone_or_without_the_control_among_its_close_controls_fails(self):
        files = {_FILE: _LANTERNS + _CONTROLS, "Classes/lanterns/LanternUI.h": _HEADER}
        self.assertEqual(self.check(files), (0, ["2 windows leave by more than their close; not named: 0"]))

        status, said = self.check({**files, _FILE: _LANTERNS})
        self.assertEqual(status, 1)
        self.assertEqual(said[0], f"LanternUI in {_FILE} leaves by wc, but its closeControls do not name it")

        status, said = self.check(files, {key: value for key, value in _NAMED.items() if key[2] is None})
        self.assertEqual(status, 1)
        self.assertTrue(said[0].startswith(f"LanternUI in {_FILE} closes on wc with more than a plain close: name it"))

        status, said = self.check(files, {key: value for key, value in _NAMED.items() if key[2]})
        self.assertEqual(status, 1)
        self.assertTrue(said[0].startswith(f"LanternUI in {_FILE} hides its close: name"))

        gone = {**_NAMED, (_FILE, "LanternPopUp", "ok"): (close_controls.NAMED, "")}
        status, said = self.check(files, gone)
        self.assertEqual(status, 1)
        self.assertEqual(said[0], f"LanternPopUp ok in {_FILE} is named in tools/close-controls but not found")

    def test_every_window_of_the_game_that_leaves_by_more_than_its_close_is_named(self):
        tools_under_test.assert_the_game_passes(self, close_controls)


if __name__ == "__main__":
    unittest.main()
