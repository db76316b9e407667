"""S11 as a Touchstone 1.1 file (s11.s1p) and read back; the normalised
input admittance.

The file holds the complex reflection of the TE10 wave at the port plane,
normalised to the TE10 wave impedance of the feed guide at each frequency;
its option line says "R 1" for that normalisation (a waveguide has no fixed
reference resistance), so a reader takes the numbers as they stand.  The
time convention is openEMS's exp(+j w t): a capacitive load has a positive
susceptance, Im y > 0.
"""
import numpy as np

from .files import replace_whole

OPTION_LINE = "# GHz S RI R 1"


def admittance(s11):
    """The input admittance normalised to the TE10 wave admittance:
    y = (1 - S11) / (1 + S11); 1 is matched, Im y > 0 capacitive."""
    s11 = np.asarray(s11, complex)
    return (1 - s11) / (1 + s11)


def write_s1p(path, f_hz, s11, comments):
    lines = [f"! {c}" for c in comments]
    lines.append(OPTION_LINE)
    for f, s in zip(np.asarray(f_hz, float), np.asarray(s11, complex)):
        lines.append(f"{f / 1e9:.12g} {s.real:.12g} {s.imag:.12g}")
    replace_whole(path, "\n".join(lines) + "\n")


def read_s1p(path):
    """(frequencies in Hz, complex S11) of a one-port Touchstone 1.1 file in
    any of its units and formats (RI, MA, DB); the numbers are taken as the
    file normalises them."""
    unit, form = 1e9, "MA"
    unit_of = {"HZ": 1.0, "KHZ": 1e3, "MHZ": 1e6, "GHZ": 1e9}
    values = []
    with open(path) as f:
        for raw in f:
            line = raw.split("!", 1)[0].strip()
            if not line:
                continue
            if line.startswith("#"):
                words = line[1:].upper().split()
                for w in words:
                    if w in unit_of:
                        unit = unit_of[w]
                    elif w in ("RI", "MA", "DB"):
                        form = w
                continue
            values.extend(float(v) for v in line.split())
    if len(values) % 3:
        raise ValueError(f"{path}: not a one-port Touchstone file")
    data = np.array(values, float).reshape(-1, 3)
    f = data[:, 0] * unit
    a, b = data[:, 1], data[:, 2]
    if form == "RI":
        s = a + 1j * b
    elif form == "MA":
        s = a * np.exp(1j * np.radians(b))
    else:
        s = 10 ** (a / 20) * np.exp(1j * np.radians(b))
    return f, s
