"""Four slots at 7 GHz, near the guide's cut-off (6.56 GHz), on the quick
mesh: the guide wavelength is 2.9 times the free-space one, so the slots
stand 1.45 wavelengths apart and the vertical cut has grating lobes at
about +-44 deg.  The figures must describe the band that contains f0 (the
simulated band also has a dip at its edge), and the grating lobes must be
reported.

usage: test_near_cutoff.py ZELBO
"""
import json
import os
import subprocess
import sys
import tempfile

from fullwave_common import design_args, fail, skip_without_openems, threads

zelbo_program = sys.argv[1]
skip_without_openems()

with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "result")
    run = subprocess.run([zelbo_program, "fullwave",
                          *design_args(frequency=7, bandwidth=50, slots=4), "--quick",
                          "--threads", threads(), "-o", out],
                         capture_output=True, text=True, timeout=600)
    print(run.stdout)
    if run.returncode != 0:
        fail(f"status {run.returncode}\n{run.stderr}")
    with open(os.path.join(out, "summary.json")) as f:
        summary = json.load(f)

lines = run.stdout.splitlines()
first = lines[0]
if not first.startswith("at f0 = 7 GHz: S11 ") or "VSWR" not in first:
    fail(f"the first line is not the match at f0: {first}")
match = summary["match"]
sim = {row["figure"]: row["openems"] for row in summary["table"]}
if match["f0_matched"]:
    lo, hi = match["vswr2_band_ghz"]
    if not lo <= 7 <= hi:
        fail(f"the VSWR-2 band {lo} to {hi} GHz does not contain f0")
    if not lo <= sim["best match"] <= hi:
        fail(f"the best match {sim['best match']} GHz lies outside the band {lo} to {hi}")
    if f"matched from {lo:.3f}" not in first:
        fail(f"the first line does not give the band: {first}")
else:
    if "f0 not matched: VSWR" not in first or "nearest matched band" not in first:
        fail(f"f0 is not matched, and the first line does not say so: {first}")
grating = [l for l in lines if l.startswith("grating lobe:")]
if not grating or not match["grating_lobe"]:
    fail("no grating lobe reported")
if not 35 <= abs(match["highest_lobe_deg"]) <= 55:
    fail(f"the grating lobe lies at {match['highest_lobe_deg']} deg, not near +-44")
if sim["highest side lobe"] < -6 or sim["highest side lobe"] <= sim["first side lobe"] - 0.05 \
        and sim["first side lobe"] >= -6:
    fail(f"highest side lobe {sim['highest side lobe']} dB, first {sim['first side lobe']} dB")
print(f"ok: {first}; {grating[0]}")
