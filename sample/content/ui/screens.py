"""The roots of layouts, and the decorator that writes one."""

from sample.content.contribution import ContentError
from sample.content.ui import theme
from sample.content.ui.nodes import X, Y, LayoutFile, Node, flatten
from sample.content.ui.widgets import BOTH, at, close_button, heading, row, toggle

FULL = {"w": 920, "h": 610}
"""The size of a main window: `window(..., **FULL)`."""

_BODY = "totalcontainers"
_SIDE, _TOP, _BOTTOM = 24, 58, 22
_TAB_HEIGHT = 44
_ANCHORS = {
    "top left": "TOP_LEFT",
    "top": "TOP_HCENTER",
    "top right": "TOP_RIGHT",
    "left": "VCENTER_LEFT",
    "centre": "CENTER",
    "right": "VCENTER_RIGHT",
    "bottom left": "BOTTOM_LEFT",
    "bottom": "BOTTOM_HCENTER",
    "bottom right": "BOTTOM_RIGHT",
}


def layout(*paths):
    """Writes the root that the decorated function returns under each path, spelt as the client asks for it."""

    def write(describe):
        for path in paths:
            try:
                _write(path, describe())
            except ContentError as error:
                raise ContentError(f"{path}: {error}") from None
        return describe

    return write


def _write(path, top):
    if not path.endswith(".gui.xml") or top.kind != "Root":
        raise ContentError('a layout ends in ".gui.xml" and is a window, tabbed, page, popup, screen, hud or root')
    size = top.measure(X), top.measure(Y)
    if size[X] > theme.SCREEN[X] or size[Y] > theme.SCREEN[Y]:
        raise ContentError(f"at {size[X]} x {size[Y]} it does not fit the screen")
    LayoutFile(path).write(top, *size)


def root(*children, anchor="centre", modal=False, name="root", **options):
    """A bare root at a corner, an edge or the centre of the screen. A modal one swallows every touch."""
    return Node("Root", name, children, touch=modal, attributes={"uiAnchor": _ANCHORS[anchor]}, **options)


def _with_body(children, options, **defaults):
    """A root that is filled by the canvas through which the game reaches most windows' content."""
    options = defaults | options
    outer = {key: options.pop(key) for key in ("anchor", "modal", "w", "h") if key in options}
    return root(Node("Canvas", options.pop("body", _BODY), children, grows=BOTH, **options), **outer)


def _inset(children, top):
    """The inside of a window, below `top`."""
    inside = Node(children=children, grows=BOTH, pad=(_SIDE, 0))
    return Node(children=[Node(h=top), inside, Node(h=_BOTTOM)], gap=0)


def window(title, *children, close="close", title_name="", **options):
    """A framed, modal window around a column. `close` names its close button; None leaves that out."""
    plate = heading(title, title_name, size=theme.LARGE - 2, h=44)
    plate = Node("Canvas", "", [plate], frame=theme.TITLE, pad=(44, 0), least=(260, 44))
    trim = [at(0, 4, plate, "top"), close and at(6, 4, close_button(close), "top right")]
    content = list(flatten(children))
    inside = _inset([child for child in content if not child.pinned], _TOP)
    least = (plate.measure(X) + 130, 0)
    floating = [child for child in content if child.pinned]
    return _with_body([inside, trim, floating], options, frame=theme.WINDOW, modal=True, touch=True, least=least)


def tabbed(title, tabs, *children, **options):
    """A full-size window with a row of tabs: {name: caption}, or components. Its pages are its children, or `page`s."""
    if isinstance(tabs, dict):
        tabs = [toggle(name, caption) for name, caption in tabs.items()]
    return window(title, row(tabs, gap=4, h=_TAB_HEIGHT), *children, **(FULL | options))


def page(*children, tabs=True, **options):
    """A layout of its own that lies exactly inside a `tabbed` window, or with tabs=False inside a full-size one."""
    return _with_body([_inset(children, _TOP + (_TAB_HEIGHT + theme.GAP if tabs else 0))], options, **FULL)


def popup(*children, **options):
    """A small, modal box without a title: a tip, a menu, a question."""
    return _with_body(children, options, frame=theme.TOOLTIP, pad=16, modal=True, touch=True)


def screen(*children, **options):
    """The whole screen, with its column in the middle."""
    return _with_body(children, options, w=theme.SCREEN[X], h=theme.SCREEN[Y], justify="centre")


def hud(anchor, *children, **options):
    """A piece of the display over the world, which lets touches through wherever it has no button."""
    return _with_body(children, options, anchor=anchor)
