"""What the server knows: the roles, what features keep about them, and who is connected."""

import asyncio
import os
import pickle
import sys
from dataclasses import dataclass, field


class Keeper:
    """Holds one instance of any class, made on first use and saved with the rest: `role[Lanterns].oil += 1`."""

    def __getitem__(self, kind):
        kept = self.__dict__.setdefault("kept", {})
        if kind not in kept:
            kept[kind] = kind()
        return kept[kind]


WORLD = "realm.pickle"
"""The file of a server's folder that holds its world."""


@dataclass(eq=False)
class Role(Keeper):
    id: int
    account: str
    server: int
    name: str
    profession: int
    sex: int
    level: int = 45
    experience: int = 0
    gold: int = 2_000_000
    diamonds: int = 50_000
    vip: int = 3
    map_id: int = 1
    position: tuple = None
    """In pixels; None is the map's own starting point."""


@dataclass
class Saved(Keeper):
    roles: dict = field(default_factory=dict)
    last_id: int = 1000


class Realm:
    """The one world of this process. `realm[Guilds]` keeps what belongs to no single role."""

    def __init__(self):
        self.saved = Saved()
        self.players = set()
        """The connections whose role has entered the game."""
        self.content = self.folder = None
        self.http_port = self.game_port = 0
        self.faults = []
        self.quiet = False
        """Nobody strolls about of their own accord: a replay's taps land where they were recorded."""
        self._kept = None
        """The world as it was last written."""
        self._waiting = []
        """What is to go out once the world has been written."""
        self.secrets, self.passwords = set(), set()
        """The passwords, signs and codes of this run, which the client must never log; and the passwords alone, which
        it must never keep in the clear either."""

    def __getitem__(self, kind):
        return self.saved[kind]

    @property
    def roles(self):
        return self.saved.roles

    def new_id(self):
        self.saved.last_id += 1
        return self.saved.last_id

    def player_of(self, role):
        """None while the role is not in the game."""
        return next((player for player in self.players if player.role is role), None)

    def secret(self, text, password=False):
        """Remembers a password, sign or code, and gives it back."""
        if text:
            self.secrets.add(text)
            if password:
                self.passwords.add(text)
        return text

    def fault(self, text):
        """Notes a disagreement with the client, or a bug of the server. Either fails a journey."""
        self.faults.append(text)
        print(f"server: {text}", file=sys.stderr, flush=True)

    def load(self, folder):
        """The world of that folder; a new one if it has none, even when another was loaded before."""
        self.folder = folder
        self.saved, self._kept = Saved(), None
        folder.mkdir(parents=True, exist_ok=True)
        try:
            self._kept = self._file.read_bytes()
            self.saved = pickle.loads(self._kept)
        except FileNotFoundError:
            pass
        except (pickle.UnpicklingError, AttributeError, ImportError, EOFError) as error:
            self._kept = None
            self._file.replace(self._file.with_suffix(".old"))
            print(f"server: the saved world is of another version and was set aside ({error})", file=sys.stderr)

    def commit(self):
        """Writes the world if it has changed since it was last written, whole and synced, so that a kill at any moment
        leaves either this world or the one before on the disk."""
        if self.folder is None:
            return
        data = pickle.dumps(self.saved)
        if data != self._kept:
            write_whole(self._file, data)
            self._kept = data

    def once_saved(self, action):
        """Calls `action()`, which tells a client something, once the world has been written with every change made
        until then: a reply never goes out before what it confirms is on the disk. The handlers that run in one turn
        of the event loop share one write. Outside the event loop, as in a test, at once."""
        try:
            loop = asyncio.get_running_loop()
        except RuntimeError:
            self.commit()
            return action()
        self._waiting.append(action)
        if len(self._waiting) == 1:
            loop.call_soon(self._tell)

    def _tell(self):
        waiting, self._waiting = self._waiting, []
        # If the world cannot be written, nothing that it confirms goes out: the failure reaches the loop's handler.
        self.commit()
        for action in waiting:
            action()

    @property
    def _file(self):
        return self.folder / WORLD


def write_whole(path, data):
    """Replaces the file by one that holds `data`, through a draft that is synced before it takes the file's place, and
    syncs the folder, so that the new name is on the disk too. Only its owner may read it: the world holds the private
    key."""
    draft = path.with_suffix(".new")
    with open(draft, "wb", opener=lambda name, flags: os.open(name, flags, 0o600)) as output:
        output.write(data)
        output.flush()
        os.fsync(output.fileno())
    draft.replace(path)
    folder = os.open(path.parent, os.O_RDONLY | os.O_DIRECTORY)
    try:
        os.fsync(folder)
    finally:
        os.close(folder)


realm = Realm()
