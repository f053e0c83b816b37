"""The one look of every screen: its colours, sizes and frames."""

from dataclasses import dataclass

from sample.content.art.source import BODY_FONT, BOLD_FONT, TITLE_FONT

SCREEN = (960, 640)

TEXT = "#ece3cf"
MUTED = "#a99c86"
GOLD = "#f0cd7c"
GOOD = "#86d66f"
BAD = "#f0705c"
MAGIC = "#7fb8f5"
TEXT_EDGE = "#0c0806"

QUALITIES = ("#cfcfcf", "#62c454", "#4c9bf0", "#b46af0", "#f5a032", "#f0503c")
"""From the commonest to the rarest."""

SMALL, NORMAL, LARGE = 15, 18, 22
GAP = 8

BODY_FACE, BOLD_FACE, TITLE_FACE = "song", "fonts/123.ttf", "fonts/title.ttf"
FACES = {BODY_FACE: BODY_FONT, BOLD_FACE: BOLD_FONT, TITLE_FACE: TITLE_FONT}


@dataclass(frozen=True)
class Frame:
    """How a component's background is painted. `picture` is a name below "ui_edit/res/", or a PIL image."""

    style: str
    picture: object = None
    clip: int = 0
    colour: str = None


def nine_patch(picture, clip):
    return Frame("IMAGE_STYLE_ALL_9", picture, clip)


def three_patch(picture, clip):
    return Frame("IMAGE_STYLE_H_012", picture, clip)


def stretched(picture):
    return Frame("IMAGE_STYLE_BACK_4", picture)


def centred(picture):
    return Frame("IMAGE_STYLE_BACK_4_CENTER", picture)


def flat(colour):
    return Frame("COLOR", colour=colour)


def animated(output, image_set, sprite, animation=0):
    """A frame that plays a sprite of an XML editor output below "ui_edit/res/"."""
    return Frame("SPRITE", f"@{output}|{image_set}|{sprite}|{animation}")


WINDOW = nine_patch("theme/window.png", 40)
TITLE = three_patch("theme/title.png", 60)
TOOLTIP = nine_patch("theme/tooltip.png", 12)
PANEL = nine_patch("theme/panel.png", 10)
CARD = nine_patch("theme/card.png", 10)
CARD_CHOSEN = nine_patch("theme/card_chosen.png", 10)
HIGHLIGHT = nine_patch("theme/highlight.png", 12)
GLASS = nine_patch("theme/glass.png", 10)
SLOT = nine_patch("theme/slot.png", 10)
ENTRY = nine_patch("theme/entry.png", 8)
DIVIDER = stretched("theme/divider.png")
SCROLL_BAR = nine_patch("theme/scroll_bar.png", 3)
BAR_ROOM = 12
"""The strip along a list's right edge, or its foot, that the game draws its bar in as it scrolls, with a gap before it:
what the list holds stops short of it. The game's own is `vl::UIScrollView::kSliderRoom`, which this follows."""
BADGE = stretched("theme/badge.png")
TRACK = three_patch("theme/track.png", 5)

BUTTON_COLOURS = {"plain": "#4a4038", "primary": "#8c2a20", "good": "#35672f"}
BUTTONS = {
    kind: (nine_patch(f"theme/button_{kind}.png", 10), nine_patch(f"theme/button_{kind}_down.png", 10))
    for kind in (*BUTTON_COLOURS, "tab")
} | {"card": (CARD, CARD_CHOSEN), "bare": (None, None)}
BUTTON_DISABLED = nine_patch("theme/button_disabled.png", 10)

GAUGE_COLOURS = {"red": "#d03a2c", "blue": "#2f7be0", "green": "#4caa3c", "gold": "#dba12e", "purple": "#9550d8"}
GAUGES = {name: three_patch(f"theme/gauge_{name}.png", 5) for name in GAUGE_COLOURS}

CLOSE, CLOSE_DOWN = "theme/close.png", "theme/close_down.png"
CHECKED, UNCHECKED = "theme/checked.png", "theme/unchecked.png"
GROUND = "theme/ground.png"
"""What the game lays over the whole screen behind a window that hides the world, such as the book of dungeons: the
ground of a window, a shade darker, so that the window's frame stands out on it at any shape of screen."""
