"""What the tests of the tree's checks share: a tool loaded from tools/, a tool run for what it says, and a tool's check
run over a tree of files or over the game's own."""

import importlib.machinery
import importlib.util
import io
import tempfile
from contextlib import redirect_stdout
from pathlib import Path

_TOOLS = Path(__file__).resolve().parents[2] / "tools"


def load(name):
    """The tool tools/NAME as a module, its dashes made underscores."""
    module = name.replace("-", "_")
    loader = importlib.machinery.SourceFileLoader(module, str(_TOOLS / name))
    tool = importlib.util.module_from_spec(importlib.util.spec_from_loader(module, loader))
    loader.exec_module(tool)
    return tool


def run(tool, arguments, *more):
    """Runs the tool with those arguments (and any more of its `main`'s) and gives its status and the lines it said."""
    said = io.StringIO()
    with redirect_stdout(said):
        status = tool.main(arguments, *more)
    return status, said.getvalue().splitlines()


def check_tree(tool, files, *more):
    """Runs `tool --check` over a tree of FILES (a path to each one's text) and gives its status and lines said."""
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return run(tool, ["--check", "--in", str(root)], *more)


def assert_the_game_passes(test, tool):
    """Fails the test case with what the tool said unless `tool --check` passes over the game's own tree."""
    status, said = run(tool, ["--check"])
    test.assertEqual(status, 0, "\n".join(said))
