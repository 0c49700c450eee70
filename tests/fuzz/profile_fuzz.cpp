// The profile parser: any bytes parse, every key found reads back, and a write reads back
// as made, in the text and after the text is parsed again, while every other entry keeps
// its value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "kernel/AnsiCase.h"
#include "kernel/ProfileText.h"

namespace {

using Entry = std::pair<std::pair<std::string, std::string>, std::optional<std::string>>;

std::vector<Entry> EntriesOf(const platform::ProfileText& text) {
    std::vector<Entry> entries;
    for (const std::string& section : text.Sections())
        for (const std::string& key : text.Keys(section)) entries.push_back({{section, key}, text.Value(section, key)});
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ProfileText text(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<Entry> before = EntriesOf(text);
    for (const Entry& e : before) FUZZ_CHECK(e.second.has_value());

    text.Set("ScreenSaver", "Password", "VALUE");
    FUZZ_CHECK(text.Value("ScreenSaver", "Password") == "VALUE");
    platform::ProfileText reread(text.Bytes());
    FUZZ_CHECK(reread.Value("ScreenSaver", "Password") == "VALUE");
    for (const Entry& e : before) {
        const bool written = platform::AnsiCase::EqualNoCase(e.first.first, "ScreenSaver") &&
                             platform::AnsiCase::EqualNoCase(e.first.second, "Password");
        if (!written) FUZZ_CHECK(reread.Value(e.first.first, e.first.second) == e.second);
    }
    return 0;
}
