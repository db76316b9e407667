"""python3 -m zelbo.fullwave: the full-wave check of a design with openEMS;
with --vary, a study of many designs on a Dask cluster."""
import sys

if any(a == "--vary" or a.startswith("--vary=") for a in sys.argv[1:]):
    from .study import main
else:
    from .app import main

sys.exit(main(sys.argv[1:]))
