"""Plays the game at random against the sample server until something breaks: `python3 -m sample.soak BUILD SECONDS`.

Each round starts from an empty data folder, walks into town and then wanders (the replay command) with its own seed.
A finding is the game ending badly (a crash, a sanitizer's report, a failed step, a fault that `--strict` watches for),
a complaint of the server, or a game that stops printing its steps. The steps of a round that found something are kept
as a replay that repeats it."""

import argparse
import asyncio
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib
from pathlib import Path

from sample.server import mischief
from sample.server.realm import realm
from sample.server.service import serving

_ROOT = Path(__file__).resolve().parent.parent
_OPENING = _ROOT / "sample/journeys/steps/town.replay"
_NEW_ROLE = _ROOT / "sample/journeys/steps/new-role.replay"
_STEP = "wander: "
_PUSHED = "pushed:"
_LONGEST_ROUND = 300
_IN_TOWN = "soak: in town"
_LOGIN = ["wait LoginScene", "frames 90", "tap 480,300"]
_INTO_TOWN = ["wait GameScene", 'wait "Elder Maren"', f'lua print("{_IN_TOWN}")']
_NO_ANSWER = ['wait "The server does not answer."', "screenshot told", "tap 480,300"]
# The text depends on how the socket heard of the cut: closed, or a failed read. Either way the first button reconnects.
_LINK_LOST = ["wait PopUpUI/but1", "screenshot told", "tap PopUpUI/but1"]
_FIRST_MAP = 0x9001
_DOWNLOAD = ["tap DownloadScene/msgbox_centerbtn", "wait LoginScene"]
# The part of level 30, fetched from inside the game once the reward for the first download is claimed; the game
# then goes back to the login.
_PART = "030"
_FURTHER_PART = [
    "open SlicedDownloadUI",
    'wait "50 diamonds are waiting"',
    "tap SlicedDownloadUI/getbt1",
    "tap SlicedDownloadUI/close",
    "wait gone SlicedDownloadUI",
    "open SlicedDownloadUI",
    "tap SlicedDownloadUI/getbt2",
    "wait PopUpUI",
    "tap PopUpUI/but1",
    "wait LoginScene",
]
_DOWNLOADING = "HttpRequest download"
_UNSERVED = "nothing handles it"
_NO_QUESTION = "tap DownloadScene/msgbox_centerbtn: it did not appear"
# The game on a disk of its own that another writer fills at a moment, leaving a little room: a tmpfs in a mount
# namespace of the user's, which needs no privileges. Afterwards the folder's content is back in the real data folder,
# without the filler, so that the next start has room again.
_SMALL_DISK = """
data=$1 kept=$2 size=$3 at=$4 spare=$5
shift 5
mount --bind "$data" "$kept" && mount -t tmpfs -o "size=$size" tmpfs "$data" || exit 1
cp -a "$kept/." "$data/"
(
    trap 'kill $sleeper 2>/dev/null; exit' TERM
    sleep "$at" &
    sleeper=$!
    wait $sleeper
    # Short of the goal by a few megabytes first, and then a megabyte at a time, so that the disk is not full for a
    # moment while the filler still has room to give back.
    filled=0
    while free=$(df --output=avail -B1 "$data" | tail -n 1) && [ "$free" -gt "$spare" ]; do
        gap=$((free - spare))
        step=$((gap > 4194304 ? gap - 4194304 : gap > 1048576 ? 1048576 : gap))
        fallocate -o $filled -l $step "$data/filler" || break
        filled=$((filled + step))
    done
    echo "soak: the disk is full, but for $spare bytes"
) &
filler=$!
"$@"
status=$?
kill $filler 2>/dev/null
wait $filler
rm -f "$data/filler"
find "$kept" -mindepth 1 -delete
cp -a "$data/." "$kept/"
exit $status
"""
# For ctest, where a system that allows no namespaces skips the test.
_SKIPPED = 77
_NO_SPACE = '"There is not enough free space"'
# What a full disk may lead to: the login scene, when what was left sufficed, or the storage box, which has the quit
# button only.
_FILLED = [
    f'wait "of new data" or {_NO_SPACE}',
    "tap DownloadScene/msgbox_centerbtn",
    f"wait LoginScene or {_NO_SPACE}",
]
_TOLD = "replay: "
_ENDED = "the game ended with status"
# A step may wait 30 s for its target, and the way into town a few minutes under the sanitizers.
_SILENCE = 120
# How often the download is tried while the HTTP services misbehave, before a start without mischief must get through.
_ROAD_TRIES = 3
# Long enough for the game's own time-outs to tell the player, short enough that the game is not thought to hang.
_ROAD_PATIENCE = "patience 90"
# What may be on screen when a step on the way in fails and the game tells the player why.
_BOXES = ("msgbox_", "PopUpUI", "SimpleMessageBox")
_WARNED = "\nshown: "
_SANITIZED = ("Sanitizer", "runtime error:")
_RECORD = ".crc"


def _say(text):
    print(f"soak: {text}", file=sys.stderr, flush=True)


class Round:
    def __init__(self, build, seed, seconds, misbehaving, given=None):
        self.build, self.seed, self.seconds, self.misbehaving, self.given = build, seed, seconds, misbehaving, given
        self.steps, self.finding = [], None
        self.folder = build / "soak" / str(seed)
        self.output, self.on_the_way_in = self.folder / "output.txt", False

    def replay(self, steps=None):
        """The opening and either the wandering itself or the steps that it took. A wander of no time still names the
        pushed ids for a misbehaving server."""
        lines = [f"include {_OPENING}"]
        lines += ["wander 0", *steps] if steps is not None else [f"wander {self.seconds}"]
        return "\n".join(lines) + "\n"

    async def play(self, data):
        if self.misbehaving and not self.given:
            self.finding = await self.road(data)
            if self.finding:
                self.on_the_way_in = True
                return False
            self.output = self.folder / "output.txt"
        script = self.given or self.folder / "wander.replay"
        self.folder.mkdir(parents=True, exist_ok=True)
        if not self.given:
            script.write_text(self.replay())

        def heard(text):
            if text.startswith(_STEP) and not text.startswith(_STEP + "done"):
                self.steps.append(text[len(_STEP) :])
            elif text.startswith(_PUSHED):
                mischief.take_pushed([int(word, 16) for word in text[len(_PUSHED) :].split()])
                if self.misbehaving:
                    mischief.start(self.seed)

        async with serving(self.build / "sample", data / "sample-server", quiet=True) as package:
            game = Game(self.build, package, data, self.folder, strict=not self.misbehaving)
            self.finding = await game.play(script, self.seed, heard)
        if self.finding:
            (self.folder / "found.replay").write_text(self.replay(self.steps))
        return self.finding is None

    async def road(self, data):
        """The way into the game while the HTTP services misbehave, against a server of its own: the download, tried a
        few times, may fail only with something on screen that tells the player; a start without mischief must then
        get through with the server's packs; then the login and a new role, and a further part fetched from inside the
        game, which again may fail only so, and when it does not fail has the server's packs. Gives the finding, or
        None."""
        folder, server, data = self.folder / "road", data / "road-server", data / "road"
        async with serving(self.build / "sample", server, quiet=True) as package:

            async def start(name, strict=False):
                opening = () if strict else (_ROAD_PATIENCE,)
                game, finding = await _start(
                    self.build, package, data, folder, name, self.seed, strict=strict, opening=opening
                )
                self.output = game.folder / "output.txt"
                return game, finding

            async def play(name, steps):
                game = Game(self.build, package, data, folder / name, strict=False)
                self.output = game.folder / "output.txt"
                return game, await game.play(_written(folder / f"{name}.replay", [_ROAD_PATIENCE, *steps]), self.seed)

            try:
                mischief.done.clear()
                for attempt in range(1, _ROAD_TRIES + 1):
                    # Each run of the game ends the mischief.
                    mischief.start_http(f"{self.seed} download {attempt}")
                    game, finding = await start(f"download-{attempt}")
                    if not finding:
                        break
                    if not _told(game):
                        return f"the download, while the HTTP services misbehaved: {finding}"
                game, finding = await start("download-after", strict=True)
                if finding:
                    return f"a start after the HTTP services misbehaved: {finding}"
                if difference := _unlike_the_server(self.build / "sample/updates/updates_etc", data):
                    return f"after the HTTP services misbehaved: {difference}"
                mischief.start_http(f"{self.seed} login")
                game, finding = await play("login", [f"include {_NEW_ROLE}", *_INTO_TOWN])
                if finding:
                    return None if _told(game) else f"the login, while the HTTP services misbehaved: {finding}"
                mischief.start_http(f"{self.seed} part")
                game, finding = await play("part", [*_LOGIN, *_INTO_TOWN, *_FURTHER_PART])
                if finding:
                    if not _told(game):
                        return f"a further part, while the HTTP services misbehaved: {finding}"
                elif difference := _unlike_the_server(self.build / "sample/updates/updates_etc", data, _PART):
                    return f"a further part fetched while the HTTP services misbehaved: {difference}"
            finally:
                mischief.stop()
        _say("  the way in: " + ", ".join(f"{count} {kind}" for kind, count in sorted(mischief.done.items())))
        return None


