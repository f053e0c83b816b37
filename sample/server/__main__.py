"""Runs the sample server by itself, for several clients at once; `./run` starts it so too, as a process of its own."""

import argparse
import asyncio
import contextlib
import ctypes
import json
import os
import signal
import sys
from pathlib import Path

from sample.files import channel
from sample.server.realm import realm
from sample.server.service import FolderError, FolderInUse, WorldUnreadable, serving

NAME = b"sample-server"
"""What `ps` calls the process, which runs Python."""
_PR_SET_NAME = 15
_STOPS = (signal.SIGTERM, signal.SIGHUP)
"""The signals that stop it as Ctrl+C does: the world is written at the end, with where the heroes stand."""


def _report(channel, **facts):
    """One line of JSON for the launcher that started the server, if one did."""
    if channel is not None:
        with contextlib.suppress(OSError):  # a launcher that has gone
            channel.write(json.dumps(facts) + "\n")
            channel.flush()


async def main(content, state, quiet, root, report):
    # The build puts the program beside the sample: BUILD/bin/velora and BUILD/sample.
    program = content.resolve().parent / "bin" / "velora"
    stopped, loop = asyncio.Event(), asyncio.get_running_loop()
    for number in _STOPS:
        loop.add_signal_handler(number, stopped.set)
    # The folder as it is named: below a `root`, none is followed as a link, the state's own among them.
    state, root = Path(os.path.abspath(state)), root and Path(os.path.abspath(root))
    async with serving(content.resolve(), state, quiet, root) as package:
        print(f"Serving. Start each client as: {program} --package {package} --data A_FOLDER_OF_ITS_OWN", flush=True)
        _report(report, package=str(package), game=realm.game_port)
        await stopped.wait()


def _refusal(error):
    kind = "in use" if isinstance(error, FolderInUse) else "unreadable" if isinstance(error, WorldUnreadable) else None
    return {"refused": kind or "unwritable", "folder": str(error.folder), "reason": getattr(error, "reason", "")}


parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("content", type=Path, help="the built sample, such as build/release/sample")
parser.add_argument("state", type=Path, help="a folder for the accounts and roles")
parser.add_argument("--quiet", action="store_true", help="nobody moves of their own accord, as for a replay")
parser.add_argument("--root", type=Path, help="a folder above the state's from which no folder is followed as a link")
parser.add_argument(
    "--report",
    type=int,
    metavar="DESCRIPTOR",
    help="where a launcher reads, in lines of JSON, the package served, or why the folder cannot be, and at the end "
    "the run's complaints and secrets",
)
options = parser.parse_args()
ctypes.CDLL(None).prctl(_PR_SET_NAME, NAME)
report = channel(options.report) if options.report is not None else None
try:
    with contextlib.suppress(KeyboardInterrupt):
        asyncio.run(main(options.content, options.state, options.quiet, options.root, report))
except FolderError as error:
    if report is None:
        sys.exit(str(error))
    _report(report, **_refusal(error))
    sys.exit(1)
finally:
    _report(report, faults=realm.faults, secrets=sorted(realm.secrets), passwords=sorted(realm.passwords))
