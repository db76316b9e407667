"""Runs the unit tests of zelbo.fullwave (unit_*.py beside this file).

usage: python3 run_units.py PYTHON_DIR   (the folder that holds the zelbo
package).  Exits 77, CTest's skip code, where NumPy is not installed.
"""
import os
import sys
import unittest

try:
    import numpy  # noqa: F401
except ImportError:
    print("skipped: NumPy is not installed (apt-get install python3-numpy)")
    sys.exit(77)

sys.path.insert(0, os.path.abspath(sys.argv[1]))
here = os.path.dirname(os.path.abspath(__file__))
suite = unittest.defaultTestLoader.discover(here, pattern="unit_*.py", top_level_dir=here)
result = unittest.TextTestRunner(verbosity=2).run(suite)
sys.exit(0 if result.wasSuccessful() else 1)
