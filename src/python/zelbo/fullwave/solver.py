"""Access to Debian's openEMS: its Python packages and its programs.

Everything is imported from openEMS here.  The one patch of the packaged
version (openEMS 0.0.35 as Debian ships it) is the NumPy aliases below; its
other limits are kept out of the way by how the model is built, each noted
where it is:
  - the rectangular port's mode functions: port.te10_port writes them out;
  - CreateNF2FFBox without a choice of faces: port.nf2ff_box;
  - no model file from the Python openEMS object: modelfile.py;
  - box corners written with seven digits: mesh.on_grain.
"""
import shutil

import numpy as np

PACKAGES = "openems python3-openems"


class SolverMissing(Exception):
    """openEMS is not installed (or only half of it)."""

    def __init__(self, what):
        super().__init__(
            f"zelbo fullwave needs openEMS ({what} not found); install it with: "
            f"sudo apt-get install {PACKAGES}")


def _numpy_aliases():
    # Workaround: Debian's openEMS 0.0.35 ports.py still builds its arrays
    # with np.float and np.int, which NumPy 1.24 removed.  The aliases give
    # back exactly what those names used to be (the built-in types).
    for name, builtin in (("float", float), ("int", int)):
        if name not in np.__dict__:
            setattr(np, name, builtin)


def load():
    """Imports openEMS's Python interface and returns the modules used.

    Raises SolverMissing when a part is not installed.
    """
    for program in ("openEMS", "nf2ff"):
        if shutil.which(program) is None:
            raise SolverMissing(f"the program {program}")
    _numpy_aliases()
    try:
        import CSXCAD
        import openEMS
        from openEMS import nf2ff, ports
    except ImportError:
        raise SolverMissing("its Python package") from None
    return SolverModules(CSXCAD, openEMS, nf2ff, ports)


class SolverModules:
    def __init__(self, csxcad, openems, nf2ff, ports):
        self.CSXCAD = csxcad
        self.openEMS = openems
        self.nf2ff = nf2ff
        self.ports = ports
