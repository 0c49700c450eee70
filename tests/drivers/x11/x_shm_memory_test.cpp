// Shared memory for pictures where none can be had: the pictures go on the heap, and why
// is said once, however often it is asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "drivers/x11/XShmPixelMemory.h"
#include "drivers/x11/XShmSegment.h"

namespace platform {
namespace {

int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST(XShmMemory, WithoutSegmentsPicturesGoOnTheHeapAndWhyIsSaidOnce) {
    testing::internal::CaptureStderr();
    // More than any system gives as one segment.
    XShmSegment tooLarge(SIZE_MAX), again(SIZE_MAX);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tooLarge.Memory(), nullptr);
    EXPECT_EQ(again.Memory(), nullptr);
    EXPECT_FALSE(tooLarge.AttachTo(nullptr));
    EXPECT_EQ(Count(said, "ruvadidav: no shared memory for the display"), 1) << said;
    EXPECT_EQ(Count(said, "pictures go through the socket"), 1) << said;

    // No display in use: nothing lent, the heap serves, and the memory owns none of it.
    XShmPixelMemory memory;
    EXPECT_EQ(memory.Lend(4096), nullptr);
    PixelData picture(1000, 7u, PixelAllocator<uint32_t>(&memory));
    ASSERT_EQ(picture.size(), 1000u);
    EXPECT_EQ(picture[999], 7u);
    EXPECT_EQ(memory.Holding(picture.data()), nullptr);
    EXPECT_FALSE(memory.Return(picture.data(), 4000));
}

}  // namespace
}  // namespace platform
