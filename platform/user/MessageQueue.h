// The task's message queue. Posted messages come first, in the order they were posted;
// then input from the driver; WM_PAINT and WM_TIMER are made only when nothing else
// waits. An empty queue blocks in the driver until input or the next timer is due.
#pragma once

#include <cstdint>
#include <deque>

#include "drivers/Driver.h"
#include "user/InputRouter.h"
#include "winapi.h"

namespace platform {

struct MessageFilter {
    HWND hwnd = 0;
    UINT first = 0, last = 0;
    bool AcceptsWindow(HWND window) const;
    bool AcceptsMessage(UINT message) const {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
};

class MessageQueue {
public:
    static MessageQueue& Get();

    // Fills msg with the next message that passes the filter. wait: block until there is
    // one (GetMessage); otherwise look once and give the driver a moment (PeekMessage).
    // False only when not waiting and nothing came.
    bool Fetch(MSG& msg, const MessageFilter& filter, bool remove, bool wait);

    void Post(const MSG& msg);
    void PostQuit(int16_t code);
    // The character a key-down typed goes right after it, before anything else posted.
    bool TranslateKey(const MSG& msg);

    // The message last fetched: GetMessagePos, GetMessageTime.
    const MSG& Last() const { return last_; }

    // The session ends: every window is destroyed and, from then on, the queue gives
    // WM_QUIT at once. Modal loops ask SessionEnding() to learn that they must end.
    void EndSession();
    bool SessionEnding() const { return sessionEnded_; }

    // Driver events go through here: into the raw input queue, or handled at once.
    void Receive(const InputEvent& event);

private:
    bool TakePosted(MSG& msg, const MessageFilter& filter, bool remove);
    bool TakeInput(MSG& msg, const MessageFilter& filter, bool remove);
    bool MakePaint(MSG& msg, const MessageFilter& filter);
    bool MakeTimer(MSG& msg, const MessageFilter& filter, bool remove);
    void ConvertInput();
    bool NoteWindowUnderCursor();
    MSG Stamp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

    std::deque<MSG> posted_;
    std::deque<InputEvent> raw_;
    std::deque<InputMessage> input_;
    bool quitPosted_ = false;
    int16_t quitCode_ = 0;
    bool sessionEnded_ = false;
    MSG last_{};
    InputMessage lastKey_{};
    HWND underCursor_ = 0;
};

// For modal loops of the platform (dialogs, message boxes): true once the session ends.
bool SessionEnding();

}  // namespace platform
