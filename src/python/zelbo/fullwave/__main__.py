"""python3 -m zelbo.fullwave: the full-wave check of a design with openEMS."""
import sys

from .app import main

sys.exit(main(sys.argv[1:]))
