"""Full-wave check of a ZELBO design: the designed slot antenna simulated
with openEMS (FDTD), its match, gain and patterns beside ZELBO's figures."""
