"""Runs the game against the sample server: `python3 -m sample.play BUILD_FOLDER [the host's options]`."""

import asyncio
import os
import sys
import tempfile
from pathlib import Path

from sample.server.realm import realm
from sample.server.service import serving


def data_folder(options, scratch):
    """Where the client and the server keep their files. A replay starts from nothing."""
    if "--data" in options[:-1]:
        return Path(options[options.index("--data") + 1]).resolve()
    if "--replay" in options:
        return scratch
    return Path(os.environ.get("XDG_DATA_HOME") or Path.home() / ".local/share") / "velora"


async def play(build, options, data):
    async with serving(build / "sample", data / "sample-server") as package:
        game = await asyncio.create_subprocess_exec(
            build / "bin/velora", "--package", package, "--data", data, *options
        )
        try:
            status = await game.wait()
        finally:
            if game.returncode is None:
                game.terminate()
    if realm.faults and "--strict" in options:
        print(f"The server had {len(realm.faults)} complaints. The first: {realm.faults[0]}", file=sys.stderr)
        return status or 1
    return status


def main(build, *options):
    with tempfile.TemporaryDirectory(prefix="velora-") as scratch:
        try:
            return asyncio.run(play(Path(build).resolve(), options, data_folder(options, Path(scratch))))
        except KeyboardInterrupt:
            return 130


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
