"""The steps of a full-wave check, from the design options to the table."""
import os
import sys

import numpy as np

import zelbo

from . import (analysis, budget, calculator, farfield, files, folder as folder_mod,
               geometry, model, modelfile, options, solver, summary, touchstone)
from .interrupts import DeferredInterrupt
from .resolution import FULL, QUICK
from .run import Interrupted, SimulationFailed, catch_termination, run_openems

EXIT_FAILED = 1
EXIT_REFUSED = 3
EXIT_INTERRUPTED = 130
FREQUENCY_POINTS = 1001   # odd: the middle point is f0
RESULTS = ("summary.json", "s11.csv", "s11.s1p", "vertical.csv", "azimuth.csv",
           "vertical.png", "s11.png", "model.xml")


def main(argv, out=sys.stdout, err=sys.stderr):
    design_options, args = options.parse(argv)
    try:
        record = calculator.design(design_options)
    except zelbo.DesignRefused as refused:
        err.write(f"zelbo fullwave: {refused.reason}\n")
        return EXIT_REFUSED
    try:
        with DeferredInterrupt():
            modules = solver.load()
    except solver.SolverMissing as missing:
        err.write(f"{missing}\n")
        return EXIT_FAILED
    folder = args.output
    resolution = QUICK if args.quick else FULL
    place = None
    try:
        catch_termination()
        antenna = geometry.with_slot_length(
            geometry.antenna_from_design(record, args.length_factor, args.offset_factor),
            args.slot_length_scale)
        if args.first_positions is not None:
            antenna = geometry.first_positions(antenna, args.first_positions)
        estimate = budget.estimate(antenna, resolution, args.threads, args.max_steps)
        err.write(f"zelbo fullwave: {estimate.text()}\n")
        reason = budget.refusal(estimate)
        if reason:
            if not args.force:
                err.write(f"zelbo fullwave: refused: {reason} (--force runs it all the same)\n")
                return EXIT_FAILED
            err.write(f"zelbo fullwave: {reason}; run all the same (--force)\n")
        try:
            place = folder_mod.claim(folder)
        except folder_mod.FolderRefused as refused:
            err.write(f"zelbo fullwave: {refused}\n")
            return EXIT_FAILED
        return check(modules, record, antenna, estimate, args, place, resolution, out, err)
    except (Interrupted, KeyboardInterrupt) as stop:
        why = stop if isinstance(stop, Interrupted) else "Ctrl+C"
        if place is None:
            err.write(f"\nzelbo fullwave: stopped ({why}) before the simulation started\n")
        else:
            err.write(f"\nzelbo fullwave: stopped ({why}); openEMS ended. {folder} holds only "
                      "the files that were complete: " + _listing(folder) + "\n")
        return EXIT_INTERRUPTED
    except SimulationFailed as failed:
        err.write(f"zelbo fullwave: the simulation failed: {failed}\n")
        return EXIT_FAILED
    except (OSError, ValueError) as failed:
        err.write(f"zelbo fullwave: {failed}\n")
        return EXIT_FAILED


def _listing(folder):
    present = [name for name in RESULTS if os.path.exists(os.path.join(folder, name))]
    return ", ".join(present) if present else "nothing"


