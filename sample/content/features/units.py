"""How units decide for themselves, and what they wear and say."""

from xml.etree import ElementTree

from sample.content.kit import *
from sample.looks import Effect

SELF, FRIEND, ENEMY = range(3)
ANY_CAMP, HERO_CAMP = -1, 1


def stand(seconds=0):
    return {"aType": 0, "sTime": seconds}


def patrol(tiles):
    return {"aType": 1, "range": tiles}


def follow(pixels):
    return {"aType": 4, "tCamp": HERO_CAMP, "range": pixels}


def sees(pixels):
    return {"cType": 1, "tType": ENEMY, "tCamp": ANY_CAMP, "vision": pixels}


def loses(target, pixels):
    return {"cType": 2, "tType": target, "tCamp": ANY_CAMP, "vision": pixels}


def attacked(victim):
    return {"cType": 3, "tType": victim}


ATTACK = {"aType": 2, "tCamp": ANY_CAMP}
DONE = {"cType": 0}


def wanderer(provoked):
    return {
        "rest": (stand(2), [(provoked, "fight"), (DONE, "roam")]),
        "roam": (patrol(4), [(provoked, "fight"), (DONE, "rest")]),
        "fight": (ATTACK, [(DONE, "rest"), (loses(ENEMY, 640), "roam")]),
    }


def escort(*provocations):
    return {
        "wait": (
            stand(),
            [(loses(FRIEND, 640), "follow"), *((p, "fight") for p in provocations), (loses(FRIEND, 160), "follow")],
        ),
        "follow": (follow(96), [(DONE, "wait")]),
        "fight": (ATTACK, [(DONE, "wait"), (loses(FRIEND, 640), "follow")]),
    }


# For each AI its states, the first being the start: the action, and the ways out in the order in which they are tried.
AIS = {
    1: wanderer(sees(256)),
    2: wanderer(attacked(SELF)),
    3: escort(),
    4: escort(attacked(FRIEND), sees(320)),  # the mercenaries' two attack modes
    5: escort(attacked(FRIEND), attacked(SELF)),
    11: {  # the hero's automatic fight
        "look": (stand(), [(attacked(SELF), "fight"), (sees(1600), "fight")]),
        "fight": (ATTACK, [(DONE, "look")]),
    },
}


def add(parent, tag, **attributes):
    return ElementTree.SubElement(parent, tag, {name: str(value) for name, value in attributes.items()})


document = ElementTree.Element("AI")
for number, states in AIS.items():
    ai = add(document, f"AI{number}")
    actions, conditions = add(ai, "actions"), add(ai, "conditions")
    for action, ways_out in states.values():
        references = add(add(actions, "action", id=len(actions), **action), "conditionId")
        for condition, state in ways_out:
            add(references, "item", id=len(conditions))
            candidates = add(add(conditions, "condition", id=len(conditions), **condition), "actionId")
            add(candidates, "item", id=list(states).index(state), rand=100)
ElementTree.indent(document)
file("newtxt/ai.xml", ElementTree.tostring(document))

ini("newtxt/monsterType.ini", "type", {"boss": "3,5"})
ini("newtxt/skillconfig.ini", "itemBuf", {1: Effect.RUNES.value})

# The icon over an NPC's head, by the highest of its functions.
SERVICE, QUEST_UNDER_WAY, QUEST_OFFERED, QUEST_DONE = range(901, 905)
atlas_frames(
    "beibao",
    {
        SERVICE: medallion(item_icon("pouch", 28), 40),
        QUEST_UNDER_WAY: draw.lettering("?", 40, ("#e0e0e0", "#808080")),
        QUEST_OFFERED: draw.lettering("!", 40),
        QUEST_DONE: draw.lettering("?", 40),
    },
)
ICONS = dict.fromkeys((4, 5, 6, 8, 9, 20, 22, 24), SERVICE) | {27: QUEST_UNDER_WAY, 28: QUEST_OFFERED, 29: QUEST_DONE}
for function, frame in ICONS.items():
    ini("newtxt/npcmenuconfig.ini", function, {"smallicon": frame})

# Above players and bosses
atlas_frames(
    "game_1", {117: draw.layers(draw.fill(draw.box_mask((89, 35), 12), "#601010d0"), (emblem("skull", 28), 58, 3))}
)
sprites(
    "uieffect/effect_enemyarrow/output/effect.xml",
    {"enemyarrow": [effects.bobbing(arrow("down", 28, ("#ff8060", "#c01010")), anchor=(0.5, 1))]},
)
ui_picture(
    "big_picture/bui/zjm_46.png", draw.layers(draw.blank((200, 40)), (draw.outline((112, 14), 4, 2, "#e2b659"), 44, 13))
)
ui_picture("big_picture/bui/zjm_47.png", draw.gradient((108, 10), "#ff5040", "#901010"))
for number, sign in enumerate("!?♥♪", 211):
    picture(f"face/mu{number}.png", medallion(emblem(sign, 24), 40))

for path, colour in (("shengji/shengji", "#ffd860"), ("zhuanzhi/zhuanzhichenggong", "#70f0e0")):
    sprites(f"uieffect/{path}.xml", {"renwu": [effects.fading(effects.beam(120, 280, colour))]})
sprites("vista2d/effect/xihun/output/effect.xml.bin", {"xihun": [effects.fading(effects.motes(90, 140, "#a050e8"))]})

for prefix, sex in (("m", "male"), ("f", "female")):
    for cry in ("atk1", "atk2", "atk3", "atk4", "hit11", "hit12", "die1"):
        sound(f"ogg/{prefix}{cry}", f"soundfx/{sex}_{'die' if cry == 'die1' else 'hit'}", seconds=2)

texts(1, {188: "Absorbing a soul"})
texts(6, {33: "You are still using a skill.", 198: "You cannot use items now."})
texts(
    6,
    {
        116: [
            "Not enough mana.",
            "Not enough health.",
            "That skill is not ready.",
            "That skill needs an item that you lack.",
            "You cannot use skills now.",
            "You cannot act now.",
        ]
    },
)
texts(25, {85: "Fallen"})
texts(40, {701: ["Fighting{0%s}", "On the way{0%s}"], 2000: "You need a weapon."})
