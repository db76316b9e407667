"""What a model will cost before openEMS starts: its cells, its memory, the
number of time steps the driver allows it and the time that may take; and
the refusal of a model beyond the machine's memory or beyond the step limit.

The step cap.  openEMS 0.0.35 honours only a number of time steps (NrTS), so
the driver sets it: DECAY_MARGIN times the simulated time a run should need,
which is the pulse, the way of the wave from the port to the short circuit
and back, and the fall of the energy to the end criterion at the quality
factor the design's bandwidth implies.  A resonance matched at f0 with
VSWR-2 bandwidth B has Q = f0 / (sqrt(2) B); with ZELBO's B = 0.5 f0 / N
that is Q = sqrt(2) N, and the energy falls as exp(-2 pi f0 t / Q).
"""
import math
import os
from dataclasses import dataclass

from . import geometry, mesh, model

C0 = model.C0
MM = model.MM
DECAY_MARGIN = 3          # the cap is three times the time a run should need
STEP_LIMIT = 200_000      # a cap beyond this is refused without --force
EXACT_POSITIONS = 200     # longer arrays: the mesh along the guide extrapolated
BYTES_PER_CELL = 160      # the largest process of a run (openEMS, or the far
BASE_BYTES = 150e6        # field in Python): measured 433 MB for 2.19 million
                          # cells, 1.21 GB for 7.45 million; 148 B a cell + 109 MB
CELL_RATE_PER_THREAD = 25e6   # cell updates per second and thread (measured
                              # 28 - 42 M on a shared 15-core machine)
FAST_THREADS = 8          # openEMS gains nothing beyond about eight threads


class ModelRefused(Exception):
    """The model is too large to run without --force."""


@dataclass(frozen=True)
class Estimate:
    lines_text: str
    cells: int
    time_step_s: float
    max_steps: int
    cap_from: str          # how the cap was chosen
    memory_bytes: float
    seconds: float         # running to the cap, with the given threads
    threads: int

    def text(self):
        return (f"model {self.lines_text}, time step {self.time_step_s * 1e12:.3g} ps; "
                f"at most {self.max_steps} time steps ({self.cap_from}); "
                f"about {_size(self.memory_bytes)} of memory, at most "
                f"{_duration(self.seconds)} with {self.threads} threads")


OPENEMS_STEP = 0.92       # openEMS's time step over the Courant limit below
                          # (measured 0.927 on the quick 16-slot mesh)


def time_step_s(lines):
    """The time step openEMS takes on the mesh: a little below the Courant
    limit of its smallest cells."""
    inverse = sum(1.0 / (mesh.smallest_cell(v) * MM) ** 2 for v in lines.values())
    return OPENEMS_STEP / (C0 * math.sqrt(inverse))


def run_time_s(antenna, f0_hz, fc_hz, end_db):
    """The simulated time a run should need to reach its end criterion."""
    pulse = 2 * 9 / (2 * math.pi * fc_hz)            # openEMS's Gaussian pulse
    n = max(1, len({s.z_mm for s in antenna.slots}))
    q = math.sqrt(2) * n
    decay = math.log(10) * (-end_db / 10) * q / (2 * math.pi * f0_hz)
    ratio = antenna.lambda0_mm / antenna.lambda_g_mm  # group velocity / c
    way = 2 * (antenna.short_z_mm - antenna.port_z_mm) * MM / (C0 * ratio)
    return pulse + way + decay


def _cells(antenna, resolution):
    """(mesh text, cells, time step) of the model, with the mesh along the
    guide extrapolated from two short pieces for a very long array."""
    positions = len({s.z_mm for s in antenna.slots})
    if positions <= EXACT_POSITIONS:
        lines = model.layout(antenna, resolution).lines
        return model.mesh_text(lines), _count(lines), time_step_s(lines)
    two = model.layout(geometry.first_positions(antenna, 2), resolution).lines
    three = model.layout(geometry.first_positions(antenna, 3), resolution).lines
    per_slot = len(three["z"]) - len(two["z"])
    nz = len(two["z"]) - 1 + (positions - 2) * per_slot
    nx, ny = len(two["x"]) - 1, len(two["y"]) - 1
    cells = nx * ny * nz
    smallest = min(mesh.smallest_cell(v) for v in two.values())
    text = (f"{nx} x {ny} x about {nz} = {cells / 1e6:.4g} million cells, "
            f"smallest {smallest:.3f} mm")
    return text, cells, time_step_s(two)


def _count(lines):
    return int(math.prod(len(v) - 1 for v in lines.values()))


def estimate(antenna, resolution, threads, max_steps=None):
    text, cells, dt = _cells(antenna, resolution)
    f0, fc = model.excitation_band(antenna)
    if max_steps is None:
        steps = math.ceil(DECAY_MARGIN * run_time_s(antenna, f0, fc, resolution.end_energy_db) / dt)
        cap_from = (f"{DECAY_MARGIN} x the pulse, the way to the short and back and the "
                    f"decay to {resolution.end_energy_db:.0f} dB at the design's bandwidth")
    else:
        steps = max_steps
        cap_from = "--max-steps"
    memory = BASE_BYTES + BYTES_PER_CELL * cells
    rate = CELL_RATE_PER_THREAD * min(threads, FAST_THREADS)
    return Estimate(text, cells, dt, steps, cap_from, memory, cells * steps / rate, threads)


def available_memory_bytes():
    """MemAvailable of /proc/meminfo; None where it cannot be read."""
    try:
        with open("/proc/meminfo") as info:
            for line in info:
                if line.startswith("MemAvailable:"):
                    return int(line.split()[1]) * 1024
    except (OSError, ValueError, IndexError):
        pass
    return None


def refusal(est, available=None):
    """The reason a model is not run without --force, or None."""
    if available is None:
        available = available_memory_bytes()
    if available is not None and est.memory_bytes > available:
        return (f"the model needs about {_size(est.memory_bytes)} of memory, more than the "
                f"{_size(available)} this machine has free")
    if est.max_steps > STEP_LIMIT:
        return (f"the model needs up to {est.max_steps} time steps, more than the limit of "
                f"{STEP_LIMIT}")
    return None


def _size(n):
    for unit, scale in (("TB", 1e12), ("GB", 1e9), ("MB", 1e6)):
        if n >= scale:
            return f"{n / scale:.3g} {unit}"
    return f"{n / 1e6:.2g} MB"


def _duration(seconds):
    if seconds < 60:
        return f"{max(1, round(seconds))} s"
    if seconds < 3600:
        return f"{int(seconds // 60)} min {int(round(seconds % 60)):02d} s"
    if seconds < 86400 * 3:
        return f"{seconds / 3600:.1f} h"
    return f"{seconds / 86400:.3g} days"
