"""The sample server's saved world."""

import tempfile
import unittest
from pathlib import Path

from sample.server.realm import Realm


class RealmTest(unittest.TestCase):
    def test_a_folder_without_a_world_starts_a_new_one_after_another_was_loaded(self):
        realm = Realm()
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            realm.load(Path(first))
            realm.new_id()
            realm.save()
            realm.load(Path(second))
            self.assertEqual(realm.saved.last_id, 1000)
            realm.load(Path(first))
            self.assertEqual(realm.saved.last_id, 1001)


if __name__ == "__main__":
    unittest.main()
