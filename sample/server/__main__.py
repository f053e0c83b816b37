"""Runs the sample server by itself, for several clients at once."""

import argparse
import asyncio
import contextlib
import sys
from pathlib import Path

from sample.server.service import FolderError, serving


async def main(content, state, quiet):
    # The build puts the program beside the sample: BUILD/bin/velora and BUILD/sample.
    program = content.resolve().parent / "bin" / "velora"
    async with serving(content.resolve(), state.resolve(), quiet) as package:
        print(f"Serving. Start each client as: {program} --package {package} --data A_FOLDER_OF_ITS_OWN", flush=True)
        await asyncio.Event().wait()


parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("content", type=Path, help="the built sample, such as build/release/sample")
parser.add_argument("state", type=Path, help="a folder for the accounts and roles")
parser.add_argument("--quiet", action="store_true", help="nobody moves of their own accord, as for a replay")
with contextlib.suppress(KeyboardInterrupt):
    try:
        asyncio.run(main(**vars(parser.parse_args())))
    except FolderError as error:
        sys.exit(str(error))
