"""ZELBO's design engine for scripts: waveguide slot antennas with the same
numbers as the dialogue and the command line.

    >>> import zelbo
    >>> d = zelbo.design(frequency=10, wall=1.27, width=25.4, height=12.7,
    ...                  bandwidth=100, pattern="H", slots=16)
    >>> d.wall_mm
    1.27
    >>> round(d.slot_length_mm, 2)
    14.27

Every number is stored as the dialogue stores a typed value (rounded once
to single precision), and the design checked in the dialogue's order: a design the dialogue would refuse raises
DesignRefused with the value (`field`), a stable `code`, the reason the
entry page gives and an English one.  The values of a design are those
`zelbo calc --json` prints: the shortest decimal that reads back to the
stored single-precision number.

zelbo.designs() computes many designs at once from NumPy arrays, and
zelbo.sweep() gives the table of `zelbo sweep`.
"""

import inspect
import math
import numbers
import operator
import sys

from . import _zelbo
from ._fields import field_doc

__version__ = "1.0.0"

__all__ = ["Design", "DesignRefused", "ModelRangeWarning", "design", "designs", "sweep", "load", "from_report",
           "pattern", "report", "plot_png", "cut_plan", "drawing", "response", "tolerance", "FITTED_SLOT_Q",
           "REFUSAL_CODES", "__version__"]


class ModelRangeWarning(UserWarning):
    """response() and tolerance() of an antenna whose slots, as cut,
    resonate more than 2 % from f0 alone: there the circuit model, without
    the coupling between the slots, can be far off (the note that `zelbo
    response` prints)."""


def _warn_beyond_the_model(d):
    warning = _zelbo.model_warning(d)
    if warning:
        import warnings
        warnings.warn(warning, ModelRangeWarning, stacklevel=3)

# The slot's Q of the circuit model, fitted on full-wave runs (see
# doc/validation.md); response() and tolerance() take another for a refit.
FITTED_SLOT_Q = _zelbo.fitted_slot_q

# The entered values as the engine's table has them: (keyword, field name,
# the worked design's value as text, whether it is a number), in the entry
# order.  design() and designs() take them as their keywords, the worked
# design as defaults.
_ENTERED = tuple(_zelbo.entered_values())
_KEYWORDS = tuple(keyword for keyword, _, _, _ in _ENTERED)
_NUMBER_KEYWORDS = tuple(keyword for keyword, _, _, number in _ENTERED if number)
_VALUE_OF_KEYWORD = {keyword: field for keyword, field, _, _ in _ENTERED}
# The keys a design file may leave out (no foil).
_OPTIONAL_KEYWORDS = tuple(keyword for keyword, _, may_be_left_out, _ in _zelbo.entered_value_options()
                           if may_be_left_out)

_DESIGN_PARAMETERS = [
    inspect.Parameter(keyword, inspect.Parameter.POSITIONAL_OR_KEYWORD,
                      default=(int(example) if example.isdigit() else float(example)) if number else example)
    for keyword, _, example, number in _ENTERED
]
_DESIGN_SIGNATURE = inspect.Signature(_DESIGN_PARAMETERS)
_DESIGNS_SIGNATURE = inspect.Signature(
    _DESIGN_PARAMETERS + [inspect.Parameter("threads", inspect.Parameter.KEYWORD_ONLY, default=None)])

# Every code a refusal may carry.
REFUSAL_CODES = tuple(_zelbo.refusal_codes())

# The largest single-precision number.
_FLOAT_MAX = 3.4028234663852886e38


def _numpy():
    """NumPy, imported by Python's own import (and its lock) before the
    engine makes its first array: pybind11 sets up its NumPy interface the
    first time, behind a lock of its own, and two threads doing that import
    at once would wait on each other.  Not imported with the package, so
    that `import zelbo` stays quick."""
    import numpy
    return numpy


def _numpy_types():
    """The NumPy types a value may be of: none while NumPy is not loaded
    (then no value is a NumPy one)."""
    np = sys.modules.get("numpy")
    if np is None:
        return (), (), ()
    return (np.ndarray,), (np.bool_,), (np.number,)


