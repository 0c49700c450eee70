// Module definitions: any text parses or is refused, and an accepted one keeps its rules.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "kernel/Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Module module;
    if (!platform::ParseModuleDefinition(std::string(reinterpret_cast<const char*>(data), size), module)) return 0;
    FUZZ_CHECK(!module.name.empty());
    std::set<uint16_t> ordinals;
    for (const platform::ModuleExport& e : module.exports) {
        FUZZ_CHECK(e.ordinal != 0);
        FUZZ_CHECK(ordinals.insert(e.ordinal).second);
    }
    return 0;
}
