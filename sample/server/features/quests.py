"""The player's tasks."""

from sample.server.kit import *


@handles(0x271A)
def tasks(_player, _request):
    return Wire().list16([])
