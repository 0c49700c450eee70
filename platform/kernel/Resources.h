// The resources of a module, parsed from a compiled resource file (.res, as windres
// writes it): string tables, icons and dialog templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drivers/Driver.h"

namespace platform {

// A resource name: an integer id, or a text (matched without regard to case).
struct ResourceName {
    uint16_t id = 0;
    std::string text;  // used when id == 0
};

struct DialogItemTemplate {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    std::string className;  // "button", "edit", "static", "listbox", "scrollbar", "combobox" or a registered class
    std::string text;       // Windows ANSI
    std::optional<uint16_t> textResource;  // an ordinal text (SS_ICON's icon id)
};

struct DialogTemplate {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string className;   // empty: the platform's dialog class
    std::string caption;     // Windows ANSI
    uint16_t pointSize = 0;  // with DS_SETFONT
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// One picture of an icon, decoded: colours in XRGB and a mask (true where transparent).
struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<bool> transparent;
};

class ResourceDirectory {
public:
    // Parses a .res image; false when it is not one (the directory then stays empty).
    bool Load(const unsigned char* data, size_t size);

    const std::string* String(uint16_t id) const;
    // Dialog templates; nullopt when missing or cut short.
    std::optional<DialogTemplate> Dialog(const ResourceName& name) const;
    // The icon image nearest to 32x32 of an icon group; nullopt when missing or unreadable.
    std::optional<IconImage> Icon(const ResourceName& name) const;
    // The undecoded bytes of a resource of a numbered type; nullptr when missing.
    const std::vector<unsigned char>* Bytes(uint16_t type, const ResourceName& name) const;

private:
    struct Raw {
        uint16_t type;
        ResourceName name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Raw> raw_;
    std::map<uint16_t, std::string> strings_;
    const Raw* Find(uint16_t type, const ResourceName& name) const;
    void LoadStringBlock(const Raw& raw);
};

}  // namespace platform
