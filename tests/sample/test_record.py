"""What the sample server's world holds, checked field by field as it is read, and the worlds that are set aside."""

import contextlib
import io
import json
import os
import socket
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from sample.server.features.accounts import Account, Accounts
from sample.server.features.bags import Bag, Item, Worn
from sample.server.features.guild import Guilds
from sample.server.features.pets import Pets
from sample.server.features.rewards import Visit
from sample.server.features.shop import Mall
from sample.server.realm import WORLD, Realm, Role
from sample.server.rsa import KeyPair
from sample.server.service import Ports

_ROLE = 1001
_HUGE = "1" + "0" * 30
_LARGER_THAN_ANY_FRACTION = "1" + "0" * 400


def _saved_world(folder):
    """The bytes of a world with one role, a potion in its bag, a sword worn, its pet cards, its account, its key, the
    guilds and its ports kept, as a server writes them."""
    realm = Realm()
    with contextlib.redirect_stderr(io.StringIO()):
        realm.load(folder)
    role = realm.roles[_ROLE] = Role(_ROLE, "ann", 1, "Dee", profession=1, sex=0, position=(352, 896))
    role[Bag].items[0] = Item(1001, 3, id=5000)
    role[Worn][1] = Item(1701, slot=1, id=5001)
    role[Visit].since = 1_700_000_000.5
    role[Mall].bought[101] = 2
    role[Mall].opened[101] = 1_700_000_000.5
    role[Pets]
    realm[Guilds]
    realm[Accounts]["ann"] = Account("a password")
    realm[KeyPair]
    realm[Ports].game = 4000
    realm.commit()
    realm.folder.close()
    return (folder / WORLD).read_bytes()


def _kept(node, kind):
    """The node of what a keeper's node holds for the class named `kind`."""
    for key, value in node["fields"]["kept"]["dict"]:
        if key == {"class": kind}:
            return value
    raise KeyError(kind)


def _role(tree):
    return tree["fields"]["roles"]["dict"][0][1]


def _bag(tree):
    return _kept(_role(tree), "sample.server.features.bags:Bag")


def _item(tree):
    return _bag(tree)["fields"]["items"]["dict"][0][1]


def _visit(tree):
    return _kept(_role(tree), "sample.server.features.rewards:Visit")


def _mall(tree):
    return _kept(_role(tree), "sample.server.features.shop:Mall")


def _card(tree):
    return _kept(_role(tree), "sample.server.features.pets:Pets")["fields"]["cards"]["list"][0]


def _guild(tree):
    return _kept(tree, "sample.server.features.guild:Guilds")["fields"]["by_id"]["dict"][0][1]


def _ports(tree):
    return _kept(tree, "sample.server.service:Ports")


def _account(tree):
    return _kept(tree, "sample.server.features.accounts:Accounts")["items"][0][1]


def _without(place, name):
    def change(tree):
        del place(tree)["fields"][name]
        return tree

    return change


def _set(place, name, value):
    def change(tree):
        place(tree)["fields"][name] = value
        return tree

    return change


