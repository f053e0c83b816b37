"""Icons, emblems, portraits and backdrops, made from the art package's pictures."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from sample.content.art import draw
from sample.content.art.source import BODY_FONT, art
from sample.looks import ITEM_ICONS, SKILL_ICONS, TINTED_ICONS

GOLD = ("#fff2c4", "#d9a94a")
METAL = ("#e8cf8f", "#8a6630", "#4d3517")

_SHEETS = ("icons", "icons_empyrean", "icons_crafting")
_CELL, _COLUMNS, _PER_SHEET = 32, 8, 256


def _cell(number):
    if tinted := next((tint for name, tint in TINTED_ICONS.items() if ITEM_ICONS[name] == number), None):
        source, middle, light = tinted
        return draw.tinted(_cell(ITEM_ICONS[source]), "black", light, middle)
    sheet, index = divmod(number, _PER_SHEET)
    top, left = (_CELL * n for n in divmod(index, _COLUMNS))
    return art(f"icons/{_SHEETS[sheet]}").crop((left, top, left + _CELL, top + _CELL))


def item_icon(name, size=64):
    """A square picture of one of ITEM_ICONS."""
    image = _cell(ITEM_ICONS[name]).resize((size, size), Image.LANCZOS).filter(ImageFilter.UnsharpMask(2, 40, 0))
    return draw.masked(draw.brightened(image, 1.1), draw.box_mask(size, size // 12))


def item_shape(name, size=26):
    """One of ITEM_ICONS without the dark square it is painted on, for a picture that stands among words."""
    cell = _cell(ITEM_ICONS[name])
    # The ground is the near-black that reaches the edge; dark strokes inside the item stay.
    brightness = ImageChops.lighter(
        ImageChops.lighter(cell.getchannel("R"), cell.getchannel("G")), cell.getchannel("B")
    )
    ground = Image.new("L", (cell.width + 2, cell.height + 2))
    ground.paste(brightness.point(lambda value: 255 if value > 24 else 0), (1, 1))
    ImageDraw.floodfill(ground, (0, 0), 128)
    shape = ground.point(lambda value: 0 if value == 128 else 255).crop((1, 1, cell.width + 1, cell.height + 1))
    cut = draw.masked(cell, shape.filter(ImageFilter.GaussianBlur(0.5)))
    return draw.brightened(cut.resize((size, size), Image.LANCZOS), 1.1)


def emblem(name, size=40, colours=GOLD):
    """One of SKILL_ICONS, or any one character such as "★" or "✉", as a flat shape on nothing."""
    if name not in SKILL_ICONS:
        (character,) = name
        return draw.fit(draw.lettering(character, size * 2, colours, BODY_FONT), size)
    shape = _cell(SKILL_ICONS[name]).convert("L").crop((2, 2, 30, 30)).resize((size * 3, size * 3), Image.BICUBIC)
    shape = shape.point(lambda value: max(0, min(255, (value - 160) * 9))).reduce(3)
    return draw.haloed(draw.fill(shape, *colours), "#000000c0", 1)


def medallion(content=None, size=64, colour="#2b2433"):
    """A round, metal-rimmed button face around an emblem's name or a picture."""
    rim = max(2, size // 20)
    face = draw.fill(draw.disc_mask(size, 1), draw.mix(colour, "white", 0.14), draw.mix(colour, "black", 0.6))
    if isinstance(content, str):
        face = draw.layers(face, emblem(content, size * 3 // 5))
    elif content:
        face = draw.layers(face, draw.masked(draw.cover(content, size), draw.disc_mask(size, rim)))
    return draw.layers(face, draw.ring(size, rim + 2, "#0a0705"), draw.ring(size, rim, *METAL, inset=1))


def skill_icon(name, colour, size=64):
    """An emblem glowing on a square of the colour."""
    ground = draw.gradient(size, draw.mix(colour, "black", 0.35), draw.mix(colour, "black", 0.85))
    shape = emblem(name, size * 3 // 4, ("white", draw.mix(colour, "white", 0.6)))
    return draw.masked(draw.layers(ground, draw.glow(size, colour), shape), draw.box_mask(size, size // 10))


def portrait(name, size=96):
    """A face: "male01" to "male20", "female01" to "female15", "goblin" or "dog01"."""
    return draw.cover(art(f"portraits/{name}"), size, (0.5, 0.3))


def backdrop(name="fire_temple", size=(960, 640), brightness=1.0):
    """A painted scene, darker at the edges: "fire_temple", "ice_palace" or "badlands"."""
    scene = draw.brightened(draw.cover(art(f"menus/backgrounds/{name}"), size), brightness)
    edges = Image.radial_gradient("L").point(lambda value: max(0, value - 110)).resize(size, Image.BILINEAR)
    return draw.layers(scene, draw.fill(edges, "black"))


def arrow(direction="right", size=32, colours=GOLD):
    """A pointer to the "right", "up", "left" or "down"."""
    shape = draw.polygon_mask(size, [(0.2, 0.1), (0.88, 0.5), (0.2, 0.9), (0.36, 0.5)])
    shape = shape.rotate(90 * ("right", "up", "left", "down").index(direction))
    return draw.haloed(draw.fill(shape, *colours), radius=1)


def padlock(size=24, colours=("#ffffff", "#a0b0c0")):
    """A closed padlock: its shackle over a body with a keyhole."""

    def paint(pen, w, h):
        thickness = round(w * 0.13)
        left, right = w * 0.24 + thickness / 2, w * 0.76 - thickness / 2
        pen.arc((w * 0.24, h * 0.04, w * 0.76, h * 0.62), 180, 360, 255, thickness)
        for x in (left, right):
            pen.line((x, h * 0.33, x, h * 0.5), 255, thickness)
        pen.rounded_rectangle((w * 0.12, h * 0.44, w * 0.88, h * 0.96), w * 0.1, 255)
        pen.ellipse((w * 0.42, h * 0.56, w * 0.58, h * 0.72), 0)
        pen.polygon([(w * 0.46, h * 0.66), (w * 0.54, h * 0.66), (w * 0.56, h * 0.86), (w * 0.44, h * 0.86)], 0)

    return draw.haloed(draw.fill(draw.painted_mask(size, paint), *colours), "#000000c0", 1)


def altar_flame(size=26, flame=("#fff2a0", "#f07020"), stone=("#e0d8c8", "#8a7a66")):
    """A flame burning on a stone altar: a flame that stands on something, unlike the fire of an element."""

    def paint(pen, w, h):
        pen.rectangle((w * 0.08, h * 0.7, w * 0.92, h * 0.79), 255)
        pen.rectangle((w * 0.24, h * 0.79, w * 0.76, h * 0.91), 255)
        pen.rectangle((w * 0.04, h * 0.91, w * 0.96, h * 0.99), 255)

    fire = draw.fit(emblem("flames", size, flame), (size * 3 // 4, size * 3 // 4))
    altar = draw.layers(
        draw.blank(size), (fire, (size - fire.width) // 2, 0), draw.fill(draw.painted_mask(size, paint), *stone)
    )
    return draw.haloed(altar, "#000000c0", 1)
