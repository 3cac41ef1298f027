// What the run commands' drivers do after an assembly without errors.
#pragma once

// What the run commands' drivers do after an assembly without errors, on the
// controller's new machine. Each returns 0; without a controller or a machine
// there is nothing to run and each returns -1.

// Primes the machine at the start offset and starts the step timer.
int AutoStepRunTail(bool english);
// Runs the whole program: mode 1 the fast run, any other the risky run.
int FastRunTail(int mode);
