"""The joystick, the skill pad, and the panels of a fight: count-downs and the hero's death."""

from sample.content.kit import *

BUI = "big_picture/bui/"
METAL = ("#e8cf8f", "#8a6630", "#4d3517")
SKILL, ATTACK, ORB = 72, 110, 94


def disc(size, *colours):
    return draw.fill(draw.disc_mask(size), *colours)


# The joystick

pointers = [
    (arrow(side, 18), x, y) for side, x, y in (("up", 66, 8), ("down", 66, 124), ("left", 8, 66), ("right", 124, 66))
]
ui_picture(BUI + "zjm_20.png", draw.layers(disc(150, "#10101870"), draw.ring(150, 3, *METAL), *pointers))
ui_picture(BUI + "zjm_21.png", draw.layers(draw.ring(56, 4, "#c9a458"), disc(50, "#6a5a48")))
ui_picture(BUI + "zjm0_20.png", draw.ring(160, 8, "#ffe9a0"))
ui_picture(BUI + "zjm0_21.png", draw.glow(56, "#ffe9a0"))

# Skill buttons

texts(
    21, {200: '<font size="14" color="ff86d66f">Learn</font>', 402: '<font size="14" color="fff0705c">Lv {0%d}</font>'}
)
ui_picture(BUI + "zjm_11.png", medallion(None, SKILL))
ui_picture(BUI + "zjm_12.png", draw.ring(SKILL + 6, 6, "#fff2c4"))
ui_picture(BUI + "bcd.png", disc(SKILL - 4, "#000000b8"))
picture("txtimg/star.png", draw.layers(draw.blank(SKILL + 12), (emblem("★", 18), 33, 0)))
picture("txtimg/light.png", draw.ring(SKILL - 6, 5, MAGIC, "#7fb8f500"))
atlas_frames("beibao", {151: draw.layers(draw.blank(48), (emblem("trap", 26, ("#a99c86", "#5a5040")), 11, 0))})
atlas_frames("kjc", {73: medallion("target", 56), 72: draw.ring(56, 5, "#fff2c4")})
sprites("uieffect/effect_jnmbsg/output/effect.xml", {"jnmbsg": [effects.ripple(64, GOLD, squash=1)]})

# The attack button

ui_picture(BUI + "zjm_9.png", medallion(None, ATTACK))
ui_picture(BUI + "zjm_8.png", draw.ring(ATTACK, 8, "#fff2c4"))
for number, symbol in {42: "eye", 17: "swords", 41: "book", 40: "hand"}.items():
    ui_picture(f"{BUI}zjm_{number}.png", emblem(symbol, 64))
ui_picture("big_picture/normalattack/frame.png", draw.ring(ATTACK, 9, *METAL))
ui_picture("big_picture/normalattack/lightframe.png", draw.ring(ORB + 2, 2, "#140c06"))
ui_picture("big_picture/normalattack/atk.png", draw.haloed(emblem("swords", 64)))
ui_picture("big_picture/normalattack/atklight.png", emblem("swords", 64, ("white", "white")))
ui_picture("big_picture/donghua/bgframe.png", disc(ORB, "#3a2430", "#1a1018"))

energy = draw.gradient((ORB, ORB), "#5fb0ff", "#1c3f9a")
sprites("vista2d/effect/effect_attack1/output/effect.xml.bin", {"attack1": [effects.pulse(energy)]})
sprites(
    "vista2d/effect/effect_attack2/output/effect.xml.bin", {"attack2": [effects.pulse(draw.glow((ORB, 14), "#e0f2ff"))]}
)
sprites("uieffect/effect_skillflash/output/effect.xml", {"skillflash": [effects.halo(ATTACK, MAGIC, squash=1)]})
sprites(
    "uieffect/effect_finger/output/effect.xml",
    # The story's lessons point with "finger".
    {"finger_2": [effects.bobbing(emblem("hand", 48), 30)], "finger": [effects.bobbing(emblem("hand", 48), 30)]},
)

