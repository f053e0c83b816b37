"""The check that nothing changes the disk outside the two doors of a data folder."""

import unittest

import tools_under_test

disk_doors = tools_under_test.load("disk-doors")

_CLEANER = """
#include <cstdio>

namespace velora {

void Lanterns::remove(int index);  // a member of the game's own, declared

void Lanterns::tidy(const std::string& path) {
    remove(3);                                   // and called: no file
    rows_->remove(index);
    own_files::remove(kPlace, path);             // the door's own
    std::remove(path.c_str());                   // the C library's
    unlinkat(folder, name.c_str(),
             0);
    std::filesystem::remove_all(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    const int read = ::open(path.c_str(), O_RDONLY);
    FILE* kept = fopen(path.c_str(), "ab");
    FILE* seen = fopen(path.c_str(), "rb");
    std::ofstream("lanterns.txt") << "lit";
    // std::remove(path.c_str()) in a comment removes nothing
    log("rename(%s) failed", path.c_str());
}

}  // namespace velora
"""

_SERVER = """
import os
import shutil
from pathlib import Path


def tidy(folder, path):
    text = "a-b".replace("-", "+")
    os.remove(path)
    shutil.rmtree(folder)
    Path(path).unlink()
    Path(path).replace(folder / "new")
    with open(path, "w") as kept:
        kept.write(text)
    with open(path) as seen, open(path, "rb") as bytes_seen:
        seen.read(), bytes_seen.read()
    with Path(path).open("a") as added:
        added.write(text)
    Folder.open(path)
    fd = os.open(path, os.O_RDONLY | os.O_CLOEXEC)
    fd = os.open(path, os.O_WRONLY | os.O_CREAT, 0o600)
"""


class DiskDoorsTest(unittest.TestCase):
    def test_each_way_of_changing_the_disk_is_found_and_nothing_else(self):
        self.assertEqual(
            disk_doors.cpp_calls(_CLEANER),
            [(12, "remove"), (13, "unlinkat"), (15, "remove_all"), (16, "open"), (18, "fopen"), (20, "ofstream")],
        )
        self.assertEqual(
            disk_doors.python_calls(_SERVER),
            [
                (9, "os.remove"),
                (10, "shutil.rmtree"),
                (11, "unlink"),
                (12, "replace"),
                (13, "open"),
                (17, "open"),
                (21, "os.open"),
            ],
        )

    def check(self, files):
        return tools_under_test.check_tree(disk_doors, files)

    def test_a_removal_outside_the_doors_fails_and_the_doors_pass(self):
        door = "int removeAt(int folder, const std::string& name) {\n    return unlinkat(folder, name.c_str(), 0);\n}\n"
        removal = 'void Cache::drop() {\n    std::filesystem::remove_all(folder + "/cache");\n}\n'
        passing = {"platform/engine/services/DataFolder.cpp": door, "sample/files.py": "os.unlink(name)\n"}
        self.assertEqual(self.check(passing), (0, ["2 calls that change the disk; outside the doors: 0"]))
        status, said = self.check({**passing, "Classes/cache/Cache.cpp": removal, "sample/server/realm.py": _SERVER})
        self.assertEqual(status, 1)
        self.assertEqual(
            said[0], "Classes/cache/Cache.cpp:2: remove_all changes the disk outside the doors of the data folder"
        )
        self.assertIn("sample/server/realm.py:9: os.remove changes the disk outside the doors of the data folder", said)
        # Build-time tools and the tests are not read.
        self.assertEqual(self.check({**passing, "sample/content/build.py": _SERVER, "tests/Cache.cpp": removal})[0], 0)

    def test_the_doors_own_steps_are_included_by_the_doors_alone(self):
        header = "platform/engine/services/DataFolderInside.h"
        steps = f'#include "{header}"\n\nint drop(int folder) {{\n    return inside::removeAt(folder, "cache");\n}}\n'
        door = {"platform/engine/services/DataFolderMounts.cpp": steps}
        self.assertEqual(self.check(door), (0, ["1 calls that change the disk; outside the doors: 0"]))
        for place, include in (
            ("velorasoft/core/files/Cache.cpp", f'#include "{header}"'),
            ("platform/engine/services/Cache.cpp", '#  include "DataFolderInside.h"'),
            ("Classes/cache/Cache.h", f"#include <{header}>"),
        ):
            status, said = self.check({**door, place: steps.replace(f'#include "{header}"', include)})
            self.assertEqual(status, 1, place)
            self.assertEqual(
                said[0],
                f"{place}:1: includes DataFolderInside.h, the door's own steps, outside the doors of the data folder",
            )
        # A name in a comment includes nothing, nor does a header of another name.
        named = (
            f'// the steps are in {header}\n// #include "{header}"\n#include "Classes/cache/DataFolderInsideOut.h"\n'
        )
        self.assertEqual(self.check({"velorasoft/core/files/Cache.cpp": named})[0], 0)

    def test_a_place_named_with_its_reason_passes_and_only_that_one(self):
        (path, call, holds), _ = next(iter(disk_doors.OUTSIDE.items()))
        named = f"void make() {{\n    {holds});\n    {holds});\n}}\n".replace("));", ", 0700));")
        status, said = self.check(
            {path: named.replace("0700));\n}", "0700));\n    std::rename(a.c_str(), b.c_str());\n}")}
        )
        self.assertEqual(status, 1)
        self.assertEqual(len([line for line in said if "outside the doors of" in line]), 1)

    def test_nothing_of_the_game_or_the_server_changes_the_disk_outside_the_doors(self):
        tools_under_test.assert_the_game_passes(self, disk_doors)


if __name__ == "__main__":
    unittest.main()
