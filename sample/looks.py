"""The numbers by which the server names the sample's art: figures, effects, icons, portraits and music."""

from enum import IntEnum

Sex = IntEnum("Sex", {"MALE": 0, "FEMALE": 1})
Profession = IntEnum("Profession", {"WARRIOR": 1, "MAGE": 11, "RANGER": 21})

# Equipment slots 3, 4 and 5 (headgear, clothes, trousers) each take an outfit; the first three are the professions' own.
Outfit = IntEnum("Outfit", "PLATE LEATHER ROBE CHAIN CRIMSON_ROBE PEASANT")
HEADS = {Sex.MALE: 5, Sex.FEMALE: 2}
"""Equipment slot 18."""

HERO_FACES = {
    (Profession.WARRIOR, Sex.MALE): "male01",
    (Profession.WARRIOR, Sex.FEMALE): "female14",
    (Profession.RANGER, Sex.MALE): "male03",
    (Profession.RANGER, Sex.FEMALE): "female02",
    (Profession.MAGE, Sex.MALE): "male20",
    (Profession.MAGE, Sex.FEMALE): "female15",
}
"""In the order in which the role pages number their figures."""
HERO_PORTRAITS = tuple(
    (profession, sex)
    for profession in (Profession.RANGER, Profession.WARRIOR, Profession.MAGE)
    for sex in (Sex.FEMALE, Sex.MALE)
)
"""The heroes' faces in the order in which the pictures of heads number them from 1: female first."""


def hero_portrait(profession, sex):
    """The number of a hero's face among the pictures of heads."""
    return HERO_PORTRAITS.index((profession, sex)) + 1


# Equipment slot 1.
Weapon = IntEnum("Weapon", "SWORD BOW STAFF GREATSWORD GREATBOW GREATSTAFF AXE EMBER_BLADE", start=10)

Mount = IntEnum("Mount", "BEETLE FIRE_BEETLE FROST_BEETLE GOLD_BEETLE")
MOUNT_OFFSET = 4
"""How far a mount lifts its rider."""

MonsterLook = IntEnum(
    "MonsterLook",
    "GOBLIN GOBLIN_CHIEF SKELETON SKELETON_ARCHER SKELETON_MAGE ZOMBIE ANTLION MINOTAUR WYVERN",
    start=1001,
)
NpcLook = IntEnum("NpcLook", "ELDER GUILD_MASTER TRADER SMITH HEALER FARMER GUARD PEDDLER OBELISK", start=2001)
MercenaryLook = IntEnum("MercenaryLook", "KNIGHT HUNTRESS SORCERESS", start=3001)
PetLook = IntEnum("PetLook", "FIRE_DRAKE FROST_DRAKE STORM_DRAKE", start=4001)
MaterialLook = IntEnum("MaterialLook", "HERB ORE CHEST", start=6001)


def portrait_of(npc_look):
    """The number of an NPC's large picture in dialogues. A mercenary's head picture has the number of its look."""
    return npc_look - NpcLook.ELDER + 1


class Effect(IntEnum):
    # On the caster, the target or the ground
    SLASH = 101
    WHIRLWIND = 102
    BLAST = 103
    QUAKE = 104
    THUNDER = 105
    FROST = 106
    HEAL = 107
    SPIKES = 108
    SPARKS = 109
    # Projectiles
    ARROW = 201
    FIREBALL = 202
    ICICLE = 203
    MAGIC_BOLT = 204
    # Loops, for buffs and charging
    SHIELD = 301
    RUNES = 302
    POISON = 303
    # Fixed by the client
    LEVEL_UP = 51001


ParticleEffect = IntEnum("ParticleEffect", "RAIN SNOW FIREFLIES EMBERS")

Music = IntEnum("Music", {"TOWN": 1, "FIELD": 2, "BATTLE": 3, "DUNGEON": 4, "BOSS": 5, "MAGIC": 6, "TITLE": 5000})
Tone = IntEnum("Tone", "SWING SHOOT FIREBALL FREEZE THUNDER QUAKE HEAL SHIELD WARCRY TELEPORT", start=101)


def _numbered(runs):
    return {name: first + i for first, names in runs.items() for i, name in enumerate(names.split())}


