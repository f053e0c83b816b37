"""Makes a view of the built package whose settings name a running server."""

import re

from sample.content.formats import tables

SETTINGS = "system.ini"


def repoint(package, target, port, modulus):
    """Fills `target` with links to the package's files, and a system.ini of its own."""
    target.mkdir(parents=True, exist_ok=True)
    for stale in target.iterdir():
        stale.unlink()
    for entry in package.resolve().iterdir():
        if entry.name != SETTINGS:
            (target / entry.name).symlink_to(entry)
    text = tables.unsecured((package / SETTINGS).read_bytes()).decode()
    settings = {"port": port, "portB": port, "urlB": f"http://127.0.0.1:{port}/", "modulus": modulus}
    for key, value in settings.items():
        text = re.sub(f"(?m)^{key}=.*$", f"{key}={value}", text)
    (target / SETTINGS).write_bytes(tables.secured(text.encode()))
