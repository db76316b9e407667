import math
import unittest

import numpy as np

from zelbo.fullwave import study, tune


class Record:
    """The few values of a design the tuning uses (the 16-slot guide)."""
    offset_x_mm = 1.4
    inner_width_mm = 22.86
    freq_ghz = 10.0


def admittance(length_factor, offset_factor, resonance, conductance, coupling=0.0):
    """A resonant slot array as the port sees it: an impedance whose
    reactance rises with the length through resonance (about 24 per unit
    of the length factor, as measured) and which falls as the coupling
    sin^2 of the offset grows, with a little curvature and a little of the
    offset in the reactance."""
    r = Record
    s = math.sin(math.pi * offset_factor * r.offset_x_mm / r.inner_width_mm) ** 2
    s1 = math.sin(math.pi * r.offset_x_mm / r.inner_width_mm) ** 2
    d = length_factor - resonance
    z = complex(1.0, 24.0 * d - 40 * d * d) / (conductance * s / s1) + 1j * coupling * (offset_factor - 1)
    return 1 / z


def tuning(resonance, conductance, coupling=0.0, max_runs=6):
    runs = []
    number = 0
    rounds = 0
    while len(runs) < max_runs:
        rounds += 1
        for p in tune.plan_round(runs, Record, np.array([1.0, 1.0]), max_runs - len(runs)):
            number += 1
            run = tune.Run(number, float(p[0]), float(p[1]), None)
            run.y = admittance(run.length_factor, run.offset_factor, resonance,
                               conductance, coupling)
            runs.append(run)
        best = min(runs, key=lambda r: r.mismatch)
        if best.mismatch < 0.02:     # VSWR 1.04
            return best, len(runs), rounds
    return min(runs, key=lambda r: r.mismatch), len(runs), rounds


class Tuning(unittest.TestCase):
    def test_reaches_the_match_within_three_rounds(self):
        # slots short or long by up to 2 %, conductance from 0.5 to 2.3
        cases = [(1.008, 1.0), (1.02, 0.6), (0.985, 1.4), (1.0, 2.3), (1.012, 0.5),
                 (1.008, 0.85, 0.3),
                 (1.057, 1.1)]   # far off: the 5.8 GHz foil design's slots 6 % short
        for case in cases:
            with self.subTest(case=case):
                best, runs, rounds = tuning(*case)
                self.assertLess(best.mismatch, 0.02)
                self.assertLessEqual(runs, 6)
                self.assertLessEqual(rounds, 3)
                self.assertAlmostEqual(best.length_factor, case[0], delta=0.0025)

    def test_first_round_is_the_design_and_a_longer_slot(self):
        points = tune.plan_round([], Record, np.array([1.0, 1.0]), 6)
        self.assertEqual([list(p) for p in points], [[1.0, 1.0], [1.01, 1.0]])

    def test_a_step_is_bounded(self):
        runs = []
        for n, (L, O) in enumerate([(1.0, 1.0), (1.01, 1.0)], start=1):
            run = tune.Run(n, L, O, None)
            run.y = 1 / complex(20.0, 3.0 + 0.01 * (L - 1))   # nearly flat: a huge step
            runs.append(run)
        point, step = tune.newton_point(runs, Record)
        self.assertLessEqual(abs(step[0]), tune.MAX_LENGTH_STEP + 1e-12)
        self.assertLessEqual(abs(step[1]), tune.MAX_OFFSET_STEP + 1e-12)


class Vary(unittest.TestCase):
    def test_ranges_as_zelbo_sweep_reads_them(self):
        cases = [("slots=4:8:2", [4, 6, 8]), ("slots=8:4:-2", [8, 6, 4]),
                 ("length_factor=0.99:1.01:0.01", [0.99, 1.0, 1.01]),
                 ("frequency=10:11:0.1", [10 + i / 10 for i in range(11)]),
                 ("slots=4:4:1", [4])]
        for text, values in cases:
            with self.subTest(text=text):
                name, got = study.parse_vary(text)
                self.assertEqual(name, text.split("=")[0])
                self.assertEqual(len(got), len(values))
                for a, b in zip(got, values):
                    self.assertAlmostEqual(a, b, places=12)

    def test_bad_ranges_are_refused(self):
        for text in ("slots", "slots=4:8", "colour=1:2:1", "slots=4:8:-1", "slots=4:8:0",
                     "slots=a:8:1", "slots=1:100000:1"):
            with self.subTest(text=text), self.assertRaises(study.StudyRefused):
                study.parse_vary(text)

    def test_design_names_read_back(self):
        self.assertEqual(study.design_name({"slots": 4.0, "length_factor": 1.01}),
                         "slots=4,length_factor=1.01")