class Game:
    """One run of the game on a replay, against a server that is already serving `package`."""

    def __init__(self, build, package, data, folder, strict=True):
        self.build, self.package, self.data, self.folder, self.strict = build, package, data, folder, strict
        # Garbled pushes lead the game to places that the sample does not serve, such as the next floor of a raid that
        # never began; a request that the server cannot read is still a finding.
        self.forgiving = not strict
        self.output = []

    async def play(self, script, seed, heard=lambda text: None, kill_after=None, wrapper=(), kill_when=None):
        """Gives the finding, or None. A game killed after `kill_after` seconds, or once `kill_when()` is true, has
        found nothing by that. A `wrapper` is a command that runs the game's command line, which it is given last."""
        realm.faults.clear()
        self.folder.mkdir(parents=True, exist_ok=True)
        game = await asyncio.create_subprocess_exec(
            *wrapper,
            self.build / "bin/velora",
            *("--package", self.package, "--data", self.data, "--headless", *(("--strict",) if self.strict else ())),
            # The whole log: the replay's own lines, which the rounds listen for, are no warnings.
            *("--seed", str(seed), "--replay", script, "--screenshots", self.folder, "--verbose"),
            stdout=asyncio.subprocess.PIPE,
            stderr=asyncio.subprocess.STDOUT,
            env={**os.environ, "LP_NUM_THREADS": "0"},
            start_new_session=bool(wrapper),
        )
        finding = None
        self.killed, self.status = False, 0
        if kill_after is not None:
            asyncio.get_running_loop().call_later(kill_after, self._kill, game)
        watch = asyncio.create_task(self._kill_once(game, kill_when)) if kill_when else None
        with open(self.folder / "output.txt", "w") as log:
            try:
                while line := await asyncio.wait_for(game.stdout.readline(), _SILENCE):
                    text = line.decode(errors="replace").rstrip("\n")
                    self.output.append(text)
                    print(text, file=log, flush=True)
                    heard(text)
                if (status := await game.wait()) and not self.killed:
                    self.status = status
                    finding = f"{_ENDED} {status}"
            except asyncio.TimeoutError:
                finding = f"the game printed nothing for {_SILENCE} s: a hang"
                self.output.append(_stacks(game.pid))
                print(self.output[-1], file=log, flush=True)
                self._kill(game)
                await game.wait()
            finally:
                mischief.stop()
                if watch:
                    watch.cancel()
        complaints = [fault for fault in realm.faults if not (self.forgiving and _UNSERVED in fault)]
        if complaints and not finding:
            finding = f"the server complained: {complaints[0]}"
        if finding:
            print("\n".join(self.output[-60:]), file=sys.stderr)
        return finding

    async def _kill_once(self, game, condition):
        while game.returncode is None and not condition():
            await asyncio.sleep(0.002)
        self._kill(game)

    def _kill(self, game):
        """A wrapped game leads a process group of its own, all of which goes."""
        if game.returncode is None:
            self.killed = True
            try:
                os.killpg(game.pid, signal.SIGKILL) if os.getpgid(game.pid) == game.pid else game.kill()
            except ProcessLookupError:
                pass


def _told(game):
    """Whether the game stopped at a step of the replay, and not through a fault of its own, with something that told
    the player what is going on: a message box on screen, or a warning that has since faded."""
    output = "\n".join(game.output)
    if any(mark in output for mark in _SANITIZED) or "On screen:" not in output:
        return False
    return _WARNED in output or any(mark in output[output.rindex("On screen:") :] for mark in _BOXES)


async def _start(build, package, data, folder, name, seed, kill_after=None, strict=True, opening=()):
    """Starts the game and waits for the login scene, confirming the download if it asks. Gives the game and the
    finding."""

    async def play(name, steps):
        game = Game(build, package, data, folder / name, strict)
        script = _written(folder / f"{name}.replay", [*opening, *steps])
        return game, await game.play(script, seed, kill_after=kill_after)

    game, finding = await play(name, _DOWNLOAD)
    # A download that was done before asks nothing the next time.
    if finding and any(_NO_QUESTION in line for line in game.output):
        game, finding = await play(f"{name}-unasked", _DOWNLOAD[-1:])
    return game, finding


def _written(script, steps):
    script.parent.mkdir(parents=True, exist_ok=True)
    script.write_text("\n".join(steps) + "\n")
    return script


def _stacks(pid):
    """What each of the game's threads was doing, when a debugger is at hand."""
    try:
        return subprocess.run(
            ["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 30"],
            capture_output=True,
            text=True,
            timeout=60,
        ).stdout
    except (OSError, subprocess.TimeoutExpired) as error:
        return f"no stacks: {error}"


def _command(round_):
    mode = " --misbehave" if round_.misbehaving else ""
    return f"tools/soak{mode} --seed {round_.seed} {round_.seconds}"


async def soak(build, seconds, seed, misbehaving, given):
    end = time.monotonic() + seconds
    number = 0
    while (left := int(end - time.monotonic())) > 0 or number == 0:
        round_ = Round(build, seed + number, max(min(left, _LONGEST_ROUND), 10), misbehaving, given)
        number += 1
        _say(f"round {number}: seed {round_.seed}, {round_.seconds} s{' while the server misbehaves' * misbehaving}")
        with tempfile.TemporaryDirectory(prefix="velora-soak-") as data:
            if not await round_.play(Path(data)):
                _say(f"FOUND with seed {round_.seed}: {round_.finding}")
                _say(f"  the game's output: {round_.output}")
                _say(f"  again at random: {_command(round_)}")
                if not round_.on_the_way_in:
                    _say(f"  step by step: {_command(round_)} --replay {round_.folder / 'found.replay'}")
                return 1
            if given:
                break
        _say(f"round {number} clean after {len(round_.steps)} steps")
        if misbehaving:
            _say("  the server: " + ", ".join(f"{count} {kind}" for kind, count in sorted(mischief.done.items())))
    return 0


