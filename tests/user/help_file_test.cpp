// The help-file reader: what it finds in well-formed and in broken files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/Scenario.h"
#include "user/HelpFile.h"
#include "user/HelpLibrary.h"

using platform::HelpFile;
using platform::HelpTopic;

namespace {

// Feeds in-memory help files to HelpFile::FindTopic, then loads real ones through
// HelpLibrary::Load. A table row holds the raw bytes, the topic number asked for and the expected
// outcome, and one loop runs the rows and compares title and paragraphs. The later tests cover the
// loader: its bytes go on to FindTopic, or are compared whole with what the scenario wrote to its
// Windows directory.
struct TopicCase {
    const char* what;
    std::string bytes;
    uint32_t context;
    // When this is false the loop moves on before title and paragraphs are compared, so those stay
    // empty in such rows.
    bool found;
    std::string title;
    std::vector<std::string> paragraphs;
};

// The blank line in topic 1 splits its text into two paragraphs, "one two" and "three". The
// comment and the loose line before the first header belong to no topic.
const std::string kTwoTopics =
    "; help for tests\n"
    "text before any topic\n"
    "[topic 1]\n"
    "title: First\n"
    "one\n"
    "two\n"
    "\n"
    "three\n"
    "[topic 2]\n"
    "title: Second\n"
    "four\n";

}  // namespace

TEST(HelpFile, FindsTopicsInWellFormedAndBrokenFiles) {
    // Rows with a bad number ask for the value a careless conversion would give: 4294967296 is one
    // more than 32 bits hold and would wrap to 0, -1 would become 4294967295, and 9x00 read up to
    // the x would be 9. The NUL row passes the length 14 because a string built from the pointer
    // alone would end before the NUL. The oversized row exceeds the limit by the 12 bytes of its
    // header and first line.
    const std::vector<TopicCase> cases = {
        {"lines join into paragraphs", kTwoTopics, 1, true, "First", {"one two", "three"}},
        {"the last topic ends at the end", kTwoTopics, 2, true, "Second", {"four"}},
        {"no such topic", kTwoTopics, 3, false, "", {}},
        {"CR LF endings", "[topic 5]\r\ntitle: T\r\na\r\nb\r\n\r\nc\r\n", 5, true, "T", {"a b", "c"}},
        {"comments inside a topic", "[topic 5]\n; hidden\ntitle: T\n  ; hidden too\ntext\n", 5, true, "T", {"text"}},
        {"headers and titles ignore case", "[TOPIC 7]\nTITLE: Big\nx\n", 7, true, "Big", {"x"}},
        {"blanks around the header", "  [ topic   9000 ]  \ntitle:   Spaced  \n  x  \n", 9000, true, "Spaced", {"x"}},
        {"only the first title line is the title", "[topic 1]\ntitle: A\ntitle: B\n", 1, true, "A", {"title: B"}},
        {"a topic without title or text", "[topic 1]\n[topic 2]\nx\n", 1, true, "", {}},
        {"the first of two equal numbers wins", "[topic 1]\nfirst\n[topic 1]\nsecond\n", 1, true, "", {"first"}},
        {"another header ends the topic", "[topic 1]\na\n[notes]\nb\n", 1, true, "", {"a"}},
        {"Windows ANSI bytes are kept", "[topic 1]\ntitle: Caf\xE9\nna\xEFve\n", 1, true, "Caf\xE9", {"na\xEFve"}},
        {"the largest number", "[topic 4294967295]\nx\n", 4294967295u, true, "", {"x"}},
        {"empty file", "", 1, false, "", {}},
        {"no topics at all", "title: Orphan\nsome text\n", 0, false, "", {}},
        {"a number that is not a number", "[topic 9x00]\nx\n", 9, false, "", {}},
        {"a number too large for 32 bits", "[topic 4294967296]\nx\n", 0, false, "", {}},
        {"no blank after the word", "[topic9000]\nx\n", 9000, false, "", {}},
        {"a negative number", "[topic -1]\nx\n", 4294967295u, false, "", {}},
        {"an unclosed header", "[topic 1\nx\n", 1, false, "", {}},
        {"a NUL byte anywhere", std::string("[topic 1]\nx\0y\n", 14), 1, false, "", {}},
        {"a file over the size limit", "[topic 1]\nx\n" + std::string(HelpFile::kMaxSize, 'y'), 1, false, "", {}},
        {"a bad header's lines join no topic", "[topic 1]\na\n[topic x]\nb\n", 1, true, "", {"a"}},
    };
    for (const TopicCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<HelpTopic> topic = HelpFile::FindTopic(c.bytes, c.context);
        // A mismatch here ends the whole test, so the rows after it do not run; the EXPECT checks
        // below let the loop go on.
        ASSERT_EQ(topic.has_value(), c.found);
        if (!topic) continue;
        EXPECT_EQ(topic->context, c.context);
        EXPECT_EQ(topic->title, c.title);
        EXPECT_EQ(topic->paragraphs, c.paragraphs);
    }
}

TEST(HelpFile, CarriedControlHelpExplainsThePassword) {
    platform::testing::Scenario s;  // an empty Windows directory: only the carried file is found
    std::optional<std::string> bytes = platform::HelpLibrary::Load("CONTROL.HLP");
    ASSERT_TRUE(bytes);
    std::optional<HelpTopic> topic = HelpFile::FindTopic(*bytes, 9000);
    ASSERT_TRUE(topic);
    EXPECT_FALSE(topic->title.empty());
    std::string all;
    // The line break between paragraphs means that a phrase searched for below must lie within one
    // paragraph.
    for (const std::string& p : topic->paragraphs) all += p + "\n";
    for (const char* point :
         {"passer-by", "no session lock", "control.ini", "obfuscation", "To set", "To change", "To remove"})
        EXPECT_NE(all.find(point), std::string::npos) << point;
}

TEST(HelpFile, LibraryRefusesPathsAndPrefersTheWindowsDirectory) {
    platform::testing::Scenario s;
    s.WriteFile("control.hlp", "[topic 1]\nmine\n");
    s.WriteFile("other.hlp", "[topic 2]\nother\n");
    // Comparing the optional with a string also fails when it is empty, so no separate check for a
    // value is needed.
    EXPECT_EQ(platform::HelpLibrary::Load("control.hlp"), "[topic 1]\nmine\n");
    EXPECT_EQ(platform::HelpLibrary::Load("other.hlp"), "[topic 2]\nother\n");
    // The first two names end in files that do exist in the directory, so a loader that kept just
    // the last part of a path would wrongly find them.
    for (const char* refused : {"../control.hlp", "sub/other.hlp", "..", ".", "", "a\\b.hlp", "missing.hlp"})
        EXPECT_FALSE(platform::HelpLibrary::Load(refused)) << refused;
    EXPECT_FALSE(platform::HelpLibrary::Load(nullptr));
}
