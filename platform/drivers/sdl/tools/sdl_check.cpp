// A manual check of the SDL driver: shows a test pattern, then a red square that moves one
// step per second, and prints every event it gets until the session ends.
//   ruvadidav-sdl-check [--desktop] [--seconds N] [--sound FILE] [--save-initial FILE.ppm]
//                       [-root | -window-id ID]
// With --probe X,Y,W,H it only reads that part of the display and prints what it shows, for
// the end-to-end checks: "size WxH colours N common RRGGBB share P" (P the percentage of the
// most common colour). With --find RRGGBB it adds where that colour shows: " found N box
// LEFT,TOP,RIGHT,BOTTOM" in display pixels (right and bottom outside), or " found 0".
//   ruvadidav-sdl-check --probe X,Y,W,H [--save FILE.ppm] [--find RRGGBB]
// With --host WxH it plays a screen-saver host: makes a plain white window of that size,
// titled "ruvadidav-host", prints its id and keeps it until it is ended.
//   ruvadidav-sdl-check --host WxH
// With --first-sphere it waits for the saver's first sphere on the screen, for the
// benchmark of the start-up: the saver seeds its random numbers with the clock's second,
// so the first sphere's centre is one of a few places, which it watches. It prints
// "ready" once it watches, then the wall clock in nanoseconds when a centre shows colour.
//   ruvadidav-sdl-check --first-sphere
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "drivers/sdl/SdlDriver.h"

using platform::InputEvent;

namespace {

const char* KindName(InputEvent::Kind kind) {
    static const char* const names[] = {"MouseMove",  "ButtonDown",   "ButtonUp",  "KeyDown",
                                        "KeyUp",      "Char",         "Untypable", "ScreenChanged",
                                        "EndSession", "CloseRequest", "FocusLost", "FocusGained"};
    static_assert(sizeof names / sizeof *names == InputEvent::FocusGained + 1, "a name for every kind");
    return names[kind];
}

void Paint(platform::Pixels& screen, int w, int h) {
    screen.width = w;
    screen.height = h;
    screen.data.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t r = static_cast<uint32_t>(x * 255 / (w > 1 ? w - 1 : 1));
            uint32_t g = static_cast<uint32_t>(y * 255 / (h > 1 ? h - 1 : 1));
            uint32_t b = ((x / 32 + y / 32) % 2) ? 0xFF : 0x40;
            screen.at(x, y) = (r << 16) | (g << 8) | b;
        }
}

void Square(platform::Pixels& screen, int step, platform::Driver& driver) {
    int size = 64;
    int x0 = (step * size) % (screen.width > size ? screen.width - size : 1);
    platform::ScreenRect r = {x0, 16, x0 + size, 16 + size};
    for (int y = r.top; y < r.bottom && y < screen.height; ++y)
        for (int x = r.left; x < r.right && x < screen.width; ++x) screen.at(x, y) = 0xFF0000;
    driver.Present(screen, r);
}

// A binary PPM, which the image tools read, of the picture the driver found at start.
void SavePpm(const platform::Pixels& picture, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
    for (uint32_t p : picture.data) {
        unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

// " found N box L,T,R,B": where colour shows in picture, which lies at (x, y) of the display.
void PrintFound(const platform::Pixels& picture, int x, int y, uint32_t colour) {
    size_t found = 0;
    platform::ScreenRect box{picture.width, picture.height, 0, 0};
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            if ((picture.at(px, py) & 0xFFFFFF) != colour) continue;
            ++found;
            box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px + 1),
                   std::max(box.bottom, py + 1)};
        }
    std::printf(" found %zu", found);
    if (found) std::printf(" box %d,%d,%d,%d", x + box.left, y + box.top, x + box.right, y + box.bottom);
}

// Prints the numbers of the part of the display that spec names; 1 when it cannot be read.
int Probe(const char* spec, const char* save, const char* find) {
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(spec, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "ruvadidav-sdl-check: --probe wants X,Y,W,H, not \"%s\"\n", spec);
        return 2;
    }
    platform::Pixels shown = platform::CaptureDisplay({x, y, x + w, y + h});
    if (shown.data.empty()) {
        std::fprintf(stderr, "ruvadidav-sdl-check: cannot read the display\n");
        return 1;
    }
    std::unordered_map<uint32_t, size_t> counts;
    for (uint32_t p : shown.data) ++counts[p];
    uint32_t common = 0;
    size_t most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) common = colour, most = n;
    std::printf("size %dx%d colours %zu common %06x share %zu", shown.width, shown.height, counts.size(), common,
                most * 100 / shown.data.size());
    if (find) PrintFound(shown, x, y, static_cast<uint32_t>(std::strtoul(find, nullptr, 16)));
    std::printf("\n");
    if (save) SavePpm(shown, save);
    return 0;
}

