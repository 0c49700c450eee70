// The text of a single-line edit with its caret and selection, and the editing rules: what
// a typed character, Backspace, Delete and the caret keys do. It knows nothing of windows;
// the edit control asks it to change and repaints when it did.
//
// A password lives here while it is typed, so the buffer leaves no copy of its text behind:
// the text is kept in storage of its own, edited in place, and every byte that a change or
// the end of the buffer gives up is zeroed first (a std::string would leave the old text in
// what its reallocations and its short-string buffer hand back).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class EditBuffer {
public:
    // The classic limit of a single-line edit when the program sets none.
    static constexpr size_t kDefaultLimit = 30000;
    // The longest text a 16-bit length can tell; no limit goes above it.
    static constexpr size_t kCapacity = 0x7FFF;

    EditBuffer();
    ~EditBuffer();
    EditBuffer(const EditBuffer&) = delete;
    EditBuffer& operator=(const EditBuffer&) = delete;

    std::string_view Text() const { return {storage_.data(), length_}; }
    size_t Caret() const { return caret_; }
    size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }
    size_t Limit() const { return limit_; }

    // The limit on what the user types. A limit of 0 restores the default. Text already
    // longer stays.
    void SetLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : std::min(limit, kCapacity); }
    // Replaces the whole text, cut at the first NUL; the caret goes to the start. The limit
    // does not apply: it is the user's, not the program's. A text past the capacity is
    // refused and the old one stays: false.
    bool SetText(std::string_view text);
    // Both ends are clamped to the text; the caret goes to end.
    void Select(size_t start, size_t end);

    // Replaces the selection with text (cut at a NUL). Refused, leaving everything as it
    // was, when the result would pass the limit. True when the text changed.
    bool Replace(std::string_view text);
    // Backspace and Delete: remove the selection, else the character before or after the caret.
    bool Backspace();
    bool Delete();
    // Moves the caret; extend keeps the other end of the selection where it is.
    void MoveTo(size_t position, bool extend);
    void Left(bool extend) { MoveTo(caret_ > 0 ? caret_ - 1 : 0, extend); }
    void Right(bool extend) { MoveTo(caret_ + 1, extend); }

    // The whole storage, text and the zeros after it: what tests read to see that nothing
    // of an earlier text is left.
    std::string_view Storage() const { return {storage_.data(), storage_.size()}; }
    // Tests watch a buffer's storage as it is given back, already zeroed.
    static void (*releaseObserver)(std::string_view storage);

private:
    // Puts text in place of [start, end) and zeroes what the text no longer uses.
    void Splice(size_t start, size_t end, std::string_view text);
    void Reserve(size_t bytes);
    bool RemoveSelection();

    std::vector<char> storage_;  // the text, then zeros to the end
    size_t length_ = 0;
    size_t anchor_ = 0, caret_ = 0;
    size_t limit_ = kDefaultLimit;
};

}  // namespace platform
