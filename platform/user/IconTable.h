// The icons the task has loaded: the system's icons and the module's icon resources. An
// icon is a shared resource: loading the same one twice gives the same handle, and none is
// counted among the task's objects or ever freed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kernel/Resources.h"
#include "winapi.h"

namespace platform {

class IconTable {
public:
    static IconTable& Get();

    // The handle already given for key, else 0.
    HICON Cached(uint32_t key) const;
    // Keeps the image under key and gives it a handle; 0 when the range is full.
    HICON Add(uint32_t key, IconImage image);
    const IconImage* Find(HICON icon) const;

    // Keys: a system icon by its IDI_ number, a resource icon by its id.
    static uint32_t SystemKey(WORD idi) { return 0x10000u | idi; }
    static uint32_t ResourceKey(WORD id) { return id; }

private:
    static constexpr HICON kFirst = 0x7001;
    static constexpr size_t kMax = 0x0800;
    std::vector<IconImage> images_;
    std::map<uint32_t, HICON> byKey_;
};

}  // namespace platform
