// Floods an X display with input through XTest, as fast as the server takes it: COUNT key
// presses and releases of one key, each followed by a pointer motion that jumps between two
// points eight pixels apart. It prints the milliseconds the flood took, measured until the
// server had handled the last event, so that a test can time an answer from the flood's end.
//   ruvadidav-xflood [--key KEYSYM] COUNT
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string key = "a";
    long count = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
            key = argv[++i];
        } else {
            char* end = nullptr;
            count = std::strtol(argv[i], &end, 10);
            if (*argv[i] == '\0' || *end != '\0' || count < 0) count = -1;
        }
    }
    if (count < 0) {
        std::fprintf(stderr, "usage: ruvadidav-xflood [--key KEYSYM] COUNT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "ruvadidav-xflood: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "ruvadidav-xflood: the server has no XTest\n");
        return 1;
    }
    KeySym sym = XStringToKeysym(key.c_str());
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!code) {
        std::fprintf(stderr, "ruvadidav-xflood: no key for %s\n", key.c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XTestFakeMotionEvent(display, -1, 100 + (i % 2) * 8, 100, CurrentTime);
        // Xlib flushes its buffer when it fills; an explicit flush now and then keeps the
        // server busy while we go on writing.
        if (i % 1024 == 0) XFlush(display);
    }
    XSync(display, False);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(ms.count()));
    XCloseDisplay(display);
    return 0;
}
