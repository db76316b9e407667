"""Running the openEMS program on the model file, with a progress line,
and ending it (and everything it started) when the run is interrupted."""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from .progress import Progress, parse_status

REPORT_EVERY_S = 30   # progress lines when the output is not a terminal


class SimulationFailed(Exception):
    pass


class Interrupted(Exception):
    """Ctrl+C, or a SIGTERM or SIGHUP from outside."""


def raise_interrupted(signum, frame):
    raise Interrupted(signal.Signals(signum).name)


PR_SET_PDEATHSIG = 1


def die_with_parent():
    """Asks Linux for a SIGTERM when the process that started this one ends,
    so that neither this process nor openEMS runs on once zelbo is gone."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


def dying_with_this_process(command):
    """(the command, its preexec_fn) that start `command` so that Linux sends
    it a SIGTERM when this process ends: through setpriv --pdeathsig
    (util-linux), so that no Python runs in the child between fork and exec,
    where a Ctrl+C to the process group would print a traceback; where there
    is no setpriv, with die_with_parent in the child."""
    setpriv = shutil.which("setpriv")
    if setpriv:
        return [setpriv, "--pdeathsig", "TERM", "--", *command], None
    return command, die_with_parent


def catch_termination():
    """SIGTERM and SIGHUP end the run the way Ctrl+C does, and so does the
    end of the program that started it."""
    parent = os.getppid()
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, raise_interrupted)
    die_with_parent()
    if os.getppid() != parent:
        raise Interrupted("the program that started it ended")


class Outcome:
    def __init__(self, steps, energy_db, reached_end, seconds, hit_cap=False, time_step_s=None):
        self.steps = steps
        self.energy_db = energy_db
        self.reached_end = reached_end
        self.seconds = seconds
        self.hit_cap = hit_cap          # stopped by the step cap, not the energy
        self.time_step_s = time_step_s  # openEMS's own time step


FINISHED = re.compile(r"Time for\s+(\d+)\s+iterations")
TIME_STEP = re.compile(r"FDTD timestep is:\s*([-+\d.eE]+)\s*s")


def run_openems(model_file, sim_dir, threads, end_db, max_steps, err=sys.stderr):
    """Runs openEMS in sim_dir for at most max_steps time steps; returns an
    Outcome, raises SimulationFailed when openEMS fails and Interrupted
    when the run is stopped."""
    log_path = os.path.join(sim_dir, "openEMS.log")
    command = ["openEMS", os.path.abspath(model_file), f"--numThreads={threads}"]
    started = time.monotonic()
    progress = Progress(end_db)
    show = _Display(err)
    finished = None
    time_step = None
    with open(log_path, "w") as log:
        try:
            started_command, preexec = dying_with_this_process(command)
            proc = subprocess.Popen(started_command, cwd=sim_dir, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                    text=True, bufsize=1, start_new_session=True,
                                    preexec_fn=preexec)
        except OSError as e:
            raise SimulationFailed(f"openEMS could not be started: {e}") from None
        try:
            for line in proc.stdout:
                log.write(line)
                done = FINISHED.search(line)
                if done:
                    finished = int(done[1])
                step = TIME_STEP.search(line)
                if step:
                    time_step = float(step[1])
                status = parse_status(line)
                if status:
                    progress.update(*status)
                    show(progress.line())
            status = proc.wait()
        except BaseException:
            _stop(proc)
            show.close()
            raise
        show.close()
    if status != 0:
        raise SimulationFailed(f"openEMS ended with status {status}; its output is in {log_path}")
    steps = finished if finished is not None else progress.step
    hit_cap = steps >= max_steps
    # openEMS prints the energy every few seconds: a short run may end before its first status line
    energy = progress.db if progress.history else None
    reached = not hit_cap or (energy is not None and energy <= end_db + 0.5)
    return Outcome(steps, energy, reached, time.monotonic() - started, hit_cap, time_step)


def _stop(proc):
    """Ends openEMS and all its threads and children: its own process group."""
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            break
        try:
            proc.wait(timeout=wait)
            break
        except subprocess.TimeoutExpired:
            continue


class _Display:
    """One line rewritten in place on a terminal; on a log, a line now and then."""

    def __init__(self, err):
        self.err = err
        self.tty = err.isatty()
        self.last = None
        self.shown = False

    def __call__(self, text):
        now = time.monotonic()
        if self.tty:
            self.err.write("\r\033[K" + text)
            self.shown = True
        elif self.last is None or now - self.last >= REPORT_EVERY_S:
            self.err.write(text + "\n")
            self.last = now
        self.err.flush()

    def close(self):
        if self.tty and self.shown:
            self.err.write("\n")
            self.err.flush()
            self.shown = False
