"""The openEMS model of the antenna: materials, metal, mesh, excitation,
boundaries, the TE10 port and the near-field box for the far field."""
from dataclasses import dataclass

import numpy as np

from . import geometry, mesh, port
from .mesh import on_grain

C0 = 299792458.0
MM = 1e-3
PML_CELLS = 8


@dataclass
class Model:
    csx: object
    port: object
    nf2ff: object
    f0_hz: float
    fc_hz: float
    end_criterion: float
    max_steps: int
    lines: dict
    nf2ff_box: tuple

    @property
    def cell_count(self):
        return int(np.prod([len(v) - 1 for v in self.lines.values()]))

    def mesh_text(self):
        return mesh_text(self.lines)


def mesh_text(lines, cells=None):
    smallest = min(mesh.smallest_cell(v) for v in lines.values())
    nx, ny, nz = (len(lines[k]) - 1 for k in "xyz")
    if cells is None:
        cells = nx * ny * nz
    return (f"{nx} x {ny} x {nz} = {cells / 1e6:.2f} million cells, "
            f"smallest {smallest:.3f} mm")


def excitation_band(antenna):
    """Centre and half width (Hz) of the Gaussian pulse: the band of the
    antenna and more, but clear of the guide's cut-off, where the pulse
    would ring in the feed for a long time."""
    f0 = antenna.freq_ghz * 1e9
    cutoff = C0 / (2 * antenna.inner_width_mm * MM)
    return f0, min(0.25 * f0, 0.7 * (f0 - cutoff))


@dataclass(frozen=True)
class Layout:
    """Where the mesh lines and the boxes of the model lie (mm)."""
    lines: dict
    largest_mm: float
    z_min_mm: float
    port_start_z_mm: float
    nf_start: tuple
    nf_stop: tuple
    f0_hz: float
    fc_hz: float


def layout(antenna, resolution):
    f0, fc = excitation_band(antenna)
    lam0 = antenna.lambda0_mm
    largest = C0 / (f0 + fc) / MM / resolution.cells_per_wavelength
    clear = resolution.clearance_wavelengths * lam0

    a, b, t = antenna.inner_width_mm, antenna.inner_height_mm, antenna.wall_mm
    A, B = antenna.outer_width_mm, antenna.outer_height_mm
    w, length = antenna.slot_width_mm, antenna.slot_length_mm
    d = antenna.foil_mm if antenna.has_foil else 0.0
    slot_cell = w / resolution.cells_across_slot
    wall_cell = t / resolution.cells_across_wall

    # Extent of the radiating structure, then the near-field box a little
    # outside it, then free space up to the absorbing layers.
    x_out = A / 2
    y_top = B / 2 + d
    y_bottom = -(B / 2 + (d if antenna.pattern_kind == "R" else 0.0))
    z_top = antenna.top_z_mm
    gap = clear / 3
    nf_start = (-x_out - gap, y_bottom - gap, -antenna.lambda_g_mm / 2)
    nf_stop = (x_out + gap, y_top + gap, z_top + gap)
    pml = PML_CELLS * largest

    port_start_z = antenna.port_z_mm - 2 * largest
    z_min = port_start_z - 3 * largest - pml
    z_max = z_top + clear + pml

    fixed = {"x": [], "y": [], "z": []}
    fixed["x"] += [(-x_out - clear - pml, largest), (x_out + clear + pml, largest),
                   (nf_start[0], largest), (nf_stop[0], largest)]
    for edge in (A / 2, a / 2):
        fixed["x"] += [(edge, 2 * wall_cell), (-edge, 2 * wall_cell)]
    for s in antenna.slots:
        fixed["x"] += [(s.x_mm - w / 2, slot_cell), (s.x_mm + w / 2, slot_cell)]
    fixed["y"] += [(y_bottom - clear - pml, largest), (y_top + clear + pml, largest),
                   (nf_start[1], largest), (nf_stop[1], largest)]
    for edge in (b / 2, B / 2):
        fixed["y"] += [(edge, wall_cell), (-edge, wall_cell)]
    if d:
        foil_cell = d   # one cell through the foil: the field hardly varies across it
        fixed["y"] += [(B / 2 + d, foil_cell)]
        if antenna.pattern_kind == "R":
            fixed["y"] += [(-B / 2 - d, foil_cell)]
    end_cell = 2 * slot_cell
    fixed["z"] += [(z_min, largest), (z_max, largest), (nf_start[2], largest),
                   (nf_stop[2], largest), (port_start_z, largest / 2),
                   (antenna.port_z_mm, largest / 2),
                   (antenna.short_z_mm, wall_cell), (z_top, wall_cell)]
    for z in sorted({s.z_mm for s in antenna.slots}):
        fixed["z"] += [(z - length / 2, end_cell), (z + length / 2, end_cell)]
    if d:
        fixed["z"] += [(antenna.foil_z_mm[0], largest), (antenna.foil_z_mm[1], largest)]
    lines = {k: mesh.graded_lines(v, largest, resolution.ratio) for k, v in fixed.items()}
    return Layout(lines, largest, z_min, port_start_z, nf_start, nf_stop, f0, fc)


def build(solver, antenna, resolution, max_steps):
    """The CSXCAD model of the antenna, run for at most max_steps."""
    lay = layout(antenna, resolution)
    lines, z_min, port_start_z = lay.lines, lay.z_min_mm, lay.port_start_z_mm
    a, b = antenna.inner_width_mm, antenna.inner_height_mm
    A, B = antenna.outer_width_mm, antenna.outer_height_mm
    d = antenna.foil_mm if antenna.has_foil else 0.0
    f0, fc = lay.f0_hz, lay.fc_hz
    CSX = solver.CSXCAD.ContinuousStructure()
    grid = CSX.GetGrid()
    grid.SetDeltaUnit(MM)
    for k, v in lines.items():
        grid.SetLines(k, v)

    metal = CSX.AddMetal("guide")
    for start, stop in geometry.metal_boxes(antenna, z_min - 1.0):
        _box(metal, start, stop, priority=10)
    if d:
        foil = CSX.AddMaterial("foil", epsilon=antenna.foil_er)
        for side in antenna.sides:
            y0, y1 = (B / 2, B / 2 + d) if side > 0 else (-B / 2 - d, -B / 2)
            _box(foil, [-A / 2, y0, antenna.foil_z_mm[0]],
                        [A / 2, y1, antenna.foil_z_mm[1]], priority=5)

    feed = port.te10_port(solver, CSX, a, b, on_grain(port_start_z),
                          on_grain(antenna.port_z_mm))
    nf_start = tuple(on_grain(v) for v in lay.nf_start)
    nf_stop = tuple(on_grain(v) for v in lay.nf_stop)
    box = port.nf2ff_box(solver, CSX, nf_start, nf_stop, f0)
    return Model(CSX, feed, box, f0, fc, resolution.end_criterion,
                 max_steps, lines, (nf_start, nf_stop))


def _box(prop, start, stop, priority):
    prop.AddBox([on_grain(v) for v in start], [on_grain(v) for v in stop],
                priority=priority)
