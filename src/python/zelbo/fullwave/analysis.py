"""Figures read off the simulated curves (and off the calculator's own
pattern, the same way): best match, VSWR-2 band, beam widths, nulls, side
lobes.  Pure functions of arrays."""
import math

import numpy as np


def vswr(s11):
    m = np.minimum(np.abs(s11), 0.999999)
    return (1 + m) / (1 - m)


def db20(x):
    return 20 * np.log10(np.maximum(np.abs(x), 1e-300))


def match_figures(f_hz, s11, f0_hz):
    """Best match, S11 and VSWR at f0, and the VSWR-2 band around the best
    match (None where the match never reaches VSWR 2)."""
    f = np.asarray(f_hz, float)
    mag = np.abs(np.asarray(s11))
    best = int(np.argmin(mag))
    v = vswr(mag)
    s11_f0 = float(np.interp(f0_hz, f, db20(mag)))
    vswr_f0 = float(np.interp(f0_hz, f, v))
    band = None
    if v[best] <= 2:
        lo = best
        while lo > 0 and v[lo - 1] <= 2:
            lo -= 1
        hi = best
        while hi < len(f) - 1 and v[hi + 1] <= 2:
            hi += 1
        f_lo = f[lo] if lo == 0 else _cross(f[lo - 1], f[lo], v[lo - 1], v[lo], 2)
        f_hi = f[hi] if hi == len(f) - 1 else _cross(f[hi], f[hi + 1], v[hi], v[hi + 1], 2)
        band = (float(f_lo), float(f_hi), lo == 0 or hi == len(f) - 1)
    return {
        "best_match_hz": float(f[best]),
        "best_match_s11_db": float(db20(mag[best])),
        "s11_f0_db": s11_f0,
        "vswr_f0": vswr_f0,
        "vswr2_band_hz": band,
    }


def _cross(x0, x1, y0, y1, level):
    if y1 == y0:
        return x0
    return x0 + (level - y0) * (x1 - x0) / (y1 - y0)


def beam_figures(angle_deg, level_db):
    """Main beam of a cut: its direction, 3 dB width, first nulls on either
    side and the higher of the two first side lobes (dB below the beam).
    The level need not be normalised."""
    a = np.asarray(angle_deg, float)
    L = np.asarray(level_db, float)
    L = L - L.max()
    peak = int(np.argmax(L))
    width = _width(a, L, peak, -3.0)
    nulls = []
    lobes = []
    for step in (-1, 1):
        i = peak
        while 0 <= i + step < len(L) and L[i + step] <= L[i]:
            i += step
        if not 0 <= i + step < len(L):
            nulls.append(None)
            lobes.append(None)
            continue
        nulls.append(float(a[i]))
        j = i
        while 0 <= j + step < len(L) and L[j + step] >= L[j]:
            j += step
        lobes.append(float(L[j]) if 0 <= j + step < len(L) else None)
    known = [x for x in lobes if x is not None]
    return {
        "peak_deg": float(a[peak]),
        "width_3db_deg": width,
        "first_nulls_deg": nulls,
        "side_lobe_db": max(known) if known else None,
    }


def _width(a, L, peak, level):
    """Width of the beam at `level` dB, by interpolation; None if the cut
    does not fall that far on both sides."""
    edges = []
    for step in (-1, 1):
        i = peak
        while 0 <= i + step < len(L) and L[i + step] > level:
            i += step
        if not 0 <= i + step < len(L):
            return None
        edges.append(_cross(a[i], a[i + step], L[i], L[i + step], level))
    return float(abs(edges[1] - edges[0]))


def azimuth_figures(phi_deg, level_db):
    """The horizontal cut: direction of the maximum, 3 dB width around it
    (on the circle), front-to-back ratio, the ripple (max - min) and the
    mean of the power over the circle (dB against the given level's 0 dB;
    the cut is taken as evenly sampled)."""
    phi = np.asarray(phi_deg, float)
    L = np.asarray(level_db, float)
    mean_db = float(10 * np.log10(np.mean(10 ** (L / 10))))
    L = L - L.max()
    peak = int(np.argmax(L))
    n = len(L)
    # unwrap around the peak so the beam is in the middle
    order = [(peak + k) % n for k in range(-(n // 2), n - n // 2)]
    a = np.unwrap(np.radians(phi[order]))
    a = np.degrees(a)
    width = _width(a, L[order], n // 2, -3.0)
    back = (phi[peak] + 180.0) % 360.0
    back_level = float(np.interp(back, phi, L, period=360.0))
    return {
        "peak_deg": float(phi[peak]),
        "width_3db_deg": width,
        "front_to_back_db": -back_level,
        "ripple_db": float(-L.min()),
        "mean_db": mean_db,
    }


def first_null_estimate_deg(design):
    """Where the calculator's line array has its first null: sin θ = λ0 / L
    with L = N λg / 2."""
    n = int(design.slot_count + 1e-9)
    x = 2 * design.lambda0_mm / (n * design.lambda_g_mm)
    return math.degrees(math.asin(min(1.0, x)))
