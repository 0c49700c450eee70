// Registered window messages: one number from 0xC000 to 0xFFFF per text, the same number
// for the same text in any letter case.
#pragma once

#include <map>
#include <string>

#include "winapi.h"

namespace platform {

class RegisteredMessages {
public:
    static RegisteredMessages& Get();
    // 0 for an empty text or when the numbers are used up.
    UINT Register(const char* name);

private:
    std::map<std::string, UINT> numbers_;
    unsigned next_ = 0xC000;
};

}  // namespace platform
