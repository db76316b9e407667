"""The stub of zelbo matches the module (mypy's stubtest), and a typed
example that uses every public function passes mypy and runs."""

import os
import runpy
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))


def mypy_or_skip():
    try:
        import mypy  # noqa: F401
    except ImportError:
        pytest.skip("mypy missing for this Python (Debian python3-mypy)")


def test_stub_matches_the_module(tmp_path):
    mypy_or_skip()
    # mypy's cache in the test's own folder, not in the source tree.
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "zelbo",
                           "--allowlist", os.path.join(HERE, "typed", "stubtest-allowlist.txt"),
                           "--mypy-config-file", os.path.join(HERE, "typed", "mypy.ini")],
                          capture_output=True, text=True, timeout=240, cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


def test_typed_example_passes_mypy_and_runs():
    mypy_or_skip()
    example = os.path.join(HERE, "typed", "uses_every_function.py")
    done = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--cache-dir", os.devnull,
                           example], capture_output=True, text=True, timeout=240)
    assert done.returncode == 0, done.stdout + done.stderr
    runpy.run_path(example)


def test_the_package_says_it_is_typed():
    import zelbo
    assert os.path.exists(os.path.join(os.path.dirname(zelbo.__file__), "py.typed"))
