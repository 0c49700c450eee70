#include "kernel/DialogTemplateReader.h"

#include "kernel/AnsiCase.h"
#include "kernel/AnsiCodePage.h"
#include "kernel/ByteReader.h"
#include "winconst.h"

namespace platform {

namespace {

// A name field of a template: nothing (0), 0xFFFF and an ordinal, or a text.
struct NameField {
    std::string text;
    std::optional<uint16_t> ordinal;
};

NameField ReadField(ByteReader& in) {
    NameField field;
    uint16_t first = in.U16();
    if (first == 0xFFFF) {
        field.ordinal = in.U16();
    } else if (first != 0) {
        std::u16string text(1, static_cast<char16_t>(first));
        text += in.Text();
        field.text = AnsiCodePage::FromUtf16(text);
    }
    return field;
}

// "#123": how a template's number stands where a name would.
std::string Numbered(uint16_t number) {
    std::string text = "#";
    text += std::to_string(number);
    return text;
}

// The predefined control classes that a template names by an atom.
std::string ClassOfAtom(uint16_t atom) {
    switch (atom) {
        case 0x80: return "button";
        case 0x81: return "edit";
        case 0x82: return "static";
        case 0x83: return "listbox";
        case 0x84: return "scrollbar";
        case 0x85: return "combobox";
        default: return Numbered(atom);
    }
}

// windres writes the predefined classes as names in capitals ("BUTTON") where other
// compilers write atoms; both read as the one lowercase name.
std::string ClassOfName(const std::string& name) {
    for (uint16_t atom = 0x80; atom <= 0x85; ++atom)
        if (AnsiCase::EqualNoCase(name, ClassOfAtom(atom))) return ClassOfAtom(atom);
    return name;
}

std::string TextOf(const NameField& field) { return field.ordinal ? Numbered(*field.ordinal) : field.text; }

DialogItemTemplate ReadItem(ByteReader& in, bool extended) {
    DialogItemTemplate item;
    in.Align(4);
    if (extended) {
        in.U32();  // help id
        item.exStyle = in.U32();
        item.style = in.U32();
    } else {
        item.style = in.U32();
        item.exStyle = in.U32();
    }
    item.x = in.I16();
    item.y = in.I16();
    item.cx = in.I16();
    item.cy = in.I16();
    item.id = extended ? static_cast<uint16_t>(in.U32()) : in.U16();
    NameField cls = ReadField(in);
    item.className = cls.ordinal ? ClassOfAtom(*cls.ordinal) : ClassOfName(cls.text);
    NameField text = ReadField(in);
    item.text = text.text;
    item.textResource = text.ordinal;
    uint16_t extra = in.U16();
    in.Skip(extra);  // creation data, which no control of ours reads
    return item;
}

}  // namespace

std::optional<DialogTemplate> DialogTemplateReader::Read(const unsigned char* data, size_t size) {
    ByteReader in(data, size);
    DialogTemplate dialog;
    bool extended = size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
    if (extended) {
        in.Skip(4);  // version 1 and the 0xFFFF signature
        in.U32();    // help id
        dialog.exStyle = in.U32();
        dialog.style = in.U32();
    } else {
        dialog.style = in.U32();
        dialog.exStyle = in.U32();
    }
    uint16_t count = in.U16();
    dialog.x = in.I16();
    dialog.y = in.I16();
    dialog.cx = in.I16();
    dialog.cy = in.I16();
    dialog.menu = TextOf(ReadField(in));
    dialog.className = TextOf(ReadField(in));
    dialog.caption = AnsiCodePage::FromUtf16(in.Text());
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = in.U16();
        if (extended) in.Skip(4);  // weight, italic, character set
        dialog.faceName = AnsiCodePage::FromUtf16(in.Text());
    }
    for (uint16_t i = 0; i < count && in.ok(); ++i) dialog.items.push_back(ReadItem(in, extended));
    if (!in.ok()) return std::nullopt;
    return dialog;
}

}  // namespace platform
