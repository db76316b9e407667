"""Designs taken up again: calc --toml and Design.to_toml write the design
file that --design and zelbo.load read back to the same design; the JSON
holds the entered values under the design file's keys; a report, read back
with `zelbo design --from-report` or zelbo.from_report, gives the design
that made it."""

import json

import pytest

import zelbo
from conftest import WORKED, computed_designs, options


def test_calc_toml_read_back_gives_the_same_json(run, tmp_path):
    for i, values in enumerate(computed_designs(20, 3, foil_share=0.4) + [dict(WORKED, wall=0.1 + 0.2, width=3e38)]):
        toml = run("calc", "--toml", *options(**values), check=False)
        if toml.returncode == 3:
            continue
        path = tmp_path / f"d{i}.toml"
        path.write_bytes(toml.stdout)
        again = run("calc", "--json", "--design", str(path)).stdout
        assert again == run("calc", "--json", *options(**values)).stdout
        d = zelbo.design(**values)
        assert d.to_toml().encode() == toml.stdout
        assert zelbo.load(path) == d


def test_the_json_holds_the_design_file_keys(run):
    values = dict(WORKED, foil=0.5, permittivity=2.5)
    printed = json.loads(run("calc", "--json", *options(**values)).stdout)
    assert printed["inputs"] == values
    assert zelbo.design(**values).as_dict()["inputs"] == values
    assert zelbo.design(**printed["inputs"]) == zelbo.design(**values)
    line = run("sweep", *options(**{k: v for k, v in values.items() if k != "slots"}), "--vary", "slots=8,16",
               "--json").stdout.decode().splitlines()[1]
    assert json.loads(line) == printed


@pytest.mark.parametrize("kind", [["--cp437"], [], ["--printer", "--cp437"], ["--printer"]])
def test_a_report_read_back_gives_its_design(run, tmp_path, kind):
    for i, values in enumerate(computed_designs(50, 11 + len(kind), foil_share=0.4)):
        report = tmp_path / f"r{i}.Txt"
        run("report", *options(**values), *kind, "-o", str(report))
        toml = run("design", "--from-report", str(report)).stdout
        path = tmp_path / f"r{i}.toml"
        path.write_bytes(toml)
        assert run("calc", "--json", "--design", str(path)).stdout == \
            run("calc", "--json", *options(**values)).stdout, values
        assert zelbo.from_report(report) == zelbo.design(**values)


def test_something_else_is_no_report(run, tmp_path):
    report = tmp_path / "r.Txt"
    run("report", *options(**WORKED), "-o", str(report))
    lines = report.read_text().splitlines()
    cases = {"empty": "", "toml": "frequency = 10\n",
             "no frequency": "\n".join(line for line in lines if "Mittenfrequenz" not in line),
             "no pattern": "\n".join(line for line in lines if not line.strip().startswith("mit ")),
             "no number": "\n".join(line.replace("16 ", "x ") if "Zahl der Schlitze" in line else line
                                    for line in lines)}
    for name, text in cases.items():
        path = tmp_path / "bad.Txt"
        path.write_text(text)
        done = run("design", "--from-report", str(path), check=False)
        assert done.returncode == 2 and done.stdout == b"", name
        assert done.stderr.startswith(b"zelbo: --from-report ") and done.stderr.count(b"\n") == 1, name
        with pytest.raises(ValueError):
            zelbo.from_report(path)
    done = run("design", "--from-report", str(tmp_path / "missing.Txt"), check=False)
    assert done.returncode == 2


@pytest.mark.parametrize("text, message", [
    ("frequency = 10\nwall = 1.27\nwidth = 25.4\nheight = 12.7\nbandwidth = 100\npattern = \"H\"\n", "missing slots"),
    ("nothing = 1\n", "unknown key 'nothing'"),
    ("slots = true\n", "slots must be a number"),
    ("slots = [\n", ""),
])
def test_load_refuses_what_is_no_design_file(tmp_path, text, message):
    path = tmp_path / "d.toml"
    path.write_text(text)
    with pytest.raises(ValueError) as error:
        zelbo.load(path)
    assert message in str(error.value)
