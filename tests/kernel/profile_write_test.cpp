// Writing profile files: each write changes the one line it must and keeps every other
// byte of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "winapi.h"
#include "windows_dir_fixture.h"

namespace {

using namespace std::string_literals;

// Gives the null a name in the table, where it stands in the place of a value.
const char* const kDelete = nullptr;

struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;    // nullptr: delete the section
    const char* value;  // nullptr: delete the key
    // The whole file, byte for byte, so any change beyond the intended line fails the case.
    std::string after;
};

class ProfileWrite : public WindowsDirTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyTheOneLine) {
    const WriteCase& c = GetParam();
    WriteFile("control.ini", c.before);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"), TRUE);
    EXPECT_EQ(ReadFile("control.ini"), c.after);
}

// A new line takes the ending the file uses, and a file without a final newline stays without one:
// "[S]\nk=1" becomes "[S]\nk=1\nj=2". A new key goes directly after the section's last key, ahead
// of comments and blank lines that may belong to the next section. A new section goes to the end,
// parted by one blank line unless one is there or nothing precedes it. For the lone CR, closing
// "k=v\r" with LF alone would make a CRLF and lose a byte of the value, so "\r\n" is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"empty file", ""s, "S", "k", "v", "[S]\nk=v\n"s},
        WriteCase{"replace", "[S]\nk=1\n"s, "S", "k", "2", "[S]\nk=2\n"s},
        WriteCase{"replace, CRLF", "[S]\r\nk=1\r\n"s, "S", "k", "2", "[S]\r\nk=2\r\n"s},
        WriteCase{"add key, CRLF", "[S]\r\nk=1\r\n"s, "S", "j", "3", "[S]\r\nk=1\r\nj=3\r\n"s},
        WriteCase{"add section, CRLF", "[S]\r\nk=1\r\n"s, "T", "j", "3", "[S]\r\nk=1\r\n\r\n[T]\r\nj=3\r\n"s},
        WriteCase{"name and blanks stay", "[s]\n  K = 1  \n"s, "S", "k", "2", "[s]\n  K = 2\n"s},
        WriteCase{"after the last key", "[S]\nk=1\n; about T\n\n[T]\nx=1\n"s, "S", "j", "2",
                  "[S]\nk=1\nj=2\n; about T\n\n[T]\nx=1\n"s},
        WriteCase{"under a bare header", "[S]\n[T]\n"s, "S", "k", "1", "[S]\nk=1\n[T]\n"s},
        WriteCase{"no final newline, replace", "[S]\nk=1"s, "S", "k", "2", "[S]\nk=2"s},
        WriteCase{"no final newline, add key", "[S]\nk=1"s, "S", "j", "2", "[S]\nk=1\nj=2"s},
        WriteCase{"no final newline, add section", "[S]\nk=1"s, "T", "j", "2", "[S]\nk=1\n\n[T]\nj=2"s},
        WriteCase{"after a blank line", "[A]\na=1\n\n"s, "T", "k", "v", "[A]\na=1\n\n[T]\nk=v\n"s},
        WriteCase{"byte-order mark", "\xEF\xBB\xBF[S]\nk=1\n"s, "S", "k", "2", "\xEF\xBB\xBF[S]\nk=2\n"s},
        WriteCase{"only a mark", "\xEF\xBB\xBF"s, "S", "k", "v", "\xEF\xBB\xBF[S]\nk=v\n"s},
        WriteCase{"unknown lines stay", "; top\ngarbage line\n[S]\n; c\nk=1\nweird\n"s, "s", "K", "3",
                  "; top\ngarbage line\n[S]\n; c\nk=3\nweird\n"s},
        WriteCase{"the first of two", "[S]\nk=1\nk=2\n"s, "S", "k", "3", "[S]\nk=3\nk=2\n"s},
        WriteCase{"bytes after a NUL go", "[S]\nk=1\0junk\nj=2\n"s, "S", "k", "5", "[S]\nk=5\nj=2\n"s},
        WriteCase{"empty value", "[S]\nk=1\n"s, "S", "k", "", "[S]\nk=\n"s},
        WriteCase{"keys before any section", "k=0\n[S]\n"s, "S", "k", "1", "k=0\n[S]\nk=1\n"s},
        WriteCase{"delete key", "[S]\nk=1\nj=2\n"s, "S", "k", kDelete, "[S]\nj=2\n"s},
        WriteCase{"delete last key", "[S]\nj=2\nk=1"s, "S", "K", kDelete, "[S]\nj=2"s},
        WriteCase{"delete absent key", "[S]\nj=2\n"s, "S", "k", kDelete, "[S]\nj=2\n"s},
        WriteCase{"delete section", "[A]\na=1\n[S]\nk=1\n; c\n[B]\nb=1\n"s, "s", nullptr, nullptr,
                  "[A]\na=1\n[B]\nb=1\n"s},
        WriteCase{"delete last section", "[A]\na=1\n[S]\nk=1"s, "S", nullptr, nullptr, "[A]\na=1"s},
        WriteCase{"delete first section, mark stays", "\xEF\xBB\xBF[S]\nk=1\n[A]\n"s, "S", nullptr, nullptr,
                  "\xEF\xBB\xBF[A]\n"s},
        WriteCase{"delete absent section", "[A]\na=1\n"s, "S", nullptr, nullptr, "[A]\na=1\n"s},
        // Names are looked for as they are read, without blanks around them, and written so.
        WriteCase{"blanks around the names", "[S]\nk=1\n"s, " S\t", "\t k ", "2", "[S]\nk=2\n"s},
        WriteCase{"blanks around new names", ""s, " S ", " k ", "v", "[S]\nk=v\n"s},
        WriteCase{"blanks around a new key", "[S]\nk=1\n"s, "S", " j ", "2", "[S]\nk=1\nj=2\n"s},
        WriteCase{"blanks, delete key", "[S]\nk=1\nj=2\n"s, "S", " k ", kDelete, "[S]\nj=2\n"s},
        // A CR that ends the text is a byte of its line: what closes the line keeps it one.
        WriteCase{"lone CR at the end, add section", "[S]\nk=v\r"s, "T", "j", "2", "[S]\nk=v\r\r\n\n[T]\nj=2"s},
        WriteCase{"lone CR at the end, add key", "[S]\nk=v\r"s, "S", "j", "2", "[S]\nk=v\r\r\nj=2"s}),
    [](const auto& info) {
        // GoogleTest refuses blanks and commas in names, so they become underscores; two texts
        // that differ only in such characters would collide. The cast is needed because isalnum is
        // undefined for negative values of char.
        std::string name;
        for (char c : std::string(info.param.what)) name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

using ProfileWriteFile = WindowsDirTest;

// The dotted section is a section of its own, not a part of ScreenSaver, and the second write must
// keep what the first one stored. Both are read back from the same file, the number under names in
// another case.
TEST_F(ProfileWriteFile, WhatIsWrittenReadsBack) {
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Ruvadidav", "Speed", "999", "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", " a b ", "control.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileInt("screensaver.ruvadidav", "SPEED", 0, "control.ini"), 999u);
    char buffer[21];
    GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "a b") << "values are trimmed when read";
}