# Skill and buff icons.
SKILL_ICONS = _numbered(
    {
        0: """question swords wand bow shield bleed eye bolt arrows run pulse heal skull break crystals aura target hand
        burn teleport sparkles trap cleave pierce frost blood stun poison book head chest fist knife axe fireball shards
        storm flames"""
    }
)

ITEM_ICONS = _numbered(
    {
        64: "health_potion mana_potion",
        68: "sapphire emerald ruby diamond rune_scroll banner_scroll bite_scroll",
        80: "green_potion purple_potion yellow_potion teal_potion great_health_potion elixir great_mana_potion ether coins",
        96: "dagger shortsword longsword greatsword zweihander hammer war_hammer maul wand rod staff greatstaff",
        109: "club spiked_club mace slingshot shortbow longbow greatbow",
        117: "hand_axe axe battle_axe buckler shield kite_shield",
        129: "shirt gloves trousers sandals",
        136: "mage_hood mage_vest mage_sleeves mage_skirt mage_boots",
        144: "leather_hood leather_chest leather_gloves leather_trousers leather_boots",
        152: "chain_coif chain_mail chain_gloves chain_greaves chain_boots",
        160: "plate_helm plate_armour plate_gauntlets plate_greaves plate_boots",
        198: "silver_ring gold_ring signet chevron_ring iron_band",
        204: "sapphire_ring emerald_ring diamond_ring ruby_ring belt",
        212: "emerald_amulet ruby_amulet sapphire_amulet diamond_amulet bear owl cat turtle",
        224: "scroll book key",
        256: "flower feather fang vial bracer dynamite pouch",
        512: "flask herb crystal mortar mushroom",
    }
)


def _tints(table):
    """{name: (the sheets' icon that it is drawn from, its darkest colour, its lightest)} from lines of the four."""
    return {
        name: (icon, dark, light) for name, icon, dark, light in (line.split() for line in table.strip().splitlines())
    }


TINTED_ICONS = _tints(
    # Where the sheets have no picture of an item's own: another's, its shading from black through two colours. The
    # sheets' scrolls are one parchment with a small mark apiece: each but the deed in a colour of its own.
    """
    iron_ore            crystal        #463a30 #a8988a
    ember_crystal       crystal        #a82c08 #ffc070
    moon_dust           pouch          #6478b8 #e4eeff
    raven_feather       feather        #24263a #8a8ea8
    sweet_herb          herb           #6a7a10 #f4e47c
    old_key             key            #7a3410 #e09a5a
    frost_beetle        turtle         #2c6c9c #d4f2ff
    beast_soul          ruby           #5c1c8c #e4a8ff
    knights_sword       greatsword     #3c5478 #e4eeff
    grave_dust          pouch          #5a5850 #dcd8cc
    vigour_scroll       rune_scroll    #2c5a1c #c4eca0
    bite_scroll_red     bite_scroll    #7a1810 #f4a890
    banner_scroll_blue  banner_scroll  #1c3c7c #b4ccff
    antlion_pincer      fang           #6a2c08 #ffd080
    wyvern_scale        shield         #1c3c18 #c4f8b0
    great_horn          club           #8a7a5a #fffaf0
    """
)
"""Each drawn from an icon of the sheets."""
ITEM_ICONS.update({name: 1024 + n for n, name in enumerate(TINTED_ICONS)})

QUALITY_COLOURS = (0xFFFFFF, 0xFFFFFF, 0x6AA4EE, 0xFF00FF, 0xF19C9F, 0xFF7A1A)
"""What the game draws a text of each item quality in, 0xRRGGBB: white, white, blue, magenta, pink, orange. Whatever
the sample colours by a quality, a link in a description or a tier's emblem, takes its colour from here, so that it reads
as the names that the game shows; tests/sample/test_looks.py holds them to the game's own table."""


def quality_span(quality: int) -> str:
    """A quality's colour as the span markup writes it: "0x6AA4EE"."""
    return f"0x{QUALITY_COLOURS[quality]:06X}"


def quality_paint(quality: int) -> str:
    """A quality's colour as the sample's drawings take it: "#6aa4ee"."""
    return f"#{QUALITY_COLOURS[quality]:06x}"
