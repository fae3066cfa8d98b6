// Filled in with the engine: capture fixtures shared by the test programs.
