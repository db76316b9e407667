"""python3 -m zelbo.fullwave: the full-wave check of a design with openEMS;
with --vary, a study of many designs on a Dask cluster."""
import sys

from .interrupts import DeferredInterrupt

STOPPED = "\nzelbo fullwave: stopped (Ctrl+C) before the simulation started\n"

try:
    with DeferredInterrupt():
        if any(a == "--vary" or a.startswith("--vary=") for a in sys.argv[1:]):
            from .study import main
        else:
            from .app import main
    status = main(sys.argv[1:])
except KeyboardInterrupt:
    sys.stderr.write(STOPPED)
    status = 130
sys.exit(status)
