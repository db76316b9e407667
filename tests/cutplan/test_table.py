"""The slot table of `zelbo cutplan`: positions from the closed end that
follow from the record's spacing and short distance as the convention
states, alternating sides, both faces for "R", the same table from the
Python module and in JSON, the same slots the full-wave model builds, and
the command's refusals."""

import json
import math
import os
import random

import numpy as np
import pandas
import pytest

import zelbo
from zelbo.fullwave.geometry import antenna_from_design
from cutplan_common import DESIGNS, WORKED_H, WORKED_R, options, run, table


def f32(x):
    return float(np.float32(x))


def random_designs(count, seed):
    """Accepted designs over the ranges people build: the frequency, the
    guide around its band, foils, both patterns, slot counts not always
    whole."""
    rng = random.Random(seed)
    found = []
    while len(found) < count:
        f = rng.choice([2.4, 5.7, 10, 10.368, 24.048]) * rng.uniform(0.95, 1.05)
        lam = 300 / f
        values = dict(frequency=round(f, 3), wall=round(rng.uniform(0.5, 2.0), 2),
                      width=round(lam * rng.uniform(0.8, 1.0), 2), height=round(lam * rng.uniform(0.35, 0.5), 2),
                      bandwidth=round(rng.uniform(20, 400), 1), pattern=rng.choice("RH"),
                      slots=rng.choice([rng.randint(1, 40), round(rng.uniform(1, 40), 1)]))
        if rng.random() < 0.3:
            values.update(foil=round(rng.uniform(0.05, 1), 2), permittivity=round(rng.uniform(1.5, 4), 2))
        if run("calc", *options(values), check=False).returncode == 0:
            found.append(values)
    return found


# The convention, case by case: slot n of a design with spacing s and short
# distance q lies at q + (n - 1) s from the closed end.
CASES = [dict(WORKED_H), dict(WORKED_R), dict(WORKED_H, slots=16.7), dict(WORKED_H, slots=2),
         dict(WORKED_H, foil=0.5, permittivity=2.2), dict(WORKED_R, frequency=24.048, width=10.7, height=4.3,
                                                          wall=0.5, slots=8)] + random_designs(12, seed=20)


@pytest.mark.parametrize("values", CASES, ids=lambda v: ",".join(f"{k}={v[k]}" for k in v))
def test_positions_follow_from_the_spacing_and_the_short_distance(values):
    record = json.loads(run("calc", "--json", *options(values)).stdout)
    rows = table(values)
    whole = math.floor(values["slots"])
    faces = 2 if values["pattern"] == "R" else 1
    assert len(rows) == whole * faces
    # Every number is the shortest text of a stored float.
    spacing, short = f32(record["slot_spacing_mm"]), f32(record["short_distance_mm"])
    for i, row in enumerate(rows):
        number, face = i // faces + 1, i % faces + 1
        assert (int(row["slot"]), int(row["face"])) == (number, face)
        assert f32(row["position_mm"]) == f32(short + (number - 1) * spacing)
        assert f32(row["offset_mm"]) == f32(record["offset_x_mm"])
        assert f32(row["length_mm"]) == f32(record["slot_length_mm"])
        assert f32(row["width_mm"]) == f32(record["slot_width_mm"])
    # Sides alternate along the guide; face 2 of "R" has each slot behind
    # the one of face 1, so seen from its own outside on the other side.
    face1 = [r["side"] for r in rows if r["face"] == "1"]
    assert all(a != b for a, b in zip(face1, face1[1:]))
    assert set(face1) <= {"above", "below"}
    if faces == 2:
        face2 = [r["side"] for r in rows if r["face"] == "2"]
        assert all(a != b for a, b in zip(face1, face2))


@pytest.mark.parametrize("values", CASES[:3] + CASES[-4:], ids=lambda v: f"{v['pattern']}{v['slots']}")
def test_the_python_arrays_are_the_csv(values):
    frame = pandas.DataFrame(zelbo.cut_plan(zelbo.design(**values)))
    csv_frame = pandas.read_csv(run_csv(values))
    assert list(frame.columns) == list(csv_frame.columns)
    assert list(frame["slot"]) == list(csv_frame["slot"]) and list(frame["face"]) == list(csv_frame["face"])
    assert list(frame["side"]) == list(csv_frame["side"])
    for column in ("position_mm", "offset_mm", "length_mm", "width_mm"):
        # The CSV holds the shortest text of each stored float.
        assert np.array_equal(frame[column].to_numpy().astype(np.float32),
                              csv_frame[column].to_numpy().astype(np.float32)), column
        assert frame[column].dtype == np.float64


def run_csv(values):
    import io
    return io.StringIO(run("cutplan", *options(values)).stdout.decode())


