"""One quick run of two slots under umask 022: a second run into the same
folder while it runs is refused at once and the first goes on to a clean
end; the result files have mode 0644; s11.s1p reads back (a plain reader,
not the program's) to the complex S11 that openEMS's port gives from the
run's own time signals; the input admittance at f0 is (1 - S11)/(1 + S11)
of it, in summary.json and from zelbo.fullwave.results; summary.json holds
the design's numbers in their shortest form.

usage: test_run_outputs.py ZELBO PYTHON_DIR
"""
import json
import os
import stat
import subprocess
import sys
import tempfile
import time

import numpy as np

from fullwave_common import design_args, fail, skip_without_openems, threads, GUIDE

zelbo_program, python_dir = sys.argv[1], sys.argv[2]
skip_without_openems()
sys.path.insert(0, python_dir)
import zelbo  # noqa: E402
from zelbo.fullwave import geometry, model, results, solver  # noqa: E402
from zelbo.fullwave.resolution import QUICK  # noqa: E402

ARGS = [*design_args(slots=2), "--quick", "--threads", threads()]

with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "result")
    first = subprocess.Popen([zelbo_program, "fullwave", *ARGS, "-o", out],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             preexec_fn=lambda: os.umask(0o022))
    seen = ""
    for line in first.stderr:
        seen += line
        if line.startswith("time step"):
            break
    else:
        first.wait()
        fail(f"the first run ended before it showed progress:\n{seen}")
    started = time.monotonic()
    second = subprocess.run([zelbo_program, "fullwave", *ARGS, "-o", out],
                            capture_output=True, text=True, timeout=120)
    if second.returncode != 1 or "in use" not in second.stderr.strip().splitlines()[-1]:
        fail(f"a second run into the folder in use: status {second.returncode}\n{second.stderr}")
    if time.monotonic() - started > 30:
        fail("the second run was not refused at once")
    stdout, rest = first.communicate(timeout=600)
    if first.returncode != 0:
        fail(f"the first run did not end cleanly: {first.returncode}\n{seen}{rest}")

    for name in ("summary.json", "s11.csv", "s11.s1p", "vertical.csv", "azimuth.csv",
                 "vertical.png", "s11.png", "model.xml", "zelbo-fullwave.txt"):
        mode = stat.S_IMODE(os.stat(os.path.join(out, name)).st_mode)
        if mode != 0o644:
            fail(f"{name} has mode {mode:o} under umask 022, not 644")

    # A plain reader: comments after "!", the option line, three columns.
    with open(os.path.join(out, "s11.s1p")) as f:
        text = f.read()
    options = [l for l in text.splitlines() if l.startswith("#")]
    if options != ["# GHz S RI R 1"]:
        fail(f"option line {options}")
    if "reference plane" not in text or "TE10 wave impedance" not in text:
        fail("s11.s1p does not state its reference plane and normalisation")
    data = np.loadtxt(os.path.join(out, "s11.s1p"), comments=["!", "#"])
    f_hz, s11_file = data[:, 0] * 1e9, data[:, 1] + 1j * data[:, 2]

    # The run's own data: the port of the same model over the run's signals.
    record = zelbo.design(**{**GUIDE, "slots": 2})
    built = model.build(solver.load(), geometry.antenna_from_design(record), QUICK, 1000)
    built.port.CalcPort(os.path.join(out, "sim"), f_hz)
    s11_port = built.port.uf_ref / built.port.uf_inc
    worst = float(np.max(np.abs(s11_file - s11_port)))
    if worst > 1e-9:
        fail(f"s11.s1p differs from the port's S11 by up to {worst:.3g}")

    with open(os.path.join(out, "summary.json")) as f:
        raw = f.read()
    summary = json.loads(raw)
    k = int(np.argmin(np.abs(f_hz - 10e9)))
    expected = (1 - s11_port[k]) / (1 + s11_port[k])
    y = summary["match"]["input_admittance_f0"]
    for got in (complex(y["re"], y["im"]), results.input_admittance(out)):
        if abs(got - expected) > 1e-6:
            fail(f"input admittance at f0 {got} is not (1 - S11)/(1 + S11) = {expected}")
    for needle in ('"wall_mm": 1.27,', '"outer_width_mm": 25.4,', '"slot_length_mm": 14.'):
        if needle not in raw:
            fail(f"summary.json lacks {needle!r} (shortest form)")
    if "1.2699999" in raw or "25.399999" in raw:
        fail("summary.json holds widened single-precision numbers")
print(f"ok: second run refused, modes 644, s11.s1p equals the port's S11 (within {worst:.1e}), "
      f"y_in(f0) = {expected:.4f}")
