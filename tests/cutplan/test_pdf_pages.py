"""The cut plan's PDF as a print template, rendered with pdftoppm at 254
dpi (10 pixels to the millimetre): on every page the 100 mm scale bar
measures 100 mm within 0.2 mm, the pages together cover the whole slotted
length with overlap, and the slots measured on the pages lie where the
table says within a pixel."""

import re
import subprocess

import numpy as np
import pytest

from cutplan_common import DESIGNS, drawing, table

PX_PER_MM = 10  # 254 dpi
MARGIN_MM = 10  # the page's margin, where the window of the sheet begins


def pages(pdf_path):
    out = pdf_path.parent / "page"
    subprocess.run(["pdftoppm", "-r", "254", str(pdf_path), str(out)], check=True, timeout=240)
    images = []
    for ppm in sorted(pdf_path.parent.glob("page-*.ppm"), key=lambda p: int(p.stem.split("-")[1])):
        data = ppm.read_bytes()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        w, h = int(header.group(1)), int(header.group(2))
        images.append(np.frombuffer(data, np.uint8, count=w * h * 3, offset=header.end()).reshape(h, w, 3))
    return images


def page_texts(pdf_path, count):
    return [subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), str(pdf_path), "-"], check=True,
                           capture_output=True, timeout=60).stdout.decode() for n in range(1, count + 1)]


def scale_bar_mm(image):
    """The magenta bar's length: its coverage summed along its middle row."""
    r, g, b = (image[..., i].astype(float) for i in range(3))
    magenta = (r > 200) & (b > 200) & (g < 200)
    rows = np.nonzero(magenta.sum(axis=1) > 500)[0]
    assert len(rows) > 0, "no scale bar on the page"
    row = rows[len(rows) // 2]
    line = (r[row] > 200) & (b[row] > 200)
    coverage = np.where(line, (255 - g[row]) / 255, 0)
    return coverage.sum() / PX_PER_MM


def slot_centres(image, window_left_position_mm):
    """The slots on the page: (position from the closed end, column runs
    inside the window only), from their blue fill and outline."""
    r, g, b = (image[..., i].astype(int) for i in range(3))
    blue = (b > 200) & (r < b - 25) & (g < 245)
    h, w = blue.shape
    left, right = MARGIN_MM * PX_PER_MM + 2, w - MARGIN_MM * PX_PER_MM - 2
    # The faces one above the other: split the rows at gaps without blue.
    rows = np.nonzero(blue[:, left:right].any(axis=1))[0]
    bands = np.split(rows, np.nonzero(np.diff(rows) > 40)[0] + 1) if len(rows) else []
    found = []
    for band in bands:
        columns = blue[band[0]:band[-1] + 1].any(axis=0)
        edges = np.flatnonzero(np.diff(np.concatenate([[0], columns.astype(int), [0]])))
        for first, end in zip(edges[::2], edges[1::2]):
            if first <= left or end >= right:
                continue  # cut by the window's edge
            centre_mm = (first + end) / 2 / PX_PER_MM
            found.append(window_left_position_mm - (centre_mm - MARGIN_MM))
    return found


# A guide for 2.4 GHz with double slots: its two faces and the title block
# need two rows of pages.
WIDE_R = dict(frequency=2.4, wall=2, width=100, height=50, bandwidth=50, pattern="R", slots=6)


@pytest.mark.parametrize("name, paper", [("H16", "a4"), ("R16", "letter"), ("H64", "a4"), ("H64", "a3"),
                                         ("wide R6", "a4")])
def test_the_pages_print_the_plan_at_full_size(name, paper, tmp_path):
    values = WIDE_R if name == "wide R6" else DESIGNS[name]
    rows = table(values)
    pdf = tmp_path / "plan.pdf"
    pdf.write_bytes(drawing(values, "pdf", "--paper", paper))
    images = pages(pdf)
    texts = page_texts(pdf, len(images))
    assert len(images) >= 1

    ranges, page_rows = [], {}
    for number, (image, text) in enumerate(zip(images, texts), 1):
        assert f"Seite {number} von {len(images)}" in text
        assert scale_bar_mm(image) == pytest.approx(100, abs=0.2), f"page {number}"
        m = re.search(r"Position (-?[\d.]+) bis (-?[\d.]+) mm(?:.*Zeile (\d+))?", text)
        ranges.append((float(m.group(1)), float(m.group(2))))
        page_rows.setdefault(int(m.group(3) or 1), []).append(ranges[-1])
    if name == "wide R6":
        assert len(page_rows) == 2
    # Page 1 at the closed end, each next page of a row further along the
    # guide, overlapping the one before; each row from behind the closed end
    # to beyond the tip of the last slot.
    slotted = float(rows[-1]["position_mm"]) + float(rows[-1]["length_mm"]) / 2
    for row in page_rows.values():
        assert row[0][0] < 0
        assert row[-1][1] > slotted
        for (a0, a1), (b0, b1) in zip(row, row[1:]):
            assert b0 > a0 and b0 <= a1 - 10, "neighbouring pages overlap by at least 10 mm"

    positions = sorted({float(r["position_mm"]) for r in rows})
    seen = set()
    for image, (start, end) in zip(images, ranges):
        for measured in slot_centres(image, end):
            nearest = min(positions, key=lambda p: abs(p - measured))
            assert abs(nearest - measured) <= 1 / PX_PER_MM, (measured, nearest)
            seen.add(nearest)
    assert seen == set(positions), "every slot whole on some page"
