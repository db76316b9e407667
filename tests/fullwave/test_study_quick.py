"""A real study, zelbo fullwave --vary slots=4:6:2 --quick on a two-worker
local Dask cluster, against single zelbo fullwave runs of the same designs:
the rows agree within the run-to-run spread of the quick mesh.

usage: test_study_quick.py ZELBO
"""
import csv
import json
import os
import subprocess
import sys
import tempfile

from fullwave_common import PYTHON, SKIP, design_args, fail, skip_without_openems

zelbo_program = sys.argv[1]
skip_without_openems()
if subprocess.run([PYTHON, "-c", "import distributed"], capture_output=True).returncode:
    print("skipped: Dask distributed is not installed; apt-get install python3-distributed")
    sys.exit(SKIP)

# How far two quick runs of the same model may differ: openEMS checks its
# end criterion only every few seconds of wall time, so a run on a busier
# machine goes on a little longer (doc/validation.md); the fitted best match
# of the broad dip of 4 slots moves most, 10.133 to 10.152 GHz in four quick
# runs of the same design, and its VSWR-2 band by up to 20 MHz of about
# 780 between a study's run and a single one on a loaded machine.
SPREAD = {"best match": 0.025, "S11 at f0": 1.0, "VSWR-2 bandwidth": 30.0,
          "directivity at f0": 0.05, "vertical 3 dB width": 0.05}
COLUMN = {"best match": "best_match_ghz", "S11 at f0": "s11_f0_db",
          "VSWR-2 bandwidth": "vswr2_bandwidth_mhz", "directivity at f0": "directivity_dbi",
          "vertical 3 dB width": "vertical_3db_deg"}

with tempfile.TemporaryDirectory() as scratch:
    study = os.path.join(scratch, "study")
    run = subprocess.run([zelbo_program, "fullwave", *design_args(slots=16), "--quick",
                          "--vary", "slots=4:6:2", "--workers", "2", "--threads", "3",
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
                              "--threads", "3", "-o", single],
                             capture_output=True, text=True, timeout=600)
        if one.returncode != 0:
            fail(f"zelbo fullwave --slots {slots} ended with status {one.returncode}: {one.stderr}")
        with open(os.path.join(single, "summary.json")) as f:
            alone = {r["figure"]: r["openems"] for r in json.load(f)["table"]}
        row = rows[f"slots={slots}"]
        for figure, spread in SPREAD.items():
            a, b = float(row[COLUMN[figure]]), alone[figure]
            if abs(a - b) > spread:
                fail(f"{slots} slots, {figure}: {a:g} in the study, {b:g} alone "
                     f"(more than {spread:g} apart)")
            print(f"{slots} slots, {figure}: study {a:.4g}, alone {b:.4g}")
        if not os.path.exists(os.path.join(study, f"slots={slots}", "s11.png")):
            fail(f"the study kept no s11.png for {slots} slots")
print("ok: the study's rows agree with single runs")
