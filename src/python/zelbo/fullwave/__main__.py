"""python3 -m zelbo.fullwave: the full-wave check of a design with openEMS."""
import sys

try:
    from .app import main

    status = main(sys.argv[1:])
except KeyboardInterrupt:
    # Ctrl+C before the run had started (the imports take a moment).
    sys.stderr.write("\nzelbo fullwave: stopped (Ctrl+C) before the simulation started\n")
    status = 130
sys.exit(status)