async def cuts(build):
    """Cuts the line after each frame that the server sends on the way from the home page into town. While the login
    scene waits for a reply it tells the player that the server does not answer; from the first map on the game scene
    offers to reconnect. Either way one more try must get in."""
    folder = build / "soak" / "cuts"
    with tempfile.TemporaryDirectory(prefix="velora-soak-") as data:
        data = Path(data)
        async with serving(build / "sample", data / "sample-server", quiet=True) as package:

            async def play(name, steps, heard=lambda text: None):
                script = _written(folder / f"{name}.replay", steps)
                finding = await Game(build, package, data, folder / name).play(script, 1, heard)
                if finding:
                    _say(f"FOUND by {script}: {finding}")
                    _say(f"  the game's output: {folder / name / 'output.txt'}")
                return finding is None

            # The first run leaves a saved login and a role; the second learns which frames lead into town.
            if not await play("opening", [f"include {_OPENING}"]):
                return 1
            mischief.watch()
            road = []
            if not await play(
                "road", [*_LOGIN, *_INTO_TOWN], lambda text: _IN_TOWN in text and road.extend(mischief.watched())
            ):
                return 1
            mischief.unwatch()
            first_map = road.index(_FIRST_MAP) + 1
            _say(f"the road into town takes {len(road)} frames; the first map is frame {first_map}")
            for count in range(1, len(road) + 1):
                told = _NO_ANSWER if count < first_map else _LINK_LOST
                mischief.watch(cut=count)
                passed = await play(f"cut-{count}", [*_LOGIN, *told, *_INTO_TOWN])
                mischief.unwatch()
                if not passed:
                    return 1
                _say(f"cut after frame {count} ({road[count - 1]:#06x}): told, and in again")
    return 0


async def kills(build, count, seed):
    """Kills the game at a random point of the first download and unpacking, and starts it again: the packs must then be
    the server's, byte for byte. `count` times, each from an empty folder."""
    folder, chance = build / "soak" / "kills", random.Random(seed)
    with tempfile.TemporaryDirectory(prefix="velora-soak-") as scratch:
        scratch = Path(scratch)
        async with serving(build / "sample", scratch / "sample-server", quiet=True) as package:

            async def start(data, name, kill_after=None):
                game, finding = await _start(build, package, data, folder, name, seed, kill_after)
                if finding:
                    _say(f"FOUND by {name}: {finding}; the game's output: {folder / name / 'output.txt'}")
                return game, finding

            # When the download begins, and when the login scene has come.
            began, marks = time.monotonic(), []
            timing = Game(build, package, scratch / "timing", folder / "timing")
            script = _written(folder / "download.replay", _DOWNLOAD)

            def heard(text):
                if _DOWNLOADING in text and not marks:
                    marks.append(time.monotonic() - began)

            if finding := await timing.play(script, seed, heard):
                _say(f"FOUND by a download without kills: {finding}")
                return 1
            first, last = (marks or [0])[0], time.monotonic() - began
            _say(f"the download begins after {first:.1f} s, and the login scene comes after {last:.1f} s")
            for killed in range(1, count + 1):
                data = scratch / f"try-{killed}"
                game, finding = await start(data, f"kill-{killed}", chance.uniform(first * 0.9, last))
                if finding:
                    return 1
                # Whatever the kill left, the next start must tell the truth: above all, never ask for 0K.
                after = folder / f"after-{killed}"
                game = Game(build, package, data, after)
                finding = _untruth(game, await game.play(_written(after.with_suffix(".replay"), _start_steps()), seed))
                if finding:
                    _say(f"FOUND by after-{killed}: {finding}; the game's output: {after / 'output.txt'}")
                    return 1
                if difference := _unlike_the_server(build / "sample/updates/updates_etc", data):
                    _say(f"FOUND by kill {killed}: {difference}; the kill: {folder / f'kill-{killed}'}")
                    return 1
                shutil.rmtree(data)
                if killed % 10 == 0 or killed == count:
                    _say(f"{killed} kills, and each time the next start had the server's packs")
    return 0


async def full_disks(build, count, seed):
    """Fills the disk at a random point of the first download and unpacking, and starts the game again with room: the
    first start must reach the login scene or say that space is short, and the next one must have the server's files.
    `count` times, each from an empty folder."""
    folder, chance = build / "soak" / "disks", random.Random(seed)
    served = build / "sample/updates/updates_etc"
    # The disk holds the archives three times over: enough for them, their packs and all else that the game writes.
    served_bytes = sum(path.stat().st_size for path in served.rglob("*") if path.is_file())
    with tempfile.TemporaryDirectory(prefix="velora-soak-") as scratch:
        scratch = Path(scratch)
        probe = subprocess.run(
            ["unshare", "-rm", "mount", "-t", "tmpfs", "tmpfs", scratch], capture_output=True, text=True, check=False
        )
        if probe.returncode != 0:
            _say(f"no disk of its own can be made here, so nothing was tried: {probe.stderr.strip()}")
            return _SKIPPED
        async with serving(build / "sample", scratch / "sample-server", quiet=True) as package:

            async def play(data, name, steps, wrapper=(), heard=lambda text: None):
                game = Game(build, package, data, folder / name)
                finding = await game.play(_written(folder / f"{name}.replay", steps), seed, heard, wrapper=wrapper)
                return game, finding

            def disk(data, kept, at, spare):
                return ["unshare", "-rm", "sh", "-c", _SMALL_DISK, "sh", data, kept, str(3 * served_bytes), at, spare]

            # Timed on a disk of its own too, which is never filled.
            began, marks = time.monotonic(), []
            roomy = scratch / "timing"
            (scratch / "timing-kept").mkdir()
            roomy.mkdir()
            _, finding = await play(
                roomy,
                "timing",
                _DOWNLOAD,
                disk(roomy, scratch / "timing-kept", "3600", "0"),
                lambda text: _DOWNLOADING in text and not marks and marks.append(time.monotonic() - began),
            )
            if finding:
                _say(f"FOUND by a download on a roomy disk: {finding}")
                return 1
            first, last = (marks or [0])[0], time.monotonic() - began
            _say(f"the download begins after {first:.1f} s, and the login scene comes after {last:.1f} s")
            for filled in range(1, count + 1):
                data, kept = scratch / f"try-{filled}", scratch / f"kept-{filled}"
                data.mkdir()
                kept.mkdir()
                # Mostly while the game downloads and unpacks; every fifth time before, for a disk full from the start.
                at = chance.uniform(0, first) if filled % 5 == 0 else chance.uniform(first, last)
                spare = chance.randrange(2 * served_bytes)
                told = []
                game, finding = await play(
                    data,
                    f"full-{filled}",
                    _FILLED,
                    disk(data, kept, f"{at:.2f}", str(spare)),
                    lambda text: text.startswith(_TOLD) and told.append(text),
                )
                short = any(_NO_SPACE in line for line in told)
                if finding and short and any("the game has ended" in line for line in game.output):
                    finding = None  # the storage box's only button quits
                if finding:
                    _say(f"FOUND by full disk {filled} (at {at:.2f} s, {spare} bytes left): {finding}")
                    _say(f"  the game's output: {folder / f'full-{filled}' / 'output.txt'}")
                    return 1
                if not short and (difference := _unlike_the_server(served, data) or _unlike_installed(build, data)):
                    _say(f"FOUND by full disk {filled}: the game went on, but {difference}")
                    return 1
                # Room again: a start after the storage box must ask to download, one after a login need not.
                game, finding = await play(data, f"after-{filled}", _DOWNLOAD if short else _DOWNLOAD[-1:])
                if finding:
                    _say(f"FOUND after full disk {filled}: {finding}; the game's output: {folder / f'after-{filled}'}")
                    return 1
                if difference := _unlike_the_server(served, data) or _unlike_installed(build, data):
                    _say(f"FOUND after full disk {filled} (at {at:.2f} s, {spare} bytes left): {difference}")
                    return 1
                began = any("of new data" in line for line in told)
                outcome = "went on" if not short else "told during the download" if began else "told before it"
                _say(f"full disk {filled} at {at:.2f} s with {spare} bytes left: {outcome}")
                shutil.rmtree(data)
    return 0


