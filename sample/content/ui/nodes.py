"""The tree that a layout is written as, how it is measured and placed, and how it becomes the editor's XML."""

import posixpath
from collections import Counter

from sample.content import cache, declare
from sample.content.art import draw
from sample.content.contribution import PACKAGE, ContentError, current
from sample.content.formats.markup import document, element
from sample.content.ui import theme

_CLASS_PREFIX = "com.vista2d.studio.ui.edit.gui.UE"
_ALIGNMENTS = {"start": 0, "left": 0, "top": 0, "centre": 0.5, "end": 1, "right": 1, "bottom": 1}
X, Y = 0, 1


def argb(colour):
    red, green, blue, alpha = draw.rgba(colour)
    return f"{alpha:02x}{red:02x}{green:02x}{blue:02x}"


def flatten(items):
    """Lets lists and generators stand among a container's children, and drops None."""
    for item in items:
        if isinstance(item, Node):
            yield item
        elif isinstance(item, str):
            raise ContentError(f'"{item}" is not a component; write text("{item}")')
        elif item is not None:
            yield from flatten(item)


class Node:
    """A component, or with no `kind` a bare arrangement whose children go to the nearest component above.

    A node is as large as its content, or `least`. Along an axis on which it `grows`, or one of its children does, it
    also takes a share of the room that is left. Giving `w` or `h` fixes that side.
    """

    def __init__(
        self,
        kind=None,
        name="",
        children=(),
        *,
        axis=Y,
        gap=theme.GAP,
        pad=0,
        align="centre",
        justify="start",
        w=None,
        h=None,
        least=(0, 0),
        grows=(False, False),
        frame=None,
        hidden=False,
        touch=False,
        clip=False,
        tag=0,
        data="",
        attributes=None,
        frames=None,
    ):
        if not isinstance(name, str):
            raise ContentError(f'a {kind} takes its name first; write "" for none')
        self.kind, self.name, self.axis, self.gap = kind, name, axis, gap
        self.align, self.justify = _ALIGNMENTS[align], _ALIGNMENTS[justify]
        self.pad, self.fixed, self.least = draw.pair(pad), (w, h), least
        self.children = [child.along(axis) for child in flatten(children)]
        self.flow = [child for child in self.children if not child.pinned]
        self.grows = [
            self.fixed[a] is None and (grows[a] or any(child.grows[a] for child in self.flow)) for a in (X, Y)
        ]
        self.frames = {"layout": frame} | (frames or {})
        self.attributes = {
            "visible": not hidden,
            "enable": True,
            "enable_focus": touch,
            "enable_childs": True,
            "clipbounds": clip,
            "userTag": tag or None,
            "userData": data or None,
        } | (attributes or {})

    pinned = None
    """For a node outside the flow: its offset from, and the fractions that name, a point of its parent."""

    scrolls = None
    """The axis along which the content may be larger than the node."""

    def along(self, axis):
        """The node that stands for this one in a parent that runs along the axis."""
        return self

    def measure(self, axis):
        if self.fixed[axis] is not None:
            return self.fixed[axis]
        if axis == self.scrolls:
            return self.least[axis]
        reach = [c.pinned[axis][0] + c.measure(axis) for c in self.children if c.pinned and c.pinned[axis][1] == 0]
        return max(self.least[axis], self._content(axis) + 2 * self.pad[axis], *reach)

    def _content(self, axis):
        sizes = [child.measure(axis) for child in self.flow]
        return sum(sizes) + self.gap * (len(sizes) - 1) if sizes and axis == self.axis else max(sizes, default=0)

    def _spans(self, axis, size):
        """The (start, length) of each child along one axis."""
        room = size - 2 * self.pad[axis]
        spare = room - self._content(axis)
        if spare < 0 and axis != self.scrolls and self.flow:
            side = ("wider", "taller")[axis]
            raise ContentError(f"the content of {self.describe()} is {-spare} pixels {side} than its {size}")
        spans = {}
        if axis == self.axis:
            lengths = self._share(axis, spare)
            start = self.pad[axis] + (0 if any(c.grows[axis] for c in self.flow) else max(spare, 0) * self.justify)
            for child, length in zip(self.flow, lengths):
                spans[child] = (start, length)
                start += length + self.gap
        else:
            for child in self.flow:
                length = room if child.grows[axis] else child.measure(axis)
                spans[child] = (self.pad[axis] + (room - length) * self.align, length)
        for child in self.children:
            if child.pinned:
                (offset, fraction), length = child.pinned[axis], child.measure(axis)
                spans[child] = ((size - length) * fraction + (-offset if fraction == 1 else offset), length)
        return [(int(spans[child][0]), int(spans[child][1])) for child in self.children]

    def _share(self, axis, spare):
        """Growing children end up equally long where their content allows, so that rows line up as columns."""
        lengths = [child.measure(axis) for child in self.flow]
        growing = sorted((i for i, child in enumerate(self.flow) if child.grows[axis]), key=lambda i: -lengths[i])
        room = max(spare, 0) + sum(lengths[i] for i in growing)
        for served, i in enumerate(growing):
            lengths[i] = max(lengths[i], room // (len(growing) - served))
            room -= lengths[i]
        return lengths

    def describe(self):
        names = [node.name for node in self.walk() if node.name]
        return f'"{self.name}"' if self.name else f"the group around {names[:3]}"

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def elements(self, file, x, y, width, height):
        """The XML of this node in that rectangle of its parent component."""
        left, top = (0, 0) if self.kind else (x, y)
        inner = []
        for child, (cx, cw), (cy, ch) in zip(self.children, self._spans(X, width), self._spans(Y, height)):
            inner += child.elements(file, left + cx, top + cy, cw, ch)
        if not self.kind:
            return inner
        for name, count in Counter(item.get("name") for item in inner).items():
            if name and count > 1 and len({i.get("userTag") for i in inner if i.get("name") == name}) < count:
                raise ContentError(
                    f'{self.describe()} holds "{name}" twice; give each a tag of its own if that is meant'
                )
        frames = [file.frame(tag, frame) for tag, frame in self.frames.items() if frame]
        values = {k: file.picture(v.picture) if isinstance(v, theme.Frame) else v for k, v in self.attributes.items()}
        place = {"name": self.name, "x": x, "y": y, "width": width, "height": height}
        return [element(_CLASS_PREFIX + self.kind, *frames, element("childs", *inner), **place, **values)]


class Spacer(Node):
    """Takes room only in the direction in which its parent runs: `size`, or with None all that is left."""

    def __init__(self, size):
        super().__init__()
        self.size = size

    def along(self, axis):
        least = [(self.size or 0) if a == axis else 0 for a in (X, Y)]
        return Node(least=least, grows=[a == axis and self.size is None for a in (X, Y)])


class Embedded(Node):
    """A file node, which writes its content as a layout file of its own."""

    def __init__(self, name, root, path, **options):
        super().__init__("FileNode", name, least=(root.measure(X), root.measure(Y)), grows=root.grows, **options)
        self.root, self.path = root, path

    def elements(self, file, x, y, width, height):
        path = self.path or f"{file.path.removesuffix('.gui.xml')}_{self.name}.gui.xml"
        LayoutFile(file.tree + path).write(self.root, width, height)
        self.attributes["fileName"] = path
        return super().elements(file, x, y, width, height)


class LayoutFile:
    """One ".gui.xml" being written, in the package or in the packs."""

    def __init__(self, path):
        self.path = path.removeprefix(PACKAGE)
        self.tree = PACKAGE if path.startswith(PACKAGE) else ""

    def write(self, root, width, height):
        (top,) = root.elements(self, 0, 0, width, height)
        declare.file(f"{self.tree}ui_edit/{self.path}", document(top))

    def picture(self, picture):
        """The name of a picture, which is stored first when it is an image."""
        folder = self.tree + declare.UI_PICTURES
        if not isinstance(picture, str):
            name = f"drawn/{cache.digest(picture.size, picture.tobytes())[:12]}.png"
            declare.picture(folder + name, picture)
            return name
        if picture.startswith("#" + declare.ATLAS):
            _, image_set, index = picture.split("|")
            current.add("need", (image_set, int(index)), True)
        else:
            path = posixpath.normpath(declare.UI_PICTURES + picture.lstrip("#@").split("|")[0])
            current.add("need", self.tree + path, True)
        return picture

    def frame(self, tag, frame):
        if frame.colour:
            return element(tag, style=frame.style, bgc=argb(frame.colour))
        name = self.picture(frame.picture)
        source = {"#": "atlas", "@": "sprite"}.get(name[0], "img")
        return element(tag, style=frame.style, clip=frame.clip, **{source: name})
