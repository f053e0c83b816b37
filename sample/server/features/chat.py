"""Chat, notices and the voice service. Ann answers, so that one player has somebody to talk to."""

import email
import json

from sample.server.features import friends
from sample.server.features.bags import Bag, FashionBag, Worn
from sample.server.features.friends import ANN, Circle
from sample.server.kit import *

SYSTEM, LOCAL, WORLD, GUILD, PRIVATE = 0, 1, 2, 4, 8
NOBODY_THERE, TO_ONESELF, NOT_LISTENING = 1, 2, 3
IN_NO_GUILD = 3

clips = {"ann.spx": b"~" * 20_000}
"""Voice clips by name. The desktop plays a thousand bytes a second."""
ANNS_VOICE = "<voice FileName=*_vann.spx* TimeSeconds=*_120*/>"
TOWN_NEWS = (
    "The town crier has heard you. He wishes it known that the fields beyond the east gate are overrun by goblins, that "
    "the smith has new steel, and that the elder is looking for somebody brave."
)


def tell(player, channel, content, speaker=None):
    who = Wire().u32(speaker.id).u8(speaker.profession).str(speaker.name) if speaker else Wire().u32(0).u8(0).str("")
    player.send(0x8004, Wire().u32(channel).add(who).str(content).u8(True).str("").u8(speaker.vip if speaker else 0))


def _line(request):
    """The content with its links in place."""
    content = request.str()
    for link in [request.str() for _ in range(request.u8())]:
        readable = link.replace("FF000000", "FFFFFFFF")  # plain items come in black, and the sample's window is dark
        content = content.replace("<pet>" if link.startswith("<pet") else "<hl>", readable)
    _item_source, _is_voice = request.u8(), request.u8()
    return content


def _hearers(player, channel):
    """Who hears a line on the channel: the map for local lines, the speaker's guild for the guild's, else everybody.
    The client sends a guild line without asking whether the speaker has a guild; this is where that is answered."""
    if channel == LOCAL:
        return player.hero.stage.players
    if channel == GUILD:
        fellows = set().union(*emit("guild_fellows", player.role))
        if player.role.id not in fellows:
            raise Refused("", result=IN_NO_GUILD)
        return [listener for listener in realm.players if listener.role.id in fellows]
    return realm.players


@handles(0x8002)
def speak(player, request):
    channel, content = request.u32(), _line(request)
    for listener in _hearers(player, channel):
        if player.role.id not in listener.role[Circle].blacklist:
            tell(listener, channel, content, player.role)
    if channel == LOCAL:
        tell(player, LOCAL, "Well met! /01", ANN)
    elif channel == WORLD:
        player.send(0x6C12, Wire().str(f"{player.role.name} has spoken to the world."))
        tell(player, SYSTEM, TOWN_NEWS)
    return Wire()


@handles(0x8000)
def whisper(player, request):
    target, content = friends.find(request.u32(), request.str()), _line(request)
    if not target or target is player.role:
        raise Refused("", result=TO_ONESELF if target else NOBODY_THERE)
    if player.role.id in target[Circle].blacklist:
        raise Refused("", result=NOT_LISTENING)
    if listener := realm.player_of(target):
        tell(listener, PRIVATE, content, player.role)
    elif target is ANN:
        player.later(0.2, tell, player, PRIVATE, ANNS_VOICE, ANN)
    return Wire().u32(target.id).u8(0).str(target.name, content).u8(0)


@handles(0x4409)
def linked_item(_player, request):
    owner, item_id = friends.find(request.u32()), request.u64()
    holdings = (owner[Bag].items, owner[FashionBag].items, owner[Worn]) if owner else ()
    for item in (item for items in holdings for item in items.values()):
        if item.id == item_id:
            return item.detail()
    raise Refused("That item is gone.")


@serves("POST", "/upload")
def upload(request):
    form = email.message_from_bytes(f"Content-Type: {request.headers['content-type']}\r\n\r\n".encode() + request.body)
    name = f"{realm.new_id()}.spx"
    clips[name] = next(part for part in form.get_payload() if part.get_filename()).get_payload(decode=True)
    return json.dumps({"status": "1", "message": "", "filename": name}, separators=(",", ":")).encode()


@serves("GET", "/upload/.+")
def download(request):
    return clips.get(request.path.removeprefix("/upload/"))
