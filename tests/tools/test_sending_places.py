"""The check that every place that sends a request has its row in docs/unanswered.md."""

import io
import tempfile
import unittest
from contextlib import redirect_stdout
from pathlib import Path

import tools_under_test

sending_places = tools_under_test.load("sending-places")

_WINDOW = """
namespace velora {
namespace {

void send(NormalNetMsg* request) {
    NewSendHandler::sendNetMsg(request, nullptr, true, true);
}

constexpr Answer kAnswers[] = {
    {"lantern_ok", [](const Press& press) { SendHandler::lightAll(press.tag()); }},
    {"lantern_no",
     [](const Press&) { NewSendHandler::sendNetMsg(new LanternOutNetMsg); }},
    {"close", [](const Press& press) { press.world.close(); }},
};

}  // namespace

bool LanternUI::init() {
    request(new LanternListNetMsg);  // request(new Forgotten) in a comment is no sending
    return true;
}

void LanternUI::lightLantern(uint32_t id,
                             bool paid) {
    send(new LanternLightNetMsg(id, paid));
}

void LanternUI::update(float) { showOil(); }
void LanternUI::onTouch() { requestAndLeave(new LanternLeaveNetMsg); }

}  // namespace velora
"""

_SCRIPT = 'NetHandler:invoke(0x7A20, "lantern", function(package) end)\n'

_ROWS = """# Requests that go unanswered

| Sending place | Request | Class | How it is put right | Asked again on a loss |
|---|---|---|---|---|
| `LanternUI::init` | the lanterns | window | | |
| `LanternUI` `lightLantern`, `onTouch` | lighting, leaving | own | | |
"""


