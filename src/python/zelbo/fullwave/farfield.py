"""The far field at f0 from the near-field box: the vertical cut through
the slotted broad side and the horizontal cut through the beam, and the
directivity."""
import math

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


def compute(model, sim_dir, beamwidth_deg):
    """Vertical cut in the plane through the slotted broad side (φ = 90°,
    the +y direction), from the zenith to the nadir; then the horizontal
    cut at the elevation of the beam.  The directivity is 4π times the
    largest radiation intensity over the power radiated through the box."""
    step = elevation_step_deg(beamwidth_deg)
    theta = np.round(np.arange(0.0, 180.0 + step / 2, step), 6)
    box = model.nf2ff
    vertical = box.CalcNF2FF(sim_dir, model.f0_hz, theta, [90.0], outfile="vertical.h5")
    u_vertical = np.asarray(vertical.P_rad[0])[:, 0]
    radiated = float(np.asarray(vertical.Prad)[0])
    beam_theta = float(theta[int(np.argmax(u_vertical))])
    phi = np.arange(0.0, 360.0, 1.0)
    horizontal = box.CalcNF2FF(sim_dir, model.f0_hz, [beam_theta], phi, outfile="azimuth.h5")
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
