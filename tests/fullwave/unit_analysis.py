import math
import unittest

import numpy as np

from zelbo.fullwave import analysis


def line_array_db(theta_deg, n, spacing_ratio):
    psi = np.pi * 2 * spacing_ratio * np.sin(np.radians(theta_deg))
    with np.errstate(invalid="ignore", divide="ignore"):
        af = np.where(np.abs(np.sin(psi / 2)) < 1e-12, n,
                      np.sin(n * psi / 2) / np.sin(psi / 2))
    return 20 * np.log10(np.maximum(np.abs(af) / n, 1e-12))


class Beam(unittest.TestCase):
    def test_uniform_array_of_the_worked_design(self):
        theta = np.arange(-30, 30.0001, 0.01)
        beam = analysis.beam_figures(theta, line_array_db(theta, 16, 0.6626))
        self.assertAlmostEqual(beam["peak_deg"], 0.0, places=6)
        self.assertAlmostEqual(beam["width_3db_deg"], 4.79, delta=0.02)
        null = math.degrees(math.asin(1 / (16 * 0.6626)))
        self.assertAlmostEqual(beam["first_nulls_deg"][0], -null, delta=0.02)
        self.assertAlmostEqual(beam["first_nulls_deg"][1], null, delta=0.02)
        self.assertAlmostEqual(beam["side_lobe_db"], -13.2, delta=0.2)

    def test_level_need_not_be_normalised_and_beam_may_be_tilted(self):
        theta = np.arange(-30, 30.0001, 0.01)
        level = line_array_db(theta - 1.0, 16, 0.6626) + 7.0
        beam = analysis.beam_figures(theta, level)
        self.assertAlmostEqual(beam["peak_deg"], 1.0, places=6)
        self.assertAlmostEqual(beam["width_3db_deg"], 4.79, delta=0.03)

    def test_a_cut_that_never_falls_3_db_has_no_width(self):
        theta = np.linspace(-5, 5, 101)
        self.assertIsNone(analysis.beam_figures(theta, -0.01 * theta ** 2)["width_3db_deg"])


class Match(unittest.TestCase):
    def resonance(self, f, f_res, q):
        # a parallel resonator matched at f_res: S11 = (1 - y) / (1 + y)
        y = 1 + 1j * q * (f / f_res - f_res / f)
        return (1 - y) / (1 + y)

    def test_best_match_and_vswr2_band_of_a_resonance(self):
        f = np.linspace(9e9, 11e9, 4001)
        s11 = self.resonance(f, 10.1e9, 20)
        m = analysis.match_figures(f, s11, 10e9)
        self.assertAlmostEqual(m["best_match_hz"], 10.1e9, delta=1e6)
        lo, hi, at_edge = m["vswr2_band_hz"]
        # VSWR 2 where |S11| = 1/3, i.e. q (f/fr - fr/f) = +-1/sqrt(2) for this load
        x = 1 / math.sqrt(2) / 20
        expected = 10.1e9 * (math.sqrt(1 + (x / 2) ** 2) * 2 * (x / 2)) * 2 / 2
        self.assertAlmostEqual((hi - lo) / 1e6, expected / 1e6, delta=2)
        self.assertFalse(at_edge)
        self.assertGreater(m["vswr_f0"], 1.0)

    def test_no_band_where_the_match_never_reaches_vswr_2(self):
        f = np.linspace(9e9, 11e9, 101)
        m = analysis.match_figures(f, np.full(f.shape, 0.5), 10e9)
        self.assertIsNone(m["vswr2_band_hz"])


class Azimuth(unittest.TestCase):
    def test_half_space_cardioid(self):
        phi = np.arange(0, 360, 1.0)
        field = 0.55 + 0.45 * np.cos(np.radians(phi - 90))
        a = analysis.azimuth_figures(phi, 20 * np.log10(field))
        self.assertAlmostEqual(a["peak_deg"], 90.0)
        self.assertAlmostEqual(a["front_to_back_db"], 20 * math.log10(1 / 0.1), delta=0.01)
        # 3 dB: 0.55 + 0.45 cos x = 1/sqrt(2)
        x = math.degrees(math.acos((10 ** (-3 / 20) - 0.55) / 0.45))
        self.assertAlmostEqual(a["width_3db_deg"], 2 * x, delta=0.05)

    def test_beam_across_zero_degrees(self):
        phi = np.arange(0, 360, 1.0)
        field = 0.55 + 0.45 * np.cos(np.radians(phi))
        a = analysis.azimuth_figures(phi, 20 * np.log10(field))
        x = math.degrees(math.acos((10 ** (-3 / 20) - 0.55) / 0.45))
        self.assertAlmostEqual(a["width_3db_deg"], 2 * x, delta=0.05)


class AzimuthAverage(unittest.TestCase):
    def test_mean_power_over_the_circle(self):
        phi = np.arange(0, 360, 1.0)
        level = 10 * np.log10(0.5 + 0.5 * np.cos(np.radians(phi)) ** 2)   # mean 0.75
        self.assertAlmostEqual(analysis.azimuth_figures(phi, level)["mean_db"],
                               10 * math.log10(0.75), places=6)

    def test_mean_is_against_the_given_level_not_the_cut_maximum(self):
        phi = np.arange(0, 360, 1.0)
        self.assertAlmostEqual(analysis.azimuth_figures(phi, np.full(360, -2.0))["mean_db"], -2.0)
