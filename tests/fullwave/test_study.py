"""Studies on a two-worker local Dask cluster, with the stand-in simulation
(stand_in_simulation.py, seconds per design): the table with a failed and a
refused design, every socket on the loopback address, resume, a changed
base design refused, a killed worker, Ctrl+C.

usage: test_study.py ZELBO
"""
import csv
import os
import signal
import subprocess
import sys
import tempfile
import time

from fullwave_common import PYTHON, SKIP, design_args, fail

zelbo_program = sys.argv[1]
if subprocess.run([PYTHON, "-c", "import distributed"], capture_output=True).returncode:
    print("skipped: Dask distributed is not installed; apt-get install python3-distributed")
    sys.exit(SKIP)

HERE = os.path.dirname(os.path.abspath(__file__))
STAND_IN = os.path.join(HERE, "stand_in_simulation.py")
WAIT_S = 90


def study_command(folder, *vary, **change):
    args = [zelbo_program, "fullwave", *design_args(**{"slots": 16, **change})]
    for v in vary:
        args += ["--vary", v]
    return args + ["--workers", "2", "--simulator", f"{PYTHON} {STAND_IN}", "-o", folder]


def environment(pids, seconds=1.0, failing=None):
    env = dict(os.environ, STANDIN_PIDS=pids, STANDIN_SECONDS=str(seconds))
    env.pop("STANDIN_FAIL", None)
    if failing is not None:
        env["STANDIN_FAIL"] = failing
    return env


def table(folder):
    with open(os.path.join(folder, "study.csv"), newline="") as f:
        return {row["design"]: row for row in csv.DictReader(f)}


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def parent_of(pid):
    with open(f"/proc/{pid}/stat") as f:
        return int(f.read().rsplit(")", 1)[1].split()[1])


def process_tree(root):
    """root and every process below it."""
    parents = {}
    for p in os.listdir("/proc"):
        if p.isdigit():
            try:
                parents[int(p)] = parent_of(p)
            except (OSError, IndexError):
                pass
    tree, grew = {root}, True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grew = True
    return tree


def listening_addresses(pids):
    """(address, port) of every listening TCP socket of the processes."""
    inodes = set()
    for pid in pids:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                try:
                    link = os.readlink(f"/proc/{pid}/fd/{fd}")
                except OSError:
                    continue
                if link.startswith("socket:["):
                    inodes.add(link[8:-1])
        except OSError:
            continue
    found = []
    for name in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(name) as f:
            for line in f.readlines()[1:]:
                fields = line.split()
                if fields[3] == "0A" and fields[9] in inodes:
                    address, port = fields[1].split(":")
                    found.append((address, int(port, 16)))
    return found


def loopback(address):
    return address in ("0100007F", "00000000000000000000000001000000")


def wait_for(condition, what, timeout=WAIT_S):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    fail(f"timed out waiting for {what}")


def stand_ins(pids):
    return sorted(int(p) for p in os.listdir(pids))


def no_process_left(pids, tree):
    left = [p for p in stand_ins(pids) + sorted(tree) if alive(p)]
    wait_for(lambda: not [p for p in left if alive(p)], f"the processes {left} to end", 20)


def no_partial(folder):
    partial = [n for n in os.listdir(folder) if n.endswith(".partial")]
    if partial:
        fail(f"{partial} left in the study")


def check_finished(proc, expect, what):
    try:
        out, err = proc.communicate(timeout=WAIT_S)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail(f"{what}: the study did not end")
    if proc.returncode != expect:
        fail(f"{what}: exit status {proc.returncode}, not {expect}\n{out}\n{err}")
    if "Traceback" in err:
        fail(f"{what}: a traceback on standard error:\n{err}")
    return out, err


def start(command, env):
    return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=env, start_new_session=True)


