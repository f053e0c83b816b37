"""The words that a replay sends to the sample server on the game's own connection, to set the scene of a quiet world:
the townsfolk's, and the mall's that ends a sale."""

import importlib
import importlib.machinery
import importlib.util
import pkgutil
import unittest
from pathlib import Path

from sample.server import features, hooks
from sample.server.realm import realm
from sample.server.wire import Refused, Request

_ROOT = Path(__file__).resolve().parents[2]


def message_classes():
    """(name, request id, reply id, file) of each message class of the game's code and the host's, as the check of the
    message ids finds them."""
    loader = importlib.machinery.SourceFileLoader("message_ids", str(_ROOT / "tools" / "message-ids"))
    tool = importlib.util.module_from_spec(importlib.util.spec_from_loader("message_ids", loader))
    loader.exec_module(tool)
    return [message for folder in tool.FOLDERS for message in tool.message_classes(_ROOT / folder)]


class ReplaysWordsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for module in pkgutil.iter_modules(features.__path__):
            importlib.import_module(f"{features.__name__}.{module.name}")

    def test_the_host_sends_the_replays_words_alone_and_they_and_their_answers_are_no_other_messages_ids(self):
        game = message_classes()
        self.assertGreater(len(game), 500)
        # The replay sends them with the game's dispatcher, which hands a reply to the request pending under its id;
        # the host's messages are the replay's words, and each is served as one.
        host = [(request, reply) for _, request, reply, path in game if path.parts[0] == "desktop"]
        words = [(request, hooks.handlers[request].reply) for request in sorted(hooks.REPLAYS_WORDS)]
        self.assertEqual(sorted(host), words)
        self.assertEqual(len(words), 2)
        ours = {message_id for word in words for message_id in word}
        # No class of the game's own sends or takes one of their ids, nor does the server answer another request so.
        self.assertEqual(
            [name for name, request, reply, path in game if {request, reply} & ours and path.parts[0] != "desktop"], []
        )
        self.assertEqual(
            sorted(request for request, handler in hooks.handlers.items() if {request, handler.reply} & ours),
            sorted(hooks.REPLAYS_WORDS),
        )

    def test_a_live_world_refuses_each_replays_word_before_reading_it(self):
        self.addCleanup(setattr, realm, "quiet", realm.quiet)
        realm.quiet = False
        for word in sorted(hooks.REPLAYS_WORDS):
            with self.subTest(f"{word:#x}"), self.assertRaisesRegex(Refused, "only in a quiet world"):
                hooks.handlers[word].function(None, Request.of(word))


if __name__ == "__main__":
    unittest.main()
