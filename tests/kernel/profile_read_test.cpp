// Reading profile files: lookups, trimming, case, odd bytes, and the number rule.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "support/CaseName.h"
#include "winapi.h"
#include "windows_dir_fixture.h"

namespace {

using namespace std::string_literals;
using ProfileRead = WindowsDirTest;

// Reads one value as a C string and checks the returned length against it. The buffer is filled
// with 0x7F first, so a zero found in it was written by the call. The size must be at least 1:
// with 0 nothing is written and the length check fails, so the test of size 0 calls the function
// directly. Lists of names do not fit here either, since the text ends at the first zero.
std::string Get(const char* section, const char* key, const char* def = "<default>", int16_t size = 256) {
    std::string buffer(size > 0 ? size : 1, '\x7F');
    int16_t n = GetPrivateProfileString(section, key, def, buffer.data(), size, "control.ini");
    EXPECT_EQ(n, static_cast<int16_t>(std::strlen(buffer.c_str()))) << "the result is the length copied";
    return buffer.c_str();
}

struct ReadCase {
    const char* name;
    // A std::string, built from literals with the s suffix, so that zero bytes inside the file are
    // kept.
    std::string file;
    const char* section;
    const char* key;
    // "<default>" means that the key was not found; an empty text means that it was found without
    // a value.
    const char* expected;
};

class ProfileLookup : public WindowsDirTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileLookup, FindsTheValue) {
    WriteFile("control.ini", GetParam().file);
    EXPECT_EQ(Get(GetParam().section, GetParam().key), GetParam().expected);
}

// The first match wins, also across repeated sections: k is 1 although k=2 and a second [S]
// follow. In Cp1252Letters, C9 and E9 are the capital and small form of one letter, so comparing
// names has to fold more than A to Z. In the lone CR cases only a CR directly before LF belongs to
// the line's end: "v\r\r\n" gives "v\r", and trimming takes blanks and tabs but leaves that CR.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookup,
    ::testing::Values(ReadCase{"Plain", "[S]\nk=v\n"s, "S", "k", "v"},
                      ReadCase{"NoFinalNewline", "[S]\nk=v"s, "S", "k", "v"},
                      ReadCase{"CRLF", "[S]\r\nk=v\r\n"s, "S", "k", "v"},
                      ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\nk=v\n"s, "S", "k", "v"},
                      ReadCase{"AnyCase", "[sCrEeNsAvEr]\nPassWord=x\n"s, "ScreenSaver", "password", "x"},
                      ReadCase{"Cp1252Letters", "[\xC9T\xC9]\n\xE9l\xE8ve=1\n"s, "\xE9t\xE9", "\xC9L\xC8VE", "1"},
                      ReadCase{"Trimming", "  [ S ]  \n \t k \t=  v w \t\n"s, "S", "k", "v w"},
                      ReadCase{"PresentEmpty", "[S]\nk=\n"s, "S", "k", ""},
                      ReadCase{"FirstEqualsSplits", "[S]\nk=a=b\n"s, "S", "k", "a=b"},
                      ReadCase{"CommentIgnored", "[S]\n;k=c\nk=v\n"s, "S", "k", "v"},
                      ReadCase{"LinesWithoutEqualsOrKey", "[S]\nk\nk v\n=w\nk=v\n"s, "S", "k", "v"},
                      ReadCase{"FirstCounts", "[S]\nk=1\nk=2\n[S]\nk=3\n"s, "S", "k", "1"},
                      ReadCase{"KeysBeforeAnySection", "k=top\n[S]\nj=1\n"s, "S", "k", "<default>"},
                      ReadCase{"OtherSection", "[T]\nk=v\n"s, "S", "k", "<default>"},
                      ReadCase{"KeyOfTheNextSection", "[S]\nj=v\n[T]\nk=v\n"s, "S", "k", "<default>"},
                      ReadCase{"HeaderWithoutBracket", "[S\nk=v\n"s, "S", "k", "v"},
                      ReadCase{"JunkAfterHeader", "[S]junk\nk=v\n"s, "S", "k", "v"},
                      ReadCase{"NulEndsTheValue", "[S]\nk=v\0junk\nj=w\n"s, "S", "k", "v"},
                      ReadCase{"NulDoesNotEndTheFile", "[S]\nk=v\0junk\nj=w\n"s, "S", "j", "w"},
                      ReadCase{"GarbageBeforeHeader", "\xFF\xFE\x01\x02garbage\n\x80\x81[S]\n[S]\nk=v\n"s, "S", "k",
                               "v"},
                      ReadCase{"LoneCRIsAByte", "[S]\nk=v\r\r\n"s, "S", "k", "v\r"},
                      ReadCase{"LoneCRAtTheEndIsAByte", "[S]\nk=v\r"s, "S", "k", "v\r"},
                      ReadCase{"NamesAskedWithBlanks", "[S]\nk=v\n"s, " S\t", "\tk ", "v"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileRead, NulBytesInsideTheFileEndOnlyTheirLine) {
    // The zero after the header must not hide the section, and the line made only of zeros must
    // not stop the search before [T].
    WriteFile("control.ini", "[S]\0\nk=v\n\0\0\0\n[T]\nk=t\n"s);
    EXPECT_EQ(Get("S", "k"), "v");
    EXPECT_EQ(Get("T", "k"), "t");
}

TEST_F(ProfileRead, MissingFileFolderOrBadNameReadsAsEmpty) {
    EXPECT_EQ(Get("S", "k"), "<default>");
    // A folder named like the profile file can be opened but not read as a file; the lookup falls
    // back to the default just as for a missing one.
    ASSERT_EQ(mkdir(PathOf("control.ini").c_str(), 0777), 0);
    EXPECT_EQ(Get("S", "k"), "<default>");
    // The file exists and holds "v", so a name that was followed as a path would give "v" instead
    // of "d".
    WriteFile("other.ini", "[S]\nk=v\n");
    // The cast gives the null the type of the other elements; a bare nullptr would stop the list's
    // type from being deduced.
    for (const char* name : {"../other.ini", "./other.ini", "..", ".", "", static_cast<const char*>(nullptr)}) {
        char buffer[16];
        EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, name), 1) << (name ? name : "null");
        EXPECT_STREQ(buffer, "d");
    }
}

