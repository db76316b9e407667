"""zelbo response and zelbo tolerance, and zelbo.response / zelbo.tolerance:
the Touchstone file read back by a reader of its own to the same complex
values, the CSV read by pandas, a full-wave file laid over the model, the
study's zero tolerances and its seeds, and the refusals."""

import cmath
import json
import math
import os
import struct
import warnings
import zlib

import numpy as np
import pandas
import pytest

import zelbo
from conftest import WORKED, options

FIXTURE = os.path.join(os.path.dirname(__file__), "data", "h4_fullwave.s1p")


def read_touchstone(text):
    """A one-port Touchstone 1 reader: (frequencies in GHz, complex S11, R)."""
    unit, fmt, ref = 1e9, "MA", 50.0
    scale = {"HZ": 1, "KHZ": 1e3, "MHZ": 1e6, "GHZ": 1e9}
    numbers = []
    for line in text.splitlines():
        line = line.split("!")[0].strip()
        if not line:
            continue
        if line.startswith("#"):
            words = line[1:].upper().split()
            for i, w in enumerate(words):
                if w in scale:
                    unit = scale[w]
                elif w in ("RI", "MA", "DB"):
                    fmt = w
                elif w == "R":
                    ref = float(words[i + 1])
            continue
        numbers += [float(x) for x in line.split()]
    f, s = [], []
    for i in range(0, len(numbers), 3):
        a, b = numbers[i + 1], numbers[i + 2]
        if fmt == "RI":
            v = complex(a, b)
        elif fmt == "MA":
            v = cmath.rect(a, math.radians(b))
        else:
            v = cmath.rect(10 ** (a / 20), math.radians(b))
        f.append(numbers[i] * unit / 1e9)
        s.append(v)
    return np.array(f), np.array(s), ref


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    width, height = struct.unpack(">II", data[16:24])
    return width, height


def test_touchstone_reads_back_to_the_models_values(run, tmp_path):
    out = tmp_path / "h16.s1p"
    done = run("response", *options(**WORKED), "-o", str(out))
    text = out.read_text()
    assert "# GHz S RI R 1" in text.splitlines()
    assert "reference plane: the centre of the first slot" in text
    f, s, ref = read_touchstone(text)
    assert ref == 1
    d = zelbo.design(**WORKED)
    b = d.antenna_bandwidth_ghz
    assert len(f) == 401
    assert f[0] == pytest.approx(10 - 3 * b) and f[-1] == pytest.approx(10 + 3 * b)
    np.testing.assert_array_equal(s, zelbo.response(d, f))
    # The full-wave check's own reader takes it the same way.
    from zelbo.fullwave import touchstone
    f_hz, s_fw = touchstone.read_s1p(str(out))
    np.testing.assert_array_equal(f_hz / 1e9, f)
    np.testing.assert_array_equal(s_fw, s)
    summary = done.stdout.decode()
    assert summary.startswith("model: best match ")
    assert "formula 0.5 f / N: 312.5 MHz" in summary


def test_as_intended_shows_the_slots_the_design_intends(run, tmp_path):
    """--as-intended (as_intended=True): every slot resonant at f0 with the
    design's conductance, so the 16 slots add up to the designed match at f0;
    as cut, the slots resonate above f0 and the match at f0 is poorer."""
    d = zelbo.design(**WORKED)
    out = tmp_path / "designed.s1p"
    done = run("response", *options(**WORKED), "--as-intended", "-o", str(out))
    f, s, _ = read_touchstone(out.read_text())
    np.testing.assert_array_equal(s, zelbo.response(d, f, as_intended=True))
    assert done.stdout.decode().startswith("model as intended: best match ")
    assert "as intended: resonant at f0" in out.read_text()
    at_f0 = {kind: abs(zelbo.response(d, [10.0], as_intended=kind)[0]) for kind in (True, False)}
    # 16 slots of 1/16 each: |S11| = 0 but for the line's own small mistuning.
    assert 20 * np.log10(at_f0[True]) < -30
    assert at_f0[False] > 3 * at_f0[True]
    with pytest.raises(TypeError, match="as_intended"):
        zelbo.response(d, [10.0], as_intended="yes")


