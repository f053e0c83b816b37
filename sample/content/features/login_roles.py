"""The pages on which a role is created, chosen and deleted."""

from typing import NamedTuple

from sample.content.art.icons import METAL
from sample.content.art.source import TITLE_FONT
from sample.content.kit import *
from sample.looks import HERO_FACES, Profession, Sex

texts(31, {19: "That is not the hero's name.", 23: "Please give your hero a name."})
ui_picture("big_picture/attribute/dl_bj.png", draw.palettised(backdrop("badlands", brightness=1.05)))


class Calling(NamedTuple):
    colour: str
    skills: str
    story: str


CALLINGS = {
    Profession.WARRIOR: Calling(
        "#b8452c",
        "swords cleave shield",
        "Steel and stubbornness. Stands in the thick of the fight and is the last to fall.",
    ),
    Profession.RANGER: Calling(
        "#3f9448", "bow arrows trap", "A keen eye and a light foot. Ends most fights before they come near."
    ),
    Profession.MAGE: Calling(
        "#4a6fd0", "fireball frost storm", "Fire, frost and thunder. Frail, and feared by whole crowds at once."
    ),
}
FIGURES = dict(enumerate(HERO_FACES, 1))
CARD = (320, 380)
PLATE = "#0b0908d8"

for number, (_, sex) in FIGURES.items():
    sound(f"createrole/hero{number}", "soundfx/powers/" + ("warcry" if sex == Sex.MALE else "heal"), seconds=2)


def framed(inside, radius=14):
    size = inside.size
    return draw.layers(
        draw.masked(inside, draw.box_mask(size, radius, 1)),
        draw.outline(size, radius, 5, "#0a0705"),
        draw.outline(size, radius, 3, *METAL, inset=1),
    )


def hero_card(profession, sex):
    colour = CALLINGS[profession].colour
    ground = draw.gradient(CARD, draw.mix(colour, "black", 0.55), "#0a0808")
    face = portrait(HERO_FACES[profession, sex], 320)
    shade = draw.gradient(CARD, *["#0a080800"] * 5, "#0a0808ff", "#0a0808ff")
    name = draw.lettering(profession.name.title(), 32, face=TITLE_FONT)
    painted = draw.layers(ground, draw.glow(440, colour), (face, 0, 6), shade, (name, (CARD[0] - name.width) // 2, 326))
    return draw.layers(draw.glow((520, 580), colour), framed(painted))


def plate(size):
    return framed(draw.blank(size, PLATE), 10)


def title(words):
    return at(0, 14, image("", draw.lettering(words, 30, face=TITLE_FONT)), "top")


def arrow_face(direction, size):
    return draw.layers(medallion(size=size), arrow(direction, size // 2))


def back_button():
    return at(20, 14, button("close", face=arrow_face("left", 56)))


# Creation


def choice(number):
    """A face to tap, and the ring that shows while it is chosen."""
    profession, sex = FIGURES[number]
    x, y = -390 + 104 * sex, 142 - 118 * ((number - 1) // 2)
    face = medallion(portrait(HERO_FACES[profession, sex]), 84, CALLINGS[profession].colour)
    ring = draw.layers(draw.glow(150, "#ffd97a"), draw.ring(94, 4, "#fff6d8", "#e2b659"))
    return builder.node(
        builder.sprite(member=f"liang{number}", image=ring),
        builder.button(member=f"TapButton{number}", tag=number, image=face),
        position=(f"50%{x:+}", f"50%{y:+}"),
    )


def presentation(number):
    profession, sex = FIGURES[number]
    calling = CALLINGS[profession]
    skills = [
        builder.sprite(image=medallion(skill_icon(name, calling.colour), 60), position=(270 + 68 * i, -118))
        for i, name in enumerate(calling.skills.split())
    ]
    return builder.node(
        builder.sprite(image=hero_card(profession, sex)),
        builder.sprite(image=plate((240, CARD[1])), position=(338, 0)),
        builder.label(text=profession.name.title(), fontSize=26, color=GOLD, position=(338, 130)),
        builder.label(text=calling.story, fontSize=18, color=theme.TEXT, size=(200, 140), position=(338, 16)),
        *skills,
        member=f"ren{number}",
    )


builder.scene(
    "jiaosechuangjian",
    builder.sprite(image=plate((240, CARD[1])), position=("50%-338", "50%+24")),
    *map(choice, FIGURES),
    builder.node(*map(presentation, FIGURES), id="hero", position=("50%", "50%+24")),
    builder.sequence(
        "xuan1",
        builder.track("hero", "opacity", {0: 60, 0.25: 255}),
        builder.track("hero", "scale", {0: 0.96, 0.25: 1}, ease="easeOut"),
    ),
)


def name_field(holder, hint, **options):
    # As muted as the captions, and no dimmer, lest the letters sink into their outline.
    words = label("nei1", hint, colour=MUTED, align="centre")
    return column(stack(words, canvas(holder), h=34), frame=theme.ENTRY, pad=(10, 6), **options)


@layout("denglu/ui_jiaosejianli.gui.xml")
def creation():
    naming = row(name_field("sr", "Your hero's name", w=252), button("aqzx", face=medallion("⚄", 56)), gap=12)
    return screen(
        title("Create your hero"),
        back_button(),
        at(0, 40, naming, "bottom"),
        at(22, 38, button("b1", "Begin", "primary", size=24, w=240, h=60), "bottom right"),
    )


# The list


def fact(caption, member, y):
    return (
        builder.label(text=caption, fontSize=17, color=MUTED, anchor=(0, 0.5), position=(60, y)),
        builder.label(member=member, fontSize=20, color=theme.TEXT, anchor=(1, 0.5), position=(300, y)),
    )


def page_arrow(number, direction, x):
    face = arrow_face(direction, 64)
    return builder.button(member=f"TapButton{number}", tag=number, image=face, position=(x, "50%"))


builder.scene(
    "jiaosexuanzhe",
    builder.node(
        builder.node(
            *(builder.sprite(member=f"ren{n}", image=hero_card(*FIGURES[n]), position=(-170, 0)) for n in FIGURES),
            builder.sprite(image=plate((300, CARD[1])), position=(180, 0)),
            builder.label(member="name", fontSize=34, color=GOLD, position=(180, 100)),
            *fact("Level", "dengji", 34),
            *fact("Gold", "li", -10),
            *fact("Seen in", "di", -54),
            *fact("Server", "fu", -98),
            position=("50%", "50%+24"),
        ),
        member="zong",
        size=("100%", "100%"),
    ),
    page_arrow(1, "left", 60),
    page_arrow(2, "right", "100%-60"),
)


@layout("denglu/ui_jiaosexuanze.gui.xml")
def role_list():
    return screen(
        title("Choose your hero"),
        back_button(),
        at(20, 20, row(button("sq", "Community", hidden=True), button("aqzx1", "Account")), "top right"),
        at(0, 46, button("dj", face=draw.lettering("Tap to enter the world", 28, face=TITLE_FONT)), "bottom"),
        at(20, 40, button("aqzx", "Delete"), "bottom left"),
        body="enter",
        touch=True,
    )


@layout("denglu/ui_shanchujiaose.gui.xml")
def deletion():
    return window(
        "Delete a hero",
        space(4),
        heading("", "bt3", size=LARGE + 4),
        text("This cannot be undone. Type the name to confirm."),
        name_field("sr0", "The hero's name", w=280),
        space(4),
        button("b1", "Delete", "primary", w=170),
        w=540,
    )
