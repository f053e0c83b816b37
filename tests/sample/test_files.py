"""How the sample's programs read the data folder: what counts as missing, and what is a failure."""

import os
import tempfile
import unittest
from pathlib import Path

from lines import python
from sample.files import Folder

_OTHER_USER = 65534


def _said(lines):
    return lambda text: lines.append(text)


class ReadTest(unittest.TestCase):
    def test_what_is_not_a_plain_file_of_this_users_alone_is_missing_and_said(self):
        def make_link(folder):
            (folder / "elsewhere").write_bytes(b"kept")
            (folder / "file").symlink_to(folder / "elsewhere")

        def another_users(folder):
            (folder / "file").write_bytes(b"kept")
            os.chown(folder / "file", _OTHER_USER, -1)

        cases = {
            "missing": (lambda folder: None, False),
            "a link": (make_link, False),
            "a FIFO": (lambda folder: os.mkfifo(folder / "file"), True),
            "a folder": (lambda folder: (folder / "file").mkdir(), False),
            "writable by others": (lambda folder: _written(folder / "file", 0o646), True),
            "hard-linked": (lambda folder: os.link(_written(folder / "elsewhere", 0o600), folder / "file"), True),
        }
        if os.geteuid() == 0:
            cases["another user's"] = (another_users, True)
        for name, (make, told) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                said = []
                make(Path(scratch))
                with Folder.open(scratch, say=_said(said)) as folder:
                    self.assertIsNone(folder.read("file"))
                self.assertEqual(len(said), int(told), said)

    def test_a_file_that_is_there_but_cannot_be_read_is_a_failure_not_a_missing_file(self):
        if os.geteuid() != 0:
            self.skipTest("a file that its owner cannot read needs a child as another user, which needs root")
        with tempfile.TemporaryDirectory() as scratch:
            os.chown(scratch, _OTHER_USER, -1)
            child = python(_UNREADABLE, scratch, user=_OTHER_USER)
            self.assertEqual(child.stdout, "PermissionError\n", child.stderr)


def _written(path, mode):
    path.write_bytes(b"kept")
    path.chmod(mode)
    return path


_UNREADABLE = """
import os, sys
from sample.files import Folder
folder = Folder.open(sys.argv[1])
os.close(os.open(os.path.join(sys.argv[1], "file"), os.O_CREAT | os.O_WRONLY, 0o200))
try:
    print(folder.read("file"))
except OSError as error:
    print(type(error).__name__)
"""


if __name__ == "__main__":
    unittest.main()
