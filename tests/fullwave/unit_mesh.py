import unittest

import numpy as np

from zelbo.fullwave import mesh


class GradedLines(unittest.TestCase):
    def test_fixed_lines_are_kept_exactly(self):
        fixed = [(-20, 2), (20, 2), (1.279, 0.3175), (2.549, 0.3175), (-2.549, 0.3175),
                 (-1.279, 0.3175)]
        lines = mesh.graded_lines(fixed, largest=1.5)
        for p, _ in fixed:
            self.assertIn(p, lines)

    def test_no_cell_larger_than_the_largest(self):
        lines = mesh.graded_lines([(0, 0.1), (100, 0.1)], largest=2.0)
        self.assertLessEqual(np.max(np.diff(lines)), 2.0 + 1e-9)

    def test_cells_grow_gradually_from_a_fine_line(self):
        lines = mesh.graded_lines([(0, 0.2), (50, 2.0)], largest=2.0, ratio=1.4)
        self.assertLess(mesh.largest_ratio(lines), 1.45)
        self.assertLess(np.diff(lines)[0], 0.3)

    def test_slot_between_its_edge_lines_gets_equal_cells_and_no_sliver(self):
        w, n = 1.27, 4
        lines = mesh.graded_lines([(-10, 1.5), (10, 1.5), (1.279, w / n), (1.279 + w, w / n)],
                                  largest=1.5)
        inside = lines[(lines >= 1.279 - 1e-9) & (lines <= 1.279 + w + 1e-9)]
        self.assertEqual(len(inside), n + 1)
        self.assertAlmostEqual(float(np.ptp(np.diff(inside))), 0.0, delta=2e-3)
        self.assertGreater(mesh.smallest_cell(lines), 0.8 * w / n)

    def test_lines_closer_than_the_grain_are_one_line(self):
        lines = mesh.graded_lines([(0, 1), (5, 1), (5.0004, 0.5)], largest=1)
        self.assertEqual(int(np.sum(np.abs(lines - 5) < 0.01)), 1)

    def test_lines_lie_on_the_micrometre_grain(self):
        lines = mesh.graded_lines([(-3.14159, 0.3), (7.777777, 0.3)], largest=1)
        self.assertTrue(np.allclose(lines * 1000, np.round(lines * 1000), atol=1e-6))

    def test_refuses_a_zero_largest_cell(self):
        with self.assertRaises(ValueError):
            mesh.graded_lines([(0, 1), (1, 1)], largest=0)


class Rounding(unittest.TestCase):
    def test_a_slot_width_off_by_single_precision_keeps_its_cells(self):
        w = 1.2699999809265137          # 1.27 as a single-precision value
        lines = mesh.graded_lines([(-10, 1.5), (10, 1.5), (1.279, w / 4), (1.279 + w, w / 4)],
                                  largest=1.5)
        inside = lines[(lines >= 1.279 - 1e-9) & (lines <= 1.279 + w + 1e-6)]
        self.assertEqual(len(inside), 5)