// The Windows directory named is the profile file itself, so opening "control.ini" in it
// fails (ENOTDIR) even for root, next to a file that would give "v" if read by mistake.
TEST_F(ProfileRead, UnreadableFileReadsAsEmpty) {
    WriteFile("control.ini", "[S]\nk=v\n");
    // Relies on the next read taking the directory from the environment again, not from an earlier
    // lookup.
    setenv("RUVADIDAV_WINDOWS_DIR", PathOf("control.ini").c_str(), 1);
    EXPECT_EQ(Get("S", "k"), "<default>");
}

// The value of k is 3 MiB long and sits behind a junk line of 2 MiB. The result is the 99 bytes
// copied, not the full length, which would not fit in 16 bits. Finding short afterwards shows that
// the search goes on correctly behind both lines.
TEST_F(ProfileRead, VeryLongLinesAreReadWhole) {
    std::string longValue(3 << 20, 'x');
    WriteFile("control.ini", "[S]\njunk=" + std::string(2 << 20, 'j') + "\nk=" + longValue + "\nshort=1\n");
    std::string buffer(100, '\0');
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer.data(), 100, "control.ini"), 99);
    EXPECT_EQ(std::string(buffer.c_str()), std::string(99, 'x'));
    EXPECT_EQ(GetPrivateProfileInt("S", "short", 7, "control.ini"), 1u);
}

// The closing zero takes one byte of the size: 7 holds all of "abcdef", 6 holds "abcde" and 1
// holds only the zero. A default is cut in the same way, and a null default counts as empty. With
// size 0 or a null buffer nothing is written and the result is 0.
TEST_F(ProfileRead, ValueIsCutToTheBufferLessOneByte) {
    WriteFile("control.ini", "[S]\nk=abcdef\n");
    EXPECT_EQ(Get("S", "k", "", 7), "abcdef");
    EXPECT_EQ(Get("S", "k", "", 6), "abcde");
    EXPECT_EQ(Get("S", "k", "", 1), "");
    EXPECT_EQ(Get("S", "absent", "defaultText", 4), "def");
    EXPECT_EQ(Get("S", "absent", nullptr), "");
    char untouched = 'u';
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", &untouched, 0, "control.ini"), 0);
    EXPECT_EQ(untouched, 'u');
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", nullptr, 10, "control.ini"), 0);
}

