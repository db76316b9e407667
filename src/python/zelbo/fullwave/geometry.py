"""The antenna as built, in millimetres, from the design record.

The guide axis is z (the antenna stands vertically), the broad side is x,
the height y.  The inner guide is centred on the z axis.  The slots are cut
through the broad wall at +y ("H", single slots) or through both broad walls
("R", double slots), centred at offsets alternating between +x and -x,
spaced half a guide wavelength; the short circuit closes the guide a quarter
guide wavelength beyond the last slot.  The feed guide runs from the TE10
port, one guide wavelength below the first slot, down into the absorbing
boundary.  A cover foil, when there is one, lies on the slotted broad
side(s) over the whole slotted length.
"""
from dataclasses import dataclass, replace

import numpy as np

import zelbo


@dataclass(frozen=True)
class Slot:
    x_mm: float        # centre across the broad side
    z_mm: float        # centre along the guide
    side: int          # +1: broad wall at +y, -1: at -y


@dataclass(frozen=True)
class Antenna:
    freq_ghz: float
    lambda0_mm: float
    lambda_g_mm: float
    inner_width_mm: float
    inner_height_mm: float
    wall_mm: float
    slot_length_mm: float
    slot_width_mm: float
    foil_mm: float
    foil_er: float
    pattern_kind: str
    slots: tuple
    port_z_mm: float      # measurement plane of the TE10 port
    short_z_mm: float     # inner face of the short circuit
    foil_z_mm: tuple      # (start, end) of the foil along the guide

    @property
    def outer_width_mm(self):
        return self.inner_width_mm + 2 * self.wall_mm

    @property
    def outer_height_mm(self):
        return self.inner_height_mm + 2 * self.wall_mm

    @property
    def top_z_mm(self):
        return self.short_z_mm + self.wall_mm

    @property
    def sides(self):
        return (1, -1) if self.pattern_kind == "R" else (1,)

    @property
    def has_foil(self):
        return self.foil_mm > 0 and self.foil_er != 1


def whole_slot_count(slot_count):
    """The number of slots that are cut: the calculator accepts a count that
    is not whole, the metal can only have whole slots."""
    count = int(slot_count + 1e-9)
    if count < 1:
        raise ValueError("the design has no whole slot to simulate")
    return count


def _stored(design, name):
    """A value of a zelbo design as the single-precision number it is
    stored as (the design gives the shortest decimal of it), so that the
    model is built from the very floats the calculator holds; any other
    record's values as they are."""
    value = getattr(design, name)
    if isinstance(design, zelbo.Design) and isinstance(value, float):
        return float(np.float32(value))
    return value


def antenna_from_design(design, length_factor=1.0, offset_factor=1.0):
    """The antenna of the design; the two factors scale every slot's length
    and centre offset (a design tuned with the solver)."""
    def v(name):
        return _stored(design, name)

    kind = str(design.pattern_kind).upper()
    n = whole_slot_count(v("slot_count"))
    offset = v("offset_x_mm") * offset_factor
    if offset + v("slot_width_mm") / 2 >= v("inner_width_mm") / 2:
        raise ValueError(f"the slots at {offset:.3f} mm off the centre reach the narrow wall "
                         f"of the {v('inner_width_mm'):.2f} mm wide guide")
    lg = v("lambda_g_mm")
    spacing = v("slot_spacing_mm")            # λg / 2
    slots = []
    for k in range(n):
        sign = 1 if k % 2 == 0 else -1
        z = k * spacing
        for side in ((1, -1) if kind == "R" else (1,)):
            slots.append(Slot(sign * offset, z, side))
    last = (n - 1) * spacing
    short = last + v("short_distance_mm")     # λg / 4
    return Antenna(
        freq_ghz=v("freq_ghz"),
        lambda0_mm=v("lambda0_mm"),
        lambda_g_mm=lg,
        inner_width_mm=v("inner_width_mm"),
        inner_height_mm=v("inner_height_mm"),
        wall_mm=v("wall_mm"),
        slot_length_mm=v("slot_length_mm") * length_factor,
        slot_width_mm=v("slot_width_mm"),
        foil_mm=v("foil_mm"),
        foil_er=v("foil_er"),
        pattern_kind=kind,
        slots=tuple(slots),
        port_z_mm=-lg,
        short_z_mm=short,
        foil_z_mm=(-spacing, short + v("wall_mm")),
    )


