// The message-filter hook chain (WH_MSGFILTER): the filters that modal loops show each
// message to first. The most recently installed filter is the chain's head.
#pragma once

#include <vector>

#include "winapi.h"

namespace platform {

class HookChain {
public:
    static HookChain& Get();

    // Installs a filter (a live procedure instance); returns the former head, or NULL.
    bool Install(FARPROC filter, FARPROC& previous);
    bool Remove(FARPROC filter);
    // Calls the filter `next` names when it is in the chain; 0 otherwise.
    LRESULT CallNext(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC next);
    // Runs the chain from its head with lParam pointing at msg; true when a filter
    // discarded the message.
    bool Filter(MSG& msg, int16_t code);

private:
    LRESULT Call(FARPROC filter, int16_t code, WPARAM wParam, LPARAM lParam);
    std::vector<FARPROC> chain_;  // head first
    int depth_ = 0;
};

}  // namespace platform
