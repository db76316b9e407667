"""zelbo fullwave: the design checked like every command, then
`python3 -m zelbo.fullwave` with the same values in their long form, from
the zelbo package beside the program, its exit status handed on, Ctrl+C
reaching it.  A stand-in zelbo.fullwave records what it was given."""

import json
import os
import shutil
import signal
import subprocess
import time

import pytest

from conftest import WORKED, options

STAND_IN = r'''
import json, os, sys, time
out = os.environ["FAKE_OUT"]
with open(out, "w") as f:
    json.dump({"argv": sys.argv[1:], "pythonpath": os.environ.get("PYTHONPATH"), "pgid": os.getpgid(0),
               "python_variables": sorted(k for k in os.environ if k.startswith("PYTHON")),
               "optimize": sys.flags.optimize}, f)
if os.environ.get("FAKE_WAIT"):
    open(out + ".ready", "w").close()
    try:
        time.sleep(30)
    except KeyboardInterrupt:
        sys.exit(130)
sys.exit(int(os.environ.get("FAKE_STATUS", "0")))
'''


@pytest.fixture
def layout(tmp_path, zelbo_program):
    """A copy of the program with a python/zelbo/ package beside it, as in
    the build tree; fullwave/ only when asked for."""
    program = tmp_path / "zelbo"
    shutil.copy(zelbo_program, program)
    package = tmp_path / "python" / "zelbo"
    package.mkdir(parents=True)
    (package / "__init__.py").write_text("")

    def with_fullwave():
        (package / "fullwave").mkdir()
        (package / "fullwave" / "__init__.py").write_text("")
        (package / "fullwave" / "__main__.py").write_text(STAND_IN)
        return program

    return program, with_fullwave, tmp_path


def run_fullwave(program, *args, env=None):
    return subprocess.run([str(program), "fullwave", *args], capture_output=True, stdin=subprocess.DEVNULL,
                          env=env, timeout=60)


def test_hands_the_design_on_and_its_status_back(layout):
    program, with_fullwave, tmp = layout
    with_fullwave()
    out = tmp / "given.json"
    env = dict(os.environ, FAKE_OUT=str(out), FAKE_STATUS="7", PYTHONPATH="/somewhere/else")
    done = run_fullwave(program, *options(**WORKED), "--threads", "1", "--quick", "-o", str(tmp / "results"), env=env)
    assert done.returncode == 7, done.stderr
    given = json.loads(out.read_text())
    assert given["argv"] == ["--frequency", "10", "--wall", "1.27", "--width", "25.4", "--height", "12.7",
                             "--foil", "0", "--permittivity", "1", "--bandwidth", "100", "--pattern", "H",
                             "--slots", "16", "--threads", "1", "--quick", "-o", str(tmp / "results")]
    assert given["pythonpath"] == str(tmp / "python")

    env["FAKE_STATUS"] = "0"
    design = tmp / "design.toml"
    design.write_text('frequency = 10\nwall = 1.27\nwidth = 25.4\nheight = 12.7\nfoil = 0.5\npermittivity = 2.5\n'
                      'bandwidth = 100\npattern = "r"\nslots = 8\n')
    assert run_fullwave(program, "--design", str(design), env=env).returncode == 0
    assert json.loads(out.read_text())["argv"] == [
        "--frequency", "10", "--wall", "1.27", "--width", "25.4", "--height", "12.7", "--foil", "0.5",
        "--permittivity", "2.5", "--bandwidth", "100", "--pattern", "R", "--slots", "8"]


def test_checks_the_design_first(layout):
    program, with_fullwave, tmp = layout
    with_fullwave()
    out = tmp / "given.json"
    env = dict(os.environ, FAKE_OUT=str(out))
    refused = run_fullwave(program, *options(**dict(WORKED, width=10)), env=env)
    assert refused.returncode == 3
    assert refused.stderr.decode().startswith("zelbo: --width: Innenmaß A des Hohlleiters kleiner Lambda0 /2")
    bad = run_fullwave(program, *options(**WORKED), "--threads", "many", env=env)
    assert bad.returncode == 2
    assert bad.stderr.decode().count("\n") == 1
    assert not out.exists()


def test_without_the_full_wave_package_one_line_and_status_one(layout):
    program, _, tmp = layout
    done = run_fullwave(program, *options(**WORKED))
    assert done.returncode == 1
    message = done.stderr.decode()
    assert message.count("\n") == 1 and "zelbo.fullwave" in message and str(tmp / "python") in message


def test_ctrl_c_reaches_the_simulation_and_its_status_comes_back(layout):
    program, with_fullwave, tmp = layout
    with_fullwave()
    out = tmp / "given.json"
    env = dict(os.environ, FAKE_OUT=str(out), FAKE_WAIT="1")
    # The program in a process group of its own, as a shell's job is.
    proc = subprocess.Popen([str(program), "fullwave", *options(**WORKED)], stdin=subprocess.DEVNULL, env=env,
                            start_new_session=True)
    deadline = time.monotonic() + 30
    while not (tmp / "given.json.ready").exists():
        assert time.monotonic() < deadline, "the stand-in never started"
        assert proc.poll() is None
        time.sleep(0.02)
    assert json.loads(out.read_text())["pgid"] == proc.pid
    os.killpg(proc.pid, signal.SIGINT)
    assert proc.wait(timeout=30) == 130


def test_a_folder_starting_with_a_dash_and_the_python_variables(layout):
    program, with_fullwave, tmp = layout
    with_fullwave()
    out = tmp / "given.json"
    env = dict(os.environ, FAKE_OUT=str(out), PYTHONOPTIMIZE="1", PYTHONSTARTUP=str(tmp / "nothing.py"),
               PYTHONHOME="/nowhere", PYTHONWARNINGS="error")
    done = run_fullwave(program, *options(**WORKED), "-o", "-results", env=env)
    assert done.returncode == 0, done.stderr
    given = json.loads(out.read_text())
    assert given["argv"][-2:] == ["-o", "./-results"]
    assert given["python_variables"] == ["PYTHONPATH"]
    assert given["optimize"] == 0


@pytest.mark.parametrize("threads", ["0", "1000", "-1", "2.5", "many", str(len(os.sched_getaffinity(0)) + 1)])
def test_threads_beyond_the_cores_are_refused_in_one_plain_line(layout, threads):
    program, with_fullwave, tmp = layout
    with_fullwave()
    out = tmp / "given.json"
    done = run_fullwave(program, *options(**WORKED), "--threads", threads, env=dict(os.environ, FAKE_OUT=str(out)))
    assert done.returncode == 2
    message = done.stderr.decode()
    cores = len(os.sched_getaffinity(0))
    assert message == (f"zelbo: --threads: not a number of threads from 1 to {cores} "
                       f"(the cores this program may use): {threads}\n")
    assert not out.exists()


def test_as_many_threads_as_cores_are_taken(layout):
    program, with_fullwave, tmp = layout
    with_fullwave()
    out = tmp / "given.json"
    cores = str(len(os.sched_getaffinity(0)))
    done = run_fullwave(program, *options(**WORKED), "--threads", cores, "--max-steps", "500", "--force",
                        env=dict(os.environ, FAKE_OUT=str(out)))
    assert done.returncode == 0, done.stderr
    assert json.loads(out.read_text())["argv"][-5:] == ["--threads", cores, "--max-steps", "500", "--force"]
