"""Scene-builder files, as docs/engine-formats.md describes them.

Attributes are keywords; a pair is a tuple such as ("50%", 40), a colour is "#rrggbb" and a picture may be a PIL image.
"""

from functools import partial

from sample.content import cache, declare
from sample.content.contribution import PACKAGE, ContentError
from sample.content.formats.markup import document, element

CENTRE = ("50%", "50%")


def _value(value):
    if isinstance(value, tuple):
        return " ".join(map(str, value))
    if hasattr(value, "tobytes"):
        path = f"ccb/drawn/{cache.digest(value.size, value.tobytes())[:12]}.{'jpg' if _is_backdrop(value) else 'png'}"
        declare.picture(path, value)
        return PACKAGE + path
    return value


def _is_backdrop(image):
    return image.width > 400 and image.convert("RGBA").getchannel("A").getextrema()[0] == 255


def _node(kind, *children, **attributes):
    for key in attributes.keys() & {"color", "border"}:
        attributes[key] = attributes[key].lstrip("#")
    return element(kind, *children, **{key: _value(value) for key, value in attributes.items()})


node = partial(_node, "node")
color = partial(_node, "color")
sprite = partial(_node, "sprite")
label = partial(_node, "label", font="fonts/123.ttf")
button = partial(_node, "button", font="fonts/123.ttf", onClick="onButtonClicked")
scrollview = partial(_node, "scrollview")
particles = partial(_node, "particles")


def track(target, attribute, keys, ease=None):
    """Drives an attribute of the node with that id or member name through {time: value}."""
    values = {time: value.lstrip("#") if attribute == "color" else value for time, value in keys.items()}
    frames = [_node("key", time=time, value=value, ease=ease) for time, value in values.items()]
    return element("track", *frames, node=target, property=attribute)


def sequence(name, *tracks, **attributes):
    return element("sequence", *tracks, name=name, **attributes)


def scene(name, *content, **attributes):
    """Adds "ccb/NAME.ccbi", to the package and to the packs."""
    top = _node("scene", *content, **attributes)
    nodes = {item.get(key) for item in top.iter() for key in ("id", "member")}
    sequences = {item.get("name") for item in top.iter("sequence")} | {None}
    missing = {item.get("node") for item in top.iter("track")} - nodes
    missing |= {top.get("autoplay"), *(item.get("next") for item in top.iter("sequence"))} - sequences
    if missing:
        raise ContentError(f"{name}.ccbi refers to {sorted(missing)}, which it does not hold")
    declare.file(f"ccb/{name}.ccbi", document(top))
