#include "drivers/x11/WindowIdMix.h"

namespace platform {

uint16_t WindowIdMix(uint64_t id) {
    // The folded halves keep the low bits' differences; an odd factor mixes them without
    // losing any (it is invertible modulo 65536).
    auto folded = static_cast<uint16_t>(id ^ (id >> 16) ^ (id >> 32) ^ (id >> 48));
    return static_cast<uint16_t>(folded * 40503u);
}

}  // namespace platform
