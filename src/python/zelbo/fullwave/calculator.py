"""ZELBO's own figures for the design, from the design engine in-process."""
import numpy as np

import zelbo

from . import analysis


def design(options):
    """The design record for the design options; raises zelbo.DesignRefused."""
    return zelbo.design(**options)


def pattern_cut(record, angle_deg, depth_db=120):
    """The calculator's vertical pattern over ±angle/2: (angles in degrees,
    level in dB)."""
    angles, levels = zelbo.pattern(record, angle=angle_deg, depth=depth_db)
    return np.asarray(angles, float), np.asarray(levels, float)


def figures(record):
    """The calculator's figures in the order of the table."""
    null = analysis.first_null_estimate_deg(record)
    angles, levels = pattern_cut(record, min(180.0, 6 * null))
    beam = analysis.beam_figures(angles, levels)
    whole = analysis.beam_figures(*pattern_cut(record, 180.0))
    return {
        "best_match_ghz": float(record.freq_ghz),
        "vswr2_bandwidth_mhz": float(record.antenna_bandwidth_ghz) * 1000,
        "directivity_dbi": float(record.gain_dbi),
        "realised_gain_dbi": float(record.gain_dbi),
        # the gain of the line array, spread evenly over the azimuth: for
        # "H" ZELBO adds 5 dB for the half-round pattern on top of it
        "azimuth_average_dbi": float(record.gain_dbi) - (5.0 if record.pattern_kind == "H" else 0.0),
        "vertical_3db_deg": float(record.beamwidth_deg),
        "first_nulls_deg": beam["first_nulls_deg"],
        "side_lobe_db": beam["side_lobe_db"],
        "highest_lobe_db": _highest(beam["side_lobe_db"], whole["highest_lobe_db"]),
    }


def _highest(first_lobe, whole_cut_lobe):
    """The highest side lobe: the whole cut is sampled more coarsely (361
    angles over 180 deg) than the cut around the beam, so the first side
    lobe of the finer cut counts where it is the higher."""
    known = [x for x in (first_lobe, whole_cut_lobe) if x is not None]
    return max(known) if known else None
