"""One design of a study, run as a task on a Dask worker.

The task runs the simulation (python3 -m zelbo.fullwave, or a stand-in
with the same command line) in a scratch folder of the worker's own, hands
its progress lines to the client as they come, and returns the result
files themselves, so that the client and the workers share no file system.

The simulation is tied to the worker: Linux sends it SIGTERM when the
worker's thread that started it ends, so a killed worker leaves nothing
running.  Dask cannot stop a running task; this one stops its simulation
when the study's stop event is set or can no longer be asked (the
scheduler is gone).
"""
import collections
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

PR_SET_PDEATHSIG = 1
LOG_TAIL_LINES = 15
POLL_S = 1.0
# The result files handed back: everything but the solver's scratch folder.
KEPT_FROM_SIM = ("openEMS.log",)


def _die_with_worker():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _send(worker, topic, message):
    if worker is None or topic is None:
        return
    try:
        worker.loop.add_callback(worker.log_event, topic, message)
    except Exception:   # noqa: BLE001 - progress is never worth a failed design
        pass


def _stop_requested(event):
    """True when the study asks its tasks to stop, or when the scheduler
    that holds the request cannot be reached."""
    if event is None:
        return False
    try:
        return bool(event.is_set())
    except Exception:   # noqa: BLE001 - a lost scheduler is a stop
        return True


def _end(proc):
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


def _collect(folder):
    """{relative path: bytes} of the run's result files."""
    files = {}
    for root, dirs, names in os.walk(folder):
        rel_root = os.path.relpath(root, folder)
        if rel_root == "sim":
            names = [n for n in names if n in KEPT_FROM_SIM]
            dirs[:] = []
        for name in names:
            path = os.path.join(root, name)
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    files[os.path.normpath(os.path.join(rel_root, name))] = f.read()
    return files


def run_design(name, command, stop_name=None, topic=None):
    """Runs `command` + ["-o", folder] and returns a dict: status ("done",
    "failed" or "stopped"), the files, the end of the output, the seconds
    taken, the worker's address."""
    worker = None
    event = None
    try:
        from distributed import Event, get_worker
        worker = get_worker()
        if stop_name:
            event = Event(stop_name)
    except (ImportError, ValueError):
        pass
    base = worker.local_directory if worker is not None else None
    scratch = tempfile.mkdtemp(prefix="zelbo-design-", dir=base)
    out = os.path.join(scratch, "result")
    where = worker.address if worker is not None else "local"
    tail = collections.deque(maxlen=LOG_TAIL_LINES)
    log_lines = []
    started = time.monotonic()
    try:
        _send(worker, topic, {"design": name, "line": f"started on {where}"})
        proc = subprocess.Popen(list(command) + ["-o", out], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                text=True, bufsize=1, start_new_session=True,
                                preexec_fn=_die_with_worker)

        def read():
            for line in proc.stdout:
                line = line.rstrip("\n")
                log_lines.append(line)
                tail.append(line)
                if "time step" in line or "Timestep" in line:
                    _send(worker, topic, {"design": name, "line": line})

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        stopped = False
        while True:
            try:
                status = proc.wait(timeout=POLL_S)
                break
            except subprocess.TimeoutExpired:
                if _stop_requested(event):
                    _end(proc)
                    stopped = True
        reader.join(timeout=5)
        seconds = time.monotonic() - started
        result = {"name": name, "worker": where, "seconds": seconds,
                  "log_tail": "\n".join(tail)}
        if stopped:
            return dict(result, status="stopped", files={})
        if status != 0:
            reason = (f"ended with status {status}" if status > 0
                      else f"ended by signal {signal.Signals(-status).name}")
            return dict(result, status="failed", reason=reason,
                        files={"run.log": ("\n".join(log_lines) + "\n").encode()})
        files = _collect(out)
        files["run.log"] = ("\n".join(log_lines) + "\n").encode()
        return dict(result, status="done", files=files)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
