"""Arrangements and components. Each also takes the options of `Node`: w, h, hidden, touch, tag, frame, pad ..."""

import math

from sample.content.art import draw
from sample.content.art.source import font
from sample.content.ui import theme
from sample.content.ui.nodes import X, Y, Embedded, Node, Spacer, argb, flatten

WIDE, TALL, BOTH = (True, False), (False, True), (True, True)
_TEXT_ANCHORS = {"left": "L_C", "centre": "C_C", "right": "R_C"}


def _node(kind, name, children, options, **defaults):
    return Node(kind, name, children, **(defaults | options))


def _group(children, options, **defaults):
    """Becomes a canvas only when it has something of its own to show or to answer to."""
    name = options.pop("name", "")
    real = name or options.keys() & {"frame", "hidden", "touch", "clip"}
    return _node("Canvas" if real else None, name, children, options, **defaults)


def _text_size(text, size, face=theme.BODY_FACE):
    return math.ceil(font(size, theme.FACES[face]).getlength(text)) + 4, size + 8


def _frame_of(picture):
    return picture if picture is None or isinstance(picture, theme.Frame) else theme.centred(picture)


def _size_of(picture, otherwise):
    return getattr(getattr(picture, "picture", picture), "size", otherwise)


# Arrangements


def column(*children, **options):
    """Top to bottom. `align` places narrower children, `justify` the whole run: "start", "centre" or "end"."""
    return _group(children, options, axis=Y)


def row(*children, **options):
    """Left to right, over the whole width."""
    return _group(children, options, axis=X, grows=WIDE)


def buttons(*children, **options):
    """A centred row, for the foot of a window."""
    return row(*children, **({"justify": "centre", "gap": 20} | options))


def grid(columns, *children, gap=theme.GAP, **options):
    cells = list(flatten(children))
    if any(cell.grows[X] for cell in cells):
        cells += [Node(grows=WIDE) for _ in range(-len(cells) % columns)]
    rows = [_group(cells[i : i + columns], {}, axis=X, gap=gap) for i in range(0, len(cells), columns)]
    return column(rows, **({"gap": gap, "align": "start"} | options))


def stack(*children, **options):
    """One over the other in the same place: pages or states of which the game shows one."""
    return _group(children, options, axis=None)


def space(size=None):
    """A gap of that size, or a spring that pushes its neighbours apart."""
    return Spacer(size)


def at(x, y, child, corner="top left"):
    """Takes a child out of the flow and puts it (x, y) inwards from a corner, an edge ("top") or the "centre"."""
    words = corner.split()
    across = 0 if "left" in words else 1 if "right" in words else 0.5
    down = 0 if "top" in words else 1 if "bottom" in words else 0.5
    child.pinned = ((x, across), (y, down))
    return child


# Canvases


def canvas(name, *children, **options):
    """An invisible area: a column of its children or, with none, room that the game fills."""
    if children:
        return _node("Canvas", name, children, options)
    return _node("Canvas", name, (), options, least=(24, 24), grows=BOTH)


def panel(name, *children, **options):
    """A canvas sunk into the window."""
    return canvas(name, *children, **({"frame": theme.PANEL, "pad": 10, "grows": BOTH} | options))


def card(name, *children, **options):
    """A canvas raised from the window."""
    return canvas(name, *children, **({"frame": theme.CARD, "pad": 8, "grows": WIDE, "justify": "centre"} | options))


def template(name, *children, **options):
    """A card that takes taps: the row of a list, of which the game makes copies."""
    return card(name, *children, **({"touch": True} | options))


def slot(name, *children, size=72, **options):
    """A square canvas for an item or a skill."""
    return _node("Canvas", name, children, options, w=size, h=size, frame=theme.SLOT, touch=True, justify="centre")


def badge(name, *children, size=24, **options):
    """A red dot, with room for a count."""
    return _node("Canvas", name, children, options, w=size, h=size, frame=theme.BADGE, justify="centre")


