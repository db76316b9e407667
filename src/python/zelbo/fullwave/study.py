"""zelbo fullwave DESIGN --vary NAME=FROM:TO:STEP ... -o STUDY: every
combination of the varied values simulated, as tasks on a Dask cluster.

STUDY/study.json   the base design, the varied values, the mesh, the version
STUDY/study.csv    one row per design with its status (done, failed,
                   refused, or not run when the study was stopped),
                   rewritten whole after each design
STUDY/NAME/        the result files of a design, written as NAME.partial/
                   and renamed when whole

Running the same command again goes on where the study stopped: designs
whose folder is there are kept, failed ones run again.
"""
import argparse
import csv
import fcntl
import io
import itertools
import json
import math
import os
import shlex
import shutil
import signal
import sys
import time
import uuid

import zelbo

from . import calculator, cluster, options
from .files import replace_whole
from .resolution import FULL, QUICK
from .run import Interrupted, catch_termination

EXIT_FAILED = 1
EXIT_USAGE = 2
EXIT_INTERRUPTED = 130
MAX_DESIGNS = 10000
FACTORS = ("length_factor", "offset_factor")
DESIGN_NAMES = options.NUMBER_KEYWORDS
# The figures of a design's row, from its summary.json table.
FIGURES = (
    ("best_match_ghz", "best match"),
    ("s11_f0_db", "S11 at f0"),
    ("vswr_f0", "VSWR at f0"),
    ("vswr2_bandwidth_mhz", "VSWR-2 bandwidth"),
    ("directivity_dbi", "directivity at f0"),
    ("realised_gain_dbi", "realised gain at f0"),
    ("vertical_3db_deg", "vertical 3 dB width"),
    ("side_lobe_db", "first side lobe"),
)


class StudyRefused(Exception):
    """The study cannot start (a folder that is not the study's, a changed
    base design, a study running already)."""


# ---------------------------------------------------------------- the values

def parse_vary(text):
    """NAME=FROM:TO:STEP as `zelbo sweep` reads it: (name, values)."""
    where = f"--vary {text}"
    name, equals, rest = text.partition("=")
    if not equals:
        raise StudyRefused(f"{where}: NAME=FROM:TO:STEP expected")
    if name not in DESIGN_NAMES + FACTORS:
        raise StudyRefused(f"{where}: no design value \"{name}\"")
    parts = rest.split(":")
    if len(parts) != 3:
        raise StudyRefused(f"{where}: NAME=FROM:TO:STEP expected")
    try:
        start, stop, step = (float(p) for p in parts)
    except ValueError:
        raise StudyRefused(f"{where}: not a number") from None
    steps = (stop - start) / step if step else math.nan
    if not math.isfinite(steps) or steps < -1e-9:
        raise StudyRefused(f"{where}: the step must lead from FROM to TO")
    count = math.floor(steps * (1 + 1e-12) + 1e-9) + 1
    if count > MAX_DESIGNS:
        raise StudyRefused(f"{where}: more than {MAX_DESIGNS} values")
    return name, [float(repr(start + i * step)) for i in range(count)]


def number_text(value):
    """The shortest text that reads back as the value (4, 1.01, 9.95)."""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def design_name(changes):
    return ",".join(f"{k}={number_text(v)}" for k, v in changes.items())


