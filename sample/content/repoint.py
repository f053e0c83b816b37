"""Makes a view of the built package whose settings name a server on other ports."""

import argparse
import re
from pathlib import Path

from sample.content.formats import tables

SETTINGS = "system.ini"


def repoint(package, target, account_port, update_port):
    """Fills `target` with links to the package's files, and a system.ini of its own."""
    target.mkdir(parents=True, exist_ok=True)
    for entry in package.resolve().iterdir():
        (target / entry.name).unlink(missing_ok=True)
        if entry.name != SETTINGS:
            (target / entry.name).symlink_to(entry)
    text = tables.unsecured((package / SETTINGS).read_bytes()).decode()
    for key, value in (("port", account_port), ("portB", update_port), ("urlB", f"http://127.0.0.1:{update_port}/")):
        text = re.sub(f"(?m)^{key}=.*$", f"{key}={value}", text)
    (target / SETTINGS).write_bytes(tables.secured(text.encode()))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    for argument, kind in (("package", Path), ("target", Path), ("account_port", int), ("update_port", int)):
        parser.add_argument(argument, type=kind)
    repoint(**vars(parser.parse_args()))