def divider(name="", **options):
    return _node("Canvas", name, (), options, h=2, grows=WIDE, frame=theme.DIVIDER)


def scroll(name, *children, horizontal=False, bar=True, **options):
    """A scroll pane, which the game may also use as a table. A pane that turns a page at a time under a row of page
    marks, its dots or numbered buttons, is given `bar=False`: the marks tell which page shows, and a bar along its foot
    would be drawn across the frames of its last row of cells. A bag's grid keeps the bar: the game hides it there
    itself where the grid's page buttons tell the page, and a grid without them shows it."""
    attributes = {
        "EnableScrollH": horizontal,
        "EnableScrollV": not horizontal,
        "EnableElasticity": True,
        "ShowSlider": bar,
        "BorderSize": 0,
    }
    bars = dict.fromkeys(("layout_scroll_v", "layout_scroll_h"), theme.SCROLL_BAR)
    axis = X if horizontal else Y
    defaults = {"axis": axis, "gap": 4, "align": "start", "least": (48, 48), "grows": BOTH}
    node = _node("ScrollPan", name, children, options, attributes=attributes, frames=bars, **defaults)
    node.scrolls = axis
    return node


def embed(name, *children, path=None, hidden=False, tag=0, **options):
    """A file node. Its children are a layout of their own, with their own names; the options go to its root."""
    return Embedded(name, _node("Root", "root", children, options), path, hidden=hidden, tag=tag)


# Texts


def _caption(text, size, colour, face, align):
    return {
        "text": text,
        "textFont": f"{face},{size},0",
        "textColor": argb(colour),
        "textBorderColor": argb(theme.TEXT_EDGE),
        "text_anchor": _TEXT_ANCHORS[align],
    }


def label(name, text="", *, size=theme.NORMAL, colour=theme.TEXT, face=theme.BODY_FACE, align="left", **options):
    """One line that the game fills in; it takes the width that is free."""
    children = options.pop("inside", ())
    attributes = _caption(text, size, colour, face, align)
    least = _text_size(text or "0", size, face)
    return _node("Label", name, children, options, least=least, grows=WIDE, attributes=attributes)


def text(words, **options):
    """Fixed words, as wide as they are."""
    return label(options.pop("name", ""), words, **({"colour": theme.MUTED, "grows": (False, False)} | options))


def heading(words, name="", **options):
    return label(name, words, **({"colour": theme.GOLD, "face": theme.TITLE_FACE, "align": "centre"} | options))


def stat(caption, name, value="", *, caption_width=None, **options):
    """A caption and, beside it, the label that holds its value."""
    return row(text(caption, w=caption_width, size=options.get("size", theme.NORMAL)), label(name, value, **options))


def paragraph(name, text="", *, lines=None, size=theme.NORMAL, colour=theme.TEXT, **options):
    """A text box, which wraps. It is `lines` high, or takes the height that is free."""
    attributes = {"Text": text, "text_size": size, "textColor": argb(colour), "enable_antialiasing": True}
    height = lines and lines * (size + 5) + 6
    return _node("TextBox", name, (), options, h=height, least=(120, size + 11), grows=BOTH, attributes=attributes)


def entry(name, hint="", *, size=theme.NORMAL, **options):
    """A text input, inset in a frame."""
    attributes = {"Text": hint, "textFont": f"{theme.BODY_FACE},{size},0", "textColor": argb(theme.TEXT)}
    field = Node("TextInput", name, least=(60, size + 10), grows=WIDE, touch=True, attributes=attributes)
    return _node("Canvas", "", [field], options, frame=theme.ENTRY, pad=(10, 6), justify="centre")


def gauge(name, colour="green", *, value=0, text="", direction="LEFT_2_RIGHT", **options):
    """A bar from 0 to 100 in one of the theme's GAUGE_COLOURS, or filled with a frame."""
    attributes = _caption(text, theme.SMALL - 1, theme.TEXT, theme.BOLD_FACE, "centre")
    attributes |= {"gaugeMin": 0, "gaugeMax": 100, "gaugeValue": value, "render_orientation": direction}
    frames = {"custom_layout_up": colour if isinstance(colour, theme.Frame) else theme.GAUGES[colour]}
    defaults = {"h": 20, "least": (60, 0), "grows": WIDE, "frame": theme.TRACK}
    return _node("Gauge", name, options.pop("inside", ()), options, attributes=attributes, frames=frames, **defaults)


