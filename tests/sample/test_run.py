"""What ./run and ./check do before they build anything."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

_ROOT = Path(__file__).resolve().parents[2]
_REFUSE = '#!/bin/sh\necho "$0 was run" >&2\nexit 99\n'
"""A stand-in for each tool that a build or an install would run."""


class RunTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.tools = Path(scratch.name)
        for tool in ("cmake", "ninja", "apt-get", "dpkg-query", "sudo", "ctest"):
            (self.tools / tool).write_text(_REFUSE)
            (self.tools / tool).chmod(0o755)

    def command(self, *line, **environment):
        path = f"{self.tools}:{os.environ['PATH']}"
        return subprocess.run(
            [_ROOT / line[0], *line[1:]],
            env={**os.environ, "PATH": path, **environment},
            stdin=subprocess.DEVNULL,
            capture_output=True,
            text=True,
            timeout=30,
        )

    def test_help_comes_at_once_from_the_file_that_the_host_is_built_with_under_its_own_usage_line(self):
        done = self.command("run", "--help")
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        usage, _, options = done.stdout.partition("\n")
        # ./run plays the sample's resources unless it is given others: --package is no more than an option.
        self.assertEqual(usage, "Usage: ./run [options]")
        host_usage, _, host_options = (_ROOT / "desktop/program/usage.txt").read_text().partition("\n")
        self.assertEqual(host_usage, "Usage: velora --package DIR [options]")
        self.assertEqual(options, host_options)
        self.assertIn("--verbose", options)
        self.assertIn("--package DIR", options)

    def test_a_number_of_jobs_that_is_not_one_is_refused_before_anything_is_built(self):
        for jobs in ("many", "0", "-3"):
            with self.subTest(jobs):
                for script in ("run", "check"):
                    done = self.command(script, VELORA_JOBS=jobs)
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(
                        done.stderr, f'VELORA_JOBS is "{jobs}"; it takes a number of jobs, such as VELORA_JOBS=4.\n'
                    )

    def test_the_number_of_jobs_reaches_the_build(self):
        # Everything is installed, and the build is set up; the build itself only says how it was asked.
        installed = "#!/bin/sh\nsed 's/#.*//' \"$PACKAGES\" | sed -n 's/^\\([^ ]\\+\\).*/installed \\1/p'\n"
        (self.tools / "dpkg-query").write_text(installed)
        (self.tools / "cmake").write_text("#!/bin/sh\n")
        (self.tools / "ninja").write_text('#!/bin/sh\necho "ninja $*" >&2\nexit 99\n')
        done = self.command("run", VELORA_JOBS="3", PACKAGES=str(_ROOT / "tools/packages.txt"))
        self.assertEqual(done.returncode, 99)
        self.assertIn(f"ninja -C {_ROOT}/build/release -j 3\n", done.stderr)


if __name__ == "__main__":
    unittest.main()
