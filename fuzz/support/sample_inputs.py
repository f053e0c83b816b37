"""Seeds and a dictionary for a fuzz target of a text format, from every file of that format in the sample:
`python3 fuzz/support/sample_inputs.py ini|xml SEEDS DICTIONARY`. The sample's packs hold most of them, so they are
taken from its content as it is linked, before packing."""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))

from sample.content.build import gather  # noqa: E402
from sample.content.link import link  # noqa: E402

# What the syntax is made of, beside the names that the sample uses.
_SYNTAX = {
    "ini": ["[", "]", "=", " = ", "\n", "\r\n", ";", "#", "\xef\xbb\xbf", ",", "<<<", "\\"],
    "xml": [
        "<",
        ">",
        "</",
        "/>",
        '="',
        '"',
        "'",
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!--",
        "-->",
        "<![CDATA[",
        "]]>",
        "<!DOCTYPE ",
        "&lt;",
        "&gt;",
        "&amp;",
        "&quot;",
        "&apos;",
        "&#",
        "&#x",
        "\n",
    ],
}
_INI_TEXT = re.compile(rb"\s*(\xef\xbb\xbf)?\[")
_INI_NAMES = re.compile(rb"^\s*\[([^\]\r\n]+)\]|^\s*([^=;#\[\r\n][^=\r\n]*?)\s*=", re.MULTILINE)
_XML_NAMES = re.compile(rb"</?([A-Za-z_][\w.:-]*)|\s([A-Za-z_][\w.:-]*)=")


def inputs(kind, files):
    for path, data in sorted(files.items()):
        data = bytes(data)
        if kind == "ini" and (path.endswith(".ini") or (path.endswith(".txt") and _INI_TEXT.match(data))):
            yield path, data
        elif kind == "xml" and path.endswith(".xml") and not path.endswith(".gui.xml") and len(data) < 65536:
            yield path, data


def main(kind, seeds, dictionary):
    seeds.mkdir(parents=True, exist_ok=True)
    names = set()
    for path, data in inputs(kind, link(gather())):
        (seeds / re.sub(r"\W", "_", path)).write_bytes(data)
        for match in (_INI_NAMES if kind == "ini" else _XML_NAMES).finditer(data):
            names.update(group for group in match.groups() if group and len(group) <= 64)
    tokens = [token.encode("latin-1") for token in _SYNTAX[kind]] + sorted(names)
    quoted = ['"' + "".join(f"\\x{byte:02X}" for byte in token) + '"' for token in tokens]
    dictionary.write_text("\n".join(quoted) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]))
