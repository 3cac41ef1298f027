// Reading signed and unsigned 32-bit numbers in the manner of the C library's wcstol.
#pragma once

#include <QString>
#include <cstdint>

// Number reading in the manner of the C library's wcstol and wcstoul with a
// 32-bit long: leading white space is skipped, a sign is taken, base 0 lets
// the prefix decide ("0x" hexadecimal, a leading 0 octal, else decimal), and
// reading stops at the first character that does not fit. `end` receives the
// index where reading stopped, 0 when no number was read at all.

// Values beyond the 32-bit range are clamped to it.
int32_t strToLong32(const QString& text, int base, int* end = nullptr);
// A minus sign negates the value modulo 2^32; a magnitude beyond 32 bits gives 0xFFFFFFFF.
uint32_t strToULong32(const QString& text, int base, int* end = nullptr);
