#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drivers/SignalWatch.h"

namespace platform {
namespace {

bool Readable(int fd) {
    pollfd watch = {fd, POLLIN, 0};
    return poll(&watch, 1, 0) == 1;
}

// A signal that an earlier test raised in this process is forgotten: otherwise the next
// one would count as a second, which ends the process.
class SignalWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SignalWatch::Install());
        SignalWatch::Reset();
    }
};

TEST_F(SignalWatchTest, ATerminationSignalBeforeTheWaitIsNotLost) {
    ASSERT_TRUE(SignalWatch::Install()) << "a second install must do no harm";
    EXPECT_FALSE(SignalWatch::Raised());
    EXPECT_FALSE(Readable(SignalWatch::ReadFd()));
    raise(SIGTERM);
    EXPECT_TRUE(SignalWatch::Raised());
    EXPECT_TRUE(Readable(SignalWatch::ReadFd()));
    SignalWatch::Drain();
    EXPECT_FALSE(Readable(SignalWatch::ReadFd()));
    EXPECT_TRUE(SignalWatch::Raised()) << "the request to end stays";
}

TEST_F(SignalWatchTest, InterruptEndsTheSessionToo) {
    raise(SIGINT);
    EXPECT_TRUE(SignalWatch::Raised());
}

TEST_F(SignalWatchTest, AfterAResetASignalIsAFirstOneAgain) {
    raise(SIGTERM);
    SignalWatch::Reset();
    EXPECT_FALSE(SignalWatch::Raised());
    EXPECT_FALSE(Readable(SignalWatch::ReadFd()));
    // Heard as a second signal, this would end the test's process.
    raise(SIGTERM);
    EXPECT_TRUE(SignalWatch::Raised());
    EXPECT_TRUE(Readable(SignalWatch::ReadFd()));
}

// After the clean end a host's hack dies of the signal that ended it; without one it lives.
TEST_F(SignalWatchTest, EndBySignalEndsTheProcessByTheSignalThatCame) {
    for (int sent : {SIGTERM, SIGINT, 0}) {
        SCOPED_TRACE(sent);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (sent) raise(sent);
            if (SignalWatch::Signal() != sent) _exit(3);
            SignalWatch::EndBySignal();
            _exit(7);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (sent) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
            EXPECT_EQ(WTERMSIG(status), sent);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 7);
        }
    }
}

}  // namespace
}  // namespace platform
