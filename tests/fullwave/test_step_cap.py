"""A run whose step cap is set low (--max-steps) says that it stopped at
the cap before its energy criterion, in its table and in summary.json.

usage: test_step_cap.py ZELBO
"""
import json
import os
import subprocess
import sys
import tempfile

from fullwave_common import design_args, fail, skip_without_openems, threads

zelbo_program = sys.argv[1]
skip_without_openems()

CAP = 600
with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "result")
    run = subprocess.run([zelbo_program, "fullwave", *design_args(slots=2), "--quick",
                          "--threads", threads(), "--max-steps", str(CAP), "-o", out],
                         capture_output=True, text=True, timeout=600)
    print(run.stdout, run.stderr)
    if run.returncode != 0:
        fail(f"status {run.returncode}")
    if f"at most {CAP} time steps (--max-steps)" not in run.stderr:
        fail("the estimate does not give the cap")
    notes = [l for l in run.stdout.splitlines() if f"stopped at the cap of {CAP} time steps" in l]
    if not notes:
        fail("no line saying that the run stopped at the cap")
    with open(os.path.join(out, "summary.json")) as f:
        summary = json.load(f)
    if not summary["run"]["hit_time_step_cap"] or summary["run"]["time_steps"] != CAP:
        fail(f"summary.json: {summary['run']}")
    with open(os.path.join(out, "model.xml")) as f:
        if f'NumberOfTimesteps="{CAP}"' not in f.read():
            fail("the model file does not carry the cap")
print(f"ok: {notes[0]}")
