"""What the server knows: the roles, what features keep about them, and who is connected."""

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
        self.saved = Saved()
        folder.mkdir(parents=True, exist_ok=True)
        try:
            self.saved = pickle.loads(self._file.read_bytes())
        except FileNotFoundError:
            pass
        except (pickle.UnpicklingError, AttributeError, ImportError, EOFError) as error:
            self._file.replace(self._file.with_suffix(".old"))
            print(f"server: the saved world is of another version and was set aside ({error})", file=sys.stderr)

    def save(self):
        draft = self._file.with_suffix(".new")
        # Only its owner may read it, since it holds the private key.
        with open(draft, "wb", opener=lambda path, flags: os.open(path, flags, 0o600)) as output:
            pickle.dump(self.saved, output)
        draft.replace(self._file)

    @property
    def _file(self):
        return self.folder / "realm.pickle"


realm = Realm()
