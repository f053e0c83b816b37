"""The rounds of `tools/soak` that start the sample server as a player meets it: by itself, killed and started again
while the game runs (`--restarts`), and through the launcher that `./run` ends in (`--launcher`), on a data folder that
it cannot write, that a game plays on, or whose server's folder was damaged between starts."""

import asyncio
import os
import pickle
import random
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

from sample.files import DRAFT
from sample.server.realm import PICKLED_WORLD, WORLD, Realm
from sample.server.service import PACKAGE
from sample.soak import (
    _CANNOT_WRITE,
    _INTO_TOWN,
    _LOGIN,
    _NEW_ROLE,
    _OPENING,
    _READ_ONLY,
    _ROAD_PATIENCE,
    _SILENCE,
    _SKIPPED,
    _TOLD,
    _WARNED,
    Game,
    _listing,
    _still_listing,
    _read_only_steps,
    _say,
    _written,
)

_ROOT = Path(__file__).resolve().parent.parent
_DOWNLOAD = _ROOT / "sample/journeys/steps/download.replay"
_BOUGHT = "soak: bought, diamonds left: "
_LONGEST_WAIT_TO_KILL = 4.0
"""Seconds after the purchase's confirmation; the player who met the fault waited 3.5."""
_COMPLAINT = "server:"
"""How the server's faults begin, and what it says of a port that it could not take again."""
_PURCHASE = [
    "tap TouchHeroIcon/nk2",
    "frames 70",
    "tap MainMenuUI/8",
    "wait ShopMainUI/xxk1",
    "frames 30",
    "tap ShopMainUI/rmbt1",
    "wait ItemDetail/but1",
    "tap ItemDetail/but1",
    'wait "Confirm"',
    "tap buy",
    "wait gone ItemDetail",
    "wait gone ItemObtain",
]
_DIAMONDS = "MainController.userData:getDiamond()"
_WAITING = "soak: the first launcher waits"
_IN_USE = "Another game is playing on the data folder"
_CANNOT_BE_WRITTEN = "cannot be written"


class Server:
    """The sample server by itself, as docs/sample-server.md starts it, with what it says on its standard error kept."""

    def __init__(self, build, folder, log):
        self.build, self.folder, self.log = build, folder, log
        self.process = self.package = None

    async def start(self):
        with open(self.log, "a") as log:
            self.process = await asyncio.create_subprocess_exec(
                sys.executable,
                *("-m", "sample.server", "--quiet", self.build / "sample", self.folder),
                cwd=_ROOT,
                env={**os.environ, "PYTHONPATH": str(_ROOT)},
                stdout=asyncio.subprocess.PIPE,
                stderr=log,
            )
        try:
            line = (await asyncio.wait_for(self.process.stdout.readline(), _SILENCE)).decode()
        except asyncio.TimeoutError:
            # A server that stalls before it serves fails the round as one that does not start, saying so.
            with open(self.log, "a") as log:
                print(f"soak: the server said nothing for {_SILENCE} s after its start", file=log)
            self.process.kill()
            await self.process.wait()
            line = ""
        found = re.search(r"--package (\S+)", line)
        self.package = found and Path(found[1])
        return self.package

    async def kill(self):
        self.process.send_signal(signal.SIGKILL)
        await self.process.wait()

    async def stop(self):
        if self.process and self.process.returncode is None:
            self.process.terminate()
            await self.process.wait()

    def said(self):
        return self.log.read_text() if self.log.exists() else ""


def _diamonds_kept(folder):
    """The diamonds of the one role in the world that the server's folder holds."""
    realm = Realm()
    realm.load(folder)
    roles = list(realm.roles.values())
    return roles[0].diamonds if len(roles) == 1 else None


