"""python3 -m zelbo.fullwave: the full-wave check of a design with openEMS."""
import sys

from .interrupts import DeferredInterrupt

STOPPED = "\nzelbo fullwave: stopped (Ctrl+C) before the simulation started\n"

try:
    with DeferredInterrupt():
        from .app import main
    status = main(sys.argv[1:])
except KeyboardInterrupt:
    sys.stderr.write(STOPPED)
    status = 130
sys.exit(status)
