"""The check that every owner that judges the server's word since a sending has its row in the table of judges."""

import unittest

import tools_under_test

statement_judges = tools_under_test.load("statement-judges")

_STORE = """
class LanternStore {
    // RestoredOnFailure<uint32_t, bool> commented_{...} is no owner
    RestoredOnFailure<uint32_t, bool> lit_{[this](uint32_t id, bool before) { restore(id, before); }};
    RestoredOnFailure<uint32_t, bool> trimmed_;
    SendingMark fueledAt_ = SendingMark::ofLastSending();
};
"""

_HUD = """
using OilClaims = RestoredOnFailure<OilState, bool>;
"""

_OUTCOME = """
void LanternOutcome::ask() {
    askedAt_ = NewSendHandler::sendingMark();
    if (NewSendHandler::lostStandBefore(askedAt_)) {
        return;
    }
}
"""

_DOOR = """
template <typename Key, typename Shown>
class RestoredOnFailure {
    SendingMark mark = NewSendHandler::statesSince(statement, mark_);
};
"""

_HEAD = "# Requests\n\n## Who judges the server's word since a sending\n\n| Owner | What |\n|---|---|\n"
_ROWS = (
    "| `lit_`, `trimmed_`, `fueledAt_` (`Classes/lanterns/LanternStore.h`) | a list that shows the lantern lit |\n"
    "| `OilClaims` (`Classes/lanterns/LanternHud.cpp`) | none |\n"
    "| `sendingMark`, `lostStandBefore` (`Classes/lanterns/LanternOutcome.cpp`) | made, never not made |\n"
)


def _tree(rows=_ROWS):
    return {
        "Classes/lanterns/LanternStore.h": _STORE,
        "Classes/lanterns/LanternHud.cpp": _HUD,
        "Classes/lanterns/LanternOutcome.cpp": _OUTCOME,
        "Classes/net/requests/UnansweredWatch.h": _DOOR,
        "docs/unanswered.md": _HEAD + rows + "\n## Next\n\n| `gone_` (`Classes/elsewhere.h`) | not a row |\n",
    }


class StatementJudgesTest(unittest.TestCase):
    def test_every_owner_with_its_row_passes(self):
        status, said = tools_under_test.check_tree(statement_judges, _tree())
        self.assertEqual(status, 0, said)
        self.assertEqual(said, ["6 owners; without a row: 0; rows without an owner: 0"])

    def test_an_owner_without_a_row_and_a_row_without_an_owner_fail(self):
        cases = {
            "a member": (
                _ROWS.replace("`lit_`", "`unlit_`"),
                ["lit_ in", "a row of docs/unanswered.md names unlit_ in"],
            ),
            "a member built in the constructor": (_ROWS.replace("`trimmed_`, ", ""), ["trimmed_ in"]),
            "a mark held": (_ROWS.replace("`fueledAt_` ", "").replace(", (", " ("), ["fueledAt_ in"]),
            "a name of the type": (
                _ROWS.replace("| `OilClaims` (`Classes/lanterns/LanternHud.cpp`) | none |\n", ""),
                ["OilClaims in"],
            ),
            "a call of the dispatcher": (_ROWS.replace("`sendingMark`, ", ""), ["sendingMark in"]),
        }
        for case, (rows, told) in cases.items():
            with self.subTest(case):
                status, said = tools_under_test.check_tree(statement_judges, _tree(rows))
                self.assertEqual(status, 1, said)
                for each in told:
                    self.assertTrue(any(line.startswith(each) for line in said), (each, said))

    def test_the_game_passes(self):
        tools_under_test.assert_the_game_passes(self, statement_judges)


if __name__ == "__main__":
    unittest.main()
