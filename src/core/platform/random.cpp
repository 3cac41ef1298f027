// The random number source behind randomInt() and seedRandom().
#include "platform/random.h"

#include <cstdint>

namespace {
uint32_t state = 1;
}

int randomInt()
{
    // The classic linear congruential step keeps sequences repeatable after a seed.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void seedRandom(unsigned seed)
{
    state = seed;
}
