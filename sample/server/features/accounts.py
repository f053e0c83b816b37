"""The account service: registration, login, the server list, passwords and phones."""

import hashlib
import secrets
import time
from xml.sax.saxutils import escape

from sample.server import hooks
from sample.server.kit import *
from sample.server.rsa import KeyPair
from sample.server.service import HOST

CHANNEL_ACCOUNT = "100"
"""The account type whose name a channel has vouched for. It has no password."""
NAME_TAKEN = 201
PHONE_CODE = "123456"
"""No text message is sent: the reply tells the code."""

STOPPED, OPEN, BUSY, FULL = range(4)
RELAYED_SERVER, CROWDED_SERVER = 2, 4
"""The first hands its players on to another address; the second has a waiting line."""
SERVERS = (
    # Zone, id, state, badge, name, notice
    (1, 1, OPEN, 1, "Emberwatch", ""),
    (1, RELAYED_SERVER, BUSY, 2, "Frostmere", ""),
    (1, CROWDED_SERVER, FULL, 0, "Goldhaven", ""),
    (2, 3, STOPPED, 0, "Stormreach", "Stormreach is closed for repairs."),
)


def _digest(password, salt):
    return hashlib.scrypt(password.encode(), salt=salt, n=4096, r=8, p=1)


class Account:
    phone: str
    pending_phone: str
    sign: str
    _salt: bytes
    _digest: bytes

    def __init__(self, password):
        self.phone = self.pending_phone = self.sign = ""
        self.set_password(password)

    def set_password(self, password):
        self._salt = secrets.token_bytes(16)
        self._digest = _digest(password, self._salt)

    def has_password(self, password):
        return secrets.compare_digest(self._digest, _digest(password, self._salt))


class Accounts(dict[str, Account]):
    """By name."""


@serves("POST", "/")
def post_form(request):
    # The values are not percent-encoded.
    form = dict(pair.partition("=")[::2] for pair in request.body.decode(errors="replace").split("&"))
    try:
        reply = hooks.forms[int(form["type"])](form)
    except Refused as refusal:
        reply = {"status": refusal.result, "message": str(refusal), "sign": "", "time": 0}
    return "".join(f"<{name}>{escape(str(value))}</{name}>" for name, value in reply.items()).encode()


def _fail(message, status=2):
    raise Refused(message, status)


def _done(message, **more):
    return {"status": 1, "message": message, **more}


def _password(form, key="password"):
    return realm.secret(realm[KeyPair].decrypt(form.get(key, "")), password=True) or _fail(
        "The password could not be read."
    )


def _checked_account(form, key="password"):
    account = realm[Accounts].get(form["username"])
    if not account or not account.has_password(_password(form, key)):
        _fail("Wrong account or password.")
    return account


def _server_list(servers):
    return "||".join(
        f"{zone},{zone},{number},{number},{state},{badge},{name},-,{HOST},{realm.game_port},-,0,0,0,0,1,{notice}"
        for zone, number, state, badge, name, notice in servers
    )


@serves_form(101)
def server_lists(_form):
    return {"recom": _server_list(SERVERS[:2]), "srvlist": _server_list(SERVERS)}


@serves_form(1)
def register(form):
    password, account = _password(form), realm[Accounts].get(form["username"])
    if account is None:
        realm[Accounts][form["username"]] = Account(password)
    # The same name and password again is a retry after a reply that was lost, which made this very account.
    elif not account.has_password(password):
        _fail("That account exists already.", NAME_TAKEN)
    return _done("Welcome to Velora.")


@serves_form(46)
def register_guest(_form):
    name, password = f"guest{realm.new_id()}", realm.secret(secrets.token_hex(4), password=True)
    realm[Accounts][name] = Account(password)
    return _done("", username_yk=name, password_yk=password)


@serves_form(2)
def log_in(form):
    name = form["username"]
    if form["logintype"] == CHANNEL_ACCOUNT:
        # Apart from the names that players choose, so that it cannot open one of theirs.
        name = f"{name}@channel"
        account = realm[Accounts].setdefault(name, Account(secrets.token_hex()))
    else:
        account = _checked_account(form)
    account.sign = realm.secret(secrets.token_hex(16))
    return _done("", sign=account.sign, time=int(time.time()), username=name, **server_lists(form))


@serves_form(15)
def check_name(form):
    return _fail("That account exists already.") if form["username"] in realm[Accounts] else _done("")


@serves_form(16)
def check_password(form):
    return _done("") if len(_password(form)) >= 6 else _fail("The password is too short.")


@serves_form(3)
def change_password(form):
    _checked_account(form, "oldpwd").set_password(_password(form, "newpwd"))
    return _done("Your password has been changed.")


@serves_form(22, 24)
def send_phone_code(form):
    account, binding = _checked_account(form), form["type"] == "22"
    if not binding and account.phone != form["msisdn"]:
        _fail("That is not the phone of this account.")
    account.pending_phone = form["msisdn"] if binding else ""
    return _done(f"Your code is {PHONE_CODE}.")


@serves_form(23, 25)
def confirm_phone(form):
    account = _checked_account(form)
    if form["verificationcode"] != PHONE_CODE:
        _fail("That is not the code.")
    account.phone = account.pending_phone
    return _done("Your phone is bound." if account.phone else "Your phone is no longer bound.")


@serves_form(26)
def recover_password(_form):
    return _done("The sample server sends no text messages.")
