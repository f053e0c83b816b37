"""The counts of a day, which start again at its turn: the runs of a dungeon's harder difficulties, the stamina bought
and the meals taken, a guild's contributions, the codes tried. Their refusals say "today", and mean the server's day."""

import dataclasses
import time

DAY = 24 * 3600


def today():
    """The server's day, which turns at midnight of its clock (UTC), as the daily gift counts its days."""
    return int(time.time() // DAY)


@dataclasses.dataclass
class Daily:
    """A record whose fields that its class names in `daily` count what was done on its `day`: they start again from
    their defaults once a later day has begun, as the record is looked at (`Keeper`'s door, which every use passes). A
    record made on a day counts from it, and one that a world written before days were counted holds starts a day
    afresh at its first look; a clock set back counts on into the day that it had reached, and gives nothing twice.
    The day's turn is no change that a request asked for: where the world cannot be written it stands, is written
    with the next write, and is made again by the clock after a kill (`changed_by_play`), so that no turn is refused
    for it alone."""

    daily = ()
    day: int = 0
    """0 before the record's first look, which starts its first day."""

    def of_today(self):
        """The record as the day's turn leaves it."""
        if self.day < (now := today()):
            self._start(now)
        return self

    def _start(self, day):
        for each in dataclasses.fields(self):
            if each.name in self.daily:
                if each.default_factory is not dataclasses.MISSING:
                    setattr(self, each.name, each.default_factory())
                else:
                    setattr(self, each.name, each.default)
        self.day = day

    @staticmethod
    def changed_by_play(now, then):
        """`then` takes the day's turn from `now`, and nothing else of it."""
        if then.day < now.day:
            then._start(now.day)