// Each text would read back as something else. A line break in the value would start a line "[T]",
// "k=j" would split at its first equals sign into k and "j=1", and a key beginning with ; or [
// would become a comment or a header. Names are judged without the blanks around them, so " ;k" is
// refused like ";k" and " \t" like an empty key. A null section is refused even together with a
// null key.
TEST_F(ProfileWriteFile, RefusesTextsThatWouldMakeOtherLines) {
    const std::string before = "[S]\nk=1\n";
    WriteFile("control.ini", before);
    struct Bad {
        const char* section;
        const char* key;
        const char* value;
    } bad[] = {{"S", "k", "1\n[T]"}, {"S", "k", "1\r"}, {"S", "k\n", "1"},   {"S", "k=j", "1"},
               {"S", "", "1"},       {"S", ";k", "1"},  {"S", "[k", "1"},    {"S]", "k", "1"},
               {"", "k", "1"},       {"S\r", "k", "1"}, {nullptr, "k", "1"}, {nullptr, nullptr, "1"},
               {"S", " \t", "1"},    {" ", "k", "1"},   {"S", " ;k", "1"},   {"S", "\t[k", "1"}};
    for (const Bad& b : bad) {
        // Streaming a null char pointer is undefined, so null is spelled out for the message.
        EXPECT_EQ(WritePrivateProfileString(b.section, b.key, b.value, "control.ini"), FALSE)
            << (b.section ? b.section : "null") << " / " << (b.key ? b.key : "null");
        // Compared after each refusal, since FALSE alone does not show that the file was left as
        // it was.
        EXPECT_EQ(ReadFile("control.ini"), before);
    }
}

