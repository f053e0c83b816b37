"""Writes a C++ source that stands in for every function of the GL header: each one times the call and goes on to the
driver's own function. Linked into the bench program, it comes before the driver for the library too, so that the
game's rows can take the time spent in the driver out of the game's.

    time_gl_calls.py HEADER OUTPUT
"""

import re
import sys

PROTOTYPE = re.compile(r"^GL_APICALL\s+(.+?)\s*GL_APIENTRY\s+(gl\w+)\s*\((.*)\);\s*$")


def parameters(text):
    """The parameters as (declaration, name) pairs; none for "void"."""
    text = text.strip()
    if text in ("", "void"):
        return []
    pairs = []
    for declaration in text.split(","):
        declaration = declaration.strip()
        name = re.search(r"(\w+)\s*(\[\d*\])?$", declaration).group(1)
        pairs.append((declaration, name))
    return pairs


def stand_in(result, name, declared):
    pairs = parameters(declared)
    types = ", ".join(
        re.sub(r"\b" + re.escape(parameter) + r"\b\s*$", "", declaration).strip() for declaration, parameter in pairs
    )
    arguments = ", ".join(parameter for _, parameter in pairs)
    give = "" if result.strip() == "void" else "return "
    return (
        f'extern "C" {result} {name}({", ".join(declaration for declaration, _ in pairs)}) {{\n'
        f'    static const auto next = reinterpret_cast<{result} (*)({types})>(bench::nextGlFunction("{name}"));\n'
        f"    const bench::GlCall timed;\n"
        f"    {give}next({arguments});\n"
        f"}}\n"
    )


def main(header, output):
    stand_ins = []
    with open(header) as lines:
        for line in lines:
            found = PROTOTYPE.match(line)
            if found:
                stand_ins.append(stand_in(*found.groups()))
    if not stand_ins:
        sys.exit(f"no GL functions in {header}")
    with open(output, "w") as source:
        source.write("// Written by time_gl_calls.py from the GL header.\n")
        source.write('#include <GLES2/gl2.h>\n\n#include "bench/support/GlTime.h"\n\n')
        source.write("\n".join(stand_ins))


if __name__ == "__main__":
    main(*sys.argv[1:])
