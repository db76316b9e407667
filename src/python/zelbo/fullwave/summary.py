"""The table of ZELBO's figures beside the simulated ones, on the screen
and as summary.json."""
import json

from .files import replace_whole


def rows(zelbo_figures, sim, pattern_kind):
    """(label, unit, ZELBO's value, openEMS's value) for every row."""
    z = zelbo_figures
    table = [
        ("best match", "GHz", z["best_match_ghz"], sim["best_match_ghz"]),
        ("S11 at f0", "dB", None, sim["s11_f0_db"]),
        ("VSWR at f0", "", None, sim["vswr_f0"]),
        ("VSWR-2 bandwidth", "MHz", z["vswr2_bandwidth_mhz"], sim["vswr2_bandwidth_mhz"]),
        ("directivity at f0", "dBi", z["directivity_dbi"], sim["directivity_dbi"]),
        ("realised gain at f0", "dBi", z["realised_gain_dbi"], sim["realised_gain_dbi"]),
        ("directivity, azimuth average", "dBi", z["azimuth_average_dbi"],
         sim["azimuth_average_dbi"]),
        ("vertical 3 dB width", "deg", z["vertical_3db_deg"], sim["vertical_3db_deg"]),
        ("first null below", "deg", _get(z["first_nulls_deg"], 0), _get(sim["first_nulls_deg"], 0)),
        ("first null above", "deg", _get(z["first_nulls_deg"], 1), _get(sim["first_nulls_deg"], 1)),
        ("first side lobe", "dB", z["side_lobe_db"], sim["side_lobe_db"]),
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


def _cell(value, unit):
    if value is None:
        return "-"
    digits = {"GHz": 3, "MHz": 0, "dB": 1, "dBi": 2, "deg": 2, "": 2}[unit]
    return f"{value:.{digits}f}"


def table_text(table, notes):
    names = [f"{label} ({unit})" if unit else label for label, unit, _, _ in table]
    width = max(len(n) for n in names) + 2
    lines = [f"{'':<{width}}{'ZELBO':>10}{'openEMS':>10}"]
    for name, (_, unit, z, s) in zip(names, table):
        lines.append(f"{name:<{width}}{_cell(z, unit):>10}{_cell(s, unit):>10}")
    lines += notes
    return "\n".join(lines) + "\n"


def write_json(path, record, run, table, notes):
    data = {
        "design": record,
        "run": run,
        "table": [{"figure": label, "unit": unit, "zelbo": z, "openems": s}
                  for label, unit, z, s in table],
        "notes": notes,
    }
    replace_whole(path, json.dumps(data, indent=2) + "\n")
