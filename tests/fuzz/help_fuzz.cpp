// Help files: any bytes are read without fault, and a topic found is the one asked for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_check.h"
#include "user/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first header's number, so that the fuzzer's topics are found, and the one the
    // program asks for.
    uint32_t first = 0;
    for (size_t begin = 0; begin < bytes.size();) {
        size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        if (std::optional<uint32_t> number = platform::HelpFile::HeaderNumber(bytes.substr(begin, end - begin))) {
            first = *number;
            break;
        }
        begin = end + 1;
    }
    for (uint32_t context : {first, 9000u}) {
        std::optional<platform::HelpTopic> topic = platform::HelpFile::FindTopic(bytes, context);
        if (topic) FUZZ_CHECK(topic->context == context);
    }
    return 0;
}
