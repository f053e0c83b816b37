"""What the client reads before it has downloaded anything: its settings and the simple message box."""

from sample.content.formats.markup import document, element
from sample.content.kit import *
from sample.world import WALK_SPEED

HOST, ACCOUNT_PORT, UPDATE_PORT = "127.0.0.1", 18701, 18702
VERSION = "1.0.0"
CHANNEL, APPLICATION = 0, 1
HTTP_LOGIN = 0
GAME_FPS, ANIMATION_FPS = 45, 15

SYSTEM = "res://system.ini"
ini(SYSTEM, "IP", {"address": HOST, "port": ACCOUNT_PORT})
ini(SYSTEM, "Account", {"modulus": 0})  # the server makes the key, and fills this in
ini(SYSTEM, "Http", {"urlB": f"http://{HOST}:{UPDATE_PORT}/", "portB": UPDATE_PORT})
ini(SYSTEM, "Switch", {"DebugInfo": "false", "SingleMode": "false", "ShowMirror": "false"})
ini(SYSTEM, "Win32_Scrren", {"AutoView": "false"})
ini(SYSTEM, "updateversion", {"UPDATE_VERSION": 1})
ini(SYSTEM, "showversion", {"SHOW_VERSION": VERSION})
ini(SYSTEM, "channelid", {"CHANNEL_ID": CHANNEL})
ini(SYSTEM, "appidsc", {"APPID_SC": APPLICATION})

ini("res://config.ini", "GAMESPEED", {"game": GAME_FPS, "anim": ANIMATION_FPS, "basespeed": WALK_SPEED})
ini("res://config.ini", "screenvibrate", {"distance": 10, "damping": 0.8})

channel = element(
    "gs",
    element("channel_id", CHANNEL),
    element("channel_name", "Sample"),
    element("append_2", element("show_ver", VERSION)),
    element("append_3", element("appid", APPLICATION)),
    element("append_5", element("logintype", HTTP_LOGIN)),
)
file("res://gs.xml", document(channel))


@layout("res://ui_messageBox.gui.xml")
def message_box():
    return window(
        "Notice",
        canvas("neikuang", h=170),
        stack(
            buttons(
                button("msgbox_leftbtn", look="primary", w=150, hidden=True),
                button("msgbox_rightbtn", w=150, hidden=True),
                gap=60,
            ),
            button("msgbox_centerbtn", look="primary", w=150, hidden=True),
        ),
        title_name="title",
        close=None,
        w=600,
    )
