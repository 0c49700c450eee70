/*
 * Plays a session in memory on a virtual clock. Scripted input, actions and screen changes wait in
 * script_, ordered by time; WaitEvent takes the earliest one due, moves now_ to it and runs or
 * returns it. What the task draws lands in screen_ through Present and Fill. The script advances
 * only through calls of WaitEvent, and what is left in it is what Unrun reports.
 */
#include "drivers/headless/HeadlessDriver.h"

#include <algorithm>
#include <string>

namespace platform {

// options_ is declared before now_ and the cursor fields, so it is filled by the time they read
// it; keep that order in the class.
HeadlessDriver::HeadlessDriver(HeadlessOptions options)
    : options_(std::move(options)), now_(options_.startMs), cursorX_(options_.cursorX), cursorY_(options_.cursorY) {
    ChangeScreen(options_.width, options_.height, options_.monitors);
}

void HeadlessDriver::ChangeScreen(int width, int height, std::vector<ScreenRect> monitors) {
    // What was presented stays where it fits, as on a display until the task draws again.
    Pixels screen;
    screen.width = std::max(width, 0);
    screen.height = std::max(height, 0);
    // The size_t cast widens the product before it can overflow an int. Going from 1024x768 to
    // 800x900 keeps 800x768 pixels and leaves the 132 new rows at 0.
    screen.data.assign(static_cast<size_t>(screen.width) * screen.height, 0);
    for (int y = 0; y < std::min(screen.height, screen_.height); ++y)
        for (int x = 0; x < std::min(screen.width, screen_.width); ++x) screen.at(x, y) = screen_.at(x, y);
    screen_ = std::move(screen);
    monitors_ = std::move(monitors);
}

void HeadlessDriver::Script(const InputEvent& event, std::string label, bool trailing) {
    // A multimap puts a new entry behind those with an equal key, which keeps items of one time in
    // order.
    script_.emplace(event.timeMs, Item{event, nullptr, std::move(label), trailing, {}});
    if (!trailing) ++scheduled_;
}

void HeadlessDriver::ScriptAction(uint64_t atMs, std::function<void()> action, std::string label) {
    Item item;
    item.event.timeMs = atMs;
    item.action = std::move(action);
    item.label = std::move(label);
    script_.emplace(atMs, std::move(item));
    ++scheduled_;
}

void HeadlessDriver::ScriptScreen(uint64_t atMs, int width, int height, std::vector<ScreenRect> monitors) {
    Item item;
    item.event.kind = InputEvent::ScreenChanged;
    item.event.timeMs = atMs;
    // A screen change has no mouse position, so x and y carry the new size to WaitEvent.
    item.event.x = width;
    item.event.y = height;
    item.monitors = std::move(monitors);
    item.label = "screen to " + std::to_string(width) + "x" + std::to_string(height);
    script_.emplace(atMs, std::move(item));
    ++scheduled_;
}

std::vector<std::string> HeadlessDriver::Unrun() const {
    std::vector<std::string> out;
    for (const auto& [ms, item] : script_)
        if (!item.trailing) out.push_back(item.label + " at " + std::to_string(ms) + " ms");
    return out;
}

void HeadlessDriver::Start(DisplayMode mode) {
    started_ = true;
    mode_ = mode;
}

void HeadlessDriver::ScreenSize(int& width, int& height) {
    width = screen_.width;
    height = screen_.height;
}

Pixels HeadlessDriver::InitialPicture() { return options_.desktop; }

// Whole seconds only: started at 500 and now at 2499, 1999 / 1000 adds 1. now_ starts at startMs
// and only moves forward, so the unsigned difference does not wrap.
int64_t HeadlessDriver::CalendarTime() {
    return options_.calendarTime + static_cast<int64_t>((now_ - options_.startMs) / 1000);
}

// True means event was filled. False means the deadline came or an action ran, so a caller must
// check the clock before it takes the deadline as reached.
bool HeadlessDriver::WaitEvent(uint64_t deadlineMs, InputEvent& event) {
    // Once ended, the session stays ended: every wait says so at once.
    if (ended_) {
        event = InputEvent{};
        event.kind = InputEvent::EndSession;
        event.timeMs = now_;
        return true;
    }
    uint64_t until = std::max(deadlineMs, now_);
    // An item at exactly endMs still runs; later ones stay in the script.
    if (!script_.empty() && script_.begin()->first <= until && script_.begin()->first <= options_.endMs) {
        // An overdue item runs at the present time, and its event is stamped with that time below.
        now_ = std::max(now_, script_.begin()->first);
        // Popped before it runs: an action may itself wait for events (a nested loop).
        Item item = std::move(script_.begin()->second);
        script_.erase(script_.begin());
        if (item.action) {
            item.action();
            return false;
        }
        event = item.event;
        event.timeMs = now_;
        if (event.kind == InputEvent::ScreenChanged) {
            ChangeScreen(event.x, event.y, std::move(item.monitors));
            return true;
        }
        if (beforeInput_) beforeInput_();
        if (event.kind == InputEvent::MouseMove || event.kind == InputEvent::ButtonDown ||
            event.kind == InputEvent::ButtonUp) {
            // The inner max keeps clamp's upper bound from going below 0 on an empty screen. Only
            // the stored cursor is clamped; the event keeps its scripted position.
            cursorX_ = std::clamp(event.x, 0, std::max(screen_.width - 1, 0));
            cursorY_ = std::clamp(event.y, 0, std::max(screen_.height - 1, 0));
        }
        return true;
    }
    // Nothing more will come before the end: a wait without deadline ends the session
    // rather than wait forever.
    if (options_.endMs <= until || (deadlineMs == kNoDeadline && script_.empty())) {
        // With the clock at 3000, endMs 5000 and a deadline of 8000, the clock stops at 5000.
        now_ = std::max(now_, std::min(options_.endMs, until));
        ended_ = true;
        event = InputEvent{};
        event.kind = InputEvent::EndSession;
        event.timeMs = now_;
        return true;
    }
    now_ = until;
    return false;
}

void HeadlessDriver::Present(const Pixels& screen, const ScreenRect& rect) {
    // A picture of another size replaces the whole screen and counts in full, whatever rect says.
    if (screen.width != screen_.width || screen.height != screen_.height) {
        presentedPixels_ += screen.data.size();
        screen_ = screen;
        return;
    }
    int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    int right = std::min(rect.right, screen_.width), bottom = std::min(rect.bottom, screen_.height);
    if (right > left && bottom > top) presentedPixels_ += static_cast<uint64_t>(right - left) * (bottom - top);
    for (int y = top; y < bottom; ++y)
        std::copy(screen.data.begin() + static_cast<long>(y) * screen.width + left,
                  screen.data.begin() + static_cast<long>(y) * screen.width + right,
                  screen_.data.begin() + static_cast<long>(y) * screen_.width + left);
}

bool HeadlessDriver::Fill(const ScreenRect& rect, uint32_t colour) {
    int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    int right = std::min(rect.right, screen_.width), bottom = std::min(rect.bottom, screen_.height);
    // Counted apart from presented pixels, after clipping: a rect from (-10, 0) to (30, 5) adds
    // 150.
    if (right > left && bottom > top) filledPixels_ += static_cast<uint64_t>(right - left) * (bottom - top);
    for (int y = top; y < bottom; ++y)
        std::fill(screen_.data.begin() + static_cast<long>(y) * screen_.width + left,
                  screen_.data.begin() + static_cast<long>(y) * screen_.width + right, colour);
    return true;
}

void HeadlessDriver::InitialCursorPos(int& x, int& y) {
    x = cursorX_;
    y = cursorY_;
}

void HeadlessDriver::SetCursorPos(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
}

bool HeadlessDriver::PlaySound(const std::string& path) {
    // Shares the list with SoundRequested. SoundPlaying goes by soundUntil_ alone, which this call
    // leaves as it is.
    sounds_.push_back(path);
    return true;
}

}  // namespace platform