_SHAPES = {
    "a top value that is a list": lambda tree: {"list": []},
    "a top value that is a number": lambda tree: 5,
    "kept a list": _set(lambda tree: tree, "kept", {"list": []}),
    "the ports' slot holding a role": lambda tree: _kept(tree, "sample.server.service:Ports").update(
        {"object": "sample.server.realm:Role", "fields": {}}
    )
    or tree,
    "last_id a text": _set(lambda tree: tree, "last_id", "1001"),
    "roles a list": _set(lambda tree: tree, "roles", {"list": []}),
}
_TYPES = {
    "gold a text": _set(_role, "gold", "2000000"),
    "level a text": _set(_role, "level", "45"),
    "position a text": _set(_role, "position", "352,896"),
    "position of three numbers": _set(_role, "position", {"tuple": [1, 2, 3]}),
    "diamonds 10^30": _set(_role, "diamonds", "HUGE"),
    "diamonds 1e999": _set(_role, "diamonds", "INFINITE"),
    "diamonds true": _set(_role, "diamonds", True),
    "a time of 10^400": _set(_visit, "since", "LARGER"),
    "a time that is infinite": _set(_visit, "since", "INFINITE"),
    "an unknown map": _set(_role, "map_id", 99),
    "the bag's items a list": _set(_bag, "items", {"list": []}),
    "an item of no kind": lambda tree: _item(tree)["fields"].update(template=424242) or tree,
    "a worn item that is a text": lambda tree: _kept(_role(tree), "sample.server.features.bags:Worn")["items"][
        0
    ].__setitem__(1, "sword")
    or tree,
    "an account that is a number": lambda tree: _kept(tree, "sample.server.features.accounts:Accounts")["items"][
        0
    ].__setitem__(1, 7)
    or tree,
    "an account's phone a number": _set(_account, "phone", 5550100),
    "the key's modulus a text": _set(lambda tree: _kept(tree, "sample.server.rsa:KeyPair"), "modulus", "ff"),
    "a role that lacks its name": _without(_role, "name"),
    "a bag that lacks its items": _without(_bag, "items"),
    "an item that lacks its id": _without(_item, "id"),
    "a mall's count bought a text": _set(_mall, "bought", {"dict": [[101, "2"]]}),
    "a mall's first sight of an offer a text": _set(_mall, "opened", {"dict": [[101, "yesterday"]]}),
    "a role that is a number": lambda tree: tree["fields"]["roles"]["dict"][0].__setitem__(1, 7) or tree,
}
_UNSENDABLE = {
    # What the wire's fields cannot carry, or what the server cannot tell the client of.
    "a level of 2^31": _set(_role, "level", 2**31),
    "a level of 256, past its byte": _set(_role, "level", 256),
    "a profession of 2^31": _set(_role, "profession", 2**31),
    "a profession of none": _set(_role, "profession", 2),
    "a sex of -1": _set(_role, "sex", -1),
    "a name of 10 MB": _set(_role, "name", "n" * (10 << 20)),
    "a name that does not encode": _set(_role, "name", "\ud800"),
    "a position past 16 bits": _set(_role, "position", {"tuple": [65536, 896]}),
    "an item's slot of 2^31": _set(_item, "slot", 2**31),
    "a slot of the bag's of 2^31": lambda tree: _bag(tree)["fields"]["items"]["dict"][0].__setitem__(0, 2**31)
    or tree,
    "a port of -1": _set(_ports, "http", -1),
    "a pet card's modifier past its byte": _set(_card, "modifier", 156),
    "a pet card's modifier below its byte": _set(_card, "modifier", -101),
    "a guild's emblem of 0, sent as -1": _set(_guild, "icon", 0),
    "a guild's emblem past its byte": _set(_guild, "icon", 257),
    "a port of 2^31": _set(_ports, "game", 2**31),
    # Just past each width that a field declares: a byte and two bytes above, four bytes for a plain number, and a
    # moment whose distance from now four bytes tell.
    "a level of 65536, past its two bytes": _set(_role, "level", 65536),
    "gold of 2^32, past its four bytes": _set(_role, "gold", 2**32),
    "gold of -2^31 - 1, below its four bytes": _set(_role, "gold", -(2**31) - 1),
    "an item's id of 2^32": _set(_item, "id", 2**32),
    "a visit since 2^32 seconds": _set(_visit, "since", float(2**32)),
    "a visit since before 1970": _set(_visit, "since", -0.5),
    "a mall's first sight of an offer 2^32 seconds on": _set(_mall, "opened", {"dict": [[101, float(2**32)]]}),
    "a mall's offer of a pack past two bytes": _set(_mall, "bought", {"dict": [[65536, 2]]}),
}


def _bytes(tree):
    text = json.dumps(tree, separators=(",", ":"))
    text = text.replace('"HUGE"', _HUGE).replace('"LARGER"', _LARGER_THAN_ANY_FRACTION)
    return text.replace('"INFINITE"', "1e999").encode()


def _loaded(folder):
    said = io.StringIO()
    realm = Realm()
    with contextlib.redirect_stderr(said):
        realm.load(folder)
    realm.folder.close()
    return realm, said.getvalue().splitlines()


class WorldFieldsTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.folder = Path(scratch.name)
        self.saved = _saved_world(self.folder)

    def put(self, data):
        (self.folder / WORLD).write_bytes(data)
        (self.folder / WORLD).chmod(0o600)

    def test_the_world_that_the_server_wrote_reads_back_whole(self):
        realm, told = _loaded(self.folder)
        self.assertEqual(told, [])
        role = realm.roles[_ROLE]
        self.assertEqual(
            (role.gold, role.position, role[Bag].items[0].count, realm[Ports].game), (2_000_000, (352, 896), 3, 4000)
        )

    def test_a_field_at_either_end_of_what_its_wire_field_carries_is_read(self):
        for modifier, emblem, gold, since in ((-100, 1, -(2**31), 0.0), (155, 6, 2**32 - 1, 2**32 - 1.0)):
            with self.subTest(modifier=modifier, emblem=emblem, gold=gold, since=since):
                tree = json.loads(self.saved)
                _set(_card, "modifier", modifier)(tree)
                _set(_guild, "icon", emblem)(tree)
                _set(_role, "gold", gold)(tree)
                _set(_visit, "since", since)(tree)
                self.put(_bytes(tree))
                realm, told = _loaded(self.folder)
                self.assertEqual(told, [])
                role = realm.roles[_ROLE]
                self.assertEqual(role[Pets].cards[0].modifier, modifier)
                self.assertEqual(realm[Guilds].by_id[7001].icon, emblem)
                self.assertEqual((role.gold, role[Visit].since), (gold, since))

    def test_a_field_that_the_world_lacks_takes_what_a_new_object_has(self):
        tree = json.loads(self.saved)
        # A default of the class's, an empty dict that a new object makes, and what a keeper makes on first use.
        for change in (_without(_role, "gold"), _without(_item, "gems"), _without(lambda tree: tree, "kept")):
            change(tree)
        self.put(_bytes(tree))
        realm, told = _loaded(self.folder)
        self.assertEqual(told, [])
        role = realm.roles[_ROLE]
        self.assertEqual((role.gold, role[Bag].items[0].gems, realm[Accounts]), (2_000_000, {}, {}))

    def test_a_world_whose_fields_do_not_hold_what_their_classes_declare_is_set_aside_and_a_new_one_served(self):
        for name, change in {**_SHAPES, **_TYPES, **_UNSENDABLE}.items():
            with self.subTest(name):
                for aside in self.folder.glob(WORLD + ".old*"):
                    aside.unlink()
                data = _bytes(change(json.loads(self.saved)))
                self.put(data)
                realm, told = _loaded(self.folder)
                self.assertEqual((realm.roles, realm.saved.last_id), ({}, 1000))
                self.assertEqual((self.folder / (WORLD + ".old")).read_bytes(), data)
                self.assertFalse((self.folder / WORLD).exists())
                self.assertEqual(len(told), 1, told)
                self.assertIn("cannot be read", told[0])
                self.assertIn("set aside as realm.json.old", told[0])

    def test_each_world_set_aside_is_kept(self):
        worlds = [b"[1]", b"5", b'{"list":[]}']
        for data in worlds:
            self.put(data)
            _loaded(self.folder)
        kept = [(self.folder / name).read_bytes() for name in (WORLD + ".old", WORLD + ".old.2", WORLD + ".old.3")]
        self.assertEqual(kept, worlds)

    def test_a_world_larger_than_any_is_set_aside_unread(self):
        self.put(self.saved)
        with mock.patch("sample.server.realm.LARGEST_WORLD", len(self.saved) - 1), mock.patch(
            "sample.server.record.decode", side_effect=AssertionError("read")
        ):
            realm, told = _loaded(self.folder)
        self.assertEqual(realm.roles, {})
        self.assertEqual((self.folder / (WORLD + ".old")).read_bytes(), self.saved)
        self.assertEqual(len(told), 1, told)
        self.assertIn("is larger than any world", told[0])

    def test_what_stands_where_the_draft_goes_is_removed_and_said(self):
        draft = self.folder / (WORLD + ".new")

        def folder():
            draft.mkdir()
            (draft / "held").write_text("held")

        def listening():
            with socket.socket(socket.AF_UNIX) as listener:
                listener.bind(str(draft))

        for name, make in {"a folder": folder, "a FIFO": lambda: os.mkfifo(draft), "a socket": listening}.items():
            with self.subTest(name):
                said, realm = io.StringIO(), Realm()
                with contextlib.redirect_stderr(said):
                    realm.load(self.folder)
                    make()
                    realm.new_id()
                    realm.commit()
                realm.folder.close()
                told = said.getvalue().splitlines()
                self.assertEqual(len(told), 1, told)
                self.assertIn(f"{draft} is in the way of a draft, and is removed", told[0])
                self.assertFalse(draft.exists())
                self.assertEqual(_loaded(self.folder)[0].saved.last_id, realm.saved.last_id)


if __name__ == "__main__":
    unittest.main()
