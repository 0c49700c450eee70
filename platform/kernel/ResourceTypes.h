// The numbered resource types of a compiled resource file.
#pragma once

#include <cstdint>

namespace platform {

enum ResourceType : uint16_t {
    kResourceIcon = 3,
    kResourceDialog = 5,
    kResourceString = 6,
    kResourceGroupIcon = 14,
};

}  // namespace platform
