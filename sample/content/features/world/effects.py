"""What skills, hits, portals and markers look like in the world."""

from sample.content.art import draw
from sample.content.art.effects import beam, burst, fading, halo, motes, power, raised, ripple, sweep, together
from sample.content.art.figures import RIGHT, Figure, paced, still
from sample.content.art.scenery import tile
from sample.content.declare import picture, sprites
from sample.looks import Effect

CHEST_HEIGHT = 56
FIRE, FROST, DARK, HOLY, STORM, BLOOD = "#ff7a28", "#58b8ff", "#a050e8", "#ffd860", "#70f0e0", "#ff4030"


def effect(folder, sprite, *animations):
    sprites(f"vista2d/effect/{folder}/output/effect.xml.bin", {sprite: list(animations)})


def ui_effect(folder, sprite, animation):
    sprites(f"uieffect/{folder}/output/effect.xml", {sprite: [animation]})


def projectile(name, **options):
    """Pointing right and centred, since the client turns it along its way."""
    return [still(cel.image) for cel in power(name, RIGHT, **options)]


def rising(colour, width, height, steps):
    return fading(together(ripple(width * 3 // 2, colour, steps=steps), beam(width, height, colour, steps)))


NUMBERED = {
    Effect.SLASH: raised(sweep(170, HOLY, -110, 60), CHEST_HEIGHT),
    Effect.WHIRLWIND: raised(sweep(300, FROST, 0, 420, steps=9, squash=0.5), 40),
    Effect.BLAST: fading(power("blast", steps=9, scale=1.4)),
    Effect.QUAKE: fading(power("quake", steps=8)),
    Effect.THUNDER: power("thunderstrike", scale=1.6),
    Effect.FROST: fading(together(ripple(170, FROST), power("freeze", steps=8, colour=FROST))),
    Effect.HEAL: fading(power("heal", steps=12)),
    Effect.SPIKES: fading(power("spikes", steps=8)),
    Effect.SPARKS: raised(burst(110, HOLY), CHEST_HEIGHT),
    Effect.ARROW: projectile("arrows", scale=2.6, colour=HOLY),
    Effect.FIREBALL: projectile("fireball", scale=1.6),
    Effect.ICICLE: projectile("icicle", scale=1.6),
    Effect.MAGIC_BOLT: projectile("channel"),
    Effect.SHIELD: power("shield", steps=8),
    Effect.RUNES: power("runes", steps=8),
    Effect.POISON: motes(70, 120, "#70e040"),
    Effect.LEVEL_UP: rising(HOLY, 130, 300, 20),
}
# Hits by element. The client places and turns them, as it does the two plain hits.
NUMBERED |= {50001 + index: burst(110, colour) for index, colour in enumerate((FIRE, STORM, FROST, HOLY, DARK))}
for number, animation in NUMBERED.items():
    effect(f"effect_{number:06d}", f"{number:06d}", animation)

effect("hit_5", "5", burst(90, "#ffc070"))
effect("effect_008888", "5", burst(150, BLOOD))
effect("select_friend_1", "select_friend_1", halo(96, "#50e060"))
effect("select_monster_1", "select_monster_1", halo(96, BLOOD))
effect("effect_pointeffect", "pointeffect", ripple(80, HOLY))
effect("effect_dead", "dead", rising("#b0c8ff", 70, 160, 12) + [None])
effect("effect_monsterdeath", "monsterdeath", rising(DARK, 110, 220, 14))
ui_effect("effect_petdead", "petdead", rising(DARK, 70, 160, 12) + [None])
ui_effect("effect_monsterbirth", "monsterbirth", rising(DARK, 90, 180, 10))
sprites("txtimg/light/output/effect.xml.bin", {"light": [halo(80, HOLY)]})

for folder, sprite, heap in (("gold_02", "02", "coins5"), ("gold", "gold", "coins25"), ("gold_03", "03", "coins100")):
    coins = Figure(f"loot/{heap}").cels("power")[-1]
    effect(folder, sprite, together([coins] * 12, motes(48, 48, HOLY, 12, 3)))

# The flash of a weapon: the two facings in turn, on foot and riding, in step with the attack's eight frames.
FLASHES = {
    "zs_attack": [raised(sweep(150, "#ffd8a0", *arc, steps=5), CHEST_HEIGHT) for arc in ((-80, 80), (-150, 10))],
    "qs_attack": [[cel.moved(34, y) for cel in burst(64, DARK, 5)] for y in (-56, -84)],
    "yx_attack": [[cel.moved(40, y) for cel in burst(36, HOLY, 5)] for y in (-60, -88)],
}
for folder, facings in FLASHES.items():
    effect(folder, "attack", [None], *[[None] * 3 + cels for cels in facings] * 6)

dais = paced([still(cel.enlarged(1.5).image) for cel in tile(265)], 16)
ui_effect("telepot", "telepot", together(dais, halo(124, FROST, steps=16), beam(130, 170, FROST)))

for path in ("txtimg/yinying_1.png", "shadow/shadow-1.png"):
    picture(path, draw.glow((84, 40), "#000000b0"))