def test_the_json_holds_the_table_and_the_planes():
    done = json.loads(run("cutplan", "--format", "json", *options(WORKED_R)).stdout)
    record = json.loads(run("calc", "--json", *options(WORKED_R)).stdout)
    assert done["design"] == record
    assert done["slot_count"] == 16 and done["face_count"] == 2
    assert done["short_plane_mm"] == 0
    assert done["end_wall_mm"] == record["wall_mm"]
    assert done["adapter_distance_mm"] == record["adapter_distance_mm"]
    rows = table(WORKED_R)
    assert [{k: str(v) for k, v in s.items()} for s in done["slots"]] == rows
    last = done["slots"][-1]
    assert f32(done["slotted_length_mm"]) == f32(f32(last["position_mm"]) + f32(last["length_mm"]) / 2)


@pytest.mark.parametrize("name", ["H16", "R16"])
def test_the_table_cuts_the_slots_the_full_wave_model_builds(name):
    d = zelbo.design(**DESIGNS[name])
    model = antenna_from_design(d)
    plan = pandas.DataFrame(zelbo.cut_plan(d))
    assert len(plan) == len(model.slots)
    built = sorted((round(model.short_z_mm - s.z_mm, 4), 1 if s.side > 0 else 2, s.x_mm) for s in model.slots)
    cut = sorted((round(r.position_mm, 4), r.face, r) for r in plan.itertuples())
    for (z, face, x), (position, cut_face, row) in zip(built, cut):
        assert (z, face) == (position, cut_face)
        # Seen from outside with the closed end on the right, +x is above
        # the middle line on face 1 (at +y) and below it on face 2.
        assert row.side == ("above" if (x > 0) == (face == 1) else "below")
        assert abs(x) == pytest.approx(row.offset_mm, abs=1e-6)
        assert model.slot_length_mm == pytest.approx(row.length_mm, abs=1e-6)


def test_bad_option_values_give_status_2_and_one_line(tmp_path):
    for args, named in [(["--format", "png"], "--format"), (["--ends", "oval"], "--ends"),
                        (["--paper", "a5"], "--paper"), (["--format"], "--format"), (["--colour", "red"], "colour")]:
        out = tmp_path / "plan.csv"
        done = run("cutplan", *options(WORKED_H), "-o", str(out), *args, check=False)
        assert done.returncode == 2, args
        lines = done.stderr.decode().splitlines()
        assert len(lines) == 1 and lines[0].startswith("zelbo: ") and named in lines[0], (args, lines)
        assert not out.exists()


def test_the_names_of_the_choices_in_either_case():
    assert run("cutplan", *options(WORKED_H), "--format", "JSON").stdout.startswith(b'{"design":')
    done = run("cutplan", *options(WORKED_H), "--format", "Svg", "--ends", "SQUARE", "--paper", "A3", check=False)
    assert done.returncode == 0 or b"no drawing support" in done.stderr


def test_a_refused_design_gives_status_3():
    done = run("cutplan", *options(dict(WORKED_H, width=10)), check=False)
    assert done.returncode == 3
    assert done.stderr.decode().startswith("zelbo: --width: ")


@pytest.mark.parametrize("fmt", ["csv", "json", "svg", "pdf", "dxf"])
def test_an_output_that_cannot_be_written_gives_status_1_and_no_file(tmp_path, fmt):
    missing = tmp_path / "no" / f"plan.{fmt}"
    done = run("cutplan", *options(WORKED_H), "--format", fmt, "-o", str(missing), check=False)
    if b"no drawing support" in done.stderr:
        pytest.skip("this build has no drawing support")
    assert done.returncode == 1, done.stderr
    assert len(done.stderr.decode().splitlines()) == 1
    assert not missing.parent.exists()
    # A file that exists stays as it was when the new one cannot be written.
    os.chmod(tmp_path, 0o555)
    try:
        if os.access(tmp_path, os.W_OK):
            return  # root writes anyway: the failing path above is the check
        kept = tmp_path / "kept"
        done = run("cutplan", *options(WORKED_H), "--format", fmt, "-o", str(kept), check=False)
        assert done.returncode == 1 and not kept.exists()
    finally:
        os.chmod(tmp_path, 0o755)


def test_a_drawing_too_long_to_draw_is_refused_in_one_line():
    # A guide of 50 000 slots at 10 GHz would be about 1 km long.
    values = dict(WORKED_H, bandwidth=0.001, slots=50000)
    assert run("calc", *options(values), check=False).returncode == 0
    assert len(table(values)) == 50000
    done = run("cutplan", *options(values), "--format", "svg", check=False)
    if b"no drawing support" in done.stderr:
        pytest.skip("this build has no drawing support")
    assert done.returncode == 2 and done.stdout == b""
    assert done.stderr.decode().startswith("zelbo: --format svg: the drawing would be ")
    with pytest.raises(ValueError, match="drawings go up to 20 m"):
        zelbo.drawing(zelbo.design(**values), "dxf")
