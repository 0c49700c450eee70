// Keyboard scripts and look-ups for the dialog scenarios.
#pragma once

#include <string>

#include "support/SaverRun.h"

namespace saver_test {

// Empties the focused edit field with End and Backspace, then types text; returns the
// time after the last key.
inline uint32_t ReplaceText(Scenario& s, uint32_t t, const std::string& text) {
    s.Key(t, VK_END);
    t += 3;
    for (int i = 0; i < 8; ++i, t += 3) s.Key(t, VK_BACK);
    s.Type(t, text);
    return t + 2 * static_cast<uint32_t>(text.size()) + 3;
}

inline uint32_t Tabs(Scenario& s, uint32_t t, int count) {
    for (int i = 0; i < count; ++i, t += 3) s.Key(t, VK_TAB);
    return t;
}

inline uint32_t AltKey(Scenario& s, uint32_t t, uint16_t vk) {
    s.KeyWith(t, VK_MENU, vk);
    return t + 5;
}

inline std::string Stored(const char* section, const char* key) {
    char text[256];
    GetPrivateProfileString(section, key, "<absent>", text, sizeof text, "control.ini");
    return text;
}

inline std::string ItemText(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemText(dialog, static_cast<int16_t>(id), text, sizeof text);
    return text;
}

inline HWND Window(const char* caption) { return FindWindow(nullptr, caption); }

}  // namespace saver_test
