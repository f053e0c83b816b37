"""Small drawing tools. They return new images; colours are anything that PIL accepts."""

import io
import random

from PIL import Image, ImageChops, ImageColor, ImageDraw, ImageEnhance, ImageFilter, ImageOps, features

from sample.content.art.source import BOLD_FONT, font

SMOOTH = 4
"""Shapes are drawn this many times larger and then reduced, which smooths their edges."""


def encode(image, path):
    buffer = io.BytesIO()
    if path.endswith("jpg"):
        image.convert("RGB").save(buffer, "JPEG", quality=88, subsampling=0)
    else:
        image.save(buffer, "PNG", compress_level=3)
    return buffer.getvalue()


def palettised(image):
    """The image in 256 colours, which makes its file a third of the size."""
    method = Image.LIBIMAGEQUANT if features.check("libimagequant") else Image.FASTOCTREE
    # The quantiser takes a resized picture without an alpha channel for a transparent one.
    return image.convert("RGBA").quantize(256, method)


def pair(size):
    return (size, size) if isinstance(size, int) else tuple(size)


def rgba(colour):
    return ImageColor.getcolor(colour, "RGBA") if isinstance(colour, str) else (*colour, 255)[:4]


def mix(first, second, amount):
    return tuple(round(a + (b - a) * amount) for a, b in zip(rgba(first), rgba(second)))


