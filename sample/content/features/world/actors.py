"""Monsters, NPCs, mercenaries, pets and things to gather."""

from sample.content.art import draw, effects
from sample.content.art.figures import DOWN_RIGHT, FACINGS, Figure, lit, merged, paced, swaying
from sample.content.art.scenery import tile
from sample.content.declare import sprites
from sample.looks import MaterialLook, MercenaryLook, MonsterLook, NpcLook, PetLook

MONSTERS = {
    # Its art, its size and its two attacks
    MonsterLook.GOBLIN: ("goblin", 2.9, "swing", "swing"),
    MonsterLook.GOBLIN_CHIEF: ("goblin_elite", 2.7, "swing", "shoot"),
    MonsterLook.SKELETON: ("skeleton", 2, "swing", "swing"),
    MonsterLook.SKELETON_ARCHER: ("skeleton_archer", 2, "shoot", "shoot"),
    MonsterLook.SKELETON_MAGE: ("skeleton_mage", 2, "cast", "swing"),
    MonsterLook.ZOMBIE: ("zombie", 2, "swing", "cast"),
    MonsterLook.ANTLION: ("fire_ant", 1.7, "swing", "shoot"),
    MonsterLook.MINOTAUR: ("minotaur", 2.3, "swing", "cast"),
    MonsterLook.WYVERN: ("wyvern", 2, "swing", "shoot"),
}
NPCS = {
    NpcLook.ELDER: "guild_man2",
    NpcLook.GUILD_MASTER: "guild_man1",
    NpcLook.TRADER: "peasant_woman2",
    NpcLook.SMITH: "peasant_man2",
    NpcLook.HEALER: "peasant_woman1",
    NpcLook.FARMER: "peasant_man1",
    NpcLook.GUARD: "knight",
    NpcLook.PEDDLER: "peddler_goblin",
    NpcLook.OBELISK: "return_obelisk2",
}
MERCENARIES = {
    MercenaryLook.KNIGHT: ("male", "swing", "plate_boots plate_greaves plate_gauntlets plate_cuirass plate_helm maul"),
    MercenaryLook.HUNTRESS: (
        "female",
        "shoot",
        "leather_boots leather_pants leather_gloves chain_cuirass head_long greatbow",
    ),
    MercenaryLook.SORCERESS: (
        "female",
        "cast",
        "mage_boots mage_skirt_alt2 mage_sleeves mage_vest_alt2 head_long staff",
    ),
}
FIRST_ROSTER_MODEL = 5000
"""The client adds it to the head of one of the player's own mercenaries."""
PETS = {PetLook.FIRE_DRAKE: "wyvern_fire", PetLook.FROST_DRAKE: "wyvern_water", PetLook.STORM_DRAKE: "wyvern_air"}
MATERIALS = {MaterialLook.HERB: (116, 119), MaterialLook.ORE: (129, 131), MaterialLook.CHEST: (297, 298)}
"""The tile before and after gathering."""


def actor(look, animations):
    sprites(f"vista2d/actor/actor_{look:06d}/output/actor.xml.bin", {f"{look:06d}": animations})


def both_ways(*actions):
    return [action(facing) for action in actions for facing in FACINGS]


def doing(figure, action, steps=8):
    return lambda facing: figure.acting(action, facing, steps)


def charging(figure, action):
    return lambda facing: paced(figure.cels(action, facing)[:2], 4)


for look, (name, scale, first, second) in MONSTERS.items():
    figure = Figure(f"enemies/{name}", scale=scale, change=lit)
    born = [figure.cels("stance", DOWN_RIGHT)[0].changed(draw.faded, step / 4) for step in range(1, 5)]
    attacks = doing(figure, first), doing(figure, second)
    suffering = doing(figure, "hit", 4), doing(figure, "die", 10)
    actor(
        look, [born, *both_ways(figure.standing, doing(figure, "run"), charging(figure, first), *attacks, *suffering)]
    )

for look, name in NPCS.items():
    cels = swaying(Figure(f"npcs/{name}", change=lit).cels())
    actor(look, [paced(cels, 3 * len(cels))])

for look, (sex, attack, pieces) in MERCENARIES.items():
    figure = Figure(*(f"avatar/{sex}/{piece}" for piece in pieces.split()), change=lit)
    fighting = figure.standing, charging(figure, attack), doing(figure, attack), doing(figure, "hit", 4)
    for model in (look, look + FIRST_ROSTER_MODEL):
        actor(model, [figure.standing(DOWN_RIGHT), *both_ways(figure.standing, doing(figure, "run"), *fighting)])

for look, name in PETS.items():
    figure = Figure(f"enemies/{name}", scale=1.3, change=lit)
    actor(look, [figure.acting(action, DOWN_RIGHT, 10) for action in ("stance", "stance", "run", "cast", "shoot")])

for look, tiles in MATERIALS.items():
    whole, spent = (tile(number)[0].enlarged().changed(lit) for number in tiles)
    glinting = [merged([whole, specks]) for specks in effects.motes(64, 80, "#ffe890", count=5)]
    actor(look, [glinting, glinting, glinting[::2], [spent], [whole]])