@pytest.mark.parametrize("frequency, noted", [(10, False), (11, True)])
def test_a_design_beyond_the_models_range_is_noted(run, frequency, noted):
    """Where the fitted relation puts the slots more than 2 % from f0 (high
    in the guide's band: 12 slots at 11 GHz in WR90, 2.5 %), the response
    and the tolerance study say that the model can be far off there."""
    design = options(**dict(WORKED, frequency=frequency, slots=12))
    lines = run("response", *design).stdout.decode().splitlines()
    assert lines[0].startswith("model: ")
    assert lines[1:] == ([
        "note: alone, the slots as cut resonate up to 2.5 % away from f0; beyond 2 % the model, "
        "without the coupling between the slots, can be far off"] if noted else [])
    tol = ["--length", "0.05", "--offset", "0.05", "--position", "0.05", "--samples", "50"]
    text = run("tolerance", *design, *tol).stdout.decode()
    assert ("note: alone, the slots as cut resonate up to 2.5 %" in text) == noted
    study = json.loads(run("tolerance", *design, *tol, "--json").stdout)
    assert ("model_note" in study) == noted
    # Python warns with the same words.
    d = zelbo.design(**dict(WORKED, frequency=frequency, slots=12))
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        zelbo.response(d, [frequency])
        zelbo.tolerance(d, length=0.05, samples=20)
    got = [str(w.message) for w in caught if issubclass(w.category, zelbo.ModelRangeWarning)]
    assert got == (["alone, the slots as cut resonate up to 2.5 % away from f0; beyond 2 % the model, "
                    "without the coupling between the slots, can be far off"] * 2 if noted else [])
    assert all(w.filename == __file__ for w in caught)  # pointed at the caller


def test_csv_holds_the_same_response(run, tmp_path):
    out = tmp_path / "r.csv"
    run("response", *options(**WORKED), "--from", "9.5", "--to", "10.5", "--points", "11", "--csv", str(out))
    table = pandas.read_csv(out)
    assert list(table.columns) == ["f_ghz", "s11_re", "s11_im", "s11_db", "vswr", "y_re", "y_im"]
    assert len(table) == 11 and table.f_ghz.iloc[0] == 9.5 and table.f_ghz.iloc[-1] == 10.5
    s = zelbo.response(zelbo.design(**WORKED), table.f_ghz.to_numpy())
    np.testing.assert_allclose(table.s11_re + 1j * table.s11_im, s, rtol=0, atol=1e-9)
    mag = np.abs(s)
    np.testing.assert_allclose(table.vswr, (1 + mag) / (1 - mag), rtol=1e-6)
    y = (1 - s) / (1 + s)
    np.testing.assert_allclose(table.y_re + 1j * table.y_im, y, rtol=1e-8, atol=1e-9)


def test_compare_draws_the_png_and_prints_both_summaries(run, tmp_path):
    png = tmp_path / "h4.png"
    done = run("response", *options(**{**WORKED, "slots": 4}), "--compare", FIXTURE, "--png", str(png),
               "--scale", "2")
    assert png_size(png.read_bytes()) == (1280, 700)
    lines = done.stdout.decode().splitlines()
    assert lines[0].startswith("model: ") and lines[1].startswith(FIXTURE + ": best match ")
    # The file's own figures, read off as the full-wave check reads them.
    from zelbo.fullwave import analysis
    f, s, _ = read_touchstone(open(FIXTURE).read())
    fig = analysis.match_figures(f * 1e9, np.abs(s), 10e9)
    lo, hi, _ = fig["vswr2_band_hz"]
    assert f"{lo / 1e9:.4f} - {hi / 1e9:.4f} GHz" in lines[1]
    # The model's figures without the file are the same.
    alone = run("response", *options(**{**WORKED, "slots": 4})).stdout.decode().splitlines()
    assert alone[0] == lines[0]


