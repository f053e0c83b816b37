"""What the tests of the tree's checks share: a tool loaded from tools/, and a tool's check run over a tree of files."""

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


def check_tree(tool, files, *more):
    """Runs `tool --check` over a tree of FILES (a path to each one's text) and gives its status and lines said."""
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        said = io.StringIO()
        with redirect_stdout(said):
            status = tool.main(["--check", "--in", str(root)], *more)
        return status, said.getvalue().splitlines()
