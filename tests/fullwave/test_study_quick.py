"""A real study, zelbo fullwave --vary slots=4:6:2 --quick on a two-worker
local Dask cluster, against single zelbo fullwave runs of the same designs:
the rows are the single runs' figures when both end at the same step.

usage: test_study_quick.py ZELBO
"""
import csv
import json
import os
import subprocess
import sys
import tempfile

from fullwave_common import PYTHON, SKIP, design_args, fail, skip_without_openems, threads

zelbo_program = sys.argv[1]
skip_without_openems()
if subprocess.run([PYTHON, "-c", "import distributed"], capture_output=True).returncode:
    print("skipped: Dask distributed is not installed; apt-get install python3-distributed")
    sys.exit(SKIP)

# openEMS checks its energy criterion only every few seconds of wall time,
# so a run that ends by it stops at a step that depends on the machine's load
# and its figures move with that step (doc/validation.md).  Both sides here
# stop at the same cap, below the step where the energy criterion can be met
# (4 slots reach it after about 2,600 steps on this mesh), so the same model
# gives the same time signals and the rows must equal the single runs.
MAX_STEPS = "2000"
COLUMN = {"best match": "best_match_ghz", "S11 at f0": "s11_f0_db",
          "VSWR-2 bandwidth": "vswr2_bandwidth_mhz", "directivity at f0": "directivity_dbi",
          "vertical 3 dB width": "vertical_3db_deg"}


def same(kept, b):
    """b rounded to the decimals the study's table kept in the text kept."""
    decimals = len(kept.partition(".")[2])
    return abs(float(kept) - b) <= 0.5001 * 10.0 ** -decimals


with tempfile.TemporaryDirectory() as scratch:
    study = os.path.join(scratch, "study")
    run = subprocess.run([zelbo_program, "fullwave", *design_args(slots=16), "--quick",
                          "--vary", "slots=4:6:2", "--workers", "2", "--threads", threads(),
                          "--max-steps", MAX_STEPS,
                          "-o", study], capture_output=True, text=True, timeout=900)
    print(run.stdout)
    print("\n".join(line for line in run.stderr.splitlines() if "] time step" not in line))
    if run.returncode != 0:
        fail(f"the study ended with status {run.returncode}")
    with open(os.path.join(study, "study.csv"), newline="") as f:
        rows = {r["design"]: r for r in csv.DictReader(f)}
    if sorted(rows) != ["slots=4", "slots=6"] or {r["status"] for r in rows.values()} != {"done"}:
        fail(f"the study's rows: {rows}")
    for slots in (4, 6):
        single = os.path.join(scratch, f"single{slots}")
        one = subprocess.run([zelbo_program, "fullwave", *design_args(slots=slots), "--quick",
                              "--threads", threads(), "--max-steps", MAX_STEPS, "-o", single],
                             capture_output=True, text=True, timeout=600)
        if one.returncode != 0:
            fail(f"zelbo fullwave --slots {slots} ended with status {one.returncode}: {one.stderr}")
        with open(os.path.join(single, "summary.json")) as f:
            alone = {r["figure"]: r["openems"] for r in json.load(f)["table"]}
        row = rows[f"slots={slots}"]
        for figure, column in COLUMN.items():
            a, b = row[column], alone[figure]
            if not same(a, b):
                fail(f"{slots} slots, {figure}: {a!r} in the study, {b!r} alone")
            print(f"{slots} slots, {figure}: study {a}, alone {b:.6g}")
        if not os.path.exists(os.path.join(study, f"slots={slots}", "s11.png")):
            fail(f"the study kept no s11.png for {slots} slots")
print("ok: the study's rows agree with single runs")