@pytest.mark.parametrize("args, says", [
    (["--from", "6"], "--from: 6 GHz is not above the guide's cut-off frequency"),
    (["--from", "10.5", "--to", "10"], "--to: not above --from"),
    (["--points", "1"], "--points"),
    (["--compare", "/nonexistent.s1p"], "--compare /nonexistent.s1p: the file cannot be opened"),
    (["-o", "x.s1p", "--csv", "x.csv"], "excludes"),
])
def test_response_refusals(run, tmp_path, args, says):
    done = run("response", *options(**WORKED), *args, "--png", str(tmp_path / "p.png"), check=False) \
        if args[0] == "--compare" else run("response", *options(**WORKED), *args, check=False)
    assert done.returncode == 2
    assert says in done.stderr.decode()
    assert not (tmp_path / "p.png").exists()


@pytest.mark.parametrize("text, says", [
    ("# GHz S RI R 1\n1 0.1 0.2 0.3 0.4\n", "three numbers per frequency"),
    ("# GHz Z RI R 50\n10 0.1 0.2\n", "parameter Z, not S"),
    ("# GHz S RI R 1\n10 0.1 0.2\n9 0.1 0.2\n", "line 3: the frequencies do not rise"),
    ("[Version] 2.0\n", "Touchstone 2"),
    ("# GHz S RI R 1\n10 0.1 x\n", "line 2: not a number: x"),
])
def test_a_file_that_is_no_one_port_touchstone_is_refused(run, tmp_path, text, says):
    bad = tmp_path / "bad.s1p"
    bad.write_text(text)
    done = run("response", *options(**WORKED), "--compare", str(bad), check=False)
    assert done.returncode == 2
    assert says in done.stderr.decode()


def test_touchstone_forms_read_alike(run, tmp_path):
    """The same S11 in MA, DB and RI, in Hz and GHz, gives the same figures."""
    f = np.linspace(9.8, 10.2, 81)
    s = 0.4 * np.exp(1j * 3 * (f - 10)) * np.abs(f - 10.01) / 0.2 + 0.01
    forms = {
        "ri.s1p": "# GHz S RI R 1\n" + "".join(f"{a!r} {v.real!r} {v.imag!r}\n" for a, v in zip(f, s)),
        "ma.s1p": "# Hz S MA R 50\n" + "".join(f"{a * 1e9!r} {abs(v)!r} {math.degrees(cmath.phase(v))!r}\n"
                                               for a, v in zip(f, s)),
        "db.s1p": "#\n" .replace("#\n", "# GHz S DB\n") + "".join(
            f"{a!r} {20 * math.log10(abs(v))!r} {math.degrees(cmath.phase(v))!r}\n" for a, v in zip(f, s)),
    }
    summaries = []
    for name, text in forms.items():
        (tmp_path / name).write_text(text)
        out = run("response", *options(**WORKED), "--compare", str(tmp_path / name)).stdout.decode()
        summaries.append(out.splitlines()[1].split(": ", 1)[1])
    assert summaries[0] == summaries[1] == summaries[2]


def tolerance_json(run, *args):
    done = run("tolerance", *options(**WORKED), *args, "--json")
    return json.loads(done.stdout)


def test_zero_tolerances_give_the_nominal_figures(run):
    r = tolerance_json(run, "--length", "0", "--offset", "±0", "--position", "+-0", "--samples", "200")
    assert r["yield"] == 1 and r["nominal_meets_required_band"] is True
    for name in ("best_match_shift_mhz", "s11_f0_db", "vswr2_bandwidth_mhz"):
        spread = r[name]
        assert spread["p05"] == spread["median"] == spread["p95"] == spread["nominal"], name
    # Too wide a required band for the antenna: a yield of 0, exactly.
    done = run("tolerance", *options(**{**WORKED, "bandwidth": 312}), "--length", "0", "--offset", "0",
               "--position", "0", "--samples", "50", "--json")
    assert json.loads(done.stdout)["yield"] == 0


def test_the_same_seed_gives_the_same_figures(run):
    args = ["--length", "0.05", "--offset", "0.05", "--position", "0.1", "--samples", "400"]
    a = tolerance_json(run, *args, "--seed", "17")
    b = tolerance_json(run, *args, "--seed", "17", "--threads", "1")
    c = tolerance_json(run, *args, "--seed", "18")
    assert a == b
    assert a["s11_f0_db"] != c["s11_f0_db"]
    n = tolerance_json(run, *args, "--seed", "17", "--distribution", "normal")
    assert n["s11_f0_db"] != a["s11_f0_db"] and n["distribution"] == "normal"


