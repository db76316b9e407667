"""zelbo tune on the 4-slot quick case: the real program, openEMS, a local
Dask cluster of two workers.  It reaches its target within six runs; the
tuned design file, the cut list and the last run's results agree with the
runs; the admittance read off the port agrees with the driver's S11, and a
longer slot lowers Im y_in(f0) (the sign the tuning relies on).

usage: test_tune_quick.py ZELBO PYTHON_DIR
"""
import csv
import json
import os
import subprocess
import sys
import tempfile
import tomllib

from fullwave_common import PYTHON, SKIP, design_args, fail, skip_without_openems, threads, GUIDE

zelbo_program, python_dir = sys.argv[1], sys.argv[2]
skip_without_openems()
if subprocess.run([PYTHON, "-c", "import distributed"], capture_output=True).returncode:
    print("skipped: Dask distributed is not installed; apt-get install python3-distributed")
    sys.exit(SKIP)
sys.path.insert(0, python_dir)
import zelbo  # noqa: E402

record = zelbo.design(**{**GUIDE, "slots": 4})

with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "tuned")
    run = subprocess.run([zelbo_program, "tune", *design_args(slots=4), "--quick",
                          "--workers", "2", "--threads", threads(), "-o", out],
                         capture_output=True, text=True, timeout=900)
    print(run.stdout)
    print("\n".join(line for line in run.stderr.splitlines() if "] time step" not in line))
    if run.returncode != 0:
        fail(f"zelbo tune ended with status {run.returncode}")
    with open(os.path.join(out, "tune.json")) as f:
        runs = json.load(f)["runs"]
    if not 2 <= len(runs) <= 6:
        fail(f"{len(runs)} runs, not 2 to 6")
    if max(r["round"] for r in runs) > 3:
        fail("more than three rounds")
    if "run 1: length x1.0000, offset x1.0000" not in run.stdout:
        fail("the first run is not the design as it is")
    with open(os.path.join(out, "tuned.toml"), "rb") as f:
        tuned = tomllib.load(f)
    final = [r for r in runs if abs(r["length_factor"] - tuned["length_factor"]) < 1e-5
             and abs(r["offset_factor"] - tuned["offset_factor"]) < 1e-5]
    if not final:
        fail(f"the tuned design {tuned} is none of the runs")
    final = final[0]
    if final["vswr_f0"] > 1.2:
        fail(f"the tuned design has VSWR {final['vswr_f0']:.2f} at f0")
    if abs(final["best_match_ghz"] - record.freq_ghz) > 0.001 * record.freq_ghz:
        fail(f"the tuned design's best match {final['best_match_ghz']:.4f} GHz is not within "
             "0.1 % of f0")
    for name in ("frequency", "wall", "width", "height", "bandwidth", "slots"):
        if abs(tuned[name] - GUIDE.get(name, 4)) > 1e-9:
            fail(f"tuned.toml: {name} = {tuned[name]}")

    # The measured sign: the second run is the first with the slots 1 % longer.
    first, longer = runs[0], runs[1]
    if abs(longer["length_factor"] - 1.01) > 1e-9 or longer["offset_factor"] != 1:
        fail(f"the second run is not the 1 % longer slot: {longer}")
    slope = (longer["y_in_f0"][1] - first["y_in_f0"][1]) / 0.01
    if not slope < 0:
        fail(f"Im y_in(f0) does not fall with a longer slot: {slope:+.2f} per unit factor")
    # y from the port records against the driver's S11 at f0
    for r in runs:
        y = complex(*r["y_in_f0"])
        s = abs((1 - y) / (1 + y))
        if abs((1 + s) / (1 - s) - r["vswr_f0"]) > 0.005:
            fail(f"run {r['run']}: VSWR {r['vswr_f0']} and y_in(f0) {y} disagree")

    with open(os.path.join(out, "cut_list.csv"), newline="") as f:
        slots = [row for row in csv.DictReader(f) if row["slot"].isdigit()]
    if len(slots) != 4:
        fail(f"the cut list has {len(slots)} slots")
    length = record.slot_length_mm * tuned["length_factor"]
    offset = record.offset_x_mm * tuned["offset_factor"]
    for row in slots:
        if abs(float(row["length_mm"]) - length) > 0.0006 or \
                abs(abs(float(row["offset_mm"])) - offset) > 0.0006:
            fail(f"cut list row {row} is not the tuned length {length:.3f} mm and offset "
                 f"{offset:.3f} mm")
    # the tuned design file as every command reads it
    calc = subprocess.run([zelbo_program, "calc", "--json", "--design",
                           os.path.join(out, "tuned.toml")], capture_output=True, text=True)
    if calc.returncode != 0:
        fail(f"zelbo calc does not read tuned.toml: {calc.stderr}")
    values = json.loads(calc.stdout)
    if abs(values["slot_length_mm"] - length) > 0.0006 or abs(values["offset_x_mm"] - offset) > 0.0006:
        fail(f"zelbo calc gives {values['slot_length_mm']} mm and {values['offset_x_mm']} mm "
             "for the tuned design, not the cut list's")
    with open(os.path.join(out, "result", "summary.json")) as f:
        design = json.load(f)["design"]
    if abs(design["length_factor"] - tuned["length_factor"]) > 1e-9:
        fail("result/ is not the tuned run")
print(f"ok: tuned in {len(runs)} runs: length x{tuned['length_factor']}, offset "
      f"x{tuned['offset_factor']}, VSWR at f0 {final['vswr_f0']:.2f}, best match "
      f"{final['best_match_ghz']:.3f} GHz; Im y_in(f0) {slope / 100:+.3f} per 1 % of length")