// Each name ends with a zero and the list with one more, which the result leaves out: "x\0y\0"
// counts 4. X repeats x in another case and is listed once. The second [a] is the same section as
// [A], so it is neither listed again nor adds its z.
TEST_F(ProfileRead, NullSectionOrKeyListsTheNames) {
    WriteFile("control.ini", "[A]\nx=1\nX=2\ny=3\n[B]\n[a]\nz=4\n");
    char buffer[64];
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    // The length is given because the text would otherwise end at the first zero inside the list.
    EXPECT_EQ(std::string(buffer, 5), std::string("x\0y\0\0", 5));
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));
    // Cut short, the list still ends with two zeros.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, 3, "control.ini"), 1);
    // Three bytes leave room for one character and the two zeros, so the result is the size less
    // two.
    EXPECT_EQ(std::string(buffer, 3), std::string("x\0\0", 3));
}

TEST_F(ProfileRead, ReadingNeverChangesTheFile) {
    // A mark, a comment, CRLF and loose blanks: bytes that would show if a read tidied the file
    // and stored it again.
    const std::string bytes = "\xEF\xBB\xBF; c\r\n[S]\r\nk = 12abc \r\n";
    WriteFile("control.ini", bytes);
    struct stat before, after;
    stat(PathOf("control.ini").c_str(), &before);
    char buffer[64];
    GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, "control.ini");
    GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, "control.ini");
    GetPrivateProfileInt("S", "k", 0, "control.ini");
    stat(PathOf("control.ini").c_str(), &after);
    EXPECT_EQ(ReadFile("control.ini"), bytes);
    // The same inode means that no new file was renamed over the old one, even one with equal
    // bytes.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_FALSE(Exists(".control.ini.lock"));
}

struct IntCase {
    const char* value;  // nullptr: the key is absent
    int16_t defaultValue;
    UINT expected;
};

class ProfileNumber : public WindowsDirTest, public ::testing::WithParamInterface<IntCase> {};

// The rule: the leading decimal digits in 16-bit arithmetic (modulo 65536); no leading
// digit gives 0; an empty value or an absent key gives the default as an unsigned number.
TEST_P(ProfileNumber, ReadsTheLeadingDigits) {
    const IntCase& c = GetParam();
    // An absent key leaves only the header, while an empty value still writes "n=". Both must give
    // the default, but by different ways through the lookup.
    WriteFile("control.ini", c.value ? std::string("[S]\nn=") + c.value + "\n" : "[S]\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "n", c.defaultValue, "control.ini"), c.expected);
}

// 70000 - 65536 = 4464, and 65536 itself gives 0 and not the default 9. A sign is no digit, so
// "-1" and "+5" give 0, and "0x1F" stops after its first 0. The default keeps its 16 bits when
// widened: -1 becomes 65535 and -32768 becomes 32768, with no sign carried into the upper half of
// UINT.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileNumber,
                         ::testing::Values(IntCase{"0", 9, 0}, IntCase{"75", 9, 75}, IntCase{" 42 ", 9, 42},
                                           IntCase{"007", 9, 7}, IntCase{"65535", 9, 65535}, IntCase{"65536", 9, 0},
                                           IntCase{"70000", 9, 4464}, IntCase{"99999999999", 9, 99999999999ULL % 65536},
                                           IntCase{"12abc", 9, 12}, IntCase{"1 2", 9, 1}, IntCase{"-1", 9, 0},
                                           IntCase{"+5", 9, 0}, IntCase{"abc", 9, 0}, IntCase{"0x1F", 9, 0},
                                           IntCase{"", 9, 9}, IntCase{nullptr, 75, 75}, IntCase{nullptr, -1, 65535},
                                           IntCase{nullptr, -32768, 32768}),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                             if (info.param.value) return testname::Spelled(info.param.value);
                             // The default is part of the name because several cases have an
                             // absent key, and names within a suite must differ.
                             return "Absent_Default_" + testname::Spelled(std::to_string(info.param.defaultValue));
                         });

// The file holds n=5, so a 5 here would mean that a null name had still led to the entry.
TEST_F(ProfileRead, NullNamesGiveTheDefaultNumber) {
    WriteFile("control.ini", "[S]\nn=5\n");
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "n", 3, "control.ini"), 3u);
    EXPECT_EQ(GetPrivateProfileInt("S", nullptr, 3, "control.ini"), 3u);
    EXPECT_EQ(GetPrivateProfileInt("S", "n", 3, nullptr), 3u);
}

}  // namespace