class DesignRefused(ValueError):
    """A design the dialogue would not take.

    field:     the entered value concerned ("frequency", "width", ..., "slots")
    reason:    the entry page's reason, e.g.
               "Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15.78947 mm"
    code:      a stable code, one of REFUSAL_CODES ("below_cutoff", ...)
    reason_en: the reason in English
    limit:     the limit the value crossed (in its unit), or None
    """

    def __init__(self, field, reason, code=None, reason_en=None, limit=None):
        super().__init__(f"{field}: {reason}")
        self.field = field
        self.reason = reason
        self.code = code
        self.reason_en = reason_en
        self.limit = limit

    def __reduce__(self):
        return (type(self), (self.field, self.reason, self.code, self.reason_en, self.limit))


def _number(name, value):
    """A number of a keyword: int, float or a NumPy scalar; not a bool, not
    an array.  The engine rounds it once to single precision as the dialogue
    stores an entered value, and refuses what lies beyond that range."""
    arrays, bools, scalars = _numpy_types()
    if isinstance(value, arrays):
        raise TypeError(f"{name}: a single number, not an array (use zelbo.designs)")
    if isinstance(value, (bool, *bools)) or not isinstance(value, (numbers.Real, *scalars)):
        raise TypeError(f"{name}: a number, not {value!r}")
    try:
        return float(value)
    except OverflowError:
        raise ValueError(f"{name}: beyond the range of the numbers: {value!r}") from None


def _plot_number(name, value):
    """A number of the plot's ranges and colours: as _number, and finite
    within single precision, as the command line takes its options."""
    x = _number(name, value)
    if math.isnan(x):
        raise ValueError(f"{name}: not a number: nan")
    if not math.isfinite(x) or abs(x) > _FLOAT_MAX:
        raise ValueError(f"{name}: beyond the range of the numbers: {value!r}")
    return x


def _pattern(value):
    """"R" or "H" as the dialogue takes the answer: blanks around it and the
    case do not matter."""
    if not isinstance(value, str):
        raise TypeError(f"pattern: \"R\" or \"H\", not {value!r}")
    answer = value.strip(" ").upper()
    if answer not in ("R", "H"):
        raise ValueError(f"pattern: \"R\" or \"H\", not {value!r}")
    return answer


def _property(name):
    def get(self):
        return self._values[name]

    get.__name__ = name
    get.__doc__ = field_doc(name)
    return property(get, doc=field_doc(name))


class Design:
    """A calculated design: every entered and computed value as a read-only
    property, named with its unit (freq_ghz, outer_width_mm, slot_length_mm,
    gain_dbi, beamwidth_deg, ...), and the warnings width_warning and
    format_warning.  as_dict() gives them all, in the order of
    `zelbo calc --json`.  Made by zelbo.design(...); equal designs are those
    entered with the same values; a design can be pickled."""

    __slots__ = ("_calculated", "_values", "__weakref__")

    def __init__(self, *args, **kwargs):
        raise TypeError("make a design with zelbo.design(...)")

    @classmethod
    def _of(cls, calculated):
        self = object.__new__(cls)
        object.__setattr__(self, "_calculated", calculated)
        object.__setattr__(self, "_values", _zelbo.values(calculated))
        return self

    def __setattr__(self, name, value):
        raise AttributeError("a design is read-only: make a new one with zelbo.design(...)")

    def __delattr__(self, name):
        raise AttributeError("a design is read-only")

    @property
    def inputs(self):
        """The entered values under the keywords of zelbo.design (and the
        design file): frequency, wall, width, height, foil, permittivity,
        bandwidth, pattern, slots."""
        v = self._values
        return {k: v[_VALUE_OF_KEYWORD[k]] for k in _KEYWORDS}

    def as_dict(self):
        """Every value, in the order of `zelbo calc --json`, and "inputs": the
        entered values under the keys of a design file."""
        out = dict(self._values)
        out["inputs"] = self.inputs
        return out

    def result_lines(self):
        """The 13 lines of the result screen."""
        return list(_zelbo.result_lines(self._calculated))

    def to_toml(self):
        """The design file of the entered values, as `zelbo calc --toml`
        writes it (zelbo.load and `zelbo ... --design` read it)."""
        return _zelbo.toml_text(self._calculated)

    def __repr__(self):
        return "zelbo.design(" + ", ".join(f"{k}={v!r}" for k, v in self.inputs.items()) + ")"

    def __eq__(self, other):
        if not isinstance(other, Design):
            return NotImplemented
        return self.inputs == other.inputs

    def __hash__(self):
        return hash(tuple(self.inputs.items()))

    def __reduce__(self):
        return (_design_of_inputs, (self.inputs,))


