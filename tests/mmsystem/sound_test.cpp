// sndPlaySound: how a sound name resolves through win.ini, the default sound, and a sound
// that is already playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mmsystem/SoundResolver.h"
#include "support/RecordingTask.h"

using platform::testing::Scenario;

namespace {

// Drives sndPlaySound inside a recorded task and compares its return value and the log of sound
// requests with what each situation should give. The table test builds a new Scenario per case,
// fills its Windows directory, makes one call and reads the log afterwards. A sound that plays
// leaves two log entries, first the file's full path and then the request with its flags and
// outcome; other requests leave only the second. Further tests cover absolute paths, overlapping
// sounds at set times, calls without a task or name, and the parsing of an entry's value.
struct SoundCase {
    const char* what;
    const char* winIni;  // nullptr: no win.ini at all
    const char* name;
    UINT flags;
    const char* played;  // the file of the Windows directory that plays; nullptr: nothing
    const char* outcome;
};

// These flags show up in the log as 0x0013: asynchronous, no default sound, and no interrupting of
// a sound that plays.
constexpr UINT kAbout = SND_ASYNC | SND_NODEFAULT | SND_NOSTOP;

// The Windows directory of every case holds these sound files, and a folder "folder.wav".
const char* const kFiles[] = {"mirthox.wav", "ding.wav", "chimes.wav"};

const char kWithDefault[] = "[sounds]\nSystemDefault=ding.wav,Default Beep\nMIRTHOX=gone.wav,Missing\n";

}  // namespace

TEST(SndPlaySound, ResolvesNamesThroughWinIni) {
    const std::vector<SoundCase> cases = {
        {"no win.ini", nullptr, "MIRTHOX", kAbout, nullptr, "silent"},
        {"no [sounds] section", "[windows]\nMIRTHOX=mirthox.wav\n", "MIRTHOX", kAbout, nullptr, "silent"},
        {"an entry with a description", "[sounds]\nMIRTHOX=mirthox.wav,Laughter\n", "MIRTHOX", kAbout, "mirthox.wav",
         "played"},
        {"an entry without one", "[sounds]\nMIRTHOX=mirthox.wav\n", "MIRTHOX", kAbout, "mirthox.wav", "played"},
        {"blanks around the file", "[sounds]\nMIRTHOX=  mirthox.wav  , Laughter\n", "MIRTHOX", kAbout, "mirthox.wav",
         "played"},
        {"section and key ignore case", "[Sounds]\nmirthox=mirthox.wav\n", "MIRTHOX", kAbout, "mirthox.wav", "played"},
        {"an empty entry", "[sounds]\nMIRTHOX=,Nothing\n", "MIRTHOX", kAbout, nullptr, "silent"},
        {"an entry to a missing file", "[sounds]\nMIRTHOX=gone.wav\n", "MIRTHOX", kAbout, nullptr, "silent"},
        {"an entry to a folder", "[sounds]\nMIRTHOX=folder.wav\n", "MIRTHOX", kAbout, nullptr, "silent"},
        {"a parent folder is refused", "[sounds]\nMIRTHOX=../mirthox.wav\n", "MIRTHOX", kAbout, nullptr, "silent"},
        {"a relative folder is refused", "[sounds]\nMIRTHOX=sub/mirthox.wav\n", "MIRTHOX", kAbout, nullptr, "silent"},
        {"a drive path is refused", "[sounds]\nMIRTHOX=C:\\WINDOWS\\mirthox.wav\n", "MIRTHOX", kAbout, nullptr,
         "silent"},
        {"a missing sound plays the default", kWithDefault, "MIRTHOX", SND_ASYNC, "ding.wav", "played"},
        {"an unknown name plays the default", kWithDefault, "Unknown", SND_SYNC, "ding.wav", "played"},
        {"NODEFAULT keeps it silent", kWithDefault, "MIRTHOX", kAbout, nullptr, "silent"},
        {"no default entry", "[sounds]\n", "MIRTHOX", SND_ASYNC, nullptr, "silent"},
        {"a default to a missing file", "[sounds]\nSystemDefault=gone.wav\n", "MIRTHOX", SND_ASYNC, nullptr, "silent"},
        {"a file name as the name", nullptr, "chimes.wav", kAbout, "chimes.wav", "played"},
        {"a file name in capitals", nullptr, "CHIMES.WAV", kAbout, "CHIMES.WAV", "played"},
        {"a missing file name", nullptr, "gone.wav", kAbout, nullptr, "silent"},
        {"a name that is no file name", nullptr, "chimes", kAbout, nullptr, "silent"},
        {"an empty name", kWithDefault, "", kAbout, nullptr, "silent"},
        {"a sound in memory", kWithDefault, "MIRTHOX", SND_ASYNC | SND_MEMORY, nullptr, "unsupported"},
        {"a looping sound", kWithDefault, "MIRTHOX", SND_ASYNC | SND_LOOP, nullptr, "unsupported"},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        for (const char* file : kFiles) s.WriteFile(file, "RIFF");
        // With both spellings present, the case in capitals proves that the name is used as given,
        // not matched to the small-letter file.
        s.WriteFile("CHIMES.WAV", "RIFF");  // file names keep their case on this system
        // The folder exists under a sound's name, so a check for mere existence would wrongly
        // accept it.
        std::filesystem::create_directory(s.WindowsDir() + "/folder.wav");
        if (c.winIni) s.WriteFile("win.ini", c.winIni);
        // The start value is neither TRUE nor FALSE, so a body that never ran fails the check
        // below.
        BOOL result = -1;
        testbody::RunBody(s, [&] { result = sndPlaySound(c.name, c.flags); });
        char flags[8];
        // Four hex digits after 0x take six characters and a terminator, which fits the eight
        // bytes.
        std::snprintf(flags, sizeof flags, "0x%04X", c.flags);
        std::vector<std::string> expected;
        // The path goes in first because the file is logged before the outcome. A silent case
        // expects just one entry, such as "MIRTHOX 0x0013 silent".
        if (c.played) expected.push_back(s.WindowsDir() + "/" + c.played);
        expected.push_back(std::string(c.name) + " " + flags + " " + c.outcome);
        EXPECT_EQ(result, c.played ? TRUE : FALSE);
        EXPECT_EQ(s.SoundRequests(), expected);
    }
}

