"""zelbo fullwave --quick on a 4-slot design: the real program, the real
openEMS, physics checked against ZELBO's own figures (not digits).

usage: test_quick_4_slots.py ZELBO PYTHON_DIR
"""
import csv
import json
import os
import subprocess
import sys
import tempfile

from fullwave_common import design_args, fail, skip_without_openems, threads, GUIDE

zelbo_program, python_dir = sys.argv[1], sys.argv[2]
skip_without_openems()
sys.path.insert(0, python_dir)
import zelbo  # noqa: E402

record = zelbo.design(**{**GUIDE, "slots": 4})

with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "result")
    run = subprocess.run([zelbo_program, "fullwave", *design_args(slots=4), "--quick",
                          "--threads", threads(), "-o", out],
                         capture_output=True, text=True, timeout=600)
    print(run.stdout)
    print(run.stderr)
    if run.returncode != 0:
        fail(f"zelbo fullwave ended with status {run.returncode}")
    if "time step" not in run.stderr or "energy" not in run.stderr:
        fail("no progress line with the time steps and the energy")

    for name, columns in (("s11.csv", 3), ("vertical.csv", 2), ("azimuth.csv", 2)):
        with open(os.path.join(out, name)) as f:
            rows = list(csv.reader(f))
        if len(rows) < 100 or any(len(r) != columns for r in rows):
            fail(f"{name} is not a whole table of {columns} columns")
        [float(v) for r in rows[1:] for v in r]
    for name in ("vertical.png", "s11.png"):
        with open(os.path.join(out, name), "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                fail(f"{name} is not a PNG")
    if not os.path.getsize(os.path.join(out, "model.xml")):
        fail("no model file")

    with open(os.path.join(out, "summary.json")) as f:
        summary = json.load(f)
    sim = {row["figure"]: row["openems"] for row in summary["table"]}

    # The simulated S11 as Touchstone, laid over the circuit model.
    s1p = os.path.join(out, "s11.s1p")
    if os.path.exists(s1p):
        png = os.path.join(scratch, "compare.png")
        compare = subprocess.run([zelbo_program, "response", *design_args(slots=4), "--compare", s1p,
                                  "--png", png], capture_output=True, text=True, timeout=60)
        print(compare.stdout, compare.stderr)
        if compare.returncode != 0:
            fail(f"zelbo response --compare s11.s1p ended with status {compare.returncode}")
        lines = compare.stdout.splitlines()
        if len(lines) != 2 or not lines[0].startswith("model: best match") or \
                not lines[1].startswith(s1p + ": best match"):
            fail("zelbo response --compare does not print the model's and the file's figures")
        with open(png, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                fail("zelbo response --compare wrote no PNG")
    else:
        print("this zelbo fullwave writes no s11.s1p: --compare is checked on the fixture of the Python tests")

best = sim["best match"]
if abs(best - record.freq_ghz) > 0.03 * record.freq_ghz:
    fail(f"best match {best:.3f} GHz is not within 3 % of f0 = {record.freq_ghz} GHz")
width = sim["vertical 3 dB width"]
if abs(width - record.beamwidth_deg) > 0.10 * record.beamwidth_deg:
    fail(f"vertical 3 dB width {width:.2f} deg is not within 10 % of ZELBO's "
         f"{record.beamwidth_deg:.2f} deg")
directivity = sim["directivity at f0"]
if abs(directivity - record.gain_dbi) > 1.5:
    fail(f"directivity {directivity:.2f} dBi is not within 1.5 dB of ZELBO's gain "
         f"{record.gain_dbi:.2f} dBi")
print(f"ok: best match {best:.3f} GHz, 3 dB width {width:.2f} deg "
      f"(ZELBO {record.beamwidth_deg:.2f}), directivity {directivity:.2f} dBi "
      f"(ZELBO {record.gain_dbi:.2f})")
