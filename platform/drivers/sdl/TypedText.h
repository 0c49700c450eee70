// Typed text as SDL gives it (UTF-8) in the Windows ANSI character set that the program's
// texts use.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Each character that code page 1252 holds becomes its byte, and each that it lacks a NUL
// (never typed text), so that the caller can refuse it; malformed UTF-8 sequences are
// dropped, so the user never types a character they did not.
std::string AnsiFromUtf8(std::string_view utf8);

}  // namespace platform
