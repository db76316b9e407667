"""zelbo tune DESIGN [--quick] [--target-vswr 1.2] [--max-runs N] [-o DIR]:
the design's slots corrected with the solver.

Two factors, one on every slot's computed length and one on every slot's
offset, are adjusted until the simulated input admittance at f0 is real
(the slots resonate at f0) and its real part is 1 (the array is matched):
a quasi-Newton iteration on coupling * (1 / y - 1) (see `residual`).

Each round runs its designs side by side on the cluster.  The first round
runs the design as it is and the length 1 % longer: the slope along the
length is measured, the one along the offset is taken from the slots'
coupling, which grows as sin^2(pi x / a) with the offset x (y scales with
it, real and imaginary part alike).  Each later round runs the Newton
point of the best run so far and, beside it, the same point with the
offset 5 % further in the direction of the step; from then on the slopes
come from a plane fitted through the runs nearest the best one.

DIR/tune.json       one entry per run: factors, S11 and VSWR at f0, best
                    match, y_in(f0)
DIR/runs/runN/      each run's result files
DIR/tuned.toml      the design file with the two factors
DIR/cut_list.csv    the slots of the tuned design as they are cut
DIR/result/         the result files of the final run
"""
import argparse
import fcntl
import json
import math
import os
import shutil
import sys
import time

import numpy as np

import zelbo

from . import cluster, geometry, options, study, summary
from .files import replace_whole
from .resolution import FULL, QUICK
from .run import Interrupted, catch_termination

EXIT_FAILED = 1
EXIT_USAGE = 2
EXIT_REFUSED = 3
EXIT_INTERRUPTED = 130
LENGTH_PROBE = 0.01          # the first round's longer slot
OFFSET_PROBE = 0.05          # the later rounds' second run
MAX_LENGTH_STEP = 0.08       # the most a round changes the length factor
MAX_OFFSET_STEP = 0.40       # ... and the offset factor
BEST_MATCH_TOLERANCE = 0.001  # the best match within 0.1 % of f0


class TuneFailed(Exception):
    pass


class Run:
    def __init__(self, number, length_factor, offset_factor, folder):
        self.number = number
        self.length_factor = length_factor
        self.offset_factor = offset_factor
        self.folder = folder
        self.y = None
        self.vswr_f0 = None
        self.s11_f0_db = None
        self.best_match_ghz = None
        self.seconds = None
        self.round = None

    @property
    def point(self):
        return np.array([self.length_factor, self.offset_factor])

    @property
    def mismatch(self):
        """|S11| at f0."""
        return abs((1 - self.y) / (1 + self.y))

    def entry(self):
        return {
            "run": self.number,
            "round": self.round,
            "length_factor": self.length_factor,
            "offset_factor": self.offset_factor,
            "s11_f0_db": self.s11_f0_db,
            "vswr_f0": self.vswr_f0,
            "best_match_ghz": self.best_match_ghz,
            "y_in_f0": [self.y.real, self.y.imag],
            "seconds": self.seconds,
            "folder": os.path.relpath(self.folder, os.path.dirname(os.path.dirname(self.folder))),
        }

    def line(self):
        return (f"run {self.number}: length x{self.length_factor:.4f}, offset "
                f"x{self.offset_factor:.4f}: S11 at f0 {self.s11_f0_db:.1f} dB, VSWR at f0 "
                f"{self.vswr_f0:.2f}, best match {self.best_match_ghz:.3f} GHz, y_in(f0) "
                f"{self.y.real:.3f} {'+' if self.y.imag >= 0 else '-'} j{abs(self.y.imag):.3f}"
                + ("" if self.seconds is None else f" ({self.seconds:.0f} s)"))


def reached(run, f0_ghz, target_vswr):
    return (run.vswr_f0 <= target_vswr
            and abs(run.best_match_ghz - f0_ghz) <= BEST_MATCH_TOLERANCE * f0_ghz)


# ---------------------------------------------------------------- the steps

def coupling(record, offset_factor):
    """The slots' coupling at an offset factor, against the design's own:
    sin^2(pi O x / a) / sin^2(pi x / a), and its derivative along O."""
    u1 = math.pi * record.offset_x_mm / record.inner_width_mm
    u = u1 * offset_factor
    s = math.sin(u) ** 2 / math.sin(u1) ** 2
    ds = 2 * math.sin(u) * math.cos(u) * u1 / math.sin(u1) ** 2
    return s, ds


