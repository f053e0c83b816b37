"""The check that no two message classes share a request or a reply id unless that is meant."""

import tempfile
import unittest
from pathlib import Path

import tools_under_test

message_ids = tools_under_test.load("message-ids")

_MESSAGES = """
/// Lit lanterns.
class LanternListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7A00;
    static constexpr uint16_t kResponse = 0x7A01;
};

class LanternOutNetMsg final : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x7A05;
};

class LanternLeaveNetMsg : public LeaveMapNetMsg<0x7A10, 0> {};
"""


class MessageIdsTest(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as scratch:
            folder = Path(scratch) / "Classes"
            for name, text in files.items():
                (folder / name).parent.mkdir(parents=True, exist_ok=True)
                (folder / name).write_text(text)
            return tools_under_test.run(message_ids, ["--check", "--in", str(folder)])

    def test_every_form_of_a_class_is_listed_and_distinct_ids_pass(self):
        with tempfile.TemporaryDirectory() as scratch:
            (Path(scratch) / "Lanterns.h").write_text(_MESSAGES)
            found = message_ids.message_classes(Path(scratch))
        self.assertEqual(
            [(name, request, reply) for name, request, reply, _path in found],
            [("LanternListNetMsg", 0x7A00, 0x7A01), ("LanternOutNetMsg", 0, 0x7A05), ("LanternLeaveNetMsg", 0x7A10, 0)],
        )
        self.assertEqual(
            self.check({"lanterns/Lanterns.h": _MESSAGES}), (0, ["3 message classes; clashes that are not meant: 0"])
        )

    def test_a_shared_request_or_reply_id_fails_in_another_folder_too_unless_it_is_meant(self):
        # A second feature's class that happens to take the lanterns' reply id, and one that sends their request.
        borrowed = _MESSAGES.replace("LanternListNetMsg", "OilListNetMsg").replace("0x7A01", "0x7B01")
        borrowed = borrowed.replace("LanternOutNetMsg", "OilOutNetMsg").replace("0x7A05", "0x7B05")
        borrowed = borrowed.replace("LanternLeaveNetMsg", "OilLeaveNetMsg").replace("0x7A10", "0x7B10")
        status, said = self.check({"lanterns/Lanterns.h": _MESSAGES, "oil/Oil.h": borrowed})
        self.assertEqual(status, 1)
        self.assertEqual(said[0], "request 0x7A00 is shared by LanternListNetMsg, OilListNetMsg: not meant")
        self.assertEqual(said[-1], "6 message classes; clashes that are not meant: 1")

        meant = {frozenset({"LanternListNetMsg", "OilListNetMsg"}): "one request that two windows send"}
        original, message_ids.MEANT = message_ids.MEANT, meant
        self.addCleanup(setattr, message_ids, "MEANT", original)
        self.assertEqual(self.check({"lanterns/Lanterns.h": _MESSAGES, "oil/Oil.h": borrowed})[0], 0)

    def test_the_replies_that_name_what_they_answer_are_found_where_they_are_defined_and_in_their_subclasses(self):
        streets = """
class StreetNetMsg : public NormalNetMsg {
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }
};
class CornerNetMsg : public StreetNetMsg {};
class OilNetMsg : public NormalNetMsg {
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override;
};
class LampNetMsg : public NormalNetMsg {};
"""
        with tempfile.TemporaryDirectory() as scratch:
            (Path(scratch) / "Streets.h").write_text(streets)
            (Path(scratch) / "Streets.cpp").write_text(
                "std::optional<uint64_t> OilNetMsg::answersAbout(NetPackage& r) const {}"
            )
            self.assertEqual(
                message_ids.answering_classes(Path(scratch)), ["CornerNetMsg", "OilNetMsg", "StreetNetMsg"]
            )

    def test_the_games_own_classes_and_the_hosts_share_no_id_that_is_not_meant(self):
        classes = [
            message
            for folder in message_ids.FOLDERS
            for message in message_ids.message_classes(message_ids.ROOT / folder)
        ]
        self.assertGreater(len(classes), 500)
        # The host's replay sends a word of its own on the game's connection, which the list must show too.
        status, listed = tools_under_test.run(message_ids, [])
        self.assertEqual(status, 0)
        self.assertIn("desktop", {line.split()[-1].split("/")[0] for line in listed if line.startswith("0x")})
        unmeant = [clash for clash in message_ids.clashes(classes) if clash[2] not in message_ids.MEANT]
        self.assertEqual(unmeant, [])


if __name__ == "__main__":
    unittest.main()
