"""zelbo.designs: many designs from NumPy arrays, row by row what
zelbo.design gives (the refusals as codes), and what the command line's
sweep gives for the same grid."""

import csv
import io

import numpy as np
import pytest

import zelbo
from conftest import WORKED, options


def random_arrays(count, seed):
    rng = np.random.default_rng(seed)
    f = np.round(rng.uniform(1, 40, count), 3)
    wall = np.round(rng.uniform(0.2, 3, count), 2)
    inner = 300 / f * rng.uniform(0.45, 1.2, count)
    foil = rng.random(count) < 0.3
    return dict(frequency=f, wall=wall, width=np.round(inner + 2 * wall, 2),
                height=np.round(inner * rng.uniform(0.2, 0.7, count) + 2 * wall, 2),
                foil=np.where(foil, np.round(rng.uniform(-0.1, 2, count), 2), 0),
                permittivity=np.where(foil, np.round(rng.uniform(0.5, 6, count), 1), 1),
                bandwidth=np.round(rng.uniform(0, 800, count)), pattern=rng.choice(["R", "H", " h"], count),
                slots=rng.integers(0, 70, count))


def test_ten_thousand_random_designs_equal_design_one_at_a_time():
    a = random_arrays(10_000, 7)
    got = zelbo.designs(**a, threads=4)
    names = list(zelbo.design().as_dict())
    names.remove("inputs")
    refused = 0
    for i in range(10_000):
        row = {k: (v[i].item()) for k, v in a.items()}
        try:
            d = zelbo.design(**row)
        except zelbo.DesignRefused as e:
            refused += 1
            assert got["refused"][i] == e.code and got["refused_field"][i] == e.field, i
            assert np.isnan(got["slot_length_mm"][i]) and got["slot_kind"][i] == ""
            continue
        assert got["refused"][i] == "" and got["refused_field"][i] == ""
        for name in names:
            mine = got[name][i]
            want = getattr(d, name)
            if isinstance(want, float):
                assert mine.dtype == np.float32 and mine == np.float32(want), (i, name)
            else:
                assert mine == want, (i, name)
    assert 1000 < refused < 9000  # both kinds of rows are there


def test_shapes_broadcast_and_threads_agree():
    got = zelbo.designs(frequency=np.array([[9.0], [10.0], [11.0]]), slots=np.arange(1, 60))
    assert got["gain_dbi"].shape == (3, 59) and got["refused"].shape == (3, 59)
    assert got["width_warning"].dtype == bool and got["slot_count"].dtype == np.float32
    one = zelbo.designs(frequency=np.linspace(8, 12, 50_000), threads=1)
    many = zelbo.designs(frequency=np.linspace(8, 12, 50_000), threads=8)
    for name in one:
        floats = one[name].dtype == np.float32
        assert np.array_equal(one[name], many[name], equal_nan=floats), name
    scalar = zelbo.designs()
    assert scalar["slot_length_mm"].shape == () and scalar["slot_length_mm"] == np.float32(zelbo.design().slot_length_mm)


@pytest.mark.parametrize("values, keyword", [
    (dict(slots=np.array([16, np.nan])), "slots"),
    (dict(frequency=np.array([1e39])), "frequency"),
    (dict(foil=np.array([True])), "foil"),
    (dict(pattern=np.array(["R", "X"])), "pattern"),
    (dict(pattern=np.array([1, 2])), "pattern"),
    (dict(wall=np.array(["1"])), "wall"),
    (dict(threads=0), "threads"),
])
def test_bad_arrays_name_their_keyword(values, keyword):
    with pytest.raises((TypeError, ValueError)) as error:
        zelbo.designs(**values)
    assert str(error.value).startswith(keyword + ":")


def test_designs_equal_the_command_line_sweep(run):
    base = dict(WORKED)
    for k in ("frequency", "slots", "width"):
        del base[k]
    done = run("sweep", *options(**base), "--vary", "frequency=9:11:0.25", "--vary", "width=14:26:2",
               "--vary", "slots=40:56:4")
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode(), newline="")))
    f, w, n = np.meshgrid(np.arange(9, 11.001, 0.25), np.arange(14, 26.001, 2), np.arange(40, 57, 4), indexing="ij")
    got = zelbo.designs(**base, frequency=f.ravel(), width=w.ravel(), slots=n.ravel())
    table = zelbo.sweep({"frequency": np.arange(9, 11.001, 0.25), "width": np.arange(14, 26.001, 2),
                         "slots": range(40, 57, 4)}, **base)
    assert len(rows) == len(got["refused"]) == len(table)
    def text(cell):  # the CSV's "-" for no text
        return "" if cell == "-" else cell

    for i, row in enumerate(rows):
        assert text(row["refused"]) == got["refused_field"][i] == table["refused"][i]
        assert text(row["reason"]) == table["reason"][i]
        for name in got:
            if name in ("refused", "refused_field") or name not in row:
                continue
            mine = got[name][i]
            if row[name] == "" or (row[name] == "-" and name == "slot_kind"):
                assert (mine.dtype == np.float32 and np.isnan(mine)) or mine == "" or not mine, (i, name)
            elif mine.dtype == bool:
                assert row[name] == str(bool(mine)).lower(), (i, name)
            elif mine.dtype == np.float32:
                assert np.float32(row[name]) == mine, (i, name)
            else:
                assert row[name] == mine, (i, name)
