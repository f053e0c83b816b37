"""The check that every window's childRemoved passes the closed child on to its base, whose event scripts hear."""

import unittest

import tools_under_test

child_closes = tools_under_test.load("child-closes")

_FORM = """namespace ui {

class VLFormBase : public UIComponent {
public:
    virtual void childRemoved(VLFormBase* child) { eventChildRemoved(child); }  // told to scripts
};

}  // namespace ui
"""

_WINDOWS = """namespace velora {

class MenuController : public ui::VLFormBase {};

class LanternFrame : public MenuController, public ui::ActionListener {
public:
    void childRemoved(ui::VLFormBase* child) override {
        MenuController::childRemoved(child);
        relight();
    }
};

class LanternList final : public LanternFrame {
public:
    // LanternFrame::childRemoved(child) is not called here
    void childRemoved(ui::VLFormBase*) override {}
};

class LanternShop : public LanternFrame {
    void childRemoved(ui::VLFormBase* child) override;
};

class LanternOil : public LanternFrame {
    void childRemoved(ui::VLFormBase* child) override { ui::VLFormBase::childRemoved(child); }
};

class LanternWick : public MenuController {
    void childRemoved(ui::VLFormBase* child) override { ui::VLFormBase::childRemoved(child); }
};

class LanternHook : public LanternFrame {
    void childRemoved(ui::VLFormBase* child) override;
};

}  // namespace velora
"""

_APART = """namespace velora {

void LanternShop::childRemoved(ui::VLFormBase* child) {
    if (child == picker_) {
        picker_ = nullptr;
    }
}

void LanternShop::refill() {
    LanternFrame::childRemoved(nullptr);
}

void LanternHook::childRemoved(ui::VLFormBase* child) {
    if (child != hook_) {
        return;  // a close that no listener would hear of
    }
    LanternFrame::childRemoved(child);
}

}  // namespace velora
"""


class ChildClosesTest(unittest.TestCase):
    def test_an_override_that_skips_its_base_or_a_nearer_override_or_calls_it_late_fails_by_name(self):
        files = {
            "ui/forms/VLFormBase.h": _FORM,
            "Classes/lanterns/Lanterns.h": _WINDOWS,
            "Classes/lanterns/LanternShop.cpp": _APART,
        }
        status, said = tools_under_test.check_tree(child_closes, files)
        self.assertEqual(status, 1)
        self.assertEqual(
            said[:-1],
            [
                "Classes/lanterns/LanternShop.cpp:3: LanternShop::childRemoved does not call its base's childRemoved",
                "Classes/lanterns/LanternShop.cpp:13: LanternHook::childRemoved calls LanternFrame::childRemoved after "
                "something else: it must come first, or some closes go untold",
                "Classes/lanterns/Lanterns.h:16: LanternList::childRemoved does not call its base's childRemoved",
                "Classes/lanterns/Lanterns.h:24: LanternOil::childRemoved calls VLFormBase::childRemoved, which is no "
                "base of LanternOil or skips a nearer base's override",
            ],
        )

    def test_the_form_base_must_still_fire_its_event(self):
        quiet = _FORM.replace("{ eventChildRemoved(child); }  // told to scripts", "{}  // eventChildRemoved")
        status, said = tools_under_test.check_tree(child_closes, {"ui/forms/VLFormBase.h": quiet})
        self.assertEqual(status, 1)
        self.assertEqual(said[0], "ui/forms/VLFormBase.h:5: VLFormBase::childRemoved no longer fires eventChildRemoved")

    def test_the_game_passes(self):
        tools_under_test.assert_the_game_passes(self, child_closes)


if __name__ == "__main__":
    unittest.main()
