#pragma once

// Random numbers 0 to 32767: the initial values the user sees stay in that range.
int randomInt();
void seedRandom(unsigned seed);
