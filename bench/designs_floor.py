"""zelbo.designs for 10^6 designs beside NumPy floors of the main formulas
(the guide wavelength, the offset, the slot length with its corrections,
gain and beamwidth, and the checks that decide a refusal), one NumPy call
per step on whole arrays, five result columns and the refusals.  Run by
the benchmark binary (bench/notebook_bench.cpp) with the built package on
PYTHONPATH; prints "name value" lines.

Two floors:
- floor_same_bytes, the floor of the goal: every step worked out as the
  engine works it out, in long double (numpy.longdouble) from the stored
  floats, and rounded to float32 when stored.  It is checked to give the
  same bytes as zelbo.designs: the same rows refused and the five columns
  equal bit for bit, on every row.
- floor_double: the same formulas in double, rounded once at the end.  It
  cannot give the dialogue's numbers (some rows differ in the last bits,
  and rows on the edge of a limit fall the other way); its time is printed
  beside, for what a plain NumPy user would write."""

import os
import sys
import time

import numpy as np

import zelbo

N = 1_000_000


def inputs(seed=5):
    rng = np.random.default_rng(seed)
    f = np.round(rng.uniform(8, 12, N), 3)
    wall = np.round(rng.uniform(0.5, 2, N), 2)
    width = np.round(rng.uniform(20, 30, N), 2)
    height = np.round(rng.uniform(10, 15, N), 2)
    foil = np.where(rng.random(N) < 0.3, np.round(rng.uniform(0.05, 1, N), 2), 0)
    er = np.where(foil > 0, np.round(rng.uniform(1, 5, N), 1), 1)
    bandwidth = np.round(rng.uniform(50, 500, N))
    pattern = rng.choice(np.array(["R", "H"]), N)
    slots = rng.integers(4, 60, N).astype(np.float64)
    return dict(frequency=f, wall=wall, width=width, height=height, foil=foil, permittivity=er,
                bandwidth=bandwidth, pattern=pattern, slots=slots)


def floor_same_bytes(frequency, wall, width, height, foil, permittivity, bandwidth, pattern, slots):
    """The main formulas of the design record on whole arrays, each step in
    long double from the float32 values of the steps before it and rounded
    to float32 as it is stored, with the refusals they decide."""
    ld = np.longdouble

    def const(v):  # a float constant as an operand
        return ld(np.float32(v))

    def wide(a):  # a stored float as an operand
        return a.astype(ld)

    def stored(v):  # the value of a step, rounded as it is stored
        return v.astype(np.float32)

    f, t, A, B, h, er, bw, n = (np.asarray(x, np.float64).astype(np.float32) for x in
                                (frequency, wall, width, height, foil, permittivity, bandwidth, slots))
    sector = pattern == "H"
    pi = const(3.14159)
    with np.errstate(invalid="ignore", divide="ignore", over="ignore"):
        lam0 = stored(const(300) / wide(f))
        a = stored(wide(A) - 2 * wide(t))
        mismatch = stored(1 - wide(f) * wide(a) / const(218.44))
        correction = stored(wide(mismatch) * const(1.084) / const(1.067) + 1)
        b = stored(wide(B) - 2 * wide(t))
        bw_ghz = stored(wide(bw) / 1000)
        factor = np.where(sector, stored(const(2.09) / wide(correction)), np.float32(3.5))
        max_slots = stored(const(0.5) * wide(f) / wide(bw_ghz))
        ratio = wide(lam0) / (wide(a) * 2)
        lg = stored(wide(lam0) / np.sqrt(1 - ratio * ratio))
        conductance = stored(1 / wide(n))
        c = np.cos(pi / (wide(lg) * 2) * wide(lam0))
        coefficient = stored(c * c / (wide(lam0) * wide(b)) * wide(factor) * wide(a) * wide(lg))
        s = stored(np.sqrt(wide(conductance) / wide(coefficient)))
        angle = stored(np.arctan(wide(s) / np.sqrt(1 - wide(s) * wide(s))))
        x = stored(wide(a) * wide(angle) / pi)
        reference = stored(wide(x) * const(172) / wide(a))
        w, ref = wide(mismatch), wide(reference)
        basic = stored(np.where(sector, (w * const(0.155) + const(0.467) + const(0.0016) * ref) * wide(lam0),
                                (w * const(0.16) + const(0.475) + const(0.00157) * ref + ref * ref * const(0.00003))
                                * wide(lam0)))
        scaled = stored(wide(basic) / const(1.01355))
        walled = stored((const(0.8) * wide(t) / wide(lam0) + 1) * wide(scaled))
        r = wide(stored(wide(x) / wide(a)))
        slope = stored((const(-0.035) - const(0.075) * r - const(1.5) * r * r) * const(0.8))
        height_correction = stored((wide(b) / (wide(a) * const(0.244)) - 1) * wide(slope))
        heighted = stored(wide(walled) * wide(height_correction) + wide(walled))
        e = wide(er)
        decay = stored((e * 5 - 5) * np.sqrt(e) * wide(f) / const(300))
        q = wide(stored(1 / np.sqrt((e + 1) / 2)))
        length = stored(((1 - q) * np.exp(-wide(decay) / (const(1.000001) - q) * wide(h)) + q) * wide(heighted))
        directivity = stored(wide(n) * wide(lg) / wide(lam0))
        gain = stored(np.log(wide(directivity)) / np.log(ld(10)) * 10)
        gain = np.where(sector, stored(wide(gain) + const(5)), gain)
        beamwidth = stored(const(50.7) / (wide(lg) * wide(n)) * wide(lam0) * 2)
    refused = (wide(lam0) / 2 >= wide(a)) | (n > max_slots) | ~(s < 1) | ~(factor > 0)
    out = {"lambda_g_mm": lg, "offset_x_mm": x, "slot_length_mm": length, "gain_dbi": gain,
           "beamwidth_deg": beamwidth}
    out = {k: np.where(refused, np.float32(np.nan), v) for k, v in out.items()}
    out["refused"] = refused
    return out


