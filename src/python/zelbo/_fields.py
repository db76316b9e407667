"""What each value of a design means: its unit and a sentence, for the
docstrings of Design's properties (the names come from the engine, in the
order of `zelbo calc --json`)."""

FIELD_DOCS = {
    # Entered.
    "freq_ghz": ("GHz", "centre frequency, as entered"),
    "wall_mm": ("mm", "wall thickness of the waveguide, as entered"),
    "outer_width_mm": ("mm", "outer broad side A of the waveguide, as entered"),
    "outer_height_mm": ("mm", "outer height B of the waveguide, as entered"),
    "foil_mm": ("mm", "thickness of the dielectric cover foil, 0 without a foil"),
    "foil_er": ("1", "relative permittivity of the cover foil, 1 without a foil"),
    "bandwidth_mhz": ("MHz", "required bandwidth, as entered"),
    "pattern_kind": ("text", '"R" omnidirectional (double slots) or "H" sector/half-round (single slots)'),
    "slot_count": ("count", "number of slots, as entered"),
    # Derived while entering.
    "lambda0_mm": ("mm", "free-space wavelength, 300 / f"),
    "inner_width_mm": ("mm", "inner broad side a = A - 2 t"),
    "width_mismatch": ("1", "mismatch of the broad side against the nominal scaling"),
    "single_slot_correction": ("1", "correction factor of a single slot for the broad side"),
    "inner_height_mm": ("mm", "inner height b = B - 2 t"),
    "bandwidth_ghz": ("GHz", "required bandwidth in GHz"),
    "slot_kind": ("text", '"Doppelschlitze" (double slots) or "Einzelschlitze" (single slots)'),
    "slot_factor": ("1", "slot factor k of the conductance: 3.5 for double slots, 2.09 / correction for single"),
    "max_slots": ("count", "most slots that still give the required bandwidth, 0.5 f / bandwidth"),
    "lambda_g_mm": ("mm", "guide wavelength of the fundamental mode"),
    # The design calculation.
    "slot_conductance": ("1", "normalised conductance each slot needs, 1 / N"),
    "conductance_coefficient": ("1", "conductance coefficient of the offset formula"),
    "offset_sine": ("1", "sine of the offset angle"),
    "offset_angle_rad": ("rad", "offset angle"),
    "offset_x_mm": ("mm", "centre offset X of the slots from the centre line of the broad side"),
    "reference_offset_mm": ("mm", "offset of the reference guide the length correction starts from"),
    "slot_length_basic_mm": ("mm", "basic slot length, before the corrections"),
    "slot_length_scaled_mm": ("mm", "slot length scaled to the broad side"),
    "slot_length_wall_mm": ("mm", "slot length corrected for the wall thickness"),
    "offset_ratio": ("1", "ratio of the offset to the reference offset"),
    "height_slope": ("1", "slope of the height correction"),
    "height_correction": ("1", "correction factor for the guide height"),
    "slot_length_height_mm": ("mm", "slot length corrected for the guide height"),
    "foil_decay_per_mm": ("1/mm", "decay constant of the cover foil's correction"),
    "foil_limit_factor": ("1", "limit factor of the cover foil's correction"),
    "slot_length_mm": ("mm", "slot length with every correction: the length to cut"),
    "slot_width_mm": ("mm", "slot width to cut"),
    "directivity_ratio": ("1", "directivity as a power ratio"),
    "gain_dbi": ("dBi", "gain over the isotropic radiator"),
    "beamwidth_deg": ("deg", "vertical 3 dB beamwidth"),
    "antenna_bandwidth_ghz": ("GHz", "bandwidth of the antenna at VSWR 2"),
    "width_deviation_pct": ("%", "deviation of the broad side from the nominal scaling"),
    "format_deviation_pct": ("%", "deviation of the waveguide format a / b from the nominal one"),
    # Worked out from the record when shown.
    "inner_ratio": ("1", "inner format a / b"),
    "min_length_mm": ("mm", "least length of the guide, (N + 1) lambda_g / 2 + 2 t"),
    "slot_spacing_mm": ("mm", "slot spacing, lambda_g / 2"),
    "short_distance_mm": ("mm", "distance of the last slot to the short circuit, lambda_g / 4"),
    "adapter_distance_mm": ("mm", "distance for the waveguide/coax adapter, lambda_g / 8"),
    "guide_ratio": ("1", "lambda_g / lambda0"),
    "gain_dbd": ("dBd", "gain over the dipole, gain_dbi - 2.15"),
    "antenna_bandwidth_mhz": ("MHz", "bandwidth of the antenna at VSWR 2, in MHz"),
    # The two warnings.
    "width_warning": ("bool", "the broad side deviates more than 10 % from the nominal scaling"),
    "format_warning": ("bool", "the format a / b deviates more than 15 % from the nominal one"),
}


def field_doc(name):
    unit, meaning = FIELD_DOCS[name]
    return f"{meaning} [{unit}]"
