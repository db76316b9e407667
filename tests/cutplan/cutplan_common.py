"""What the cut-plan tests share: the built program, the designs of the
tests, and the table as `zelbo cutplan --format csv` gives it."""

import csv
import io
import os
import subprocess

# The worked 16-slot "H" design, the same guide with 16 double slots, and a
# 64-slot antenna (about 1.3 m at 10 GHz).
WORKED_H = dict(frequency=10, wall=1.27, width=25.4, height=12.7, bandwidth=100, pattern="H", slots=16)
WORKED_R = dict(WORKED_H, pattern="R")
LONG_H = dict(WORKED_H, bandwidth=50, slots=64)
DESIGNS = {"H16": WORKED_H, "R16": WORKED_R, "H64": LONG_H}


def options(values):
    out = []
    for name, value in values.items():
        out += [f"--{name}", str(value)]
    return out


def program():
    return os.environ["ZELBO"]


def run(*args, check=True, cwd=None):
    done = subprocess.run([program(), *args], stdin=subprocess.DEVNULL, capture_output=True, timeout=120, cwd=cwd)
    if check:
        assert done.returncode == 0, done.stderr.decode()
    return done


def table(values):
    """The CSV rows of the design's table, as dicts of text."""
    text = run("cutplan", *options(values)).stdout.decode()
    return list(csv.DictReader(io.StringIO(text, newline="")))


def drawing(values, fmt, *more):
    return run("cutplan", *options(values), "--format", fmt, *more).stdout
