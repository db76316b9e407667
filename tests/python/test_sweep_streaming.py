"""zelbo sweep streams: rows come as the grid is walked, with flat memory;
a grid above 10^8 rows is refused unless --max-rows allows it; --vary takes
lists (the pattern too) and --columns chooses the columns; pandas reads a
sweep with refused rows with typed columns."""

import csv
import io
import json
import os
import subprocess
import warnings

import numpy as np
import pytest

from conftest import WORKED, options

BASE = options(**{k: v for k, v in WORKED.items() if k not in ("frequency", "slots")})


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM")


@pytest.mark.parametrize("form", [[], ["--json"]])
def test_a_long_sweep_streams_with_flat_memory(zelbo_program, form):
    # 10^8 rows: the first rows come while the rest is not made; the memory
    # stays flat however far the sweep has got.
    args = [zelbo_program, "sweep", *BASE, "--slots", "16", "--vary", "frequency=1:100.999999:0.000001", *form]
    process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        first = process.stdout.readline()
        assert first.startswith(b"freq_ghz," if not form else b'{"freq_ghz":1,')
        read = 0
        while read < 60_000_000:
            chunk = process.stdout.read(1 << 20)
            assert chunk, process.stderr.read()
            read += len(chunk)
        assert peak_kib(process.pid) < 32 * 1024
    finally:
        process.kill()
        process.wait(timeout=30)


def test_more_than_a_hundred_million_rows_need_max_rows(run, zelbo_program):
    done = run("sweep", *BASE, "--vary", "frequency=1:1000:0.00001", "--vary", "slots=1:2:1", check=False)
    assert done.returncode == 2 and done.stdout == b""
    assert done.stderr.decode() == ("zelbo: --vary: 199800002 rows, more than 100000000 "
                                    "(allow more with --max-rows N)\n")
    done = run("sweep", *BASE, "--vary", "frequency=9:11:1", "--vary", "slots=1:2:1", "--max-rows", "5",
               check=False)
    assert done.returncode == 2 and b"6 rows, more than 5 (--max-rows)" in done.stderr
    process = subprocess.Popen([zelbo_program, "sweep", *BASE, "--vary", "frequency=1:1000:0.00001", "--vary",
                                "slots=1:2:1", "--max-rows", "200000000"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        assert process.stdout.readline().startswith(b"freq_ghz,")
        assert process.stdout.readline().startswith(b"1,1.27,")
    finally:
        process.kill()
        process.wait(timeout=30)


def test_value_lists_and_the_pattern(run):
    done = run("sweep", *BASE, "--frequency", "10", "--vary", "pattern=R, h", "--vary", "slots=8,51,16",
               "--columns", "pattern_kind,slot_count,slot_kind,gain_dbi,refused,code")
    rows = list(csv.reader(io.StringIO(done.stdout.decode(), newline="")))
    assert rows == [["pattern_kind", "slot_count", "slot_kind", "gain_dbi", "refused", "code"],
                    ["R", "8", "Doppelschlitze", "10.253647", "-", "-"],
                    ["R", "51", "-", "", "slots", "too_many_slots"],
                    ["R", "16", "Doppelschlitze", "13.263947", "-", "-"],
                    ["H", "8", "Einzelschlitze", "15.253647", "-", "-"],
                    ["H", "51", "-", "", "slots", "too_many_slots"],
                    ["H", "16", "Einzelschlitze", "18.263947", "-", "-"]]
    lines = run("sweep", *BASE, "--frequency", "10", "--vary", "slots=16,51", "--json",
                "--columns", "gain_dbi,slot_count,code,inputs").stdout.decode().splitlines()
    assert [json.loads(line) for line in lines] == [
        {"gain_dbi": 18.263947, "slot_count": 16, "inputs": dict(WORKED, foil=0, permittivity=1)},
        {"slot_count": 51, "code": "too_many_slots", "inputs": dict(WORKED, foil=0, permittivity=1, slots=51)}]


@pytest.mark.parametrize("args, message", [
    (["--vary", "slots=8,x"], "--vary slots=8,x"),
    (["--vary", "pattern=R,X"], "--pattern"),
    (["--vary", "pattern=R:H:1"], "the pattern takes a list"),
    (["--vary", "slots=8,16", "--columns", "gain_dbi,nothing"], '--columns: no column "nothing"'),
    (["--vary", "slots=8,16", "--columns", "inputs"], '--columns: no column "inputs" in CSV'),
    (["--vary", "slots=8,16", "--columns", "gain_dbi,gain_dbi"], '"gain_dbi" twice'),
    (["--vary", "slots=8,16", "--max-rows", "-1"], "--max-rows"),
])
def test_bad_vary_and_columns(run, args, message):
    done = run("sweep", *BASE, "--frequency", "10", *args, check=False)
    assert done.returncode == 2 and done.stdout == b""
    assert message in done.stderr.decode() and done.stderr.count(b"\n") == 1


@pytest.mark.parametrize("vary, refused_rows", [
    # 120,000 rows, more than pandas reads in one block (16,384 rows); every
    # block has refused rows (slots beyond the limit) and computed ones.
    (["--vary", "frequency=7:11:0.002", "--vary", "slots=1:60:1"], "some in every block"),
    # Blocks of computed rows only (a narrow band allows 49,999 slots), then
    # blocks of refused rows only: no text column is empty in a whole block.
    (["--bandwidth", "0.1", "--vary", "slots=2:100001:1"], "half"),
])
def test_pandas_reads_a_sweep_with_refused_rows_typed(run, tmp_path, vary, refused_rows):
    pandas = pytest.importorskip("pandas")
    out = tmp_path / "sweep.csv"
    base = BASE if "--bandwidth" not in vary else options(**{
        k: v for k, v in WORKED.items() if k not in ("slots", "bandwidth")})
    with open(out, "wb") as f:
        done = subprocess.run([os.environ["ZELBO"], "sweep", *base, *vary], stdout=f, stderr=subprocess.PIPE,
                              timeout=120)
    assert done.returncode == 0, done.stderr
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        frame = pandas.read_csv(out)
    texts = {"pattern_kind", "slot_kind", "refused", "reason", "code"}
    for name, dtype in frame.dtypes.items():
        if name in ("width_warning", "format_warning"):
            assert dtype == bool, name
        elif name in texts:
            assert dtype == object and not frame[name].isna().any(), name
        else:
            assert np.issubdtype(dtype, np.number), (name, dtype)
    refused = frame[frame.code != "-"]
    computed = frame[frame.code == "-"]
    assert (refused.slot_kind == "-").all() and (computed.refused == "-").all() and (computed.reason == "-").all()
    assert refused.slot_length_mm.isna().all() and not refused.width_warning.any()
    assert computed.slot_length_mm.notna().all()
    if refused_rows == "some in every block":
        assert len(frame) == 2001 * 60
        assert set(refused.code) == {"too_many_slots", "no_offset"} and len(refused) > 10_000
    else:
        assert len(frame) == 100_000 and len(computed) > 40_000 and len(refused) > 40_000
        assert set(refused.code) == {"too_many_slots"}
