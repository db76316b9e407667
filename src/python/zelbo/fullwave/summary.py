"""The table of ZELBO's figures beside the simulated ones, on the screen
and as summary.json."""
import json
from decimal import ROUND_HALF_UP, Decimal

import numpy as np

from .files import replace_whole

DIGITS = {"GHz": 3, "MHz": 0, "dB": 1, "dBi": 2, "deg": 2, "": 2}


def rows(zelbo_figures, sim, pattern_kind):
    """(label, unit, ZELBO's value, openEMS's value) for every row: the
    match at f0 first."""
    z = zelbo_figures
    if sim["f0_matched"]:
        near = ""
    elif sim["vswr2_bandwidth_mhz"] is None:
        near = ", VSWR 2 nowhere"
    else:
        near = ", nearest matched band"
    table = [
        ("S11 at f0", "dB", None, sim["s11_f0_db"]),
        ("VSWR at f0", "", None, sim["vswr_f0"]),
        ("best match" + near, "GHz", z["best_match_ghz"], sim["best_match_ghz"]),
        ("VSWR-2 bandwidth" + near, "MHz", z["vswr2_bandwidth_mhz"], sim["vswr2_bandwidth_mhz"]),
        ("directivity at f0", "dBi", z["directivity_dbi"], sim["directivity_dbi"]),
        ("realised gain at f0", "dBi", z["realised_gain_dbi"], sim["realised_gain_dbi"]),
        ("directivity, azimuth average", "dBi", z["azimuth_average_dbi"],
         sim["azimuth_average_dbi"]),
        ("vertical 3 dB width", "deg", z["vertical_3db_deg"], sim["vertical_3db_deg"]),
        ("first null below", "deg", _get(z["first_nulls_deg"], 0), _get(sim["first_nulls_deg"], 0)),
        ("first null above", "deg", _get(z["first_nulls_deg"], 1), _get(sim["first_nulls_deg"], 1)),
        ("first side lobe", "dB", z["side_lobe_db"], sim["side_lobe_db"]),
        ("highest side lobe", "dB", z["highest_lobe_db"], sim["highest_lobe_db"]),
    ]
    if pattern_kind == "H":
        table += [
            ("azimuth 3 dB width", "deg", None, sim["azimuth_3db_deg"]),
            ("front-to-back ratio", "dB", None, sim["front_to_back_db"]),
        ]
    else:
        table += [("azimuth ripple", "dB", None, sim["azimuth_ripple_db"])]
    return table


def _get(pair, i):
    return None if pair is None else pair[i]


def fixed(value, digits):
    """The value with `digits` decimals, its exact value rounded half away
    from zero, as the calculator prints its figures (312.5 -> 313)."""
    step = Decimal(1).scaleb(-digits)
    return str(Decimal(float(value)).quantize(step, rounding=ROUND_HALF_UP))


def _cell(value, unit):
    if value is None:
        return "-"
    return fixed(value, DIGITS[unit])


def match_line(f0_ghz, sim, band_ghz):
    """The first line: the match at f0 and the band around it."""
    head = (f"at f0 = {f0_ghz:g} GHz: S11 {fixed(sim['s11_f0_db'], 1)} dB, "
            f"VSWR {fixed(sim['vswr_f0'], 2)}")
    if sim["f0_matched"]:
        return head + f", matched from {fixed(band_ghz[0], 3)} to {fixed(band_ghz[1], 3)} GHz"
    text = f"at f0 = {f0_ghz:g} GHz: S11 {fixed(sim['s11_f0_db'], 1)} dB, f0 not matched: VSWR {fixed(sim['vswr_f0'], 1)}"
    if band_ghz is None:
        return text + " (VSWR 2 is reached nowhere in the simulated band)"
    return (text + f" (the nearest matched band: {fixed(band_ghz[0], 3)} to "
            f"{fixed(band_ghz[1], 3)} GHz)")


def table_text(first_line, table, notes):
    names = [f"{label} ({unit})" if unit else label for label, unit, _, _ in table]
    width = max(len(n) for n in names) + 2
    lines = [first_line, f"{'':<{width}}{'ZELBO':>10}{'openEMS':>10}"]
    for name, (_, unit, z, s) in zip(names, table):
        lines.append(f"{name:<{width}}{_cell(z, unit):>10}{_cell(s, unit):>10}")
    lines += notes
    return "\n".join(lines) + "\n"


def shortest(value):
    """Numbers for JSON in their shortest form: a single-precision value of
    the design record as the float it was (1.27, not 1.2699999809265137),
    NumPy numbers as plain ones; lists and dicts walked through."""
    if isinstance(value, dict):
        return {k: shortest(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [shortest(v) for v in value]
    if isinstance(value, (bool, np.bool_)):
        return bool(value)
    if isinstance(value, (int, np.integer)):
        return int(value)
    if isinstance(value, (float, np.floating)):
        return float(value)
    return value


def single(value):
    """A single-precision number (the calculator's) as the shortest decimal
    that reads back to it; lists walked through, None and texts kept."""
    if isinstance(value, (list, tuple)):
        return [single(v) for v in value]
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (float, np.floating)):
        return value
    return float(str(np.float32(value)))


def design_record(record_dict):
    return {k: single(v) for k, v in record_dict.items()}


def write_json(path, record, run, table, notes, match=None):
    data = {
        "design": design_record(record),
        "run": shortest(run),
        "table": [{"figure": label, "unit": unit, "zelbo": single(shortest(z)), "openems": shortest(s)}
                  for label, unit, z, s in table],
        "notes": notes,
    }
    if match is not None:
        data["match"] = shortest(match)
    replace_whole(path, json.dumps(data, indent=2) + "\n")
