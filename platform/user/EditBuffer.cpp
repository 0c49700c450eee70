#include "user/EditBuffer.h"

#include <string.h>  // explicit_bzero

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Room for a typical field's text before the storage first grows.
constexpr size_t kInitialBytes = 64;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// A plain memset before the memory is freed may be left out by the compiler; this may not.
void Zero(std::vector<char>& bytes, size_t from, size_t to) {
    if (to > from) explicit_bzero(bytes.data() + from, to - from);
}

}  // namespace

void (*EditBuffer::releaseObserver)(std::string_view storage) = nullptr;

EditBuffer::EditBuffer() : storage_(kInitialBytes, '\0') {}

EditBuffer::~EditBuffer() {
    Zero(storage_, 0, length_);
    if (releaseObserver) releaseObserver(Storage());
}

void EditBuffer::Reserve(size_t bytes) {
    if (bytes <= storage_.size()) return;
    // Grown by hand, not by the vector, so that the old storage is zeroed before it goes.
    std::vector<char> bigger(std::max(bytes, 2 * storage_.size()), '\0');
    std::copy_n(storage_.data(), length_, bigger.data());
    Zero(storage_, 0, length_);
    if (releaseObserver) releaseObserver(Storage());
    storage_.swap(bigger);
}

void EditBuffer::Splice(size_t start, size_t end, std::string_view text) {
    const size_t oldLength = length_;
    const size_t newLength = oldLength - (end - start) + text.size();
    Reserve(newLength + 1);
    char* data = storage_.data();
    std::memmove(data + start + text.size(), data + end, oldLength - end);
    std::copy(text.begin(), text.end(), data + start);
    length_ = newLength;
    Zero(storage_, newLength, oldLength);
}

bool EditBuffer::SetText(std::string_view text) {
    text = UpToNul(text);
    if (text.size() > kCapacity) return false;
    Splice(0, length_, text);
    anchor_ = caret_ = 0;
    return true;
}

void EditBuffer::Select(size_t start, size_t end) {
    anchor_ = std::min(start, length_);
    caret_ = std::min(end, length_);
}

bool EditBuffer::Replace(std::string_view text) {
    const std::string_view inserted = UpToNul(text);
    const size_t start = SelectionStart(), end = SelectionEnd();
    if (inserted.empty() && start == end) return false;
    // Deleting is always allowed; adding must keep within the limit.
    if (!inserted.empty() && length_ - (end - start) + inserted.size() > limit_) return false;
    Splice(start, end, inserted);
    anchor_ = caret_ = start + inserted.size();
    return true;
}

bool EditBuffer::RemoveSelection() {
    if (!HasSelection()) return false;
    const size_t start = SelectionStart();
    Splice(start, SelectionEnd(), {});
    anchor_ = caret_ = start;
    return true;
}

bool EditBuffer::Backspace() {
    if (RemoveSelection()) return true;
    if (caret_ == 0) return false;
    Splice(caret_ - 1, caret_, {});
    anchor_ = --caret_;
    return true;
}

bool EditBuffer::Delete() {
    if (RemoveSelection()) return true;
    if (caret_ >= length_) return false;
    Splice(caret_, caret_ + 1, {});
    return true;
}

void EditBuffer::MoveTo(size_t position, bool extend) {
    caret_ = std::min(position, length_);
    if (!extend) anchor_ = caret_;
}

}  // namespace platform
