// A word's low 16 bits read as signed or unsigned, and one of its bits.
#pragma once

#include <cstdint>

// A word's low 16 bits read as signed or unsigned, and one of its bits.
namespace wordbits {

inline int s16(int v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF));
}

inline int u16(int v)
{
    return v & 0xFFFF;
}

inline int bit(int value, int n)
{
    return (value >> n) & 1;
}

} // namespace wordbits
