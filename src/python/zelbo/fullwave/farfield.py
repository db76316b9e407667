"""The far field at f0 from the near-field box: the vertical cut through
the slotted broad side and the horizontal cut through the beam, and the
directivity."""
import math
import os

import numpy as np


def elevation_step_deg(beamwidth_deg):
    """Elevation sampling fine enough for the beam: 0.1° for a 4° beam,
    down to 0.02° for the narrowest."""
    step = beamwidth_deg / 40
    for nice in (0.25, 0.2, 0.1, 0.05, 0.04, 0.025, 0.02):
        if step >= nice:
            return nice
    return 0.02


class FarField:
    def __init__(self, elevation_deg, vertical_db, azimuth_deg, azimuth_db,
                 directivity_dbi, radiated_w, vertical_phi_deg, azimuth_theta_deg):
        self.elevation_deg = elevation_deg
        self.vertical_db = vertical_db
        self.azimuth_deg = azimuth_deg
        self.azimuth_db = azimuth_db
        self.directivity_dbi = directivity_dbi
        self.radiated_w = radiated_w
        self.vertical_phi_deg = vertical_phi_deg
        self.azimuth_theta_deg = azimuth_theta_deg


def _transform(box, sim_dir, f0_hz, theta, phi, outfile, threads, modules):
    """openEMS's near-to-far-field transform of the recorded box (what
    nf2ff.CalcNF2FF does, with the number of threads given: CalcNF2FF
    starts one thread per core, and it reads the field files inside an
    assert, which python -O would skip)."""
    nfc = modules.nf2ff._nf2ff._nf2ff([f0_hz], np.deg2rad(theta), np.deg2rad(phi),
                                      [0, 0, 0], numThreads=threads, verbose=0)
    for axis in range(3):
        nfc.SetMirror(box.mirror[2 * axis], axis, box.start[axis])
        nfc.SetMirror(box.mirror[2 * axis + 1], axis, box.stop[axis])
    nfc.SetRadius(1)
    for n in range(6):
        fn_e = os.path.join(sim_dir, box.e_file + f"_{n}.h5")
        fn_h = os.path.join(sim_dir, box.h_file + f"_{n}.h5")
        if os.path.exists(fn_e) and os.path.exists(fn_h):
            if not nfc.AnalyseFile(fn_e, fn_h):
                raise ValueError(f"the near-field files {fn_e} and {fn_h} could not be read")
    path = os.path.join(sim_dir, outfile)
    if not nfc.Write2HDF5(path):
        raise ValueError(f"the far field could not be written to {path}")
    return modules.nf2ff.nf2ff_results(path)


def compute(model, sim_dir, beamwidth_deg, threads, modules):
    """Vertical cut in the plane through the slotted broad side (φ = 90°,
    the +y direction), from the zenith to the nadir; then the horizontal
    cut at the elevation of the beam.  The directivity is 4π times the
    largest radiation intensity over the power radiated through the box."""
    step = elevation_step_deg(beamwidth_deg)
    theta = np.round(np.arange(0.0, 180.0 + step / 2, step), 6)
    box = model.nf2ff
    vertical = _transform(box, sim_dir, model.f0_hz, theta, [90.0], "vertical.h5", threads, modules)
    u_vertical = np.asarray(vertical.P_rad[0])[:, 0]
    radiated = float(np.asarray(vertical.Prad)[0])
    beam_theta = float(theta[int(np.argmax(u_vertical))])
    phi = np.arange(0.0, 360.0, 1.0)
    horizontal = _transform(box, sim_dir, model.f0_hz, [beam_theta], phi, "azimuth.h5",
                            threads, modules)
    u_azimuth = np.asarray(horizontal.P_rad[0])[0, :]
    u_max = max(float(u_vertical.max()), float(u_azimuth.max()))
    if radiated <= 0 or u_max <= 0:
        raise ValueError("the near-field box recorded no radiation")
    radius = float(np.asarray(vertical.r))
    directivity = 4 * math.pi * u_max * radius ** 2 / radiated
    ref = u_max
    return FarField(
        elevation_deg=90.0 - theta,
        vertical_db=10 * np.log10(np.maximum(u_vertical, ref * 1e-12) / ref),
        azimuth_deg=phi,
        azimuth_db=10 * np.log10(np.maximum(u_azimuth, ref * 1e-12) / ref),
        directivity_dbi=10 * math.log10(directivity),
        radiated_w=radiated,
        vertical_phi_deg=90.0,
        azimuth_theta_deg=beam_theta,
    )
