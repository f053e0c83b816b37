"""What every feature module uses: `from sample.server.kit import *`."""

from dataclasses import dataclass, field
from typing import Annotated

from sample.server.daily import Daily, today
from sample.server.hooks import emit, every, handles, on, serves, serves_form
from sample.server.purse import earn, money, pay, pay_once
from sample.server.realm import Role, realm
from sample.server.record import MOMENT, NATURAL, U8, U16, none_or, within
from sample.server.wire import BadRequest, Refused, Wire, known
