"""A precompiled header of system headers is made anew when what an installed header holds changes, though dpkg gives
the new file its package's time, older than the precompiled header: a probe project built with the project's own
cmake/Layers.cmake, against a stand-in system folder whose header is rewritten and dated back."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

_ROOT = Path(__file__).resolve().parents[2]
_THREE_WEEKS = 21 * 24 * 3600

_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(Probe LANGUAGES CXX)
include({root}/cmake/Toolchain.cmake)
include({root}/cmake/Layers.cmake)
velora_precompiled_header(probe_pch probe_system.h)
add_executable(probe probe.cpp)
target_precompile_headers(probe REUSE_FROM probe_pch)
"""

_PROGRAM = """#include <cstdio>
int main() {
    std::printf("%d\\n", kProbe);
}
"""


@unittest.skipUnless(shutil.which("clang++-19") and shutil.which("ninja"), "needs clang++-19 and ninja")
class PrecompiledHeaderTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.folder = Path(scratch.name)
        (self.folder / "system").mkdir()
        (self.folder / "source").mkdir()
        (self.folder / "source" / "CMakeLists.txt").write_text(_PROJECT.format(root=_ROOT))
        (self.folder / "source" / "probe.cpp").write_text(_PROGRAM)
        self.environment = dict(os.environ, CCACHE_DIR=str(self.folder / "ccache"))

    def install(self, text):
        """The header as a package's upgrade leaves it: new contents, an old time."""
        header = self.folder / "system" / "probe_system.h"
        header.write_text(text)
        then = time.time() - _THREE_WEEKS
        os.utime(header, (then, then))

    def run_here(self, *command):
        return subprocess.run(
            command, cwd=self.folder, env=self.environment, capture_output=True, text=True, check=True
        ).stdout

    def build_and_run(self):
        self.run_here("ninja", "-C", "build", "probe")
        return self.run_here("build/bin/probe").strip()

    def test_a_changed_system_header_makes_the_precompiled_header_anew(self):
        self.install("constexpr int kProbe = 1;\n")
        self.run_here(
            "cmake",
            "-S",
            "source",
            "-B",
            "build",
            "-G",
            "Ninja",
            "-DCMAKE_CXX_COMPILER=clang++-19",
            "-DCMAKE_BUILD_TYPE=Debug",
            f"-DCMAKE_CXX_FLAGS=-isystem {self.folder / 'system'}",
        )
        self.assertEqual(self.build_and_run(), "1")
        header = next((self.folder / "build").rglob("probe_pch.dir/cmake_pch.hxx.pch"))
        built = header.stat().st_mtime_ns

        self.assertEqual(self.build_and_run(), "1")
        self.assertEqual(header.stat().st_mtime_ns, built, "the header was made again with nothing changed")

        self.install("// upgraded\nconstexpr int kProbe = 22;\n")
        self.assertEqual(self.build_and_run(), "22")
        self.assertNotEqual(header.stat().st_mtime_ns, built)


if __name__ == "__main__":
    unittest.main()
