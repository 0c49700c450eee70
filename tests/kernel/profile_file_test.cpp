// The profile file's atomic, locked write under crashes, a second writer and failures.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "kernel/ProfileFile.h"
#include "winapi.h"
#include "windows_dir_fixture.h"

namespace {

using ProfileFileTest = WindowsDirTest;

int CountTemporaries(const std::string& dir) {
    int count = 0;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = readdir(d))
        if (std::string(e->d_name).starts_with(".control.ini.new-")) ++count;
    closedir(d);
    return count;
}

int g_signalFd = -1;

// In the child: tell the parent that the temporary file is complete, then wait to be killed.
void StopBeforeRename(const std::string&) {
    char ready = 'r';
    (void)!write(g_signalFd, &ready, 1);
    for (;;) pause();
}

TEST_F(ProfileFileTest, AWriterKilledBeforeItsRenameLeavesTheOldFileWhole) {
    const std::string before = "; mine\r\n[S]\r\nk=old\r\n";
    WriteFile("control.ini", before);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_signalFd = fds[1];
        platform::ProfileFile::beforeRename = StopBeforeRename;
        WritePrivateProfileString("S", "k", "new", "control.ini");
        _exit(3);  // not reached: the hook never returns
    }
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    close(fds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ReadFile("control.ini"), before);
    EXPECT_EQ(CountTemporaries(dir_), 1) << "the dead writer's temporary file is left";
    // The next writer gets the lock that died with the child, and clears the leftover.
    EXPECT_EQ(WritePrivateProfileString("S", "j", "2", "control.ini"), TRUE);
    EXPECT_EQ(ReadFile("control.ini"), "; mine\r\n[S]\r\nk=old\r\nj=2\r\n");
    EXPECT_EQ(CountTemporaries(dir_), 0);
}

// "w1_17": the 17th key of writer 1.
std::string WriterKey(int writer, int n) {
    std::string key = "w";
    key.append(std::to_string(writer)).append("_").append(std::to_string(n));
    return key;
}

TEST_F(ProfileFileTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 1000;
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            bool ok = true;
            for (int n = 0; n < kWrites; ++n) {
                std::string key = WriterKey(i, n);
                ok &= WritePrivateProfileString("S", key.c_str(), std::to_string(n).c_str(), "control.ini") == TRUE;
            }
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int i = 0; i < 2; ++i)
        for (int n = 0; n < kWrites; ++n) {
            std::string key = WriterKey(i, n);
            ASSERT_EQ(GetPrivateProfileInt("S", key.c_str(), -1, "control.ini"), static_cast<UINT>(n)) << key;
        }
}

TEST_F(ProfileFileTest, AWriteThatFailsLeavesTheOldFileWhole) {
    const std::string before = "[S]\nk=1\n";
    WriteFile("control.ini", before);
    // A file size limit below the new file's size makes the temporary file's write fail,
    // as a full disk would, even for root.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    BOOL result = WritePrivateProfileString("S", "k", std::string(100, 'y').c_str(), "control.ini");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(ReadFile("control.ini"), before);
    EXPECT_EQ(CountTemporaries(dir_), 0);
}

// The Windows directory named is a regular file, so nothing can be made in it (ENOTDIR):
// a failure that permissions cannot hide, even from root.
TEST_F(ProfileFileTest, AnUnwritableFolderGivesFalse) {
    const std::string before = "[S]\nk=1\n";
    WriteFile("control.ini", before);
    setenv("RUVADIDAV_WINDOWS_DIR", PathOf("control.ini").c_str(), 1);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
    EXPECT_EQ(ReadFile("control.ini"), before);
}

TEST_F(ProfileFileTest, AFileTooLargeIsNeitherReadNorReplaced) {
    {
        std::ofstream out(PathOf("control.ini"), std::ios::binary);
        out << "[S]\nk=1\n";
        out.seekp(platform::ProfileFile::kMaxSize + 1);
        out << 'x';
    }
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
    struct stat st;
    stat(PathOf("control.ini").c_str(), &st);
    EXPECT_EQ(static_cast<size_t>(st.st_size), platform::ProfileFile::kMaxSize + 2);
}

}  // namespace
