"""Runs the features whose source has changed, links all of them and publishes the result."""

import fcntl
import importlib
import multiprocessing
import os
import re
from functools import cache as memoize
from pathlib import Path

from sample.content import cache, contribution
from sample.content.contribution import ContentError, Contribution

CONTENT = Path(__file__).parent
ROOT = CONTENT.parent.parent
IMPORT = re.compile(r"^\s*from (sample[\w.]*) import (\([^)]*\)|.*)|^\s*import (sample[\w.]*)", re.MULTILINE)

# Features already run side by side; the colour quantiser's own threads would only spin against each other.
os.environ["OMP_NUM_THREADS"] = "1"


def build(out):
    out.mkdir(parents=True, exist_ok=True)
    scripts = sorted(CONTENT.glob("lua/**/*.lua"))
    stamp = cache.digest(
        *_feature_keys().values(), _source_key(Path(__file__)), [(s.name, s.read_bytes()) for s in scripts]
    )

    with open(out / "stamp", "a+") as stamp_file:
        fcntl.flock(stamp_file, fcntl.LOCK_EX)
        stamp_file.seek(0)
        if stamp_file.read() == stamp and all((out / tree).is_dir() for tree in ("package", "updates", "installed")):
            return
        stamp_file.truncate(0)

        # Imported late, so that a build with nothing to do does not pay for the imaging library.
        from sample.content.link import link
        from sample.content.publish import publish

        everything = gather()
        for script in scripts:
            path = f"luacode/{script.relative_to(CONTENT / 'lua')}"
            everything.add("file", path, script.read_bytes(), script.name)
        publish(link(everything), everything.entries["download part"], out)
        stamp_file.write(stamp)
    cache.prune()


def gather():
    """What all the features add."""
    keys = _feature_keys()
    results = {feature: cache.load(key) for feature, key in keys.items()}
    stale = [feature for feature, result in results.items() if result is None]
    if stale:
        with multiprocessing.get_context("fork").Pool(maxtasksperchild=1) as pool:
            results.update(zip(stale, pool.starmap(_run_feature, [(f, keys[f]) for f in stale], chunksize=1)))
    everything = Contribution()
    for feature, result in results.items():
        everything.merge(result, feature.name)
    return everything


def _run_feature(path, key):
    try:
        importlib.import_module(".".join(path.relative_to(ROOT).with_suffix("").parts))
    except ContentError as error:
        raise ContentError(f"{path.name}: {error}") from None
    return cache.store(key, contribution.current)


@memoize
def _feature_keys():
    return {path: _source_key(path) for path in sorted(CONTENT.glob("features/**/*.py")) if path.stem != "__init__"}


def _source_key(path):
    """Changes whenever the module, or a module of the sample that it imports, changes."""
    reached, pending = {path}, [path]
    while pending:
        found = _imports(pending.pop()) - reached
        reached |= found
        pending += found
    return cache.digest(path.name, *(_source(module) for module in sorted(reached)))


@memoize
def _source(path):
    return path.read_bytes()


@memoize
def _imports(path):
    modules = []
    for package, names, plain in IMPORT.findall(_source(path).decode()):
        modules += [plain] if plain else [package] + [f"{package}.{name}" for name in re.findall(r"\w+", names)]
    return {file for module in modules if (file := ROOT / f"{module.replace('.', '/')}.py").is_file()}
