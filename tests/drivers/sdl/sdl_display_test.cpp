// The driver on a real X display. These tests grab the input, move the pointer and draw on
// the root window, so they run only on an X server of their own, which scripts/xserver.sh
// starts for each of them under ctest; by hand:
//   scripts/xserver.sh build/tests/sdl_display_tests
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "drivers/SignalWatch.h"
#include "drivers/sdl/SdlDriver.h"
#include "drivers/x11/XIdleWait.h"
#include "drivers/x11/XShmSegment.h"

namespace platform {
namespace {

class SdlDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        const char* own = std::getenv("RUVADIDAV_PRIVATE_DISPLAY");
        ASSERT_TRUE(display && own && std::string(display) == own)
            << "not on an X server of the tests' own; run them under scripts/xserver.sh";
        ASSERT_TRUE(DisplayAvailable()) << "the X server " << display << " does not open";
        // A termination signal that an earlier test raised must not end this one.
        SignalWatch::Reset();
    }

    // In memory, when given, as the saver's surface is in the driver's shared memory.
    static Pixels Pattern(int w, int h, uint32_t salt, PixelMemory* memory = nullptr) {
        Pixels p{w, h, PixelData(PixelAllocator<uint32_t>(memory))};
        p.data.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.at(x, y) = ((x * 7 + salt) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | (salt & 0xFF);
        return p;
    }

    // Waits for the first event of kind, passing others; false at the deadline.
    static bool WaitFor(Driver& driver, InputEvent::Kind kind, uint64_t deadline) {
        InputEvent e;
        while (driver.WaitEvent(deadline, e))
            if (e.kind == kind) return true;
        return false;
    }

    static int Differences(const Pixels& a, const Pixels& b, const ScreenRect& r) {
        if (a.width < r.right || a.height < r.bottom || b.width < r.right || b.height < r.bottom) return -1;
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += a.at(x, y) != b.at(x, y);
        return n;
    }

    // The display's picture once rect of it shows expected, or after two seconds: a present
    // hands the server the picture without waiting for it to be drawn.
    static Pixels Shown(const Pixels& expected, const ScreenRect& rect) {
        Pixels shown;
        for (int i = 0; i < 200; ++i) {
            shown = CaptureDisplay({0, 0, expected.width, expected.height});
            if (Differences(shown, expected, rect) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return shown;
    }

    // A saver's window that shows a pattern of seed over the whole screen, for a second saver
    // to find as the desktop.
    static Pixels ShowAsDesktop(Driver& first, uint32_t seed) {
        first.Start(DisplayMode::Saver);
        int w = 0, h = 0;
        first.ScreenSize(w, h);
        Pixels desktop = Pattern(w, h, seed);
        first.Present(desktop, {0, 0, w, h});
        EXPECT_EQ(Differences(Shown(desktop, {0, 0, w, h}), desktop, {0, 0, w, h}), 0);
        return desktop;
    }
};

TEST_F(SdlDisplay, TheSaverWindowShowsOnlyThePresentedRectangle) {
    auto driver = MakeSdlDriver({});
    ASSERT_TRUE(driver);
    driver->Start(DisplayMode::Saver);
    int w = 0, h = 0;
    driver->ScreenSize(w, h);
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    Pixels screen = Pattern(w, h, 1);
    driver->Present(screen, {0, 0, w, h});
    Pixels shown = Shown(screen, {0, 0, w, h});
    ASSERT_EQ(shown.width, w);
    EXPECT_EQ(Differences(shown, screen, {0, 0, w, h}), 0);

    // The whole picture changes, but only a rectangle at the corner is presented.
    Pixels next = Pattern(w, h, 99);
    ScreenRect corner = {w - 40, h - 30, w + 10, h + 10};  // partly off the screen
    driver->Present(next, corner);
    shown = Shown(next, {w - 40, h - 30, w, h});
    EXPECT_EQ(Differences(shown, next, {w - 40, h - 30, w, h}), 0);
    EXPECT_EQ(Differences(shown, screen, {0, 0, w, h - 30}), 0);
    EXPECT_EQ(Differences(shown, screen, {0, h - 30, w - 40, h}), 0);
}

// From the saver's surface in shared memory and through the socket (a server without
// MIT-SHM, a remote one), in the saver's window and in a host's: the same pixels, and a
// fill shows its colour.
TEST_F(SdlDisplay, PresentsAndFillsShowTheSamePixelsEitherWay) {
    InputEvent event;
    for (bool shared : {true, false}) {
        for (bool hosted : {false, true}) {
            SCOPED_TRACE(std::string(shared ? "shared memory" : "socket") +
                         (hosted ? ", host's window" : ", own window"));
            XShmSegment::Allow(shared);
            SdlOptions options;
            options.embedded = options.useRoot = hosted;
            auto driver = MakeSdlDriver(options);
            ASSERT_TRUE(driver);
            driver->Start(DisplayMode::Saver);
            int w = 0, h = 0;
            driver->ScreenSize(w, h);
            ASSERT_GT(w, 100);
            PixelMemory* memory = driver->ScreenMemory();
            EXPECT_EQ(memory != nullptr, shared);
            // The picture of the desktop is read into that memory.
            EXPECT_EQ(driver->InitialPicture().data.get_allocator().memory, memory);
            Pixels screen = Pattern(w, h, shared * 2 + hosted, memory);
            driver->Present(screen, {0, 0, w, h});
            driver->WaitEvent(driver->NowMs(), event);  // a present is sent by the next wait
            EXPECT_EQ(Differences(Shown(screen, {0, 0, w, h}), screen, {0, 0, w, h}), 0);
            // A part of the picture, away from its corner.
            Pixels next = Pattern(w, h, 50 + shared * 2 + hosted, memory);
            ScreenRect part = {3, 5, w - 7, h - 1};
            driver->Present(next, part);
            driver->WaitEvent(driver->NowMs(), event);
            Pixels shown = Shown(next, part);
            EXPECT_EQ(Differences(shown, next, part), 0);
            EXPECT_EQ(Differences(shown, screen, {0, 0, w, 5}), 0) << "outside the rectangle";
            ScreenRect fill = {10, 20, 110, 70};
            Pixels filled = shown;
            for (int y = fill.top; y < fill.bottom; ++y)
                for (int x = fill.left; x < fill.right; ++x) filled.at(x, y) = 0x123456;
            EXPECT_TRUE(driver->Fill(fill, 0x123456));
            EXPECT_EQ(Differences(Shown(filled, {0, 0, w, h}), filled, {0, 0, w, h}), 0);
        }
    }
    XShmSegment::Allow(true);
}

// The saver draws on its surface in shared memory as soon as the wait after a present
// returns: by then the server has read the picture presented, and what is drawn later
// does not reach the screen before it is presented in turn.
TEST_F(SdlDisplay, DrawingAfterTheWaitLeavesThePresentedPictureOnTheScreen) {
    InputEvent event;
    for (bool hosted : {false, true}) {
        SCOPED_TRACE(hosted ? "host's window" : "own window");
        SdlOptions options;
        options.embedded = options.useRoot = hosted;
        auto driver = MakeSdlDriver(options);
        ASSERT_TRUE(driver);
        driver->Start(DisplayMode::Saver);
        int w = 0, h = 0;
        driver->ScreenSize(w, h);
        ASSERT_TRUE(driver->ScreenMemory());
        for (uint32_t round = 0; round < 3; ++round) {
            Pixels screen = Pattern(w, h, 20 + round, driver->ScreenMemory());
            Pixels presented = Pattern(w, h, 20 + round);
            driver->Present(screen, {0, 0, w, h});
            driver->WaitEvent(driver->NowMs(), event);
            std::fill(screen.data.begin(), screen.data.end(), 0x808080u);
            EXPECT_EQ(Differences(Shown(presented, {0, 0, w, h}), presented, {0, 0, w, h}), 0);
        }
    }
}

TEST_F(SdlDisplay, TheInitialPictureIsWhatTheDisplayShowedBefore) {
    auto first = MakeSdlDriver({});
    ASSERT_TRUE(first);
    const Pixels screen = ShowAsDesktop(*first, 7);
    const int w = screen.width, h = screen.height;
    auto second = MakeSdlDriver({});
    ASSERT_TRUE(second);
    second->Start(DisplayMode::Saver);
    Pixels before = second->InitialPicture();
    ASSERT_EQ(before.width, w);
    ASSERT_EQ(before.height, h);
    EXPECT_EQ(Differences(before, screen, {0, 0, w, h}), 0);
}

// Started ahead (StartSaverDisplay), the saver's driver knows the screen and the desktop
// before SDL's video is there, and makes its window at the first present.
TEST_F(SdlDisplay, AStartAheadTakesTheDesktopBeforeItsWindowCoversIt) {
    auto first = MakeSdlDriver({});
    ASSERT_TRUE(first);
    const Pixels desktop = ShowAsDesktop(*first, 11);
    const int w = desktop.width, h = desktop.height;

    ASSERT_TRUE(StartSaverDisplay());
    auto second = MakeSdlDriver({});
    ASSERT_TRUE(second);
    second->Start(DisplayMode::Saver);
    int w2 = 0, h2 = 0;
    second->ScreenSize(w2, h2);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);
    Pixels before = second->InitialPicture();
    ASSERT_EQ(before.width, w);
    ASSERT_EQ(before.height, h);
    EXPECT_EQ(Differences(before, desktop, {0, 0, w, h}), 0);
    Pixels screen = Pattern(w, h, 12);
    second->Present(screen, {0, 0, w, h});
    EXPECT_EQ(Differences(Shown(screen, {0, 0, w, h}), screen, {0, 0, w, h}), 0);
}

TEST_F(SdlDisplay, AnExposedSaverWindowAsksForTheScreenAgain) {
    auto saver = MakeSdlDriver({});
    ASSERT_TRUE(saver);
    saver->Start(DisplayMode::Saver);
    int w = 0, h = 0;
    saver->ScreenSize(w, h);
    saver->Present(Pattern(w, h, 3), {0, 0, w, h});
    // Its mapping asks for nothing: the whole screen was presented first.
    EXPECT_FALSE(WaitFor(*saver, InputEvent::ScreenChanged, saver->NowMs() + 200));
    // A window that comes over it and goes leaves a part to paint again, which the saver's
    // driver does not keep.
    {
        auto other = MakeSdlDriver({});
        ASSERT_TRUE(other);
        other->Start(DisplayMode::Desktop);
        other->Present(Pattern(640, 480, 9), {0, 0, 640, 480});
    }
    EXPECT_TRUE(WaitFor(*saver, InputEvent::ScreenChanged, saver->NowMs() + 2000));
}

// Xlib's flush reads the connection too: an event it takes in is queued, no longer on the
// socket, and the wait must not sleep past it.
TEST_F(SdlDisplay, TheIdleWaitDoesNotSleepPastAnEventItsFlushReadIn) {
    Display* own = XOpenDisplay(nullptr);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_TRUE(own && other);
    Window window = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(own, window, PropertyChangeMask);
    XSync(own, False);
    const unsigned char text[] = "x";
    XChangeProperty(other, window, XInternAtom(other, "RUVADIDAV_TEST", False), XInternAtom(other, "STRING", False), 8,
                    PropModeReplace, text, 1);
    XSync(other, False);
    // The event is on the socket, not yet in Xlib's queue, and a request waits to be sent.
    pollfd readable{ConnectionNumber(own), POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, 2000), 1);
    ASSERT_EQ(XEventsQueued(own, QueuedAlready), 0);
    XNoOp(own);
    EXPECT_FALSE(XIdleWait::Idle(own, -1, 2000));
    EXPECT_GT(XPending(own), 0);
    XCloseDisplay(other);
    XCloseDisplay(own);
}

TEST_F(SdlDisplay, TerminationEndsAWaitWithoutDeadline) {
    auto driver = MakeSdlDriver({});
    ASSERT_TRUE(driver);
    driver->Start(DisplayMode::Saver);
    raise(SIGTERM);
    EXPECT_TRUE(WaitFor(*driver, InputEvent::EndSession, Driver::kNoDeadline));
}

// The saver's wait sleeps on the display's connection, where SDL cannot wake it: a signal
// that another thread takes ends it all the same.
TEST_F(SdlDisplay, TerminationEndsAWaitBeforeItsDeadline) {
    auto driver = MakeSdlDriver({});
    ASSERT_TRUE(driver);
    driver->Start(DisplayMode::Saver);
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &before);
    std::thread raiser([&term] {
        pthread_sigmask(SIG_BLOCK, &term, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(getpid(), SIGTERM);
    });
    bool ended = WaitFor(*driver, InputEvent::EndSession, driver->NowMs() + 10000);
    raiser.join();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    EXPECT_TRUE(ended);
}

TEST_F(SdlDisplay, SetCursorPosMovesTheRealPointer) {
    for (DisplayMode mode : {DisplayMode::Saver, DisplayMode::Desktop}) {
        SCOPED_TRACE(mode == DisplayMode::Saver ? "saver" : "desktop");
        auto driver = MakeSdlDriver({});
        ASSERT_TRUE(driver);
        driver->Start(mode);
        driver->SetCursorPos(101, 57);
        int x = -1, y = -1;
        driver->InitialCursorPos(x, y);
        EXPECT_EQ(x, 101);
        EXPECT_EQ(y, 57);
    }
}

TEST_F(SdlDisplay, AWaitEndsAtItsDeadline) {
    auto driver = MakeSdlDriver({});
    ASSERT_TRUE(driver);
    driver->Start(DisplayMode::Desktop);
    int w = 0, h = 0;
    driver->ScreenSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    uint64_t deadline = driver->NowMs() + 100;
    EXPECT_FALSE(WaitFor(*driver, InputEvent::EndSession, deadline));
    EXPECT_GE(driver->NowMs(), deadline);
}

TEST_F(SdlDisplay, UnderAHostItDrawsIntoTheRootWindow) {
    SdlOptions options;
    options.embedded = options.useRoot = true;
    auto driver = MakeSdlDriver(options);
    ASSERT_TRUE(driver);
    driver->Start(DisplayMode::Saver);
    int w = 0, h = 0;
    driver->ScreenSize(w, h);
    ASSERT_GT(w, 0);
    Pixels screen = Pattern(w, h, 42);
    driver->Present(screen, {0, 0, w, h});
    Pixels shown = Shown(screen, {0, 0, w, h});
    ASSERT_EQ(shown.width, w);
    EXPECT_EQ(Differences(shown, screen, {0, 0, w, h}), 0);
    raise(SIGTERM);
    EXPECT_TRUE(WaitFor(*driver, InputEvent::EndSession, Driver::kNoDeadline));
}

TEST_F(SdlDisplay, AHostWindowThatDoesNotExistIsRefusedBeforeTheTask) {
    SdlOptions options;
    options.embedded = true;
    options.windowId = 0x7ffffff0;
    EXPECT_FALSE(MakeSdlDriver(options));
}

TEST_F(SdlDisplay, ASoundThatIsNoWaveIsRefused) {
    auto driver = MakeSdlDriver({});
    ASSERT_TRUE(driver);
    EXPECT_FALSE(driver->PlaySound("/nonexistent/sound.wav"));
    EXPECT_FALSE(driver->SoundPlaying());
}

}  // namespace
}  // namespace platform