# What `--damage` does to the data folder between two starts, by turns; each says what it did. A damaged pack must be
# found and fetched again, a pack whose record alone is damaged or lost may stay, a damaged saved login must lead to the
# empty login form, and whatever stands where the game writes a small file must not keep it from being saved.
def _overwrite(start, length):
    """Random bytes over `length` bytes of a pack, from the offset that `start` gives for its size."""

    def damage(root, chance):
        pack = chance.choice(_installed_packs(root))
        size = pack.stat().st_size
        at = max(0, start(size, chance))
        with open(pack, "r+b") as file:
            file.seek(at)
            file.write(chance.randbytes(min(length, size - at)))
        return f"{min(length, size - at)} bytes of {pack.name} overwritten at {at}"

    return damage


def _folder_for_pack(root, chance):
    pack = chance.choice(_installed_packs(root))
    pack.unlink()
    (pack / "inside").mkdir(parents=True)
    return f"a folder where {pack.name} was"


def _record_of(root, chance):
    pack = chance.choice(_installed_packs(root))
    return pack.with_name(pack.name + _RECORD)


def _garbled_record(root, chance):
    record = _record_of(root, chance)
    record.write_bytes(chance.randbytes(9))
    return f"{record.name} garbled"


def _lost_record(root, chance):
    record = _record_of(root, chance)
    record.unlink(missing_ok=True)
    return f"{record.name} removed"


def _garbled_login(root, chance):
    saved = root / _SAVED_LOGIN
    saved.write_bytes(chance.randbytes(saved.stat().st_size if saved.exists() else 492))
    return f"{_SAVED_LOGIN} overwritten with random bytes"


def _folder_at(name):
    """A folder, with a file inside, where the game or its host keeps one of its small files."""

    def damage(root, chance):
        path = _small_file(root, name)
        path.unlink(missing_ok=True)
        (path / "inside").mkdir(parents=True)
        (path / "inside" / "kept").write_bytes(chance.randbytes(64))
        return f"a folder where {name} was"

    return damage


def _garbled_key(root, chance):
    _small_file(root, _KEY).write_bytes(chance.randbytes(32))
    return f"{_KEY} overwritten with random bytes"


def _file_for_album(root, chance):
    """The saved login goes, so that the form of a new device shows, whose album box then asks for a picture."""
    (root / _SAVED_LOGIN).unlink()
    album = root.parent / _ALBUM
    shutil.rmtree(album, ignore_errors=True)
    album.write_bytes(chance.randbytes(64))
    return f"{_SAVED_LOGIN} removed, and a file where the album's folder goes"


def _pack_for_outside(served):
    """The largest pack is removed, and its partial download is a hard link to a file outside the data folder that
    holds the download's first bytes: the next start resumes it, so it must first see that the file is not its own,
    since what it would append makes a whole zip that unpacks."""

    def damage(root, chance):
        pack = max(_installed_packs(root), key=lambda path: path.stat().st_size)
        pack.unlink()
        pack.with_name(pack.name + _RECORD).unlink(missing_ok=True)
        outside, zip_ = _outside(root), served / pack.parent.name / (pack.name + ".zip")
        with open(zip_, "rb") as whole:
            content = whole.read(_OUTSIDE_SIZE)
        outside.write_bytes(content)
        outside.with_suffix(".kept").write_bytes(content)
        os.utime(outside, ns=(_OUTSIDE_TIME, _OUTSIDE_TIME))
        os.link(outside, pack.with_name(pack.name + ".zip"))
        return f"{pack.name} removed, and {pack.name}.zip a hard link to its first {len(content)} bytes outside"

    return damage


def _outside(root):
    return root.parent.parent / "outside.zip"


def _outside_kept(root, build):
    """Whether the file outside the data folder kept its bytes and its time, or what became of it."""
    outside = _outside(root)
    if not outside.is_file():
        return f"{outside.name} outside the data folder is gone"
    status = outside.stat()
    if outside.read_bytes() != outside.with_suffix(".kept").read_bytes() or status.st_mtime_ns != _OUTSIDE_TIME:
        return f"{outside.name} outside the data folder was written: {status.st_size} bytes, time {status.st_mtime_ns}"
    return None


def _lost_pack(root, chance):
    """The largest pack and its record removed, so that the next start fetches and unpacks it."""
    pack = max(_installed_packs(root), key=lambda path: path.stat().st_size)
    pack.unlink()
    pack.with_name(pack.name + _RECORD).unlink(missing_ok=True)
    return f"{pack.name} removed, and the game killed while it unpacked the download"


def _picture_saved(root, build):
    album = root.parent / _ALBUM
    pictures = (
        [path for path in album.glob("*.png") if _is_own_file(path) and path.stat().st_size] if album.is_dir() else []
    )
    return None if pictures else "the picture that the player asked for was not saved in the album"


def _linked_login(root, chance):
    """The saved login a link to a text file outside, whose words the home page must not show as the account."""
    saved = root / _SAVED_LOGIN
    saved.unlink(missing_ok=True)
    _outside_text(root).write_text(_OUTSIDE_WORDS)
    saved.symlink_to(_outside_text(root))
    return f"{_SAVED_LOGIN} a link to a text file outside"


def _linked_settings(root, chance):
    """The settings a link to a private file outside, as a network credentials file, which must not be read as
    settings and so copied into the game's own."""
    settings = _small_file(root, "settings.txt")
    settings.unlink(missing_ok=True)
    _outside_text(root).write_text(_OUTSIDE_WORDS)
    _outside_text(root).chmod(0o600)
    settings.symlink_to(_outside_text(root))
    return "settings.txt a link to a private file outside"


def _outside_words_kept(root, build):
    """Whether the file outside kept its words, and none of them reached the game's settings."""
    if _outside_text(root).read_text() != _OUTSIDE_WORDS:
        return f"{_outside_text(root).name} outside the data folder was written"
    if _SECRET_WORD in _small_file(root, "settings.txt").read_text(errors="replace"):
        return "the words of the file outside were saved as settings"
    return None


def _linked_record(root, chance):
    """A pack's record a link to a file outside: no record, which must cost the pack a reading, not a download."""
    record = _record_of(root, chance)
    record.unlink(missing_ok=True)
    _outside_text(root).write_text("0badf00d\n")
    record.symlink_to(_outside_text(root))
    return f"{record.name} a link to a file outside"


