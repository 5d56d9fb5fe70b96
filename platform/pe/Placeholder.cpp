// Defines one global int, initialised to zero, and nothing else.
int corvane_pe_placeholder = 0;
