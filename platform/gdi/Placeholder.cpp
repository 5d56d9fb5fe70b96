// A single zero-initialised global int, the only definition in this file.
int corvane_gdi_placeholder = 0;