def floor_double(frequency, wall, width, height, foil, permittivity, bandwidth, pattern, slots):
    """The main formulas of the design record on whole arrays in float64,
    stored as float32 at the end, with the refusals they decide."""
    f, t, A, B, h, er, bw, n = (np.asarray(x, np.float64) for x in
                                (frequency, wall, width, height, foil, permittivity, bandwidth, slots))
    sector = pattern == "H"
    lam0 = 300.0 / f
    a = A - 2 * t
    b = B - 2 * t
    mismatch = 1 - f * a / 218.44
    correction = mismatch * 1.084 / 1.067 + 1
    below_cutoff = lam0 / 2 >= a
    max_slots = 0.5 * f / (bw / 1000)
    too_many = n > max_slots
    factor = np.where(sector, 2.09 / correction, 3.5)
    with np.errstate(invalid="ignore", divide="ignore"):
        ratio = lam0 / (2 * a)
        lg = lam0 / np.sqrt(1 - ratio * ratio)
        c = np.cos(3.14159 / (lg * 2) * lam0)
        coefficient = c * c / (lam0 * b) * factor * a * lg
        s = np.sqrt((1 / n) / coefficient)
        no_offset = ~(s < 1)
        angle = np.arctan(s / np.sqrt(1 - s * s))
        x = a * angle / 3.14159
        reference = x * 172 / a
        basic = np.where(sector, (mismatch * 0.155 + 0.467 + 0.0016 * reference) * lam0,
                         (mismatch * 0.16 + 0.475 + 0.00157 * reference + reference ** 2 * 0.00003) * lam0)
        length = (0.8 * t / lam0 + 1) * (basic / 1.01355)
        r = x / a
        slope = (-0.035 - 0.075 * r - 1.5 * r * r) * 0.8
        length = length * ((b / (a * 0.244) - 1) * slope) + length
        q = 1 / np.sqrt((er + 1) / 2)
        decay = (er * 5 - 5) * np.sqrt(er) * f / 300
        length = ((1 - q) * np.exp(-decay / (1.000001 - q) * h) + q) * length
        gain = np.log10(n * lg / lam0) * 10 + np.where(sector, 5, 0)
        beamwidth = 50.7 / (lg * n) * lam0 * 2
    refused = below_cutoff | too_many | no_offset | ~(b > 0)
    out = {"lambda_g_mm": lg, "offset_x_mm": x, "slot_length_mm": length, "gain_dbi": gain,
           "beamwidth_deg": beamwidth}
    out = {k: np.where(refused, np.nan, v).astype(np.float32) for k, v in out.items()}
    out["refused"] = refused
    return out


def best_of(runs, call):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


FIVE = ("lambda_g_mm", "offset_x_mm", "slot_length_mm", "gain_dbi", "beamwidth_deg")


def main():
    given = inputs()
    threads = len(os.sched_getaffinity(0))
    ours = zelbo.designs(**given, threads=1)
    refused = ours["refused"] != ""
    same = floor_same_bytes(**given)
    differing = (same["refused"] != refused).sum() + sum(
        (same[k].view(np.int32) != ours[k].view(np.int32)).sum() for k in FIVE)
    if differing:
        print(f"floor_same_bytes_differs values={int(differing)}")
        return 1
    double = floor_double(**given)
    # A design on the edge of a limit may fall the other way in double.
    edge = double["refused"] != refused
    ok = ~double["refused"] & ~edge
    ulps = np.abs(double["slot_length_mm"][ok].view(np.int32) - ours["slot_length_mm"][ok].view(np.int32))
    if edge.sum() > N // 10_000 or ulps.max() > 64:
        print(f"floor_double_differs edge_rows={int(edge.sum())} worst_ulps={int(ulps.max())}")
        return 1
    rows_off = edge | np.any([double[k].view(np.int32) != ours[k].view(np.int32) for k in FIVE], axis=0)
    t_same = best_of(3, lambda: floor_same_bytes(**given))
    t_double = best_of(3, lambda: floor_double(**given))
    t_one = best_of(3, lambda: zelbo.designs(**given, threads=1))
    t_many = best_of(3, lambda: zelbo.designs(**given, threads=threads))
    print(f"designs {N}")
    print(f"threads {threads}")
    print(f"refused {int(refused.sum())}")
    print(f"double_floor_rows_not_the_same_bytes {int(rows_off.sum())}")
    print(f"double_floor_edge_rows {int(edge.sum())}")
    print(f"double_floor_worst_ulps {int(ulps.max())}")
    print(f"numpy_floor_ms {t_same * 1e3:.1f}")
    print(f"numpy_double_floor_ms {t_double * 1e3:.1f}")
    print(f"designs_one_thread_ms {t_one * 1e3:.1f}")
    print(f"designs_threads_ms {t_many * 1e3:.1f}")
    print(f"one_thread_x_floor {t_one / t_same:.2f}")
    print(f"threads_x_floor {t_many / t_same:.2f}")
    print(f"one_thread_x_double_floor {t_one / t_double:.2f}")
    print(f"threads_x_double_floor {t_many / t_double:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
