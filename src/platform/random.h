#pragma once

// Random numbers 0 to 32767, as the original's rand() gave them.
int randomInt();
void seedRandom(unsigned seed);
