// Reads the platform's help files: plain text that any editor shows.
//
// The format, line by line (lines end with LF or CR LF; the bytes are Windows ANSI):
//
//   ; a comment: a line whose first non-blank character is ";"
//   [topic 9000]        starts topic 9000 (a decimal context number, 0 to 4294967295)
//   title: Passwords    the topic's title; the first "title:" line of the topic counts
//   Any other line is text of the topic. Lines that follow each other make one
//   paragraph, joined with a blank; an empty line ends a paragraph.
//
// Every line that begins with "[" is a header. Lines before the first topic header are
// ignored, and so are those after a header that is not "[topic N]" with N a number (they
// belong to no topic). When a number appears twice,
// the first topic counts. A file that holds a NUL byte, or more than kMaxSize bytes, is no
// help file: it has no topics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HelpTopic {
    uint32_t context = 0;
    std::string title;
    std::vector<std::string> paragraphs;
};

class HelpFile {
public:
    static constexpr size_t kMaxSize = 1u << 20;

    // The topic of that context number, or nullopt when the file has none.
    static std::optional<HelpTopic> FindTopic(std::string_view bytes, uint32_t context);

    // The context number of a "[topic N]" line, or nullopt when the line is no valid header.
    static std::optional<uint32_t> HeaderNumber(std::string_view line);
};

}  // namespace platform