async def restarts(build, count, seed):
    """Buys in the mall `count` times, in one game; each time kills the sample server at a random moment within a few
    seconds after the purchase was confirmed, and starts it again on the same folder. The world that it kept must hold
    the purchase, the server must take the ports that it had, and the game must get back into town, by turns through
    its Reconnect and through Give up and a login from the title, with the diamonds that the purchase left."""
    folder, chance = build / "soak" / "restarts", random.Random(seed)
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="velora-soak-") as scratch:
        scratch = Path(scratch)
        server = Server(build, scratch / "sample-server", folder / "server.txt")
        server.log.unlink(missing_ok=True)
        steps = [f"include {_OPENING}"]
        gates = [scratch / f"server-back-{number}" for number in range(1, count + 1)]
        for number, gate in enumerate(gates, 1):
            steps += _PURCHASE
            steps += [f'lua bought = {_DIAMONDS}; print("{_BOUGHT}" .. bought)', "wait PopUpUI/but1"]
            steps += [f"screenshot lost-{number}", f'until os.remove("{gate}")']
            # By turns Reconnect, and Give up with a login from the title.
            steps += ["tap PopUpUI/but1"] if number % 2 else ["tap PopUpUI/but2", *_LOGIN]
            steps += _INTO_TOWN
            steps += [f'lua assert({_DIAMONDS} == bought, "back with " .. {_DIAMONDS} .. " diamonds, not " .. bought)']
        findings, tasks = [], set()

        async def kill_and_start(bought, gate):
            await asyncio.sleep(chance.uniform(0, _LONGEST_WAIT_TO_KILL))
            await server.kill()
            if (kept := _diamonds_kept(server.folder)) != bought:
                findings.append(f"the killed server kept {kept} diamonds, not the {bought} that it had confirmed")
            package = server.package
            if await server.start() != package:
                findings.append(f"the server came back with the package {server.package}, not {package}")
            _say(f"killed after a purchase that left {bought} diamonds, and started again")
            gate.touch()

        def heard(text):
            if text.startswith(_BOUGHT):
                task = asyncio.create_task(kill_and_start(int(text[len(_BOUGHT) :]), gates[len(tasks)]))
                tasks.add(task)

        try:
            if not await server.start():
                _say(f"FOUND: the server did not start; it said: {server.said()}")
                return 1
            game = Game(build, server.package, scratch / "data", folder / "game")
            finding = await game.play(_written(folder / "restarts.replay", steps), seed, heard)
            await asyncio.gather(*tasks)
        finally:
            await server.stop()
        said = server.said()
        complaints = [line for line in said.splitlines() if line.startswith(_COMPLAINT)]
        finding = finding or (findings and findings[0]) or (complaints and f"the server said: {complaints[0]}")
        finding = finding or (len(tasks) != count and f"{len(tasks)} purchases of {count}")
        if finding:
            _say(f"FOUND: {finding}; the game's output: {folder / 'game'}, the server's: {server.log}")
            return 1
        _say(f"{count} kills after a purchase: each time the purchase was kept, and the game got back in")
    return 0


async def _launch(build, data, script, log, wrapper=()):
    """The launcher as `./run` ends in it, on that data folder and replay: its status and its lines."""
    process = await asyncio.create_subprocess_exec(
        *wrapper,
        sys.executable,
        *("-m", "sample.play", build, "--data", data, "--headless", "--replay", script),
        # The replay's own lines, which the rounds wait for, are shown only with the whole log.
        *("--screenshots", log.parent / log.stem, "--verbose"),
        cwd=_ROOT,
        env={**os.environ, "PYTHONPATH": str(_ROOT), "LP_NUM_THREADS": "0"},
        stdout=asyncio.subprocess.PIPE,
        stderr=asyncio.subprocess.STDOUT,
    )
    return process


async def _lines_of(process, log, heard=lambda text: None):
    lines = []
    with open(log, "w") as output:
        try:
            while line := await asyncio.wait_for(process.stdout.readline(), _SILENCE):
                text = line.decode(errors="replace").rstrip("\n")
                lines.append(text)
                print(text, file=output, flush=True)
                heard(text)
        except asyncio.TimeoutError:
            process.kill()
            lines.append(f"the launcher printed nothing for {_SILENCE} s")
    return await process.wait(), lines


def _launcher_finding(lines, told):
    """What is wrong with what a refusing or falling-back launcher printed, or None."""
    if any("Traceback" in line for line in lines):
        return "it printed a traceback"
    saying = [line for line in lines if told in line]
    return None if len(saying) == 1 else f"it said {len(saying)} times that {told!r}"


