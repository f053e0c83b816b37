"""The sample's own request, which its one scripted window sends."""

from itertools import product

from sample.server.kit import *

_SYLLABLES = (
    "Al Bran Cor Dun Ela Fen Gal Hild Isa Jor",
    "a e i o u an el ir or un",
    "dor wyn ric mar is eth ion da th n",
)
_LEGENDS = [("".join(parts), 60 - rank // 20) for rank, parts in enumerate(product(*map(str.split, _SYLLABLES)))]


@handles(0x7F00)
def heroes(_player, _request):
    living = [(role.name, role.level) for role in realm.roles.values()]
    ranked = sorted(living + _LEGENDS, key=lambda hero: -hero[1])[:1000]
    return Wire().list16(Wire().str(name).u16(level) for name, level in ranked)
