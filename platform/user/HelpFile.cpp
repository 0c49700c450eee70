/*
 * Finds one topic in the text of a help file in a single pass, without building an index.
 * FindTopic cuts the bytes into trimmed lines, lets HeaderNumber judge those that start with "[",
 * and gathers the title and paragraphs while the wanted topic is current. It stops at the next
 * header, so the rest of the file is not read.
 */
#include "user/HelpFile.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only s is folded to lower case, so the prefix must be given in lower case; folding covers ASCII
// letters alone.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<uint32_t> HelpFile::HeaderNumber(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    line = Trim(line.substr(1, line.size() - 2));
    if (!StartsWithNoCase(line, "topic")) return std::nullopt;
    std::string_view rest = line.substr(5);
    // A blank must follow the word, so "[topics 5]" and "[topic5]" are both refused.
    if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t')) return std::nullopt;
    rest = Trim(rest);
    // Ten digits are enough for 4294967295 and keep the 64-bit sum from overflowing. Leading zeros
    // count towards the ten.
    if (rest.empty() || rest.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<HelpTopic> HelpFile::FindTopic(std::string_view bytes, uint32_t context) {
    if (bytes.size() > kMaxSize || bytes.find('\0') != std::string_view::npos) return std::nullopt;
    std::optional<HelpTopic> topic;
    bool inTopic = false;
    bool paragraphOpen = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = Trim(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (!line.empty() && line.front() == '[') {
            // A new header ends the topic we were reading, whatever follows.
            if (topic) return topic;
            std::optional<uint32_t> number = HeaderNumber(line);
            inTopic = number && *number == context;
            if (inTopic) topic = HelpTopic{context, "", {}};
            paragraphOpen = false;
            continue;
        }
        // A comment line leaves paragraphOpen alone, so the text lines before and after it still
        // join into one paragraph.
        if (!inTopic || (!line.empty() && line.front() == ';')) continue;
        if (line.empty()) {
            paragraphOpen = false;
        } else if (topic->title.empty() && StartsWithNoCase(line, "title:")) {
            // A "title:" line with nothing after it leaves the title empty, so a later one can
            // still set it. Once the title is set, further such lines are ordinary text.
            topic->title = std::string(Trim(line.substr(6)));
        } else if (paragraphOpen) {
            topic->paragraphs.back() += ' ';
            topic->paragraphs.back() += line;
        } else {
            topic->paragraphs.emplace_back(line);
            paragraphOpen = true;
        }
    }
    // Reached when the wanted topic is the file's last, or was not found and is still nullopt.
    return topic;
}

}  // namespace platform
