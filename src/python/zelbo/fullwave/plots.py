"""The two pictures: the vertical cut beside the calculator's pattern, and
S11 over frequency with the band the calculator predicts."""
import io

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

from .files import replace_whole  # noqa: E402

FLOOR_DB = -40


def vertical_png(path, far, calc_full, calc_zoom, zoom_deg, title):
    fig, axes = plt.subplots(1, 2, figsize=(11, 4.2))
    for ax, (calc, span) in zip(axes, ((calc_full, 90.0), (calc_zoom, zoom_deg))):
        ax.plot(far.elevation_deg, np.maximum(far.vertical_db, FLOOR_DB),
                label="openEMS", color="tab:blue")
        ax.plot(calc[0], np.maximum(calc[1], FLOOR_DB), label="ZELBO", color="tab:red",
                linestyle="--")
        ax.set_xlim(-span, span)
        ax.set_ylim(FLOOR_DB, 2)
        ax.set_xlabel("elevation (deg)")
        ax.set_ylabel("level (dB)")
        ax.grid(True, alpha=0.4)
    axes[0].set_title("vertical cut")
    axes[1].set_title("main beam")
    axes[1].legend(loc="lower center")
    fig.suptitle(title)
    _save(fig, path)


def s11_png(path, f_hz, s11_db, f0_hz, bandwidth_hz, title):
    fig, ax = plt.subplots(figsize=(7.5, 4.2))
    ax.axvspan((f0_hz - bandwidth_hz / 2) / 1e9, (f0_hz + bandwidth_hz / 2) / 1e9,
               color="tab:red", alpha=0.15, label="ZELBO's VSWR-2 band")
    ax.plot(np.asarray(f_hz) / 1e9, s11_db, color="tab:blue", label="openEMS |S11|")
    ax.axhline(-9.54, color="grey", linestyle=":", label="VSWR 2")
    ax.axvline(f0_hz / 1e9, color="tab:red", linestyle="--", linewidth=0.8)
    ax.set_xlabel("frequency (GHz)")
    ax.set_ylabel("|S11| (dB)")
    ax.set_ylim(min(-30, float(np.min(s11_db)) - 2), 1)
    ax.grid(True, alpha=0.4)
    ax.legend(loc="lower left")
    ax.set_title(title)
    _save(fig, path)


def _save(fig, path):
    buf = io.BytesIO()
    fig.tight_layout()
    fig.savefig(buf, format="png", dpi=100)
    plt.close(fig)
    replace_whole(path, buf.getvalue())
