"""Makes a view of the built package whose settings name a running server."""

import re

from sample.content.formats import tables

SETTINGS = "system.ini"


def repoint(package, target, port, modulus):
    """Fills the folder `target` (a `sample.files.Folder`) with links to the package's files, and a system.ini of its
    own. What is already as it should be stays as it is, so that a server started again on its ports changes nothing
    under a game that is still running. Whatever else stands there is removed without following it: a link that leads
    elsewhere goes, never what it leads to."""
    links = {entry.name: str(entry) for entry in package.resolve().iterdir() if entry.name != SETTINGS}
    changed = False
    for stale in target.names():
        if stale != SETTINGS and target.link_target(stale) != links.get(stale):
            target.remove(stale)
            changed = True
    for name, entry in links.items():
        if not target.exists(name):
            target.link(name, entry)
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
