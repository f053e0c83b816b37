"""Turns what several features add to (tables, settings, the atlas, scripts) into files, and checks references."""

import io

from PIL import Image

from sample.content import cache
from sample.content.contribution import PACKAGE, ContentError
from sample.content.declare import ATLAS, UI_PICTURES
from sample.content.formats import editor, tables

SECURED = (PACKAGE + "system.ini", PACKAGE + "config.ini")


def link(everything):
    """Every file of the sample, as {path: bytes}."""

    def add(path, data):
        everything.add("file", path, data, "the entries that features add to it")

    for table, entries in everything.grouped("text").items():
        add(tables.TEXT_TABLES[table], tables.text_table(entries))
    for path, values in everything.grouped("ini").items():
        add(path, tables.secured(tables.ini(values)) if path in SECURED else tables.ini(values))
    for module, functions in everything.grouped("script function").items():
        add(f"luacode/{module}.lua", "\n".join([f"{module} = {module} or {{}}\n", *functions.values()]).encode())
    for path, data in _atlas(everything.grouped("atlas frame")).items():
        add(path, data)

    files = everything.entries["file"]
    add("sound/soundlist.txt", tables.size_list({p: d for p, d in sorted(files.items()) if p.endswith(".mp3")}))
    _check_needs(everything)
    return files


def _atlas(image_sets):
    def pack():
        output = editor.Output()
        for name, frames in sorted(image_sets.items()):
            images = [Image.open(io.BytesIO(frames[i])) if i in frames else None for i in range(max(frames) + 1)]
            output.images.append(editor.ImageSet.packed(name, images))
        return output.files(UI_PICTURES + ATLAS)

    with open(editor.__file__, "rb") as writer:
        return cache.remember(cache.digest(writer.read(), sorted(image_sets.items())), pack)


def _check_needs(everything):
    for need in everything.entries["need"]:
        kind = "atlas frame" if isinstance(need, tuple) else "file"
        if need not in everything.entries[kind]:
            raise ContentError(f"{everything.owners['need', need]} uses the {kind} {need}, which no feature adds")
