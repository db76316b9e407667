"""The two slot factors of a tuned design (--length-factor, --offset-factor,
length_factor and offset_factor in the design file): every command applies
them to the computed slot length and offset; calc --json gives the formulas'
values beside the tuned ones."""

import csv
import io
import json

import numpy as np
import pytest

from conftest import WORKED, options


def calc_json(run, *args):
    return json.loads(run("calc", "--json", *options(**WORKED), *args).stdout)


def test_factors_scale_the_slots_and_nothing_else(run):
    plain = calc_json(run)
    tuned = calc_json(run, "--length-factor", "1.01", "--offset-factor", "0.95")
    assert tuned["slot_length_mm"] == pytest.approx(float(np.float32(plain["slot_length_mm"]) * np.float32(1.01)),
                                                    rel=1e-7)
    assert tuned["offset_x_mm"] == pytest.approx(float(np.float32(plain["offset_x_mm"]) * np.float32(0.95)), rel=1e-7)
    assert tuned["formula_slot_length_mm"] == plain["slot_length_mm"]
    assert tuned["formula_offset_x_mm"] == plain["offset_x_mm"]
    assert (tuned["length_factor"], tuned["offset_factor"]) == (1.01, 0.95)
    others = {k: v for k, v in tuned.items() if k in plain and k not in ("slot_length_mm", "offset_x_mm", "inputs")}
    assert others == {k: v for k, v in plain.items() if k in others}
    # the inputs make the tuned design again: the entered values and the factors
    assert tuned["inputs"] == {**plain["inputs"], "length_factor": 1.01, "offset_factor": 0.95}
    # factors of 1: the same object as without them, no extra keys
    assert calc_json(run, "--length-factor", "1", "--offset-factor", "1") == plain


def test_design_file_keys_and_options_over_the_file(run, tmp_path):
    design = tmp_path / "tuned.toml"
    design.write_text("".join(f"{k} = {json.dumps(v)}\n" for k, v in WORKED.items())
                      + "length_factor = 1.02\noffset_factor = 1.1\n")
    from_file = json.loads(run("calc", "--json", "--design", str(design)).stdout)
    assert (from_file["length_factor"], from_file["offset_factor"]) == (1.02, 1.1)
    over = json.loads(run("calc", "--json", "--design", str(design), "--length-factor", "1").stdout)
    assert over["length_factor"] == 1 and over["slot_length_mm"] == over["formula_slot_length_mm"]
    # the report, the result lines and the cut plan show the tuned slots
    report = run("report", "--design", str(design), "-o", "-").stdout.decode()
    assert f"{from_file['slot_length_mm']:.2f}mm" in report
    lines = run("calc", "--design", str(design)).stdout.decode()
    assert f"{from_file['offset_x_mm']:.2f}mm" in lines
    plan = list(csv.DictReader(io.StringIO(run("cutplan", "--design", str(design)).stdout.decode())))
    assert {float(r["length_mm"]) for r in plan} == {from_file["slot_length_mm"]}
    assert {float(r["offset_mm"]) for r in plan} == {from_file["offset_x_mm"]}


@pytest.mark.parametrize("args, message", [
    (["--length-factor", "2"], b"--length-factor: a factor from 0.5 to 1.5"),
    (["--offset-factor", "0.4"], b"--offset-factor: a factor from 0.5 to 1.5"),
    (["--length-factor", "x"], b"--length-factor: not a number"),
])
def test_factors_out_of_range_are_bad_usage(run, args, message):
    done = run("calc", *options(**WORKED), *args, check=False)
    assert done.returncode == 2
    assert message in done.stderr


def test_a_factor_that_is_no_number_in_the_design_file(run, tmp_path):
    design = tmp_path / "bad.toml"
    design.write_text("".join(f"{k} = {json.dumps(v)}\n" for k, v in WORKED.items()) + 'length_factor = "1.01"\n')
    done = run("calc", "--design", str(design), check=False)
    assert done.returncode == 2 and b"length_factor must be a number" in done.stderr


def test_a_tuned_design_file_round_trips(run, tmp_path):
    tuned = calc_json(run, "--length-factor", "1.01", "--offset-factor", "0.95")
    design = tmp_path / "again.toml"
    design.write_bytes(run("calc", "--toml", *options(**WORKED), "--length-factor", "1.01",
                          "--offset-factor", "0.95").stdout)
    assert json.loads(run("calc", "--json", "--design", str(design)).stdout) == tuned
