"""Reads the art package's animations. A cel is one picture and where its top left corner lies from the origin."""

import re
from collections import defaultdict
from functools import cache
from typing import NamedTuple

from PIL import Image, ImageFilter

from sample.content.art import draw
from sample.content.art.source import art, find

SCALE = 2
"""The world's pixels for each of the art's. The client draws the world at about three quarters of its size."""

UP_RIGHT, RIGHT, DOWN_RIGHT = 3, 4, 5
FACINGS = (DOWN_RIGHT, UP_RIGHT)
"""The two drawings of each action, in the order of their animation numbers; the client mirrors them."""


class Cel(NamedTuple):
    image: Image.Image
    x: int
    y: int

    def moved(self, dx, dy):
        return Cel(self.image, self.x + dx, self.y + dy)

    def changed(self, change, *arguments):
        return Cel(change(self.image, *arguments), self.x, self.y)

    def enlarged(self, scale=SCALE):
        padded = draw.layers(draw.blank((self.image.width + 2, self.image.height + 2)), self.image)
        large = draw.scaled(padded, scale).convert("RGBa").filter(ImageFilter.UnsharpMask(1.5, 60, 0))
        return Cel(large.convert("RGBA"), round((self.x - 1) * scale), round((self.y - 1) * scale))


def still(image, anchor=(0.5, 0.5)):
    """A picture as a cel, with that fraction of it on the origin."""
    return Cel(image, -round(image.width * anchor[0]), -round(image.height * anchor[1]))


def merged(cels):
    """The cels, later over earlier, as one."""
    left, top = min(cel.x for cel in cels), min(cel.y for cel in cels)
    size = max(cel.x + cel.image.width for cel in cels) - left, max(cel.y + cel.image.height for cel in cels) - top
    return Cel(draw.layers(draw.blank(size), *((cel.image, cel.x - left, cel.y - top) for cel in cels)), left, top)


def paced(cels, steps):
    """The cels spread over that many frames."""
    return [cels[step * len(cels) // steps] for step in range(steps)]


def swaying(cels):
    """There and back again."""
    return cels + cels[-2:0:-1]


@cache
def _animations(name):
    """{(action, direction): cels} of a file below animations/."""
    source = find(f"animations/{name}.txt").read_text()
    sheet = art(re.search(r"image=images/(.*)\.png", source)[1])
    result = defaultdict(list)
    for action, body in re.findall(r"\[(\w+)\]([^\[]*)", source):
        for _, direction, *box in sorted(_numbers(line) for line in re.findall(r"(?m)^frame=(.*)", body)):
            result[action, direction].append(cut(sheet, *box))
        if (action, 0) not in result:  # a plain strip of equal cells
            size, origin = (_numbers(re.search(f"render_{key}=(.*)", source)[1]) for key in ("size", "offset"))
            count = int(re.search(r"frames=(\d+)", body)[1])
            result[action, 0] = [cut(sheet, index * size[0], 0, *size, *origin) for index in range(count)]
    return dict(result)


def _cels(name, action, direction):
    """Some weapons are drawn in no attack but the swing."""
    animations = _animations(name)
    return animations.get((action, direction)) or animations["swing", direction]


def _numbers(text):
    return [int(number) for number in text.split(",")]


def cut(sheet, x, y, width, height, origin_x, origin_y):
    return Cel(sheet.crop((x, y, x + width, y + height)), -origin_x, -origin_y)


class Figure:
    """Animations of the art package, such as "enemies/goblin", drawn one over the other and enlarged."""

    def __init__(self, *layers, scale=SCALE, change=None):
        self.layers, self.scale, self.change = layers, scale, change
        self._made = {}

    def cels(self, action="stance", direction=0):
        if (action, direction) not in self._made:
            frames = zip(*(_cels(layer, action, direction) for layer in self.layers))
            cels = [merged(frame).enlarged(self.scale) for frame in frames]
            self._made[action, direction] = [cel.changed(self.change) for cel in cels] if self.change else cels
        return self._made[action, direction]

    def standing(self, direction=0):
        return paced(swaying(self.cels("stance", direction)), 18)

    def acting(self, action, direction, steps=8):
        """An attack needs seven frames: the client releases its projectile on the last of them."""
        return paced(self.cels(action, direction), steps)


def lit(image):
    """The art was made for dim dungeons; this lifts its shadows so that figures stand out in daylight."""
    curve = [round(255 * (value / 255) ** 0.78) for value in range(256)]
    return image.point(curve * 3 + list(range(256)))
