"""What the features add to the sample, and how their additions are put together."""

from collections import defaultdict

PACKAGE = "res://"


class ContentError(Exception):
    """A mistake in a feature's content; the message says what to change."""


class Contribution:
    """Entries by kind and key. Giving one key two different values is an error; repeating a value is not.

    Kinds and their keys: "file" (path), "text" (table, id), "ini" (path, section, key), "atlas frame" (image set,
    index), "script function" (module, function), "download part" (path) and "need" (path; a file that must exist).
    """

    def __init__(self):
        self.entries = defaultdict(dict)
        self.owners = {}

    def add(self, kind, key, value, owner="this feature"):
        known = self.entries[kind].setdefault(key, value)
        first = self.owners.setdefault((kind, key), owner)
        if known != value:
            raise ContentError(f"{kind} {key} is defined differently by {first} and by {owner}; keep one of them")

    def merge(self, other, owner):
        for kind, entries in other.entries.items():
            for key, value in entries.items():
                self.add(kind, key, value, owner)

    def grouped(self, kind):
        """The entries of a kind with a compound key, as {first of the key: {rest of the key: value}}."""
        groups = defaultdict(dict)
        for (group, *rest), value in self.entries[kind].items():
            groups[group][rest[0] if len(rest) == 1 else tuple(rest)] = value
        return groups


current = Contribution()
"""The additions of the feature that this process runs."""
