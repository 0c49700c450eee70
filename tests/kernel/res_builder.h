// Builds compiled resource files (.res) byte by byte, so that the reader's tests control
// every field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Collects little-endian fields. The methods that write return the object itself, so a record can
// be written as one chain in field order.
class Bytes {
public:
    Bytes& u8(unsigned v) {
        data.push_back(uint8_t(v));
        return *this;
    }
    // Only the low 16 bits are kept, so a negative coordinate comes out in two's complement: -3
    // gives FD FF.
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // A zero-terminated UTF-16 text.
    Bytes& text(const std::u16string& s) {
        for (char16_t c : s) u16(c);
        return u16(0);
    }
    // 0xFFFF in the first unit tells the reader that a number follows where a text could stand.
    Bytes& ordinal(unsigned id) { return u16(0xFFFF).u16(id); }
    // Counts from the start of this object, so a part padded on its own stays aligned only if it
    // is appended at a multiple of four.
    Bytes& align4() {
        while (data.size() % 4) u8(0);
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> data;
};

class ResFile {
public:
    ResFile() { Add(0, 0, {}); }  // the empty entry that opens a 32-bit file

    ResFile& Add(unsigned type, unsigned id, const std::vector<uint8_t>& body) {
        Bytes name;
        name.ordinal(id);
        return AddNamed(type, name, body);
    }
    ResFile& Add(unsigned type, const std::u16string& name, const std::vector<uint8_t>& body) {
        Bytes n;
        n.text(name);
        return AddNamed(type, n, body);
    }
    std::vector<uint8_t> bytes() const { return out.data; }

private:
    ResFile& AddNamed(unsigned type, const Bytes& name, const std::vector<uint8_t>& body) {
        Bytes header;
        header.ordinal(type).append(name.data).align4();
        // The two size fields take 8 bytes and the fixed tail 16. The opening entry has two
        // ordinals of 4 bytes each: 8 + 8 + 16 = 32. The body's size leaves out its padding.
        uint32_t headerSize = uint32_t(8 + header.data.size() + 16);
        out.u32(uint32_t(body.size())).u32(headerSize).append(header.data);
        out.u32(0).u16(0x1030).u16(0x0409).u32(0).u32(0);
        out.append(body).align4();
        return *this;
    }
    Bytes out;
};

// A string table block: the 16 counted strings from (block - 1) * 16.
inline std::vector<uint8_t> StringBlock(const std::vector<std::u16string>& strings) {
    Bytes b;
    for (size_t i = 0; i < 16; ++i) {
        // Slots without a string are written with length 0, since a string's place in the block
        // determines its id.
        std::u16string s = i < strings.size() ? strings[i] : u"";
        b.u16(unsigned(s.size()));
        for (char16_t c : s) b.u16(c);
    }
    return b.data;
}
