"""Where the art package and the fonts are installed."""

from functools import cache
from pathlib import Path

from PIL import Image, ImageFont

from sample.content.contribution import ContentError

_MODS = [Path("/usr/share/games/flare/mods") / name for name in ("fantasycore", "empyrean_campaign")]
_FONTS = Path("/usr/share/fonts/truetype")

BODY_FONT = _FONTS / "dejavu/DejaVuSans.ttf"
BOLD_FONT = _FONTS / "liberation/LiberationSans-Bold.ttf"
TITLE_FONT = _FONTS / "dejavu/DejaVuSerif-Bold.ttf"


def find(*paths):
    """The first of these files that the art package has."""
    for path in paths:
        for mod in _MODS:
            if (mod / path).is_file():
                return mod / path
    raise ContentError(f"{paths[0]} is not in the art package; is flare-game installed?")


@cache
def art(name):
    """A picture of the art package by its path below images/, such as "portraits/male01". Copy before drawing on it."""
    return Image.open(find(f"images/{name}.png", f"images/{name}.jpg")).convert("RGBA")


@cache
def font(size, face=BODY_FONT):
    return ImageFont.truetype(str(face), size, layout_engine=ImageFont.Layout.BASIC)
