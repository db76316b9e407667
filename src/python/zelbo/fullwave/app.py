"""The steps of a full-wave check, from the design options to the table."""
import os
import shutil
import sys

import numpy as np

import zelbo

from . import (analysis, calculator, farfield, files, geometry, model, modelfile,
               options, solver, summary)
from .resolution import FULL, QUICK
from .run import Interrupted, SimulationFailed, catch_termination, run_openems

EXIT_FAILED = 1
EXIT_REFUSED = 3
EXIT_INTERRUPTED = 130
FREQUENCY_POINTS = 1001
RESULTS = ("summary.json", "s11.csv", "vertical.csv", "azimuth.csv",
           "vertical.png", "s11.png", "model.xml")


def main(argv, out=sys.stdout, err=sys.stderr):
    design_options, args = options.parse(argv)
    try:
        record = calculator.design(design_options)
    except zelbo.DesignRefused as refused:
        err.write(f"zelbo fullwave: {refused.reason}\n")
        return EXIT_REFUSED
    try:
        modules = solver.load()
    except solver.SolverMissing as missing:
        err.write(f"{missing}\n")
        return EXIT_FAILED
    folder = args.output
    try:
        catch_termination()
        return check(modules, record, args, folder, out, err)
    except Interrupted as stop:
        err.write(f"\nzelbo fullwave: stopped ({stop}); openEMS ended. {folder} holds only "
                  "the files that were complete: " + _listing(folder) + "\n")
        return EXIT_INTERRUPTED
    except KeyboardInterrupt:
        err.write(f"\nzelbo fullwave: stopped (Ctrl+C); openEMS ended. {folder} holds only "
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


def check(modules, record, args, folder, out, err):
    # Matplotlib comes with openEMS's Python package: imported only once
    # openEMS is known to be there.
    from . import plots

    resolution = QUICK if args.quick else FULL
    antenna = geometry.antenna_from_design(record, args.length_factor, args.offset_factor)
    built = model.build(modules, antenna, resolution)

    sim_dir = os.path.join(folder, "sim")
    os.makedirs(folder, exist_ok=True)
    for name in RESULTS:
        try:
            os.unlink(os.path.join(folder, name))
        except FileNotFoundError:
            pass
    shutil.rmtree(sim_dir, ignore_errors=True)
    os.makedirs(sim_dir)
    model_file = os.path.join(folder, "model.xml")
    modelfile.write(built, model_file)

    slots = geometry.whole_slot_count(record.slot_count)
    err.write(f"zelbo fullwave: {slots} slots \"{antenna.pattern_kind}\" at "
              f"{record.freq_ghz:g} GHz, {resolution.name} mesh {built.mesh_text()}, "
              f"{args.threads} threads\n")
    outcome = run_openems(model_file, sim_dir, args.threads, resolution.end_energy_db, err)

    f = np.linspace(built.f0_hz - built.fc_hz, built.f0_hz + built.fc_hz, FREQUENCY_POINTS)
    built.port.CalcPort(sim_dir, f)
    if not np.all(np.isfinite(built.port.uf_inc)) or np.max(np.abs(built.port.uf_inc)) == 0:
        raise SimulationFailed("no wave reached the port; the output of openEMS is in "
                               + os.path.join(sim_dir, "openEMS.log"))
    s11 = built.port.uf_ref / built.port.uf_inc
    s11_db = analysis.db20(s11)
    files.write_csv(os.path.join(folder, "s11.csv"), ["f_ghz", "s11_db", "vswr"],
                    zip(f / 1e9, s11_db, analysis.vswr(s11)))
    match = analysis.match_figures(f, s11, built.f0_hz)

    far = farfield.compute(built, sim_dir, record.beamwidth_deg)
    files.write_csv(os.path.join(folder, "vertical.csv"), ["elevation_deg", "level_db"],
                    zip(far.elevation_deg[::-1], far.vertical_db[::-1]))
    files.write_csv(os.path.join(folder, "azimuth.csv"), ["azimuth_deg", "level_db"],
                    zip(far.azimuth_deg, far.azimuth_db))

    beam = analysis.beam_figures(far.elevation_deg[::-1], far.vertical_db[::-1])
    around = analysis.azimuth_figures(far.azimuth_deg, far.azimuth_db)
    s11_f0 = float(np.interp(built.f0_hz, f, np.abs(s11)))
    band = match["vswr2_band_hz"]
    sim = {
        "best_match_ghz": match["best_match_hz"] / 1e9,
        "s11_f0_db": match["s11_f0_db"],
        "vswr_f0": match["vswr_f0"],
        "vswr2_bandwidth_mhz": None if band is None else (band[1] - band[0]) / 1e6,
        "directivity_dbi": far.directivity_dbi,
        "realised_gain_dbi": far.directivity_dbi + 10 * np.log10(1 - s11_f0 ** 2),
        "vertical_3db_deg": beam["width_3db_deg"],
        "first_nulls_deg": beam["first_nulls_deg"],
        "side_lobe_db": beam["side_lobe_db"],
        "azimuth_3db_deg": around["width_3db_deg"],
        "front_to_back_db": around["front_to_back_db"],
        "azimuth_ripple_db": around["ripple_db"],
        # the azimuth cut is relative to the largest intensity of all
        "azimuth_average_dbi": far.directivity_dbi + around["mean_db"],
    }
    ours = calculator.figures(record)
    table = summary.rows(ours, sim, antenna.pattern_kind)
    notes = _notes(record, slots, outcome, resolution, band, beam, built)

    accepted = float(np.interp(built.f0_hz, f, np.real(built.port.P_acc)))
    run = {
        "resolution": resolution.name,
        "threads": args.threads,
        "cells": built.cell_count,
        "mesh": built.mesh_text(),
        "time_steps": outcome.steps,
        "energy_end_db": outcome.energy_db,
        "openems_seconds": round(outcome.seconds, 1),
        "excitation_ghz": [(built.f0_hz - built.fc_hz) / 1e9, (built.f0_hz + built.fc_hz) / 1e9],
        "beam_elevation_deg": beam["peak_deg"],
        "elevation_step_deg": farfield.elevation_step_deg(record.beamwidth_deg),
        "radiated_over_accepted_power": far.radiated_w / accepted if accepted > 0 else None,
        "vswr2_band_ghz": None if band is None else [band[0] / 1e9, band[1] / 1e9],
    }
    summary.write_json(os.path.join(folder, "summary.json"),
                       dict(record.as_dict(), length_factor=args.length_factor,
                            offset_factor=args.offset_factor), run, table, notes)

    null = analysis.first_null_estimate_deg(record)
    zoom = min(90.0, 3 * null)
    title = (f"{slots} slots \"{antenna.pattern_kind}\", {record.freq_ghz:g} GHz "
             f"({resolution.name} mesh)")
    plots.vertical_png(os.path.join(folder, "vertical.png"), far,
                       calculator.pattern_cut(record, 180.0),
                       calculator.pattern_cut(record, 2 * zoom), zoom, title)
    plots.s11_png(os.path.join(folder, "s11.png"), f, s11_db, built.f0_hz,
                  record.antenna_bandwidth_ghz * 1e9, title)

    out.write(summary.table_text(table, notes))
    out.write(f"results in {folder}: {', '.join(RESULTS)}\n")
    return 0


def _notes(record, slots, outcome, resolution, band, beam, built):
    notes = []
    if abs(record.slot_count - slots) > 1e-9:
        notes.append(f"note: the design has {record.slot_count:g} slots; "
                     f"the model has the {slots} whole ones")
    if not outcome.reached_end:
        notes.append(f"note: openEMS stopped at its time limit with the energy at "
                     f"{outcome.energy_db:.1f} dB (aimed at {resolution.end_energy_db:.0f} dB)")
    if band is None:
        notes.append("note: the match never reaches VSWR 2 in the simulated band")
    elif band[2]:
        notes.append("note: the VSWR-2 band reaches the edge of the simulated band "
                     f"({(built.f0_hz - built.fc_hz) / 1e9:.3f} to "
                     f"{(built.f0_hz + built.fc_hz) / 1e9:.3f} GHz)")
    if abs(beam["peak_deg"]) > 0.1 * record.beamwidth_deg:
        notes.append(f"note: the beam points {beam['peak_deg']:+.2f} deg off the horizon")
    return notes
