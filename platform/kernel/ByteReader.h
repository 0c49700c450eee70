// A cursor over little-endian bytes that never reads past its end: a read beyond it
// returns zero and marks the reader failed, so that a parser checks once, at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class ByteReader {
public:
    ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return ok_ ? size_ - pos_ : 0; }
    const unsigned char* here() const { return data_ + pos_; }

    uint8_t U8() { return Take(1) ? data_[pos_ - 1] : 0; }
    uint16_t U16() { return Take(2) ? static_cast<uint16_t>(data_[pos_ - 2] | (data_[pos_ - 1] << 8)) : 0; }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        uint32_t low = U16();
        return low | (static_cast<uint32_t>(U16()) << 16);
    }
    bool Skip(size_t n) { return Take(n); }
    // Moves to the next multiple of `to` bytes from the start.
    void Align(size_t to) {
        size_t over = pos_ % to;
        if (over) Take(to - over);
    }
    // A zero-terminated UTF-16 text; fails when the zero is missing.
    std::u16string Text() {
        std::u16string text;
        while (ok_) {
            char16_t c = U16();
            if (!ok_ || c == 0) break;
            text += c;
        }
        return text;
    }

private:
    bool Take(size_t n) {
        if (!ok_ || n > size_ - pos_) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }

    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace platform
