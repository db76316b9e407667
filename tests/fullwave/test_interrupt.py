"""Ctrl+C during the simulation: zelbo fullwave ends, openEMS ends with it,
and the output folder holds no half-written CSV.

usage: test_interrupt.py ZELBO
"""
import csv
import os
import signal
import subprocess
import sys
import tempfile
import time

from fullwave_common import design_args, fail, skip_without_openems, threads

zelbo_program = sys.argv[1]
skip_without_openems()


def solver_processes(folder):
    """openEMS processes working in the run's simulation folder."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            cwd = os.readlink(f"/proc/{pid}/cwd")
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        if name == "openEMS" and cwd.startswith(folder):
            found.append(int(pid))
    return found


with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "result")
    proc = subprocess.Popen([zelbo_program, "fullwave", *design_args(slots=4),
                             "--threads", threads(), "-o", out],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            start_new_session=True)
    # Wait for the first progress line: openEMS is running.
    seen = ""
    for line in proc.stderr:
        seen += line
        if line.startswith("time step"):
            break
    else:
        proc.wait()
        fail(f"the run ended before it showed progress:\n{seen}")
    if not solver_processes(out):
        fail("no openEMS process found while the run showed progress")
    os.killpg(proc.pid, signal.SIGINT)          # Ctrl+C reaches the whole group
    try:
        rest = proc.communicate(timeout=60)[1]
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        fail("zelbo fullwave did not end within a minute of Ctrl+C")
    if proc.returncode == 0:
        fail("an interrupted run reported success")
    for _ in range(50):
        if not solver_processes(out):
            break
        time.sleep(0.2)
    else:
        fail("openEMS still runs after Ctrl+C")
    names = os.listdir(out)
    if any(n.startswith(".") for n in names):
        fail(f"temporary files left behind: {names}")
    for name in ("s11.csv", "vertical.csv", "azimuth.csv"):
        path = os.path.join(out, name)
        if os.path.exists(path):
            with open(path) as f:
                rows = list(csv.reader(f))
            if len(rows) < 100 or len({len(r) for r in rows}) != 1:
                fail(f"half-written {name}")
    print(f"ok: stopped with status {proc.returncode}; left {sorted(names)}\n{rest}")
