"""Lists the message classes of the game for the fuzz target `replies`.

    list_messages.py ROOT OUT

Writes OUT, a header that includes every header of Classes/ that declares a message class (one derived, at any depth,
from NormalNetMsg) and defines VELORA_MESSAGE_CLASSES(X) as X(velora::Name) for each. Only classes declared at the top
of a header count: the others cannot be named from outside. The target itself skips those that it cannot construct.
"""

import pathlib
import re
import sys

DECLARATION = re.compile(
    r"^(template\s*<[^>]*>\s*)?(?:class|struct)\s+(\w+)\s+(?:final\s+)?:\s*public\s+([\w:]+)", re.MULTILINE
)
NAMESPACE = re.compile(r"^namespace\s+([\w:]+)\s*\{", re.MULTILINE)


def main(root, out):
    classes = {}  # name: (base, header, namespace, is a template)
    for header in sorted((root / "Classes").rglob("*.h")):
        text = header.read_text(encoding="utf-8")
        for found in DECLARATION.finditer(text):
            namespaces = [n.group(1) for n in NAMESPACE.finditer(text, 0, found.start())]
            classes.setdefault(
                found.group(2),
                (
                    found.group(3).split("::")[-1],
                    header.relative_to(root).as_posix(),
                    namespaces[-1] if namespaces else "",
                    bool(found.group(1)),
                ),
            )

    def is_message(name, seen=()):
        if name == "NormalNetMsg":
            return True
        if name not in classes or name in seen:
            return False
        return is_message(classes[name][0], seen + (name,))

    messages = sorted(
        (name, header, namespace)
        for name, (base, header, namespace, template) in classes.items()
        if not template and name != "NormalNetMsg" and is_message(name)
    )
    lines = ["// Made by fuzz/support/list_messages.py from the headers of Classes/.", "#pragma once", ""]
    lines += [f'#include "{header}"' for header in sorted({header for _, header, _ in messages})]
    lines += ["", "#define VELORA_MESSAGE_CLASSES(X) \\"]
    lines += [f"    X({namespace}::{name}) \\" for name, _, namespace in messages]
    lines += [""]
    text = "\n".join(lines) + "\n"
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
