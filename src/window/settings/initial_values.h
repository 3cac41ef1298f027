// What memory, DS areas and registers hold when a program starts, by the kind chosen.
#pragma once

class comet2;

// What memory, DS areas and registers hold when a program starts, by the kind
// chosen for each: 0 zero, 1 random values, 2 a fixed pattern, 3 the typed
// value, 4 left as they are. The controller hands over the typed value and
// where the code is placed.

// GR0 to GR7; called while a machine is built.
void SetRegShokika(comet2* machine, int kind, int typedValue);

// Memory below the code offset, from the end of the programs to 6799, and
// stack slots 0 to 499; called after loading.
void SetMryShokika(comet2* machine, int kind, int typedValue, int codeOffset);
void FillMryRandom(comet2* machine, int codeOffset);

// The next count words of a program's data-word buffer from the write index
// on; the index moves on by count. Words past the buffer's end are neither
// written nor counted: the index stops at the end. Returns the words covered.
int SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count, int kind,
                  int typedValue);
