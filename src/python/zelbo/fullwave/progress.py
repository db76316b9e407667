"""The progress line of a run: time steps done, energy left, time to go.

openEMS prints a status line every few seconds,
  [@     1m04s] Timestep:  19140 || Speed:  53.6 MC/s (3.521e-03 s/TS) || Energy: ~1.2e-19 (-31.79dB)
from which the rate of the energy's fall gives the time still to go.
"""
import re
import time

STATUS = re.compile(
    r"Timestep:\s*(?P<step>\d+).*?Speed:\s*(?P<speed>[\d.]+)\s*MC/s.*?"
    r"Energy:\s*~?\s*(?P<energy>[-+\d.eE]+)\s*\(\s*(?P<db>-?\s*[\d.]+)\s*dB\)")


def parse_status(line):
    """(time step, speed in MC/s, energy in dB below its peak) or None."""
    m = STATUS.search(line)
    if not m:
        return None
    return int(m["step"]), float(m["speed"]), float(m["db"].replace(" ", ""))


class Progress:
    """Keeps the last status lines and says how long the run still needs
    to reach the end energy (dB below the peak, negative)."""

    def __init__(self, end_db, clock=time.monotonic):
        self.end_db = end_db
        self.clock = clock
        self.start = clock()
        self.history = []   # (seconds since start, step, dB)
        self.step = 0
        self.db = 0.0
        self.speed = 0.0

    def update(self, step, speed, db):
        now = self.clock() - self.start
        self.step, self.speed, self.db = step, speed, db
        self.history.append((now, step, db))
        self.history = self.history[-30:]

    def seconds_to_go(self):
        """From the fall of the energy over the last minute or so; None
        while it does not fall yet."""
        if len(self.history) < 3:
            return None
        now, _, db_now = self.history[-1]
        then, _, db_then = next(h for h in self.history if h[0] >= now - 60)
        if now - then <= 0 or db_now >= db_then:
            return None
        rate = (db_then - db_now) / (now - then)   # dB per second, > 0
        return max(0.0, (db_now - self.end_db) / rate)

    def line(self):
        to_go = self.seconds_to_go()
        left = "estimating" if to_go is None else _duration(to_go)
        return (f"time step {self.step}, energy {self.db:.1f} dB (stop at "
                f"{self.end_db:.0f} dB), {self.speed:.0f} MC/s, to go: {left}")


def _duration(seconds):
    seconds = int(round(seconds))
    if seconds < 60:
        return f"{seconds} s"
    return f"{seconds // 60} min {seconds % 60:02d} s"
