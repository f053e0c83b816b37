"""The icons and portraits that the server names by number."""

from sample.content.art import draw
from sample.content.art.icons import item_icon, medallion, portrait, skill_icon
from sample.content.declare import picture, ui_picture
from sample.looks import (
    HERO_FACES,
    HERO_PORTRAITS,
    ITEM_ICONS,
    SKILL_ICONS,
    MercenaryLook,
    NpcLook,
    Profession,
    Sex,
    portrait_of,
)

for name, number in ITEM_ICONS.items():
    picture(f"item/{number}.png", item_icon(name))

SKILL_COLOURS = {
    "#e0561c": "burn fireball flames break trap",
    "#c82c2c": "swords bleed blood cleave fist axe knife skull",
    "#2c84e0": "frost shards crystals shield bolt storm",
    "#38a844": "bow arrows pierce target heal poison run pulse",
}
for name, number in SKILL_ICONS.items():
    colour = next((colour for colour, names in SKILL_COLOURS.items() if name in names.split()), "#8c4cd8")
    square = skill_icon(name, colour, 72)
    picture(f"skillicon/{number}.png", medallion(square, 72))
    picture(f"skilliconbuff/{number}.png", draw.scaled(square, 0.5))
    for folder in ("skillicongray", "skillIconGray"):
        picture(f"{folder}/{number}.png", draw.greyed(medallion(square, 72)))


def bust(face):
    """A large portrait for dialogues, fading out at the sides and the bottom."""
    down = draw.gradient(256, *["white"] * 7, "black").convert("L")
    across = draw.gradient(256, "black", *["white"] * 9, "black").convert("L").rotate(90)
    return draw.masked(draw.masked(portrait(face, 256), down), across)


HERO_FACE_SIZES = {"touxiang/wjtx": 72, "bui/tx": 96, "bui/mbwj": 72, "bui/bqrw": 48}
for number, (profession, sex) in enumerate(HERO_PORTRAITS, 1):
    face = HERO_FACES[profession, sex]
    ui_picture(f"big_picture/npc/role_{profession:d}_{sex:d}.png", bust(face))
    for name, size in HERO_FACE_SIZES.items():
        ui_picture(f"big_picture/{name}_{number}.png", medallion(portrait(face, size), size, "#4a5068"))

NPC_FACES = "female05 male14 female03 male16 female09 male07 male05 goblin male10".split()
for look, face in zip(NpcLook, NPC_FACES, strict=True):
    ui_picture(f"big_picture/npc/npc_{portrait_of(look)}.png", bust(face))
ui_picture("big_picture/npc/npc_picture.png", bust("male19"))

for look, face in zip(MercenaryLook, ("male02", "female01", "female06"), strict=True):
    ui_picture(f"big_picture/touxiang/ybtx_da_{look:d}.png", medallion(portrait(face), 80, "#4a5068"))
    ui_picture(f"big_picture/bui/bqyb_{look:d}.png", medallion(portrait(face), 56, "#4a5068"))
