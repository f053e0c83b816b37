"""Paints the ground of a scenery's plan and picks the props that stand on it."""

import random
import re
from functools import cache

from PIL import Image, ImageChops, ImageEnhance, ImageFilter

from sample.content.art import draw
from sample.content.art.figures import SCALE, cut, merged
from sample.content.art.source import art, find
from sample.world import CELL, PROPS

GROUND_SCALE = 1.5
"""The ground is stored smaller than the world shows it; the art has no more detail than that."""

_SIDE = CELL // SCALE
_OUTDOORS, _INDOORS = "grassland", "dungeon"
_TREE_SPACING = 120
_BOWL_HEIGHT = 12
"""A campfire borrows the flames that rise above a brazier's bowl."""

# Each prop's variants. A variant is a tile, or tiles as (tile, x, y) on the art's diagonal grid.
_PROP_TILES = {
    "cabin": (_OUTDOORS, [[(211, 0.5, -1), (210, 0.5, 0), (208, -0.5, 1), (209, 0.5, 1)]]),
    "cottage": (_OUTDOORS, [[(215, 1, -0.5), (212, -1, 0.5), (213, 0, 0.5), (214, 1, 0.5)]]),
    "hall": (_OUTDOORS, [[(296, -1.8, 3.2)]]),
    "ruin": (_OUTDOORS, [[(216 + n, min(n, 3) - 1.5, 1.5 - max(n - 3, 0)) for n in range(7)]]),
    "tent": (_OUTDOORS, [[(73, 0, -0.5), (72, 0, 0.5)]]),
    "fence": (_OUTDOORS, [[(104, 0, -1), (104, 0, 0), (104, 0, 1)]]),
    "crag": (_OUTDOORS, [[(132 + n, -0.4, 0.1), (132 + (n + 1) % 4, 0.7, 0.3)] for n in range(4)]),
    "oak": (_OUTDOORS, range(252, 256)),
    "pine": (_OUTDOORS, range(248, 252)),
    "dead tree": (_OUTDOORS, range(244, 248)),
    "anvil": (_OUTDOORS, [103]),
    "crates": (_OUTDOORS, [76, 77]),
    "campfire": (_OUTDOORS, [102]),
    "grave": (_OUTDOORS, range(140, 144)),
    "logs": (_OUTDOORS, [100, 101]),
    "rock": (_OUTDOORS, range(128, 132)),
    "signpost": (_OUTDOORS, [138]),
    "stump": (_OUTDOORS, [136, 137]),
    "statue": (_INDOORS, [129, 130]),
    "pillar": (_INDOORS, [110, 111]),
    "barrels": (_INDOORS, [[(146, -0.3, 0.1), (147, 0.4, -0.2), (146, 0.5, 0.5)]]),
    "brazier": (_INDOORS, [167]),
}
_PROP_SCALES = {"hall": 1.5, "statue": 2.6}
LIGHTS = ("brazier", "campfire")


@cache
def _tiles(tile_set):
    """{number: cels}; only a few tiles have more than one."""
    source = find(f"tilesetdefs/tileset_{tile_set}.txt").read_text()
    sheet = art(f"tilesets/tileset_{tile_set}")
    boxes = {int(n): [int(v) for v in box.split(",")] for n, box in re.findall(r"tile=(\d+),(.*)", source)}
    tiles = {number: [cut(sheet, *box)] for number, box in boxes.items()}
    for number, frames in re.findall(r"animation=(\d+);(.*)", source):
        corners = re.findall(r"(\d+),(\d+),\d+ms", frames)
        tiles[int(number)] = [cut(sheet, int(x), int(y), *boxes[int(number)][2:]) for x, y in corners]
    return tiles


def tile(number, tile_set=_OUTDOORS):
    return _tiles(tile_set)[number]


@cache
def prop(kind, variant):
    """The cels of one variant of a prop, at the world's scale."""
    tile_set, variants = _PROP_TILES[kind]
    pieces = variants[variant]
    if isinstance(pieces, int):
        cels = tile(pieces, tile_set)
    else:
        cels = [merged([tile(n, tile_set)[0].moved(round((x - y) * 32), round((x + y) * 16)) for n, x, y in pieces])]
    if kind == "campfire":
        flames = [
            cel.changed(lambda image: image.crop((0, 0, image.width, -cel.y - _BOWL_HEIGHT)))
            for cel in tile(167, _INDOORS)
        ]
        cels = [merged([cels[0], flame.moved(0, _BOWL_HEIGHT - 4)]) for flame in flames]
    return [cel.enlarged(_PROP_SCALES.get(kind, SCALE)) for cel in cels]


def standing(scenery):
    """(kind, variant, x, y) of everything that stands on a scenery, from back to front."""
    chance = random.Random(scenery.id)
    things = [(PROPS[mark][0], x, y) for mark, x, y in scenery.props] + _forest(scenery, chance)
    things.sort(key=lambda thing: thing[2])
    return [(kind, chance.randrange(len(_PROP_TILES[kind][1])), x, y) for kind, x, y in things]


def _cells(scenery, kind):
    return [(c, r) for r, row in enumerate(scenery.ground) for c, ground in enumerate(row) if ground == kind]


def _forest(scenery, chance):
    """Trees, except where their crowns would hide ground that can be walked on."""
    cells, trees = _cells(scenery, "forest"), []
    chance.shuffle(cells)
    for column, row in cells:
        x, y = (round((n + chance.uniform(0.2, 0.8)) * CELL) for n in (column, row))
        hides = any(scenery.is_free(x, y - height) for height in (CELL, 2 * CELL, 3 * CELL))
        if not hides and all(abs(x - tx) + abs(y - ty) > _TREE_SPACING for _, tx, ty in trees):
            trees.append((chance.choice(("oak", "pine", "pine")), x, y))
    return trees