TEST(SndPlaySound, AbsolutePathsInWinIniPlay) {
    Scenario s;
    std::filesystem::create_directory(s.WindowsDir() + "/media");
    s.WriteFile("media/tada.wav", "RIFF");
    const std::string path = s.WindowsDir() + "/media/tada.wav";
    // An absolute path is accepted although it has folders in it, unlike the relative ones in the
    // table above; the description after the comma is still cut off.
    s.WriteFile("win.ini", "[sounds]\nMIRTHOX=" + path + ",Fanfare\n");
    testbody::RunBody(s, [] { EXPECT_TRUE(sndPlaySound("MIRTHOX", kAbout)); });
    EXPECT_EQ(s.SoundRequests(), (std::vector<std::string>{path, "MIRTHOX 0x0013 played"}));
}

TEST(SndPlaySound, NoStopWaitsForTheSoundThatPlays) {
    Scenario s;
    s.WriteFile("mirthox.wav", "RIFF");
    s.WriteFile("win.ini", "[sounds]\nMIRTHOX=mirthox.wav\n");
    // The three calls fall around this time: at 100 the sound is still on and NOSTOP gives way, at
    // 200 the call without NOSTOP plays regardless, and at 600 NOSTOP no longer finds it playing.
    s.SoundPlayingUntil(500);
    s.At(100, [] { EXPECT_FALSE(sndPlaySound("MIRTHOX", kAbout)) << "a sound is playing"; });
    s.At(200, [] { EXPECT_TRUE(sndPlaySound("MIRTHOX", SND_ASYNC)) << "without NOSTOP it plays at once"; });
    s.At(600, [] { EXPECT_TRUE(sndPlaySound("MIRTHOX", kAbout)) << "the other sound is over"; });
    s.EndAt(700);
    // The body only pumps messages, because the calls come from the timed steps; the end at 700
    // lies after the last of them.
    testbody::RunBody(s, [] {
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    });
    const std::string file = s.WindowsDir() + "/mirthox.wav";
    // The busy request has no path before it, as no file was played for it.
    EXPECT_EQ(s.SoundRequests(), (std::vector<std::string>{"MIRTHOX 0x0013 busy", file, "MIRTHOX 0x0001 played", file,
                                                           "MIRTHOX 0x0013 played"}));
}

TEST(SndPlaySound, NothingPlaysOutsideATaskOrWithoutAName) {
    // This call comes before the Scenario exists, so the log checked below holds only the second
    // one. There the null name is written as "(null)" and counts as unsupported rather than
    // silent.
    EXPECT_FALSE(sndPlaySound("MIRTHOX", kAbout));
    Scenario s;
    testbody::RunBody(s, [] { EXPECT_FALSE(sndPlaySound(nullptr, SND_ASYNC)); });
    EXPECT_EQ(s.SoundRequests(), std::vector<std::string>{"(null) 0x0001 unsupported"});
}

// Spaces and tabs are trimmed from both ends of the part before the comma, while a blank inside
// stays: "a b.wav,c,d" gives "a b.wav". A value with nothing before the comma, or only blanks,
// gives an empty name.
TEST(SoundResolver, FilePartIsWhatComesBeforeTheFirstComma) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ding.wav,Default Beep", "ding.wav"},
        {"ding.wav", "ding.wav"},
        {"  ding.wav  ,x", "ding.wav"},
        {",Nothing", ""},
        {"", ""},
        {"a b.wav,c,d", "a b.wav"},
        {"\tding.wav\t", "ding.wav"},
        {"   ", ""},
    };
    for (const auto& [value, file] : cases) EXPECT_EQ(platform::SoundResolver::FilePart(value), file) << value;
}