def check(modules, record, antenna, estimate, args, place, resolution, out, err):
    # Matplotlib comes with openEMS's Python package: imported only once
    # openEMS is known to be there.
    from . import plots

    built = model.build(modules, antenna, resolution, estimate.max_steps)
    place.remove(RESULTS)
    sim_dir = place.fresh_scratch()
    model_file = place.file("model.xml")
    modelfile.write(built, model_file)

    slots = geometry.position_count(antenna)
    scale = "" if args.slot_length_scale == 1 else f", slots {args.slot_length_scale:g} x as long"
    what = _slots_text(slots, geometry.whole_slot_count(record.slot_count))
    err.write(f"zelbo fullwave: {what} \"{antenna.pattern_kind}\" at "
              f"{record.freq_ghz:g} GHz, {resolution.name} mesh{scale}, {args.threads} threads\n")
    outcome = run_openems(model_file, sim_dir, args.threads, resolution.end_energy_db,
                          estimate.max_steps, err)

    f = np.linspace(built.f0_hz - built.fc_hz, built.f0_hz + built.fc_hz, FREQUENCY_POINTS)
    built.port.CalcPort(sim_dir, f)
    if not np.all(np.isfinite(built.port.uf_inc)) or np.max(np.abs(built.port.uf_inc)) == 0:
        raise SimulationFailed("no wave reached the port; the output of openEMS is in "
                               + os.path.join(sim_dir, "openEMS.log"))
    s11 = built.port.uf_ref / built.port.uf_inc
    s11_db = analysis.db20(s11)
    files.write_csv(place.file("s11.csv"), ["f_ghz", "s11_db", "vswr"],
                    zip(f / 1e9, s11_db, analysis.vswr(s11)))
    touchstone.write_s1p(place.file("s11.s1p"), f, s11, _s1p_comments(record, antenna, resolution))
    match = analysis.match_figures(f, s11, built.f0_hz)
    s11_f0 = complex(s11[FREQUENCY_POINTS // 2])
    y_f0 = complex(touchstone.admittance(s11_f0))

    far = farfield.compute(built, sim_dir, record.beamwidth_deg, args.threads, modules)
    files.write_csv(place.file("vertical.csv"), ["elevation_deg", "level_db"],
                    zip(far.elevation_deg[::-1], far.vertical_db[::-1]))
    files.write_csv(place.file("azimuth.csv"), ["azimuth_deg", "level_db"],
                    zip(far.azimuth_deg, far.azimuth_db))

    beam = analysis.beam_figures(far.elevation_deg[::-1], far.vertical_db[::-1])
    around = analysis.azimuth_figures(far.azimuth_deg, far.azimuth_db)
    band = match["vswr2_band_hz"]
    sim = {
        "best_match_ghz": match["best_match_hz"] / 1e9,
        "s11_f0_db": match["s11_f0_db"],
        "vswr_f0": match["vswr_f0"],
        "f0_matched": match["f0_matched"],
        "vswr2_bandwidth_mhz": None if band is None else (band[1] - band[0]) / 1e6,
        "directivity_dbi": far.directivity_dbi,
        "realised_gain_dbi": far.directivity_dbi + 10 * np.log10(1 - abs(s11_f0) ** 2),
        "vertical_3db_deg": beam["width_3db_deg"],
        "first_nulls_deg": beam["first_nulls_deg"],
        "side_lobe_db": beam["side_lobe_db"],
        "highest_lobe_db": beam["highest_lobe_db"],
        "azimuth_3db_deg": around["width_3db_deg"],
        "front_to_back_db": around["front_to_back_db"],
        "azimuth_ripple_db": around["ripple_db"],
        # the azimuth cut is relative to the largest intensity of all
        "azimuth_average_dbi": far.directivity_dbi + around["mean_db"],
    }
    ours = calculator.figures(record)
    table = summary.rows(ours, sim, antenna.pattern_kind)
    band_ghz = None if band is None else (band[0] / 1e9, band[1] / 1e9)
    first = summary.match_line(record.freq_ghz, sim, band_ghz)
    notes = _notes(record, slots, outcome, resolution, band, beam, built, estimate)

    accepted = float(np.interp(built.f0_hz, f, np.real(built.port.P_acc)))
    run = {
        "resolution": resolution.name,
        "threads": args.threads,
        "cells": built.cell_count,
        "mesh": built.mesh_text(),
        "time_steps": outcome.steps,
        "time_step_cap": estimate.max_steps,
        "hit_time_step_cap": outcome.hit_cap,
        "time_step_s": outcome.time_step_s,
        "energy_end_db": outcome.energy_db,
        "openems_seconds": round(outcome.seconds, 1),
        "estimate": {"cells": estimate.cells, "memory_bytes": round(estimate.memory_bytes),
                     "seconds_at_most": round(estimate.seconds)},
        "slot_length_scale": args.slot_length_scale,
        "first_positions": args.first_positions,
        "excitation_ghz": [(built.f0_hz - built.fc_hz) / 1e9, (built.f0_hz + built.fc_hz) / 1e9],
        "beam_elevation_deg": beam["peak_deg"],
        "elevation_step_deg": farfield.elevation_step_deg(record.beamwidth_deg),
        "radiated_over_accepted_power": far.radiated_w / accepted if accepted > 0 else None,
    }
    at_f0 = {
        "f0_matched": match["f0_matched"],
        "vswr2_band_ghz": None if band is None else [band[0] / 1e9, band[1] / 1e9],
        "vswr2_band_at_edge": None if band is None else band[2],
        "other_vswr2_bands_ghz": [[b[0] / 1e9, b[1] / 1e9] for b in match["other_bands_hz"]],
        "s11_f0": {"re": s11_f0.real, "im": s11_f0.imag},
        # normalised to the TE10 wave admittance at the port plane; 1 is
        # matched, Im > 0 capacitive (time convention exp(+j w t))
        "input_admittance_f0": {"re": y_f0.real, "im": y_f0.imag},
        "highest_lobe_deg": beam["highest_lobe_deg"],
        "grating_lobe": beam["grating_lobe"],
    }
    summary.write_json(place.file("summary.json"),
                       dict(record.as_dict(), length_factor=args.length_factor,
                            offset_factor=args.offset_factor), run, table, notes, at_f0)

    null = analysis.first_null_estimate_deg(record)
    zoom = min(90.0, 3 * null)
    title = (f"{what} \"{antenna.pattern_kind}\", {record.freq_ghz:g} GHz "
             f"({resolution.name} mesh)")
    plots.vertical_png(place.file("vertical.png"), far,
                       calculator.pattern_cut(record, 180.0),
                       calculator.pattern_cut(record, 2 * zoom), zoom, title)
    plots.s11_png(place.file("s11.png"), f, s11_db, built.f0_hz,
                  record.antenna_bandwidth_ghz * 1e9, title)

    out.write(summary.table_text(first, table, notes))
    out.write(f"results in {place.path}: {', '.join(RESULTS)}\n")
    return 0


def _slots_text(slots, whole):
    """What a run simulates: the whole design's slots or its first positions."""
    return f"{slots} slots" if slots == whole else f"the first {slots} of {whole} slot positions"


def _s1p_comments(record, antenna, resolution):
    what = _slots_text(geometry.position_count(antenna), geometry.whole_slot_count(record.slot_count))
    return [
        f"zelbo fullwave: S11 of {what} \"{antenna.pattern_kind}\" at "
        f"{record.freq_ghz:g} GHz, simulated with openEMS ({resolution.name} mesh)",
        "S11: the reflected over the incident TE10 wave of the feed guide",
        f"reference plane: the port plane, {-antenna.port_z_mm:.3f} mm (one guide wavelength "
        "at f0) before the centre of the first slot",
        "normalised to the TE10 wave impedance of the feed guide at each frequency (R 1)",
        "time convention exp(+j w t); input admittance y = (1 - S11) / (1 + S11)",
    ]


def _notes(record, slots, outcome, resolution, band, beam, built, estimate):
    notes = []
    whole = geometry.whole_slot_count(record.slot_count)
    if slots < whole:
        notes.append(f"note: only the first {slots} of the design's {whole} slot positions "
                     "are simulated; ZELBO's figures are those of the whole design")
    elif abs(record.slot_count - slots) > 1e-9:
        notes.append(f"note: the design has {record.slot_count:g} slots; "
                     f"the model has the {slots} whole ones")
    if beam["grating_lobe"]:
        notes.append(f"grating lobe: {summary.fixed(beam['highest_lobe_db'], 1)} dB at "
                     f"{beam['highest_lobe_deg']:+.1f} deg elevation, within "
                     f"{analysis.GRATING_WITHIN_DB:g} dB of the beam")
    energy = "" if outcome.energy_db is None else f" with the energy at {outcome.energy_db:.1f} dB"
    if outcome.hit_cap:
        notes.append(f"note: openEMS stopped at the cap of {estimate.max_steps} time steps"
                     f"{energy}, before its end criterion of {resolution.end_energy_db:.0f} dB: "
                     "the figures may be off")
    elif not outcome.reached_end and outcome.energy_db is not None:
        notes.append(f"note: openEMS ended with the energy at {outcome.energy_db:.1f} dB "
                     f"(aimed at {resolution.end_energy_db:.0f} dB)")
    if band is not None and band[2]:
        notes.append("note: the VSWR-2 band reaches the edge of the simulated band "
                     f"({summary.fixed((built.f0_hz - built.fc_hz) / 1e9, 3)} to "
                     f"{summary.fixed((built.f0_hz + built.fc_hz) / 1e9, 3)} GHz)")
    if abs(beam["peak_deg"]) > 0.1 * record.beamwidth_deg:
        notes.append(f"note: the beam points {beam['peak_deg']:+.2f} deg off the horizon")
    return notes
