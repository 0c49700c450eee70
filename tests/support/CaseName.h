// Names for the cases of parameterised tests. gtest accepts only letters, digits and
// underscores, and without a name it shows the parameter's raw bytes, which change from
// build to build; these turn a case's own text into a name that reads the same every run.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace testname {

// A description in words: every run of other characters becomes one underscore.
// "Alt+S names a button: nothing" gives "Alt_S_names_a_button_nothing".
inline std::string Words(std::string_view text) {
    std::string name;
    bool gap = false;
    for (unsigned char ch : text) {
        if (!std::isalnum(ch)) {
            gap = !name.empty();
            continue;
        }
        if (gap) name += '_';
        gap = false;
        name += static_cast<char>(ch);
    }
    return name.empty() ? "Empty" : name;
}

// Literal input where every byte counts: each character that is not a letter or a digit is
// spelled out, so "/s 1234", " /s" and "-s" stay apart ("Slash_s_Space_1234",
// "Space_Slash_s", "Minus_s").
inline std::string Spelled(std::string_view text) {
    std::string name;
    auto token = [&name](const std::string& word) {
        if (!name.empty()) name += '_';
        name += word;
    };
    bool inRun = false;
    for (unsigned char ch : text) {
        if (std::isalnum(ch)) {
            if (!inRun) token("");
            name += static_cast<char>(ch);
            inRun = true;
            continue;
        }
        inRun = false;
        switch (ch) {
            case ' ': token("Space"); break;
            case '/': token("Slash"); break;
            case '-': token("Minus"); break;
            case '+': token("Plus"); break;
            case ':': token("Colon"); break;
            case '=': token("Eq"); break;
            case '\t': token("Tab"); break;
            case '\r': token("CR"); break;
            case '\n': token("LF"); break;
            default: {
                char hex[4];
                std::snprintf(hex, sizeof hex, "x%02X", ch);
                token(hex);
            }
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace testname
