namespace NMDX40 { int ModelPlaceholder() { return 0; } }
