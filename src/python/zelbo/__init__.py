"""ZELBO's design engine for scripts: waveguide slot antennas with the same
numbers as the dialogue and the command line.

    >>> import zelbo
    >>> d = zelbo.design(frequency=10, wall=1.27, width=25.4, height=12.7,
    ...                  bandwidth=100, pattern="H", slots=16)
    >>> round(d.slot_length_mm, 2)
    14.27

Every number (a Python or NumPy int or float) is stored as the dialogue
stores a typed value, rounded once to single precision, and the design is
checked in the dialogue's order: a design the dialogue would refuse raises
DesignRefused with the value (`field`) and the reason the entry page gives.
"""

import inspect

from . import _zelbo

__all__ = ["Design", "DesignRefused", "design", "pattern", "report", "plot_png", "cut_plan", "drawing",
           "response", "tolerance", "FITTED_SLOT_Q"]

# The slot's Q of the circuit model, fitted on full-wave runs (see
# doc/validation.md); response() and tolerance() take another for a refit.
FITTED_SLOT_Q = _zelbo.fitted_slot_q


class DesignRefused(ValueError):
    """A design the dialogue would not take.

    field:  the entered value concerned ("frequency", "width", ..., "slots")
    reason: the entry page's reason, e.g.
            "Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15.78947 mm"
    """

    def __init__(self, field, reason):
        super().__init__(f"{field}: {reason}")
        self.field = field
        self.reason = reason


def _number(name, value):
    try:
        return float(value)
    except OverflowError:
        raise ValueError(f"{name}: beyond the range of the numbers: {value!r}") from None
    except (TypeError, ValueError):
        raise TypeError(f"{name}: a number, not {value!r}") from None


class Design:
    """A calculated design: every entered and computed value as a read-only
    attribute, named with its unit (freq_ghz, outer_width_mm, slot_length_mm,
    gain_dbi, beamwidth_deg, ...), and the warnings width_warning and
    format_warning.  as_dict() gives them all, in the order of
    `zelbo calc --json`."""

    __slots__ = ("_calculated", "_values")

    def __init__(self, calculated):
        object.__setattr__(self, "_calculated", calculated)
        object.__setattr__(self, "_values", _zelbo.values(calculated))

    def __getattr__(self, name):
        values = object.__getattribute__(self, "_values")
        try:
            return values[name]
        except KeyError:
            raise AttributeError(f"a design has no value {name!r}") from None

    def __setattr__(self, name, value):
        raise AttributeError("a design is read-only: make a new one with zelbo.design(...)")

    def __delattr__(self, name):
        raise AttributeError("a design is read-only")

    def __dir__(self):
        return sorted(set(self._values) | {"as_dict", "result_lines"})

    def as_dict(self):
        """Every value, in the order of `zelbo calc --json`."""
        return dict(self._values)

    def result_lines(self):
        """The 13 lines of the result screen."""
        return list(_zelbo.result_lines(self._calculated))

    def __repr__(self):
        v = self._values
        given = ", ".join(f"{keyword}={v[field]!r}" for keyword, field, _, _ in _ENTERED)
        return f"zelbo.design({given})"


# The entered values as the engine's table has them: (keyword, field name,
# the worked design's value as text, whether it is a number), in the entry
# order.  design() takes them as its keywords, the worked design as defaults.
_ENTERED = tuple(_zelbo.entered_values())

_DESIGN_SIGNATURE = inspect.Signature([
    inspect.Parameter(keyword, inspect.Parameter.POSITIONAL_OR_KEYWORD,
                      default=(int(example) if example.isdigit() else float(example)) if number else example)
    for keyword, _, example, number in _ENTERED
])


def design(*args, **kwargs):
    """The design for the entered values (GHz, mm, MHz, "R" or "H", number of
    slots); raises DesignRefused where the dialogue would refuse it."""
    bound = _DESIGN_SIGNATURE.bind(*args, **kwargs)
    bound.apply_defaults()
    values = {keyword: (_number(keyword, bound.arguments[keyword]) if number else str(bound.arguments[keyword]))
              for keyword, _, _, number in _ENTERED}
    try:
        return Design(_zelbo.calculate(values))
    except _zelbo._Refused as e:
        raise DesignRefused(*e.args) from None