class Design:
    """One design of the study: its changes to the base, its options."""

    def __init__(self, base, changes):
        self.changes = dict(changes)
        self.name = design_name(changes) if changes else "base"
        values = dict(base, **changes)
        self.design_options = {k: values[k] for k in (*DESIGN_NAMES, "pattern")}
        self.length_factor = values.get("length_factor", 1.0)
        self.offset_factor = values.get("offset_factor", 1.0)
        self.record = None
        self.refusal = None
        try:
            self.record = calculator.design(self.design_options)
        except zelbo.DesignRefused as refused:
            self.refusal = f"{refused.field}: {refused.reason}"

    def arguments(self):
        args = []
        for name, value in self.design_options.items():
            args += [f"--{name}", value if name == "pattern" else number_text(value)]
        args += ["--length-factor", number_text(self.length_factor),
                 "--offset-factor", number_text(self.offset_factor)]
        return args

    def cost(self, quick):
        """The work of the simulation, roughly: cells (the antenna's length
        and cross-section in wavelengths) times time steps (the slots'
        band); for submitting the expensive designs first."""
        r = self.record
        n = max(1, int(r.slot_count + 1e-9))
        lam = r.lambda0_mm
        length = (n * r.lambda_g_mm / 2 + 2 * r.lambda_g_mm + lam) / lam
        cross = (r.outer_width_mm + lam) * (r.outer_height_mm + lam) / lam ** 2
        fine = 1 if quick else (FULL.cells_per_wavelength / QUICK.cells_per_wavelength) ** 4
        return length * cross * (n + 4) * fine


def designs_of(base, ranges):
    names = [name for name, _ in ranges]
    return [Design(base, dict(zip(names, combo)))
            for combo in itertools.product(*(values for _, values in ranges))]


# ---------------------------------------------------------------- the folder

def study_record(base, ranges, quick, threads):
    varied = {name for name, _ in ranges}
    return {
        # the base without the values the study varies
        "base": {k: v for k, v in base.items() if k not in varied},
        "varied": {name: values for name, values in ranges},
        "mesh": (QUICK if quick else FULL).name,
        "threads": threads,
        "version": zelbo_version(),
    }


def zelbo_version():
    try:
        from importlib.metadata import version
        return version("zelbo")
    except Exception:   # noqa: BLE001 - not installed as a distribution
        return "1.0.0"


class StudyFolder:
    """The study's folder: made by the study or holding its study.json, and
    locked while a study runs in it."""

    def __init__(self, path):
        self.path = path
        self.lock = None

    def open(self, record):
        os.makedirs(self.path, exist_ok=True)
        own = os.path.join(self.path, "study.json")
        if not os.path.exists(own) and os.listdir(self.path):
            raise StudyRefused(f"{self.path} is not empty and holds no study "
                               "(study.json); name a new folder")
        self.lock = open(os.path.join(self.path, ".study.lock"), "w")
        try:
            fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            raise StudyRefused(f"a study is running in {self.path} already") from None
        if os.path.exists(own):
            with open(own) as f:
                earlier = json.load(f)
            for key, what in (("base", "base design"), ("mesh", "mesh")):
                if earlier.get(key) != record[key]:
                    raise StudyRefused(
                        f"{self.path} holds a study of another {what} "
                        f"({_difference(earlier.get(key), record[key])}); "
                        "name a new folder for this one")
        replace_whole(own, json.dumps(record, indent=2) + "\n")
        for name in os.listdir(self.path):
            if name.endswith(".partial") or name.endswith(".failed.log"):
                _remove(os.path.join(self.path, name))

    def done(self, design):
        return os.path.exists(os.path.join(self.path, design.name, "summary.json"))

    def keep(self, design, files):
        """The design's files as NAME.partial/, renamed to NAME/ when whole."""
        partial = os.path.join(self.path, design.name + ".partial")
        final = os.path.join(self.path, design.name)
        _remove(partial)
        for rel, data in files.items():
            target = os.path.normpath(os.path.join(partial, rel))
            if not target.startswith(partial + os.sep):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)
        _remove(final)
        os.rename(partial, final)

    def keep_log(self, design, files):
        if "run.log" in files:
            replace_whole(os.path.join(self.path, design.name + ".failed.log"),
                          files["run.log"])

    def clean(self):
        for name in os.listdir(self.path):
            if name.endswith(".partial"):
                _remove(os.path.join(self.path, name))

    def close(self):
        if self.lock is not None:
            self.lock.close()
            self.lock = None


def _difference(old, new):
    if isinstance(old, dict) and isinstance(new, dict):
        changed = [f"{k} {old.get(k)} -> {new.get(k)}" for k in new if old.get(k) != new.get(k)]
        return ", ".join(changed)
    return f"{old} -> {new}"