for _name in _zelbo.design_names():
    setattr(Design, _name, _property(_name))
del _name


def _design_of_inputs(inputs):
    return design(**inputs)


def design(*args, **kwargs):
    """The design for the entered values (GHz, mm, MHz, "R" or "H", number of
    slots); raises DesignRefused where the dialogue would refuse it."""
    bound = _DESIGN_SIGNATURE.bind(*args, **kwargs)
    bound.apply_defaults()
    values = {keyword: (_number(keyword, bound.arguments[keyword]) if number else _pattern(bound.arguments[keyword]))
              for keyword, _, _, number in _ENTERED}
    try:
        return Design._of(_zelbo.calculate(values))
    except _zelbo._Refused as e:
        raise DesignRefused(*e.args) from None


def load(path):
    """The design of a design file (TOML with the keys frequency, wall,
    width, height, foil, permittivity, bandwidth, pattern, slots; foil and
    permittivity may be missing), as `zelbo calc --design FILE` takes it;
    raises DesignRefused where the dialogue would refuse it."""
    import tomllib
    with open(path, "rb") as f:
        try:
            values = tomllib.load(f)
        except tomllib.TOMLDecodeError as e:
            raise ValueError(f"{path}: {e}") from None
    for key, value in values.items():
        if key not in _KEYWORDS:
            raise ValueError(f"{path}: unknown key {key!r}")
        if key == "pattern" and not isinstance(value, str):
            raise ValueError(f"{path}: pattern must be \"R\" or \"H\"")
        if key != "pattern" and (isinstance(value, bool) or not isinstance(value, (int, float))):
            raise ValueError(f"{path}: {key} must be a number")
    missing = [k for k in _KEYWORDS if k not in values and k not in _OPTIONAL_KEYWORDS]
    if missing:
        raise ValueError(f"{path}: missing {', '.join(missing)}")
    return design(**{"foil": 0, "permittivity": 1, **values})


def from_report(path):
    """The design a report was written for ("F", "D" as a printer file, or
    `zelbo report`; code page 437 or UTF-8), with the values as the report
    prints them, as `zelbo design --from-report FILE` reads it."""
    with open(path, "rb") as f:
        data = f.read((1 << 20) + 1)
    if len(data) > 1 << 20:
        raise ValueError(f"{path}: more than 1 MiB, not a report")
    try:
        values = _zelbo.report_inputs(data)
    except ValueError as e:
        raise ValueError(f"{path}: {e}") from None
    return design(**values)


design.__signature__ = _DESIGN_SIGNATURE


def _calculated(d):
    if not isinstance(d, Design):
        raise TypeError(f"design: a design from zelbo.design(...), not {d!r}")
    return d._calculated


def pattern(design, angle=180, depth=40):
    """The vertical pattern at the plot's sample angles: two NumPy arrays,
    the angles in degrees (0 at the horizon) and the levels in dB below the
    maximum.  angle and depth follow the plot's range prompts (0 the
    default, an angle above 180 taken as 180)."""
    d = _calculated(design)
    angle, depth = _plot_number("angle", angle), _plot_number("depth", depth)
    _numpy()
    return _zelbo.pattern(d, angle, depth)


def report(design, printer=False, cp437=False):
    """The report as "F" writes it (printer=True: as "D" prints it), the
    date line from the clock: as text with "\\n" line ends, or with
    cp437=True as the exact bytes the dialogue writes (code page 437, CR LF
    line ends, the printer's form feed)."""
    d = _calculated(design)
    if cp437:
        return _zelbo.report_cp437(d, bool(printer))
    return _zelbo.report(d, bool(printer)).replace("\r\n", "\n")


def plot_png(design, angle=180, depth=40, colours=(1, 7, 7), scale=1):
    """The plot screen's image as PNG bytes (640 x 350, each pixel scale x
    scale, 1 to 8); colours are the lines, the background and the field as
    in the colour file ZELBO_G.COL."""
    d = _calculated(design)
    try:
        lines, background, fill = colours
    except (TypeError, ValueError):
        raise TypeError(f"colours: three numbers (lines, background, field), not {colours!r}") from None
    if isinstance(scale, (bool, *_numpy_types()[1])):
        raise TypeError(f"scale: a whole number 1 to 8, not {scale!r}")
    try:
        k = operator.index(scale)
    except TypeError:
        raise TypeError(f"scale: a whole number 1 to 8, not {scale!r}") from None
    if not 1 <= k <= 8:
        raise ValueError(f"scale: 1 to 8, not {scale!r}")
    return _zelbo.plot_png(d, _plot_number("angle", angle), _plot_number("depth", depth),
                           _number("colours", lines), _number("colours", background), _number("colours", fill), k)


