"""The update service: the state of the servers, the list of packs, and the packs."""

from sample.server.kit import *


@serves_form(29)
def server_state(_form):
    return {
        "status": 1,
        "message": "",
        "isupdate": 0,
        "srvstate": 0,
        "ifhd": 1,  # the full-size art, the only kind that the sample has
        "if_cg": 0,  # no opening video
        "if_lead": 0,  # no demo story
    }


@serves("GET", "/updates_etc/.*")
def update_file(request):
    root = (realm.content / "updates").resolve()
    file = (root / request.path.lstrip("/")).resolve()
    return file.read_bytes() if file.is_relative_to(root) and file.is_file() else None
