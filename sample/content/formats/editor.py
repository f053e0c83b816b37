"""The scene editor's output, in its binary and its XML form: image sets, sprites, tile maps and worlds."""

import math
from dataclasses import dataclass, field
from typing import NamedTuple

from PIL import Image

from sample.content.art.draw import encode, palettised
from sample.content.formats.binary import Writer
from sample.content.formats.markup import document, element

_VERSION = bytes((2, 0, 0, 0))
_FULL_COLOUR = "png24"
_MARGIN = 1


@dataclass
class ImageSet:
    """A sheet and the (x, y, width, height) of each picture on it; None leaves an index unused."""

    name: str
    sheet: Image.Image
    clips: list
    kind: str = "png"

    @classmethod
    def cut(cls, name, picture, side):
        """An opaque picture as square tiles, row by row."""
        corners = [(x, y) for y in range(0, picture.height, side) for x in range(0, picture.width, side)]
        return cls(name, picture, [(x, y, side, side) for x, y in corners], "jpg")

    @classmethod
    def packed(cls, name, images):
        clips = [None] * len(images)
        used = sorted(((i, image) for i, image in enumerate(images) if image), key=lambda item: -item[1].height)
        cells = [(image.width + 2 * _MARGIN, image.height + 2 * _MARGIN) for _, image in used]
        width = max(math.isqrt(sum(w * h for w, h in cells)), *(w for w, _ in cells))
        width = 1 << (width - 1).bit_length()
        x = y = bottom = 0
        for (index, image), (w, h) in zip(used, cells):
            if x + w > width:
                x, y = 0, bottom
            clips[index] = (x + _MARGIN, y + _MARGIN, *image.size)
            x, bottom = x + w, max(bottom, y + h)
        sheet = Image.new("RGBA", (width, bottom))
        for index, image in used:
            left, top = clips[index][:2]
            # The margin repeats the picture's edge, so that filtering blends in neither a neighbour nor a gap.
            for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1), (0, 0)):
                sheet.paste(image, (left + dx, top + dy))
        return cls(name, sheet, clips)

    def write(self, out, index):
        out.put("i", index).text(self.name)
        for clip in out.counted(self.clips):
            out.put("?", clip is not None)
            if clip:
                out.put("4i", *clip).text("")
        out.text(self.kind).put("?", False).text(_FULL_COLOUR).put("3i", *self.sheet.size, 0).text("")

    def xml(self, index):
        clips = [
            element("clip", index=i, **dict(zip(("x", "y", "width", "height"), clip)))
            for i, clip in enumerate(self.clips)
            if clip
        ]
        return element(
            "images",
            element("ImageInfo", _FULL_COLOUR),
            *clips,
            index=index,
            name=self.name,
            size=len(self.clips),
            output_file=self.kind,
            output_type="group",
            all_width=self.sheet.width,
            all_height=self.sheet.height,
        )


class Part(NamedTuple):
    """One picture of a sprite's frame, its top left corner at (x, y) from the sprite's origin."""

    tile: int
    x: float
    y: float


@dataclass
class Sprite:
    """Animations, each a list of frames, each a tuple of parts."""

    name: str
    images: str
    animations: list
    extras: tuple = ()
    """Lines such as "avatar=1" that the game reads from a sprite; in the binary form only."""

    def __post_init__(self):
        self.parts, self.frames = {}, {}
        self.steps = [[self._frame_index(frame) for frame in animation] for animation in self.animations]

    def _frame_index(self, frame):
        parts = tuple(self.parts.setdefault(part, len(self.parts)) for part in frame)
        return self.frames.setdefault(parts, len(self.frames))

    def write(self, out, index):
        out.put("i", index).text(self.name, self.images).put("?", False)
        for part in out.counted(self.parts):
            out.put("3fib6f", part.x, part.y, 0, part.tile, 0, 1, 0, 1, 1, 0, 0)
        for frame in out.counted(self.frames):
            out.put(f"i{len(frame)}h", len(frame), *frame)
        out.put("3i", 0, 1, 0)  # no collision parts, and one empty collision frame for every step to name
        for number, steps in enumerate(out.counted(self.steps)):
            out.text(str(number))
            for frame in out.counted(steps):
                out.put("5hf", frame, 0, 0, 0, 0, 1).text("")
        out.text("\n".join(self.extras))

    def xml(self, index):
        def rows(value):
            return "".join("{" + _commas(value(frame) for frame in steps) + "}," for steps in self.steps)

        parts = [
            element("scene_part", index=i, tile=p.tile, x=p.x, y=p.y, alpha=1, scaleX=1, scaleY=1)
            for i, p in enumerate(self.parts)
        ]
        frames = [element("scene_frame", index=i, data_size=len(f), data=_commas(f)) for i, f in enumerate(self.frames)]
        animations = element(
            "frames",
            names="".join(f"{len(str(number))},{number}," for number in range(len(self.steps))),
            counts=_commas(map(len, self.steps)),
            animates=rows(lambda frame: frame),
            alpha=rows(lambda _: 1),
            **dict.fromkeys(("cd_map", "cd_atk", "cd_def", "cd_ext"), rows(lambda _: 0)),
        )
        return element(
            "sprite",
            *parts,
            *frames,
            element("cd_frame", index=0, data_size=0),
            animations,
            index=index,
            name=self.name,
            images_name=self.images,
            scene_part_count=len(parts),
            scene_frame_count=len(frames),
            cd_part_count=0,
            cd_frame_count=1,
            animate_count=len(self.steps),
        )


