// Random numbers from 0 to 32767 and their seed.
#pragma once

// Random numbers 0 to 32767: the initial values the user sees stay in that range.
int randomInt();
void seedRandom(unsigned seed);
