#!/usr/bin/python3
"""A stand-in for python3 -m zelbo.fullwave in the study tests: takes the
same options, prints progress lines for a few seconds, writes the result
files, obeys SIGTERM at once.

STANDIN_SECONDS   how long a run takes (default 2)
STANDIN_FAIL      a slot count whose run fails
STANDIN_PIDS      a folder that gets a file per run, named by its pid
"""
import argparse
import json
import os
import signal
import sys
import time

signal.signal(signal.SIGTERM, lambda *_: os._exit(143))

p = argparse.ArgumentParser()
for name in ("frequency", "wall", "width", "height", "foil", "permittivity", "bandwidth",
             "slots", "length-factor", "offset-factor"):
    p.add_argument("--" + name, type=float)
p.add_argument("--pattern")
p.add_argument("--threads", type=int)
p.add_argument("--quick", action="store_true")
p.add_argument("-o", "--output")
args = p.parse_args()

pids = os.environ.get("STANDIN_PIDS")
if pids:
    with open(os.path.join(pids, str(os.getpid())), "w") as f:
        f.write(" ".join(sys.argv))
seconds = float(os.environ.get("STANDIN_SECONDS", "2"))
end = time.monotonic() + seconds
step = 0
while time.monotonic() < end:
    step += 100
    print(f"time step {step}, energy {-step / 100:.1f} dB (stop at -30 dB), 99 MC/s, "
          "to go: estimating", file=sys.stderr, flush=True)
    time.sleep(0.2)
if os.environ.get("STANDIN_FAIL") == f"{args.slots:g}":
    print("the solver blew up at time step 4711", file=sys.stderr, flush=True)
    sys.exit(1)

os.makedirs(os.path.join(args.output, "sim"), exist_ok=True)
best = args.frequency * (1 + 0.01 * (1 - args.length_factor))
table = [{"figure": "best match", "unit": "GHz", "zelbo": args.frequency, "openems": best},
         {"figure": "VSWR at f0", "unit": "", "zelbo": None, "openems": 1 + args.slots / 100},
         {"figure": "directivity at f0", "unit": "dBi", "zelbo": None,
          "openems": 10 + args.slots / 10}]
with open(os.path.join(args.output, "summary.json"), "w") as f:
    json.dump({"design": vars(args), "run": {"openems_seconds": seconds}, "table": table}, f)
with open(os.path.join(args.output, "s11.csv"), "w") as f:
    f.write("f_ghz,s11_db,vswr\n%g,-20,1.22\n" % best)
with open(os.path.join(args.output, "sim", "openEMS.log"), "w") as f:
    f.write("stand-in\n")
print(f"stand-in done: {args.slots:g} slots", flush=True)
