// Renders the saver to a picture: runs its command line on the headless driver for a span
// of virtual time and writes the screen, as it is at the end, as PNG. The run works on a
// copy of the user's settings unless --windows-dir names the folder to use.
#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/PreviewFolder.h"
#include "drivers/headless/HeadlessDriver.h"
#include "drivers/headless/ScriptedUser.h"
#include "framework/Frame.h"
#include "gdi/Png.h"
#include "kernel/FaultInjection.h"
#include "module_image.h"
#include "task.h"
#include "user/Compositor.h"

namespace {

const char* kUsage =
    "usage: ruvadidav-preview [options] [command line...]\n"
    "Runs the saver (command line \"/s\" unless given) in virtual time and writes the screen as PNG.\n"
    "  --size WxH       screen size (default 1024x768; each side at most 32567)\n"
    "  --ms N           virtual milliseconds to run (default 10000)\n"
    "  --time T         calendar time, seconds since 1970 (default now)\n"
    "  --desktop FILE   PNG picture of the screen before the saver starts\n"
    "  --out FILE       the picture to write (default ruvadidav.png)\n"
    "  --key MS:KEY     press and release KEY at MS virtual milliseconds: a letter or digit,\n"
    "                   or Return, Escape, Tab, Space, Back, Delete, Home, End, Left, Right,\n"
    "                   Up, Down, F1 to F12 (Shift+, Alt+ before it hold those keys)\n"
    "  --type MS:TEXT   type TEXT from MS virtual milliseconds on\n"
    "  --windows-dir DIR\n"
    "                   run with DIR as the Windows directory, whose settings and password a\n"
    "                   scripted user may change (default: a temporary copy of the user's\n"
    "                   Windows directory, removed at the end, so that nothing real changes)\n"
    "  --help           this text\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "ruvadidav-preview: %s\n", message.c_str());
    return 2;
}

// A whole number in [low, high]; false for anything else.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// Screen coordinates are 16-bit signed, and the painter adds a sphere's radius (201 at
// most) to a centre on the screen's last column or row: past this the sum wraps and the
// sphere comes out wrong.
constexpr long long kLargestSide = 32767 - 201 + 1;

bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), 1, kLargestSide, w) ||
        !ParseNumber(text.substr(x + 1), 1, kLargestSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The file can be written: it exists and is writable, or its folder takes new files.
bool Writable(const std::string& path) {
    if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

// "MS:REST" with MS a number of virtual milliseconds.
bool ParseTimed(const std::string& text, uint32_t& ms, std::string& rest) {
    size_t colon = text.find(':');
    long long t = 0;
    if (colon == std::string::npos || !ParseNumber(text.substr(0, colon), 0, UINT32_MAX - 10, t)) return false;
    ms = static_cast<uint32_t>(t);
    rest = text.substr(colon + 1);
    return true;
}

uint16_t KeyCode(const std::string& name) {
    static const struct {
        const char* name;
        uint16_t vk;
    } named[] = {{"Return", VK_RETURN}, {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},
                 {"Space", VK_SPACE},   {"Back", VK_BACK},    {"Delete", VK_DELETE}, {"Home", VK_HOME},
                 {"End", VK_END},       {"Left", VK_LEFT},    {"Right", VK_RIGHT},   {"Up", VK_UP},
                 {"Down", VK_DOWN}};
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
    for (const auto& n : named)
        if (strcasecmp(n.name, name.c_str()) == 0) return n.vk;
    long long f = 0;
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && ParseNumber(name.substr(1), 1, 12, f))
        return static_cast<uint16_t>(VK_F1 + f - 1);
    return 0;
}

// Presses KEY, with Shift+ and Alt+ held around it, at ms.
bool ScriptKey(platform::ScriptedUser& user, uint32_t ms, std::string key) {
    std::vector<uint16_t> held;
    for (const char* prefix : {"Shift+", "Alt+"}) {
        size_t n = std::strlen(prefix);
        if (key.size() > n && strncasecmp(key.c_str(), prefix, n) == 0) {
            held.push_back(prefix[0] == 'S' ? VK_SHIFT : VK_MENU);
            key = key.substr(n);
        }
    }
    uint16_t vk = KeyCode(key);
    if (!vk) return false;
    for (uint16_t h : held) user.KeyDown(ms, h);
    user.Key(ms + 1, vk);
    for (uint16_t h : held) user.KeyUp(ms + 3, h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    platform::HeadlessOptions options;
    options.calendarTime = static_cast<int64_t>(std::time(nullptr));
    // The cursor starts where it always has, whatever --size says.
    options.cursorX = 512;
    options.cursorY = 384;
    long long ms = 10000;
    std::string out = "ruvadidav.png";
    std::string windowsDir;
    std::vector<std::string> words;
    struct Input {
        bool typed;
        uint32_t ms;
        std::string what;
    };
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, options.width, options.height))
                return Fail("bad --size (want WxH, each 1 to " + std::to_string(kLargestSide) +
                            ", which 16-bit coordinates hold)");
        } else if (arg == "--ms") {
            if (!value(v) || !ParseNumber(v, 0, UINT32_MAX - 1, ms))
                return Fail("bad --ms (want 0 or more milliseconds)");
        } else if (arg == "--time") {
            long long t = 0;
            if (!value(v) || !ParseNumber(v, 0, LLONG_MAX, t)) return Fail("bad --time (want seconds since 1970)");
            options.calendarTime = t;
        } else if (arg == "--desktop") {
            if (!value(v)) return Fail("--desktop needs a file");
            if (!platform::ReadPng(v, options.desktop)) return Fail("cannot read desktop picture " + v);
        } else if (arg == "--windows-dir") {
            if (!value(v) || v.empty()) return Fail("--windows-dir needs a folder");
            windowsDir = v;
        } else if (arg == "--out") {
            if (!value(v) || v.empty()) return Fail("--out needs a file");
            out = v;
        } else if (arg == "--key" || arg == "--type") {
            Input input{arg == "--type", 0, ""};
            if (!value(v) || !ParseTimed(v, input.ms, input.what) || input.what.empty())
                return Fail("bad " + arg + " (want MS:" + (input.typed ? "TEXT)" : "KEY)"));
            if (!input.typed &&
                !KeyCode(input.what.substr(input.what.rfind('+') == std::string::npos ? 0 : input.what.rfind('+') + 1)))
                return Fail("unknown key " + input.what + " (see --help)");
            inputs.push_back(input);
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            return Fail("unknown option " + arg + " (see --help)");
        } else {
            words.push_back(arg);
        }
    }
    std::string tail = "/s";
    if (!words.empty()) {
        tail.clear();
        for (size_t i = 0; i < words.size(); ++i) tail += (i ? " " : "") + words[i];
    }
    // Fail before the run, not after it, when the picture cannot be written.
    if (!Writable(out)) return Fail("cannot write " + out);

    PreviewFolder folder;
    std::string error;
    if (!folder.Make(windowsDir, error)) return Fail(error);
    platform::Faults().instanceLockPath = folder.LockPath();

    options.endMs = static_cast<uint32_t>(ms) + 1;
    platform::HeadlessDriver driver(std::move(options));
    platform::ScriptedUser user(driver, driver.CursorX(), driver.CursorY());
    for (const Input& input : inputs) {
        if (input.typed)
            user.Type(input.ms, input.what);
        else
            ScriptKey(user, input.ms, input.what);
    }

    // The picture is taken inside the task, before the session's end takes the windows away;
    // what was drawn for the current message is shown first.
    bool written = false;
    driver.ScriptAction(static_cast<uint32_t>(ms), [&] {
        platform::Compositor::Get().PresentDirty();
        written = platform::WritePng(driver.Presented(), out);
    });
    platform::RunTask(driver, EmbeddedModule(), SaverMain, tail);
    if (!written) written = platform::WritePng(driver.Presented(), out);
    if (!written) return Fail("cannot write " + out);
    return 0;
}
