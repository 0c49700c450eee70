// Reads a dialog template of a compiled resource file: the classic layout (DLGTEMPLATE and
// its items) and the extended one (DLGTEMPLATEEX), which windres writes for DIALOGEX.
#pragma once

#include <cstddef>
#include <optional>

#include "kernel/Resources.h"

namespace platform {

class DialogTemplateReader {
public:
    // nullopt when the bytes are cut short or malformed.
    static std::optional<DialogTemplate> Read(const unsigned char* data, size_t size);
};

}  // namespace platform