# The way of the drag that fires the hyper attack. The game draws it 1.1 times as large, from the corner of "hd".
way = draw.layers(
    draw.blank(136),
    *((draw.glow(34, MAGIC), x, y) for x, y in ((0, 102), (2, 74), (14, 46), (34, 22), (62, 8), (96, 6))),
)
sprites(
    "uieffect/effect_energysink/output/effect.xml",
    {"energysink_1": [[cel.moved(68, 68) for cel in effects.pulse(way)]]},
)


@layout("kuang/ui_kuaijieshezhi1.gui.xml")
def pad():
    """Never shown: the game reads the places of its parts, from the screen's lower right corner."""
    skills = ((78, 174), (92, 88), (156, 22), (244, 2), (0, 178))
    return hud(
        "bottom right",
        at(0, 0, canvas("jinengkuaijie", w=340, h=262)),
        [at(x, y, button(f"button1{n}", w=SKILL, h=SKILL)) for n, (x, y) in enumerate(skills, 1)],
        at(20, 106, button("button16", w=56, h=56)),
        at(215, 137, button("queding", w=ATTACK, h=ATTACK)),
        at(155, 77, canvas("hd", w=150, h=150)),
        w=340,
        h=262,
    )


# Count-downs

picture("fonts/countdown.png", draw.ring(84, 8, "#ffe9a0", "#c88a1e"))
picture("fonts/cdnum.png", draw.digit_strip((22, 28)))

SIGNS = {str(digit): str(digit) if digit else "Fight!" for digit in range(10)}
SIGN_SIZE = 80
SIGN_GROWN = 1.25
"""How much larger a sign comes in before it settles."""
SIGN_PLACE = ("50%", 150)
"""Under the fighters, who stand in the middle of the screen with their names over them, and over the chat's bar at the
foot: the count and "Fight!" hide neither them nor, above them, the duel's clock and the banner that greets the player
on the court, whose time runs with the count, even as they come in larger."""


def count(shown):
    tracks = [builder.track(f"sign{name}", "opacity", {0.7: 255, 1: 0} if name == shown else {0: 0}) for name in SIGNS]
    grows = builder.track(f"sign{shown}", "scale", {0: SIGN_GROWN, 0.25: 1}, ease="easeOut")
    return builder.sequence(shown, *tracks, grows)


builder.scene(
    "fight",
    *(
        builder.sprite(id=f"sign{name}", image=draw.lettering(words, SIGN_SIZE), position=SIGN_PLACE, opacity=0)
        for name, words in SIGNS.items()
    ),
    *map(count, SIGNS),
)


@layout("jingjichang/ui_daojishi1.gui.xml")
def battle_time():
    clock = canvas("xk", label("tx2", size=LARGE, align="centre"), frame=theme.GLASS, pad=6, w=120)
    return hud("top", space(88), clock)


# Death

texts(
    37, {100: "In {0%d} s you revive at {1%s}.", 101: "You revive in {0%d} s.", 102: "You leave the raid in {0%d} s."}
)


@layout("fuben/ui_fuhuo.gui.xml")
def death():
    price = row(image("tltb1", w=32, h=32), label("tlsl1", colour=GOLD, w=60), justify="centre", h=36)
    choices = canvas(
        "",
        at(20, 44, button("close", "Revive", w=160)),
        at(120, 44, button("close1", "Revive", w=160, hidden=True)),
        at(220, 0, canvas("ksnk", price, button("ksfb", "Rise here", "primary", w=160), w=160)),
        at(120, 0, canvas("ksnk1", w=160, h=88)),
        w=400,
        h=92,
    )
    return window(
        "You have fallen",
        row(label("ms3", "Slain by", colour=MUTED, align="right"), label("ms2", colour=BAD), at(0, 0, label("ms1"))),
        label("ms", align="centre"),
        choices,
        close=None,
    )
