"""zelbo fullwave writes only into a folder of its own: a folder it did not
make that is not empty is refused and stays byte for byte as it was (the
project folder of "-o ." among them), and a model too large to run is
refused with its estimate before openEMS starts.  No simulation runs.

usage: test_output_folder.py ZELBO
"""
import hashlib
import os
import subprocess
import sys
import tempfile
import time

from fullwave_common import design_args, fail, skip_without_openems

zelbo_program = sys.argv[1]
skip_without_openems()


def snapshot(top):
    """Every file and folder below top with its bytes' digest, mode and
    modification time."""
    seen = {}
    for folder, dirs, names in os.walk(top):
        for name in dirs + names:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            digest = None
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            seen[os.path.relpath(path, top)] = (digest, st.st_mode, st.st_mtime_ns)
    return seen


def run(args, cwd=None):
    started = time.monotonic()
    done = subprocess.run([zelbo_program, "fullwave", *args], capture_output=True, text=True,
                          timeout=120, cwd=cwd)
    return done, time.monotonic() - started


with tempfile.TemporaryDirectory() as scratch:
    project = os.path.join(scratch, "proj")
    os.makedirs(os.path.join(project, "sim"))
    for name, data in (("sim/precious.txt", b"data\n"), ("model.xml", b"<mine/>\n"),
                       ("summary.json", b'{"mine": 1}\n'), ("notes.txt", b"\x00\xff bytes")):
        with open(os.path.join(project, name), "wb") as f:
            f.write(data)
    before = snapshot(project)
    for args, cwd, shown in ((["-o", project], None, project), (["-o", "."], project, ".")):
        done, seconds = run([*design_args(slots=4), "--quick", *args], cwd=cwd)
        if done.returncode != 1:
            fail(f"-o {shown}: status {done.returncode}, not 1\n{done.stderr}")
        last = done.stderr.strip().splitlines()[-1]
        if "not empty" not in last or shown not in last:
            fail(f"-o {shown}: the refusal does not say why:\n{done.stderr}")
        if snapshot(project) != before:
            fail(f"-o {shown}: the folder changed:\n{before}\n{snapshot(project)}")
        if seconds > 30:
            fail(f"-o {shown}: the refusal took {seconds:.0f} s")

    # The model of 100 000 slots at 100 GHz: some 3e9 cells on the quick mesh.
    out = os.path.join(scratch, "huge")
    huge = ["--frequency", "100", "--wall", "0.1", "--width", "2.54", "--height", "1.27",
            "--bandwidth", "0.0005", "--pattern", "H", "--slots", "100000", "--quick"]
    # A wall of a micrometre: a cell of a micrometre, a time step of
    # femtoseconds, millions of steps.
    thin = design_args(slots=4, wall=0.000001)
    for name, args, reason in (("100000 slots", huge, "memory"), ("thin wall", thin, "time steps")):
        done, seconds = run([*args, "-o", out])
        if done.returncode != 1:
            fail(f"{name}: status {done.returncode}, not 1\n{done.stderr}")
        if "million cells" not in done.stderr or "of memory" not in done.stderr:
            fail(f"{name}: no estimate of the cells and the memory:\n{done.stderr}")
        last = done.stderr.strip().splitlines()[-1]
        if "refused" not in last or reason not in last or "--force" not in last:
            fail(f"{name}: the refusal does not name its reason ({reason}):\n{done.stderr}")
        if os.path.exists(out):
            fail(f"{name}: a refused model left a folder")
        if seconds > 30:
            fail(f"{name}: the refusal took {seconds:.0f} s")
print("ok: a foreign folder refused untouched, huge models refused with their estimate")