TEST_F(ProfileWriteFile, StaysInsideTheWindowsDirectory) {
    // Only a plain file name is accepted. A backslash counts as a separator too, although it is an
    // ordinary character in a file name on this system.
    for (const char* name : {"../control.ini", "sub/control.ini", "/tmp/control.ini", "..", "", "a\\b"})
        EXPECT_EQ(WritePrivateProfileString("S", "k", "v", name), FALSE) << name;
    // Outside the loop because the loop streams the name into its message.
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", nullptr), FALSE);
}

TEST_F(ProfileWriteFile, CreatesTheWindowsDirectoryWhenNeeded) {
    // Neither a nor b exists yet, so the write has to make both levels before it can make the
    // file.
    std::string nested = dir_ + "/a/b";
    setenv("RUVADIDAV_WINDOWS_DIR", nested.c_str(), 1);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", "control.ini"), TRUE);
    EXPECT_EQ(ReadFile("a/b/control.ini"), "[S]\nk=v\n");
}

// Deleting what is not there counts as success, but must not leave an empty file behind.
TEST_F(ProfileWriteFile, DeletingFromAMissingFileCreatesNothing) {
    EXPECT_EQ(WritePrivateProfileString("S", "k", nullptr, "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("S", nullptr, nullptr, "control.ini"), TRUE);
    EXPECT_FALSE(Exists("control.ini"));
}

TEST_F(ProfileWriteFile, KeepsTheFileModeAndReplacesTheFileWhole) {
    WriteFile("control.ini", "[S]\nk=1\n");
    chmod(PathOf("control.ini").c_str(), 0640);
    struct stat before, after;
    // Taken before the write, so that the inode of the old file is known when the new one has
    // replaced it.
    stat(PathOf("control.ini").c_str(), &before);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), TRUE);
    stat(PathOf("control.ini").c_str(), &after);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // Old and new file exist side by side until the rename, so they cannot share an inode number.
    // Equal numbers would mean that the file was overwritten in place, where a crash could leave
    // half of it.
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file is renamed over the old one";
}

// What the program makes is the user's alone, whatever the umask lets others have: the file
// holds the screen-saver password.
TEST_F(ProfileWriteFile, NewFilesAndFoldersAreTheOwnersAlone) {
    std::string nested = dir_ + "/a/b";
    setenv("RUVADIDAV_WINDOWS_DIR", nested.c_str(), 1);
    // With 022 a plain creation would give 0755 and 0644, so 0700 and 0600 must come from the
    // write itself. Setting the mask also frees the result from that of whoever runs the tests.
    mode_t mask = umask(022);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1", "control.ini"), TRUE);
    // The mask belongs to the whole process and is restored before the assertions, because a
    // failed ASSERT leaves the test at once.
    umask(mask);
    // The folder in between is checked as well, not just the last one.
    for (const char* name : {"a", "a/b", "a/b/control.ini"}) {
        struct stat st;
        ASSERT_EQ(stat(PathOf(name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 0700u : 0600u) << name;
    }
}

// The failed write must not remove or replace the folder.
TEST_F(ProfileWriteFile, AFolderInPlaceOfTheFileIsLeftAlone) {
    ASSERT_EQ(mkdir(PathOf("control.ini").c_str(), 0777), 0);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", "control.ini"), FALSE);
    struct stat st;
    ASSERT_EQ(stat(PathOf("control.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
