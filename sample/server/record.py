"""The world as it is kept on the disk: JSON, in which an object of the server is its class's name and its fields.

Reading makes objects only of the world's own record classes (those of the server's features, and the few that
`KEPT_ELSEWHERE` lists) that are loaded already, without calling any code of theirs (no constructor, no import), so a
world file that someone else wrote can give wrong data but never run anything, nor make an object of the server's
machinery (a folder, a connection) where the features expect their records. Writing refuses any other class, so that a
new one is added here before a world holds it. An object that is reached twice is written once and named after, so that
what the features share stays shared.

Reading also checks each field that a class declares against its type (`gold: int`, `roles: dict[int, Role]`,
`position: tuple[U16, U16] = None`) and range, once, as each object is made: a whole number is one that the wire's
32-bit numbers carry, one that is sent in a narrower field declares it (`level: U8`), a text is one that the wire's
texts carry, a fractional one is finite, a moment of the server's clock is a `MOMENT`, no farther from now than four
bytes tell, and `Annotated[int, within(MAPS)]` names what a field may hold, in place of the wire's range. The widths
are the wire's own (`sample.server.wire`), so a value that cannot be sent is not loaded; tests/sample/test_widths.py
sees which field each number that goes out comes from, and fails on one declared wider than the field it is sent in.
A class built on a dict, a list or a set declares its items as its base (`class Worn(dict[int, Item])`). A field that
the world lacks takes the class's default, or the empty dict, list or set that a new object has; one that has neither
makes the world unreadable. A world whose objects hold anything else is unreadable, as one
that is not JSON is, since the features' code would only fail on it later, in a handler, with the player waiting."""

import dataclasses
import enum
import functools
import json
import math
import sys
import types
import typing
from typing import Annotated

from sample.server.wire import carried, sendable, unsigned

_ATOMS = (type(None), bool, int, float, str)
_OWN_MODULES = "sample."
"""The modules whose enums a world may name."""
_FEATURES = "sample.server.features."
"""The modules whose classes are the features' records, which a world may hold."""
KEPT_ELSEWHERE = frozenset(
    {
        "sample.server.realm:Saved",
        "sample.server.realm:Role",
        "sample.server.service:Ports",
        "sample.server.stage:Vitals",
        "sample.server.rsa:KeyPair",
        "sample.server.wire:Wire",
    }
)
"""The classes besides the features' that a world may hold."""
_BUILTIN_BASES = (dict, list, set)
"""What a class of the server may be built on besides `object`: its items are kept beside its fields."""


class Unreadable(ValueError):
    """The bytes are not a world that this server can read."""


SMALLEST, LARGEST = carried(4)[0], carried(4)[-1]
"""The whole numbers that a world's fields may hold unless their class declares others: what the wire's 32-bit numbers
carry, so that telling a client of any of them cannot fail."""


class ByClass(dict):
    """The type of a field that holds, by each class, the one object of it: what `Keeper` keeps."""


@dataclasses.dataclass(frozen=True)
class within:
    """A range or a table that a field's value must be in: `Annotated[int, within(MAPS)]`."""

    values: object

    def __call__(self, value):
        if isinstance(self.values, range) and type(value) is float:
            return self.values.start <= value <= self.values.stop - 1  # a fraction lies between the whole numbers
        return value in self.values

    def __repr__(self):
        return f"within({self})"

    def __str__(self):
        if isinstance(self.values, range):
            return f"from {self.values.start} to {self.values.stop - 1}"
        return f"one of {sorted(self.values)[:8]}"


@dataclasses.dataclass(frozen=True)
class none_or:
    """A table that a field names one of, or 0 for none of them: `Annotated[int, within(none_or(KINDS))]`."""

    table: object

    def __contains__(self, value):
        return value == 0 or value in self.table

    def __iter__(self):
        yield 0
        yield from self.table


NATURAL = Annotated[int, within(range(0, LARGEST + 1))]
"""A whole number that is never below 0: a count, or a score that a feature takes as one."""


