"""Teams: the answers to the dialogs that a world script opens, an invitation to a team and a vote to remove one of its
members. The game sends each answer on its own and waits for no reply: the server tells the player in the chat what came
of it, and a refusal as a tip. Nobody here opens a vote on a removal, so an answer to one is told that none waits: it
removes nobody, and no vote counts it."""

from sample.server.features.chat import SYSTEM, tell
from sample.server.features.friends import find
from sample.server.kit import *

FOR, AGAINST = 1, 0


@dataclass
class Team:
    leader: str = ""
    """The name of whose team the role is in."""


def _inviter(request):
    inviter = find(request.u32())
    if not inviter:
        raise Refused("There is no such player.")
    return inviter


@handles(0xD01A, unanswered=True)
def join(player, request):
    inviter = _inviter(request)
    player.role[Team].leader = inviter.name
    tell(player, SYSTEM, f"Joined {inviter.name}'s team.")


@handles(0xD018, unanswered=True)
def decline(player, request):
    tell(player, SYSTEM, f"Declined {_inviter(request).name}'s invitation.")


@handles(0x4310, unanswered=True)
def vote_to_remove(player, request):
    known(request.u32(), {FOR, AGAINST})
    tell(player, SYSTEM, "No vote on removing a member of your team waits for your answer.")