def _shared_key(root, chance):
    """The key a hard link to a file that anyone can read: no key of the user's alone, so the saved password is asked
    for, and a new key seals the next one."""
    key = _small_file(root, _KEY)
    outside = _outside_text(root).with_suffix(".key")
    outside.unlink(missing_ok=True)
    outside.write_bytes(key.read_bytes() if key.is_file() else chance.randbytes(32))
    outside.chmod(0o644)
    key.unlink(missing_ok=True)
    os.link(outside, key)
    return f"{_KEY} a hard link to a file that anyone can read"


def _drafts(root, chance):
    """Drafts, as a kill while saving leaves them, beside every kind of file that the game writes, which the next
    start must remove: also those of files that the run does not write again."""
    drafts = [_small_file(root, name) for name in _SMALL_FILES]
    drafts += [root.parent / _ALBUM / "screen-999.png", root / "voice/clip.amr", _record_of(root, chance)]
    for path in drafts:
        draft = path.with_name(path.name + _DRAFT[1:])
        draft.parent.mkdir(parents=True, exist_ok=True)
        draft.write_bytes(chance.randbytes(64))
    return f"{len(drafts)} drafts left beside the files, as by kills"


def _outside_text(root):
    return root.parent.parent / "outside.txt"


def _give_away(path):
    """The file made the other user's where the soak may do so, and one that anyone may write either way: a file that
    the game must not take for the player's."""
    if os.getuid() == 0:
        os.lchown(path, _OTHER_USER, _OTHER_USER)
    path.chmod(0o666)


def _others_settings(root, chance):
    """Settings that another user placed, which the game must not read as the player's, and must make afresh."""
    settings = _small_file(root, "settings.txt")
    settings.unlink(missing_ok=True)
    settings.write_text(f'"login" "wanderer"\n"password" "{_SECRET_WORD}"\n')
    _give_away(settings)
    return "settings.txt another user's, of mode 666"


def _settings_made_afresh(root, build):
    settings = _small_file(root, "settings.txt")
    if settings.stat().st_uid != os.getuid():
        return "the settings of another user were kept"
    if _SECRET_WORD in settings.read_text(errors="replace"):
        return "the settings of another user were read as the player's"
    return None


def _others_login(root, chance):
    """The saved login, still whole, another user's: it names an account that is not the player's, and logs nobody in."""
    _give_away(root / _SAVED_LOGIN)
    return f"{_SAVED_LOGIN} another user's, of mode 666"


def _deep_folder_at_settings(root, chance):
    """A tree where the settings belong, deeper than the game may hold descriptors open, made a folder at a time since
    its path is longer than any that the system takes whole."""
    import resource

    depth = min(resource.getrlimit(resource.RLIMIT_NOFILE)[0] + 64, 20_000)
    settings = _small_file(root, "settings.txt")
    settings.unlink(missing_ok=True)
    settings.mkdir()
    folder = os.open(settings, os.O_RDONLY | os.O_DIRECTORY)
    try:
        for _ in range(depth):
            os.mkdir("d", dir_fd=folder)
            inner = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=folder)
            os.close(folder)
            folder = inner
    finally:
        os.close(folder)
    return f"a folder {depth} deep where settings.txt was"


def _huge_settings(root, chance):
    """Settings grown huge, as a fault may leave them: the game must refuse them at once, not read them into memory."""
    settings = _small_file(root, "settings.txt")
    settings.unlink(missing_ok=True)
    with open(settings, "wb") as file:
        file.truncate(768 * _MEBIBYTE)  # sparse: it takes no room
    settings.chmod(0o600)
    return "settings.txt of 768 MB"


def _lose_settings(root):
    _small_file(root, "settings.txt").unlink(missing_ok=True)


# Runs the command given after the file's path with every read of that file failing as on a failing disk: the memory
# of the game's own process, bound over the file in a mount namespace of the user's, is a plain file of the user's
# whose start cannot be read.
_FAILING_FILE = """
file=$1
shift
mount --bind /proc/$$/mem "$file" || exit 1
exec "$@"
"""


class Told:
    """A damage that the game cannot mend and must tell: a start under `wrapper(root)` (None where it cannot be had)
    must say that the game cannot write its data, and keep what is there; `mend(root)` then undoes the damage, as the
    player would once told."""

    def __init__(self, wrapper, mend=lambda root: None):
        self.wrapper, self.mend = wrapper, mend


_SAVED_LOGIN = "userLogin.dat"
_KEY = "install.key"
_ALBUM = "album"
# Where each small file that the game or the desktop host writes lies: in the data folder itself, or in the game's own
# folder inside it.
_SMALL_FILES = {"settings.txt": False, _KEY: False, _SAVED_LOGIN: True, "kdata.ini": True}
_DRAFT = "*.game-draft"
_WAITING = "soak: the first game waits"
_SECOND_REFUSED = "another game"
_SECRET_WORD = "hunter2"
_OUTSIDE_WORDS = f"machine example login wanderer password {_SECRET_WORD}\n"
_OUTSIDE_SIZE = 5_000_000
_OUTSIDE_TIME = 978_307_200 * 10**9
_MEBIBYTE = 1 << 20


def _small_file(root, name):
    return (root if _SMALL_FILES[name] else root.parent) / name


# What the game must say and must not say at a start, and what each told text is. The network's and the damaged data's
# boxes, and the download of nothing, are never the truth after these damages; the storage's box is the truth only
# while the store refuses.
_QUESTION = '"of new data"'
_CANNOT_WRITE = '"cannot write its data"'
_UNTRUE = ['"The download keeps failing."', '"The downloaded data is damaged."', '"needs 0K of"', _NO_SPACE]
# From the login scene to the town, each in the starts that it takes: by the home page with the saved login, by the
# login form of a new device, by the registration with a picture for the album, or, where the saved password cannot be
# opened, by the home page's tap, which must ask for the password instead of trying the saved one, and the password
# typed then, which is saved with the key in force.
_BY_HAND = [
    "tap LoginInput/sr",
    "key delete 20",
    "type adventurer",
    "tap LoginInput/sr1",
    "type secret1",
    "tap LoginInput/b2",
    'tap "Emberwatch"',
    "tap UI_SelectRoleList/dj",
    *_INTO_TOWN,
]
_WAYS_IN = {
    "saved": [[*_LOGIN, *_INTO_TOWN]],
    "form": [["wait LoginScene", "wait RegistInput", "tap RegistInput/close", *_BY_HAND]],
    "album": [
        [
            "wait LoginScene",
            "tap RegistInput/sr",
            "type adventurer",
            "tap RegistInput/sr1",
            "type secret1",
            "tap RegistInput/dui1",
            "tap RegistInput/b2",
            'tap "Emberwatch"',
            "tap UI_SelectRoleList/dj",
            *_INTO_TOWN,
        ]
    ],
    "asked": [
        [
            *_LOGIN,
            'wait "Please enter your password."',
            "wait LoginInput",
            "tap LoginInput/sr1",
            "type secret1",
            "tap LoginInput/b2",
            "wait UI_RecommendServerList",
            "tap UI_RecommendServerList/b1",
            "wait UI_SelectRoleList",
            "tap UI_SelectRoleList/dj",
            *_INTO_TOWN,
        ]
    ],
}
# The whole data folder made read-only for the game alone (the packs, the saved login, kdata.ini, and the desktop
# host's own files beside them: the settings, the key, the lock, which the host then goes on without): a bind mount of
# it remounted read-only in a mount namespace of the user's, which needs no privileges and binds even root, as file
# modes do not. The wrapper first shows that nothing can be made there.
_READ_ONLY = """
store=$1
shift
mount --bind "$store" "$store" && mount -o remount,bind,ro "$store" || exit 1
if touch "$store/.writable" 2>/dev/null; then
    rm -f "$store/.writable"
    echo "soak: the store is still writable"
    exit 1
fi
exec "$@"
"""