U8, U16 = (Annotated[int, within(unsigned(width))] for width in (1, 2))
"""A whole number that the server sends in an unsigned field of one byte, or of two: a field of the world declares
the narrowest of the wire's fields that it is sent in, so that a world that the wire could not tell is not read."""


MOMENT = Annotated[float, within(unsigned(4))]
"""A moment, in seconds since 1970, whose distance from now the server sends in a field of four bytes: a wait, a time
spent. Any moment until 2106 is one, and no wait or time from now that is told of one can overflow its field."""


def _conforms(value, hint):
    """Whether `value` is of the type `hint`, within its range; what this cannot check (Any) passes."""
    origin, arguments = typing.get_origin(hint), typing.get_args(hint)
    if origin is typing.Annotated:
        checks = [check for check in arguments[1:] if callable(check)]
        if arguments[0] is int and any(isinstance(check, within) for check in checks):
            # The range that it names is the field's, however wide: a key's modulus, say.
            return isinstance(value, int) and type(value) is not bool and all(check(value) for check in checks)
        return _conforms(value, arguments[0]) and all(check(value) for check in checks)
    if origin in (typing.Union, types.UnionType):
        return any(_conforms(value, option) for option in arguments)
    if hint is type(None):
        return value is None
    if hint is bool:
        return type(value) is bool
    if hint is int:
        return isinstance(value, int) and not isinstance(value, bool) and SMALLEST <= value <= LARGEST
    if hint is str:
        return isinstance(value, str) and sendable(value)
    if hint is float:
        try:
            return type(value) in (int, float) and math.isfinite(value)
        except OverflowError:
            return False  # a whole number that no fractional one reaches
    if hint is ByClass:
        return type(value) is dict and all(
            isinstance(kind, type) and isinstance(item, kind) for kind, item in value.items()
        )
    kind = origin or hint
    if not isinstance(kind, type):
        return True
    if not isinstance(value, kind):
        return False
    if kind is dict and arguments:
        return all(_conforms(key, arguments[0]) and _conforms(item, arguments[1]) for key, item in value.items())
    if kind is tuple and arguments:
        if len(arguments) == 2 and arguments[1] is Ellipsis:
            return all(_conforms(item, arguments[0]) for item in value)
        return len(value) == len(arguments) and all(map(_conforms, value, arguments))
    if kind in (list, set, frozenset) and arguments:
        return all(_conforms(item, arguments[0]) for item in value)
    return True


@functools.cache
def _declared(kind):
    """The fields that a class declares, with their types, and whether each may be None: where its default is."""
    try:
        hints = typing.get_type_hints(kind, include_extras=True)
    except (NameError, TypeError):
        return ()
    return tuple(
        (name, hint, getattr(kind, name, dataclasses.MISSING) is None)
        for name, hint in hints.items()
        if typing.get_origin(hint) is not typing.ClassVar
    )


def _made_when_missing(kind, name, hint):
    """What a field that the world lacks holds: the empty dict, list or set that a dataclass makes for it; nothing where
    the class has a default or makes the field on first use (`Keeper`'s `kept`); Unreadable where it has none. A new
    value of any other kind is not made: an item's new id, say, would be taken from a world that is not yet read."""
    declared = kind.__dataclass_fields__.get(name) if dataclasses.is_dataclass(kind) else None
    if declared is not None and declared.default_factory in _BUILTIN_BASES:
        return declared.default_factory()
    if getattr(kind, name, dataclasses.MISSING) is not dataclasses.MISSING or hint is ByClass:
        return dataclasses.MISSING
    raise Unreadable(f"a {kind.__qualname__} lacks its {name}")


@functools.cache
def _declared_items(kind):
    """The type that a class built on a dict, a list or a set declares for its items: its base, with arguments."""
    for base in getattr(kind, "__orig_bases__", ()):
        if typing.get_origin(base) in _BUILTIN_BASES and typing.get_args(base):
            return base
    return None


