// The stored form of a password, for tests that write or check control.ini.
#pragma once

#include <string>

#include "password/Password.h"

namespace saver_test {

inline std::string EncodedText(std::string text) {
    text.push_back('\0');
    EncodePassword(text.data());
    text.pop_back();
    return text;
}

}  // namespace saver_test