def residual(record, run):
    """(Im, Re) of coupling * (z - 1), z = 1 / y the input impedance: zero
    where y = 1.  The impedance, not the admittance, is what moves in a
    straight line with the slot length, also far from resonance (Im z rises
    by about 24 per unit of the length factor on the 4- and 16-slot designs
    and the 5.8 GHz foil design alike, while Im y there even rises with the
    length); and with y growing as the coupling, coupling * z depends on
    the length alone, so the residual is close to a plane in the two
    factors."""
    s, _ = coupling(record, run.offset_factor)
    f = s * (1 / run.y - 1)
    return np.array([f.imag, f.real])


def jacobian(runs, best, record):
    """d residual / d(length factor, offset factor) at the best run: a plane
    through the runs, weighted by their nearness to the best one; where the
    runs do not span both factors, the offset column from the coupling."""
    scale = np.array([LENGTH_PROBE, OFFSET_PROBE])
    d = np.array([(r.point - best.point) / scale for r in runs])
    weights = 1.0 / (1.0 + np.sum(d * d, axis=1))
    X = np.column_stack([np.ones(len(runs)), [r.point - best.point for r in runs]])
    R = np.array([residual(record, r) for r in runs])
    Xw = X * weights[:, None]
    Rw = R * weights[:, None]
    if len(runs) >= 3 and np.linalg.matrix_rank(X, tol=1e-6) == 3:
        coef, *_ = np.linalg.lstsq(Xw, Rw, rcond=None)
        return coef[1:].T
    # along the length only: the secant of the runs, the offset from the coupling
    if np.ptp(X[:, 1]) <= 0:
        raise TuneFailed("the runs do not differ in length: no slope to go by")
    coef, *_ = np.linalg.lstsq(X[:, :2] * weights[:, None], Rw, rcond=None)
    _, ds = coupling(record, best.offset_factor)
    return np.column_stack([coef[1], [0.0, -ds]])


def newton_point(runs, record):
    best = min(runs, key=lambda r: r.mismatch)
    J = jacobian(runs, best, record)
    try:
        step = np.linalg.solve(J, -residual(record, best))
    except np.linalg.LinAlgError:
        raise TuneFailed("the slopes of the runs give no step (a singular Jacobian)") from None
    step[0] = max(-MAX_LENGTH_STEP, min(MAX_LENGTH_STEP, step[0]))
    step[1] = max(-MAX_OFFSET_STEP, min(MAX_OFFSET_STEP, step[1]))
    return best.point + step, step


def plan_round(runs, record, base, left):
    """The points of the next round (at most `left`)."""
    if not runs:
        points = [base, base + np.array([LENGTH_PROBE, 0.0])]
    else:
        point, step = newton_point(runs, record)
        direction = 1.0 if step[1] >= 0 else -1.0
        points = [point, point + np.array([0.0, direction * OFFSET_PROBE])]
    return [np.round(p, 5) for p in points[:left]]


# ---------------------------------------------------------------- the folder

class TuneFolder:
    def __init__(self, path):
        self.path = path
        self.lock = None

    def open(self):
        os.makedirs(self.path, exist_ok=True)
        own = os.path.join(self.path, "tune.json")
        if not os.path.exists(own) and os.listdir(self.path):
            raise study.StudyRefused(f"{self.path} is not empty and holds no tuning "
                                     "(tune.json); name a new folder")
        self.lock = open(os.path.join(self.path, ".tune.lock"), "w")
        try:
            fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            raise study.StudyRefused(f"a tuning is running in {self.path} already") from None
        for name in ("runs", "result", "tune.json", "tuned.toml", "cut_list.csv"):
            study._remove(os.path.join(self.path, name))
        os.makedirs(os.path.join(self.path, "runs"))

    def keep(self, name, files):
        holder = study.StudyFolder(os.path.join(self.path, "runs"))
        d = type("Named", (), {"name": name})()
        holder.keep(d, files)
        return os.path.join(self.path, "runs", name)

    def clean(self):
        study.StudyFolder(os.path.join(self.path, "runs")).clean()

    def close(self):
        if self.lock is not None:
            self.lock.close()
            self.lock = None


def read_run(run):
    with open(os.path.join(run.folder, "summary.json")) as f:
        s = json.load(f)
    run.best_match_ghz = study.figure(s, "best match")
    run.vswr_f0 = study.figure(s, "VSWR at f0")
    run.s11_f0_db = study.figure(s, "S11 at f0")
    run.seconds = s.get("run", {}).get("openems_seconds")
    run.y = study.input_admittance(s)
    if run.y is None or run.vswr_f0 is None or run.best_match_ghz is None:
        raise TuneFailed(f"run {run.number} gave no admittance or match at f0 "
                         f"(see {os.path.join(run.folder, 'summary.json')})")
    return s


