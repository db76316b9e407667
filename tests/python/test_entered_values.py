"""The one table of the entered values (design/entered_values.h) is what
every face of the engine walks: the command line's options, the design
file's keys, the sweep's names, the Python keywords, the JSON and CSV names
and the names of refused values all come from it, in its order."""

import inspect
import json

import pytest

import zelbo
from zelbo import _zelbo

TABLE = _zelbo.entered_values()          # (keyword, field name, example, is a number)
KEYWORDS = [row[0] for row in TABLE]
FIELDS = [row[1] for row in TABLE]
EXAMPLE = {keyword: example for keyword, _, example, _ in TABLE}


def example_options():
    return [arg for keyword, example in EXAMPLE.items() for arg in (f"--{keyword}", example)]


def test_the_names_of_the_table_are_unique():
    assert len(set(KEYWORDS)) == len(KEYWORDS) and len(set(FIELDS)) == len(FIELDS)


def test_python_keywords_and_defaults_come_from_the_table():
    parameters = inspect.signature(zelbo.design).parameters
    assert list(parameters) == KEYWORDS
    for keyword, _, example, number in TABLE:
        default = parameters[keyword].default
        assert (float(default) == float(example)) if number else (default == example)
    assert list(zelbo.design().as_dict())[:len(FIELDS)] == FIELDS


def test_command_line_options_and_json_names_come_from_the_table(run):
    help_text = run("calc", "--help").stdout.decode()
    for keyword in KEYWORDS:
        assert f"--{keyword}" in help_text
    values = json.loads(run("calc", "--json", *example_options()).stdout)
    assert list(values)[:len(FIELDS)] == FIELDS
    header = run("sweep", "--vary", "slots=16:16:1", *example_options()).stdout.decode().splitlines()[0]
    assert header.split(",")[:len(FIELDS)] == FIELDS


def test_design_file_keys_come_from_the_table(run, tmp_path):
    design_file = tmp_path / "example.toml"
    design_file.write_text("".join(f'{keyword} = {example if number else json.dumps(example)}\n'
                                   for keyword, _, example, number in TABLE))
    from_file = run("calc", "--json", "--design", str(design_file)).stdout
    assert from_file == run("calc", "--json", *example_options()).stdout


@pytest.mark.parametrize("keyword", [row[0] for row in TABLE if row[3]])
def test_every_number_of_the_table_can_be_varied_and_is_named_when_refused(run, keyword):
    rows = run("sweep", "--json", "--vary", f"{keyword}=-1:-1:1", *example_options(), check=False)
    assert rows.returncode == 0, rows.stderr.decode()
    row = json.loads(rows.stdout)
    if "refused" in row:
        assert row["refused"] in KEYWORDS


def test_full_wave_design_options_come_from_the_table():
    from zelbo.fullwave import options, study

    design, _ = options.parse(example_options())
    assert list(design) == KEYWORDS
    assert all(float(design[k]) == float(EXAMPLE[k]) for k, _, _, number in TABLE if number)
    # A design without a foil takes the table's values for one left out.
    left_out = {k: v for k, _, may_be_left_out, v in _zelbo.entered_value_options() if may_be_left_out}
    without = [arg for k, example in EXAMPLE.items() if k not in left_out for arg in (f"--{k}", example)]
    assert {k: options.parse(without)[0][k] for k in left_out} == left_out
    assert list(study.DESIGN_NAMES) == [k for k, _, _, number in TABLE if number]
