#include "kernel/ProfileOverlay.h"

#include "kernel/AnsiCase.h"
#include "kernel/ProfileText.h"

namespace platform {

namespace {

// A null name matches nothing, and must be tested before Trim, whose string_view cannot be built
// from null.
bool Same(const std::string& name, const char* asked) {
    return asked && AnsiCase::EqualNoCase(ProfileText::Trim(name), ProfileText::Trim(asked));
}

}  // namespace

ProfileOverlay::Entry& ProfileOverlay::Find(const std::string& file, const std::string& section,
                                            const std::string& key) {
    for (Entry& e : entries_)
        if (Same(e.file, file.c_str()) && Same(e.section, section.c_str()) && Same(e.key, key.c_str())) return e;
    // Both settings start unset, so a key given only a limit still has no value.
    entries_.push_back({file, section, key, std::nullopt, std::nullopt});
    // The next push_back may move the entries, so callers use this reference at once.
    return entries_.back();
}

const ProfileOverlay::Entry* ProfileOverlay::Lookup(const char* file, const char* section, const char* key) const {
    for (const Entry& e : entries_)
        if (Same(e.file, file) && Same(e.section, section) && Same(e.key, key)) return &e;
    return nullptr;
}

void ProfileOverlay::Set(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value) {
    Find(file, section, key).value = value;
}

void ProfileOverlay::Limit(const std::string& file, const std::string& section, const std::string& key, int16_t limit) {
    Find(file, section, key).limit = limit;
}

std::optional<std::string> ProfileOverlay::Value(const char* file, const char* section, const char* key) const {
    const Entry* e = Lookup(file, section, key);
    return e ? e->value : std::nullopt;
}

std::optional<int16_t> ProfileOverlay::UpperLimit(const char* file, const char* section, const char* key) const {
    const Entry* e = Lookup(file, section, key);
    return e ? e->limit : std::nullopt;
}

}  // namespace platform
