"""Refusals a program can read: `zelbo calc --json` for a refused design
prints the field, the stable code, the German reason, an English one and the
limit on standard output, with status 3 and the usual line on standard
error."""

import json

import pytest

from conftest import WORKED, options


@pytest.mark.parametrize("values, field, code, limit", [
    (dict(width=10), "width", "below_cutoff", 15),
    (dict(frequency=0), "frequency", "frequency_not_positive", 0),
    (dict(wall=-1), "wall", "wall_not_positive", 0),
    (dict(height=2.54), "height", "height_not_positive", 0),
    (dict(foil=-0.1, permittivity=2), "foil", "foil_negative", 0),
    (dict(foil=0.1, permittivity=0.5), "permittivity", "permittivity_below_one", 1),
    (dict(bandwidth=0), "bandwidth", "bandwidth_not_positive", 0),
    (dict(frequency=25.4, pattern="H"), "pattern", "too_wide_for_single_slots", None),
    (dict(slots=51), "slots", "too_many_slots", 50),
    (dict(slots=0), "slots", "slots_not_positive", 0),
    (dict(slots=1, bandwidth=1), "slots", "no_offset", None),
])
def test_a_refused_design_as_json(run, values, field, code, limit):
    done = run("calc", "--json", *options(**dict(WORKED, **values)), check=False)
    assert done.returncode == 3
    refused = json.loads(done.stdout)["refused"]
    assert list(refused) == ["field", "code", "reason", "reason_en", "limit"]
    assert (refused["field"], refused["code"], refused["limit"]) == (field, code, limit)
    assert done.stderr.decode() == f"zelbo: --{field}: {refused['reason']}\n"
    assert refused["reason_en"].isascii() and refused["reason_en"]
    if limit is not None and code in ("below_cutoff", "too_many_slots"):
        assert f"{limit:g}" in refused["reason_en"]