class Damage:
    """One damage of `--damage`: what it does, whether the next start must ask for the download (None: it may), the way
    into town after it, whether that must be under a read-only store first, and a check of its own afterwards. Each
    new damage also checks that the login made after it is saved and used at the start after."""

    def __init__(
        self, does, asks=False, way="saved", read_only=False, check=None, kill=False, again=True, second=None, told=None
    ):
        """A `second` is what is done to the data folder while a first game waits, before a second game starts on it:
        a `Meddling`. A damage `told` is a `Told`."""
        self.does, self.asks, self.way, self.read_only, self.check = does, asks, way, read_only, check
        self.kill, self.again, self.second, self.told = kill, again, second, told


class Meddling:
    """What is done to the data folder around a first game that waits and a second that starts beside it: `before(data)`
    the first starts, `during(data)` its wait, before the second starts, and `after(data)` both have ended. A `wrapper`,
    if any, runs both games: `wrapper()` gives it, or None where it cannot be had."""

    def __init__(self, says, before=None, during=None, after=None, wrapper=None):
        self.says, self.wrapper = says, wrapper
        self.before, self.during, self.after = (step or (lambda data: None) for step in (before, during, after))


def _backup_by_hard_links(data):
    """As a backup that shares files by hard links does: every plain file of the data folder gets a second name."""
    backup = data.parent / "backup"
    shutil.rmtree(backup, ignore_errors=True)
    backup.mkdir()
    for path in data.iterdir():
        if path.is_file() and not path.is_symlink():
            os.link(path, backup / path.name)


def _drop_backup(data):
    shutil.rmtree(data.parent / "backup", ignore_errors=True)


def _clean_dot_files(data):
    """As a cleaner of dot files does."""
    for path in data.iterdir():
        if path.name.startswith("."):
            shutil.rmtree(path) if path.is_dir() and not path.is_symlink() else path.unlink()


_OTHER_USER = 65534


def _own(data, user, mode):
    """The data folder and all that it holds made the user's, and the folder itself of `mode`."""
    for path in [data, *data.rglob("*")]:
        os.lchown(path, user, user)
    data.chmod(mode)


def _lend(data):
    """The data folder made the other user's, which it cannot write while its game folder can be; the soak's folder
    above it can be passed through."""
    data.parent.chmod(data.parent.stat().st_mode | 0o011)
    _own(data, _OTHER_USER, 0o555)


# Runs the command given after it as the other user, who is given its screenshots' folder, the last argument.
_AS_OTHER_USER = f"""
for last; do :; done
chown {_OTHER_USER}:{_OTHER_USER} "$last"
exec setpriv --reuid={_OTHER_USER} --regid={_OTHER_USER} --clear-groups "$@"
"""


def _as_other_user():
    """None where no game can be run as another user here."""
    return ["sh", "-c", _AS_OTHER_USER, "sh"] if os.getuid() == 0 and shutil.which("setpriv") else None


_MEDDLINGS = [
    Meddling("while the first waited"),
    Meddling("while the first's files were hard-linked elsewhere", during=_backup_by_hard_links, after=_drop_backup),
    Meddling("while the first's dot files were removed", during=_clean_dot_files),
    Meddling(
        "by another user, of mode 555 while its game folder can be written",
        before=_lend,
        after=lambda data: _own(data, os.getuid(), 0o755),
        wrapper=_as_other_user,
    ),
]


def _damages(served):
    """The damages in their turns; `served` holds the packages that the server offers."""
    return [
        Damage(_overwrite(lambda size, chance: 0, _MEBIBYTE), asks=True, again=False),
        Damage(_overwrite(lambda size, chance: size - (64 << 10), 64 << 10), asks=True, again=False),
        Damage(_overwrite(lambda size, chance: chance.randrange(size), 4096), asks=True, again=False),
        Damage(_folder_for_pack, asks=True, again=False),
        Damage(_garbled_record, asks=True, again=False),
        Damage(_lost_record, again=False),
        Damage(_garbled_login, way="form"),
        Damage(_folder_at(_SAVED_LOGIN), way="form"),
        Damage(_folder_at("settings.txt")),
        Damage(_folder_at("kdata.ini")),
        Damage(_garbled_key, way="asked"),
        Damage(_folder_at(_KEY), way="asked"),
        Damage(_file_for_album, way="album", check=_picture_saved),
        Damage(_pack_for_outside(served), asks=True, check=_outside_kept),
        Damage(_linked_login, way="form"),
        Damage(_linked_settings, check=_outside_words_kept),
        Damage(_linked_record, again=False),
        Damage(_shared_key, way="asked"),
        Damage(_drafts),
        Damage(_others_settings, check=_settings_made_afresh),
        Damage(_others_login, way="form"),
        Damage(_deep_folder_at_settings),
        Damage(_huge_settings, told=Told(lambda root: ["env"], _lose_settings)),
        Damage(
            lambda root, chance: "settings.txt unreadable, as on a failing disk",
            told=Told(
                lambda root: ["unshare", "-rm", "sh", "-c", _FAILING_FILE, "sh", str(_small_file(root, "settings.txt"))]
            ),
        ),
        Damage(lambda root, chance: "the data folder read-only", read_only=True),
        Damage(_overwrite(lambda size, chance: 0, _MEBIBYTE), asks=True, read_only=True),
        Damage(_lost_pack, asks=None, kill=True),
        *(
            Damage(
                lambda root, chance, meddling=meddling: f"a second game started on the data folder {meddling.says}",
                way=None,
                second=meddling,
            )
            for meddling in _MEDDLINGS
        ),
    ]


def _installed_packs(root, part="all"):
    return sorted(path for path in (root / "res/updates_etc" / part).glob("*.mpq") if path.is_file())


def _told_at_start(game):
    """What the start showed of the download's question, the storage's box, the untrue boxes and the login scene, in
    the order in which they came."""
    return [line[len(_TOLD) : -len(" is there")] for line in game.output if line.startswith(_TOLD)]


def _start_steps():
    """The texts that a start may show, and the login scene, waited for; the question, if it comes, is answered."""
    told = " or ".join([*_UNTRUE, _CANNOT_WRITE])
    return [
        f"wait {told} or {_QUESTION} or LoginScene",
        "patience 5",
        "tap DownloadScene/msgbox_centerbtn",
        _ROAD_PATIENCE,
        f"wait {told} or LoginScene",
    ]


def _broke(game, finding):
    """Whether the game ended by a signal or in a sanitizer's report, or hung, rather than failing a step."""
    if any(mark in line for line in game.output for mark in _SANITIZED):
        return True
    return bool(finding) and (game.status < 0 or not finding.startswith(_ENDED))


def _untruth(game, finding, asks=None):
    """What a start on `_start_steps` on a writable store got wrong, or None: it must not say what is untrue nor that
    it cannot write its data, must ask for the download when `asks` says so (None: it may), and must reach the login
    scene."""
    told = _told_at_start(game)
    if wrong := [text for text in told if text in (*_UNTRUE, _CANNOT_WRITE)]:
        return f"it said {wrong[0]}"
    asked = bool(told) and told[0] == _QUESTION
    if asks is not None and asked != asks:
        return "it did not ask for the download" if asks else "it asked for a download"
    if "LoginScene" not in told:
        return finding or "it did not reach the login scene"
    # The tap on a question that did not come fails; the start reached the login scene all the same.
    unasked = not asked and any(_NO_QUESTION in line for line in game.output)
    return None if unasked else finding


