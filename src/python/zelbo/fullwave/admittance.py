"""The input admittance of the antenna at f0, from the port's own records.

The TE10 port records the mode voltage U and current I at its measurement
plane (port_ut_1, port_it_1 in the simulation folder).  openEMS splits them
into the waves with the wave impedance of the TE10 mode, Z = k Z0 / beta:
S11 = (U - Z I) / (U + Z I), so the normalised input admittance at that
plane is

    y = (1 - S11) / (1 + S11) = Z I / U,

the admittance of the TE10 wave, with the time convention exp(+j omega t)
of openEMS's transforms.  The measurement plane lies one guide wavelength
below the first slot, so at f0 it shows the admittance at the first slot.
"""
import math
import os

import numpy as np

C0 = 299792458.0
Z0 = 376.730313668


def from_s11(s11):
    """Normalised admittance for a reflection coefficient."""
    s11 = complex(s11)
    return (1 - s11) / (1 + s11)


def s11_from(y):
    y = complex(y)
    return (1 - y) / (1 + y)


def vswr_from(y):
    m = min(abs(s11_from(y)), 0.999999)
    return (1 + m) / (1 - m)


def _spectrum(path, f_hz):
    """The Fourier transform of a probe record at f_hz, as openEMS's
    DFT_time2freq takes it (a sum over the samples times 2 dt)."""
    data = np.loadtxt(path, comments="%")
    t, u = data[:, 0], data[:, 1]
    dt = t[1] - t[0]
    return 2 * dt * np.sum(u * np.exp(-2j * math.pi * f_hz * t))


def at_port(sim_dir, f_hz, inner_width_mm):
    """(y, S11) at f_hz from the port records in sim_dir."""
    u = _spectrum(os.path.join(sim_dir, "port_ut_1"), f_hz)
    i = _spectrum(os.path.join(sim_dir, "port_it_1"), f_hz)
    k = 2 * math.pi * f_hz / C0
    kc = math.pi / (inner_width_mm * 1e-3)
    beta = math.sqrt(k * k - kc * kc)
    z = k * Z0 / beta
    y = complex(z * i / u)
    return y, s11_from(y)


def record(sim_dir, f_hz, inner_width_mm):
    """What admittance.json holds."""
    y, s11 = at_port(sim_dir, f_hz, inner_width_mm)
    return {
        "f0_ghz": f_hz / 1e9,
        "y_in_f0": [y.real, y.imag],
        "s11_f0": [s11.real, s11.imag],
        "vswr_f0": vswr_from(y),
        "convention": "y = (1 - S11) / (1 + S11), S11 of the TE10 wave at the port plane, "
                      "one guide wavelength below the first slot; exp(+j omega t)",
    }
