"""The update: its three scenes, and the window that offers a further part of the game."""

from PIL import ImageOps

from sample.content.kit import *

DOWNLOAD, LOADING, AWARD = 9, 15, 43
SCREEN, BAR = (960, 640), (640, 18)
CARD_WIDTH = 170

texts(
    DOWNLOAD,
    {
        5: "Unpacking",
        7: "Downloading",
        25: "This version of the game is too old to play. Install the new one?",
        27: "The server does not answer. Check your connection and start the game again.",
        29: "A new version of the game is out. Install it now?",
        31: "The download keeps failing. Check your connection.",
        35: "The download has failed. Check your connection and start the game again.",
    },
)
texts(
    LOADING,
    {
        1: [
            "Beyond the town walls, the old roads have grown wild.",
            "Mercenaries fight at your side, and grow as you do.",
            "A smith can make more of any weapon.",
            "Guilds hold the strongholds of the realm.",
            "New lands are on their way to you.",
        ],
        6: "The game needs {1%s} of new data. That takes less than {0%d} minutes on Wi-Fi.",
        7: "About\u00a0",
        8: [" s", " min", " h"],
        17: "Leave the game? The download will go on where it stopped.",
        18: "There is not enough free space. The game needs %lld MB.",
        19: "The downloaded data is damaged. Fetch it again?",
        20: "The game cannot write its data. Check the device's storage, then start the game again.",
        21: ["{0%s} MB left", "{0%s} KB left", "{0%d} KB/s"],
        25: ["Mobile", "Wi-Fi", "Time left:\u00a0"],
    },
)
texts(
    AWARD,
    {
        9: "{0%d} diamonds are waiting for you.",
        10: "{0%d} diamonds",
        11: "You will leave the game for the download, and log in again afterwards. Go on?",
    },
)
ini("res://newtxt/plug_ins.txt", "warning", {3: "Skip the opening film?"})

for number, caption in {16: "Cancel", 17: "OK", 65: "Retry", 80: "Quit"}.items():
    picture(f"res://ui_edit/res/big_picture/btn_{number}.png", draw.lettering(caption))


def title_screen():
    return draw.layers(backdrop("ice_palace", SCREEN), draw.lettering("Velora", 96))


picture("fonts/Default.png", draw.palettised(title_screen()))
picture("fonts/20.png", draw.fill(draw.box_mask(BAR, 8), "#0c0a10", "#241e2c"))
picture("fonts/21.png", draw.fill(draw.box_mask(BAR, 6, inset=2), "#e8b04a", "#8a5514"))
picture("fonts/22.png", draw.outline(BAR, 8, 2, "#d8c08a", "#6a5228"))
picture("fonts/point.png", draw.glow(36, "#fff0c0"))

embers = draw.masked(draw.gradient((BAR[0], 8), "#ffb04000", "#ffb040b0"), draw.box_mask((BAR[0], 8), 4))
builder.scene(
    "jiazai",
    builder.sprite(image=title_screen(), position=builder.CENTRE, scale=1.2),
    builder.color(color="#000000", opacity=170, size=("100%", 66)),
    builder.scrollview(builder.sprite(image=embers, anchor=(0, 0)), member="strip", size=embers.size),
)

for name, face, scene in [
    ("humanWarrior", "male01", "badlands"),
    ("humanMage", "female04", "ice_palace"),
    ("humanHealer", "female01", "ice_palace"),
    ("demonWarrior", "male10", "fire_temple"),
    ("demonMage", "male07", "fire_temple"),
    ("demonHealer", "female09", "badlands"),
]:
    picture(
        f"uieffect/loadingScene/{name}.jpg",
        draw.layers(backdrop(scene, SCREEN, 0.7), medallion(portrait(face, 340), 340)).convert("RGB"),
    )
sprites("uieffect/loadingRes/maploading.xml", {"tiles": [effects.pulse(medallion("flames", 200)) * 20]})

# The window turns these pictures about both axes.
for number in range(1, 6):
    ui_picture(f"big_picture/hd/z_{number}.png", ImageOps.mirror(medallion("flames", 56 + 6 * number)))


@layout("lingjiang/ui_gengxin.gui.xml")
def rewards():
    card = canvas(
        "1",
        stack(
            toggle("bt1", "", w=CARD_WIDTH, h=220),
            column(
                row(text("Level"), label("tx1", "30", w=36), justify="centre"),
                stack(
                    image("zs", w=90, h=90),
                    at(0, 0, image("lq", draw.lettering("locked", 14, ("#c8c8c8", "#909090"))), "bottom right"),
                ),
                stack(label("tx3", "Reward", align="centre"), label("tx5", "Reward", align="centre")),
                stack(label("tx2", colour=GOLD, align="centre"), label("tx4", align="centre")),
                pad=12,
                align="centre",
            ),
        ),
    )
    return window(
        "New lands",
        # The client puts a card's left edge where its middle belongs, so the canvas is half a card off centre.
        row(canvas("waink", at(0, 0, card), w=700 - CARD_WIDTH, h=220), space(), w=700),
        stack(
            label("sysj", "Download the next part of the world, and earn its reward.", align="centre"),
            label("sysj1", "Thank you for downloading.", align="centre"),
        ),
        label("ljzx", colour=GOOD, align="centre"),
        buttons(stack(button("getbt1", "Claim", "primary", hidden=True), button("getbt2", "Download", "primary"))),
    )
