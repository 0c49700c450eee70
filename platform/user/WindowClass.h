// A registered window class.
#pragma once

#include <string>

#include "winapi.h"

namespace platform {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int16_t windowExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    // A platform class (dialog, controls): visible to every instance, survives boot and is
    // not counted among the task's objects.
    bool system = false;
};

}  // namespace platform
