"""python3 -m zelbo.fullwave: the full-wave check of a design with openEMS;
with --vary, a study of many designs on a Dask cluster."""
import sys

try:
    if any(a == "--vary" or a.startswith("--vary=") for a in sys.argv[1:]):
        from .study import main
    else:
        from .app import main

    status = main(sys.argv[1:])
except KeyboardInterrupt:
    # Ctrl+C before the run had started (the imports take a moment).
    sys.stderr.write("\nzelbo fullwave: stopped (Ctrl+C) before the simulation started\n")
    status = 130
sys.exit(status)
