import types
import unittest

from zelbo.fullwave import geometry

# The worked single-slot design (10 GHz, 25.4 x 12.7 x 1.27 mm guide, 16 slots).
WORKED = dict(freq_ghz=10.0, lambda0_mm=30.0, lambda_g_mm=39.7554, inner_width_mm=22.86,
              inner_height_mm=10.16, wall_mm=1.27, offset_x_mm=1.91387,
              slot_length_mm=14.2724, slot_width_mm=1.27, foil_mm=0.0, foil_er=1.0,
              pattern_kind="H", slot_count=16.0, slot_spacing_mm=39.7554 / 2,
              short_distance_mm=39.7554 / 4)


def design(**change):
    return types.SimpleNamespace(**{**WORKED, **change})


def inside(point, box):
    (x0, y0, z0), (x1, y1, z1) = box
    x, y, z = point
    return x0 <= x <= x1 and y0 <= y <= y1 and z0 <= z <= z1


class Layout(unittest.TestCase):
    def test_slots_alternate_about_the_centre_line_half_a_guide_wavelength_apart(self):
        ant = geometry.antenna_from_design(design())
        self.assertEqual(len(ant.slots), 16)
        for k, s in enumerate(ant.slots):
            self.assertAlmostEqual(s.x_mm, 1.91387 * (1 if k % 2 == 0 else -1))
            self.assertAlmostEqual(s.z_mm, k * 39.7554 / 2)
            self.assertEqual(s.side, 1)

    def test_short_a_quarter_guide_wavelength_beyond_the_last_slot(self):
        ant = geometry.antenna_from_design(design())
        self.assertAlmostEqual(ant.short_z_mm - ant.slots[-1].z_mm, 39.7554 / 4)
        self.assertAlmostEqual(ant.port_z_mm, -39.7554)

    def test_double_slots_on_both_broad_sides(self):
        ant = geometry.antenna_from_design(design(pattern_kind="R", offset_x_mm=1.50854))
        self.assertEqual(len(ant.slots), 32)
        self.assertEqual(sorted({s.side for s in ant.slots}), [-1, 1])

    def test_a_count_that_is_not_whole_cuts_the_whole_slots(self):
        ant = geometry.antenna_from_design(design(slot_count=4.5))
        self.assertEqual(len(ant.slots), 4)

    def test_the_first_positions_alone_keep_their_slots_and_the_short_behind_them(self):
        for kind, per_position in (("H", 1), ("R", 2)):
            whole = geometry.antenna_from_design(design(pattern_kind=kind))
            self.assertEqual(geometry.position_count(whole), 16)
            for count in (1, 2, 4):
                ant = geometry.first_positions(whole, count)
                self.assertEqual(geometry.position_count(ant), count)
                self.assertEqual(ant.slots, whole.slots[:count * per_position])
                self.assertAlmostEqual(ant.short_z_mm - ant.slots[-1].z_mm, 39.7554 / 4)
                self.assertAlmostEqual(ant.foil_z_mm[1], ant.short_z_mm + 1.27)
                self.assertEqual(ant.port_z_mm, whole.port_z_mm)
            self.assertIs(geometry.first_positions(whole, 16), whole)


class Metal(unittest.TestCase):
    def setUp(self):
        self.ant = geometry.antenna_from_design(design())
        self.boxes = geometry.metal_boxes(self.ant, z_bottom=-60)

    def metal_at(self, point):
        return any(inside(point, b) for b in self.boxes)

    def test_slots_are_open_through_the_wall(self):
        for s in self.ant.slots:
            for y in (5.08, 5.7, 6.35):
                self.assertFalse(self.metal_at((s.x_mm, y, s.z_mm)), (s, y))
                self.assertFalse(self.metal_at((s.x_mm, y, s.z_mm + 7.1)))

    def test_wall_is_closed_beside_between_and_beyond_the_slots(self):
        s = self.ant.slots[0]
        self.assertTrue(self.metal_at((s.x_mm, 5.7, s.z_mm + 7.2)))
        self.assertTrue(self.metal_at((-s.x_mm, 5.7, s.z_mm)))
        self.assertTrue(self.metal_at((s.x_mm + 0.7, 5.7, s.z_mm)))
        self.assertTrue(self.metal_at((0, -5.7, s.z_mm)))          # plain broad wall
        self.assertTrue(self.metal_at((12.0, 0, s.z_mm)))          # narrow wall

    def test_slot_rims_and_inner_faces_belong_to_the_metal(self):
        s = self.ant.slots[0]
        self.assertTrue(self.metal_at((s.x_mm + 0.635, 5.7, s.z_mm)))
        self.assertTrue(self.metal_at((s.x_mm, 5.7, s.z_mm + 14.2724 / 2)))
        self.assertTrue(self.metal_at((0, 5.08, -30)))
        self.assertTrue(self.metal_at((11.43, 0, -30)))

    def test_inside_of_the_guide_is_free_up_to_the_short(self):
        self.assertFalse(self.metal_at((0, 0, -50)))
        self.assertFalse(self.metal_at((0, 0, self.ant.short_z_mm - 0.01)))
        self.assertTrue(self.metal_at((0, 0, self.ant.short_z_mm + 0.5)))

    def test_boxes_do_not_overlap(self):
        def volume(b):
            return (b[1][0] - b[0][0]) * (b[1][1] - b[0][1]) * (b[1][2] - b[0][2])
        a, b, t = 22.86, 10.16, 1.27
        length = self.ant.top_z_mm + 60
        walls = (a + 2 * t) * (b + 2 * t) * length - a * b * (self.ant.short_z_mm + 60)
        holes = 16 * 1.27 * t * 14.2724
        self.assertAlmostEqual(sum(volume(x) for x in self.boxes), walls - holes, places=6)
