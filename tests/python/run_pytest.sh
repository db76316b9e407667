#!/usr/bin/env bash
# Runs one pytest file of the Python module under CTest:
#   run_pytest.sh TEST-FILE PROGRAM PYTHON-DIR
# with the built program in $ZELBO and the built package on PYTHONPATH.
# Without pytest or NumPy for /usr/bin/python3 the test is skipped (77).
set -u
test_file=$1
export ZELBO=$2
export PYTHONPATH=$3
export PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 -c 'import pytest, numpy' 2>/dev/null || { echo "SKIP: pytest or numpy missing for /usr/bin/python3"; exit 77; }
cd "$(dirname "$test_file")" || exit 1
exec /usr/bin/python3 -m pytest -q -p no:cacheprovider "$test_file"
