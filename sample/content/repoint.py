"""Makes a view of the built package whose settings name a running server."""

import os
import re

from sample.content.formats import tables

SETTINGS = "system.ini"


def repoint(package, target, port, modulus):
    """Fills `target` with links to the package's files, and a system.ini of its own. What is already as it should be
    stays as it is, so that a server started again on its ports changes nothing under a game that is still running."""
    target.mkdir(parents=True, exist_ok=True)
    links = {entry.name: entry for entry in package.resolve().iterdir() if entry.name != SETTINGS}
    for stale in target.iterdir():
        if stale.name != SETTINGS and not (stale.is_symlink() and os.readlink(stale) == str(links.get(stale.name))):
            stale.unlink()
    for name, entry in links.items():
        if not (target / name).is_symlink():
            (target / name).symlink_to(entry)
    text = tables.unsecured((package / SETTINGS).read_bytes()).decode()
    settings = {"port": port, "portB": port, "urlB": f"http://127.0.0.1:{port}/", "modulus": modulus}
    for key, value in settings.items():
        text = re.sub(f"(?m)^{key}=.*$", f"{key}={value}", text)
    wanted, settings_file = tables.secured(text.encode()), target / SETTINGS
    if settings_file.is_symlink() or not settings_file.is_file() or settings_file.read_bytes() != wanted:
        draft = settings_file.with_suffix(".new")
        draft.write_bytes(wanted)
        draft.replace(settings_file)
