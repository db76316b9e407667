"""zelbo sweep: every combination of the varied values, the last --vary
fastest, as RFC 4180 CSV or JSON Lines; each row the values `zelbo calc
--json` gives for that design, a refused design a row with its reason."""

import csv
import io
import json

from conftest import WORKED, options


def base(**changes):
    values = dict(WORKED, **changes)
    for name in changes:
        if changes[name] is None:
            del values[name]
    return options(**values)


def test_rows_in_order_with_the_values_of_calc(run):
    done = run("sweep", *base(slots=None, frequency=None), "--vary", "frequency=9:10:0.5", "--vary", "slots=15:17:1")
    assert done.stdout.count(b"\r\n") == 1 + 3 * 3  # CSV lines end in CR LF
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode(), newline="")))
    assert [(r["freq_ghz"], r["slot_count"]) for r in rows] == [
        (f, n) for f in ("9", "9.5", "10") for n in ("15", "16", "17")]
    header = done.stdout.decode().splitlines()[0].split(",")
    expected = json.loads(run("calc", "--json", *base(frequency=9.5, slots=16)).stdout)
    assert header == [k for k in expected if k != "inputs"] + ["refused", "reason", "code"]
    row = rows[4]
    for name, value in expected.items():
        if name == "inputs":  # the entered values are columns of their own
            continue
        assert row[name] == (str(value).lower() if isinstance(value, bool) else str(value)), name
    # A text column without a text holds "-" (pandas takes empty cells for numbers).
    assert row["refused"] == row["reason"] == row["code"] == "-"

    lines = run("sweep", *base(slots=None, frequency=None), "--vary", "frequency=9:10:0.5", "--vary",
                "slots=15:17:1", "--json").stdout.decode().splitlines()
    assert len(lines) == 9
    assert json.loads(lines[4]) == expected


def test_a_refused_design_is_a_row_with_its_reason(run):
    done = run("sweep", *base(slots=None, pattern="R", bandwidth=1.6e-35), "--vary", "slots=2e38:3e38:1e38")
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode(), newline="")))
    assert [r["refused"] for r in rows] == ["slots", "slots"]
    # A reason with a comma stands in quotes.
    assert '"Ergebnis außerhalb des Rechenbereichs, Eingaben prüfen !"' in done.stdout.decode()
    assert rows[0]["reason"] == "Ergebnis außerhalb des Rechenbereichs, Eingaben prüfen !"
    assert rows[0]["slot_length_mm"] == "" and rows[0]["slot_count"] == "2e+38" and rows[0]["slot_kind"] == "-"

    lines = run("sweep", *base(slots=None), "--vary", "slots=50:51:1", "--json").stdout.decode().splitlines()
    refused = json.loads(lines[1])
    assert refused["refused"] == "slots" and "Maximalanzahl der Schlitze = 50" in refused["reason"]
    assert "slot_length_mm" not in refused and refused["slot_count"] == 51


def test_steps_land_on_the_typed_decimals(run):
    done = run("sweep", *base(frequency=None), "--vary", "frequency=10:11:0.1")
    freqs = [r["freq_ghz"] for r in csv.DictReader(io.StringIO(done.stdout.decode(), newline=""))]
    assert freqs == ["10", "10.1", "10.2", "10.3", "10.4", "10.5", "10.6", "10.7", "10.8", "10.9", "11"]
    down = run("sweep", *base(slots=None), "--vary", "slots=3:1:-1").stdout.decode().splitlines()
    assert [line.split(",")[8] for line in down[1:]] == ["3", "2", "1"]


def test_a_long_sweep_comes_whole_and_in_order(run):
    # More rows than the threads format in one round.
    done = run("sweep", *base(slots=None, frequency=None), "--vary", "frequency=9:11:0.001", "--vary",
               "slots=1:100:1")
    lines = done.stdout.split(b"\r\n")
    assert len(lines) == 1 + 2001 * 100 + 1 and lines[-1] == b""
    keys = [tuple(line.split(b",")[i] for i in (0, 8)) for line in lines[1:-1]]
    assert keys[0] == (b"9", b"1") and keys[100] == (b"9.001", b"1") and keys[-1] == (b"11", b"100")
    assert all(int(keys[i][1]) == i % 100 + 1 for i in range(0, len(keys), 997))
