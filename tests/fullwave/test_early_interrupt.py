"""Ctrl+C while zelbo fullwave is still starting (its Python importing
NumPy, the design engine and openEMS): the run ends with status 130 (or by
the signal, at the very start) and never with a Python traceback.

usage: test_early_interrupt.py ZELBO
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

from fullwave_common import design_args, fail, skip_without_openems

zelbo_program = sys.argv[1]
skip_without_openems()

with tempfile.TemporaryDirectory() as scratch:
    for delay in (0.0, 0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.6, 0.8):
        out = os.path.join(scratch, f"after-{delay}")
        proc = subprocess.Popen([zelbo_program, "fullwave", *design_args(slots=4), "--quick",
                                 "--threads", "1", "-o", out],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                start_new_session=True)
        time.sleep(delay)   # the moment of the Ctrl+C is the point of the test
        os.killpg(proc.pid, signal.SIGINT)
        try:
            stdout, stderr = proc.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            fail(f"Ctrl+C after {delay} s: zelbo fullwave did not end within a minute")
        # Ended by the signal itself (before zelbo has set up its handling
        # of it) is what a shell shows as 130 too.
        if proc.returncode not in (130, -signal.SIGINT):
            fail(f"Ctrl+C after {delay} s: status {proc.returncode}, not 130\n{stderr}")
        if "Traceback" in stderr:
            fail(f"Ctrl+C after {delay} s: a traceback\n{stderr}")
print("ok: Ctrl+C while starting ends with status 130 and no traceback")
