// Screen pictures as PNG files, through libpng.
#pragma once

#include <string>

#include "gdi/Pixels.h"

namespace platform {

// Writes pixels as an 8-bit RGB PNG; false (with nothing left at path) when it cannot.
bool WritePng(const Pixels& pixels, const std::string& path);
// Reads any PNG that libpng reads into XRGB pixels (alpha dropped); false when it cannot.
bool ReadPng(const std::string& path, Pixels& pixels);

}  // namespace platform
