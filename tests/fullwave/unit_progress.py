import unittest

from zelbo.fullwave import progress

LINE = ("[@     1m16s] Timestep:        11532 || Speed:  277.9 MC/s (6.206e-03 s/TS) "
        "|| Energy: ~5.19e-20 (-40.24dB)")


class Status(unittest.TestCase):
    def test_reads_openems_status_line(self):
        self.assertEqual(progress.parse_status(LINE), (11532, 277.9, -40.24))

    def test_reads_the_first_line_with_a_blank_in_the_decibels(self):
        line = "[@ 4s] Timestep: 1158 || Speed: 54.6 MC/s (3.4e-03 s/TS) || Energy: ~4.48e-17 (- 5.39dB)"
        self.assertEqual(progress.parse_status(line)[2], -5.39)

    def test_other_lines_are_no_status(self):
        self.assertIsNone(progress.parse_status("Create FDTD engine (compressed SSE + multi-threading)"))


class ToGo(unittest.TestCase):
    def test_time_to_go_from_the_fall_of_the_energy(self):
        now = [0.0]
        p = progress.Progress(-40, clock=lambda: now[0])
        for t, db in ((4, -10), (8, -15), (12, -20)):
            now[0] = t
            p.update(int(t * 100), 100.0, db)
        self.assertAlmostEqual(p.seconds_to_go(), 16.0)
        self.assertIn("to go: 16 s", p.line())
        self.assertIn("time step 1200", p.line())

    def test_no_estimate_while_the_energy_still_rises(self):
        now = [0.0]
        p = progress.Progress(-40, clock=lambda: now[0])
        for t, db in ((4, -3), (8, -1), (12, -0.5)):
            now[0] = t
            p.update(t, 1.0, db)
        self.assertIsNone(p.seconds_to_go())
        self.assertIn("estimating", p.line())
