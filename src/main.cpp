// ZELBO: design of horizontally polarised waveguide slot antennas.
int main() { return 0; }
