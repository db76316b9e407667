"""The Python module beside plain Python and NumPy doing the same work.

Run by `make bench` under Debian's /usr/bin/python3 with the built package
on PYTHONPATH.  Each line: the module's time, its floor's, and the ratio;
each floor is checked to give the same values (or, for the image, the same
pixels).

- import zelbo            beside `import numpy` (which the module needs)
                          and an interpreter that imports nothing;
- zelbo.design(...)       beside types.SimpleNamespace holding the same
                          attributes;
- zelbo.pattern(d)        beside numpy.array of the same angles and levels
                          from Python lists;
- zelbo.plot_png(d)       beside zlib compressing the same pixel rows into a
                          PNG of the same bytes (the drawing of the plot is
                          the module's alone).
"""
import struct
import subprocess
import sys
import time
import timeit
import types
import zlib

import numpy

import zelbo

WORKED = dict(frequency=10, wall=1.27, width=25.4, height=12.7, bandwidth=100, pattern="H", slots=16)


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def process_ms(code, runs=21):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([sys.executable, "-c", code], check=True)
        times.append((time.perf_counter() - start) * 1000)
    return median(times)


def call_us(function, number=2000, repeat=7):
    return min(timeit.repeat(function, number=number, repeat=repeat)) / number * 1e6


def png_chunks(png):
    at = 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        yield kind, png[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def floor_png(header, palette, rows):
    """The same image written by hand: the rows compressed as the module
    compresses them (zlib level 8, the strategy for filtered data)."""
    z = zlib.compressobj(8, zlib.DEFLATED, 15, 8, zlib.Z_FILTERED)
    data = z.compress(rows) + z.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) + chunk(b"IDAT", data)
            + chunk(b"IEND", b""))


def line(name, ours, floor, unit, floor_name):
    print(f"{name:<22} {ours:10.2f} {unit:<3} {floor_name:<32} {floor:10.2f} {unit:<3} ratio {ours / floor:6.2f}")


def main():
    print("Python module beside plain Python and NumPy (median or best of repeats)")
    plain = process_ms("pass")
    with_numpy = process_ms("import numpy")
    with_zelbo = process_ms("import zelbo")
    line("import zelbo", with_zelbo, with_numpy, "ms", "import numpy")
    line("import zelbo", with_zelbo, plain, "ms", "python3 -c pass")

    d = zelbo.design(**WORKED)
    values = d.as_dict()
    same = types.SimpleNamespace(**values)
    assert all(getattr(same, k) == getattr(d, k) for k in values)
    line("zelbo.design()", call_us(lambda: zelbo.design(**WORKED)), call_us(lambda: types.SimpleNamespace(**values)),
         "us", "SimpleNamespace(same values)")

    angles, levels = zelbo.pattern(d)
    angle_list, level_list = angles.tolist(), levels.tolist()
    assert numpy.array_equal(numpy.array(angle_list), angles) and numpy.array_equal(numpy.array(level_list), levels)
    line("zelbo.pattern()", call_us(lambda: zelbo.pattern(d)),
         call_us(lambda: (numpy.array(angle_list), numpy.array(level_list))), "us", "numpy.array(same lists)")

    png = zelbo.plot_png(d)
    parts = dict(png_chunks(png))
    idat = b"".join(data for kind, data in png_chunks(png) if kind == b"IDAT")
    rows = zlib.decompress(idat)
    ours_again = floor_png(parts[b"IHDR"], parts[b"PLTE"], rows)
    assert ours_again == png, "the PNG by hand differs from the module's"
    line("zelbo.plot_png()", call_us(lambda: zelbo.plot_png(d), number=100),
         call_us(lambda: floor_png(parts[b"IHDR"], parts[b"PLTE"], rows), number=100), "us", "zlib of the same rows")
    print(f"{'':22} both PNGs {len(png)} bytes, byte for byte the same")


if __name__ == "__main__":
    main()
