#include "kernel/ProfileText.h"

#include <set>

#include "kernel/AnsiCase.h"

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view ProfileText::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

ProfileText::ProfileText(std::string bytes) : bytes_(std::move(bytes)) { Parse(); }

void ProfileText::Parse() {
    lines_.clear();
    eol_ = "\n";
    bool eolKnown = false;
    // The mark belongs to no line, so that erasing the first line keeps it.
    size_t pos = std::string_view(bytes_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < bytes_.size()) {
        size_t lf = bytes_.find('\n', pos);
        size_t end = lf == std::string::npos ? bytes_.size() : lf + 1;
        size_t textEnd = lf == std::string::npos ? bytes_.size() : lf;
        if (lf != std::string::npos && textEnd > pos && bytes_[textEnd - 1] == '\r') --textEnd;
        if (!eolKnown && lf != std::string::npos) {
            eol_ = textEnd < lf ? "\r\n" : "\n";
            eolKnown = true;
        }
        lines_.push_back(ParseLine(pos, textEnd, end));
        pos = end;
    }
}

ProfileText::Line ProfileText::ParseLine(size_t begin, size_t textEnd, size_t end) const {
    Line line;
    line.begin = begin;
    line.textEnd = textEnd;
    line.end = end;
    // Every search stays inside the line, so that parsing is linear in the file's size.
    std::string_view text(bytes_.data() + begin, textEnd - begin);
    // A NUL ends what the line says; the bytes after it are kept but not read.
    text = text.substr(0, text.find('\0'));
    std::string_view said = Trim(text);
    line.blank = said.empty();
    if (line.blank || said[0] == ';') return line;
    if (said[0] == '[') {
        line.kind = Kind::Section;
        line.name = Trim(said.substr(1, said.find(']', 1) - 1));
        return line;
    }
    size_t eq = said.find('=');
    if (eq == std::string_view::npos) return line;
    line.name = Trim(said.substr(0, eq));
    if (line.name.empty()) return line;
    line.kind = Kind::Key;
    std::string_view value = Trim(said.substr(eq + 1));
    line.valueBegin = static_cast<size_t>(value.data() - bytes_.data());
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

// The names asked for are trimmed like the names in the file, so that a name written with
// blanks around it is found again instead of added once more.
size_t ProfileText::FindSection(std::string_view section) const {
    section = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && AnsiCase::EqualNoCase(lines_[i].name, section)) return i;
    return std::string::npos;
}

size_t ProfileText::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

size_t ProfileText::FindKey(size_t header, std::string_view key) const {
    key = Trim(key);
    for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (lines_[i].kind == Kind::Key && AnsiCase::EqualNoCase(lines_[i].name, key)) return i;
    return std::string::npos;
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
    size_t header = FindSection(section);
    if (header == std::string::npos) return std::nullopt;
    size_t k = FindKey(header, key);
    if (k == std::string::npos) return std::nullopt;
    return bytes_.substr(lines_[k].valueBegin, lines_[k].valueEnd - lines_[k].valueBegin);
}

std::vector<std::string> ProfileText::Names(Kind kind, size_t first, size_t end) const {
    std::vector<std::string> names;
    std::set<std::string> seen;  // in small letters, so that the first of equal names counts
    for (size_t i = first; i < end; ++i) {
        if (lines_[i].kind != kind) continue;
        std::string folded = lines_[i].name;
        for (char& c : folded) c = static_cast<char>(AnsiCase::Lower(static_cast<uint8_t>(c)));
        if (seen.insert(folded).second) names.push_back(lines_[i].name);
    }
    return names;
}

std::vector<std::string> ProfileText::Sections() const { return Names(Kind::Section, 0, lines_.size()); }

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
    size_t header = FindSection(section);
    if (header == std::string::npos) return {};
    return Names(Kind::Key, header + 1, SectionEnd(header));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string keyLine(Trim(key));
    keyLine += '=';
    keyLine += value;
    size_t header = FindSection(section);
    if (header == std::string::npos) {
        std::string add;
        std::string headerLine = "[";
        headerLine += Trim(section);
        headerLine += ']';
        if (lines_.empty()) {
            add.append(headerLine).append(eol_).append(keyLine).append(eol_);
        } else {
            // A blank line parts the new section from the last one; a text that did not
            // end with a line ending still does not.
            const Line& last = lines_.back();
            bool endsWithEol = last.end > last.textEnd;
            if (!endsWithEol) add += EndingFor(last);
            if (!last.blank) add += eol_;
            add.append(headerLine).append(eol_).append(keyLine);
            if (endsWithEol) add += eol_;
        }
        bytes_ += add;
    } else if (size_t k = FindKey(header, key); k != std::string::npos) {
        // The value and whatever followed it on the line (blanks, bytes after a NUL) give
        // way to the new value; the name, the "=" and the line ending stay.
        bytes_.replace(lines_[k].valueBegin, lines_[k].textEnd - lines_[k].valueBegin, value);
    } else {
        // After the section's last key, so that comments and blank lines that lead into
        // the next section stay before it.
        size_t after = header;
        for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
            if (lines_[i].kind == Kind::Key) after = i;
        const Line& line = lines_[after];
        std::string insert = line.end > line.textEnd ? keyLine : EndingFor(line);
        insert += line.end > line.textEnd ? eol_ : keyLine;
        bytes_.insert(line.end, insert);
    }
    Parse();
}

// The ending that closes a line that has none. After a CR that ends the text it is CR LF, so
// that the CR stays a byte of the line rather than becoming half of its ending.
std::string ProfileText::EndingFor(const Line& line) const {
    bool endsInCr = line.textEnd > line.begin && bytes_[line.textEnd - 1] == '\r';
    return endsInCr ? "\r\n" : eol_;
}

bool ProfileText::HoldsKey(std::string_view key) const {
    key = Trim(key);
    for (const Line& line : lines_)
        if (line.kind == Kind::Key && AnsiCase::EqualNoCase(line.name, key)) return true;
    return false;
}

void ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    size_t header = FindSection(section);
    if (header == std::string::npos) return;
    size_t k = FindKey(header, key);
    if (k != std::string::npos) Erase(k, k + 1);
}

void ProfileText::DeleteSection(std::string_view section) {
    size_t header = FindSection(section);
    if (header != std::string::npos) Erase(header, SectionEnd(header));
}

void ProfileText::Erase(size_t firstLine, size_t endLine) {
    size_t from = lines_[firstLine].begin;
    size_t to = endLine < lines_.size() ? lines_[endLine].begin : bytes_.size();
    // When the erased lines close a text that has no final line ending, the line before
    // them gives up its ending, so that the text still ends without one.
    const Line& last = lines_.back();
    if (endLine == lines_.size() && last.end == last.textEnd && firstLine > 0) from = lines_[firstLine - 1].textEnd;
    bytes_.erase(from, to - from);
    Parse();
}

}  // namespace platform
