// Returns 0 and touches no state.
int RoMDX30WriterPlaceholder() { return 0; }