def _number_array(_np, name, value):
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name}: numbers, not {value!r}")
    a = _np.asarray(value)
    if a.dtype == bool or not (_np.issubdtype(a.dtype, _np.integer) or _np.issubdtype(a.dtype, _np.floating)):
        raise TypeError(f"{name}: numbers, not an array of {a.dtype}")
    wide = a.astype(_np.float64, copy=False)
    # (The smallest and largest value hold a NaN or an infinity if any is.)
    if wide.size and _np.isnan(wide.min()):
        raise ValueError(f"{name}: not a number: nan")
    # Rounded once to single precision, as zelbo.design stores a number,
    # into a column of the module's own memory.
    stored = _zelbo.column(_np.dtype(_np.float32), wide.size).reshape(wide.shape)
    with _np.errstate(over="ignore"):
        _np.copyto(stored, wide, casting="unsafe")
    if stored.size and not (_np.isfinite(stored.min()) and _np.isfinite(stored.max())):
        raise ValueError(f"{name}: beyond the range of the numbers")
    return stored


def _pattern_array(_np, value):
    a = _np.asarray(value)
    if a.dtype.kind not in "US":
        raise TypeError(f"pattern: \"R\" or \"H\", not an array of {a.dtype}")
    a = a.astype(str, copy=False)
    # The plain answers compared at once (one letter each: as its code
    # point); only other texts (blanks around the letter) are worked on one
    # by one.
    if a.dtype.itemsize == 4 and a.dtype.isnative:
        letters = a.view(_np.uint32)
        is_h = (letters == ord("H")) | (letters == ord("h"))
        is_r = (letters == ord("R")) | (letters == ord("r"))
    else:
        is_h = (a == "H") | (a == "h")
        is_r = (a == "R") | (a == "r")
    other = ~(is_h | is_r)
    if other.any():
        answers = _np.char.upper(_np.char.strip(a[other], " "))
        if not _np.all((answers == "H") | (answers == "R")):
            bad = a[other][(answers != "H") & (answers != "R")].ravel()[0]
            raise ValueError(f"pattern: \"R\" or \"H\", not {str(bad)!r}")
        is_h[other] = answers == "H"
    return is_h.astype(_np.uint8)


def _thread_count(threads):
    if threads is None:
        try:
            import os
            return max(1, len(os.sched_getaffinity(0)))
        except (AttributeError, OSError):
            return 1
    if isinstance(threads, bool) or not isinstance(threads, numbers.Integral) or threads < 1:
        raise ValueError(f"threads: a whole number from 1, not {threads!r}")
    return int(threads)


_SLOT_KINDS = ("", "Doppelschlitze", "Einzelschlitze")
_FIELD_KEYWORDS = ("",) + tuple(_zelbo.value_keywords())
# The texts of the text columns of designs(), as the C++ part fills them in
# by index: the pattern 0 "R" and 1 "H"; the slot kind and the refusal ""
# where there is none.
_DESIGN_TEXTS = {"pattern_kind": ("R", "H"), "slot_kind": _SLOT_KINDS, "refused": ("",) + REFUSAL_CODES,
                 "refused_field": _FIELD_KEYWORDS}


