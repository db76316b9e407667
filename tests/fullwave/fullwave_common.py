"""Shared by the fullwave tests: the design of the tests, running the real
zelbo program, skipping where openEMS is not installed."""
import os
import shutil
import subprocess
import sys

SKIP = 77
PYTHON = "/usr/bin/python3"

# The worked single-slot guide: 10 GHz, 25.4 x 12.7 mm, wall 1.27 mm.
GUIDE = {"frequency": 10, "wall": 1.27, "width": 25.4, "height": 12.7, "foil": 0,
         "permittivity": 1, "bandwidth": 100, "pattern": "H"}


def design_args(**change):
    values = {**GUIDE, **change}
    args = []
    for name, value in values.items():
        args += [f"--{name}", str(value)]
    return args


def threads():
    return str(min(3, len(os.sched_getaffinity(0))))


def skip_without_openems():
    missing = [p for p in ("openEMS", "nf2ff") if shutil.which(p) is None]
    if not missing:
        probe = subprocess.run([PYTHON, "-c", "import CSXCAD, openEMS"],
                               capture_output=True)
        if probe.returncode != 0:
            missing.append("its Python package")
    if missing:
        print(f"skipped: openEMS is not installed ({', '.join(missing)} missing); "
              "apt-get install openems python3-openems")
        sys.exit(SKIP)


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)
