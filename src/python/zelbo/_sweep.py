"""zelbo.sweep: the table of `zelbo sweep`, from zelbo.designs."""

from . import _KEYWORDS  # type: ignore[attr-defined]
from . import designs as _designs


def sweep(vary, **fixed):
    """Every combination of the varied values, one row each, the last key of
    `vary` fastest, as `zelbo sweep` gives it: vary maps keywords of
    zelbo.design to their values (a range, a list, an array; "pattern" to
    "R" and "H"), fixed gives the other values (the defaults of
    zelbo.design where missing).  A pandas DataFrame when pandas is
    installed, else the dict of arrays of zelbo.designs, one row per
    combination.  Its last columns are those of the command line: refused
    (the keyword of the refused value, "" where computed), reason (the entry
    page's reason) and code (the refusal's code)."""
    import numpy as _np

    if not isinstance(vary, dict) or not vary:
        raise TypeError("vary: a dict of keyword -> values, e.g. {\"slots\": range(8, 33, 8)}")
    for name in list(vary) + list(fixed):
        if name not in _KEYWORDS and name != "threads":
            raise TypeError(f"sweep: no design value {name!r}")
    for name in vary:
        if name in fixed:
            raise TypeError(f"sweep: {name} is both varied and fixed")
    axes = []
    for name, values in vary.items():
        if isinstance(values, str):
            values = [values]
        a = _np.asarray(list(values) if not isinstance(values, _np.ndarray) else values)
        if a.ndim != 1 or a.size == 0:
            raise ValueError(f"vary: {name} needs one or more values")
        axes.append(a)
    grids = _np.meshgrid(*axes, indexing="ij") if len(axes) > 1 else [axes[0]]
    given = dict(fixed)
    for name, grid in zip(vary, grids):
        given[name] = grid.ravel()
    table = _designs(**given)
    # The command line's last columns: the keyword of a refused value, the
    # entry page's reason, and the code.
    code = table.pop("refused")
    field = table.pop("refused_field")
    reason = _np.full(code.shape, "", dtype=object)
    refused_rows = _np.flatnonzero(code != "")
    if refused_rows.size:
        from . import DesignRefused, design
        for i in refused_rows:
            row = {k: given[k][i] if isinstance(given.get(k), _np.ndarray) else given[k]
                   for k in given if k != "threads"}
            try:
                design(**{k: (v.item() if isinstance(v, _np.generic) else v) for k, v in row.items()})
            except DesignRefused as e:
                reason[i] = e.reason
    table["refused"] = field
    table["reason"] = reason.astype(str)
    table["code"] = code
    try:
        import pandas
    except ImportError:
        return table
    return pandas.DataFrame(table)
