"""The cut plan's DXF read back with ezdxf and its SVG with an XML parser:
every slot's centre, offset, side, length and width as the table has them
within 1 um, the short-circuit plane at the table's place, the slots of
"R" on both faces; the DXF in millimetres with its layers, each slot one
closed polyline, and no errors in ezdxf's audit."""

import math
import re
import xml.etree.ElementTree as ET

import ezdxf
import pytest

from cutplan_common import DESIGNS, drawing, table

MICRON = 1e-3


def measured_matches_table(slots, rows):
    """slots: (face, position, side, offset, length, width) as measured."""
    assert len(slots) == len(rows)
    expected = sorted((int(r["face"]), float(r["position_mm"]), r["side"], float(r["offset_mm"]),
                       float(r["length_mm"]), float(r["width_mm"])) for r in rows)
    for got, want in zip(sorted(slots), expected):
        assert got[0] == want[0] and got[2] == want[2], (got, want)
        for g, w in zip(got[1:2] + got[3:], want[1:2] + want[3:]):
            assert abs(g - w) <= MICRON, (got, want)


@pytest.mark.parametrize("ends", ["round", "square"])
@pytest.mark.parametrize("name", sorted(DESIGNS))
def test_the_dxf_has_the_slots_of_the_table(name, ends, tmp_path):
    values = DESIGNS[name]
    path = tmp_path / "plan.dxf"
    path.write_bytes(drawing(values, "dxf", "--ends", ends))
    doc = ezdxf.readfile(path)
    assert doc.header["$INSUNITS"] == 4
    assert not doc.audit().has_errors
    assert {"OUTLINE", "SLOTS", "CENTRE", "SHORT"} <= {layer.dxf.name for layer in doc.layers}
    msp = doc.modelspace()
    rows = table(values)
    faces = 2 if values["pattern"] == "R" else 1

    centres = sorted((e.dxf.start.y for e in msp.query("LINE[layer=='CENTRE']")), reverse=True)
    assert len(centres) == faces
    for line in msp.query("LINE[layer=='CENTRE']"):
        assert line.dxf.start.y == line.dxf.end.y
    # The inner face of the short circuit, position 0, across each face.
    shorts = list(msp.query("LINE[layer=='SHORT']"))
    assert len(shorts) == faces
    for line in shorts:
        assert abs(line.dxf.start.x) <= MICRON and abs(line.dxf.end.x) <= MICRON

    slots = []
    polylines = list(msp.query("*[layer=='SLOTS']"))
    assert all(p.dxftype() == "LWPOLYLINE" and p.closed for p in polylines)
    for p in polylines:
        points = list(p.get_points("xyb"))
        bulges = [b for _, _, b in points if b]
        if ends == "round":
            # Each end two quarter circles: the tips are vertices.
            assert len(points) == 6 and bulges == [pytest.approx(math.tan(math.pi / 8))] * 4
        else:
            assert len(points) == 4 and not bulges
        xs, ys = [x for x, _, _ in points], [y for _, y, _ in points]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        face = min(range(faces), key=lambda i: abs(cy - centres[i]))
        off = cy - centres[face]
        slots.append((face + 1, -cx, "above" if off > 0 else "below", abs(off), max(xs) - min(xs), max(ys) - min(ys)))
    measured_matches_table(slots, rows)


# --- SVG: cairo's paths, with their transforms, in the page's millimetres.

NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[A-Za-z]")


def path_points(d):
    """The points on the path (the ends of its segments), not the control
    points of its curves."""
    tokens = NUMBER.findall(d)
    points, command, i = [], None, 0
    while i < len(tokens):
        if tokens[i].isalpha():
            command = tokens[i]
            i += 1
            continue
        size = {"M": 2, "L": 2, "C": 6}[command]
        values = [float(t) for t in tokens[i:i + size]]
        points.append(tuple(values[-2:]))
        i += size
    return points


def transformed(points, transform):
    m = re.match(r"matrix\(([^)]*)\)", transform or "matrix(1,0,0,1,0,0)")
    a, b, c, d, e, f = (float(v) for v in m.group(1).split(","))
    return [(a * x + c * y + e, b * x + d * y + f) for x, y in points]


def stroke(element):
    m = re.search(r"stroke:(rgb\([^)]*\))", element.get("style", ""))
    return m.group(1) if m else None


SLOT_STROKE = "rgb(0%,0%,100%)"
CENTRE_STROKE = "rgb(80%,0%,0%)"
SHORT_STROKE = "rgb(85%,45%,0%)"


@pytest.mark.parametrize("name", sorted(DESIGNS))
def test_the_svg_has_the_slots_of_the_table_at_full_size(name):
    values = DESIGNS[name]
    root = ET.fromstring(drawing(values, "svg"))
    width_mm = float(root.get("width").removesuffix("mm"))
    height_mm = float(root.get("height").removesuffix("mm"))
    box = [float(v) for v in root.get("viewBox").split()]
    per_mm = box[2] / width_mm
    assert box[3] / height_mm == pytest.approx(per_mm, rel=1e-7)

    def points_mm(element):
        return [(x / per_mm, y / per_mm)
                for x, y in transformed(path_points(element.get("d")), element.get("transform"))]

    paths = list(root.iter("{http://www.w3.org/2000/svg}path"))
    centres = sorted(points_mm(p)[0][1] for p in paths if stroke(p) == CENTRE_STROKE)
    shorts = [points_mm(p) for p in paths if stroke(p) == SHORT_STROKE]
    faces = 2 if values["pattern"] == "R" else 1
    assert len(centres) == len(shorts) == faces
    short_x = shorts[0][0][0]
    for line in shorts:
        assert all(abs(x - short_x) <= MICRON for x, _ in line)

    slots = []
    for p in paths:
        if stroke(p) != SLOT_STROKE:
            continue
        pts = points_mm(p)
        xs, ys = [x for x, _ in pts], [y for _, y in pts]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        face = min(range(faces), key=lambda i: abs(cy - centres[i]))
        off = centres[face] - cy  # the page's y runs downwards
        # The closed end on the right: positions run to the left of the plane.
        slots.append((face + 1, short_x - cx, "above" if off > 0 else "below", abs(off),
                      max(xs) - min(xs), max(ys) - min(ys)))
    measured_matches_table(slots, table(values))
