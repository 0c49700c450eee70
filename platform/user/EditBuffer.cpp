#include "user/EditBuffer.h"

#include <algorithm>

namespace platform {
namespace {

std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool EditBuffer::SetText(const std::string& text) {
    std::string whole = UpToNul(text);
    if (whole.size() > kCapacity) return false;
    text_ = std::move(whole);
    anchor_ = caret_ = 0;
    return true;
}

void EditBuffer::Select(size_t start, size_t end) {
    anchor_ = std::min(start, text_.size());
    caret_ = std::min(end, text_.size());
}

bool EditBuffer::Replace(const std::string& text) {
    const std::string inserted = UpToNul(text);
    const size_t start = SelectionStart(), end = SelectionEnd();
    if (inserted.empty() && start == end) return false;
    std::string result = text_.substr(0, start) + inserted + text_.substr(end);
    // Deleting is always allowed; adding must keep within the limit.
    if (!inserted.empty() && result.size() > limit_) return false;
    text_ = std::move(result);
    anchor_ = caret_ = start + inserted.size();
    return true;
}

bool EditBuffer::RemoveSelection() {
    if (!HasSelection()) return false;
    const size_t start = SelectionStart();
    text_.erase(start, SelectionEnd() - start);
    anchor_ = caret_ = start;
    return true;
}

bool EditBuffer::Backspace() {
    if (RemoveSelection()) return true;
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    anchor_ = --caret_;
    return true;
}

bool EditBuffer::Delete() {
    if (RemoveSelection()) return true;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

void EditBuffer::MoveTo(size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

}  // namespace platform
