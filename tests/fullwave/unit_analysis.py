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


class MatchAtF0(unittest.TestCase):
    """The figures describe the dip at f0, not the deepest dip anywhere."""

    @staticmethod
    def two_dips(f):
        # a narrow deep dip at the low end of the band and a wide shallow
        # one around f0, as near the guide's cut-off
        def dip(f_res, q, depth):
            y = 1 / depth + 1j * q * (f / f_res - f_res / f)
            return (1 - y) / (1 + y)
        return np.where(f < 9.4e9, dip(9.2e9, 60, 1.02), dip(10.05e9, 8, 1.3))

    def test_the_band_containing_f0_and_its_fitted_minimum(self):
        f = np.linspace(9e9, 11e9, 417)            # a coarse grid, 4.8 MHz
        m = analysis.match_figures(f, self.two_dips(f), 10e9)
        self.assertTrue(m["f0_matched"])
        lo, hi, _ = m["vswr2_band_hz"]
        self.assertLess(lo, 10e9)
        self.assertGreater(hi, 10e9)
        self.assertGreater(lo, 9.4e9)               # not the dip at 9.2 GHz
        # the fit finds the minimum between the grid points
        self.assertAlmostEqual(m["best_match_hz"], 10.05e9, delta=0.3e6)
        self.assertEqual(len(m["other_bands_hz"]), 1)

    def test_f0_outside_every_band_names_the_nearest_one(self):
        f = np.linspace(9e9, 11e9, 2001)
        m = analysis.match_figures(f, self.two_dips(f), 10.7e9)
        self.assertFalse(m["f0_matched"])
        self.assertGreater(m["vswr_f0"], 2)
        lo, hi, _ = m["vswr2_band_hz"]
        self.assertLess(hi, 10.7e9)
        self.assertGreater(lo, 9.4e9)              # the wide dip, nearer to f0

    def test_fitted_minimum_of_a_parabola_between_grid_points(self):
        f = np.linspace(1.0, 2.0, 11)
        s11 = 0.05 + 0.5j * (f - 1.537)             # |S11|^2 a parabola, least at 1.537
        where, depth = analysis.fitted_minimum(f, s11)
        self.assertAlmostEqual(where, 1.537, places=3)


class Lobes(unittest.TestCase):
    def test_grating_lobes_of_a_widely_spaced_array(self):
        # spacing 0.7 lambda0 ... 4 elements: grating lobes near +-64 deg;
        # spacing 1.45 lambda0: grating lobes at +-43.6 deg at full level
        theta = np.arange(-90, 90.0001, 0.1)
        beam = analysis.beam_figures(theta, line_array_db(theta, 4, 1.45))
        self.assertTrue(beam["grating_lobe"])
        self.assertGreater(beam["highest_lobe_db"], -6)
        self.assertAlmostEqual(abs(beam["highest_lobe_deg"]),
                               math.degrees(math.asin(1 / 1.45)), delta=0.5)
        self.assertLess(beam["side_lobe_db"], -6)   # the first side lobe is low

    def test_no_grating_lobe_at_half_a_guide_wavelength(self):
        theta = np.arange(-90, 90.0001, 0.1)
        beam = analysis.beam_figures(theta, line_array_db(theta, 16, 0.6626))
        self.assertFalse(beam["grating_lobe"])
        self.assertAlmostEqual(beam["highest_lobe_db"], beam["side_lobe_db"], delta=0.01)