def designs(*args, **kwargs):
    """Many designs at once.  Each keyword takes a scalar or a NumPy array
    (anything numpy.asarray takes); they are broadcast together to one
    shape.  Gives a dict of arrays of that shape, one per value of
    zelbo.design in the order of `zelbo calc --json` (float32 as stored, the
    warnings bool, pattern_kind and slot_kind str), and "refused" (the code
    of the refusal, "" where the design was computed) and "refused_field"
    (the keyword concerned, ""); the computed values of a refused row are
    NaN (the warnings False).  Row by row the same as zelbo.design.
    threads: how many threads compute (default: the cores this process may
    use); the GIL is released meanwhile."""
    bound = _DESIGNS_SIGNATURE.bind(*args, **kwargs)
    bound.apply_defaults()
    _np = _numpy()
    arrays = {k: _number_array(_np, k, bound.arguments[k]) for k in _NUMBER_KEYWORDS}
    pattern_codes = _pattern_array(_np, bound.arguments["pattern"])
    n = _thread_count(bound.arguments["threads"])
    try:
        broadcast = _np.broadcast_arrays(*arrays.values(), pattern_codes)
    except ValueError as e:
        raise ValueError(f"designs: the arrays do not broadcast together ({e})") from None
    shape = broadcast[0].shape
    flat = [_np.ascontiguousarray(b.ravel(), dtype=_np.float32) for b in broadcast[:-1]]
    flat_pattern = _np.ascontiguousarray(broadcast[-1].ravel())
    done = _zelbo.designs(flat, flat_pattern, n, _DESIGN_TEXTS)
    computed = done["computed"]
    entered = dict(zip(_NUMBER_KEYWORDS, flat))
    out = {}
    for name in _zelbo.design_names():
        if name in done:
            column = done[name]
        elif name in computed:
            column = computed[name]
        else:
            keyword = next(k for k, v in _VALUE_OF_KEYWORD.items() if v == name)
            column = entered[keyword]
        out[name] = column.reshape(shape)
    out["refused"] = done["refused"].reshape(shape)
    out["refused_field"] = done["refused_field"].reshape(shape)
    return out


def cut_plan(design):
    """The slot table of `zelbo cutplan` as NumPy arrays by column, so that
    pandas.DataFrame(zelbo.cut_plan(d)) is the table: slot (1 at the closed
    end), face (1, and 2 for the second broad face of "R"), position_mm
    (the centre, from the inner face of the short circuit towards the feed),
    side ("above" or "below" the middle line, seen from outside with the
    closed end on the right), offset_mm, length_mm (tip to tip) and
    width_mm."""
    d = _calculated(design)
    _numpy()
    return _zelbo.cut_plan(d)


def drawing(design, format="svg", ends="round", paper="a4"):
    """The cut plan drawn at 1:1 as bytes: format "svg" (one sheet), "pdf"
    (a print template tiled over pages of paper "a4", "a3" or "letter") or
    "dxf" (millimetres, for CAM); ends "round" (half circles of the slot
    width) or "square".  Raises RuntimeError where the module was built
    without the drawing libraries."""
    return _zelbo.drawing(_calculated(design), str(format), str(ends), str(paper))


def response(design, frequencies_ghz, slot_q=None, as_intended=False):
    """S11 of the antenna as cut (the circuit model of `zelbo response`) at
    each frequency in GHz: a complex NumPy array, the TE10 wave's reflection
    at the centre of the first slot.  Below the guide's cut-off S11 is 1.
    slot_q: the model's slot Q (default FITTED_SLOT_Q).  as_intended: the
    slots as the design intends them, resonant at f0 with the design's
    conductance, instead of as cut (`zelbo response --as-intended`).
    Warns (ModelRangeWarning) where the model can be far off."""
    import numpy as np
    f = np.asarray(frequencies_ghz, dtype=float).ravel()
    q = float("nan") if slot_q is None else float(slot_q)
    if not isinstance(as_intended, bool):
        raise TypeError("as_intended: True or False")
    d = _calculated(design)
    s11 = _zelbo.response(d, f.tolist(), q, as_intended)
    _warn_beyond_the_model(d)
    return s11


def tolerance(design, length=0.0, offset=0.0, position=0.0, samples=1000, seed=1, distribution="uniform",
              threads=0, slot_q=None):
    """The Monte Carlo study of `zelbo tolerance`: every slot's length,
    offset and position (mm) drawn within -+ the tolerance (uniform, or
    normal with sigma = tolerance / 3).  A dict of NumPy arrays, one value
    per sample: best_match_ghz, best_match_shift_mhz, s11_f0_db, vswr_f0,
    bandwidth_mhz (0 where there is no VSWR-2 band), meets_required_band
    and band_clipped (booleans), and required_band_ghz (lo, hi).  The same
    seed gives the same arrays, whatever the number of threads (0: all
    cores).  Warns (ModelRangeWarning) where the model can be far off."""
    q = float("nan") if slot_q is None else float(slot_q)
    d = _calculated(design)
    figures = _zelbo.tolerance(d, float(length), float(offset), float(position), int(samples),
                               int(seed), str(distribution), int(threads), q)
    _warn_beyond_the_model(d)
    return figures


designs.__signature__ = _DESIGNS_SIGNATURE

from ._sweep import sweep  # noqa: E402  (uses the names above)
