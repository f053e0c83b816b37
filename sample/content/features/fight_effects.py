"""The numbers, words and particles of a fight."""

from sample.content.kit import *

RED, GREEN, BLUE = ("#ffb0a0", "#e02818"), ("#d0ffc0", "#30b830"), ("#c8e8ff", "#3080e8")
WHITE, FIERY, VIOLET = ("white", "#d8d8d8"), ("#fff2b0", "#f09828"), ("#f0dcff", "#a868e8")

DIGITS = {
    "1": ((23, 28), RED),  # damage taken
    "2": ((23, 28), GREEN),  # health and mana regained
    "3": ((16, 19), BLUE),
    "4": ((20, 26), FIERY),  # damage dealt, critical and plain
    "5": ((23, 28), WHITE),
    "y4": ((20, 26), VIOLET),  # the same by a mercenary
    "y5": ((23, 28), VIOLET),
}
for name, (cell, colours) in DIGITS.items():
    picture(f"num/{name}.png", draw.digit_strip(cell, colours))
for number, word in enumerate(("Miss", "Dodge", "Block", "Immune", "Stunned", "Absorbed"), 2):
    picture(f"num/m{number}.png", draw.lettering(word, 24, WHITE))
picture("num/cribg.png", draw.glow((110, 56), "#d01800"))
picture("num/kill.png", draw.lettering("Slain", 30, RED))
texts(0, {124: "Bonus"})

picture("res://fonts/hitnum.png", draw.digit_strip((40, 54), FIERY, advance=26))
# The counter shows from the first hit on, so the words beside its number read as well for one hit as for many.
picture("res://fonts/hit.png", draw.lettering("  hit streak", 26, FIERY))
ui_picture("big_picture/goldshadow.png", draw.glow((44, 18), "#000000a0"))

picture("res://fire.png", draw.glow(32, "white"))
PARTICLES = "ui_edit/res/big_picture/donghua/particle/"


def glowing(name, colour, **settings):
    particle_file(f"{PARTICLES}{name}.plist", startColor=[*colour, 0.9], endColor=[*colour, 0], **settings)


for name, colour in {"hongse": (1, 0.3, 0.1), "lanse": (0.2, 0.5, 1), "lvse": (0.3, 1, 0.3)}.items():
    glowing(
        name, colour, totalParticles=60, duration=0.3, emissionRate=200, life=0.8, speed=90, angleVariance=25, endSize=4
    )
glowing("feixing", (1, 0.8, 0.3), life=0.5, speed=20, angleVariance=180, startSize=24, endSize=4)
glowing(
    "bingxuenvwang_1", (0.6, 0.85, 1), totalParticles=12, life=1, speed=14, sourcePositionVariance=[20, 8], endSize=2
)
