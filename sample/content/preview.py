"""Draws built layouts into one picture, roughly as the client will, with the names of the empty components."""

import argparse
import io
import textwrap
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image, ImageDraw

from sample.content.art import draw
from sample.content.art.source import BODY_FONT, font
from sample.content.build import gather
from sample.content.contribution import PACKAGE
from sample.content.declare import UI_PICTURES
from sample.content.ui import theme

NAME_COLOUR = "#58c8d8"
COLUMNS = 2


class Painter:
    def __init__(self, content):
        self.content = content
        self.screen = draw.blank(theme.SCREEN, "#2c3a2a")

    def file(self, path):
        files = self.content.entries["file"]
        return files.get(path) or files[PACKAGE + path]

    def picture(self, name):
        if name.startswith("#"):
            _, image_set, index = name.split("|")
            return Image.open(io.BytesIO(self.content.entries["atlas frame"][image_set, int(index)])).convert("RGBA")
        return Image.open(io.BytesIO(self.file(UI_PICTURES + name))).convert("RGBA")

    def layout(self, path):
        top = ElementTree.fromstring(self.file("ui_edit/" + path.removeprefix(PACKAGE)))
        anchor = top.get("uiAnchor", "")
        across = 0 if "LEFT" in anchor else 1 if "RIGHT" in anchor else 0.5
        down = 0 if "TOP" in anchor else 1 if "BOTTOM" in anchor else 0.5
        spare = theme.SCREEN[0] - int(top.get("width")), theme.SCREEN[1] - int(top.get("height"))
        self.component(top, int(spare[0] * across), int(spare[1] * down))

    def component(self, node, left, top):
        if node.get("visible") != "true":
            return
        x, y, w, h = (int(node.get(key)) for key in ("x", "y", "width", "height"))
        box = x, y, w, h = left + x, top + y, w, h
        self.frame(node.find("layout_down" if node.get("isChecked") == "true" else "layout"), *box)
        self.frame(node.find("custom_layout_up"), x, y, w * 2 // 3, h)
        if name := node.get("imageTextUp") or node.get("imagePath"):
            self.put(draw.layers(draw.blank((w, h)), self.picture(name)), x, y)
        if name := node.get("imagePathUnchecked"):
            self.put(self.picture(name), x, y + 4)
        children = list(node.find("childs"))
        if name := node.get("fileName"):
            children = [ElementTree.fromstring(self.file("ui_edit/" + name))]
        if node.get("text") or node.get("Text") or not children:
            self.caption(node, *box)
        for child in children:
            self.component(child, x, y)

    def caption(self, node, x, y, w, h):
        face, size, _ = node.get("textFont", f"song,{node.get('text_size', 14)},0").split(",")
        words = node.get("text") or node.get("Text")
        colour = "#" + node.get("textColor")[2:] if words else NAME_COLOUR
        typeface = font(int(size), theme.FACES.get(face, BODY_FONT)) if words else font(12)
        pen = ImageDraw.Draw(self.screen)
        if node.tag.endswith("TextBox") and words:
            pen.text((x + 3, y + 3), textwrap.fill(words, int(w / int(size) * 1.8)), colour, typeface)
            return
        side = node.get("text_anchor", "L" if words else "C")[0]
        place = (x + {"L": 0, "C": w // 2, "R": w}[side], y + h // 2)
        anchor = {"L": "lm", "C": "mm", "R": "rm"}[side]
        pen.text(place, words or node.get("name"), colour, typeface, anchor, stroke_width=1, stroke_fill="black")

    def frame(self, frame, x, y, w, h):
        if frame is None or frame.get("style") == "SPRITE" or not w or not h:
            return
        if colour := frame.get("bgc"):
            return self.put(draw.blank((w, h), f"#{colour[2:]}{colour[:2]}"), x, y)
        source, style = self.picture(frame.get("img") or frame.get("atlas")), frame.get("style")
        if style.endswith("CENTER"):
            return self.put(source, x + (w - source.width) // 2, y + (h - source.height) // 2)
        clip = int(frame.get("clip"))
        for from_x, to_x, at_x, width in _cuts(source.width, w, clip):
            for from_y, to_y, at_y, height in _cuts(source.height, h, clip if style.endswith("9") else 0):
                self.put(source.crop((from_x, from_y, to_x, to_y)).resize((width, height)), x + at_x, y + at_y)

    def put(self, image, x, y):
        """Draws the part of the image that falls on the screen; a scrolled pane may place some of it far outside."""
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + image.width, self.screen.width), min(y + image.height, self.screen.height)
        if right > left and bottom > top:
            self.screen.alpha_composite(image.crop((left - x, top - y, right - x, bottom - y)), (left, top))


def _cuts(source, target, clip):
    cuts = (
        (0, clip, 0, clip),
        (clip, source - clip, clip, target - 2 * clip),
        (source - clip, source, target - clip, clip),
    )
    return [cut for cut in cuts if cut[3] > 0]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("picture", type=Path)
    parser.add_argument("layouts", nargs="+", help='paths such as "map/ui_ditu1"; A+B draws B over A')
    arguments = parser.parse_args()
    content = gather()
    (width, height), count = theme.SCREEN, len(arguments.layouts)
    sheet = draw.blank((width * min(count, COLUMNS), height * -(-count // COLUMNS)))
    for index, paths in enumerate(arguments.layouts):
        painter = Painter(content)
        for path in paths.split("+"):
            painter.layout(path.removesuffix(".gui.xml") + ".gui.xml")
        sheet.paste(painter.screen, (index % COLUMNS * width, index // COLUMNS * height))
    sheet.save(arguments.picture)


if __name__ == "__main__":
    main()
