// A fresh, empty Windows directory for each test, removed afterwards.
#pragma once

#include <ftw.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Creates a temporary directory before each test, points RUVADIDAV_WINDOWS_DIR at it, and deletes
// it with its contents afterwards; the file helpers resolve names inside it.
class WindowsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X letters, so this must be a writable array.
        char pattern[] = "/tmp/ruva-windows-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("RUVADIDAV_WINDOWS_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        // FTW_DEPTH visits contents before their directory, which remove needs to find empty;
        // FTW_PHYS removes links without following them.
        nftw(
            dir_.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }

    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened reads as an empty string; Exists tells the two apart.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return access(PathOf(name).c_str(), F_OK) == 0; }

    std::string dir_;
};