def _read_only_steps():
    """A start on a store that refuses, which must say so: at once, or when the login that the home page makes is to be
    saved."""
    told = " or ".join([*_UNTRUE, _CANNOT_WRITE])
    return [f"wait {told} or {_QUESTION} or LoginScene", *_LOGIN[1:], f"wait {told} or GameScene"]


def _unsaved(root):
    """Which small file is not a plain file of its own, or may be read by others, or which draft is left beside one, or
    None."""
    wrong = [name for name in _SMALL_FILES if not _is_own_file(_small_file(root, name))]
    if wrong:
        return f"not saved as a file: {', '.join(wrong)}"
    shared = [name for name in _SMALL_FILES if _small_file(root, name).stat().st_mode & 0o077]
    if shared:
        return f"not the player's alone: {', '.join(shared)}"
    drafts = sorted(str(path.relative_to(root.parent)) for path in root.parent.rglob(_DRAFT))
    return f"drafts left: {', '.join(drafts)}" if drafts else None


def _is_own_file(path):
    return not path.is_symlink() and path.is_file() and path.stat().st_nlink == 1


async def damages(build, count, seed):
    """Walks into town once, then `count` times damages the data folder, by turns, and starts the game again: the start
    must tell the truth (ask for the download where a pack was damaged, say that the game cannot write its data while
    the store refuses, and never blame the network, damaged data or a full disk, nor ask for nothing), then reach the
    town, through the login form where the saved login was lost, with the server's packs and every small file saved;
    where the login was made again, the start after must use it."""
    folder, chance = build / "soak" / "damage", random.Random(seed)
    served = build / "sample/updates/updates_etc"
    with tempfile.TemporaryDirectory(prefix="velora-soak-") as scratch:
        data = Path(scratch) / "data"
        probe = subprocess.run(
            ["unshare", "-rm", "sh", "-c", _READ_ONLY, "sh", scratch, "true"], capture_output=True, text=True
        )
        read_only = probe.returncode == 0
        if not read_only:
            _say(f"no read-only store can be made here, so those damages are skipped: {probe.stdout}{probe.stderr}")
        async with serving(build / "sample", Path(scratch) / "sample-server", quiet=True) as package:

            async def play(name, steps, **options):
                game = Game(build, package, data, folder / name)
                finding = await game.play(_written(folder / f"{name}.replay", steps), seed, **options)
                return game, finding

            async def start(name, damage, wrapper=()):
                """The start after the damage, which must tell the truth, and reach the login scene unless the store
                refuses."""
                game, finding = await play(name, _read_only_steps() if wrapper else _start_steps(), wrapper=wrapper)
                told = _told_at_start(game)
                shown = [line for line in game.output if line.startswith(_WARNED.lstrip("\n"))]
                if untrue := [text for text in told if text in _UNTRUE]:
                    return f"it said {untrue[0]}"
                if wrapper:
                    # A box on screen fails a strict run, which is no finding here; a crash, a sanitizer's report or a
                    # hang still is, whatever the game said before it.
                    if _broke(game, finding):
                        return finding
                    # The store refuses: the game must say so, in a box or a warning.
                    if _CANNOT_WRITE in told or any(_CANNOT_WRITE.strip('"') in text for text in shown):
                        return None
                    return "it did not say that it cannot write its data"
                return _untruth(game, finding, damage.asks)

            _, finding = await play("opening", [f"include {_OPENING}"])
            if finding:
                _say(f"FOUND by the opening: {finding}; the game's output: {folder / 'opening'}")
                return 1
            root, kinds, skipped = next(data.glob("*/res")).parent, _damages(served), 0
            for number in range(1, count + 1):
                damage = kinds[(number - 1) % len(kinds)]
                if damage.read_only and not read_only:
                    _say(f"{number}: skipped, as the store cannot be made read-only here")
                    skipped += 1
                    continue
                done = damage.does(root, chance)
                name = f"damage-{number}"
                finding = None
                if damage.kill:
                    finding = await _killed_unpacking(play, root, f"{name}-killed")
                if damage.read_only and not finding:
                    wrapper = ["unshare", "-rm", "sh", "-c", _READ_ONLY, "sh", data]
                    finding = await start(f"{name}-read-only", damage, wrapper)
                    name = f"{name}-read-only" if finding else f"{name}-writable"
                    done = done if finding else f"{done}, and then writable again"
                if damage.told and not finding:
                    # The store takes writes: only the game can tell that it must not write over what it cannot read.
                    finding = await start(f"{name}-told", damage, damage.told.wrapper(root))
                    damage.told.mend(root)
                    name = f"{name}-told" if finding else f"{name}-mended"
                    done = done if finding else f"{done}, which it told, and then mended"
                if damage.second:
                    wrapper = damage.second.wrapper and damage.second.wrapper()
                    if damage.second.wrapper and wrapper is None:
                        _say(f"{number}: skipped, as no game can run as another user here")
                        skipped += 1
                        continue
                    finding = await _second_game(play, data, name, damage.second, wrapper or ())
                elif not finding:
                    finding = await start(name, damage)
                ways = [(f"{name}-in", steps) for steps in _WAYS_IN.get(damage.way, [])]
                ways = [(f"{step}-{n}" if n else step, steps) for n, (step, steps) in enumerate(ways)]
                ways += [(f"{name}-again", _WAYS_IN["saved"][0])] * damage.again
                for step, steps in ways if not finding else []:
                    _, finding = await play(step, steps)
                    finding = finding and f"{step}: {finding}"
                    if not finding and steps[-1] != _INTO_TOWN[-1]:
                        continue  # only a run that has logged in has saved what it must
                    finding = finding or _unlike_the_server(served, data) or _unlike_installed(build, data)
                    finding = finding or _unsaved(root) or (damage.check and damage.check(root, build))
                    if finding:
                        break
                if finding:
                    _say(f"FOUND after {done}: {finding}; the game's output: {folder}/{name}*")
                    return 1
                reached = {"saved": "the town", "form": "the login form", "album": "the registration", None: "the town"}
                way_in = reached.get(damage.way, "the login form that asks for the password")
                again = ", and the start after used the login" if damage.again else ""
                _say(f"{number}: {done}; the next start reached {way_in}{again}")
    if skipped:
        # The others passed, but a run that could not try every damage is no pass: ctest counts it as skipped.
        _say(f"SKIPPED {skipped} of {count} damages, which need a read-only store or a second user")
        return _SKIPPED
    return 0


async def _second_game(play, data, name, meddling, wrapper=()):
    """Starts a game that waits at the login scene, and while it waits meddles with the data folder and starts a second
    one on it, which must refuse at once and say why, having changed nothing there; then the first goes on into town.
    Both run under the `wrapper`. Gives a finding, or None."""
    # In a folder that every user may write, so that a first game run as another can remove it.
    signals = data.parent / "signals"
    signals.mkdir(exist_ok=True)
    signals.chmod(0o777)
    try:
        meddling.before(data)
        return await _second_game_meddled(play, data, name, meddling, wrapper, signals / "the-second-has-ended")
    finally:
        meddling.after(data)