def _remove(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.unlink(path)


# ---------------------------------------------------------------- the table

def figures_of(folder):
    """The row's figures from a design's folder."""
    row = {}
    try:
        with open(os.path.join(folder, "summary.json")) as f:
            summary = json.load(f)
    except (OSError, ValueError):
        return row
    for key, label in FIGURES:
        row[key] = figure(summary, label)
    row["openems_seconds"] = summary.get("run", {}).get("openems_seconds")
    y = input_admittance(summary)
    if y is not None:
        row["y_in_f0_re"], row["y_in_f0_im"] = y.real, y.imag
    return row


def figure(summary, label):
    """A simulated figure of summary.json's table by its label (the match
    rows carry a note such as ", nearest matched band" where f0 is not
    matched)."""
    for r in summary.get("table", []):
        name = r.get("figure", "")
        if name == label or name.startswith(label + ","):
            return r.get("openems")
    return None


def input_admittance(summary):
    """y_in(f0) of summary.json, or None."""
    y = summary.get("match", {}).get("input_admittance_f0")
    if not isinstance(y, dict) or y.get("re") is None or y.get("im") is None:
        return None
    return complex(y["re"], y["im"])


def write_table(path, designs, varied, rows):
    columns = ["design", "status", *varied, *(k for k, _ in FIGURES),
               "y_in_f0_re", "y_in_f0_im", "openems_seconds", "reason"]
    text = io.StringIO()
    w = csv.writer(text, lineterminator="\n")
    w.writerow(columns)
    for d in designs:
        row = rows.get(d.name, {"status": "not run"})
        cells = [d.name, row.get("status", "")]
        cells += [number_text(d.changes[n]) for n in varied]
        for key in columns[2 + len(varied):]:
            value = row.get(key)
            cells.append("" if value is None else
                         (f"{value:.6g}" if isinstance(value, float) else value))
        w.writerow(cells)
    replace_whole(path, text.getvalue())


# ---------------------------------------------------------------- running

def simulation_command(simulator, design, quick, threads, max_steps=None, force=False):
    program = shlex.split(simulator) if simulator else ["/usr/bin/python3", "-m", "zelbo.fullwave"]
    command = program + design.arguments() + ["--threads", str(threads)]
    if max_steps:
        command += ["--max-steps", str(max_steps)]
    if force:
        command.append("--force")
    return command + (["--quick"] if quick else [])


class Runner:
    """Runs designs on a cluster, one Dask task each, and hands back each
    result as it completes; `stop()` ends them all."""

    def __init__(self, dask_cluster, simulator, quick, threads, retries, err,
                 max_steps=None, force=False):
        from distributed import Event
        self.cluster = dask_cluster
        self.client = dask_cluster.client
        self.simulator = simulator
        self.quick = quick
        self.threads = threads
        self.retries = retries
        self.err = err
        self.max_steps = max_steps
        self.force = force
        token = uuid.uuid4().hex[:12]
        self.stop_name = f"zelbo-stop-{token}"
        self.topic = f"zelbo-progress-{token}"
        self.stop_event = Event(self.stop_name, client=self.client)
        self.client.subscribe_topic(self.topic, self._progress)
        self.running = {}

    def _progress(self, event):
        _, message = event
        try:
            self.err.write(f"  [{message['design']}] {message['line']}\n")
            self.err.flush()
        except (OSError, ValueError, KeyError, TypeError):
            pass

    def submit(self, designs):
        """{future: design}, the expensive ones first."""
        from . import study_task
        futures = {}
        for d in sorted(designs, key=lambda d: -d.cost(self.quick)):
            command = simulation_command(self.simulator, d, self.quick, self.threads,
                                         self.max_steps, self.force)
            future = self.client.submit(
                study_task.run_design, d.name, command, self.stop_name, self.topic,
                key=f"zelbo-{d.name}-{uuid.uuid4().hex[:8]}", pure=False,
                priority=int(d.cost(self.quick)), retries=self.retries)
            futures[future] = d
        return futures

    def results(self, futures):
        """(design, result dict) as each completes; a task that failed (its
        worker died too often) gives a "failed" result."""
        from distributed import as_completed
        for future in as_completed(list(futures)):
            d = futures[future]
            try:
                result = future.result()
            except Exception as e:   # noqa: BLE001 - every fault is a row
                name = type(e).__name__
                reason = ("its worker died while running it, "
                          f"{self.retries + 1} times" if name == "KilledWorker"
                          else f"{name}: {e}")
                result = {"status": "failed", "reason": reason, "files": {}, "log_tail": ""}
            yield d, result

    def stop(self):
        try:
            self.stop_event.set()
        except Exception:   # noqa: BLE001 - the scheduler may be gone
            pass


def run_study(args, base, ranges, out, err):
    quick = args.quick
    designs = designs_of(base, ranges)
    varied = [name for name, _ in ranges]
    names = [d.name for d in designs]
    if len(set(names)) != len(names):
        raise StudyRefused("--vary: a value is varied twice")
    folder = StudyFolder(args.output)
    folder.open(study_record(base, ranges, quick, args.threads))
    table = os.path.join(args.output, "study.csv")
    rows = {}
    todo = []
    for d in designs:
        if d.refusal:
            rows[d.name] = {"status": "refused", "reason": d.refusal}
        elif folder.done(d):
            rows[d.name] = dict(figures_of(os.path.join(args.output, d.name)), status="done")
        else:
            todo.append(d)
    write_table(table, designs, varied, rows)
    kept = sum(1 for r in rows.values() if r["status"] == "done")
    workers = args.workers or min(len(todo), cluster.default_workers(args.threads)) or 1
    dask_cluster = cluster.Cluster(workers=workers, scheduler=args.scheduler,
                                   retries=args.retries)
    err.write(f"zelbo fullwave: study of {len(designs)} designs in {args.output} "
              f"({kept} done before, {len(rows) - kept} refused, {len(todo)} to run), "
              f"{(QUICK if quick else FULL).name} mesh, {args.threads} threads each\n")
    err.flush()
    if not todo:
        folder.close()
        return _finish(designs, rows, args.output, out)
    started = time.monotonic()
    runner = None
    try:
        with dask_cluster:
            err.write(f"zelbo fullwave: running on {dask_cluster.describe()}\n")
            runner = Runner(dask_cluster, args.simulator, quick, args.threads,
                            args.retries, err, args.max_steps, args.force)
            futures = runner.submit(todo)
            finished = 0
            for d, result in runner.results(futures):
                finished += 1
                status = result["status"]
                if status == "done":
                    folder.keep(d, result["files"])
                    rows[d.name] = dict(figures_of(os.path.join(args.output, d.name)),
                                        status="done")
                else:
                    folder.keep_log(d, result.get("files", {}))
                    reason = result.get("reason", status)
                    tail = result.get("log_tail", "").strip().splitlines()[-3:]
                    rows[d.name] = {"status": "failed",
                                    "reason": "; ".join([reason, *tail])}
                write_table(table, designs, varied, rows)
                seconds = result.get("seconds")
                took = "" if seconds is None else f" in {seconds:.0f} s"
                err.write(f"zelbo fullwave: {d.name} {rows[d.name]['status']}{took}; "
                          f"{finished} of {len(todo)} finished "
                          f"({time.monotonic() - started:.0f} s)\n")
                err.flush()
    except (KeyboardInterrupt, Interrupted) as stop:
        what = "Ctrl+C" if isinstance(stop, KeyboardInterrupt) else str(stop)
        _stop(runner, dask_cluster, folder)
        write_table(table, designs, varied, rows)
        done = sum(1 for r in rows.values() if r["status"] == "done")
        err.write(f"\nzelbo fullwave: stopped ({what}); every simulation ended. "
                  f"{done} of {len(designs)} designs done, the table is in {table}; "
                  "the same command goes on from there\n")
        return EXIT_INTERRUPTED
    except OSError as e:
        _stop(runner, dask_cluster, folder)
        write_table(table, designs, varied, rows)
        err.write(f"zelbo fullwave: {e}\n")
        return EXIT_FAILED
    except Exception as e:   # noqa: BLE001 - a lost scheduler, a comm fault
        _stop(runner, dask_cluster, folder)
        write_table(table, designs, varied, rows)
        err.write(f"zelbo fullwave: the study lost its cluster ({type(e).__name__}: {e}); "
                  f"what was complete is kept, the table is in {table}\n")
        return EXIT_FAILED
    finally:
        folder.close()
    return _finish(designs, rows, args.output, out)


def _stop(runner, dask_cluster, folder):
    # Ctrl+C again while stopping would leave simulations running.
    previous = signal.signal(signal.SIGINT, signal.SIG_IGN)
    try:
        if runner is not None:
            runner.stop()
        dask_cluster.close()
        folder.clean()
    finally:
        signal.signal(signal.SIGINT, previous)


def _finish(designs, rows, folder, out):
    counts = {}
    for d in designs:
        status = rows.get(d.name, {}).get("status", "not run")
        counts[status] = counts.get(status, 0) + 1
    summary = ", ".join(f"{n} {s}" for s, n in counts.items())
    out.write(f"study of {len(designs)} designs: {summary}; table in "
              f"{os.path.join(folder, 'study.csv')}\n")
    return 0 if counts.get("failed", 0) == 0 else EXIT_FAILED


# ---------------------------------------------------------------- the command

def add_cluster_options(p):
    c = p.add_argument_group("cluster")
    g = c.add_mutually_exclusive_group()
    g.add_argument("--workers", type=positive_int, metavar="N",
                   help="simulations side by side on a local Dask cluster "
                        "(default: as many as the cores allow)")
    g.add_argument("--scheduler", metavar="ADDRESS",
                   help="a running Dask scheduler, e.g. tcp://127.0.0.1:8786")
    c.add_argument("--retries", type=_count, default=2, metavar="K",
                   help="how often a design whose worker died runs again (default 2)")
    c.add_argument("--simulator", metavar="COMMAND",
                   help="the program run for each design in place of "
                        "python3 -m zelbo.fullwave, with the same options")


positive_int = options.number_type(int, 1, None, "not a whole number: {text!r}", "must be at least 1: {text}")
_count = options.number_type(int, 0, None, "not a whole number: {text!r}", "must not be negative: {text}")


def parser():
    p = options.parser()
    p.prog = "zelbo fullwave"
    p.add_argument("--vary", action="append", required=True, metavar="NAME=FROM:TO:STEP",
                   help="vary a design value or length_factor / offset_factor "
                        "(the last --vary fastest)")
    add_cluster_options(p)
    p.set_defaults(threads=cluster.THREADS_PER_WORKER)
    return p


def base_of(args):
    base = {name: getattr(args, name) for name in DESIGN_NAMES}
    base["pattern"] = args.pattern
    base["length_factor"] = args.length_factor
    base["offset_factor"] = args.offset_factor
    return base


def main(argv, out=sys.stdout, err=sys.stderr):
    args = parser().parse_args(argv)
    if args.output == "fullwave":
        args.output = "study"
    try:
        ranges = [parse_vary(text) for text in args.vary]
        catch_termination()
        return run_study(args, base_of(args), ranges, out, err)
    except StudyRefused as refused:
        err.write(f"zelbo fullwave: {refused}\n")
        return EXIT_USAGE
    except cluster.ClusterMissing as missing:
        err.write(f"zelbo fullwave: {missing}\n")
        return EXIT_FAILED
    except (KeyboardInterrupt, Interrupted):
        err.write("\nzelbo fullwave: stopped before the study began\n")
        return EXIT_INTERRUPTED
