"""Music, the skills' tones, the effects that the client plays by name, and the voices that it names itself."""

from sample.content.declare import sound
from sample.looks import Music, Tone

for number, theme in {
    Music.TITLE: "title",
    Music.TOWN: "town",
    Music.FIELD: "overworld",
    Music.BATTLE: "battle",
}.items():
    sound(f"bg/{number:d}", f"music/{theme}_theme")

# The client fetches these parts when a hero reaches their level, so each needs something in it.
LATER_PARTS = {"030": (Music.DUNGEON, "dungeon"), "050": (Music.BOSS, "boss"), "060": (Music.MAGIC, "magical")}
for part, (number, theme) in LATER_PARTS.items():
    sound(f"bg/{number:d}", f"music/{theme}_theme", seconds=30, part=part)

for tone in Tone:
    sound(f"tone/{tone:d}", "soundfx/melee_attack" if tone == Tone.SWING else f"soundfx/powers/{tone.name.lower()}", 2)

NAMED = {
    "inventory/inventory_object": "button ok buttonskill target 1 2 3",
    "inventory/inventory_page": "dialogclick tagopen trunbook taskget fanpai undercard",
    "inventory/inventory_book": "close uiback popup uigo",
    "inventory/inventory_cloth": "avatarup avatardown bagdrag uimove1 uimove2 uimove3 uimove4",
    "inventory/inventory_metal": "equipup equipdown qianghuapugong qianghuapugongdanti",
    "inventory/inventory_coins": "coindrop getcoin petcoin",
    "inventory/inventory_gem": "runeon petdiamond getexp lianjin",
    "inventory/inventory_wood": "harvest lingdi",
    "powers/potion": "useitem",
    "melee_attack": "swordfire1 swordfire2",
    "powers/shock": "lancefire1 lancefire2 atk_light",
    "powers/shoot": "bowfire1 bowfire2",
    "powers/block": "swordhit swordhitcr lancehit lancehitcr",
    "powers/arrow_wall": "bowhit bowhitcr",
    "powers/burn": "atk_fire",
    "powers/freeze": "atk_water",
    "powers/timestop": "atk_dark",
    "powers/heal": "atk_holy chenggong taskcomplete taskcomit skillflash jinglingjineng",
    "powers/warcry": "fight danger",
    "powers/teleport": "goloop",
    "level_up": "levelup stageclear stagewin zuoqijinhua",
    "no_mana": "shibai stagelose",
    "heartbeat": "heart",
    "wood_open": "baoxiang",
    "door_open": "fubenkaiqi",
    "enemies/minotaur_die": "bossdead",
}
for source, names in NAMED.items():
    for name in names.split():
        sound(f"ogg/{name}", f"soundfx/{source}", seconds=2)

# Voices that the client names itself, beside the loading screen's (with the opening scene).
TALK = {
    "012": "powers/warcry",  # the battle cry on entering an arena's court or a battlefield
    "014": "inventory/inventory_gem",  # a pet drawn
    "015": "flying_loot",  # ten pets drawn at once
    "028": "level_up",  # a feature opened
}
# The townsfolk who only chatter say one of these at random when touched.
TALK |= {f"0{number}": f"npcs/female_merchant_0{number - 35}" for number in range(36, 44)}
for name, source in TALK.items():
    sound(f"talk/{name}", f"soundfx/{source}", seconds=3)

# The boss's cry as it falls in a scripted battle.
sound("monster/29", "soundfx/enemies/minotaur_die", seconds=2)

# The blow at the height of a scripted clash between two foes, as the camera closes in on them.
sound("tone/25", "soundfx/enemies/minotaur_phys", seconds=2)