def table_resume_and_base(scratch):
    study = os.path.join(scratch, "study")
    pids = os.path.join(scratch, "pids-1")
    os.mkdir(pids)
    vary = ("width=10:25.4:15.4", "slots=4:6:1")
    proc = start(study_command(study, *vary), environment(pids, 1.5, failing="6"))
    # while it runs: every listening socket of the study's processes on 127.0.0.1
    seen = []

    def sockets_while_running():
        tree = process_tree(proc.pid)
        if len(stand_ins(pids)) >= 1:
            seen.extend(listening_addresses(tree))
            return True
        return proc.poll() is not None
    wait_for(sockets_while_running, "the first design to start")
    if len(seen) < 5:
        fail(f"expected the sockets of a scheduler and two workers, found {seen}")
    wide = [s for s in seen if not loopback(s[0])]
    if wide:
        fail(f"sockets listening beyond the loopback address: {wide}")
    tree = process_tree(proc.pid)
    out, err = check_finished(proc, 1, "a study with a failed design")
    no_process_left(pids, tree)
    rows = table(study)
    statuses = {name: row["status"] for name, row in rows.items()}
    expected = {"width=10,slots=4": "refused", "width=10,slots=5": "refused",
                "width=10,slots=6": "refused", "width=25.4,slots=4": "done",
                "width=25.4,slots=5": "done", "width=25.4,slots=6": "failed"}
    if statuses != expected:
        fail(f"the table's statuses {statuses}, expected {expected}")
    if "blew up" not in rows["width=25.4,slots=6"]["reason"]:
        fail(f"the failed row does not end with its log: {rows['width=25.4,slots=6']}")
    if "width" not in rows["width=10,slots=4"]["reason"]:
        fail(f"the refused row gives no reason: {rows['width=10,slots=4']}")
    if float(rows["width=25.4,slots=5"]["vswr_f0"]) != 1.05:
        fail(f"the done row lacks its figures: {rows['width=25.4,slots=5']}")
    if len(stand_ins(pids)) != 3:
        fail(f"{len(stand_ins(pids))} simulations for 3 designs that are not refused")
    for name in ("width=25.4,slots=4", "width=25.4,slots=5"):
        if not os.path.exists(os.path.join(study, name, "summary.json")):
            fail(f"no result folder {name}")
    no_partial(study)
    print("ok: table with done, failed and refused rows; every socket on 127.0.0.1")

    # Resume: only the failed design runs again.
    pids2 = os.path.join(scratch, "pids-2")
    os.mkdir(pids2)
    proc = start(study_command(study, *vary), environment(pids2, 0.5))
    check_finished(proc, 0, "the study resumed")
    again = [open(os.path.join(pids2, p)).read() for p in os.listdir(pids2)]
    if len(again) != 1 or "--slots 6" not in again[0]:
        fail(f"the resumed study ran {again}, not the failed design alone")
    statuses = {n: r["status"] for n, r in table(study).items()}
    if list(statuses.values()).count("done") != 3:
        fail(f"after the resume: {statuses}")
    if any(n.endswith(".failed.log") for n in os.listdir(study)):
        fail("the log of the failed run stayed after it was run again")
    print("ok: resume runs the failed design alone")

    # A changed base design is refused, and the study stays as it was.
    with open(os.path.join(study, "study.csv"), "rb") as f:
        before = f.read()
    proc = start(study_command(study, *vary, height=13), environment(pids2, 0.5))
    _, err = check_finished(proc, 2, "a changed base design")
    if "another base design" not in err or "height" not in err:
        fail(f"the refusal does not name the changed base: {err}")
    with open(os.path.join(study, "study.csv"), "rb") as f:
        if f.read() != before:
            fail("the refused study changed study.csv")
    if len(os.listdir(pids2)) != 1:
        fail("the refused study ran a simulation")
    print("ok: a changed base design is refused")


def killed_worker(scratch):
    study = os.path.join(scratch, "killed")
    pids = os.path.join(scratch, "pids-killed")
    os.mkdir(pids)
    proc = start(study_command(study, "slots=4:7:1"), environment(pids, 4))
    first = wait_for(lambda: stand_ins(pids), "a simulation to start")[0]
    worker = parent_of(first)
    tree = process_tree(proc.pid)
    os.kill(worker, signal.SIGKILL)
    wait_for(lambda: not alive(first), "the killed worker's simulation to end", 10)
    check_finished(proc, 0, "a study with a killed worker")
    no_process_left(pids, tree)
    statuses = {n: r["status"] for n, r in table(study).items()}
    if set(statuses.values()) != {"done"} or len(statuses) != 4:
        fail(f"after the killed worker: {statuses}")
    if len(stand_ins(pids)) != 5:
        fail(f"{len(stand_ins(pids))} simulations: the killed one was not run again once")
    no_partial(study)
    print("ok: a killed worker's simulation ends with it, and its design runs again")


def interrupted(scratch):
    study = os.path.join(scratch, "stopped")
    pids = os.path.join(scratch, "pids-stopped")
    os.mkdir(pids)
    proc = start(study_command(study, "slots=4:9:1"), environment(pids, 2))

    def one_done():
        try:
            return any(r["status"] == "done" for r in table(study).values())
        except (OSError, KeyError):
            return False
    wait_for(one_done, "the first design to be done")
    wait_for(lambda: len(stand_ins(pids)) >= 3, "the second round of designs to start")
    tree = process_tree(proc.pid)
    stopped_at = time.monotonic()
    os.killpg(proc.pid, signal.SIGINT)
    _, err = check_finished(proc, 130, "Ctrl+C")
    if time.monotonic() - stopped_at > 20:
        fail("Ctrl+C took more than 20 s to end the study")
    if "stopped (Ctrl+C)" not in err:
        fail(f"no line saying the study stopped: {err}")
    no_process_left(pids, tree)
    statuses = [r["status"] for r in table(study).values()]
    if "done" not in statuses or "not run" not in statuses or len(statuses) != 6:
        fail(f"the table after Ctrl+C: {statuses}")
    no_partial(study)
    print("ok: Ctrl+C ends every simulation, exit 130, the table written")


with tempfile.TemporaryDirectory() as scratch:
    table_resume_and_base(scratch)
    killed_worker(scratch)
    interrupted(scratch)
