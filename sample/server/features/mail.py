"""Mail. Its screens are scripts that the sample does not have, so only the postage is asked for."""

from sample.server.kit import *

POSTAGE = 100


@handles(0x4800)
def postage(_player, _request):
    return Wire().u32(POSTAGE)
