// A driver without a display, for tests and for rendering pictures: virtual time, a
// scripted user, and a record of what the program showed and asked for.
//
// Time is virtual milliseconds. Waiting costs nothing: WaitEvent jumps the clock to the
// next scripted event or to the deadline at once. At the end time the session ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "drivers/Driver.h"

namespace platform {

struct HeadlessOptions {
    int width = 1024, height = 768;
    uint64_t startMs = 0;
    int64_t calendarTime = 1700000000;
    int cursorX = 0, cursorY = 0;
    Pixels desktop;                    // the screen before the task; empty: the platform's desktop colour
    std::vector<ScreenRect> monitors;  // empty: one monitor showing the whole screen
    uint64_t endMs = UINT64_MAX;       // clock time at which the session ends
};

class HeadlessDriver : public Driver {
public:
    explicit HeadlessDriver(HeadlessOptions options = {});

    // Script: an input event at a clock time (event.timeMs), or an action that runs inside
    // the task when the clock gets there. Items of the same time keep their order. The label
    // names the item in Unrun(). A trailing event (the release of a key or button, the
    // character a key types) belongs to the press before it: when that press ends the task,
    // what trails it is not missed.
    void Script(const InputEvent& event, std::string label = "input", bool trailing = false);
    void ScriptAction(uint64_t atMs, std::function<void()> action, std::string label = "action");
    // The screen takes a new size and monitors at a clock time, as when a monitor comes or
    // goes; the task hears of it as it would from a display.
    void ScriptScreen(uint64_t atMs, int width, int height, std::vector<ScreenRect> monitors = {});
    void SetEnd(uint64_t endMs) { options_.endMs = endMs; }
    // Runs inside the task just before each scripted input event is delivered.
    void BeforeEachInput(std::function<void()> check) { beforeInput_ = std::move(check); }

    // What the script came to: the items scheduled and "label at N ms" for each never run
    // (events not delivered, actions not taken), earliest first; trailing events not counted.
    size_t Scheduled() const { return scheduled_; }
    std::vector<std::string> Unrun() const;

    // What the task did.
    const Pixels& Presented() const { return screen_; }
    // The pixels presented one by one, and those shown as fills, since the start.
    uint64_t PresentedPixels() const { return presentedPixels_; }
    uint64_t FilledPixels() const { return filledPixels_; }
    bool CursorVisible() const { return cursorVisible_; }
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    // The files played and the sound requests, in order; the help requests.
    const std::vector<std::string>& SoundRequests() const { return sounds_; }
    const std::vector<std::string>& HelpRequests() const { return helps_; }
    // A sound is playing until the clock reaches ms (SoundPlaying tells).
    void SoundPlayingUntil(uint64_t ms) { soundUntil_ = ms; }
    bool Started() const { return started_; }
    DisplayMode Mode() const { return mode_; }

    void Start(DisplayMode mode) override;
    void ScreenSize(int& width, int& height) override;
    std::vector<ScreenRect> Monitors() override { return monitors_; }
    Pixels InitialPicture() override;
    uint64_t NowMs() override { return now_; }
    int64_t CalendarTime() override;
    bool WaitEvent(uint64_t deadlineMs, InputEvent& event) override;
    void Present(const Pixels& screen, const ScreenRect& rect) override;
    bool Fill(const ScreenRect& rect, uint32_t colour) override;
    void InitialCursorPos(int& x, int& y) override;
    void SetCursorPos(int x, int y) override;
    void ShowCursor(bool visible) override { cursorVisible_ = visible; }
    bool PlaySound(const std::string& path) override;
    bool SoundPlaying() override { return now_ < soundUntil_; }
    void SoundRequested(const std::string& record) override { sounds_.push_back(record); }
    void HelpRequested(const std::string& record) override { helps_.push_back(record); }

private:
    struct Item {
        InputEvent event;
        std::function<void()> action;  // set for an action
        std::string label;
        bool trailing = false;
        std::vector<ScreenRect> monitors;  // of a change of the screen
    };
    void ChangeScreen(int width, int height, std::vector<ScreenRect> monitors);

    HeadlessOptions options_;
    std::multimap<uint64_t, Item> script_;
    std::function<void()> beforeInput_;
    size_t scheduled_ = 0;
    uint64_t now_;
    bool ended_ = false;
    bool started_ = false;
    DisplayMode mode_ = DisplayMode::Desktop;
    Pixels screen_;
    std::vector<ScreenRect> monitors_;
    uint64_t presentedPixels_ = 0;
    uint64_t filledPixels_ = 0;
    bool cursorVisible_ = true;
    int cursorX_, cursorY_;
    std::vector<std::string> sounds_;
    std::vector<std::string> helps_;
    uint64_t soundUntil_ = 0;
};

}  // namespace platform