class _Painter:
    """Paints at the art's own scale."""

    def __init__(self, scenery):
        self.scenery, self.chance = scenery, random.Random(scenery.id)
        self.size = scenery.width // SCALE, scenery.height // SCALE

    def paint(self):
        grass = ImageEnhance.Color(self.tiled(range(16, 32))).enhance(1.1)
        lush = ImageChops.multiply(grass, draw.blank(self.size, "#b4ecc0"))
        self.picture = Image.composite(draw.brightened(grass, 1.12), lush, self.noise(110))
        earth = draw.tinted(grass, "#1c130a", "#ffe6b4", "#a8865a")
        self.cover(earth, self.region("road", "paving", "water", level=70, softness=2.2))
        cobbles = draw.tinted(self.tiled(range(32, 48)), "#120d08", "#fff4dc", "#a8987c")
        self.cover(cobbles, self.region("road", level=150))
        self.cover(
            draw.tinted(self.tiled(range(32, 36), _INDOORS), "#0c0a08", "white", "#e6d8bc"), self.region("paving")
        )
        self.cover(draw.blank(self.size, "#1c1a10"), self.region("water", level=105))
        self.cover(draw.tinted(self.tiled(range(176, 192)), "black", "white", "#58b4d8"), self.region("water"))
        self.cover(draw.blank(self.size, "#04100890"), self.region("forest", level=110, softness=1.6))
        # The cold: snow over the grass, ice over the paving's stones, and glacier where the ground is walled.
        self.cover(draw.tinted(grass, "#4c6478", "#ffffff", "#dce8f4"), self.region("snow", "ice", "glacier", level=70))
        ice = draw.tinted(self.tiled(range(32, 36), _INDOORS), "#10283c", "#f0faff", "#8cc4e4")
        self.cover(ice, self.region("ice", level=150))
        glacier = draw.tinted(self.tiled(range(176, 192)), "#0c1c30", "#e8f6ff", "#5c88b0")
        self.cover(glacier, self.region("glacier", level=110, softness=2.2))
        self.scatter("grass", [*range(112, 128), 118, 119, 124, 125], 0.3)
        self.scatter("forest", [112, 113, 116, 117, 116, 117, 120, 121, 122, 123, 130], 3)
        self.light()
        return self.picture

    def tiled(self, numbers, tile_set=_OUTDOORS):
        picture = draw.blank(self.size, tile(numbers[0], tile_set)[0].image.getpixel((32, 16)))
        for row in range(self.size[1] // 16 + 2):
            for x in range(row % 2 * 32, self.size[0] + 64, 64):
                cel = tile(self.chance.choice(numbers), tile_set)[0]
                picture.paste(cel.image, (x + cel.x, row * 16 + cel.y), cel.image)
        picture.putalpha(255)
        return picture

    def noise(self, grain):
        small = self.size[0] // grain + 2, self.size[1] // grain + 2
        return Image.frombytes("L", small, self.chance.randbytes(small[0] * small[1])).resize(self.size, Image.BICUBIC)

    def region(self, *kinds, level=128, softness=14):
        """Where the ground is of those kinds, with a rounded, ragged edge. A lower level widens it."""
        rows = self.scenery.ground
        cells = Image.frombytes("L", (len(rows[0]), len(rows)), bytes(255 * (g in kinds) for row in rows for g in row))
        shape = cells.resize(self.size, Image.NEAREST).filter(ImageFilter.GaussianBlur(_SIDE / 2.4))
        rough = Image.blend(shape, Image.blend(self.noise(14), self.noise(4), 0.4), 0.22)
        return rough.point(lambda value: max(0, min(255, round(128 + (value - level) * softness))))

    def cover(self, picture, mask):
        self.picture.alpha_composite(draw.masked(picture, mask))

    def scatter(self, kind, numbers, per_cell):
        for column, row in _cells(self.scenery, kind):
            for _ in range(int(per_cell + self.chance.random())):
                cel = tile(self.chance.choice(numbers))[0]
                x, y = (round((n + self.chance.uniform(0.2, 0.8)) * _SIDE) for n in (column, row))
                self.picture.paste(cel.image.convert("RGB"), (x + cel.x, y + cel.y), cel.image)

    def light(self):
        """Firelight around the fires, and a soft shadow that seats every other prop on the ground."""
        for mark, x, y in self.scenery.props:
            kind, across, down = PROPS[mark]
            if kind in LIGHTS:
                spot = draw.glow((220, 130), "#ffa84890")
            else:
                spot = draw.glow((across * 2, down * 2), "#000000e0")
            corner = x // SCALE - spot.width // 2, y // SCALE - spot.height // 2
            self.picture.paste(spot.convert("RGB"), corner, spot)


def ground(scenery):
    """The whole ground, at GROUND_SCALE times the art's scale."""
    picture = draw.scaled(_Painter(scenery).paint().convert("RGB"), GROUND_SCALE)
    return draw.brightened(picture, 1.12).filter(ImageFilter.UnsharpMask(1.2, 50, 0))


def overview(scenery, painted_ground):
    """The ground with everything that stands on it, at the world's scale."""
    picture = painted_ground.resize((scenery.width, scenery.height), Image.BILINEAR)
    for kind, variant, x, y in standing(scenery):
        cel = prop(kind, variant)[0]
        picture.paste(cel.image, (x + cel.x, y + cel.y), cel.image)
    return picture