def test_tolerance_text_and_refusals(run):
    done = run("tolerance", *options(**WORKED), "--length", "0.05", "--offset", "0.02", "--position", "0.05",
               "--samples", "100")
    text = done.stdout.decode()
    assert "best-match shift (MHz)" in text and "yield (VSWR <= 2 from 9.9500 to 10.0500 GHz)" in text
    for args, says in ((["--length", "-0.1"], "not below 0"), (["--length", "x"], "--length"),
                       (["--length", "8"], "--length: 8 mm is not below half the slot length (7.136 mm)"),
                       (["--length", "0", "--distribution", "cauchy"], "--distribution")):
        rest = [a for a in ("--offset", "0", "--position", "0")]
        done = run("tolerance", *options(**WORKED), *args, *rest, check=False)
        assert done.returncode == 2 and says in done.stderr.decode(), done.stderr
    done = run("tolerance", *options(**WORKED), "--offset", "0", "--position", "0", check=False)
    assert done.returncode == 2 and "--length" in done.stderr.decode()
    for option, value, says in (("--offset", "9", "is not below the room between the slot and the side wall (8.881 mm)"),
                                ("--position", "5", "is not below a quarter of the slot spacing (4.969 mm)")):
        rest = {"--length": "0", "--offset": "0", "--position": "0", option: value}
        done = run("tolerance", *options(**WORKED), *[x for kv in rest.items() for x in kv], check=False)
        assert done.returncode == 2 and f"{option}: {value} mm {says}" in done.stderr.decode(), done.stderr


def test_python_tolerance_arrays_follow_the_seed():
    d = zelbo.design(**WORKED)
    a = zelbo.tolerance(d, length=0.05, offset=0.05, position=0.05, samples=300, seed=5, threads=1)
    b = zelbo.tolerance(d, length=0.05, offset=0.05, position=0.05, samples=300, seed=5, threads=4)
    for name in ("best_match_ghz", "best_match_shift_mhz", "s11_f0_db", "vswr_f0", "bandwidth_mhz",
                 "meets_required_band", "band_clipped"):
        assert a[name].shape == (300,)
        np.testing.assert_array_equal(a[name], b[name])
    zero = zelbo.tolerance(d, samples=10)
    assert np.all(zero["s11_f0_db"] == zero["s11_f0_db"][0]) and zero["meets_required_band"].all()
    with pytest.raises(ValueError):
        zelbo.tolerance(d, length=-1)
    with pytest.raises(ValueError):
        zelbo.tolerance(d, distribution="cauchy")
    with pytest.raises(ValueError):
        zelbo.tolerance(d, position=5)


def test_python_response_is_complex_and_point_by_point():
    d = zelbo.design(**WORKED)
    f = np.linspace(9, 11, 201)
    s = zelbo.response(d, f)
    assert s.dtype == np.complex128 and s.shape == (201,)
    np.testing.assert_array_equal(zelbo.response(d, f[::10]), s[::10])
    assert abs(zelbo.response(d, [6.0])[0]) == 1  # below the cut-off
    assert np.all(np.abs(s) <= 1 + 1e-12)
    with pytest.raises(ValueError):
        zelbo.response(d, [0.0])


def test_a_long_study_shows_its_progress_on_standard_error(run):
    """A study of several seconds (200 000 samples on one thread) shows
    plain progress lines on a pipe, the last one once, and its figures on
    standard output only."""
    done = run("tolerance", *options(**WORKED), "--length", "0.05", "--offset", "0.05", "--position", "0.05",
               "--samples", "200000", "--threads", "1", "--json")
    lines = done.stderr.decode().splitlines()
    assert lines, "no progress line"
    counts = []
    for line in lines:
        words = line.split()
        assert line.startswith("zelbo tolerance: ") and line.endswith(" of 200000 samples"), line
        counts.append(int(words[2]))
    assert counts == sorted(counts) and counts[-1] == 200000 and counts.count(200000) == 1
    assert json.loads(done.stdout)["samples"] == 200000