def _check_fields(made):
    """Raises Unreadable for the first field of an object that is not of its declared type, or outside its range, or
    that the world lacks and the class has no value for; then for the first of its items, for a class built on a dict,
    a list or a set."""
    fields, kind = vars(made), type(made)
    for name, hint, may_be_none in _declared(kind):
        if name not in fields:
            if (missing := _made_when_missing(kind, name, hint)) is not dataclasses.MISSING:
                fields[name] = missing
            continue
        if (may_be_none and fields[name] is None) or _conforms(fields[name], hint):
            continue
        raise Unreadable(f"the {name} of a {kind.__qualname__} is {_shown(fields[name])}, which is no {_told(hint)}")
    items = _declared_items(kind)
    if items is not None and not _conforms(typing.get_origin(items)(made), items):
        raise Unreadable(f"the items of a {kind.__qualname__} are not all {_told(items)}: {_shown(made)}")


def _shown(value):
    held = repr(value)
    return held if len(held) <= 40 else held[:37] + "..."


def _told(hint):
    if typing.get_origin(hint) is typing.Annotated:
        base, *checks = typing.get_args(hint)
        return " ".join([_told(base), *(f"({check})" for check in checks)])
    return getattr(hint, "__name__", None) if not typing.get_args(hint) else str(hint).replace("typing.", "")


def _name(kind):
    return f"{kind.__module__}:{kind.__qualname__}"


def is_kept(kind):
    """Whether a world may hold objects of the class, and name it."""
    if issubclass(kind, (BaseException, enum.Enum)):
        return False
    return kind.__module__.startswith(_FEATURES) or _name(kind) in KEPT_ELSEWHERE


def _class(name, enums=False):
    """The loaded class of that name: an enum of the sample's with `enums`, else one that a world may hold."""
    module, _, qualname = str(name).partition(":")
    found = sys.modules.get(module) if module.startswith(_OWN_MODULES) else None
    for part in qualname.split("."):
        found = getattr(found, part, None) if found is not None else None
    if not isinstance(found, type) or found.__module__ != module:
        raise Unreadable(f"it names {name}, which is not a class of the server")
    if not (issubclass(found, enum.Enum) if enums else is_kept(found)):
        raise Unreadable(f"it names {name}, which is not kept in a world")
    return found


def _base(kind):
    return next((base for base in _BUILTIN_BASES if issubclass(kind, base)), object)


def encode(world):
    """The bytes of a world: None, numbers, texts, bytes and byte arrays, lists, tuples, sets, dicts (of any keys), classes, enums and
    objects of the server's own classes."""
    counts = {}

    def count(value):
        if type(value) in _ATOMS or isinstance(value, (type, enum.Enum, bytes)):
            return
        counts[id(value)] = counts.get(id(value), 0) + 1
        if counts[id(value)] > 1:
            return
        if isinstance(value, dict):
            for key, item in value.items():
                count(key)
                count(item)
        if isinstance(value, (list, tuple, set, frozenset)):
            for item in value:
                count(item)
        if type(value) not in (dict, list, tuple, set, frozenset):
            for item in getattr(value, "__dict__", {}).values():
                count(item)  # what has none is refused below, by its name

    count(world)
    numbers, kept = {}, []  # `kept` holds what is numbered, so that no id is reused while encoding

    def shared_number(value):
        if counts.get(id(value), 0) < 2:
            return {}
        numbers[id(value)] = len(numbers)
        kept.append(value)
        return {"number": numbers[id(value)]}

    def node(value):
        kind = type(value)
        if kind in _ATOMS:
            return value
        if isinstance(value, enum.Enum):
            return {"enum": _name(kind), "name": value.name}
        if isinstance(value, type):
            if not is_kept(value):
                raise TypeError(f"a world cannot keep the class {value.__qualname__}")
            return {"class": _name(value)}
        if kind is bytes:
            return {"bytes": value.hex()}
        if id(value) in numbers:
            return {"same": numbers[id(value)]}
        shared = shared_number(value)
        if kind is bytearray:
            return {"bytearray": value.hex(), **shared}
        if kind is list:
            return {"list": [node(item) for item in value], **shared}
        if kind is tuple:
            return {"tuple": [node(item) for item in value], **shared}
        if kind in (set, frozenset):
            return {kind.__name__: [node(item) for item in value], **shared}
        if kind is dict:
            return {"dict": [[node(key), node(item)] for key, item in value.items()], **shared}
        if not is_kept(kind) or not hasattr(value, "__dict__"):
            raise TypeError(f"a world cannot keep a {kind.__qualname__}: list it in KEPT_ELSEWHERE if it is a record")
        fields = {name: node(item) for name, item in vars(value).items()}
        result = {"object": _name(kind), "fields": fields, **shared}
        base = _base(kind)
        if base is dict:
            result["items"] = [[node(key), node(item)] for key, item in value.items()]
        elif base is not object:
            result["items"] = [node(item) for item in value]
        return result

    return json.dumps(node(world), separators=(",", ":")).encode()


