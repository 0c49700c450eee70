/*
 * Turns a host's command-line words into overlay entries for the saver's section of control.ini.
 * Each word is tried as the saver's own word, then as a flag, then against a table of numeric
 * options, whose bounds its value must meet. Separately, the two size settings can be capped to
 * fit a small window; that needs the window's size, so it comes after the parsing.
 */
#include "HostOptions.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

const char kFile[] = "control.ini";
const char kSection[] = "ScreenSaver.Ruvadidav";

struct NumberOption {
    const char* word;  // without its leading dashes
    const char* key;
    int low, high;  // the loader's bounds on the key
};

const NumberOption kNumbers[] = {
    {"speed", "Speed", 0, 999},
    {"max-size", "MaxSize", 5, 200},
    {"min-size", "MinSize", 5, 200},
    {"clear-after", "ClearAfter", 0, 9999},
};

// "-speed" and "--speed" alike, as with -root.
const char* OptionName(const char* word) {
    // Null means a word without a dash, so callers test the result before comparing it.
    if (word[0] != '-') return nullptr;
    return word[1] == '-' ? word + 2 : word + 1;
}

bool ParseNumber(const char* text, int low, int high, int& value) {
    size_t n = std::strlen(text);
    // Digits only, so signs and spaces fail; at most five of them keeps atoi far from overflow.
    // "00200" passes as 200, "000200" does not.
    if (n == 0 || n > 5 || !std::all_of(text, text + n, [](char c) { return c >= '0' && c <= '9'; })) return false;
    value = std::atoi(text);
    return value >= low && value <= high;
}

bool IsSaverWord(const char* word) {
    return strcasecmp(word, "/s") == 0 || strcasecmp(word, "-s") == 0 || strcasecmp(word, "s") == 0;
}

}  // namespace

bool ParseHostOptions(int argc, char** argv, platform::ProfileOverlay& overlay, std::string& error) {
    // Work on a copy, so that a bad word late in the line leaves the caller's overlay as it was.
    platform::ProfileOverlay found = overlay;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        const char* name = OptionName(word);
        if (IsSaverWord(word)) continue;
        // xscreensaver's "show frame rate": the saver draws one sphere a tick and shows no
        // frame rate; the option is taken so that ticking the box does not break the saver.
        if (name && std::strcmp(name, "fps") == 0) continue;
        if (name && (std::strcmp(name, "clear-at-start") == 0 || std::strcmp(name, "no-clear-at-start") == 0)) {
            // The first letter tells the two names apart: 'c' for clear-at-start, 'n' for
            // no-clear-at-start.
            found.Set(kFile, kSection, "ScreenClearAtStart", name[0] == 'c' ? "1" : "0");
            continue;
        }
        const NumberOption* option = nullptr;
        for (const NumberOption& o : kNumbers)
            if (name && std::strcmp(name, o.word) == 0) option = &o;
        if (!option) {
            error = std::string("unknown option \"") + word +
                    "\" in a host's window, which takes -speed MS, -max-size N, -min-size N, -clear-after N, "
                    "-clear-at-start, -no-clear-at-start and -fps (the settings are \"ruvadidav /c\", without "
                    "-root or -window-id)";
            return false;
        }
        int value = 0;
        const char* text = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!text || !ParseNumber(text, option->low, option->high, value)) {
            error = std::string(word) + " needs a whole number from " + std::to_string(option->low) + " to " +
                    std::to_string(option->high) + (text ? std::string(", not \"") + text + "\"" : std::string());
            return false;
        }
        // Step over the number, or the next round would refuse it as an unknown option.
        ++i;
        found.Set(kFile, kSection, option->key, std::to_string(value));
    }
    overlay = found;
    return true;
}

void LimitSizesToWindow(int width, int height, platform::ProfileOverlay& overlay) {
    // The painter's radius is the size plus one.
    int largest = std::min(width, height) / 3 - 1;
    // 200 is the highest size the options accept, so from a shorter side of 603 on there is
    // nothing to limit.
    if (largest >= 200) return;
    // 5 is the lowest size the options accept; the limit stays within those bounds in a tiny
    // window too.
    auto limit = static_cast<int16_t>(std::max(largest, 5));
    overlay.Limit(kFile, kSection, "MaxSize", limit);
    overlay.Limit(kFile, kSection, "MinSize", limit);
}
