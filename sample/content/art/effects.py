"""Animations for effects, each a list of cels around the origin: from the art package, or drawn."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from sample.content.art import draw
from sample.content.art.figures import SCALE, Figure, merged, paced, still


def power(name, direction=0, *, steps=None, scale=SCALE, colour=None):
    """A spell of the art package, such as "heal", "blast" or "fireball", in its own colours or in another."""
    tint = colour and (lambda image: draw.tinted(image, "black", "white", colour))
    cels = Figure(f"powers/{name}", scale=scale, change=tint).cels("power", direction)
    return paced(cels, steps or len(cels))


def raised(cels, height):
    return [cel.moved(0, -height) for cel in cels]


def fading(cels):
    """The cels, thinning out over their last third."""
    return [cel.changed(draw.faded, min(1, 3 * (1 - i / len(cels)))) for i, cel in enumerate(cels)]


def together(*animations):
    return [merged(cels) for cels in zip(*animations)]


def _phases(steps):
    return [step / steps for step in range(steps)]


def _shining(mask, colour, radius=4):
    """A bright shape in a halo of the colour."""
    return draw.haloed(draw.fill(mask, draw.mix(colour, "white", 0.7)), colour, radius)


def _ring(size, colour, squash):
    mask = ImageChops.subtract(draw.disc_mask(size + 20, 10), draw.disc_mask(size + 20, 14))
    image = _shining(mask, colour)
    return image.resize((image.width, round(image.height * squash)), Image.LANCZOS)


def pulse(image, steps=12):
    """A picture that brightens and dims, for a loop."""
    return [still(draw.faded(image, 0.7 + 0.3 * math.cos(phase * math.tau))) for phase in _phases(steps)]


def bobbing(image, distance=8, steps=12, anchor=(0.5, 0.5)):
    cel = still(image, anchor)
    return [cel.moved(0, round(distance * math.sin(phase * math.tau))) for phase in _phases(steps)]


def halo(size, colour, squash=0.5, steps=12):
    """A pulsing ring: lying on the ground, or with squash=1 around a button."""
    return pulse(_ring(size, colour, squash), steps)


def ripple(size, colour, squash=0.5, steps=8):
    """A ring that widens and fades."""
    return fading([still(_ring(round(size * (0.3 + 0.7 * phase)), colour, squash)) for phase in _phases(steps)])


def glint(width, height, colour, steps=10, opacity=0.3):
    """A faint slanted band of light that passes over a card from its left edge to its right, as a notice's shine:
    what the card says stays readable under it."""
    band = height // 2

    def frame(phase):
        x = round(-band + phase * (width + 2 * band))
        mask = draw.polygon_mask(
            (width, height),
            [((x - band) / width, 1), ((x) / width, 1), ((x + band) / width, 0), ((x + 2 * band) / width, 0)],
        )
        shine = draw.fill(mask.filter(ImageFilter.GaussianBlur(band / 3)), colour)
        return still(draw.faded(shine, opacity))

    return [frame(phase) for phase in _phases(steps)]


def burst(size, colour, steps=6, rays=9):
    """A flash with rays."""
    chance = random.Random(size)
    spokes = [((i + chance.random() * 0.6) * math.tau / rays, chance.uniform(0.6, 1)) for i in range(rays)]

    def frame(phase):
        points = []
        for angle, length in spokes:
            for turn, radius in ((-0.3, 0.06), (0, length * (0.22 + 0.26 * phase)), (0.3, 0.06)):
                points.append((0.5 + radius * math.cos(angle + turn), 0.5 + radius * math.sin(angle + turn)))
        return still(draw.layers(draw.glow(size, colour), _shining(draw.polygon_mask(size, points), colour, 3)))

    return fading([frame(phase) for phase in _phases(steps)])


def motes(width, height, colour, steps=16, count=14):
    """Specks of light that rise from the origin; it loops."""
    chance = random.Random(width)
    specks = [(chance.uniform(0, width - 16), chance.random(), chance.randint(10, 16)) for _ in range(count)]

    def frame(phase):
        image = draw.blank((width, height))
        for x, start, size in specks:
            rise = (start + phase) % 1
            speck = draw.layers(draw.glow(size, colour), draw.glow(size // 2, "white"))
            image.alpha_composite(
                draw.faded(speck, math.sin(rise * math.pi)), (int(x), int((1 - rise) * (height - 16)))
            )
        return still(image, (0.5, 1))

    return [frame(phase) for phase in _phases(steps)]


def beam(width, height, colour, steps=16):
    """A column of light that stands on the origin; it loops."""
    across = Image.new("L", (width, 1))
    across.putdata([round(210 * math.sin(math.pi * x / width) ** 1.5) for x in range(width)])
    clear = (*draw.rgba(colour)[:3], 0)
    shades = [draw.mix(clear, colour, amount) for amount in (0, 0.1, 0.25, 0.4, 0.6, 0.8, 1, 0)]
    column = draw.masked(draw.gradient((width, height), *shades), across.resize((width, height)))
    light = [cel.moved(0, height // 8 - height // 2) for cel in pulse(column, steps)]
    return together(light, motes(width, height * 3 // 4, colour, steps))


def sweep(size, colour, start, end, steps=6, squash=0.7):
    """The trail of a blade from one angle to another, in degrees clockwise from the x axis."""

    def frame(phase):
        mask = Image.new("L", (size, size))
        pen, head = ImageDraw.Draw(mask), min(1, phase * 1.5 + 0.35)
        for part in range(40):
            angle = start + (end - start) * (head - 0.7 * (1 - part / 40))
            pen.arc((10, 10, size - 10, size - 10), angle - 4, angle + 4, part * 6, 2 + part * size // 420)
        image = _shining(mask.filter(ImageFilter.GaussianBlur(1.2)), colour)
        return still(image.resize((size, round(size * squash)), Image.LANCZOS))

    return fading([frame(phase) for phase in _phases(steps)])
