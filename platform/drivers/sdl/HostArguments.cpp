// The command-line words and the environment variable through which a screen-saver host
// tells us where to draw.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drivers/sdl/SdlDriver.h"

namespace platform {

bool ParseWindowId(const std::string& text, uint64_t& id) {
    if (text.empty() || text[0] == '-' || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    // strtoull would accept a sign, blanks or a second "0x" after the prefix; we want digits only.
    auto isDigit = [hex](char c) {
        return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
    };
    if (!*digits || !std::all_of(digits, text.c_str() + text.size(), isDigit)) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || value == 0) return false;
    id = value;
    return true;
}

bool ParseHostArguments(int& argc, char** argv, SdlOptions& options, std::string& error) {
    // The hacks' convention: -window-id names the window; else -root, and a host's own
    // window in $XSCREENSAVER_WINDOW, which stands for the root window it covers.
    bool root = false, named = false;
    uint64_t namedId = 0;
    std::vector<char*> kept;
    if (argc > 0) kept.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "-root") == 0 || std::strcmp(word, "--root") == 0) {
            root = true;
        } else if (std::strcmp(word, "-window-id") == 0 || std::strcmp(word, "--window-id") == 0) {
            if (i + 1 >= argc) {
                error = std::string(word) + " needs a window id";
                return false;
            }
            const char* value = argv[++i];
            if (!ParseWindowId(value, namedId)) {
                error = std::string(word) + " needs a window id, hex (0x...) or decimal, not \"" + value + "\"";
                return false;
            }
            named = true;
        } else {
            kept.push_back(argv[i]);
        }
    }
    SdlOptions found = options;
    const char* env = std::getenv("XSCREENSAVER_WINDOW");
    if (named) {
        found = {true, false, namedId};
    } else if (env && *env) {
        if (!ParseWindowId(env, found.windowId)) {
            error = std::string("XSCREENSAVER_WINDOW is not a window id: \"") + env + "\"";
            return false;
        }
        found.embedded = true;
        found.useRoot = false;
    } else if (root) {
        found = {true, true, 0};
    }
    for (size_t i = 0; i < kept.size(); ++i) argv[i] = kept[i];
    argc = static_cast<int>(kept.size());
    if (argc >= 0 && argv) argv[argc] = nullptr;
    options = found;
    return true;
}

}  // namespace platform
