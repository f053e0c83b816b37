"""Plays the timers of the sample server, for the turns and idle-timers rows of velora_bench.

    python3 bench/support/serve_turns.py FOLDER

Answers each line of its standard input with the seconds that one go of a timer took: for "ten" and "fifty", the
fighters' turn for each stage that it played, in a world of ten players, each struck by a goblin on a meadow of his
own, or of fifty such players. Each stage's blows are a turn apart from the others' (a full disk refuses them alone),
and the frames of the first stage wait for the write that the next stages share, as a go of the turn plays them. For
"idle" and "idle-first", a go of the pets' timer in the world of fifty, with no pet to walk, as an idle server's
timers go off: after another such go since the last write, or as the first go after it. The world is kept in memory
only, and FOLDER is left alone: the rows measure the turns, not the disk."""

import asyncio
import importlib
import pkgutil
import sys
import time

from sample.server import features, hooks, service
from sample.server.features import combat, pets
from sample.server.player import Player
from sample.server.realm import Role, Saved, realm
from sample.server.stage import Hero, Monster, Stage
from sample.world import FIELD


class Writer:
    def is_closing(self):
        return False

    def write(self, _data):
        pass

    def close(self):
        pass


def _world(players):
    """A world of that many players, each with his first things, in the game on a meadow of his own beside a goblin
    that has taken him on."""
    saved, connections = Saved(), []
    for number in range(players):
        role = saved.roles[1001 + number] = Role(1001 + number, f"a{number}", 1, f"Dee{number}", profession=1, sex=0)
        hooks.emit("created", role)
        player = Player(Writer())
        player.account, player.role = role.account, role
        player.hero = Hero(role, player)
        meadow = Stage(FIELD)
        meadow.admit(player, FIELD.monsters[0].position)
        goblin = min(meadow.all(Monster), key=player.hero.distance_to)
        goblin.position, goblin.enemy = player.hero.position, player.hero
        connections.append(player)
    return saved, connections


def _idle_go(saved, connections, first):
    """The seconds of a go of the pets' timer with nothing to do, the first since the last write or the one after it."""
    realm.saved, realm.players = saved, set(connections)
    realm.commit()  # in memory: what the turns marked since the last go is confirmed, as a write does
    if not first:
        service._timer_goes_off(pets.follow_owners)
    start = time.perf_counter()
    service._timer_goes_off(pets.follow_owners)
    return time.perf_counter() - start


async def _serve():
    for module in pkgutil.iter_modules(features.__path__):
        importlib.import_module(f"{features.__name__}.{module.name}")
    realm.folder = None
    worlds = {}
    for kind, players in (("ten", 10), ("fifty", 50)):
        realm.saved, realm.players = Saved(), set()
        worlds[kind] = _world(players)
    for line in sys.stdin:
        kind = line.strip()
        if kind.startswith("idle"):
            print(_idle_go(*worlds["fifty"], first=kind == "idle-first"), flush=True)
            continue
        saved, connections = worlds[kind]
        realm.saved, realm.players = saved, set(connections)
        for player in connections:
            player.hero.hp = player.hero.max_hp
        start = time.perf_counter()
        service._timer_goes_off(combat.move_fighters)
        seconds = time.perf_counter() - start
        await asyncio.sleep(0)  # what the go sent goes out, outside the time
        print(seconds / len(connections), flush=True)


if __name__ == "__main__":
    asyncio.run(_serve())