// A window with no children, as a host makes for its savers; 1 without a display.
int Host(const char* size) {
    unsigned w = 0, h = 0;
    if (std::sscanf(size, "%ux%u", &w, &h) != 2 || w == 0 || h == 0 || w > 32767 || h > 32767) {
        std::fprintf(stderr, "ruvadidav-sdl-check: --host wants WxH, not \"%s\"\n", size);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "ruvadidav-sdl-check: no display\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, w, h, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "ruvadidav-host");
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent e;;) {
        XNextEvent(display, &e);
        if (e.type == MapNotify) break;
    }
    std::printf("window 0x%lx\n", window);
    std::fflush(stdout);
    // The default action of SIGTERM ends us; the server takes the window away with us.
    for (XEvent e;;) XNextEvent(display, &e);
}

// The first sphere's centre on a w x h screen for a seed, as the saver draws it: its
// generator's first two numbers, each bits 16 to 30 of state x 214013 + 2531011.
void FirstCentre(uint32_t seed, int w, int h, int& x, int& y) {
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    x = next() % w;
    y = next() % h;
}

int FirstSphere() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "ruvadidav-sdl-check: no display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    int w = DisplayWidth(display, DefaultScreen(display)), h = DisplayHeight(display, DefaultScreen(display));
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    // The saver starts within the next seconds.
    long now = static_cast<long>(std::time(nullptr));
    for (long s = now; s < now + 4; ++s) {
        Place p{};
        FirstCentre(static_cast<uint32_t>(s) & 0xFFFF, w, h, p.x, p.y);
        places.push_back(p);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const Place& p : places) {
            XImage* image = XGetImage(display, root, p.x, p.y, 1, 1, AllPlanes, ZPixmap);
            if (!image) continue;
            unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // The desktop, the cleared screen and Xvfb's weave are grey; a sphere's centre
            // has a colour of its own in each channel.
            if (r != g || g != b) {
                auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                std::printf("%lld\n", static_cast<long long>(ns.count()));
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "ruvadidav-sdl-check: no sphere within 20 seconds\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--first-sphere")) return FirstSphere();
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--host")) return Host(argv[i + 1]);
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--probe")) {
            const char* save = nullptr;
            const char* find = nullptr;
            for (int j = 1; j + 1 < argc; ++j) {
                if (!std::strcmp(argv[j], "--save")) save = argv[j + 1];
                if (!std::strcmp(argv[j], "--find")) find = argv[j + 1];
            }
            return Probe(argv[i + 1], save, find);
        }
    platform::SdlOptions options;
    std::string error;
    if (!platform::ParseHostArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "ruvadidav-sdl-check: %s\n", error.c_str());
        return 2;
    }
    bool desktop = false;
    int seconds = 0;
    const char* sound = nullptr;
    const char* saveInitial = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--desktop"))
            desktop = true;
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--sound") && i + 1 < argc)
            sound = argv[++i];
        else if (!std::strcmp(argv[i], "--save-initial") && i + 1 < argc)
            saveInitial = argv[++i];
    }
    if (!options.embedded && !platform::DisplayAvailable()) {
        std::fprintf(stderr, "ruvadidav-sdl-check: no display\n");
        return 1;
    }
    auto driver = platform::MakeSdlDriver(options);
    if (!driver) return 1;
    driver->Start(desktop ? platform::DisplayMode::Desktop : platform::DisplayMode::Saver);
    int w = 0, h = 0;
    driver->ScreenSize(w, h);
    platform::Pixels before = driver->InitialPicture();
    std::printf("screen %dx%d, initial picture %dx%d", w, h, before.width, before.height);
    if (!before.data.empty()) std::printf(", its first pixel %06x", before.data[0]);
    std::printf("\n");
    if (saveInitial && !before.data.empty()) SavePpm(before, saveInitial);
    if (sound) std::printf("sound %s: %s\n", sound, driver->PlaySound(sound) ? "playing" : "cannot play");
    platform::Pixels screen;
    Paint(screen, w, h);
    driver->Present(screen, {0, 0, w, h});
    std::fflush(stdout);
    uint64_t end =
        seconds > 0 ? driver->NowMs() + static_cast<uint64_t>(seconds) * 1000 : platform::Driver::kNoDeadline;
    int step = 0;
    uint64_t next = driver->NowMs() + 1000;
    for (;;) {
        InputEvent e;
        uint64_t deadline = std::min(next, end);
        if (!driver->WaitEvent(deadline, e)) {
            if (driver->NowMs() >= end) break;
            Square(screen, ++step, *driver);
            if (sound) std::printf("sound still playing: %d\n", driver->SoundPlaying());
            next += 1000;
            std::fflush(stdout);
            continue;
        }
        std::printf("%llu %s x=%d y=%d button=%d vk=0x%02x repeat=%d ch=0x%02x\n",
                    static_cast<unsigned long long>(e.timeMs), KindName(e.kind), e.x, e.y, e.button, e.vk, e.repeat,
                    e.ch);
        std::fflush(stdout);
        if (e.kind == InputEvent::ScreenChanged) {
            driver->ScreenSize(w, h);
            Paint(screen, w, h);
            driver->Present(screen, {0, 0, w, h});
        }
        if (e.kind == InputEvent::EndSession) return 0;
    }
    std::printf("time is up\n");
    return 0;
}
