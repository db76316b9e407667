"""A typed use of every public function of zelbo: mypy checks it against
the package's stub."""

import pickle

import numpy as np

import zelbo

d: zelbo.Design = zelbo.design(frequency=10, wall=1.27, width=25.4, height=12.7, foil=0, permittivity=1,
                               bandwidth=100, pattern="H", slots=16)
length: float = d.slot_length_mm
count: int = d.slot_count
warned: bool = d.width_warning or d.format_warning
kind: str = d.slot_kind
values = d.as_dict()
lines: list[str] = d.result_lines()
again: zelbo.Design = pickle.loads(pickle.dumps(d))
assert again == d

try:
    zelbo.design(width=10)
except zelbo.DesignRefused as refused:
    where: str = refused.field
    why: str = refused.reason
    code: str | None = refused.code
    limit: float | None = refused.limit

angles, levels = zelbo.pattern(d, angle=90, depth=20)
peak: float = float(levels.max())
text: str = zelbo.report(d, printer=False)
raw: bytes = zelbo.report(d, printer=True, cp437=True)
png: bytes = zelbo.plot_png(d, angle=180, depth=40, colours=(1, 7, 7), scale=2)
table = zelbo.designs(slots=np.arange(8, 33), frequency=np.float32(10), threads=2)
gains = table["gain_dbi"]
frame = zelbo.sweep({"slots": range(8, 33, 8), "pattern": ["R", "H"]}, frequency=10)
version: str = zelbo.__version__
codes: tuple[str, ...] = zelbo.REFUSAL_CODES
toml_text: str = d.to_toml()

import os
import tempfile

with tempfile.TemporaryDirectory() as folder:
    design_file = os.path.join(folder, "wr90.toml")
    with open(design_file, "w") as f:
        f.write(toml_text)
    loaded: zelbo.Design = zelbo.load(design_file)
    report_file = os.path.join(folder, "wr90.Txt")
    with open(report_file, "w") as f:
        f.write(text)
    taken_up: zelbo.Design = zelbo.from_report(report_file)
    assert loaded == d == taken_up

plan = zelbo.cut_plan(d)
positions = plan["position_mm"]
try:
    svg: bytes = zelbo.drawing(d, format="svg", ends="round", paper="a4")
except RuntimeError:  # a module built without the drawing libraries
    pass

s11 = zelbo.response(d, np.linspace(9.5, 10.5, 11), slot_q=zelbo.FITTED_SLOT_Q, as_intended=False)
assert issubclass(zelbo.ModelRangeWarning, UserWarning)
study = zelbo.tolerance(d, length=0.05, samples=20, seed=2, threads=1)
