"""The names and the digits that screens of every feature share."""

from sample.content.kit import *

texts(0, {143: "OK", 144: ["Dawn Alliance", "Dusk Covenant"]})
RANKS = (
    "Recruit Private Corporal Sergeant Ensign Lieutenant Captain Major Colonel Brigadier General Marshal Warlord Legend"
)
texts(1, {79: RANKS.split(), 173: ["Northmark", "Southreach", "Free Lands"]})
texts(3, {1: ["Warrior", "Ranger", "Mage"], 51: ["Fire", "Water", "Dark", "Holy", "Lightning"]})

FACE_CODES = [f"{number:02d}" for number in range(1, 35)]
texts(26, {1001: FACE_CODES})

EQUIPMENT_PARTS = """Charm, Weapon, Necklace, Helmet, Armour, Trousers, Gloves, Boots, Belt, Ring, Bracelet, Badge, Talisman,
    Fashion Hat, Mask, Fashion Coat, Fashion Trousers, Cloak"""
EQUIPMENT_TYPES = """Other, Sword, Staff, Bow, Necklace, Helmet, Armour, Trousers, Gloves, Boots, Belt, Ring, Bracelet, Badge,
    Talisman, Mercenary Gear, Fashion Hat, Mask, Fashion Coat, Fashion Trousers, Cloak"""
for section, names in (("equip_part", EQUIPMENT_PARTS), ("equip_type", EQUIPMENT_TYPES)):
    ini("newtxt/item.ini", section, {index: name.strip() for index, name in enumerate(names.split(","))})

picture("fonts/powernum.png", draw.digit_strip((24, 28), ("#fff2b0", "#f09828")))
texts(46, {0: "Velora", 100: "Your companions are waiting for you."})  # reminders
