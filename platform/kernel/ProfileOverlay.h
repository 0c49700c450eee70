// Values that stand in for a profile file's for one run, the file untouched: a screen-saver
// host gives a program its settings on the command line. Reads of a key see its value here
// first; writes still go to the file and change nothing here. Names match as in the file,
// without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ProfileOverlay {
public:
    // Reads of file's section and key give value instead of what the file holds.
    void Set(const std::string& file, const std::string& section, const std::string& key, const std::string& value);
    // GetPrivateProfileInt of that key gives at most limit, taken as a signed 16-bit number:
    // a small window has no room for the largest size a setting allows.
    void Limit(const std::string& file, const std::string& section, const std::string& key, int16_t limit);

    std::optional<std::string> Value(const char* file, const char* section, const char* key) const;
    std::optional<int16_t> UpperLimit(const char* file, const char* section, const char* key) const;
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::string file, section, key;
        std::optional<std::string> value;
        std::optional<int16_t> limit;
    };
    Entry& Find(const std::string& file, const std::string& section, const std::string& key);
    const Entry* Lookup(const char* file, const char* section, const char* key) const;

    std::vector<Entry> entries_;
};

}  // namespace platform