async def _second_game_meddled(play, data, name, meddling, wrapper, go_on):
    waiting = asyncio.Event()
    steps = ["wait LoginScene", f'lua print("{_WAITING}")', _ROAD_PATIENCE, f'until os.remove("{go_on}")', *_LOGIN]
    first = asyncio.create_task(
        play(
            f"{name}-first",
            [*steps, *_INTO_TOWN],
            heard=lambda text: text == _WAITING and waiting.set(),
            wrapper=wrapper,
        )
    )
    waited = asyncio.create_task(waiting.wait())
    await asyncio.wait([first, waited], timeout=_SILENCE, return_when=asyncio.FIRST_COMPLETED)
    waited.cancel()
    if not waiting.is_set():
        go_on.touch()
        _, finding = await first
        return f"the first game did not wait at the login scene: {finding}"
    # The first game may still be saving what the login scene changed.
    await _still_listing(data)
    meddling.during(data)
    before = _listing(data)
    second, finding = await play(f"{name}-second", [f"wait LoginScene or {_QUESTION}"], wrapper=wrapper)
    after = _listing(data)
    go_on.touch()
    _, first_finding = await first
    # Refused means ended by the host with a failing status, not a hang nor a step that failed later on.
    if any(line.startswith(_TOLD) for line in second.output) or not (finding or "").startswith(_ENDED):
        return f"a second game on the same data folder was not refused: {finding or 'it ran'}"
    if not any(_SECOND_REFUSED in line for line in second.output):
        return "the second game did not say that another game uses the data folder"
    if after != before:
        changed = {path for path, _ in set(before.items()) ^ set(after.items())}
        return f"the second game changed the data folder: {', '.join(sorted(changed))}"
    return first_finding and f"{name}-first: {first_finding}"


async def _still_listing(folder):
    """The listing of the folder once it has kept still for a second, or after a while."""
    before, settled = _listing(folder), time.monotonic() + _SILENCE / 4
    while time.monotonic() < settled:
        await asyncio.sleep(1)
        if (again := _listing(folder)) == before:
            break
        before = again
    return before


def _listing(folder):
    """Each path under the folder with its kind, size and time of change."""
    return {
        str(path.relative_to(folder)): (path.is_dir(), path.lstat().st_size, path.lstat().st_mtime_ns)
        for path in folder.rglob("*")
    }


async def _killed_unpacking(play, root, name):
    """Confirms the download of the pack that is missing and kills the game while it unpacks it: once the pack has
    begun to grow beside its whole download. Gives a finding, or None."""
    versions = (root / "res/update_version.txt").read_text().split()
    missing = [line.rsplit(":", 1)[-1] for line in versions if line.endswith(".mpq") and "/all/" in line]
    missing = [root / "res" / path for path in missing if not (root / "res" / path).exists()]
    if not missing:
        return "no pack was missing to be fetched"
    pack, seen = missing[0], []

    def unpacking():
        zip_ = pack.with_name(pack.name + ".zip")
        if pack.is_file() and pack.stat().st_size > 0 and zip_.is_file():
            seen.append(zip_.stat().st_size)
            return True
        return False

    game, finding = await play(name, _DOWNLOAD, kill_when=unpacking)
    if finding and not game.killed:
        return f"{name}: {finding}"
    if not seen or not pack.with_name(pack.name + ".zip").is_file():
        return f"{name}: the game was not killed while it unpacked {pack.name}"
    return None


def _unlike_installed(build, data):
    """Which of the sound files and version file that the game wrote are not whole, or None. The game copies a sound
    out of its pack only when the application does not bring it, so a sound may well be missing."""
    installed = build / "sample/installed"
    root = next(data.glob("*/res"), data).parent
    written = [*root.glob("sound/**/*.mp3"), *root.glob("res/*.txt")]
    unlike = [path for path in written if path.read_bytes() != (installed / path.relative_to(root)).read_bytes()]
    return f"not whole: {', '.join(str(path.relative_to(root)) for path in unlike)}" if unlike else None


def _unlike_the_server(served, data, part="all"):
    """What differs between the packs of the part that the server offers and those in the game's data folder, or
    None."""
    served, installed = served / part, next(data.glob(f"*/res/updates_etc/{part}"), None)
    if not installed:
        return "no pack was installed"
    wanted = {}
    for archive in served.glob("*.zip"):
        with zipfile.ZipFile(archive) as packed:
            wanted.update({name: packed.read(name) for name in packed.namelist()})
    found = {path.name: path.read_bytes() for path in installed.iterdir() if path.is_file()}
    # Beside each pack the game keeps the CRC-32 of its bytes in eight hexadecimal digits, then the pack's size and time
    # of change once they have been seen settled, and a line end.
    records = {name[: -len(_RECORD)]: found.pop(name) for name in list(found) if name.endswith(_RECORD)}
    if extra := sorted(set(found) - set(wanted) | set(records) - set(wanted)):
        return f"left over: {', '.join(extra)}"
    if missing := sorted(set(wanted) - set(found)):
        return f"missing: {', '.join(missing)}"
    if unlike := sorted(name for name in wanted if wanted[name] != found[name]):
        return f"not the server's: {', '.join(unlike)}"
    if wrong := sorted(name for name, record in records.items() if not _is_record_of(record, wanted[name])):
        return f"a wrong record of the checksum: {', '.join(wrong)}"
    return None


def _is_record_of(record, pack):
    checksum = b"%08x" % zlib.crc32(pack)
    return record == checksum + b"\n" or (record.startswith(checksum + b" ") and record.endswith(b"\n"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path, help="a build of the game and the sample, such as build/check")
    parser.add_argument("seconds", type=int, nargs="?", default=600, help="how long to play in all")
    parser.add_argument("--seed", type=int, help="of the first round; the next rounds count up from it")
    parser.add_argument("--misbehave", action="store_true", help="the server refuses, delays, repeats and garbles")
    parser.add_argument("--replay", type=Path, help="plays these steps once in place of wandering")
    parser.add_argument("--cuts", action="store_true", help="cuts the line after each frame of the way into town")
    parser.add_argument("--kills", type=int, metavar="COUNT", help="kills the game that many times while it downloads")
    parser.add_argument("--full-disk", type=int, metavar="COUNT", help="fills the disk that many times as it downloads")
    parser.add_argument(
        "--damage", type=int, metavar="COUNT", help="damages the data folder so many times between starts"
    )
    parser.add_argument("--restarts", type=int, metavar="COUNT", help="kills the server so many times after a purchase")
    parser.add_argument(
        "--launcher", action="store_true", help="the launcher on a read-only and on a taken data folder"
    )
    options = parser.parse_intermixed_args()
    seed = options.seed if options.seed is not None else random.randrange(1, 1 << 31)
    _say(f"seed {seed}")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if options.cuts:
        return asyncio.run(cuts(options.build.resolve()))
    if options.kills:
        return asyncio.run(kills(options.build.resolve(), options.kills, seed))
    if options.full_disk:
        return asyncio.run(full_disks(options.build.resolve(), options.full_disk, seed))
    if options.damage:
        return asyncio.run(damages(options.build.resolve(), options.damage, seed))
    if options.restarts or options.launcher:
        from sample import soak_launch  # which takes its helpers from this module

        if options.launcher:
            return asyncio.run(soak_launch.launcher(options.build.resolve()))
        return asyncio.run(soak_launch.restarts(options.build.resolve(), options.restarts, seed))
    given = options.replay.resolve() if options.replay else None
    return asyncio.run(soak(options.build.resolve(), options.seconds, seed, options.misbehave, given))


if __name__ == "__main__":
    sys.exit(main())