def blank(size, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", pair(size), rgba(colour))


def gradient(size, *colours):
    """The colours from top to bottom, evenly spaced."""
    width, height = pair(size)
    strip = blank((1, height), colours[0])
    for y in range(height if len(colours) > 1 else 0):
        place = y / height * (len(colours) - 1)
        strip.putpixel((0, y), mix(colours[int(place)], colours[int(place) + 1], place % 1))
    return strip.resize((width, height), Image.NEAREST)


def fill(mask, *colours):
    """A colour or a gradient in the shape of a mask."""
    return masked(gradient(mask.size, *colours), mask)


def masked(image, mask):
    result = image.copy()
    result.putalpha(ImageChops.multiply(image.getchannel("A"), mask))
    return result


def faded(image, opacity):
    return masked(image, Image.new("L", image.size, round(255 * opacity)))


def painted_mask(size, paint):
    """A smooth shape that `paint(pen, width, height)` draws in 255 on a larger canvas, 0 cutting holes in it."""
    large = Image.new("L", tuple(side * SMOOTH for side in pair(size)))
    paint(ImageDraw.Draw(large), *large.size)
    return large.reduce(SMOOTH)


def box_mask(size, radius, inset=0):
    edge = inset * SMOOTH
    corner = max(0, radius - inset) * SMOOTH
    return painted_mask(
        size, lambda pen, w, h: pen.rounded_rectangle((edge, edge, w - 1 - edge, h - 1 - edge), corner, 255)
    )


def disc_mask(size, inset=0):
    edge = inset * SMOOTH
    return painted_mask(size, lambda pen, w, h: pen.ellipse((edge, edge, w - 1 - edge, h - 1 - edge), 255))


def polygon_mask(size, points):
    """Points are fractions of the size."""
    return painted_mask(size, lambda pen, w, h: pen.polygon([(x * w, y * h) for x, y in points], 255))


def ring(size, thickness, *colours, inset=0):
    return fill(ImageChops.subtract(disc_mask(size, inset), disc_mask(size, inset + thickness)), *colours)


def outline(size, radius, thickness, *colours, inset=0):
    return fill(ImageChops.subtract(box_mask(size, radius, inset), box_mask(size, radius, inset + thickness)), *colours)


def glow(size, colour):
    """A soft spot that fades to nothing at the edge."""
    falloff = Image.radial_gradient("L").point(lambda value: round(255 * max(0, 1 - value / 180) ** 1.6))
    return fill(falloff.resize(pair(size), Image.BILINEAR), colour)


def layers(base, *images):
    """The images over the base, each centred, or placed when given as (image, x, y)."""
    result = base.copy()
    for item in images:
        if not isinstance(item, tuple):
            item = item, (base.width - item.width) // 2, (base.height - item.height) // 2
        image, x, y = item
        result.alpha_composite(image, (max(x, 0), max(y, 0)), (max(-x, 0), max(-y, 0)))
    return result


def scaled(image, factor):
    return image.resize(tuple(max(1, round(side * factor)) for side in image.size), Image.LANCZOS)


def fit(image, size):
    """The whole image, as large as fits, centred in that size."""
    return layers(blank(size), ImageOps.contain(image, pair(size), Image.LANCZOS))


def cover(image, size, centre=(0.5, 0.5)):
    """The image scaled and cropped to fill that size."""
    return ImageOps.fit(image, pair(size), Image.LANCZOS, centering=centre)


def tinted(image, dark, light, middle=None):
    """The image's shading in other colours."""
    result = ImageOps.colorize(image.convert("L"), rgba(dark)[:3], rgba(light)[:3], middle and rgba(middle)[:3])
    result.putalpha(image.getchannel("A"))
    return result


def greyed(image):
    return tinted(image, "black", "#b4b4b4")


def brightened(image, factor):
    return ImageEnhance.Brightness(image).enhance(factor)


def haloed(image, colour="black", radius=2):
    """The image over a blurred copy of its shape."""
    shape = image.getchannel("A").filter(ImageFilter.GaussianBlur(radius)).point(lambda value: min(255, value * 2))
    return layers(fill(shape, colour), image)


def grained(image, strength=5):
    """The image with a fine, repeatable grain, which makes flat colour look like a material."""
    noise = Image.frombytes("L", image.size, random.Random(1).randbytes(image.width * image.height))
    noise = noise.filter(ImageFilter.GaussianBlur(0.6)).point(lambda value: 128 + (value - 128) * strength // 48)
    result = ImageChops.add(image.convert("RGB"), noise.convert("RGB"), offset=-128)
    result.putalpha(image.getchannel("A"))
    return result


def lettering(text, size=22, colours=("#fff6d8", "#e2b659"), face=BOLD_FONT, edge="#140c06"):
    """Outlined text with a gradient, in a picture that is just large enough."""
    stroke = max(1, round(size / 14))
    typeface = font(size, face)
    left, top, right, bottom = typeface.getbbox(text, stroke_width=stroke)
    masks = [Image.new("L", (right - left + 2, bottom - top + 2)) for _ in range(2)]
    ImageDraw.Draw(masks[0]).text((1 - left, 1 - top), text, 255, typeface, stroke_width=stroke)
    ImageDraw.Draw(masks[1]).text((1 - left, 1 - top), text, 255, typeface)
    return layers(fill(masks[0], edge), fill(masks[1], *colours))


def digit_strip(cell, colours=("white", "#d8d8d8"), characters="0123456789", advance=None):
    """A character map: one cell of (width, height) for each character, in one row.

    The labels draw one cell after another, so the outline that running text shares between neighbours would appear
    twice here and open a gap. Each glyph is therefore stretched until its body nearly spans the advance (the cell's
    width unless the label steps less), keeping a sliver of outline on either side, and fills the cell's height.
    """
    width, height = cell
    step = advance or width
    stroke = max(1, round(height / 14))
    strip = blank((width * len(characters), height))
    for index, character in enumerate(characters):
        if character != " ":
            glyph = lettering(character, height, colours)
            glyph = glyph.crop(glyph.getchannel("A").getbbox())
            body = max(1, glyph.width - 2 * (stroke + 1))
            tall = height / glyph.height
            wide = min(max(step - 2, 1) / body, 1.4 * tall)
            glyph = glyph.resize((max(1, round(glyph.width * wide)), height), Image.LANCZOS)
            strip.paste(layers(blank(cell), glyph), (index * width, 0))
    return strip