design.__signature__ = _DESIGN_SIGNATURE


def _calculated(d):
    if not isinstance(d, Design):
        raise TypeError("a design from zelbo.design(...) expected")
    return object.__getattribute__(d, "_calculated")


def pattern(design, angle=180, depth=40):
    """The vertical pattern at the plot's sample angles: two NumPy arrays,
    the angles in degrees (0 at the horizon) and the levels in dB below the
    maximum.  angle and depth follow the plot's range prompts (0 the
    default, an angle above 180 taken as 180)."""
    return _zelbo.pattern(_calculated(design), float(angle), float(depth))


def report(design, printer=False):
    """The report as "F" writes it (printer=True: as "D" prints it), as text,
    the date line from the clock."""
    return _zelbo.report(_calculated(design), bool(printer))


def plot_png(design, angle=180, depth=40, colours=(1, 7, 7), scale=1):
    """The plot screen's image as PNG bytes (640 x 350, each pixel scale x
    scale); colours are the lines, the background and the field as in the
    colour file ZELBO_G.COL."""
    lines, background, fill = colours
    return _zelbo.plot_png(_calculated(design), float(angle), float(depth), float(lines), float(background),
                           float(fill), int(scale))


def cut_plan(design):
    """The slot table of `zelbo cutplan` as NumPy arrays by column, so that
    pandas.DataFrame(zelbo.cut_plan(d)) is the table: slot (1 at the closed
    end), face (1, and 2 for the second broad face of "R"), position_mm
    (the centre, from the inner face of the short circuit towards the feed),
    side ("above" or "below" the middle line, seen from outside with the
    closed end on the right), offset_mm, length_mm (tip to tip) and
    width_mm."""
    return _zelbo.cut_plan(_calculated(design))


def drawing(design, format="svg", ends="round", paper="a4"):
    """The cut plan drawn at 1:1 as bytes: format "svg" (one sheet), "pdf"
    (a print template tiled over pages of paper "a4", "a3" or "letter") or
    "dxf" (millimetres, for CAM); ends "round" (half circles of the slot
    width) or "square".  Raises RuntimeError where the module was built
    without the drawing libraries."""
    return _zelbo.drawing(_calculated(design), str(format), str(ends), str(paper))


def response(design, frequencies_ghz, slot_q=None):
    """S11 of the antenna as cut (the circuit model of `zelbo response`) at
    each frequency in GHz: a complex NumPy array, the TE10 wave's reflection
    at the centre of the first slot.  Below the guide's cut-off S11 is 1.
    slot_q: the model's slot Q (default FITTED_SLOT_Q)."""
    import numpy as np
    f = np.asarray(frequencies_ghz, dtype=float).ravel()
    q = float("nan") if slot_q is None else float(slot_q)
    return _zelbo.response(_calculated(design), f.tolist(), q)


def tolerance(design, length=0.0, offset=0.0, position=0.0, samples=1000, seed=1, distribution="uniform",
              threads=0, slot_q=None):
    """The Monte Carlo study of `zelbo tolerance`: every slot's length,
    offset and position (mm) drawn within -+ the tolerance (uniform, or
    normal with sigma = tolerance / 3).  A dict of NumPy arrays, one value
    per sample: best_match_ghz, best_match_shift_mhz, s11_f0_db, vswr_f0,
    bandwidth_mhz (0 where there is no VSWR-2 band), meets_required_band
    and band_clipped (booleans), and required_band_ghz (lo, hi).  The same
    seed gives the same arrays, whatever the number of threads (0: all
    cores)."""
    q = float("nan") if slot_q is None else float(slot_q)
    return _zelbo.tolerance(_calculated(design), float(length), float(offset), float(position), int(samples),
                            int(seed), str(distribution), int(threads), q)
