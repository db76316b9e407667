"""A design behaves like a value: numbers as `zelbo calc --json` prints them,
read-only properties with their units, equality, pickling across processes
(refusals too), and arguments checked by keyword."""

import json
import math
import multiprocessing
import pickle
import threading
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import pytest

import zelbo
from conftest import WORKED, options


def test_numbers_are_those_printed(run):
    d = zelbo.design(**WORKED)
    assert d.wall_mm == 1.27 and d.outer_width_mm == 25.4
    assert type(d.slot_count) is int and d.slot_count == 16
    assert type(d.gain_dbi) is float
    printed = run("calc", "--json", *options(**WORKED)).stdout.decode()
    mine = json.dumps(d.as_dict(), ensure_ascii=False, separators=(",", ":"))
    assert json.loads(mine) == json.loads(printed)
    assert "1.2699999809265137" not in repr(d)
    assert eval(repr(d), {"zelbo": zelbo}) == d


def test_properties_are_real_and_documented():
    d = zelbo.design()
    for name in d.as_dict():
        if name == "inputs":
            continue
        attribute = getattr(zelbo.Design, name)
        assert isinstance(attribute, property), name
        assert attribute.__doc__ and attribute.__doc__.endswith("]"), name
    assert "[mm]" in zelbo.Design.slot_length_mm.__doc__
    with pytest.raises(AttributeError):
        d.slot_length_mm = 1
    with pytest.raises(TypeError):
        zelbo.Design()


def test_equality_and_hash():
    assert zelbo.design() == zelbo.design(slots=16.0) == zelbo.design(pattern=" h ")
    assert zelbo.design() != zelbo.design(slots=8)
    assert len({zelbo.design(), zelbo.design(), zelbo.design(slots=8)}) == 2
    assert zelbo.design() != "design"


def test_pickle_round_trip():
    d = zelbo.design(slots=8, foil=0.5, permittivity=2.5)
    back = pickle.loads(pickle.dumps(d))
    assert back == d and back.as_dict() == d.as_dict()
    with pytest.raises(zelbo.DesignRefused) as refused:
        zelbo.design(width=10)
    again = pickle.loads(pickle.dumps(refused.value))
    assert (again.field, again.code, again.reason, again.reason_en, again.limit) == (
        "width", "below_cutoff", refused.value.reason, refused.value.reason_en, 15.0)
    assert str(again) == str(refused.value)


def design_or_refusal(slots):
    try:
        return zelbo.design(slots=slots)
    except zelbo.DesignRefused as refused:
        return refused


def design_raising(slots):
    return zelbo.design(slots=slots)


def test_pool_map_with_refusals_returns():
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        got = pool.map_async(design_or_refusal, [8, 51, 16, 0]).get(timeout=60)
    assert got[0] == zelbo.design(slots=8) and got[2] == zelbo.design(slots=16)
    assert (got[1].code, got[1].field, got[1].limit) == ("too_many_slots", "slots", 50)
    assert got[3].code == "slots_not_positive"
    with ProcessPoolExecutor(2, mp_context=multiprocessing.get_context("spawn")) as pool:
        future = pool.submit(design_raising, 51)
        with pytest.raises(zelbo.DesignRefused) as refused:
            future.result(timeout=60)
    assert refused.value.code == "too_many_slots"


def test_first_pattern_on_two_threads_at_once(tmp_path):
    # In a fresh interpreter: the module's first arrays made by two threads.
    import subprocess
    import sys
    script = ("import threading, zelbo\n"
              "d = zelbo.design()\n"
              "ts = [threading.Thread(target=zelbo.pattern, args=(d,)) for _ in range(2)]\n"
              "[t.start() for t in ts]\n[t.join() for t in ts]\nprint('done')\n")
    for _ in range(5):
        done = subprocess.run([sys.executable, "-c", script], capture_output=True, timeout=30)
        assert done.stdout == b"done\n", done.stderr


def test_pattern_on_many_threads():
    d = zelbo.design()
    results = []
    ts = [threading.Thread(target=lambda: results.append(zelbo.pattern(d)[1].sum())) for _ in range(8)]
    for t in ts:
        t.start()
    for t in ts:
        t.join(timeout=30)
    assert len(set(results)) == 1 and len(results) == 8


@pytest.mark.parametrize("call, keyword", [
    (lambda d: zelbo.pattern(d, -math.inf, 40), "angle"),
    (lambda d: zelbo.pattern(d, -1e300, 40), "angle"),
    (lambda d: zelbo.pattern(d, math.nan, 40), "angle"),
    (lambda d: zelbo.pattern(d, 180, math.inf), "depth"),
    (lambda d: zelbo.plot_png(d, scale=8.9), "scale"),
    (lambda d: zelbo.plot_png(d, scale=True), "scale"),
    (lambda d: zelbo.plot_png(d, colours=(1, 7)), "colours"),
    (lambda d: zelbo.design(foil=False), "foil"),
    (lambda d: zelbo.design(slots=True), "slots"),
    (lambda d: zelbo.design(slots=np.array([16])), "slots"),
    (lambda d: zelbo.design(frequency=1e39), "frequency"),
    (lambda d: zelbo.design(pattern="X"), "pattern"),
    (lambda d: zelbo.design(pattern=1), "pattern"),
    (lambda d: zelbo.pattern("design"), "design"),
])
def test_bad_arguments_name_their_keyword(call, keyword):
    with pytest.raises((TypeError, ValueError)) as error:
        call(zelbo.design())
    assert str(error.value).startswith(keyword + ":")
    assert not isinstance(error.value, zelbo.DesignRefused)


def test_numpy_scalars_are_numbers():
    assert zelbo.design(frequency=np.float32(10), slots=np.int64(16)) == zelbo.design()
    assert zelbo.design(wall=np.float64(1.27)).wall_mm == 1.27


def test_version():
    assert isinstance(zelbo.__version__, str) and zelbo.__version__[0].isdigit()


def test_report_text_has_plain_line_ends_and_the_bytes_on_request(run):
    d = zelbo.design(slots=8)
    text = zelbo.report(d)
    assert "\r" not in text and text.count("\n") > 40
    for printer in (False, True):
        raw = zelbo.report(d, printer=printer, cp437=True)
        args = ["report", "--cp437", *options(**dict(WORKED, slots=8))] + (["--printer"] if printer else [])
        printed = run(*args).stdout
        same = [a for a, b in zip(raw.split(b"\r\n"), printed.split(b"\r\n")) if b"Datum" not in a]
        assert len(raw.split(b"\r\n")) == len(printed.split(b"\r\n")) and all(
            a == b for a, b in zip(raw.split(b"\r\n"), printed.split(b"\r\n")) if b"Datum" not in a) and same
