import json
import math
import os
import stat
import tempfile
import unittest

import numpy as np

import zelbo
from zelbo.fullwave import budget, folder, geometry, summary, touchstone
from zelbo.fullwave.files import replace_whole
from zelbo.fullwave.resolution import FULL, QUICK


class Folder(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def test_a_new_or_empty_folder_is_taken_and_marked(self):
        empty = os.path.join(self.root, "empty")
        os.mkdir(empty)
        for path in (os.path.join(self.root, "new", "deeper"), empty):
            place = folder.claim(path)
            self.assertTrue(folder.is_result_folder(path))
            place.close()

    def test_a_foreign_folder_is_refused_untouched(self):
        os.makedirs(os.path.join(self.root, "sim"))
        with open(os.path.join(self.root, "sim", "precious.txt"), "w") as f:
            f.write("data\n")
        with self.assertRaises(folder.FolderRefused) as refused:
            folder.claim(self.root)
        self.assertIn("not empty", str(refused.exception))
        self.assertEqual(sorted(os.listdir(self.root)), ["sim"])

    def test_a_file_of_that_name_is_refused(self):
        path = os.path.join(self.root, "results")
        open(path, "w").close()
        with self.assertRaises(folder.FolderRefused):
            folder.claim(path)

    def test_a_folder_in_use_is_refused_and_free_again_after(self):
        first = folder.claim(self.root)
        with self.assertRaises(folder.FolderRefused) as refused:
            folder.claim(self.root)
        self.assertIn("in use", str(refused.exception))
        first.close()
        folder.claim(self.root).close()


class Umask(unittest.TestCase):
    def test_result_files_get_the_mode_of_a_new_file(self):
        with tempfile.TemporaryDirectory() as scratch:
            for mask, mode in ((0o022, 0o644), (0o077, 0o600), (0o002, 0o664)):
                old = os.umask(mask)
                try:
                    path = os.path.join(scratch, f"f{mask:o}")
                    replace_whole(path, "x\n")
                finally:
                    os.umask(old)
                self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), mode)


class Numbers(unittest.TestCase):
    def test_rounded_half_away_from_zero_as_calc_prints(self):
        for value, digits, text in ((312.5, 0, "313"), (0.125, 2, "0.13"), (-13.05, 1, "-13.1"),
                                    (2.675, 2, "2.67"), (9.99951, 3, "10.000")):
            # 2.675 is 2.67499999... in binary: the exact value counts
            self.assertEqual(summary.fixed(value, digits), text)

    def test_the_design_in_summary_json_in_its_shortest_form(self):
        record = zelbo.design(frequency=10, wall=1.27, width=25.4, height=12.7,
                              bandwidth=100, pattern="H", slots=16)
        text = json.dumps(summary.design_record(record.as_dict()))
        self.assertIn('"wall_mm": 1.27,', text)
        self.assertIn('"slot_length_mm": 14.272352,', text)
        self.assertNotIn("1.2699999", text)
        back = json.loads(text)
        for key, value in record.as_dict().items():
            if isinstance(value, float):
                self.assertEqual(np.float32(back[key]), np.float32(value), key)


class Touchstone(unittest.TestCase):
    def test_written_and_read_back_to_the_same_complex_values(self):
        f = np.linspace(9e9, 11e9, 7)
        s = 0.3 * np.exp(1j * np.linspace(-3, 3, 7)) + 1e-9 * np.arange(7)
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "s11.s1p")
            touchstone.write_s1p(path, f, s, ["a comment"])
            with open(path) as text:
                lines = text.read().splitlines()
            self.assertEqual(lines[1], "# GHz S RI R 1")
            back_f, back_s = touchstone.read_s1p(path)
        np.testing.assert_allclose(back_f, f, rtol=1e-9)
        np.testing.assert_allclose(back_s, s, rtol=0, atol=1e-9)

    def test_admittance_sign_and_normalisation(self):
        # matched: 1; open: 0; a shunt capacitor (S11 = -jb / (2 + jb)): +jb
        self.assertAlmostEqual(complex(touchstone.admittance(0)), 1)
        self.assertAlmostEqual(complex(touchstone.admittance(1)), 0)
        b = 0.4
        self.assertAlmostEqual(complex(touchstone.admittance(-1j * b / (2 + 1j * b))), 1 + 1j * b)


def antenna(**change):
    values = dict(frequency=10, wall=1.27, width=25.4, height=12.7, bandwidth=100,
                  pattern="H", slots=16)
    values.update(change)
    return geometry.antenna_from_design(zelbo.design(**values))


class Budget(unittest.TestCase):
    def test_the_worked_design_runs_within_its_cap(self):
        # measured: 4648 steps quick, 11796 full (the validation page)
        for resolution, steps in ((QUICK, 4648), (FULL, 11796)):
            e = budget.estimate(antenna(), resolution, 3)
            self.assertIsNone(budget.refusal(e, available=16e9))
            self.assertGreater(e.max_steps, 1.5 * steps)
            self.assertLess(e.max_steps, 5 * steps)

    def test_a_huge_model_is_refused_on_its_memory(self):
        big = antenna(frequency=100, wall=0.1, width=2.54, height=1.27, bandwidth=0.0005,
                      slots=100000)
        e = budget.estimate(big, QUICK, 3)
        self.assertGreater(e.cells, 1e9)
        self.assertIn("memory", budget.refusal(e, available=16e9))

    def test_a_hair_thin_wall_is_refused_on_its_time_steps(self):
        e = budget.estimate(antenna(wall=0.000001), QUICK, 3)
        self.assertIn("time steps", budget.refusal(e, available=16e9))

    def test_max_steps_sets_the_cap(self):
        e = budget.estimate(antenna(), QUICK, 3, max_steps=500)
        self.assertEqual(e.max_steps, 500)

    def test_a_long_array_is_extrapolated_from_a_short_piece(self):
        exact = budget.estimate(antenna(slots=64, bandwidth=50), FULL, 3)
        long = antenna(slots=64, bandwidth=50)
        old = budget.EXACT_POSITIONS
        budget.EXACT_POSITIONS = 3
        try:
            guessed = budget.estimate(long, FULL, 3)
        finally:
            budget.EXACT_POSITIONS = old
        self.assertLess(abs(guessed.cells / exact.cells - 1), 0.02)