@dataclass
class TileMap:
    """One layer of square cells; `rows` holds indexes into the image set."""

    name: str
    images: str
    cell: int
    rows: list

    def write(self, out, index):
        out.put("i", index).text(self.name, self.images)
        out.put("5i", len(self.rows[0]), len(self.rows), self.cell, self.cell, 1)
        out.put("i8i", 1, *[0] * 8)  # one unused collision part for every cell to name
        for row in self.rows:
            for tile in row:
                out.put("3i", tile, 0, 0)
        out.text("")


class Placed(NamedTuple):
    """A sprite that stands in a world."""

    sprite: Sprite
    x: int
    y: int
    priority: int = 0
    animation: int = 0


@dataclass
class World:
    """A tile map, the sprites on it and the terrain value of each grid cell, as `terrain[x][y]`."""

    name: str
    ground: TileMap
    cell: int
    terrain: list
    sprites: list

    def write(self, out, index):
        columns, rows = len(self.terrain), len(self.terrain[0])
        out.put("i", index).text(self.name)
        out.put("6i", columns, rows, self.cell, self.cell, columns * self.cell, rows * self.cell)
        for column in self.terrain:
            out.put(f"{rows}i", *column)
        for number, placed in enumerate(out.counted(self.sprites)):
            out.put("i", number).text(placed.sprite.name, placed.sprite.name, placed.sprite.images)
            out.put("5i", placed.animation, 0, placed.x, placed.y, placed.priority).text("")
        out.put("2i", 1, 0).text(self.ground.name, self.ground.name, self.ground.images).put("3i", 0, 0, 0).text("")
        out.put("4i", 0, 0, 0, 0).text("")  # no images, waypoints, regions or events


@dataclass
class Output:
    """One output file. Tile maps and worlds are written in the binary form only."""

    images: list = field(default_factory=list)
    sprites: list = field(default_factory=list)
    maps: list = field(default_factory=list)
    worlds: list = field(default_factory=list)

    def add_sprites(self, images, sprites, extras=()):
        """Adds {name: animations} whose frames are (image, x, y) or None, with one image set for them all."""
        cels = {id(cel[0]): cel[0] for rows in sprites.values() for row in rows for cel in row if cel}
        tiles = {key: index for index, key in enumerate(cels)}
        image_set = ImageSet.packed(images, list(cels.values()) or [Image.new("RGBA", (1, 1))])
        image_set.sheet = palettised(image_set.sheet)
        self.images.append(image_set)
        for name, rows in sprites.items():
            frames = [[(Part(tiles[id(cel[0])], *cel[1:]),) if cel else () for cel in row] for row in rows]
            self.sprites.append(Sprite(name, images, frames, extras))
        return self

    def files(self, path):
        """The output in the form that the path's ending asks for, and the sheets beside it."""
        folder = path.rpartition("/")[0]
        files = {f"{folder}/{s.name}.{s.kind}": encode(s.sheet, s.kind) for s in self.images}
        return files | {path: self._binary() if path.endswith("bin") else self._xml()}

    def _binary(self):
        out = Writer().raw(b"TSFS" + _VERSION).put("q??", 0, True, False).text("png")
        sections = {b"TSIM": self.images, b"TSSP": self.sprites, b"TSMP": self.maps, b"TSWD": self.worlds}
        for tag, records in sections.items():
            for index, record in enumerate(out.raw(tag).counted(records)):
                record.write(out, index)
        return bytes(out.data)

    def _xml(self):
        records = [record.xml(index) for index, record in enumerate(self.images + self.sprites)]
        return document(element("output", element("IMAGE_TYPE", "png"), element("resource", *records)))


def _commas(values):
    return ",".join(map(str, values))
