"""zelbo fullwave with what it must refuse: a design the dialogue refuses
(status 3, the same reason as the other commands give), bad usage
(status 2), and no openEMS to be found (one line naming the Debian
packages, status 1).  None of these needs openEMS.

usage: test_bad_input.py ZELBO
"""
import os
import subprocess
import sys
import tempfile

from fullwave_common import design_args, fail

zelbo_program = sys.argv[1]


def run(args, env=None):
    return subprocess.run([zelbo_program, *args], capture_output=True, text=True,
                          timeout=120, env=env)


with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "result")

    # 60 slots at 10 GHz and 100 MHz: more than the bandwidth allows (50).
    refused = run(["fullwave", *design_args(slots=60), "-o", out])
    calc = run(["calc", *design_args(slots=60)])
    if refused.returncode != 3:
        fail(f"refused design: status {refused.returncode}, not 3\n{refused.stderr}")
    if calc.returncode != 3 or not calc.stderr.strip():
        fail(f"zelbo calc did not refuse the design the same way: {calc.returncode}")
    if calc.stderr.strip().splitlines()[-1] not in refused.stderr:
        fail(f"reason differs from zelbo calc's:\n{refused.stderr}\n{calc.stderr}")
    if os.path.exists(out):
        fail("a refused design left an output folder")

    for bad in (["fullwave"], ["fullwave", *design_args(slots=4), "--threads", "0"],
                ["fullwave", *design_args(slots=4), "--no-such-option"]):
        usage = run(bad + ["-o", out])
        if usage.returncode != 2:
            fail(f"{' '.join(bad)}: status {usage.returncode}, not 2")

    # No openEMS on the PATH: one line that names the packages, status 1.
    env = {**os.environ, "PATH": os.path.join(scratch, "empty")}
    missing = run(["fullwave", *design_args(slots=4), "-o", out], env=env)
    lines = missing.stderr.strip().splitlines()
    if missing.returncode != 1:
        fail(f"without openEMS: status {missing.returncode}, not 1\n{missing.stderr}")
    if len(lines) != 1 or "openems" not in lines[0] or "python3-openems" not in lines[0]:
        fail(f"without openEMS: not one line naming openems and python3-openems:\n"
             f"{missing.stderr}")
print("ok: refused design, bad usage and missing openEMS")