# Pictures


def image(name, picture=None, *, own=False, inside=(), **options):
    """An image box showing a PIL image, a picture's name or a frame.

    The picture is its frame, which is what the game usually replaces; with `own` it is the box's own image.
    """
    attributes = {"x_scaleX": 100, "x_scaleY": 100, "imagePath": theme.centred(picture) if own else None}
    frame = None if own else _frame_of(picture)
    return _node(
        "ImageBox", name, inside, options, least=_size_of(picture, (32, 32)), frame=frame, attributes=attributes
    )


def icon(name, picture=None, *, size=72, **options):
    """An image box on a slot."""
    return slot("", image(name, picture, w=size - 8, h=size - 8, **options), size=size, touch=False)


# Buttons


def _pressable(kind, name, caption, look, options, extra):
    size, colour = options.pop("size", theme.NORMAL), options.pop("colour", theme.TEXT)
    picture, face, face_down = (options.pop(key, None) for key in ("picture", "face", "face_down"))
    attributes = _caption(caption, size, colour, theme.BOLD_FACE, "centre") | extra
    attributes |= {"unfocusTextColor": argb(colour), "focusTextColor": argb(colour), "enable_antialiasing": True}
    if picture:
        attributes |= dict.fromkeys(("imageTextUp", "imageTextDown"), theme.centred(picture))
    attributes["imageAnchor"] = "C_C"
    if face:
        down = face_down or (draw.brightened(face, 1.4) if hasattr(face, "size") else face)
        up, frames, least = _frame_of(face), {"layout_down": _frame_of(down)}, _size_of(face, (64, 64))
    else:
        up, down = theme.BUTTONS[look]
        frames = {
            "layout_down": down,
            "disable_layout": theme.BUTTON_DISABLED if look in theme.BUTTON_COLOURS else None,
        }
        least = (max(_text_size(caption, size, theme.BOLD_FACE)[0] + 28, 112 if len(caption) != 1 else 44), 44)
    defaults = {"least": least, "frame": up, "touch": True, "justify": "centre"}
    return _node(kind, name, options.pop("inside", ()), options, frames=frames, attributes=attributes, **defaults)


def button(name, caption="", look="plain", **options):
    """`look` is "plain", "primary", "good", "tab", "card" or "bare".

    `face` (and `face_down`) is a picture in place of the frame, `picture` one on top of it, `inside` holds children.
    """
    return _pressable("Button", name, caption, look, options, {})


def toggle(name, caption="", look="tab", *, checked=False, **options):
    """A button that stays down: a tab, or one of a choice."""
    return _pressable("ToggleButton", name, caption, look, options, {"isChecked": checked})


def close_button(name="close", **options):
    return button(name, face=theme.CLOSE, face_down=theme.CLOSE_DOWN, w=48, h=48, **options)


def tick(name, *, checked=False, **options):
    """A toggle button that looks like a check box."""
    return toggle(name, face=theme.UNCHECKED, face_down=theme.CHECKED, checked=checked, w=36, h=36, **options)


def check(name, caption="", *, checked=False, **options):
    """A check box with its caption."""
    attributes = _caption(caption, theme.NORMAL, theme.TEXT, theme.BODY_FACE, "right") | {
        "checked": checked,
        "imageAnchor": "L_C",
        "imagePathChecked": theme.centred(theme.CHECKED),
        "imagePathUnchecked": theme.centred(theme.UNCHECKED),
    }
    least = (_text_size(caption, theme.NORMAL)[0] + 32, 36)
    return _node("CheckBox", name, (), options, least=least, touch=True, attributes=attributes)