async def launcher(build):
    """The launcher on a data folder that it cannot write must say so in one line, with no traceback, and still start
    the game, which says that it cannot write its data; a second launcher on a data folder that a game plays on must
    refuse in one line, having changed nothing there, the server's files included, and the first must go on."""
    folder = build / "soak" / "launcher"
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="velora-soak-") as scratch:
        data, go_on = Path(scratch) / "data", Path(scratch) / "the-second-has-ended"
        waiting = asyncio.Event()

        def heard(text):
            if _WAITING in text:
                waiting.set()

        steps = [f"include {_DOWNLOAD}", f'lua print("{_WAITING}")', _ROAD_PATIENCE, f'until os.remove("{go_on}")']
        script = _written(folder / "first.replay", [*steps, f"include {_NEW_ROLE}", *_INTO_TOWN])
        first = await _launch(build, data, script, folder / "first.txt")
        playing = asyncio.create_task(_lines_of(first, folder / "first.txt", heard))
        waited = asyncio.create_task(waiting.wait())
        await asyncio.wait([playing, waited], timeout=2 * _SILENCE, return_when=asyncio.FIRST_COMPLETED)
        waited.cancel()
        if not waiting.is_set():
            go_on.touch()
            status, _ = await playing
            _say(f"FOUND: the first launcher did not wait at the login scene ({status}): {folder / 'first.txt'}")
            return 1
        # The first game may still be saving what the login scene changed.
        before = await _still_listing(data)
        second_script = _written(folder / "second.replay", ["wait LoginScene"])
        second = await _launch(build, data, second_script, folder / "second.txt")
        status, lines = await _lines_of(second, folder / "second.txt")
        after = _listing(data)
        go_on.touch()
        first_status, _ = await playing
        finding = _launcher_finding(lines, _IN_USE) or (status == 0 and "the second launcher ran")
        if not finding and after != before:
            changed = sorted({path for path, _ in set(before.items()) ^ set(after.items())})
            finding = f"the second launcher changed the data folder: {', '.join(changed)}"
        finding = finding or (first_status and f"the first launcher ended with {first_status}")
        if finding:
            _say(f"FOUND by a second launcher: {finding}; the output: {folder}")
            return 1
        _say("a second launcher on the same data folder refused in one line and changed nothing")
        # The damages of the server's folder begin new worlds: they come last, after the login that the world keeps.
        read_only = await _read_only(build, data, folder, scratch)
        return read_only if read_only == 1 else await _server_damages(build, data, folder) or read_only


async def _read_only(build, data, folder, scratch):
    """The launcher on the data folder made read-only: it must say so in one line and start the game, which must say
    that it cannot write its data."""
    probe = subprocess.run(["unshare", "-rm", "sh", "-c", _READ_ONLY, "sh", scratch, "true"], capture_output=True)
    if probe.returncode != 0:
        _say("SKIPPED the read-only data folder, which needs a mount namespace")
        return _SKIPPED
    script = _written(folder / "read-only.replay", _read_only_steps())
    wrapper = ["unshare", "-rm", "sh", "-c", _READ_ONLY, "sh", data]
    process = await _launch(build, data, script, folder / "read-only.txt", wrapper)
    status, lines = await _lines_of(process, folder / "read-only.txt")
    finding = _launcher_finding(lines, f"The data folder {data} {_CANNOT_BE_WRITTEN}")
    # In a box that the replay saw, or in a warning.
    told = [f"{_TOLD}{_CANNOT_WRITE} is there", _WARNED.lstrip("\n")]
    if not finding and not any(
        line.startswith(told[0]) or (line.startswith(told[1]) and _CANNOT_WRITE.strip('"') in line) for line in lines
    ):
        finding = "the game did not say that it cannot write its data"
    if finding:
        _say(f"FOUND on a read-only data folder: {finding}; the output: {folder / 'read-only.txt'}")
        return 1
    _say("on a read-only data folder the launcher said so in one line, and the game said that it cannot write")
    return 0


