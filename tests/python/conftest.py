"""Shared pieces of the Python tests: the built program and a way to run it."""

import os
import random
import subprocess

import pytest

WORKED = dict(frequency=10, wall=1.27, width=25.4, height=12.7, bandwidth=100, pattern="H", slots=16)


def computed_designs(count, seed, foil_share=0.3):
    """count random designs that ZELBO computes, entered at the precision the
    report prints them (three decimals of GHz, two of mm, whole MHz), a share
    of them behind a foil."""
    import zelbo
    rng = random.Random(seed)
    designs = []
    while len(designs) < count:
        f = round(rng.uniform(1, 40), 3)
        wall = round(rng.uniform(0.2, 3), 2)
        inner = 300 / f * rng.uniform(0.51, 1.2)
        foil = rng.random() < foil_share
        values = dict(frequency=f, wall=wall, width=round(inner + 2 * wall, 2),
                      height=round(inner * rng.uniform(0.2, 0.7) + 2 * wall, 2),
                      foil=round(rng.uniform(0.02, 2), 2) if foil else 0,
                      permittivity=round(rng.uniform(1, 6), 1) if foil else 1,
                      bandwidth=rng.randint(5, 800), pattern=rng.choice("RH"), slots=rng.randint(1, 64))
        try:
            zelbo.design(**values)
        except zelbo.DesignRefused:
            continue
        designs.append(values)
    return designs


def options(**values):
    """Command-line options for design values, e.g. options(slots=8)."""
    out = []
    for name, value in values.items():
        out += [f"--{name}", str(value)]
    return out


@pytest.fixture
def zelbo_program():
    return os.environ["ZELBO"]


@pytest.fixture
def run(zelbo_program):
    """run(*args) -> CompletedProcess of the built program, output as bytes."""

    def run_program(*args, cwd=None, check=True):
        done = subprocess.run([zelbo_program, *args], stdin=subprocess.DEVNULL, capture_output=True, cwd=cwd,
                              timeout=60)
        if check:
            assert done.returncode == 0, done.stderr.decode()
        return done

    return run_program
