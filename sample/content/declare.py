"""The calls by which a feature adds files, texts and settings. Paths are written as the client asks for them."""

import textwrap
from pathlib import PurePosixPath

from sample.content.art import audio
from sample.content.art.draw import encode
from sample.content.contribution import PACKAGE, ContentError, current
from sample.content.formats import editor, particles
from sample.content.formats.tables import TEXT_TABLES

UI_PICTURES = "ui_edit/res/"
ATLAS = "atlas_game/output/game1.xml"

# The client asks for these with and without "res://", and for some before any pack is mounted.
_IN_BOTH_TREES = ("fonts/", "ccb/", UI_PICTURES + "theme/")


def file(path, data):
    """Adds bytes or text: to the package when the path begins with "res://", otherwise to the downloaded packs."""
    bare = path.removeprefix(PACKAGE)
    for target in (bare, PACKAGE + bare) if bare.startswith(_IN_BOTH_TREES) else (path,):
        current.add("file", target, data.encode() if isinstance(data, str) else data)


def picture(path, image):
    """Adds a PIL image as PNG or JPEG, by the path's ending."""
    file(path, encode(image, path))


def ui_picture(name, image):
    """Adds a picture that layouts and components name relative to "ui_edit/res/", and returns the name."""
    picture(UI_PICTURES + name, image)
    return name


def atlas_frames(image_set, frames):
    """Adds {index: image} to an image set of the game's shared atlas."""
    for index, image in frames.items():
        current.add("atlas frame", (image_set, index), encode(image, ".png"))


def from_atlas(image_set, index):
    """The name by which a layout shows a frame of the shared atlas."""
    return f"#{ATLAS}|{image_set}|{index}"


def sprites(path, animations, extras=()):
    """Adds an editor output of {sprite name: animations}, binary or XML by the path's ending.

    An animation is a list of cels (see art/figures.py), one for each frame.
    """
    images = PurePosixPath(path).name.split(".")[0]
    for name, data in editor.Output().add_sprites(images, animations, extras).files(path).items():
        file(name, data)


def particle_file(path, **settings):
    """Adds an engine particle file; docs/engine-formats.md lists the settings."""
    file(path, particles.emitter(settings))


def texts(table, entries):
    """Adds {id: text} to a text table. A list as the value fills consecutive ids."""
    if table not in range(len(TEXT_TABLES)):
        raise ContentError(f"there is no text table {table}")
    for first, value in entries.items():
        for entry, text in enumerate([value] if isinstance(value, str) else value, first):
            if not text or "\n" in text:
                raise ContentError(f"text {table}/{entry} must be one line that is not empty")
            current.add("text", (table, entry), text)


def ini(path, section, values):
    """Adds {key: value} to a section of an ini file."""
    for key, value in values.items():
        current.add("ini", (path, str(section), str(key)), str(value))


def sound(name, source, seconds=None, part=None):
    """Adds "sound/NAME.mp3" from a sound of the art package, such as "soundfx/level_up" or "music/town_theme"."""
    path = f"sound/{name}.mp3"
    file(path, audio.mp3(source, seconds))
    if part:
        current.add("download part", path, part)


def script_function(name, body, parameters="..."):
    """Adds the Lua function "Module.function" to "luacode/Module.lua". Longer scripts are files in lua/."""
    body = textwrap.indent(textwrap.dedent(body).strip(), "    ")
    current.add("script function", tuple(name.split(".")), f"function {name}({parameters})\n{body}\nend\n")


def script_opens(name, window):
    """Makes a script function open one of the desktop host's native windows."""
    script_function(name, f'desktop.open("{window}")')


def script_absent(name, screen):
    """Makes a script function tell the player that its screen is not part of the sample."""
    script_function(name, f'Sample.absent("{screen}")')
