// Compiled resource files: any bytes load or are refused, and every string, dialog and icon
// that the program would ask for is read without fault. The same bytes are also read as
// one icon image on their own.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "kernel/IconReader.h"
#include "kernel/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::IconReader::Decode(data, size);
    platform::IconReader::ChooseImage(data, size);
    platform::ResourceDirectory directory;
    if (!directory.Load(data, size)) return 0;
    for (uint16_t id : {1, 2, 100, 104, 1000, 1007, 1009, 2000, 2001, 2002, 2003}) {
        platform::ResourceName name;
        name.id = id;
        directory.String(id);
        if (std::optional<platform::DialogTemplate> dialog = directory.Dialog(name))
            FUZZ_CHECK(dialog->items.size() <= 0xFFFF);
        if (std::optional<platform::IconImage> icon = directory.Icon(name)) {
            const size_t pixels = static_cast<size_t>(icon->width) * icon->height;
            FUZZ_CHECK(icon->pixels.size() == pixels && icon->transparent.size() == pixels);
        }
    }
    return 0;
}
