"""The TE10 feed port and the near-field recording box."""
import numpy as np

from .mesh import on_grain

MM = 1e-3


def te10_port(solver, csx, a, b, z_excite, z_measure):
    """A TE10 port across the inner guide (x from -a/2 to a/2, y from -b/2
    to b/2), exciting at z_excite, measuring at z_measure, wave towards +z.

    The mode functions are written out for the centred guide: openEMS
    0.0.35's rectangular port builds its second transverse coordinate from
    the first one, which is right only for a guide with a corner at the
    origin of the transverse axes.
    """
    kc = np.pi / (a * MM)
    e = [0, "%.12g*cos(%.12g*x)" % (-1.0 / a, np.pi / a), 0]
    h = ["%.12g*cos(%.12g*x)" % (1.0 / a, np.pi / a), 0, 0]
    return solver.ports.WaveguidePort(
        csx, 1, [on_grain(-a / 2), on_grain(-b / 2), z_excite],
        [on_grain(a / 2), on_grain(b / 2), z_measure], "z",
        e, h, kc, excite=1)


def nf2ff_box(solver, csx, start, stop, f0):
    """The near-field box, recorded at f0.  Its -z face is left out: the
    feed guide crosses it, and the guided wave inside would count as
    radiation.  (openEMS 0.0.35's CreateNF2FFBox takes no choice of faces;
    the nf2ff class does.)"""
    return solver.nf2ff.nf2ff(csx, "nf2ff", list(start), list(stop),
                              directions=[True, True, True, True, False, True],
                              frequency=[f0])
