// The bytes of a profile file, parsed into sections and keys, and edited in place.
//
// A line is "[section]", "key=value", a comment starting with ";" or anything else; lines
// end with LF or CRLF, and a NUL byte ends the useful part of its line. Names match without
// regard to case (code page 1252), names and values are trimmed of blanks and tabs (the
// names asked for too), a leading UTF-8 byte-order mark is skipped, and the first of two
// equal sections or keys is the one that counts. An edit changes only the lines it must, so every other byte of the
// file (comments, unknown lines, line endings, the mark) stays as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileText {
public:
    explicit ProfileText(std::string bytes = {});

    const std::string& Bytes() const { return bytes_; }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Replaces the key's value, or adds the key at the end of its section, or the section at
    // the end of the text. The caller checks that the texts hold no line break.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    // Removes the section's header and every line up to the next section.
    void DeleteSection(std::string_view section);

    // Whether any section holds the key.
    bool HoldsKey(std::string_view key) const;

    // The text without the blanks and tabs at either end: how names and values are read.
    static std::string_view Trim(std::string_view text);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        size_t begin = 0;    // first byte of the line
        size_t textEnd = 0;  // where CR LF, LF or the end of the bytes starts
        size_t end = 0;      // first byte after the line ending
        Kind kind = Kind::Other;
        std::string name;       // section or key name, trimmed
        size_t valueBegin = 0;  // the trimmed value of a key line
        size_t valueEnd = 0;
        bool blank = false;
    };

    void Parse();
    Line ParseLine(size_t begin, size_t textEnd, size_t end) const;
    // Index of the section's header line, or npos.
    size_t FindSection(std::string_view section) const;
    // Index of the key's line in the section that starts at header, or npos.
    size_t FindKey(size_t header, std::string_view key) const;
    // Index of the line after the last line of the section that starts at header.
    size_t SectionEnd(size_t header) const;
    std::string EndingFor(const Line& line) const;
    void Erase(size_t firstLine, size_t endLine);
    // The names of the lines of one kind in [first, end), each once.
    std::vector<std::string> Names(Kind kind, size_t first, size_t end) const;

    std::string bytes_;
    std::vector<Line> lines_;
    const char* eol_ = "\n";  // the line ending that new lines get: the file's own
};

}  // namespace platform
