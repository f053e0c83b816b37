"""The check that the host's message box is raised only through the door for failures."""

import unittest

import tools_under_test

message_boxes = tools_under_test.load("message-boxes")

_LANTERNS = """
namespace velora {

void LanternUI::noOil() {
    engine::messageBox("No oil", "Lanterns");    // the host's box
    SimpleMessageBox::showMessageBox("No oil");  // the widgets' own box
    box_.messageBox("No oil");                   // a member of that name
    // engine::messageBox("in a comment", "raises nothing");
    engine::log("messageBox(%s)", "in a text");
    ::engine::messageBox(
        "No wick", "Lanterns");
    const bool quoted = text.front() == '"'; engine::messageBox(text, "Quoted");
    const bool slashed = text.back() == '\\\\'; messageBox(text, "Slashed");
    const int lamps = 1'000; engine::messageBox("Lamps", "Lanterns");
    java::call(engine::kDeviceClass,
               "showMessageBox", "No flame", "Lanterns");
    java::call(engine::kDeviceClass, "vibrate", 20);
    whenDark(&engine::messageBox);
}

}  // namespace velora
"""

_DOOR = "void tellFailure(const std::string& text, const std::string& title) {\n    messageBox(text, title);\n}\n"


class MessageBoxesTest(unittest.TestCase):
    def test_each_call_of_the_hosts_box_is_found_and_nothing_else(self):
        self.assertEqual(message_boxes.calls_in(_LANTERNS), [5, 10, 12, 13, 14, 15, 18])

    def check(self, files):
        return tools_under_test.check_tree(message_boxes, files)

    def test_a_box_outside_the_door_fails_and_the_door_and_the_tests_pass(self):
        passing = {
            message_boxes.DOOR: _DOOR,
            "platform/engine/base/Log.h": "void messageBox(const std::string& text, const std::string& title);\n",
            "tests/LanternTest.cpp": _LANTERNS,
        }
        self.assertEqual(self.check(passing), (0, ["1 calls of the host's message box; outside the door: 0"]))
        status, said = self.check(
            {**passing, "Classes/guild/LanternUI.cpp": _LANTERNS, "bindings/game/Lanterns.pkg": _DOOR}
        )
        self.assertEqual(status, 1)
        self.assertEqual(
            said[:2] + said[-2:],
            [
                "Classes/guild/LanternUI.cpp:5: raises the host's message box at every call: tell a failure with "
                "engine::tellFailure",
                "Classes/guild/LanternUI.cpp:10: raises the host's message box at every call: tell a failure with "
                "engine::tellFailure",
                "bindings/game/Lanterns.pkg:2: raises the host's message box at every call: tell a failure with "
                "engine::tellFailure",
                "9 calls of the host's message box; outside the door: 8",
            ],
        )

    def test_the_game_raises_the_hosts_box_only_through_the_door(self):
        tools_under_test.assert_the_game_passes(self, message_boxes)


if __name__ == "__main__":
    unittest.main()
