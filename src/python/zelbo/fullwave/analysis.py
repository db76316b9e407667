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


GRATING_WITHIN_DB = 6.0   # a lobe outside the first nulls this close to the beam


def vswr2_bands(f_hz, s11):
    """Every band in which VSWR <= 2: (low, high, reaches an end of the
    simulated band, first index, last index), edges interpolated."""
    f = np.asarray(f_hz, float)
    v = vswr(np.abs(np.asarray(s11)))
    inside = v <= 2
    bands = []
    i = 0
    while i < len(f):
        if not inside[i]:
            i += 1
            continue
        lo = i
        while i + 1 < len(f) and inside[i + 1]:
            i += 1
        hi = i
        f_lo = f[lo] if lo == 0 else _cross(f[lo - 1], f[lo], v[lo - 1], v[lo], 2)
        f_hi = f[hi] if hi == len(f) - 1 else _cross(f[hi], f[hi + 1], v[hi], v[hi + 1], 2)
        bands.append((float(f_lo), float(f_hi), lo == 0 or hi == len(f) - 1, lo, hi))
        i += 1
    return bands


def fitted_minimum(f_hz, s11, lo=0, hi=None):
    """The minimum of |S11| between the indices lo and hi: the parabola
    through the smallest |S11|^2 of the grid and its neighbours (|S11|^2 is
    smooth through a minimum where |S11| itself may have a corner).
    Returns (frequency, |S11|)."""
    f = np.asarray(f_hz, float)
    p = np.abs(np.asarray(s11)) ** 2
    hi = len(f) - 1 if hi is None else hi
    k = lo + int(np.argmin(p[lo:hi + 1]))
    if 0 < k < len(f) - 1:
        x0, x1, x2 = f[k - 1], f[k], f[k + 1]
        y0, y1, y2 = p[k - 1], p[k], p[k + 1]
        denominator = (x0 - x1) * (x0 - x2) * (x1 - x2)
        a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denominator
        b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denominator
        if a > 0:
            x = -b / (2 * a)
            if x0 <= x <= x2:
                c = y1 - a * x1 * x1 - b * x1
                return float(x), float(math.sqrt(max(0.0, a * x * x + b * x + c)))
    return float(f[k]), float(math.sqrt(p[k]))


def match_figures(f_hz, s11, f0_hz):
    """S11 and VSWR at f0; the VSWR-2 band that contains f0 (or, where f0
    is not matched, the matched band nearest to it, f0_matched False; None
    where the match never reaches VSWR 2); the best match: the fitted
    minimum of |S11| in that band."""
    f = np.asarray(f_hz, float)
    s11 = np.asarray(s11)
    mag = np.abs(s11)
    s11_f0 = float(np.interp(f0_hz, f, db20(mag)))
    vswr_f0 = float(np.interp(f0_hz, f, vswr(mag)))
    bands = vswr2_bands(f, s11)
    containing = [b for b in bands if b[0] <= f0_hz <= b[1]]
    if containing:
        band, matched = containing[0], True
    elif bands:
        band = min(bands, key=lambda b: min(abs(b[0] - f0_hz), abs(b[1] - f0_hz)))
        matched = False
    else:
        band, matched = None, False
    if band is None:
        best_hz, best_mag = fitted_minimum(f, s11)
    else:
        best_hz, best_mag = fitted_minimum(f, s11, band[3], band[4])
    return {
        "best_match_hz": best_hz,
        "best_match_s11_db": float(db20(best_mag)),
        "s11_f0_db": s11_f0,
        "vswr_f0": vswr_f0,
        "f0_matched": matched,
        "vswr2_band_hz": None if band is None else band[:3],
        "other_bands_hz": [b[:3] for b in bands if b is not band],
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
    highest = _highest_lobe(a, L, nulls)
    return {
        "peak_deg": float(a[peak]),
        "width_3db_deg": width,
        "first_nulls_deg": nulls,
        "side_lobe_db": max(known) if known else None,
        "highest_lobe_db": None if highest is None else highest[1],
        "highest_lobe_deg": None if highest is None else highest[0],
        "grating_lobe": highest is not None and highest[1] >= -GRATING_WITHIN_DB,
    }


def _highest_lobe(a, L, nulls):
    """(angle, level) of the highest lobe outside the first nulls: the
    highest local maximum there (an end of the cut counts when the level
    rises towards it); None when there is nothing outside the nulls."""
    best = None
    for k in range(len(L)):
        below = nulls[0] is not None and a[k] < nulls[0]
        above = nulls[1] is not None and a[k] > nulls[1]
        if not (below or above):
            continue
        left = L[k - 1] if k > 0 else -np.inf
        right = L[k + 1] if k < len(L) - 1 else -np.inf
        if L[k] >= left and L[k] >= right and (best is None or L[k] > best[1]):
            best = (float(a[k]), float(L[k]))
    return best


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