def metal_boxes(antenna, z_bottom):
    """The guide's metal as boxes ((x0, y0, z0), (x1, y1, z1)) that together
    cover exactly the walls, the short circuit and nothing of the slots.

    The metal is built up from boxes rather than carved out of a block: a
    solver cell edge on the face of a box belongs to that box, so with
    carving the inner faces of the walls and the rims of the slots would
    belong to the air and every wall would move outwards by a cell.
    """
    a, b = antenna.inner_width_mm, antenna.inner_height_mm
    A, B = antenna.outer_width_mm, antenna.outer_height_mm
    top = antenna.top_z_mm
    boxes = [
        ((-A / 2, -b / 2, z_bottom), (-a / 2, b / 2, top)),      # side walls
        ((a / 2, -b / 2, z_bottom), (A / 2, b / 2, top)),
        ((-a / 2, -b / 2, antenna.short_z_mm), (a / 2, b / 2, top)),  # short
    ]
    for side in (1, -1):
        y0, y1 = (b / 2, B / 2) if side > 0 else (-B / 2, -b / 2)
        holes = [(s.x_mm - antenna.slot_width_mm / 2, s.x_mm + antenna.slot_width_mm / 2,
                  s.z_mm - antenna.slot_length_mm / 2, s.z_mm + antenna.slot_length_mm / 2)
                 for s in antenna.slots if s.side == side]
        for (x0, x1), (z0, z1) in _wall_pieces(-A / 2, A / 2, z_bottom, top, holes):
            boxes.append(((x0, y0, z0), (x1, y1, z1)))
    return boxes


def _wall_pieces(x_lo, x_hi, z_lo, z_hi, holes):
    """Rectangles ((x0, x1), (z0, z1)) covering the wall [x_lo, x_hi] x
    [z_lo, z_hi] except the holes (x0, x1, z0, z1)."""
    cuts = sorted({x_lo, x_hi} | {h[0] for h in holes} | {h[1] for h in holes})
    pieces = []
    for x0, x1 in zip(cuts, cuts[1:]):
        inside = sorted((h[2], h[3]) for h in holes if h[0] <= x0 and h[1] >= x1)
        z = z_lo
        for h0, h1 in inside:
            if h0 > z:
                pieces.append(((x0, x1), (z, h0)))
            z = max(z, h1)
        if z < z_hi:
            pieces.append(((x0, x1), (z, z_hi)))
    return pieces


def position_count(antenna):
    """The number of slot positions along the guide (a pair of double slots
    is one position)."""
    return len({s.z_mm for s in antenna.slots})


def first_positions(antenna, count):
    """The antenna cut down to its first `count` slot positions, the short
    circuit at the same distance beyond the last of them (for estimating the
    mesh of a very long array from a short piece of it, and for validation
    runs of a lone slot)."""
    positions = sorted({s.z_mm for s in antenna.slots})
    if count >= len(positions):
        return antenna
    last_kept = positions[count - 1]
    beyond = antenna.short_z_mm - positions[-1]
    short = last_kept + beyond
    return replace(antenna, slots=tuple(s for s in antenna.slots if s.z_mm <= last_kept),
                   short_z_mm=short, foil_z_mm=(antenna.foil_z_mm[0], short + antenna.wall_mm))


def with_slot_length(antenna, scale):
    """The antenna with every slot `scale` times as long (validation runs)."""
    if scale == 1:
        return antenna
    return replace(antenna, slot_length_mm=antenna.slot_length_mm * scale)
