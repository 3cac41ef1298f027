// The limits a user of the assembler and the machine meets, each in one place.
// tests/foundation/limits_test.cpp keeps them here: it fails on a line count, the memory size or
// a guard written as a number anywhere else in the core's code, and on the line and DC limits
// written so in the assembler (elsewhere in the core 100 counts other things).
#pragma once

// The limits a user of the assembler and the machine meets, each in one
// place; the tables that serve them take their sizes from here.

// Programs between START and END in one source file.
inline constexpr int kMaxPrograms = 6;
// Source lines the assembler's per-line tables serve and its checks scan.
inline constexpr int kScannedLines = 350;
// Source lines the source reader admits.
inline constexpr int kMaxSourceLines = 330;
// Characters of a line the assembler reads; the rest is cut off.
inline constexpr int kMaxLineChars = 100;
// Operands one DC takes.
inline constexpr int kMaxDcOperands = 100;
// Words of memory, addresses 0 to 6799.
inline constexpr int kMemoryWords = 6800;
// Characters one IN call reads.
inline constexpr int kMaxInLength = 256;
// Operand reads above this address stop a run; the risky fast run's XOR may read up to the
// second.
inline constexpr int kReadGuard = 6795;
inline constexpr int kRiskyXorReadGuard = 6797;
// A step run's store above this address stops it.
inline constexpr int kStepStoreGuard = 6797;
// Roll-back records the time machine keeps at most, whatever the settings file asks: a record
// of a step takes under 200 bytes, so the queue stays within about 200 MB.
inline constexpr int kMaxRbRecords = 1'000'000;
