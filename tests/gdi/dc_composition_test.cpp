// The screen as the composition of the windows' surfaces over the desktop.
#include <gtest/gtest.h>

#include "support/RecordingTask.h"

using namespace testbody;
using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

namespace {

// The brush is passed straight to FillRect and not selected into the context, so it can be deleted
// while the context is still held.
void Fill(HWND w, COLORREF color) {
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(color);
    RECT r;
    GetClientRect(w, &r);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

}  // namespace

TEST(DcComposition, AWindowThatErasesNothingShowsTheOldPicture) {
    ScenarioOptions options;
    options.width = 64;
    options.height = 48;
    options.desktop.width = 64;
    options.desktop.height = 48;
    // Multiplying by an odd constant keeps the low 24 bits different for each index, so a pixel
    // taken from the wrong place cannot match by chance. The mask drops the top byte because the
    // screen values compared here are 0xRRGGBB. Pixel (17, 23) is index 23 * 64 + 17 = 1489.
    for (int i = 0; i < 64 * 48; ++i) options.desktop.data.push_back(static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF);
    Scenario s(options);
    RunBody(s, [&s, &options] {
        RegisterRecorder();  // no background brush: nothing is erased
        HWND w = Popup(0, 0, 64, 48, WS_EX_TOPMOST);
        Pump();
        EXPECT_EQ(s.ScreenPixel(17, 23), options.desktop.at(17, 23));
        Fill(w, RGB(0, 0, 255));
        // A COLORREF holds red in its low byte and a screen pixel holds it in the high one, so
        // RGB(0, 0, 255) reads back as 0x0000FF.
        EXPECT_EQ(s.ScreenPixel(17, 23), 0x0000FFu);
        DestroyWindow(w);
        EXPECT_EQ(s.ScreenPixel(17, 23), options.desktop.at(17, 23)) << "the desktop shows again";
    });
}

TEST(DcComposition, TheTopmostBandStaysAboveAndActivationRaisesWithinABand) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND topmost = Popup(0, 0, 50, 50, WS_EX_TOPMOST);
        HWND normal = Popup(25, 25, 50, 50);  // newer and active, but not topmost
        Fill(topmost, RGB(255, 0, 0));
        Fill(normal, RGB(0, 255, 0));
        // The windows cover 0 to 49 and 25 to 74 on both axes, so (30, 30) lies in both and (60,
        // 60) in the normal one alone.
        EXPECT_EQ(s.ScreenPixel(30, 30), 0xFF0000u) << "topmost covers the overlap";
        EXPECT_EQ(s.ScreenPixel(60, 60), 0x00FF00u);
        HWND other = Popup(40, 40, 50, 50);
        Fill(other, RGB(0, 0, 255));
        EXPECT_EQ(s.ScreenPixel(45, 45), 0xFF0000u);
        EXPECT_EQ(s.ScreenPixel(60, 60), 0x0000FFu) << "the newer window on top";
        SetActiveWindow(normal);
        // Nothing is filled again after the activation or the hiding, so the colours must come
        // from what each window's surface already holds.
        EXPECT_EQ(s.ScreenPixel(60, 60), 0x00FF00u) << "activation raises it";
        ShowWindow(normal, SW_HIDE);
        EXPECT_EQ(s.ScreenPixel(60, 60), 0x0000FFu) << "hiding shows what is under it";
        DestroyWindow(topmost);
        DestroyWindow(normal);
        DestroyWindow(other);
    });
}

TEST(DcComposition, AnOwnedWindowOfATopmostWindowShowsAboveIt) {
    Scenario s;
    RunBody(s, [&s] {
        RegisterRecorder();
        HWND saver = Popup(0, 0, 1024, 768, WS_EX_TOPMOST);
        // The dialog has no topmost style of its own; only its owner, the last argument, can lift
        // it above the saver.
        HWND dialog = Popup(100, 100, 50, 50, 0, "Recorder", saver);
        Fill(saver, RGB(0, 0, 0));
        Fill(dialog, RGB(255, 255, 255));
        EXPECT_EQ(s.ScreenPixel(120, 120), 0xFFFFFFu);
        DestroyWindow(saver);
    });
}
