"""The window in the cloud that follows the hero, and the one that describes the weather."""

from PIL import ImageOps

from sample.content.kit import *

VEIL_OPACITY = 188 / 255
WINDOW = 420

_clear = draw.glow(WINDOW, "white").getchannel("A").point(lambda value: min(255, value * 3))
ui_picture("big_picture/donghua/dark_mask.png", draw.faded(draw.fill(ImageOps.invert(_clear), "black"), VEIL_OPACITY))

for number, sign in enumerate("☀☂❄☁⚡♨"):
    ui_picture(f"big_picture/tianqi/tq_{number}.png", medallion(sign, 96))

texts(
    3, {113: ["No element is favoured.", "No element is hindered.", "{0%s} attack +{1%d}%", "{0%s} resistance -{1%d}%"]}
)
texts(3, {117: ["Fire", "Water", "Dark", "Holy", "Lightning"]})
ELEMENTS = {
    2: ("flames", "#a03818"),
    1: ("frost", "#1c5c9c"),
    4: ("skull", "#44245c"),
    5: ("aura", "#9c8428"),
    3: ("bolt", "#287878"),
}
for number, (sign, colour) in ELEMENTS.items():
    ui_picture(f"big_picture/cw/cwsh_{number}.png", medallion(sign, 48, colour))


@layout("kuang/ui_tianqi.gui.xml")
def details():
    return window(
        "Weather",
        row(
            image("tqt", w=96, h=96),
            column(label("qh2", size=LARGE), label("yskm"), label("yskm1")),
            canvas("sxkk", image("sxkk1", w=56, h=56)),
        ),
        w=520,
    )
