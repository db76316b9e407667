"""Shared pieces of the Python tests: the built program and a way to run it."""

import os
import subprocess

import pytest

WORKED = dict(frequency=10, wall=1.27, width=25.4, height=12.7, bandwidth=100, pattern="H", slots=16)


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
