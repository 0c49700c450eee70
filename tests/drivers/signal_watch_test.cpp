#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

#include "drivers/SignalWatch.h"

namespace platform {
namespace {

bool Readable(int fd) {
    pollfd watch = {fd, POLLIN, 0};
    return poll(&watch, 1, 0) == 1;
}

TEST(SignalWatch, ATerminationSignalBeforeTheWaitIsNotLost) {
    ASSERT_TRUE(SignalWatch::Install());
    ASSERT_TRUE(SignalWatch::Install()) << "a second install must do no harm";
    SignalWatch::Drain();
    EXPECT_FALSE(SignalWatch::Raised());
    EXPECT_FALSE(Readable(SignalWatch::ReadFd()));
    raise(SIGTERM);
    EXPECT_TRUE(SignalWatch::Raised());
    EXPECT_TRUE(Readable(SignalWatch::ReadFd()));
    SignalWatch::Drain();
    EXPECT_FALSE(Readable(SignalWatch::ReadFd()));
    EXPECT_TRUE(SignalWatch::Raised()) << "the request to end stays";
}

TEST(SignalWatch, InterruptEndsTheSessionToo) {
    ASSERT_TRUE(SignalWatch::Install());
    raise(SIGINT);
    EXPECT_TRUE(SignalWatch::Raised());
}

}  // namespace
}  // namespace platform
