// The ways a write of control.ini fails, set up in a scenario's Windows directory and undone
// when the object goes, and the box the dialogs answer such a write with.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/DialogScript.h"
#include "user/MessageBoxLayout.h"

namespace saver_test {

enum class WriteFailure { ReadOnlyFolder, FileIsAFolder, ReadOnlyFile, FullDisk };

inline const char* NameOf(WriteFailure how) {
    const char* names[] = {"ReadOnlyFolder", "FileIsAFolder", "ReadOnlyFile", "FullDisk"};
    return names[static_cast<int>(how)];
}

inline std::ostream& operator<<(std::ostream& os, WriteFailure how) { return os << NameOf(how); }

// Every way a write can fail, and the case name of each, for the parameterised tests.
inline auto EveryWriteFailure() {
    return ::testing::Values(WriteFailure::ReadOnlyFolder, WriteFailure::FileIsAFolder, WriteFailure::ReadOnlyFile,
                             WriteFailure::FullDisk);
}
inline std::string WriteFailureName(const ::testing::TestParamInfo<WriteFailure>& info) { return NameOf(info.param); }

// Declare it after the Scenario, so that it is undone before the scenario removes its folder.
// The full disk is a small tmpfs mounted over the Windows directory (the tests run as root);
// when it cannot be mounted, Error() says why and the test fails.
class UnwritableProfile {
public:
    UnwritableProfile(const Scenario& s, WriteFailure how, const std::string& before)
        : dir_(s.WindowsDir()), how_(how), before_(before) {
        switch (how) {
            case WriteFailure::ReadOnlyFolder:
                s.WriteFile("control.ini", before);
                chmod(dir_.c_str(), 0500);
                break;
            case WriteFailure::FileIsAFolder: mkdir((dir_ + "/control.ini").c_str(), 0700); break;
            case WriteFailure::ReadOnlyFile:
                s.WriteFile("control.ini", before);
                chmod((dir_ + "/control.ini").c_str(), 0444);
                break;
            case WriteFailure::FullDisk:
                if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
                    error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
                    return;
                }
                mounted_ = true;
                s.WriteFile("control.ini", before);
                FillTheDisk();
                break;
        }
    }
    ~UnwritableProfile() {
        chmod(dir_.c_str(), 0700);
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    }
    UnwritableProfile(const UnwritableProfile&) = delete;
    UnwritableProfile& operator=(const UnwritableProfile&) = delete;

    const std::string& Error() const { return error_; }
    // Whether the program can read the settings that were there.
    bool Readable() const { return how_ != WriteFailure::FileIsAFolder; }

    // The old file as it was: the same bytes, or still the folder.
    void ExpectUnchanged(const Scenario& s) const {
        if (how_ == WriteFailure::FileIsAFolder)
            EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/control.ini"));
        else
            EXPECT_EQ(s.ReadFile("control.ini"), before_);
    }

private:
    void FillTheDisk() {
        int fd = open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char block[4096] = {};
        while (write(fd, block, sizeof block) > 0) {
        }
        if (errno != ENOSPC) error_ = std::string("cannot fill the tmpfs: ") + std::strerror(errno);
        close(fd);
    }

    std::string dir_;
    WriteFailure how_;
    std::string before_;
    std::string error_;
    bool mounted_ = false;
};

inline std::string BoxText(HWND box) {
    char text[256] = "";
    GetDlgItemText(box, static_cast<int16_t>(platform::MessageBoxLayout::kTextId), text, sizeof text);
    return text;
}

// The box that says a write failed: captioned with the saver's name, the stop icon, a text
// that begins with the first sentence given.
inline void ExpectNotSavedBox(const char* firstSentence) {
    HWND box = Window("Ruvadidav");
    ASSERT_NE(box, 0) << "the box saying the write failed";
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(BoxText(box).rfind(firstSentence, 0), 0u) << BoxText(box);
    EXPECT_EQ(static_cast<HICON>(SendDlgItemMessage(box, platform::MessageBoxLayout::kIconId, STM_GETICON, 0, 0)),
              LoadIcon(0, IDI_HAND));
}

}  // namespace saver_test
