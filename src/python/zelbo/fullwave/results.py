"""What a finished run left in its folder, for other programs: S11 and the
normalised input admittance at f0 (or at any frequency of the run).

    from zelbo.fullwave import results
    y = results.input_admittance("fullwave")     # complex, at f0
    # matched at f0 when y is 1: Re y - 1 and Im y are what a tuning
    # loop drives to 0 (Im y > 0: capacitive)
"""
import json
import os

import numpy as np

from . import folder as folder_mod
from .touchstone import admittance, read_s1p


class NoResults(Exception):
    """The folder holds no finished run."""


def _summary(path):
    if not folder_mod.is_result_folder(path):
        raise NoResults(f"{path} is not a result folder of zelbo fullwave")
    try:
        with open(os.path.join(path, "summary.json")) as f:
            return json.load(f)
    except FileNotFoundError:
        raise NoResults(f"{path} holds no finished run (no summary.json)") from None


def centre_frequency_hz(path):
    return float(_summary(path)["design"]["freq_ghz"]) * 1e9


def s11(path):
    """(frequencies in Hz, complex S11 at the port plane) of the run."""
    try:
        return read_s1p(os.path.join(path, "s11.s1p"))
    except FileNotFoundError:
        raise NoResults(f"{path} holds no s11.s1p") from None


def s11_at(path, f_hz=None):
    """Complex S11 at f_hz (default: the design's f0), interpolated between
    the simulated frequencies."""
    f, s = s11(path)
    at = centre_frequency_hz(path) if f_hz is None else float(f_hz)
    if not f[0] <= at <= f[-1]:
        raise ValueError(f"{at / 1e9:g} GHz lies outside the simulated band "
                         f"{f[0] / 1e9:g} to {f[-1] / 1e9:g} GHz")
    return complex(np.interp(at, f, s.real), np.interp(at, f, s.imag))


def input_admittance(path, f_hz=None):
    """The input admittance at the port plane at f_hz (default: f0),
    normalised to the TE10 wave admittance: 1 is matched."""
    return complex(admittance(s11_at(path, f_hz)))
