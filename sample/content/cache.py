"""Results keyed by what they were made from, shared by every checkout of the user."""

import hashlib
import os
import pickle
import time
from pathlib import Path

FOLDER = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "velora" / "sample"
KEEP_SECONDS = 14 * 24 * 3600


def digest(*parts):
    """A key for a sequence of byte strings and of values with a stable repr."""
    result = hashlib.sha1()
    for part in parts:
        data = part if isinstance(part, bytes) else repr(part).encode()
        result.update(len(data).to_bytes(8, "little"))
        result.update(data)
    return result.hexdigest()


def load(key):
    """The value stored under the key, or None."""
    try:
        os.utime(FOLDER / key)
        return pickle.loads((FOLDER / key).read_bytes())
    except (OSError, EOFError, pickle.UnpicklingError):
        return None


def store(key, value):
    FOLDER.mkdir(parents=True, exist_ok=True)
    partial = FOLDER / f"{key}.{os.getpid()}"
    partial.write_bytes(pickle.dumps(value))
    partial.replace(FOLDER / key)
    return value


def remember(key, make):
    value = load(key)
    return store(key, make()) if value is None else value


def prune():
    """Drops what no build has asked for in a while."""
    for entry in FOLDER.glob("*"):
        try:
            if entry.stat().st_mtime < time.time() - KEEP_SECONDS:
                entry.unlink()
        except FileNotFoundError:
            pass  # another build was quicker
