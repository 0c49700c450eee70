/*
 * Keeps the task's message filters in a vector, head first, and runs them on request. Filter calls
 * one filter only, the first live one; the others get the message when that filter passes it on
 * through DefHookProc, which leads to CallNext. The exported functions at the end check the hook
 * type and pointers and leave the rest to the class.
 */
#include "user/HookChain.h"

#include <algorithm>

#include "kernel/Current.h"
#include "kernel/FarPointers.h"
#include "kernel/LiveObjects.h"
#include "kernel/ProcInstances.h"

namespace platform {
namespace {

// Filters that pass a message on to themselves (a chain gone round in a loop) stop here.
constexpr int kMaxDepth = 64;

}  // namespace

HookChain& HookChain::Get() { return Current<HookChain>::Get(); }

// On failure previous is left untouched. The same filter may be installed twice and then has two
// entries.
bool HookChain::Install(FARPROC filter, FARPROC& previous) {
    if (!ProcInstances::Get().Find(filter)) return false;
    previous = chain_.empty() ? nullptr : chain_.front();
    chain_.insert(chain_.begin(), filter);
    ++Live().hooks;
    return true;
}

// Takes out the entry nearest the head, so a filter installed twice needs two removals.
bool HookChain::Remove(FARPROC filter) {
    auto it = std::find(chain_.begin(), chain_.end(), filter);
    if (it == chain_.end()) return false;
    chain_.erase(it);
    --Live().hooks;
    return true;
}

LRESULT HookChain::Call(FARPROC filter, int16_t code, WPARAM wParam, LPARAM lParam) {
    HOOKPROC proc = ProcOf<HOOKPROC>(filter);
    // The depth counts nested calls, not chain length: once 64 are running, the next returns 0,
    // which lets the message through.
    if (!proc || depth_ >= kMaxDepth) return 0;
    ++depth_;
    LRESULT result = proc(code, wParam, lParam);
    --depth_;
    return result;
}

LRESULT HookChain::CallNext(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC next) {
    // A filter may have kept a next that was unhooked since; it is called only if the chain still
    // holds it.
    if (!next || std::find(chain_.begin(), chain_.end(), next) == chain_.end()) return 0;
    return Call(next, code, wParam, lParam);
}

bool HookChain::Filter(MSG& msg, int16_t code) {
    // A filter whose instance was freed without unhooking is passed over.
    auto head = std::find_if(chain_.begin(), chain_.end(), [](FARPROC f) { return ProcOf<HOOKPROC>(f) != nullptr; });
    if (head == chain_.end()) return false;
    // Must stay alive until Call returns, because the filter reaches msg through its token.
    ScopedFarPointer record(&msg);
    return Call(*head, code, 0, record.Token()) != 0;
}

}  // namespace platform

FARPROC SetWindowsHook(int16_t hookId, FARPROC hookProc) {
    FARPROC previous = nullptr;
    if (hookId != WH_MSGFILTER) return nullptr;
    platform::HookChain::Get().Install(hookProc, previous);
    // NULL means either that the chain was empty or that the filter was refused; the caller cannot
    // tell which.
    return previous;
}

BOOL UnhookWindowsHook(int16_t hookId, FARPROC hookProc) {
    if (hookId != WH_MSGFILTER) return FALSE;
    return platform::HookChain::Get().Remove(hookProc) ? TRUE : FALSE;
}

LRESULT DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC* nextHook) {
    if (!nextHook) return 0;
    return platform::HookChain::Get().CallNext(code, wParam, lParam, *nextHook);
}

BOOL CallMsgFilter(MSG* msg, int16_t code) {
    if (!msg) return FALSE;
    return platform::HookChain::Get().Filter(*msg, code) ? TRUE : FALSE;
}
