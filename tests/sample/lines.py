"""The tests' children: the lines of a child's pipe read with a deadline, so that a server or launcher that stalls fails
its test, saying what did not come, rather than hang it; and a few lines of Python run in a child."""

import os
import queue
import subprocess
import sys
import threading
from pathlib import Path

_ROOT = Path(__file__).resolve().parents[2]


class Lines:
    """The lines of a text stream, read by a thread of their own; "" once the stream has ended."""

    def __init__(self, stream, who):
        self.who, self._ended = who, False
        self._lines = queue.Queue()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        with stream:
            for line in stream:
                self._lines.put(line)
        self._lines.put("")

    def next(self, waited_for, seconds=60):
        """The next line; fails, naming `waited_for`, when none comes in time."""
        if self._ended:
            return ""
        try:
            line = self._lines.get(timeout=seconds)
            self._ended = line == ""
            return line
        except queue.Empty:
            raise AssertionError(f"{self.who} said nothing for {seconds} s while {waited_for} was awaited") from None

    def rest(self):
        """What it said until its stream ended, once its process has ended."""
        said = []
        while (line := self.next("the end of what it said")) != "":
            said.append(line)
        return "".join(said)


def python(code, *arguments, user=None):
    """Runs a few lines of Python in a child that sees the sample, as another `user` if given; fails rather than hang."""
    return subprocess.run(
        [sys.executable, "-c", code, *arguments],
        cwd=_ROOT,
        env={**os.environ, "PYTHONPATH": str(_ROOT)},
        user=user,
        capture_output=True,
        text=True,
        timeout=60,
    )