def tuned_design_text(base, run):
    lines = ["# tuned with the solver by zelbo tune: the two factors scale every",
             "# slot's computed length and centre offset"]
    for name in study.DESIGN_NAMES:
        lines.append(f"{name} = {study.number_text(base[name])}")
    lines.insert(2 + study.DESIGN_NAMES.index("slots"), f"pattern = \"{base['pattern']}\"")
    lines.append(f"length_factor = {run.length_factor:.5f}".rstrip("0").rstrip("."))
    lines.append(f"offset_factor = {run.offset_factor:.5f}".rstrip("0").rstrip("."))
    return "\n".join(lines) + "\n"


def cut_list_text(record, run):
    antenna = geometry.antenna_from_design(record, run.length_factor, run.offset_factor)
    lines = ["slot,side,centre_from_first_slot_mm,offset_mm,length_mm,width_mm"]
    for k, s in enumerate(antenna.slots, start=1):
        side = "+y" if s.side > 0 else "-y"
        lines.append(f"{k},{side},{s.z_mm:.3f},{s.x_mm:+.3f},{antenna.slot_length_mm:.3f},"
                     f"{antenna.slot_width_mm:.3f}")
    lines.append(f"short circuit,,{antenna.short_z_mm:.3f},,,")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- the loop

def tune(args, base, record, folder, out, err):
    target = args.target_vswr
    f0 = record.freq_ghz
    runs = []
    log = []
    start = np.array([args.length_factor, args.offset_factor])
    started = time.monotonic()
    mesh = (QUICK if args.quick else FULL).name
    err.write(f"zelbo tune: {base['slots']:g} slots \"{base['pattern']}\" at {f0:g} GHz, "
              f"{mesh} mesh, target VSWR at f0 <= {target:g} and best match within "
              f"{BEST_MATCH_TOLERANCE * 100:g} % of f0, at most {args.max_runs} runs\n")
    workers = args.workers or 2
    dask_cluster = cluster.Cluster(workers=workers, scheduler=args.scheduler, retries=args.retries)
    runner = None
    done = None
    try:
        with dask_cluster:
            err.write(f"zelbo tune: running on {dask_cluster.describe()}\n")
            runner = study.Runner(dask_cluster, args.simulator, args.quick, args.threads,
                                  args.retries, err, args.max_steps, args.force)
            number = 0
            rnd = 0
            while done is None and len(runs) < args.max_runs:
                rnd += 1
                points = plan_round(runs, record, start, args.max_runs - len(runs))
                designs = {}
                for p in points:
                    number += 1
                    d = study.Design(base, {"length_factor": float(p[0]),
                                            "offset_factor": float(p[1])})
                    d.name = f"run{number}"
                    designs[d.name] = (d, Run(number, float(p[0]), float(p[1]), None))
                futures = runner.submit([d for d, _ in designs.values()])
                for d, result in runner.results(futures):
                    run = designs[d.name][1]
                    if result["status"] != "done":
                        tail = result.get("log_tail", "").strip().splitlines()[-3:]
                        raise TuneFailed(f"run {run.number} failed: "
                                         + "; ".join([result.get("reason", ""), *tail]))
                    run.folder = folder.keep(d.name, result["files"])
                    read_run(run)
                    run.round = rnd
                for _, run in sorted(designs.values(), key=lambda x: x[1].number):
                    runs.append(run)
                    log.append(run.entry())
                    out.write(run.line() + "\n")
                out.write(f"round {rnd}: {len(runs)} runs, {time.monotonic() - started:.0f} s\n")
                out.flush()
                replace_whole(os.path.join(folder.path, "tune.json"),
                              json.dumps({"design": base, "mesh": mesh, "target_vswr": target,
                                          "runs": log}, indent=2) + "\n")
                hits = [r for r in runs if reached(r, f0, target)]
                if hits:
                    done = min(hits, key=lambda r: r.mismatch)
    except (KeyboardInterrupt, Interrupted) as stop:
        what = "Ctrl+C" if isinstance(stop, KeyboardInterrupt) else str(stop)
        study._stop(runner, dask_cluster, folder)
        err.write(f"\nzelbo tune: stopped ({what}); every simulation ended; "
                  f"{len(runs)} runs are in {os.path.join(folder.path, 'tune.json')}\n")
        return EXIT_INTERRUPTED
    except TuneFailed as failed:
        study._stop(runner, dask_cluster, folder)
        err.write(f"zelbo tune: {failed}\n")
        return EXIT_FAILED
    final = done or min(runs, key=lambda r: r.mismatch)
    return finish(args, base, record, folder, runs, final, done is not None,
                  time.monotonic() - started, out, err)


