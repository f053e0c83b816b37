"""Makes a view of the built package whose settings name a running server."""

import errno
import re

from sample.content.formats import tables
from sample.files import Mounted, is_set_aside

SETTINGS = "system.ini"

# What a folder that takes no symbolic links says to one, as a memory card's file system does.
_NO_LINKS = (errno.ENOSYS, errno.EPERM, errno.EOPNOTSUPP)
_PROBE = ".takes-links"


def repoint(package, target, port, modulus):
    """Fills the folder `target` (a `sample.files.Folder`) with links to the package's files, and a system.ini of its
    own. On a folder that takes no links, as a memory card's, the files are copied instead, so that the server still
    plays on the folder where its world is kept. What is already as it should be stays as it is, so that a server
    started again on its ports changes nothing under a game that is still running. Whatever else stands there is
    removed without following it: a link that leads elsewhere goes, never what it leads to; a folder of another user's
    that cannot be listed is set aside, and then kept as it was; what is mounted there is left as it is, and said."""
    entries = {entry.name: entry for entry in package.resolve().iterdir() if entry.name != SETTINGS}
    linked = _takes_links(target)
    if not linked:
        target.say(f"{target.path} takes no links: the package's files are copied there")
    changed = False
    for stale in target.names():
        if stale == SETTINGS or (stale not in entries and is_set_aside(stale)):
            continue  # what was set aside is kept as it was
        entry = entries.get(stale)
        if linked and target.link_target(stale) == (str(entry) if entry else None):
            continue
        if not linked and entry and _is_copy(entry, target, stale):
            continue
        try:
            target.clear(stale, "the package's own is put there")
        except Mounted as error:
            target.tell(error)  # the game reads what is mounted there
            continue
        changed = True
    for name, entry in entries.items():
        if not target.exists(name):
            target.link(name, str(entry)) if linked else _copy(entry, target, name)
            changed = True
    if changed:
        target.sync()
    text = tables.unsecured((package / SETTINGS).read_bytes()).decode()
    settings = {"port": port, "portB": port, "urlB": f"http://127.0.0.1:{port}/", "modulus": modulus}
    for key, value in settings.items():
        text = re.sub(f"(?m)^{key}=.*$", f"{key}={value}", text)
    wanted = tables.secured(text.encode())
    if target.read(SETTINGS) != wanted:
        target.write(SETTINGS, wanted)


def _takes_links(target):
    """Whether links can be made in the folder, found by making one."""
    target.remove(_PROBE)
    try:
        target.link(_PROBE, SETTINGS)
    except OSError as error:
        if error.errno in _NO_LINKS:
            return False
        raise
    target.remove(_PROBE)
    return True


def _is_copy(entry, target, name):
    """Whether what stands at `name` in `target` holds what the package's `entry` holds, a folder with all under it."""
    if not entry.is_dir():
        return target.read(name, own=False) == entry.read_bytes()
    try:
        inner = target.folder(name, make=False)
    except OSError:
        return False  # no folder there
    with inner:
        inside = {child.name: child for child in entry.iterdir()}
        return sorted(inner.names()) == sorted(inside) and all(
            _is_copy(child, inner, child_name) for child_name, child in inside.items()
        )


def _copy(entry, target, name):
    if entry.is_dir():
        with target.folder(name) as inner:
            for child in entry.iterdir():
                _copy(child, inner, child.name)
    else:
        target.write(name, entry.read_bytes())
