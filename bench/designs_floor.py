"""zelbo.designs for 10^6 designs beside a NumPy floor of the main
formulas (the guide wavelength, the offset, the slot length with its
corrections, gain and beamwidth, and the checks that decide a refusal),
one NumPy call per step on whole arrays.  Run by the benchmark binary
(bench/notebook_bench.cpp) with the built package on PYTHONPATH; prints
"name value" lines.  The floor is checked against zelbo.designs: the same
rows refused (but for a few on the edge of a limit), the slot lengths
within a few units in the last place (the engine rounds each step of long
double to float, the floor computes in double and rounds once)."""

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


def floor(frequency, wall, width, height, foil, permittivity, bandwidth, pattern, slots):
    """The main formulas of the design record on whole arrays (float64,
    stored as float32 at the end), with the refusals they decide."""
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


def main():
    given = inputs()
    threads = len(os.sched_getaffinity(0))
    ours = zelbo.designs(**given, threads=1)
    mine = floor(**given)
    # A design on the edge of a limit may fall the other way in double.
    edge = mine["refused"] != (ours["refused"] != "")
    ok = ~mine["refused"] & ~edge
    ulps = np.abs(mine["slot_length_mm"][ok].view(np.int32) - ours["slot_length_mm"][ok].view(np.int32))
    if edge.sum() > N // 10_000 or ulps.max() > 64:
        print(f"floor_differs edge_rows={int(edge.sum())} worst_ulps={int(ulps.max())}")
        return 1
    t_floor = best_of(3, lambda: floor(**given))
    t_one = best_of(3, lambda: zelbo.designs(**given, threads=1))
    t_many = best_of(3, lambda: zelbo.designs(**given, threads=threads))
    print(f"designs {N}")
    print(f"threads {threads}")
    print(f"refused {int(mine['refused'].sum())}")
    print(f"edge_rows {int(edge.sum())}")
    print(f"worst_ulps {int(ulps.max())}")
    print(f"numpy_floor_ms {t_floor * 1e3:.1f}")
    print(f"designs_one_thread_ms {t_one * 1e3:.1f}")
    print(f"designs_threads_ms {t_many * 1e3:.1f}")
    print(f"one_thread_x_floor {t_one / t_floor:.2f}")
    print(f"threads_x_floor {t_many / t_floor:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
