"""The command line of python3 -m zelbo.fullwave (zelbo fullwave passes
the design options on in their long form)."""
import argparse
import os

from zelbo import _zelbo  # type: ignore[attr-defined]  # the extension has no stub of its own

PATTERN = "pattern"
# The keywords of the entered values, in the entry order; the numbers among them.
ENTERED_KEYWORDS = tuple(keyword for keyword, _, _, _ in _zelbo.entered_value_options())
NUMBER_KEYWORDS = tuple(keyword for keyword in ENTERED_KEYWORDS if keyword != PATTERN)

DEFAULT_THREADS = 6   # openEMS runs fastest with about six threads


def usable_cores():
    """The cores this process may run on (fewer than the machine's under a
    CPU affinity mask, as in some CI containers)."""
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except (AttributeError, OSError):
        return os.cpu_count() or 1


def number_type(convert, low, high, not_a, out_of_range):
    """An argparse type: the text as convert() reads it, from low to high
    (None: no bound); the two messages are formats of the text."""
    def parse(text):
        try:
            value = convert(text)
        except ValueError:
            raise argparse.ArgumentTypeError(not_a.format(text=text)) from None
        if (low is not None and value < low) or (high is not None and value > high):
            raise argparse.ArgumentTypeError(out_of_range.format(text=text))
        return value
    return parse


def _thread_count(text):
    cores = usable_cores()
    reason = f"not a number of threads from 1 to {cores} (the cores this program may use)"
    return number_type(int, 1, cores, reason + ": {text}", reason + ": {text}")(text)


_step_count = number_type(int, 1, None, "not a whole number of time steps: {text}", "must be at least 1: {text}")
# The range of a tuned design's factors, as the engine checks it.
_FACTOR_LOW, _FACTOR_HIGH = _zelbo.slot_factor_range
_factor = number_type(float, _FACTOR_LOW, _FACTOR_HIGH, "not a number: {text!r}",
                      f"must lie between {_FACTOR_LOW:g} and {_FACTOR_HIGH:g}: " + "{text}")
_scale = number_type(float, 0.5, 2, "not a number: {text}", "not a factor from 0.5 to 2: {text}")
_position_count = number_type(int, 1, None, "not a whole number of slot positions: {text}",
                              "must be at least 1: {text}")


def parser():
    p = argparse.ArgumentParser(
        prog="zelbo fullwave",
        description="Simulate the designed antenna with openEMS and compare "
                    "the result with ZELBO's figures.")
    d = p.add_argument_group("design")
    # The entered values as the engine's table names them, in its order.
    for keyword, unit, may_be_left_out, when_left_out in _zelbo.entered_value_options():
        if keyword == PATTERN:
            d.add_argument(f"--{keyword}", required=True, metavar="R|H", type=str.upper, choices=["R", "H"])
        elif may_be_left_out:
            d.add_argument(f"--{keyword}", type=float, default=when_left_out, metavar=(unit or "X").upper())
        else:
            d.add_argument(f"--{keyword}", type=float, required=True, metavar=(unit or "N").upper())
    d.add_argument("--length-factor", type=_factor, default=1.0, metavar="K",
                   help="factor on every slot's computed length (default 1)")
    d.add_argument("--offset-factor", type=_factor, default=1.0, metavar="K",
                   help="factor on every slot's computed centre offset (default 1)")
    p.add_argument("--threads", type=_thread_count,
                   default=min(DEFAULT_THREADS, usable_cores()), metavar="N",
                   help="threads of openEMS (default: %(default)s)")
    p.add_argument("--quick", action="store_true",
                   help="coarser mesh and earlier stop, for a first look")
    p.add_argument("--max-steps", type=_step_count, metavar="N",
                   help="end the simulation after at most N time steps (default: "
                        "the driver's cap from the design's bandwidth)")
    p.add_argument("--force", action="store_true",
                   help="run even a model beyond the memory or the step limit")
    # For the validation runs only: every slot this factor longer than the
    # design's (the sensitivity of the match to the slot length).
    p.add_argument("--slot-length-scale", type=_scale, default=1.0, metavar="K",
                   help=argparse.SUPPRESS)
    # For the validation runs only: the design's first K slot positions
    # alone, their slots as designed and the short the same distance behind
    # the last of them (a lone slot; the match as the array grows).
    p.add_argument("--first-positions", type=_position_count, metavar="K",
                   help=argparse.SUPPRESS)
    p.add_argument("-o", "--output", default="fullwave", metavar="DIR",
                   help="folder for the model and the results (default: %(default)s)")
    return p


def parse(argv):
    args = parser().parse_args(argv)
    design = {keyword: getattr(args, keyword) for keyword in ENTERED_KEYWORDS}
    return design, args
