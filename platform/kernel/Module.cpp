/*
 * Turns a module definition text and an image's tables into a Module, and looks up exports in the
 * running task's one. LoadModule parses the definition first, then loads the resources, then fills
 * in the export addresses, since those are matched against the parsed names. Both
 * ParseModuleDefinition and LoadModule build a local Module and move it out at the end, so a
 * failure on the way leaves the caller's module as it was.
 */
#include "kernel/Module.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

#include "kernel/Current.h"

namespace platform {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The line without its comment: a ";" outside quotes starts one.
std::string WithoutComment(const std::string& line) {
    // Holds the character that opened the quoted text, or 0 outside quotes. Only the same
    // character closes it, so the ";" in "it's; here" is kept.
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

bool ParseNumber(const std::string& text, uint32_t limit, uint32_t& value) {
    int base = 10;
    const char* first = text.data();
    const char* last = first + text.size();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        first += 2;
    }
    // from_chars reads no sign for an unsigned value and stops at the first bad character, so "-1"
    // and "12k" both fail, while "0x10" gives 16. The value may already be overwritten when the
    // limit makes the result false.
    auto [end, error] = std::from_chars(first, last, value, base);
    return error == std::errc() && end == last && first != last && value <= limit;
}

// "SCRNSAVE :Ruvadidav" from 'SCRNSAVE :Ruvadidav' or "SCRNSAVE :Ruvadidav".
bool ParseQuoted(const std::string& rest, std::string& text) {
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos || (rest[start] != '\'' && rest[start] != '"')) return false;
    size_t close = rest.find(rest[start], start + 1);
    if (close == std::string::npos || rest.find_first_not_of(" \t\r", close + 1) != std::string::npos) return false;
    text = rest.substr(start + 1, close - start - 1);
    return true;
}

// One export: NAME[=INTERNAL] @ORDINAL [RESIDENTNAME] [NODATA], with or without blanks
// around "=" and "@".
bool ParseExport(const std::string& line, ModuleExport& out) {
    size_t at = line.find('@');
    if (at == std::string::npos) return false;
    std::string name, ordinal;
    // A missing "=" gives npos, the largest size_t, so min then picks the "@". "Foo = Bar @2
    // NODATA" yields the name "Foo" and the ordinal text "2"; the internal name and the trailing
    // words are dropped.
    std::istringstream(line.substr(0, std::min(line.find('='), at))) >> name;
    std::istringstream(line.substr(at + 1)) >> ordinal;
    uint32_t value = 0;
    if (name.empty() || !ParseNumber(ordinal, 65535, value) || value == 0) return false;
    out.name = name;
    out.ordinal = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

bool ParseModuleDefinition(const std::string& text, Module& module) {
    Module parsed;
    // Decides what a line that starts with no known keyword means: an export after EXPORTS,
    // ignored after a skipped statement, and an error otherwise. Each keyword sets it again, which
    // ends the block before.
    enum class Block { None, Exports, Skipped } block = Block::None;
    std::set<std::string> names;
    std::set<uint16_t> ordinals;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        std::string line = WithoutComment(raw);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        std::string keyword = Upper(word);
        std::string rest;
        std::getline(words, rest);
        if (keyword == "NAME") {
            std::istringstream(rest) >> parsed.name;
            block = Block::None;
        } else if (keyword == "DESCRIPTION") {
            if (!ParseQuoted(rest, parsed.description)) return false;
            block = Block::None;
        } else if (keyword == "EXETYPE") {
            // Only the ends are trimmed, so the blank inside "WINDOWS 3.1" stays while the '\r' of
            // a CRLF line goes.
            size_t start = rest.find_first_not_of(" \t");
            size_t end = rest.find_last_not_of(" \t\r");
            parsed.exeType = start == std::string::npos ? "" : rest.substr(start, end - start + 1);
            block = Block::None;
        } else if (keyword == "PROTMODE") {
            parsed.protectedMode = true;
            block = Block::None;
        } else if (keyword == "HEAPSIZE" || keyword == "STACKSIZE") {
            std::string number;
            std::istringstream(rest) >> number;
            uint32_t value = 0;
            if (!ParseNumber(number, 65535, value)) return false;
            (keyword == "HEAPSIZE" ? parsed.heapSize : parsed.stackSize) = static_cast<uint16_t>(value);
            block = Block::None;
        } else if (keyword == "EXPORTS") {
            block = Block::Exports;
            if (rest.find_first_not_of(" \t\r") != std::string::npos) {
                ModuleExport entry;
                if (!ParseExport(rest, entry)) return false;
                parsed.exports.push_back(entry);
            }
        } else if (keyword == "CODE" || keyword == "DATA" || keyword == "SEGMENTS" || keyword == "IMPORTS" ||
                   keyword == "STUB" || keyword == "LIBRARY" || keyword == "VERSION" || keyword == "REALMODE" ||
                   keyword == "APPLOADER") {
            // Statements that a task on this platform has no use for; SEGMENTS and IMPORTS
            // carry lines of their own after them.
            block = Block::Skipped;
        } else if (block == Block::Exports) {
            ModuleExport entry;
            if (!ParseExport(line, entry)) return false;
            parsed.exports.push_back(entry);
        } else if (block == Block::None) {
            return false;
        }
    }
    // Names are compared in upper case because FindExport ignores case too: "Foo" and "FOO" would
    // otherwise both be accepted and the second never found.
    for (const ModuleExport& e : parsed.exports)
        if (!names.insert(Upper(e.name)).second || !ordinals.insert(e.ordinal).second) return false;
    if (parsed.name.empty()) return false;
    // The definition text carries no resources, so the caller's are moved across; otherwise the
    // next line would replace them with an empty directory.
    parsed.resources = std::move(module.resources);
    module = std::move(parsed);
    return true;
}

Module& CurrentModule() { return Current<Module>::Get(); }

bool LoadModule(const ModuleImage& image, Module& module) {
    Module loaded;
    if (!image.moduleDefinition || !ParseModuleDefinition(image.moduleDefinition, loaded)) return false;
    if (image.resources && !loaded.resources.Load(image.resources, image.resourcesSize)) return false;
    // Names must match here in exact case, unlike in FindExport. An export without an entry in the
    // image keeps a null address, so looking it up gives the same nullptr as an unknown name.
    for (size_t i = 0; i < image.exportCount; ++i)
        for (ModuleExport& e : loaded.exports)
            if (image.exports[i].name && e.name == image.exports[i].name) e.address = image.exports[i].address;
    module = std::move(loaded);
    return true;
}

FARPROC FindExport(const char* name) {
    if (!name) return nullptr;
    for (const ModuleExport& e : CurrentModule().exports)
        if (Upper(e.name) == Upper(name)) return e.address;
    return nullptr;
}

FARPROC FindExport(uint16_t ordinal) {
    for (const ModuleExport& e : CurrentModule().exports)
        if (e.ordinal == ordinal) return e.address;
    return nullptr;
}

}  // namespace platform
