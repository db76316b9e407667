"""Ctrl+C during the simulation, and a SIGTERM to zelbo alone: zelbo
fullwave ends, openEMS ends with it, and the output folder holds no
half-written CSV.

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


def processes(matches):
    """The pids of the running processes for which matches(pid) is true;
    a process that ends while it is looked at does not count."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if matches(pid):
                found.append(int(pid))
        except OSError:
            continue
    return found


def solver_processes(folder):
    """openEMS processes working in the run's simulation folder."""
    def matches(pid):
        with open(f"/proc/{pid}/comm") as f:
            name = f.read().strip()
        return name == "openEMS" and os.readlink(f"/proc/{pid}/cwd").startswith(folder)
    return processes(matches)


def python_processes(folder):
    """The simulation's Python, known by the output folder on its command line."""
    def matches(pid):
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            args = f.read().split(b"\0")
        return b"zelbo.fullwave" in args and folder.encode() in args
    return processes(matches)


def stop_during_run(scratch, how):
    out = os.path.join(scratch, how)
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
        fail(f"{how}: the run ended before it showed progress:\n{seen}")
    if not solver_processes(out):
        fail(f"{how}: no openEMS process found while the run showed progress")
    if how == "ctrl-c":
        os.killpg(proc.pid, signal.SIGINT)      # Ctrl+C reaches the whole group
    else:
        os.kill(proc.pid, signal.SIGTERM)       # zelbo alone
    try:
        rest = proc.communicate(timeout=60)[1]
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        fail(f"{how}: zelbo fullwave did not end within a minute")
    if proc.returncode == 0:
        fail(f"{how}: an interrupted run reported success")
    # Ending takes a moment; the simulation itself would need far longer.
    for _ in range(50):
        if not solver_processes(out) and not python_processes(out):
            break
        time.sleep(0.2)
    else:
        fail(f"{how}: openEMS or the simulation's Python still runs 10 s after zelbo ended")
    names = os.listdir(out)
    if "summary.json" in names:
        fail(f"{how}: the simulation ran on to its end: {sorted(names)}")
    if any(n.startswith(".") for n in names):
        fail(f"{how}: temporary files left behind: {names}")
    for name in ("s11.csv", "vertical.csv", "azimuth.csv"):
        path = os.path.join(out, name)
        if os.path.exists(path):
            with open(path) as f:
                rows = list(csv.reader(f))
            if len(rows) < 100 or len({len(r) for r in rows}) != 1:
                fail(f"{how}: half-written {name}")
    print(f"ok: {how}: stopped with status {proc.returncode}; left {sorted(names)}\n{rest}")


with tempfile.TemporaryDirectory() as scratch:
    stop_during_run(scratch, "ctrl-c")
    stop_during_run(scratch, "sigterm")