class SendingPlacesTest(unittest.TestCase):
    def check(self, rows, door=None, fill=False, host=None):
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            if host is not None:
                (root / "desktop" / "replay").mkdir(parents=True)
                (root / "desktop" / "replay" / "Replay.cpp").write_text(host)
            if door is not None:
                (root / "Classes" / "net" / "requests").mkdir(parents=True)
                (root / "Classes" / "net" / "requests" / "AskedAgainOnLoss.cpp").write_text(door)
            (root / "Classes" / "lanterns").mkdir(parents=True)
            (root / "Classes" / "lanterns" / "LanternUI.cpp").write_text(_WINDOW)
            (root / "sample" / "content" / "lua").mkdir(parents=True)
            (root / "sample" / "content" / "lua" / "Lanterns.lua").write_text(_SCRIPT)
            (root / "docs").mkdir()
            (root / "docs" / "unanswered.md").write_text(rows)
            said = io.StringIO()
            with redirect_stdout(said):
                if fill:
                    sending_places.main(["--fill", "--in", str(root)])
                status = sending_places.main(["--check", "--in", str(root)])
            if fill:
                return (root / "docs" / "unanswered.md").read_text()
            return status, said.getvalue().splitlines()

    def test_each_way_of_sending_is_a_place_named_by_its_function_its_key_or_its_script(self):
        self.assertEqual(
            sending_places.places_in_code(_WINDOW),
            ["lantern_ok", "lantern_no", "LanternUI::init", "LanternUI::onTouch", "LanternUI::lightLantern"],
        )

    def test_a_book_asked_for_another_and_a_header_that_sends_are_places(self):
        book = "void LanternUI::askBook() {\n    LanternCookie::request(new LanternBookNetMsg);\n}\n"
        self.assertEqual(sending_places.places_in_code(book), ["LanternUI::askBook"])
        header = (
            "class LanternBook {\npublic:\n    void request(NormalNetMsg* message);\n"
            "    void onOpened(Reply&) { request(new LanternListNetMsg); }\n};\n"
        )
        self.assertEqual(sending_places.places_in_code(header), ["LanternBook::onOpened"])

    def test_a_constructor_or_destructor_that_sends_is_a_place_of_its_own(self):
        # None of them has a return type, and a lambda in a constructor's list of members sends as the constructor.
        code = (
            "void LanternStore::showOil() {\n    draw();\n}\n\n"
            "LanternStore::LanternStore()\n"
            "    : again_([this] { NewSendHandler::sendNetMsg(new LanternListNetMsg, this); }) {}\n\n"
            "LanternStore::~LanternStore() {\n    NewSendHandler::sendNetMsg(new LanternLeaveNetMsg);\n}\n\n"
            "class LanternHub {\npublic:\n    void show() { draw(); }\n"
            "    LanternHub() : watch_([this](NormalNetMsg*) { request(new LanternListNetMsg); }) {}\n"
            "    void hide() { draw(); }\n"
            "    ~LanternHub() { NewSendHandler::sendNetMsg(new LanternLeaveNetMsg); }\n};\n"
            "struct LanternPost {\n    void show() { draw(); }\n"
            "    virtual ~LanternPost() {\n        NewSendHandler::sendNetMsg(new LanternLeaveNetMsg);\n    }\n};\n"
        )
        self.assertEqual(
            sending_places.places_in_code(code),
            [
                "LanternStore::LanternStore",
                "LanternStore::~LanternStore",
                "LanternHub::LanternHub",
                "LanternHub::~LanternHub",
                "LanternPost::~LanternPost",
            ],
        )

    def test_what_sends_through_the_mounts_hub_is_a_place(self):
        hub = "void HorseUI::train(uint8_t kind) {\n    hub().sendHorseData(new HorseTrainedNetMsg(kind), false);\n}\n"
        self.assertEqual(sending_places.places_in_code(hub), ["HorseUI::train"])
        self.assertIn("HorseTrainedNetMsg", sending_places.sent_classes(hub)["HorseUI::train"])

    def test_a_place_without_a_row_fails_until_a_row_names_it(self):
        status, said = self.check(_ROWS)
        self.assertEqual(status, 1)
        self.assertEqual(
            said,
            [
                "lantern_ok in Classes/lanterns/LanternUI.cpp has no row in docs/unanswered.md",
                "lantern_no in Classes/lanterns/LanternUI.cpp has no row in docs/unanswered.md",
                "Lanterns.lua in sample/content/lua/Lanterns.lua has no row in docs/unanswered.md",
                "6 sending places; without a row: 3",
            ],
        )
        # A word of a description is no name: the function must stand in backticks.
        loose = _ROWS.replace("`lightLantern`", "lightLantern")
        self.assertIn(
            "LanternUI::lightLantern in Classes/lanterns/LanternUI.cpp has no row in docs/unanswered.md",
            self.check(loose)[1],
        )

        complete = (
            _ROWS + "| `lantern_ok`, `lantern_no` | answers | own | | |\n| `Lanterns.lua` | a package | own | | |\n"
        )
        self.assertEqual(self.check(complete), (0, ["6 sending places; without a row: 0"]))

    def test_a_place_of_the_hosts_own_fails_until_a_row_names_it_too(self):
        complete = (
            _ROWS + "| `lantern_ok`, `lantern_no` | answers | own | | |\n| `Lanterns.lua` | a package | own | | |\n"
        )
        host = (
            "void Replay::lightAll() {\n    velora::NewSendHandler::sendNetMsg(new LanternLightNetMsg(0, false));\n}\n"
        )
        self.assertEqual(
            self.check(complete, host=host),
            (
                1,
                [
                    "Replay::lightAll in desktop/replay/Replay.cpp has no row in docs/unanswered.md",
                    "7 sending places; without a row: 1",
                ],
            ),
        )
        hosted = complete + "| `Replay::lightAll` | lighting | own | | |\n"
        self.assertEqual(self.check(hosted, host=host), (0, ["7 sending places; without a row: 0"]))

    def test_a_put_right_row_fails_until_it_says_what_it_asks_again_on_a_loss(self):
        named = _ROWS + "| `lantern_ok`, `lantern_no` | answers | own | | |\n| `Lanterns.lua` | a package | own | | |\n"
        for unsaid in ("| the oil shown less | |", "| the oil shown less |"):
            rows = named.replace("| lighting, leaving | own | | |", "| lighting, leaving | put right " + unsaid)
            self.assertEqual(
                self.check(rows),
                (
                    1,
                    [
                        "the put-right row `LanternUI` `lightLantern`, `onTouch` does not say what it asks again on a "
                        "loss",
                        "6 sending places; without a row: 0",
                    ],
                ),
                unsaid,
            )
        said = named.replace("| lighting, leaving | own | | |", "| lighting, leaving | put right | the oil | the oil |")
        self.assertEqual(self.check(said), (0, ["6 sending places; without a row: 0"]))

    def test_a_state_changing_place_fails_until_the_doors_table_has_its_request(self):
        named = _ROWS + "| `lantern_ok`, `lantern_no` | answers | own | | |\n| `Lanterns.lua` | a package | own | | |\n"
        rows = named.replace("| lighting, leaving | own | | |", "| lighting, leaving | changes state | | the oil |")
        door = "const ChangedStores kChanging[] = {\n    {LanternLightNetMsg::kRequest, {bag, guild}},\n};\n"
        # A table without the lighting fails both places of the row.
        status, said = self.check(rows, door.replace("LanternLight", "LanternOil"))
        self.assertEqual(status, 1)
        for place in ("lightLantern", "onTouch"):
            self.assertIn(
                f"the state-changing place LanternUI::{place} in Classes/lanterns/LanternUI.cpp sends no request of "
                "the door's table",
                said,
            )
        # The place that sends the lighting passes once the table has it; the leaving is no change of state.
        status, said = self.check(rows, door)
        self.assertIn("the state-changing place LanternUI::onTouch", " ".join(said))
        self.assertNotIn("LanternUI::lightLantern", " ".join(said))
        lighting = rows.replace(
            "`LanternUI` `lightLantern`, `onTouch` | lighting, leaving", "`LanternUI::lightLantern` | lighting"
        )
        lighting += "| `LanternUI::onTouch` | leaving | own | | |\n"
        self.assertEqual(self.check(lighting, door), (0, ["6 sending places; without a row: 0"]))
        # An empty last cell fails, and the fill writes it from the table.
        unsaid = lighting.replace("| changes state | | the oil |", "| changes state | | |")
        self.assertIn("does not say what it asks again on a loss", " ".join(self.check(unsaid, door)[1]))
        self.assertIn(
            "| `LanternUI::lightLantern` | lighting | changes state | | by the door (`AskedAgainOnLoss`), as soon as the "
            "link stands: the bag, the guild's record |",
            self.check(unsaid, door, fill=True),
        )

    def test_a_place_that_sends_through_a_relay_is_held_to_the_doors_table(self):
        # A page sends what its derived pages and its own file give it, and a hub what its screens give it: the place
        # is the function that makes the request, which names what it sends.
        files = {
            "Classes/lanterns/LanternPage.h": "class LanternPage : public MenuController {\n"
            "public:\n    void send(NormalNetMsg* message);\n};\n",
            "Classes/lanterns/LanternPage.cpp": '#include "Classes/lanterns/LanternPage.h"\n\n'
            "void LanternPage::send(NormalNetMsg* message) {\n    NewSendHandler::sendNetMsg(message, this);\n}\n\n"
            "void LanternPage::onClosed() {\n    send(new LanternListNetMsg);\n}\n",
            "Classes/lanterns/LanternUI.h": '#include "Classes/lanterns/LanternPage.h"\n\n'
            "class LanternUI : public LanternPage {};\n",
            "Classes/lanterns/LanternUI.cpp": '#include "Classes/lanterns/LanternUI.h"\n\n'
            "void LanternUI::light(uint32_t id) {\n    send(new LanternLightNetMsg(id));\n}\n",
            "Classes/lanterns/LanternWell.cpp": '#include "Classes/lanterns/LanternUI.h"\n\n'
            "void LanternWell::fill() {\n    page()->send(new LanternOilNetMsg);\n    send(new Unrelated);\n}\n",
        }
        rows = (
            "| Sending place | Request | Class | How it is put right | Asked again on a loss |\n|---|---|---|---|---|\n"
            "| `LanternPage::send`, `LanternPage::onClosed` | the list | own | | |\n"
            "| `LanternUI::light`, `LanternWell::fill` | lighting, oil | changes state | | the bag |\n"
        )
        door = "const ChangedStores kChanging[] = {\n    {LanternLightNetMsg::kRequest, {bag}},\n};\n"
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            (root / "Classes" / "net" / "requests").mkdir(parents=True)
            (root / "docs").mkdir()
            (root / "docs" / "unanswered.md").write_text(rows)

            def check(table):
                (root / "Classes" / "net" / "requests" / "AskedAgainOnLoss.cpp").write_text(table)
                return tools_under_test.run(sending_places, ["--check", "--in", str(root)])

            self.assertEqual(
                sorted(sending_places.sending_places(root)),
                sorted(
                    [
                        ("LanternPage::send", Path("Classes/lanterns/LanternPage.cpp")),
                        ("LanternPage::onClosed", Path("Classes/lanterns/LanternPage.cpp")),
                        ("LanternUI::light", Path("Classes/lanterns/LanternUI.cpp")),
                        ("LanternWell::fill", Path("Classes/lanterns/LanternWell.cpp")),
                    ]
                ),
            )
            # The oil that the well sends through the page is not in the table: the check names the well.
            self.assertEqual(
                check(door),
                (
                    1,
                    [
                        "the state-changing place LanternWell::fill in Classes/lanterns/LanternWell.cpp sends no "
                        "request of the door's table",
                        "4 sending places; without a row: 0",
                    ],
                ),
            )
            oil = door.replace("};", "    {LanternOilNetMsg::kRequest, {bag}},\n};")
            self.assertEqual(check(oil), (0, ["4 sending places; without a row: 0"]))
            # Without the lighting the page's own derived window fails.
            self.assertIn(
                "the state-changing place LanternUI::light in Classes/lanterns/LanternUI.cpp sends no request of the "
                "door's table",
                check(oil.replace("LanternLight", "LanternLamp"))[1],
            )

    def test_every_sending_place_of_the_game_has_its_row(self):
        tools_under_test.assert_the_game_passes(self, sending_places)


if __name__ == "__main__":
    unittest.main()