def finish(args, base, record, folder, runs, final, hit, seconds, out, err):
    path = folder.path
    replace_whole(os.path.join(path, "tuned.toml"), tuned_design_text(base, final))
    replace_whole(os.path.join(path, "cut_list.csv"), cut_list_text(record, final))
    result = os.path.join(path, "result")
    study._remove(result)
    shutil.copytree(final.folder, result)
    with open(os.path.join(final.folder, "summary.json")) as f:
        s = json.load(f)
    table = [(r["figure"], r["unit"], r["zelbo"], r["openems"]) for r in s["table"]]
    length = record.slot_length_mm
    offset = record.offset_x_mm
    out.write(f"{'':<22}{'formula':>10}{'tuned':>10}\n")
    out.write(f"{'slot length (mm)':<22}{length:>10.3f}{length * final.length_factor:>10.3f}"
              f"   x{final.length_factor:.4f}\n")
    out.write(f"{'slot offset (mm)':<22}{offset:>10.3f}{offset * final.offset_factor:>10.3f}"
              f"   x{final.offset_factor:.4f}\n")
    out.write(f"final run {final.number} of {len(runs)} ({seconds:.0f} s in all):\n")
    match = s.get("match", {})
    band = match.get("vswr2_band_ghz")
    first = summary.match_line(record.freq_ghz, {"s11_f0_db": final.s11_f0_db,
                                                 "vswr_f0": final.vswr_f0,
                                                 "f0_matched": bool(match.get("f0_matched"))},
                               None if band is None else tuple(band))
    out.write(summary.table_text(first, table, s.get("notes", [])))
    out.write(f"tuned design in {os.path.join(path, 'tuned.toml')}, cut list in "
              f"{os.path.join(path, 'cut_list.csv')}, results in {result}\n")
    if not hit:
        err.write(f"zelbo tune: the target was not reached in {len(runs)} runs "
                  f"(VSWR at f0 <= {args.target_vswr:g}, best match within "
                  f"{BEST_MATCH_TOLERANCE * 100:g} % of f0); the tuned design is the best run, "
                  f"run {final.number}\n")
        return EXIT_FAILED
    return 0


# ---------------------------------------------------------------- the command

def _vswr(text):
    try:
        value = float(text)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a number: {text!r}") from None
    if not value > 1:
        raise argparse.ArgumentTypeError(f"a VSWR above 1 expected: {text}")
    return value


def parser():
    p = options.parser()
    p.prog = "zelbo tune"
    p.description = ("Correct the slots' length and offset with the solver until "
                     "the antenna is matched at f0.")
    p.add_argument("--target-vswr", type=_vswr, default=1.2, metavar="S",
                   help="the VSWR at f0 to reach (default 1.2)")
    p.add_argument("--max-runs", type=study.positive_int, default=6, metavar="N",
                   help="the most simulations (default 6)")
    study.add_cluster_options(p)
    p.set_defaults(threads=cluster.THREADS_PER_WORKER, output="tune")
    return p


def main(argv, out=sys.stdout, err=sys.stderr):
    args = parser().parse_args(argv)
    if args.max_runs < 2:
        err.write("zelbo tune: --max-runs: at least 2 (the first round has two runs)\n")
        return EXIT_USAGE
    base = study.base_of(args)
    design = study.Design(base, {})
    if design.refusal:
        err.write(f"zelbo tune: {design.refusal}\n")
        return EXIT_REFUSED
    folder = TuneFolder(args.output)
    try:
        catch_termination()
        folder.open()
        return tune(args, base, design.record, folder, out, err)
    except study.StudyRefused as refused:
        err.write(f"zelbo tune: {refused}\n")
        return EXIT_USAGE
    except cluster.ClusterMissing as missing:
        err.write(f"zelbo tune: {missing}\n")
        return EXIT_FAILED
    except (KeyboardInterrupt, Interrupted):
        err.write("\nzelbo tune: stopped\n")
        return EXIT_INTERRUPTED
    except (OSError, ValueError) as e:
        err.write(f"zelbo tune: {e}\n")
        return EXIT_FAILED
    finally:
        folder.close()


if __name__ == "__main__":
    try:
        status = main(sys.argv[1:])
    except KeyboardInterrupt:
        sys.stderr.write("\nzelbo tune: stopped (Ctrl+C) before the first run started\n")
        status = 130
    sys.exit(status)
