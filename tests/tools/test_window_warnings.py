"""The check that a window's code raises the red line as a plain notice, which outlives the window, only where it is
named with why."""

import unittest

import tools_under_test

window_warnings = tools_under_test.load("window-warnings")

_HEADERS = """
class MenuController : public ui::VLFormBase, public NetMsgListener {};
class TwoGridWindow : public MenuController, public PacksackDelegate {
};
class LanternUI final : public TwoGridWindow {
public:
    static LanternUI* create();
};
class LanternStore : public engine::Object {};
class UIComponent : public engine::Node {};
class LanternShelf : public ui::UIComponent {
public:
    void fill();
};
class WickList : public LanternShelf {
    void warn(const std::string& text) const;
};
"""

_FILE = "Classes/lanterns/LanternUI.cpp"
_LANTERNS = """
namespace velora {
namespace {

void warnOfOil(const std::string& what) {
    warn(kNoOil.format(what));
}

void pointAtLantern(const MenuController& window) {
    window.warn(kNotLit);
}

}  // namespace

void LanternUI::light() {
    // velora::warn(kNoOil); in a comment raises nothing
    warn(kNoOil);
    if (!UtilExt::canOpenGameUI(*this, kLanterns, kLocked.text())) {
        return;
    }
}

void LanternUI::leave() {
    velora::warn(kGoneDark);
    setClosed();
}

void LanternUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "hz" && UtilExt::canOpenGameUI(kHanging, true, kHangingLocked.text())) {
        hang();
    } else if (name == "qs" && UtilExt::canOpenGameUI(kQuiet, false, kQuietLocked.text())) {
        hang();
    } else if (name == "dg" && UtilExt::canOpenGameUI(kDialog)) {
        warnOfOil("wick");
    }
}

void LanternStore::onReceived(NormalNetMsg* message) {
    warn(kStoreEmpty);
}

void LanternShelf::fill() {
    warnAbout(*this, kShelfFull);
}

void LanternShelf::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    warn(kNoRoom);
}

void WickList::trim() {
    warn(kTooShort);
}

}  // namespace velora
"""


class WindowWarningsTest(unittest.TestCase):
    def test_windows_are_the_classes_that_derive_from_the_base_however_far_down(self):
        self.assertEqual(window_warnings.windows_in_code([_HEADERS]), {"TwoGridWindow", "LanternUI"})

    def test_panels_are_the_nodes_that_are_no_windows_and_have_no_warn_of_their_own(self):
        windows = window_warnings.windows_in_code([_HEADERS])
        self.assertEqual(window_warnings.panels_in_code([_HEADERS], windows), {"UIComponent", "LanternShelf"})

    def test_a_plain_line_by_name_a_panels_warn_a_helper_outside_a_class_and_a_lock_told_without_the_window_are_found(
        self,
    ):
        windows = window_warnings.windows_in_code([_HEADERS])
        panels = window_warnings.panels_in_code([_HEADERS], windows)
        self.assertEqual(
            window_warnings.places_in_code(_LANTERNS, windows, panels),
            [
                ("warnOfOil", window_warnings.PLAIN),
                ("LanternUI::leave", window_warnings.PLAIN),
                ("LanternUI::onTouchFromUEComp", window_warnings.UNASKED),
                ("LanternShelf::onTouchFromUEComp", window_warnings.PLAIN),
            ],
        )

    def test_a_file_that_defines_no_windows_step_is_not_a_windows_code(self):
        store = "void LanternStore::onReceived(NormalNetMsg*) {\n    warn(kStoreEmpty);\n}\n"
        helper = "void tellOfOil() {\n    warn(kNoOil);\n}\n"
        windows = window_warnings.windows_in_code([_HEADERS])
        self.assertEqual(window_warnings.places_in_code(store + helper, windows), [])

    def test_a_place_not_named_fails_and_a_named_one_passes_and_a_name_whose_place_is_gone_fails(self):
        files = {"Classes/lanterns/LanternUI.h": _HEADERS, _FILE: _LANTERNS}
        named = {
            (_FILE, "warnOfOil"): "the oil is the town's",
            (_FILE, "LanternUI::leave"): "it tells why the lanterns went",
            (_FILE, "LanternUI::onTouchFromUEComp"): "the hanging is told over the street",
            (_FILE, "LanternShelf::onTouchFromUEComp"): "the shelf is the street's",
        }
        status, said = tools_under_test.check_tree(window_warnings, files, named)
        self.assertEqual(status, 0, said)

        status, said = tools_under_test.check_tree(window_warnings, files, {})
        self.assertEqual(status, 1)
        self.assertEqual(len([line for line in said if "Lantern" in line or "warnOfOil" in line]), 4)

        gone = {**named, (_FILE, "LanternUI::light"): "no longer raises one"}
        status, said = tools_under_test.check_tree(window_warnings, files, gone)
        self.assertEqual(status, 1)
        self.assertTrue(any("LanternUI::light" in line and "raises no plain warning" in line for line in said))

    def test_a_request_shown_refused_whose_listener_is_no_node_and_that_names_no_window_is_found(self):
        hub = """
void LanternHub::send(NormalNetMsg* message, bool wait) {
    NewSendHandler::sendNetMsg(message, this, wait, true);
}
void LanternHub::sendFor(NormalNetMsg* message, const engine::Node* window) {
    NewSendHandler::sendNetMsg(message, this, true, true, window);
}
void LanternHub::sendQuietly(NormalNetMsg* message) {
    NewSendHandler::sendNetMsg(message, this, true, false);
}
void LanternBook::send(NormalNetMsg* message) {
    NewSendHandler::sendNetMsg(message, this, true, true);
}
void LanternUI::light() {
    NewSendHandler::sendNetMsg(new LanternLightNetMsg(id_), this, true, true);
}
void LanternUI::hang() {
    NewSendHandler::sendNetMsg(new LanternHangNetMsg(id_), nullptr, true, true);
}
void LanternShelf::fill(NetMsgListener* listener) {
    NewSendHandler::sendNetMsg(new LanternFillNetMsg, listener, true, true);
}
"""
        headers = (
            _HEADERS
            + "class VLFormBase : public engine::Node {};\n"
            + "class LanternBook : public NetMsgListener {\n    const engine::Node* askingNode() const override;\n};\n"
        )
        nodes = window_warnings._derived(window_warnings._class_tree([headers])[0], window_warnings.NODE)
        naming = window_warnings.naming_classes([headers])
        self.assertEqual(
            window_warnings.nameless_in_code(hub, nodes, naming),
            [("LanternHub::send", window_warnings.NAMELESS), ("LanternUI::hang", window_warnings.NAMELESS)],
        )

        files = {"Classes/lanterns/LanternUI.h": headers, "Classes/lanterns/LanternHub.cpp": hub}
        status, said = tools_under_test.check_tree(window_warnings, files, {})
        self.assertEqual(status, 1)
        self.assertEqual(len([line for line in said if "names no window" in line]), 2, said)

    def test_the_game_passes(self):
        tools_under_test.assert_the_game_passes(self, window_warnings)


if __name__ == "__main__":
    unittest.main()
