"""How fine the model is meshed and how long it runs: the full run and the
quick first look."""
from dataclasses import dataclass


@dataclass(frozen=True)
class Resolution:
    name: str
    cells_per_wavelength: float  # free space, at the highest frequency
    cells_across_slot: int
    cells_across_wall: int
    clearance_wavelengths: float  # free space around the antenna (at f0)
    end_energy_db: float          # stop when the energy has fallen this far
    ratio: float = 1.4            # largest growth from cell to cell

    @property
    def end_criterion(self):
        return 10 ** (self.end_energy_db / 10)


FULL = Resolution("full", cells_per_wavelength=20, cells_across_slot=4,
                  cells_across_wall=2, clearance_wavelengths=0.5,
                  end_energy_db=-40)
QUICK = Resolution("quick", cells_per_wavelength=13, cells_across_slot=2,
                   cells_across_wall=1, clearance_wavelengths=0.3,
                   end_energy_db=-30)