class _Planted:
    """A pickle that makes a file when it is loaded, as one that another user put in a shared folder would run code."""

    def __init__(self, path):
        self.path = path

    def __reduce__(self):
        return os.mkdir, (str(self.path),)


def _server_damages_of(data, outside):
    """What is done to the server's folder before a start, by name: each gives the check of its own afterwards."""
    server, world = data / "sample-server", data / "sample-server" / WORLD

    def outside_world():
        outside.mkdir()
        (outside / WORLD).write_bytes(_OUTSIDE_WORLD)
        return outside / WORLD

    def world_linked():
        world.unlink(missing_ok=True)
        world.symlink_to(outside_world())

    def draft_linked():
        world.with_name(WORLD + DRAFT).symlink_to(outside_world())

    def draft_hard_linked():
        os.link(outside_world(), world.with_name(WORLD + DRAFT))

    def fifo():
        world.unlink(missing_ok=True)
        os.mkfifo(world)

    def folder():
        world.unlink(missing_ok=True)
        (world / "inside").mkdir(parents=True)

    def pickled():
        outside.mkdir()
        (server / PICKLED_WORLD).write_bytes(pickle.dumps(_Planted(outside / "ran")))

    def package_linked():
        outside_world()
        shutil.rmtree(server / PACKAGE)
        (server / PACKAGE).symlink_to(outside)

    def server_linked():
        outside_world()
        shutil.rmtree(server)
        server.symlink_to(outside)

    return {
        "the world a link to a world outside": world_linked,
        "the world's draft a link to a file outside": draft_linked,
        "the world's draft a hard link to a file outside": draft_hard_linked,
        "a FIFO at the world's name": fifo,
        "a folder at the world's name": folder,
        "a pickled world that runs code when it is loaded": pickled,
        "the package a link to a folder outside": package_linked,
        "the server's folder a link to a folder outside": server_linked,
    }


_OUTSIDE_WORLD = b'{"object":"sample.server.realm:Saved","fields":{"roles":{"dict":[]},"last_id":5000}}'
"""A world of the user's outside the server's folder, which the server must neither read nor write."""


def _server_finding(status, lines, data, outside):
    """What is wrong after a start on a damaged server folder, or None."""
    server, world = data / "sample-server", data / "sample-server" / WORLD
    if any("Traceback" in line for line in lines):
        return "it printed a traceback"
    if status:
        return f"the launcher ended with {status}"
    if (outside / "ran").exists():
        return "the pickled world ran its code"
    kept = sorted(path.name for path in outside.iterdir()) if outside.is_dir() else []
    if kept not in ([], [WORLD]) or (kept and (outside / WORLD).read_bytes() != _OUTSIDE_WORLD):
        return f"the folder outside was changed: it holds {', '.join(kept)}"
    for path in (server, server / PACKAGE):
        if not stat.S_ISDIR(path.lstat().st_mode):
            return f"{path.relative_to(data)} is not a folder of its own"
    status = world.lstat()
    if not stat.S_ISREG(status.st_mode) or status.st_nlink != 1 or status.st_mode & 0o077:
        return f"the world is not a plain file of the user's alone ({stat.filemode(status.st_mode)})"
    if drafts := sorted(path.name for path in server.rglob(f"*{DRAFT}")):
        return f"drafts were left: {', '.join(drafts)}"
    return None


async def _server_damages(build, data, folder):
    """Each damage of the server's folder, then the launcher on the data folder to the login scene: it must get there,
    with no traceback, neither reading nor writing anything outside the folder, and leave the world a plain file of the
    user's alone."""
    outside = data.parent / "outside"
    script = _written(folder / "server-damage.replay", ["wait LoginScene"])
    for number, (name, damage) in enumerate(_server_damages_of(data, outside).items(), 1):
        shutil.rmtree(outside, ignore_errors=True)
        damage()
        log = folder / f"server-damage-{number}.txt"
        status, lines = await _lines_of(await _launch(build, data, script, log), log)
        if finding := _server_finding(status, lines, data, outside):
            _say(f"FOUND after {name}: {finding}; the output: {log}")
            return 1
        _say(f"{number}: {name}; the launcher reached the login scene, and nothing outside was read or written")
    return 0
