#include "kernel/Resources.h"

#include "kernel/AnsiCase.h"
#include "kernel/AnsiCodePage.h"
#include "kernel/ByteReader.h"
#include "kernel/DialogTemplateReader.h"
#include "kernel/IconReader.h"
#include "kernel/ResourceTypes.h"

namespace platform {

namespace {

// A type or name field: 0xFFFF and an ordinal, or a zero-terminated UTF-16 text.
ResourceName ReadName(ByteReader& in) {
    ResourceName name;
    uint16_t first = in.U16();
    if (first == 0xFFFF) {
        name.id = in.U16();
    } else if (first != 0) {
        std::u16string text(1, static_cast<char16_t>(first));
        text += in.Text();
        name.text = AnsiCodePage::FromUtf16(text);
    }
    return name;
}

bool SameName(const ResourceName& a, const ResourceName& b) {
    if (a.id != 0 || b.id != 0) return a.id == b.id;
    return AnsiCase::EqualNoCase(a.text, b.text);
}

}  // namespace

// The file is a sequence of entries, each a header (data size, header size, type, name,
// then version, flags and language) and its data, both padded to 4 bytes. The first entry
// is an empty one that marks the 32-bit format.
bool ResourceDirectory::Load(const unsigned char* data, size_t size) {
    raw_.clear();
    strings_.clear();
    if (!data) return false;
    std::vector<Raw> entries;
    size_t offset = 0;
    while (offset < size) {
        ByteReader in(data + offset, size - offset);
        uint32_t dataSize = in.U32();
        uint32_t headerSize = in.U32();
        ResourceName type = ReadName(in);
        ResourceName name = ReadName(in);
        in.Align(4);
        in.Skip(16);  // data version, memory flags, language, version, characteristics
        if (!in.ok() || headerSize < in.position() || headerSize > size - offset ||
            dataSize > size - offset - headerSize)
            return false;
        if (dataSize > 0 && type.id != 0) {
            const unsigned char* bytes = data + offset + headerSize;
            entries.push_back({type.id, name, std::vector<unsigned char>(bytes, bytes + dataSize)});
        }
        size_t next = offset + headerSize + dataSize;
        offset = next + (4 - next % 4) % 4;
    }
    raw_ = std::move(entries);
    for (const Raw& raw : raw_)
        if (raw.type == kResourceString) LoadStringBlock(raw);
    return true;
}

// Block n holds the strings (n - 1) * 16 to (n - 1) * 16 + 15, each a count and that many
// UTF-16 characters; an empty one is no string. A block cut short keeps what it holds.
void ResourceDirectory::LoadStringBlock(const Raw& raw) {
    if (raw.name.id == 0) return;
    ByteReader in(raw.bytes.data(), raw.bytes.size());
    for (unsigned i = 0; i < 16; ++i) {
        uint16_t length = in.U16();
        std::u16string text;
        for (uint16_t k = 0; k < length && in.ok(); ++k) text += static_cast<char16_t>(in.U16());
        if (!in.ok()) return;
        if (length > 0) strings_[static_cast<uint16_t>((raw.name.id - 1) * 16 + i)] = AnsiCodePage::FromUtf16(text);
    }
}

const ResourceDirectory::Raw* ResourceDirectory::Find(uint16_t type, const ResourceName& name) const {
    for (const Raw& raw : raw_)
        if (raw.type == type && SameName(raw.name, name)) return &raw;
    return nullptr;
}

const std::vector<unsigned char>* ResourceDirectory::Bytes(uint16_t type, const ResourceName& name) const {
    const Raw* raw = Find(type, name);
    return raw ? &raw->bytes : nullptr;
}

const std::string* ResourceDirectory::String(uint16_t id) const {
    auto it = strings_.find(id);
    return it == strings_.end() ? nullptr : &it->second;
}

std::optional<DialogTemplate> ResourceDirectory::Dialog(const ResourceName& name) const {
    const Raw* raw = Find(kResourceDialog, name);
    if (!raw) return std::nullopt;
    return DialogTemplateReader::Read(raw->bytes.data(), raw->bytes.size());
}

std::optional<IconImage> ResourceDirectory::Icon(const ResourceName& name) const {
    const Raw* group = Find(kResourceGroupIcon, name);
    if (!group) return std::nullopt;
    std::optional<uint16_t> imageId = IconReader::ChooseImage(group->bytes.data(), group->bytes.size());
    if (!imageId) return std::nullopt;
    const Raw* image = Find(kResourceIcon, ResourceName{*imageId, {}});
    if (!image) return std::nullopt;
    return IconReader::Decode(image->bytes.data(), image->bytes.size());
}

}  // namespace platform
