#!/usr/bin/env bash
# Runs one pytest file of the cut plan under CTest:
#   run_cutplan_test.sh TEST-FILE PROGRAM PYTHON-DIR [NEEDS...]
# NEEDS: "drawing" (the program was built with the drawing libraries),
# "ezdxf" (the DXF reader), "pdftoppm" (poppler-utils), "pandas".  What is
# missing skips the test (77).
set -u
test_file=$1
export ZELBO=$2
export PYTHONPATH=$3
export PYTHONDONTWRITEBYTECODE=1
shift 3
/usr/bin/python3 -c 'import pytest, numpy' 2>/dev/null || { echo "SKIP: pytest or numpy missing for /usr/bin/python3"; exit 77; }
for need in "$@"; do
  case "$need" in
    drawing)
      out=$("$ZELBO" cutplan --frequency 10 --wall 1.27 --width 25.4 --height 12.7 --bandwidth 100 \
            --pattern H --slots 2 --format svg 2>&1 >/dev/null)
      if grep -q "no drawing support" <<<"$out"; then echo "SKIP: this build has no drawing support"; exit 77; fi ;;
    ezdxf|pandas)
      /usr/bin/python3 -c "import $need" 2>/dev/null || { echo "SKIP: $need missing for /usr/bin/python3"; exit 77; } ;;
    pdftoppm)
      for tool in pdftoppm pdftotext; do
        command -v $tool >/dev/null || { echo "SKIP: $tool missing (apt-get install poppler-utils)"; exit 77; }
      done ;;
  esac
done
cd "$(dirname "$test_file")" || exit 1
exec /usr/bin/python3 -m pytest -q -p no:cacheprovider "$test_file"
