"""The Python module gives what the command line gives: the same values as
`zelbo calc --json`, the same refusals, pattern, report and plot image."""

import json

import numpy as np
import pytest

import zelbo
from conftest import WORKED, computed_designs, options


def as_float32(x):
    return np.float32(x) if isinstance(x, float) else x


def test_values_are_those_of_calc_json(run):
    for values in computed_designs(30, 13):
        d = zelbo.design(**values)
        expected = json.loads(run("calc", "--json", *options(**values)).stdout)
        got = d.as_dict()
        assert list(got) == list(expected)
        for name, value in expected.items():
            assert as_float32(got[name]) == as_float32(value), name
            assert as_float32(getattr(d, name)) == as_float32(value), name


def test_the_worked_design():
    d = zelbo.design()  # the defaults are the worked design
    assert round(d.slot_length_mm, 2) == 14.27
    assert round(d.gain_dbi, 1) == 18.3
    assert d.slot_kind == "Einzelschlitze"
    assert d.pattern_kind == "H"
    assert d.format_warning is True and d.width_warning is False
    assert d.result_lines()[5] == "Schlitzlänge (mit sämtl. Korrekturen).............. :    14.27mm"
    assert repr(d).startswith("zelbo.design(frequency=10.0, wall=1.27, width=25.4,")


def test_a_design_is_read_only():
    d = zelbo.design()
    with pytest.raises(AttributeError):
        d.gain_dbi = 30
    with pytest.raises(AttributeError):
        del d.gain_dbi
    with pytest.raises(AttributeError):
        d.no_such_value
    d.as_dict()["gain_dbi"] = 30
    assert d.gain_dbi != 30


@pytest.mark.parametrize("values, field", [
    (dict(width=10), "width"),
    (dict(frequency=0), "frequency"),
    (dict(foil=0.1, permittivity=0.5), "permittivity"),
    (dict(slots=51), "slots"),
    (dict(frequency=25.4, pattern="H"), "pattern"),
])
def test_refusals_are_those_of_the_command_line(run, values, field):
    with pytest.raises(zelbo.DesignRefused) as refused:
        zelbo.design(**values)
    assert refused.value.field == field
    done = run("calc", *options(**dict(WORKED, **values)), check=False)
    assert done.returncode == 3
    assert done.stderr.decode() == f"zelbo: --{field}: {refused.value.reason}\n"
    assert isinstance(refused.value, ValueError)


@pytest.mark.parametrize("values", [dict(pattern="X"), dict(slots="abc"), dict(frequency=float("nan")),
                                    dict(frequency=float("inf")), dict(wall=None)])
def test_values_that_are_no_design_values(values):
    with pytest.raises((ValueError, TypeError)) as error:
        zelbo.design(**values)
    assert not isinstance(error.value, zelbo.DesignRefused)


def test_numbers_are_read_as_typed():
    # 0.1 + 0.2 is 0.30000000000000004 in Python: read as that text, it is
    # the float nearest to it, as the dialogue would read it.
    assert np.float32(zelbo.design(wall=0.1 + 0.2).wall_mm) == np.float32(0.30000000000000004)
    assert zelbo.design(slots=np.int64(8)).slot_count == 8


def test_pattern_is_the_csv_of_plot(run):
    for angle, depth in [(180, 40), (90, 20), (0, 0), (-90, 40)]:
        degrees, levels = zelbo.pattern(zelbo.design(), angle=angle, depth=depth)
        assert isinstance(degrees, np.ndarray) and isinstance(levels, np.ndarray)
        csv = run("plot", "--csv", "-", "--angle", str(angle), "--depth", str(depth), *options(**WORKED)).stdout
        rows = [line.split(",") for line in csv.decode().splitlines()[1:]]
        assert len(rows) == len(degrees) == len(levels)
        assert np.array_equal(np.float32([float(a) for a, _ in rows]), np.float32(degrees))
        assert np.array_equal(np.float32([float(b) for _, b in rows]), np.float32(levels))


def test_report_is_that_of_the_command_line(run):
    def without_date(text):
        return [line for line in text.splitlines() if "Datum :" not in line]

    d = zelbo.design(slots=8, foil=0.5, permittivity=2.5)
    for printer in (False, True):
        args = ["report", *options(**dict(WORKED, slots=8, foil=0.5, permittivity=2.5))]
        if printer:
            args.append("--printer")
        assert without_date(zelbo.report(d, printer=printer)) == without_date(run(*args).stdout.decode())
    assert zelbo.report(d).count("Datum :") == 1


def test_plot_png_is_that_of_the_command_line(run, tmp_path):
    d = zelbo.design()
    for angle, depth, colours, scale in [(180, 40, (1, 7, 7), 1), (90, 20, (14, 1, 1), 2)]:
        png = zelbo.plot_png(d, angle=angle, depth=depth, colours=colours, scale=scale)
        assert png[:8] == b"\x89PNG\r\n\x1a\n"
        out = tmp_path / "plot.png"
        run("plot", "-o", str(out), "--angle", str(angle), "--depth", str(depth), "--colours",
            ",".join(map(str, colours)), "--scale", str(scale), *options(**WORKED))
        assert out.read_bytes() == png
    with pytest.raises(ValueError):
        zelbo.plot_png(d, colours=(16, 7, 7))
    with pytest.raises(ValueError):
        zelbo.plot_png(d, scale=0)


@pytest.mark.parametrize("number", [np.float64(10.0), np.float32(10.0), np.int64(10), np.int32(10), 10, 10.0])
def test_numpy_scalars_are_numbers(number):
    # NumPy 2 writes np.float64(10.0) for repr: the number itself is taken,
    # never its text.
    d = zelbo.design(frequency=number)
    assert d.freq_ghz == 10
    assert d.as_dict() == zelbo.design(frequency=10).as_dict()


def test_numbers_are_stored_in_single_precision():
    # A float32 value goes in unchanged; a double is rounded once to the
    # float the dialogue would store for it.
    # (The design gives the stored float as the decimal calc --json prints,
    # so it is compared as a float32.)
    wall = np.float32(1.2345678)
    assert np.float32(zelbo.design(wall=wall).wall_mm) == wall
    assert np.float32(zelbo.design(width=25.400000000000002).outer_width_mm) == np.float32(25.4)


@pytest.mark.parametrize("values, keyword", [
    (dict(pattern="X"), "pattern"),
    (dict(frequency=float("nan")), "frequency"),
    (dict(bandwidth=1e39), "bandwidth"),
    (dict(slots=10 ** 400), "slots"),
    (dict(wall="thick"), "wall"),
])
def test_errors_name_the_keyword(values, keyword):
    with pytest.raises((ValueError, TypeError)) as error:
        zelbo.design(**values)
    assert not isinstance(error.value, zelbo.DesignRefused)
    assert str(error.value).startswith(keyword + ": ")