def decode(data, kind=object):
    """The world of those bytes, an object of `kind`; raises Unreadable for any that are not one."""
    try:
        tree = json.loads(data)
    except (ValueError, RecursionError) as error:
        raise Unreadable(f"it is not JSON ({error})") from None
    numbered = {}

    def value(node):
        if type(node) in _ATOMS:
            return node
        if not isinstance(node, dict):
            raise Unreadable("it holds a bare list")
        if "same" in node:
            if node["same"] not in numbered:
                raise Unreadable(f"it names the object {node['same']} before it is made")
            return numbered[node["same"]]
        if "enum" in node:
            kind = _class(node["enum"], enums=True)
            if node.get("name") not in kind.__members__:
                raise Unreadable(f"{node.get('name')} is no member of {node['enum']}")
            return kind[node["name"]]
        if "class" in node:
            return _class(node["class"])
        if "bytes" in node:
            return bytes.fromhex(node["bytes"])
        if "bytearray" in node:
            return number(node, bytearray.fromhex(node["bytearray"]))
        if "tuple" in node:
            return number(node, tuple(value(item) for item in node["tuple"]))
        if "set" in node:
            return number(node, {value(item) for item in node["set"]})
        if "frozenset" in node:
            return number(node, frozenset(value(item) for item in node["frozenset"]))
        if "list" in node:
            made = number(node, [])
            made.extend(value(item) for item in node["list"])
            return made
        if "dict" in node:
            made = number(node, {})
            made.update((value(key), value(item)) for key, item in node["dict"])
            return made
        if "object" in node:
            return made_object(node)
        raise Unreadable(f"it holds an unknown kind of value: {sorted(node)[:3]}")

    def number(node, made):
        if "number" in node:
            numbered[node["number"]] = made
        return made

    def made_object(node):
        kind = _class(node["object"])
        base = _base(kind)
        # The base's own allocation: no code of the class runs.
        made = number(node, base.__new__(kind) if base is not object else object.__new__(kind))
        fields = node.get("fields", {})
        if not isinstance(fields, dict):
            raise Unreadable("an object's fields are not named")
        vars(made).update((name, value(item)) for name, item in fields.items())
        items = node.get("items", [])
        if base is dict:
            dict.update(made, ((value(key), value(item)) for key, item in items))
        elif base is list:
            list.extend(made, (value(item) for item in items))
        elif base is set:
            set.update(made, (value(item) for item in items))
        _check_fields(made)
        return made

    try:
        world = value(tree)
        if not isinstance(world, kind):
            raise Unreadable(f"it holds a {type(world).__qualname__}, not a {kind.__qualname__}")
        return world
    except Unreadable:
        raise
    except (TypeError, ValueError, KeyError, AttributeError, RecursionError) as error:
        raise Unreadable(f"it is not a world ({error})") from None
