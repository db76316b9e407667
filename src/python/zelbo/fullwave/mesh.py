"""Mesh lines along one axis: fixed lines where the structure has edges,
graded filling in between.

Each fixed line carries the cell size wanted next to it, kept for two
cells; further away the cells grow by at most the given ratio up to the
largest cell.  Every gap between two fixed lines is filled on its own, so the
fixed lines are kept exactly and no sliver cell can appear between them
(a smoothing pass over all lines at once could leave one, and a sliver
sets the time step of the whole simulation).
"""
import math

import numpy as np


GRAIN_MM = 1e-3


def on_grain(value):
    """A coordinate on the 1 µm grain that the model file can hold exactly
    (CSXCAD writes the corners of its boxes with seven digits; a plane that
    is not exactly on a mesh line is dropped)."""
    return round(float(value) / GRAIN_MM) / round(1 / GRAIN_MM)


def graded_lines(fixed, largest, ratio=1.4, merge=2 * GRAIN_MM):
    """fixed: list of (position, wanted size); returns sorted line positions,
    all on the 1 µm grain.

    Two fixed lines closer than `merge` are one line; the smaller wanted
    size counts.
    """
    if largest <= 0 or ratio <= 1:
        raise ValueError("largest cell must be > 0 and ratio > 1")
    points = sorted((on_grain(p), min(float(h), largest)) for p, h in fixed)
    if not points:
        raise ValueError("no fixed lines")
    merged = [list(points[0])]
    for p, h in points[1:]:
        if p - merged[-1][0] <= merge:
            merged[-1][1] = min(merged[-1][1], h)
        else:
            merged.append([p, h])
    lines = [merged[0][0]]
    for (p, hp), (q, hq) in zip(merged, merged[1:]):
        lines.extend(on_grain(v) for v in _fill_gap(p, q, hp, hq, largest, ratio))
        lines.append(q)
    return np.unique(np.array(lines))


def _fill_gap(p, q, hp, hq, largest, ratio):
    # With the size growing linearly by g per unit length and one cell per
    # unit of the integral of 1/size, neighbouring cells differ by exp(g).
    grow = math.log(ratio)
    x = np.linspace(p, q, 4001)
    size = np.minimum.reduce([
        np.full_like(x, largest),
        hp + grow * np.maximum(0.0, x - p - 2 * hp),
        hq + grow * np.maximum(0.0, q - x - 2 * hq),
    ])
    density = 1.0 / size
    cumulative = np.concatenate(([0.0], np.cumsum(
        0.5 * (density[1:] + density[:-1]) * np.diff(x))))
    # A gap that needs a hair more than a whole number of cells (rounding
    # of the entered sizes) gets that whole number, each cell a little wider
    # than wanted, rather than one more cell and a smaller time step.
    cells = max(1, math.ceil(cumulative[-1] - 0.15))
    if cells == 1:
        return []
    targets = np.arange(1, cells) * cumulative[-1] / cells
    inner = np.interp(targets, cumulative, x)
    return list(inner)


def smallest_cell(lines):
    return float(np.min(np.diff(lines)))


def largest_ratio(lines):
    d = np.diff(lines)
    return float(np.max(np.maximum(d[1:] / d[:-1], d[:-1] / d[1:])))
