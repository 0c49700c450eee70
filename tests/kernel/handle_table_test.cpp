// The handle table: handles go round their range, so a freed one comes back last; the
// objects sit packed, a freed place taken again first; a live object never moves; and a
// removed object lets go of what it held.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kernel/HandleTable.h"

using platform::HandleTable;

namespace {

constexpr uint16_t kFirst = 0x40, kCount = 4;

}  // namespace

TEST(HandleTable, HandlesGoRoundTheRangeAndAFreedOneComesBackLast) {
    HandleTable<int> table(kFirst, kCount);
    const uint16_t a = table.Add(1), b = table.Add(2), c = table.Add(3);
    EXPECT_EQ(a, kFirst);
    EXPECT_EQ(c, kFirst + 2);
    ASSERT_TRUE(table.Remove(b));
    EXPECT_EQ(table.Find(b), nullptr) << "a removed handle finds nothing";
    EXPECT_FALSE(table.Remove(b)) << "nor can it be removed twice";
    const uint16_t d = table.Add(4);
    EXPECT_EQ(d, kFirst + 3) << "the handle after the last one, not the one just freed";
    EXPECT_EQ(table.Add(5), b) << "round the range, the freed one is the only one left";
    EXPECT_EQ(table.Add(6), 0) << "a full range hands out nothing";
    EXPECT_EQ(table.Live(), kCount);
    struct Case {
        uint16_t handle;
        const char* what;
    } outside[] = {
        {0, "0"}, {kFirst - 1, "below the range"}, {kFirst + kCount, "above it"}, {0xFFFF, "the last handle"}};
    for (const Case& c : outside) EXPECT_EQ(table.Find(c.handle), nullptr) << c.what;
    EXPECT_EQ(*table.Find(d), 4);
    table.Clear();
    EXPECT_EQ(table.Live(), 0u);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Add(7), kFirst) << "after Clear the range starts again";
}

// A program that makes and deletes an object over and over keeps using the same place, and
// the objects that stay alive meanwhile keep theirs.
TEST(HandleTable, AFreedPlaceIsTakenAgainAndALiveObjectNeverMoves) {
    HandleTable<std::vector<int>> table(kFirst, kCount);
    const uint16_t kept = table.Add({1, 2, 3});
    const std::vector<int>* keptAt = table.Find(kept);
    const uint16_t first = table.Add({4});
    const std::vector<int>* place = table.Find(first);
    ASSERT_TRUE(table.Remove(first));
    for (int round = 0; round < 3 * kCount; ++round) {
        const uint16_t h = table.Add({round});
        ASSERT_NE(h, 0) << "round " << round;
        EXPECT_EQ(table.Find(h), place) << "round " << round << ": the freed place, not a new one";
        ASSERT_TRUE(table.Remove(h));
    }
    // Fill every handle: the store holds one place a handle and so never has to move.
    std::vector<uint16_t> more;
    while (uint16_t h = table.Add({9})) more.push_back(h);
    EXPECT_EQ(more.size(), kCount - 1u);
    EXPECT_EQ(table.Find(kept), keptAt) << "the kept object stayed where it was";
    EXPECT_EQ(*table.Find(kept), (std::vector<int>{1, 2, 3}));
}

TEST(HandleTable, ARemovedObjectLetsGoOfWhatItHeld) {
    HandleTable<std::shared_ptr<int>> table(kFirst, kCount);
    auto held = std::make_shared<int>(5);
    const uint16_t h = table.Add(held);
    EXPECT_EQ(held.use_count(), 2);
    ASSERT_TRUE(table.Remove(h));
    EXPECT_EQ(held.use_count(), 1) << "nothing of the removed object is kept until its place is taken again";
}
