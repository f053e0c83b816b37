"""Lays the linked files out as the application package, the update service's tree and an installed copy."""

import zlib
from collections import defaultdict

from sample.content.contribution import PACKAGE
from sample.content.formats import pack, tables

DOWNLOADS = "updates_etc"
FIRST_PART = "all"

# Large and rarely changed files get packs of their own, so that a changed layout rewrites only a small one.
_PACK_OF_FOLDER = {"vista2d": "world", "scenemap": "world", "sound": "sound"}


def publish(files, parts, out):
    package, packs = {}, defaultdict(dict)
    for path, data in sorted(files.items()):
        if path.startswith(PACKAGE):
            package[path.removeprefix(PACKAGE)] = data
        else:
            packs[parts.get(path, FIRST_PART), _PACK_OF_FOLDER.get(path.split("/")[0], "interface")][path] = data

    updates, listed = {}, {}
    installed = {path: data for path, data in files.items() if path.startswith("sound/") and path.endswith(".mp3")}
    for (part, name), entries in sorted(packs.items()):
        data = pack.pack(entries)
        # The client tells versions of a pack apart by path and size alone, so the path names the content.
        path = f"{DOWNLOADS}/{part}/{name}-{zlib.crc32(data):08x}.mpq"
        earlier = out / "updates" / f"{path}.zip"
        archive = earlier.read_bytes() if earlier.exists() else pack.zipped(path, data)
        listed[path] = installed[f"res/{path}"] = data
        listed[f"{path}.zip"] = updates[f"{path}.zip"] = archive
    installed["res/update_version.txt"] = updates[f"{DOWNLOADS}/update_version.txt"] = tables.size_list(listed)

    for name, tree in (("package", package), ("updates", updates), ("installed", installed)):
        _mirror(tree, out / name)


def _mirror(tree, folder):
    """Makes the folder hold exactly these files. Each is replaced in one step, since a client may be reading it."""
    for stale in folder.rglob("*"):
        if stale.is_file() and str(stale.relative_to(folder)) not in tree:
            stale.unlink()
    for path, data in tree.items():
        target = folder / path
        if not target.exists() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            partial = target.with_name(target.name + ".new")
            partial.write_bytes(data)
            partial.replace(target)
