"""The layers of the players' figures, their weapons and their mounts."""

from sample.content.art import draw
from sample.content.art.figures import FACINGS, Figure, lit, still
from sample.content.declare import file, sprites
from sample.content.formats import particles, scene
from sample.looks import HEADS, Mount, Outfit, ParticleEffect, Sex, Weapon

CLOTHES, TROUSERS, HAIR, WEAPON, MOUNT, HEAD = 1000, 2000, 3000, 4000, 5000, 8000
SECOND = 100000
"""Added to a number for the female figure, or for the second sprite of hair and mounts."""
NOTHING = [[None]]
STATURE = still(draw.blank((56, 104)), (0.5, 0.96))
"""Animation 0 is never shown: its size tells the client where a figure can be touched and where its name goes."""

BARE_HEADS = {Sex.MALE: "head_short", Sex.FEMALE: "head_long"}
OUTFITS = {
    # Headgear (None is the bare head), clothes, trousers
    Outfit.PLATE: (None, "plate_gauntlets plate_cuirass", "plate_boots plate_greaves"),
    Outfit.LEATHER: ("leather_hood", "leather_gloves leather_chest", "leather_boots leather_pants"),
    Outfit.ROBE: ("mage_hood_alt1", "mage_sleeves_alt1 mage_vest_alt1", "mage_boots_alt1 mage_skirt_alt1"),
    Outfit.CHAIN: ("chain_coif", "chain_gloves chain_cuirass", "chain_boots chain_greaves"),
    Outfit.CRIMSON_ROBE: ("mage_hood_alt2", "mage_sleeves_alt2 mage_vest_alt2", "mage_boots_alt2 mage_skirt_alt2"),
    Outfit.PEASANT: (None, "default_hands cloth_shirt", "cloth_sandals cloth_pants"),
}
WEAPONS = {
    Weapon.SWORD: "longsword",
    Weapon.BOW: "longbow",
    Weapon.STAFF: "staff",
    Weapon.GREATSWORD: "zweihander",
    Weapon.GREATBOW: "greatbow",
    Weapon.GREATSTAFF: "greatstaff",
    Weapon.AXE: "battle_axe",
    Weapon.EMBER_BLADE: "greatsword",
}
MOUNTS = {
    Mount.BEETLE: ("antlion", lit),
    Mount.FIRE_BEETLE: ("fire_ant", None),
    Mount.FROST_BEETLE: ("ice_ant", None),
    Mount.GOLD_BEETLE: ("ice_ant", lambda image: draw.tinted(image, "black", "#fff4c8", "#c8901c")),
}

# The actions in the order of their pairs of animation numbers, from 1 and 2 on.
ON_FOOT = "stand run stand ready:swing swing stand ready:shoot shoot stand ready:cast cast".split()
RIDING = "stand ride ready:swing swing swing shoot ready:cast cast ready:cast cast cast".split()
DEAD = ["dead"]


def animation(figure, action, facing):
    if action == "stand":
        return figure.standing(facing)
    if action == "ride":
        return figure.acting("stance", facing)
    if action == "dead":
        return figure.cels("die", facing)[-1:]  # the client loops it
    if action.startswith("ready:"):
        return [figure.cels(action.removeprefix("ready:"), facing)[index] for index in (0, 0, 1, 1)]
    return figure.acting(action, facing)


def layer(sex, pieces, seen_riding=True):
    figure = Figure(*(f"avatar/{sex.name.lower()}/{piece}" for piece in pieces.split()), change=lit)
    on_foot, riding, dead = (
        [animation(figure, action, facing) for action in actions for facing in FACINGS]
        for actions in (ON_FOOT, RIDING, DEAD)
    )
    return [[STATURE], *on_foot, *(riding if seen_riding else [[None] * len(cels) for cels in riding]), *dead]


def avatar(number, layers, extras=()):
    path = f"vista2d/avatar/item_{number:06d}/output/item.xml.bin"
    sprites(path, {f"{name:06d}": animations for name, animations in layers.items()}, extras)


for sex in Sex:
    base = sex * SECOND
    for outfit, (headgear, clothes, trousers) in OUTFITS.items():
        avatar(base + CLOTHES + outfit, {base + CLOTHES + outfit: layer(sex, clothes)})
        # The art has no seated pose, so a rider's legs are left to the imagination, behind the mount.
        avatar(base + TROUSERS + outfit, {base + TROUSERS + outfit: layer(sex, trousers, seen_riding=False)})
        hair = layer(sex, headgear or BARE_HEADS[sex])
        avatar(base + HAIR + outfit, {HAIR + outfit: hair, SECOND + HAIR + outfit: NOTHING})
    for head in HEADS.values():
        avatar(base + HEAD + head, {base + HEAD + head: layer(sex, BARE_HEADS[sex])})


def smouldering(number, animations):
    """Gives a weapon an avatar template, by which embers rise from the middle of its blade."""
    places = [
        (index, frame, cel.x + cel.image.width // 2, cel.y + cel.image.height // 2)
        for index, cels in enumerate(animations)
        for frame, cel in enumerate(cels)
        if frame == 0 or cel is not cels[frame - 1]
    ]
    name = f"{number:06d}"
    template = particles.avatar_template(number, name, f"item_{name}", name, int(ParticleEffect.EMBERS), places)
    file(f"{scene.PROJECT}objects/tavatar.obj/{number}.xml", template)
    return [f"avatar={number}"]


for weapon, piece in WEAPONS.items():
    number = WEAPON + weapon
    layers = {sex * SECOND + number: layer(sex, piece) for sex in Sex}
    avatar(number, layers, smouldering(number, layers[number]) if weapon == Weapon.EMBER_BLADE else ())


def steed(figure):
    def carrying(action, facing):
        if action == "ride":
            return figure.acting("run", facing)
        return figure.standing(facing)

    riding = [carrying(action, facing) for action in RIDING for facing in FACINGS]
    return [riding[0], *[[]] * (2 * len(ON_FOOT)), *riding]


for mount, (creature, change) in MOUNTS.items():
    number = MOUNT + mount
    avatar(number, {number: NOTHING, SECOND + number: steed(Figure(f"enemies/{creature}", scale=2.2, change=change))})
    sprites(f"vista2d/effect/tail_{number:06d}/output/effect.xml.bin", {f"{number:06d}": NOTHING * 3})
