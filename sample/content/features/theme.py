"""Draws the theme's frames, and supplies its fonts."""

from PIL import ImageOps

from sample.content.art import draw
from sample.content.art.icons import GOLD, METAL, emblem, medallion
from sample.content.declare import file, ui_picture
from sample.content.ui import theme

INK = "#070504"
DULL_METAL = ("#8d7448", "#4a3a22")
DIAMOND = [(0.5, 0), (1, 0.5), (0.5, 1), (0, 0.5)]


def plate(size, radius, colours, rim, thickness=1):
    """A rounded plate with a rim, set off from what is behind it by a dark line."""
    face = draw.fill(draw.box_mask(size, radius), *colours)
    return draw.layers(face, draw.outline(size, radius, 1, INK), draw.outline(size, radius, thickness, *rim, inset=1))


def stud(size):
    gem = draw.fill(draw.polygon_mask(size // 2, DIAMOND), "#ff8a66", "#7a1410")
    return draw.layers(draw.fill(draw.polygon_mask(size, DIAMOND), *METAL[:2]), gem)


def window():
    size = 384
    face = draw.layers(draw.gradient(size, "#221c1c", "#141011"), draw.glow(size, "#4a3a3050"))
    face = draw.masked(draw.grained(face, 3), draw.box_mask(size, 10, 3))
    frame = draw.layers(
        face,
        draw.outline(size, 10, 6, INK, inset=2),
        draw.outline(size, 10, 3, "#c9a862", "#7d5c2c", "#5c421e", inset=3),
        draw.outline(size, 14, 1, "#6b543080", inset=11),
    )
    bracket = [(0, 0), (1, 0), (0.8, 0.16), (0.36, 0.2), (0.2, 0.36), (0.16, 0.8), (0, 1)]
    corner = draw.layers(draw.blank(40), (draw.fill(draw.polygon_mask(36, bracket), *METAL[:2]), 2, 2))
    corner = draw.layers(draw.haloed(corner, INK, 1), (draw.haloed(stud(18), INK, 1), 1, 1))
    far = size - corner.width
    corners = [(corner, 0, 0), (ImageOps.mirror(corner), far, 0), (ImageOps.flip(corner), 0, far)]
    return draw.layers(frame, *corners, (corner.rotate(180), far, far))


def title():
    def banner(size, *colours):
        point = size[1] / 2 / size[0]
        shape = [(0, 0.5), (point, 0), (1 - point, 0), (1, 0.5), (1 - point, 1), (point, 1)]
        return draw.fill(draw.polygon_mask(size, shape), *colours)

    face = draw.layers(
        banner((200, 44), INK),
        banner((196, 42), *METAL),
        banner((190, 38), INK),
        banner((186, 36), "#7c211b", "#4d1210", "#2c0a0a"),
    )
    return draw.layers(face, (stud(12), 18, 16), (stud(12), 170, 16))


def button(colour, pressed=False, rim=METAL):
    shades = [draw.mix(colour, "white", 0.16), colour, draw.mix(colour, "black", 0.5)]
    face = plate((64, 44), 7, shades[::-1] if pressed else shades, GOLD if pressed else rim, 1.5)
    return face if pressed else draw.layers(face, draw.outline((64, 44), 7, 1, "#ffffff38", "#ffffff00", inset=3))


def bar(*colours, inset):
    return draw.fill(draw.box_mask((32, 20), 5, inset), *colours)


def divider():
    return draw.gradient((2, 256), "#a8864800", "#a88648c0", "#a88648c0", "#a8864800").rotate(90, expand=True)


def check_box(*mark):
    return draw.layers(plate(28, 5, ("#0b0909", "#1b1615"), DULL_METAL, 1.5), *mark)


FRAMES = {
    theme.WINDOW: window(),
    theme.TITLE: title(),
    theme.TOOLTIP: plate(96, 8, ("#201a1a", "#100d0e"), METAL[:2], 1.5),
    theme.PANEL: plate(64, 6, ("#0a0809c8", "#0e0b0cb0"), ("#3a2f22", "#54432c")),
    theme.CARD: plate(64, 6, ("#372e2a", "#241e1c"), ("#62513a", "#3a2f22")),
    theme.CARD_CHOSEN: plate(64, 6, ("#614626", "#38281a"), GOLD, 1.5),
    theme.HIGHLIGHT: draw.haloed(draw.outline(64, 9, 2, *GOLD, inset=2), "#ffb83c", 1.5),
    theme.GLASS: draw.layers(draw.fill(draw.box_mask(64, 8), "#0a0809a8"), draw.outline(64, 8, 1, "#a8864860")),
    theme.SLOT: plate(64, 6, ("#080607", "#211b1a"), DULL_METAL, 1.5),
    theme.ENTRY: plate(40, 6, ("#060505", "#171313"), DULL_METAL[::-1]),
    theme.DIVIDER: divider(),
    theme.SCROLL_BAR: draw.fill(draw.box_mask((8, 16), 3, 2), "#c9a86270"),
    theme.BADGE: medallion(size=40, colour="#f03020"),
    theme.TRACK: plate((32, 20), 5, ("#050404", "#1d1817"), DULL_METAL),
    theme.BUTTON_DISABLED: button("#333131", rim=("#666260", "#3a3836")),
    theme.BUTTONS["tab"][0]: button("#2a2422", rim=DULL_METAL),
    theme.BUTTONS["tab"][1]: button("#7d5522", rim=GOLD),
}
for kind, colour in theme.BUTTON_COLOURS.items():
    FRAMES.update(zip(theme.BUTTONS[kind], (button(colour), button(colour, pressed=True))))
for name, colour in theme.GAUGE_COLOURS.items():
    FRAMES[theme.GAUGES[name]] = bar(draw.mix(colour, "white", 0.5), colour, draw.mix(colour, "black", 0.55), inset=2)
for frame, image in FRAMES.items():
    ui_picture(frame.picture, image)

for name, colour in ((theme.CLOSE, "#8c2a20"), (theme.CLOSE_DOWN, "#d0502c")):
    ui_picture(name, draw.layers(medallion(size=44, colour=colour), emblem("✖", 20)))
ui_picture(theme.CHECKED, check_box(emblem("✔", 22, ("#d6ffb8", "#5cb840"))))
ui_picture(theme.UNCHECKED, check_box())
ui_picture(theme.GROUND, draw.grained(draw.gradient((480, 320), "#171213", "#0e0b0c"), 3))

for face in (theme.BOLD_FACE, theme.TITLE_FACE):
    file(face, theme.FACES[face].read_bytes())
