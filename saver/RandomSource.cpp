// The painter's random source: state = state * 214013 + 2531011 (mod 2^32), each draw
// yielding bits 16 to 30 of the new state.
#include "Saver.h"

static DWORD RandomState;

void SeedRandom(WORD seed) { RandomState = seed; }

int16_t NextRandom(void) {
    RandomState = RandomState * 214013u + 2531011u;
    return static_cast<int16_t>((RandomState >> 16) & 0x7FFF);
}
