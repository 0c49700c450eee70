// The profile calls: GetPrivateProfileInt, GetPrivateProfileString and
// WritePrivateProfileString. A file name is a bare name in the Windows directory; any
// other name reads as an empty file and cannot be written. A value that the task's
// profile overlay holds (a host's options for this run) is read instead of the file's.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ProfileFile.h"
#include "kernel/ProfileOverlay.h"
#include "kernel/ProfileText.h"
#include "kernel/TaskState.h"
#include "kernel/WindowsDirectory.h"
#include "winapi.h"

using platform::ProfileFile;
using platform::ProfileText;

namespace {

const platform::ProfileOverlay* Overlay() {
    return platform::TaskRunning() ? &platform::TaskState::Get().profileOverlay : nullptr;
}

std::optional<std::string> ReadValue(LPCSTR file, LPCSTR section, LPCSTR key);

ProfileText ReadProfile(LPCSTR file) {
    std::optional<std::string> path = platform::WindowsFilePath(file);
    return ProfileText(path ? ProfileFile(*path).Read() : std::string());
}

// Copies text into a buffer of size bytes, cut to size - 1 and zero-terminated.
int16_t CopyOut(const std::string& text, LPSTR buffer, int16_t size) {
    size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}

// A list of names, each ended by a zero and the list by one more. A list that does not
// fit is cut to size - 2 bytes and still ends with two zeros, as in the classic call.
int16_t CopyList(const std::vector<std::string>& names, LPSTR buffer, int16_t size) {
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    if (list.size() + 1 <= static_cast<size_t>(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<int16_t>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = buffer[size - 1] = '\0';
    return static_cast<int16_t>(size - 2);
}

std::optional<std::string> ReadValue(LPCSTR file, LPCSTR section, LPCSTR key) {
    if (const platform::ProfileOverlay* overlay = Overlay())
        if (std::optional<std::string> value = overlay->Value(file, section, key)) return value;
    return ReadProfile(file).Value(section, key);
}

bool HasLineBreak(LPCSTR text) { return text && std::strpbrk(text, "\r\n"); }

// Texts that would change the file's structure instead of one value. Names are judged as
// they will be read, without the blanks around them: a blank name would never be found.
bool IsValidSection(LPCSTR section) {
    return !ProfileText::Trim(section).empty() && !HasLineBreak(section) && !std::strchr(section, ']');
}
bool IsValidKey(LPCSTR key) {
    std::string_view name = ProfileText::Trim(key);
    return !name.empty() && !HasLineBreak(key) && !std::strchr(key, '=') && name[0] != ';' && name[0] != '[';
}

}  // namespace

// The number is read from the value's leading decimal digits, up to the first other
// character, in 16-bit arithmetic: it is taken modulo 65536, so "70000" reads as 4464.
// A value that starts with anything but a digit ("-1", "+5", "x12") reads as 0; an empty
// value, like an absent key, gives the default.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file) {
    uint16_t number = static_cast<uint16_t>(defaultValue);
    if (!section || !key) return number;
    std::optional<std::string> value = ReadValue(file, section, key);
    if (value && !value->empty()) {
        number = 0;
        for (char c : *value) {
            if (c < '0' || c > '9') break;
            number = static_cast<uint16_t>(number * 10 + (c - '0'));
        }
    }
    const platform::ProfileOverlay* overlay = Overlay();
    std::optional<int16_t> limit = overlay ? overlay->UpperLimit(file, section, key) : std::nullopt;
    if (limit && static_cast<int16_t>(number) > *limit) number = static_cast<uint16_t>(*limit);
    return number;
}

// With a null section the buffer gets the list of section names; with a null key the
// list of the section's key names.
int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int16_t size,
                                LPCSTR file) {
    if (!buffer || size <= 0) return 0;
    ProfileText text = ReadProfile(file);
    if (!section) return CopyList(text.Sections(), buffer, size);
    if (!key) return CopyList(text.Keys(section), buffer, size);
    std::optional<std::string> value = ReadValue(file, section, key);
    return CopyOut(value ? *value : std::string(defaultText ? defaultText : ""), buffer, size);
}

// A null value deletes the key, a null key the whole section. A text with a line break,
// a key with "=", or a section with "]" is refused: it would make other lines of the file.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section && !key && !value) return TRUE;  // the classic "flush the cache": nothing is cached
    if (!section || !IsValidSection(section) || (key && !IsValidKey(key)) || HasLineBreak(value)) return FALSE;
    std::optional<std::string> path = platform::WindowsFilePath(file);
    if (!path || !platform::EnsureWindowsDirectory()) return FALSE;
    return ProfileFile(*path).Update([&](ProfileText& text) {
        if (!key)
            text.DeleteSection(section);
        else if (!value)
            text.DeleteKey(section, key);
        else
            text.Set(section, key, value);
    })
               ? TRUE
               : FALSE;
}
