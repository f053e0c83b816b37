"""The check that every place that queues a dialog is named with whose word it is."""

import unittest

import tools_under_test

dialog_places = tools_under_test.load("dialog-places")

_FILE = "Classes/lanterns/LanternUI.cpp"
_LANTERNS = """
namespace velora {

void LanternUI::askToLight() {
    PopUpUI::createPopUpUI("light", "back", kLightQuestion.text(), this)->enqueue();
}

void LanternUI::onLent(LanternLentNetMsg& lent) {
    PopUpUI* dialog = PopUpUI::createPopUpUI("borrow", "refuse", lent.getName(), this);
    dialog->enqueue(DialogFrom::player);
}

void LanternUI::onOil(OilNetMsg& oil) {
    TopLayer::getInstance()->addQueMessage(std::make_unique<VLMessage>(dialog, this, 0, 1, 0, DialogFrom::player));
}

void LanternUI::onFlame(FlameNetMsg& flame) {
    PopUpUI& dialog = *PopUpUI::createPopUpUI("warm", "", flame.getText(), this);
    dialog.enqueue();
}

void LanternUI::onWick() {
    // dialog->enqueue(); in a comment queues nothing
    queue_.push(wick);
}

}  // namespace velora
"""

_PKG = """
class LanternUI : public MenuController {
    static LanternUI* create();
    void addQueMessage(std::unique_ptr<VLMessage> message);
};
"""

_NAMED = {
    (_FILE, "LanternUI::askToLight"): (dialog_places.GAME, "the window's question"),
    (_FILE, "LanternUI::onLent"): (dialog_places.PLAYER, "a lender's offer"),
    (_FILE, "LanternUI::onOil"): (dialog_places.PLAYER, "an oil seller's offer"),
    (_FILE, "LanternUI::onFlame"): (dialog_places.GAME, "the server's word of a flame"),
    ("bindings/game/Lanterns.pkg", "LanternUI::addQueMessage"): (dialog_places.GAME, "the scripts' dialogs"),
}


class DialogPlacesTest(unittest.TestCase):
    def test_each_place_that_queues_is_found_with_whose_word_its_code_says(self):
        self.assertEqual(
            dialog_places.places_in_code(_LANTERNS),
            [
                ("LanternUI::askToLight", dialog_places.GAME),
                ("LanternUI::onLent", dialog_places.PLAYER),
                ("LanternUI::onOil", dialog_places.PLAYER),
                # through a reference as well as through a pointer
                ("LanternUI::onFlame", dialog_places.GAME),
            ],
        )

    def check(self, files, named=_NAMED):
        return tools_under_test.check_tree(dialog_places, files, named)

    def test_a_place_unnamed_named_wrongly_or_gone_fails(self):
        files = {_FILE: _LANTERNS, "bindings/game/Lanterns.pkg": _PKG}
        self.assertEqual(self.check(files), (0, ["5 places queue a dialog; not named: 0, named wrongly: 0"]))

        # An invitation queued as the game's would never be dropped: a flood of them would hide the game's word.
        as_game = {**files, _FILE: _LANTERNS.replace("dialog->enqueue(DialogFrom::player)", "dialog->enqueue()")}
        status, said = self.check(as_game)
        self.assertEqual(status, 1)
        self.assertEqual(
            said[0],
            f"LanternUI::onLent in {_FILE} queues a dialog as the game's, but tools/dialog-places names it the "
            "player's",
        )

        unnamed = {key: value for key, value in _NAMED.items() if key[1] != "LanternUI::askToLight"}
        status, said = self.check(files, unnamed)
        self.assertEqual(status, 1)
        self.assertTrue(said[0].startswith(f"LanternUI::askToLight in {_FILE} queues a dialog as the game's: name it"))

        gone = {**_NAMED, (_FILE, "LanternUI::onWick"): (dialog_places.GAME, "")}
        status, said = self.check(files, gone)
        self.assertEqual(status, 1)
        self.assertEqual(said[0], f"LanternUI::onWick in {_FILE} is named in tools/dialog-places but queues no dialog")

    def test_the_queue_itself_is_no_place(self):
        door = "void TopLayer::addQueMessage(std::unique_ptr<VLMessage> message) {\n    queue_.addQueMessage(message);\n}\n"
        status, said = self.check({"Classes/gameui/dialogs/TopLayer.cpp": door}, {})
        self.assertEqual((status, said), (0, ["0 places queue a dialog; not named: 0, named wrongly: 0"]))

    def test_every_place_of_the_game_that_queues_a_dialog_is_named(self):
        tools_under_test.assert_the_game_passes(self, dialog_places)


if __name__ == "__main__":
    unittest.main()
