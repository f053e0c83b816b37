"""The update service: the state of the servers, the list of packs, the packs, and the rewards for fetching them."""

from sample.server.kit import *

# Diamonds, by the hero level of a part. The first stands for the download at start, and can be claimed at once.
REWARDS = {1: 50, 30: 100, 50: 200, 60: 300}
FIRST_REWARD = 1


@dataclass
class DownloadRewards:
    claimed: bool = False


@serves_form(29)
def server_state(_form):
    return {
        "status": 1,
        "message": "",
        "isupdate": 0,
        "srvstate": 0,
        "ifhd": 1,  # the full-size art, the only kind that the sample has
        "restype": 0,  # the later parts are fetched from inside the game
        "if_cg": 0,  # no opening video
        "if_lead": 0,  # no demo story
    }


@serves("GET", "/updates_etc/.*")
def update_file(request):
    root = (realm.content / "updates").resolve()
    file = (root / request.path.lstrip("/")).resolve()
    return file.read_bytes() if file.is_relative_to(root) and file.is_file() else None


@handles(0x5331)
def download_rewards(player, _request):
    waiting = not player.role[DownloadRewards].claimed
    return Wire().list16(
        Wire().u8(waiting and level == FIRST_REWARD).u32(level, 0, level, 0, diamonds)
        for level, diamonds in REWARDS.items()
    )


@handles(0x5333)
def claim_download_reward(player, request):
    level, rewards = request.u32(), player.role[DownloadRewards]
    if level != FIRST_REWARD or rewards.claimed:
        raise Refused("There is nothing to claim.")
    rewards.claimed = True
    earn(player, diamonds=REWARDS[level])
    return Wire()
