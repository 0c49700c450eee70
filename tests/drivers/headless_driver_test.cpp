// The headless driver: virtual time, the script, the end of the session, what it keeps.
#include <gtest/gtest.h>

#include "drivers/headless/HeadlessDriver.h"

using platform::HeadlessDriver;
using platform::HeadlessOptions;
using platform::InputEvent;

namespace {

// Only a key press is built, with no character or release after it, so one call to Script gives
// the tests exactly one event to wait for.
InputEvent Key(uint32_t ms, uint16_t vk) {
    InputEvent e;
    e.kind = InputEvent::KeyDown;
    e.timeMs = ms;
    e.vk = vk;
    return e;
}

}  // namespace

TEST(HeadlessDriver, WaitingJumpsTheClockToTheDeadlineOrTheNextEvent) {
    HeadlessOptions options;
    options.startMs = 100;
    options.calendarTime = 5000;
    HeadlessDriver d(options);
    // The later key is scripted first, so the waits below also show that delivery follows the
    // event times.
    d.Script(Key(400, 'B'));
    d.Script(Key(300, 'A'));
    InputEvent e;
    // The deadline of 250 comes before the first key at 300, so the clock jumps from 100 to 250
    // and no event is handed out.
    EXPECT_FALSE(d.WaitEvent(250, e));
    EXPECT_EQ(d.NowMs(), 250u);
    EXPECT_FALSE(d.WaitEvent(10, e)) << "a deadline already past is a look, not a wait";
    EXPECT_EQ(d.NowMs(), 250u);
    // The far deadline does not pull the clock along: the wait stops at the key's own time.
    ASSERT_TRUE(d.WaitEvent(UINT32_MAX - 1, e));
    EXPECT_EQ(e.vk, 'A') << "in time order, not script order";
    EXPECT_EQ(d.NowMs(), 300u);
    ASSERT_TRUE(d.WaitEvent(1000, e));
    EXPECT_EQ(e.vk, 'B');
    EXPECT_EQ(d.CalendarTime(), 5000);
    // Nothing is left on the script, so the clock runs on to 2100. That is 2000 ms after the start
    // at 100, while the check above, at 400, was only 300 ms in and still read 5000.
    d.WaitEvent(2100, e);
    EXPECT_EQ(d.CalendarTime(), 5002) << "two whole virtual seconds since the start";
}

TEST(HeadlessDriver, EventsOfTheSameTimeKeepTheirOrder) {
    HeadlessDriver d;
    for (uint16_t vk : {'X', 'Y', 'Z'}) d.Script(Key(50, vk));
    std::string got;
    InputEvent e;
    while (got.size() < 3 && d.WaitEvent(100, e)) got += static_cast<char>(e.vk);
    EXPECT_EQ(got, "XYZ");
}

TEST(HeadlessDriver, AnActionIsTakenOffTheScriptBeforeItRuns) {
    HeadlessDriver d;
    int runs = 0;
    bool nestedSawKey = false;
    d.Script(Key(20, 'K'));
    // The outer wait reaches this action at 10 and runs it, and the wait inside takes the key at
    // 20. The outer wait then finds nothing more and runs out at 100.
    d.ScriptAction(10, [&] {
        ++runs;
        InputEvent inner;
        // A nested loop inside the action waits on: it must not meet the action again.
        nestedSawKey = d.WaitEvent(100, inner) && inner.vk == 'K';
    });
    InputEvent e;
    EXPECT_FALSE(d.WaitEvent(100, e)) << "an action is no event";
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(nestedSawKey);
}

TEST(HeadlessDriver, TheSessionEndsAtTheEndTimeAndStaysEnded) {
    HeadlessOptions options;
    options.endMs = 500;
    HeadlessDriver d(options);
    d.Script(Key(600, 'L'));  // after the end: never delivered
    InputEvent e;
    ASSERT_TRUE(d.WaitEvent(platform::Driver::kNoDeadline, e));
    EXPECT_EQ(e.kind, InputEvent::EndSession);
    EXPECT_EQ(d.NowMs(), 500u);
    // The deadline of 10 is long past, which in a running session would give false. Once the end
    // is reached, the wait reports EndSession regardless of the deadline.
    ASSERT_TRUE(d.WaitEvent(10, e));
    EXPECT_EQ(e.kind, InputEvent::EndSession);
}

TEST(HeadlessDriver, AWaitForeverWithNothingScriptedEndsTheSession) {
    HeadlessDriver d;
    InputEvent e;
    // Without an event, an end time or a deadline this wait could never return, so the driver
    // answers with the end of the session.
    ASSERT_TRUE(d.WaitEvent(platform::Driver::kNoDeadline, e));
    EXPECT_EQ(e.kind, InputEvent::EndSession);
}

TEST(HeadlessDriver, KeepsWhatIsPresentedInsideTheRectOnly) {
    HeadlessOptions options;
    options.width = 4;
    options.height = 3;
    HeadlessDriver d(options);
    platform::Pixels screen;
    screen.width = 4;
    screen.height = 3;
    screen.data.assign(12, 0xABCDEF);
    // Right and bottom are exclusive: the rectangle holds x 1 and 2 of row 1 alone. The pixels
    // checked at (0, 1) and (1, 2) lie just outside it and keep their initial zero.
    d.Present(screen, {1, 1, 3, 2});
    EXPECT_EQ(d.Presented().at(1, 1), 0xABCDEFu);
    EXPECT_EQ(d.Presented().at(2, 1), 0xABCDEFu);
    EXPECT_EQ(d.Presented().at(0, 1), 0u);
    EXPECT_EQ(d.Presented().at(1, 2), 0u);
}

TEST(HeadlessDriver, RecordsCursorAndSounds) {
    HeadlessOptions options;
    options.width = 100;
    options.height = 100;
    HeadlessDriver d(options);
    InputEvent move;
    move.kind = InputEvent::MouseMove;
    move.timeMs = 5;
    move.x = 150;
    move.y = -3;
    d.Script(move);
    InputEvent e;
    // The cursor follows the scripted move when it is delivered, with 150 held to 99 and -3 to 0
    // on the 100 by 100 screen.
    ASSERT_TRUE(d.WaitEvent(10, e));
    EXPECT_EQ(d.CursorX(), 99) << "the user cannot move it off the screen";
    EXPECT_EQ(d.CursorY(), 0);
    d.ShowCursor(false);
    EXPECT_FALSE(d.CursorVisible());
    EXPECT_TRUE(d.PlaySound("/x/ding.wav"));
    EXPECT_EQ(d.SoundRequests(), std::vector<std::string>{"/x/ding.wav"});
}

TEST(HeadlessDriver, AScriptedScreenChangeTakesEffectAsItIsDelivered) {
    HeadlessOptions options;
    options.width = 4;
    options.height = 3;
    options.monitors = {{0, 0, 2, 3}, {2, 0, 4, 3}};
    HeadlessDriver d(options);
    ASSERT_EQ(d.Monitors().size(), 2u);
    platform::Pixels screen;
    screen.width = 4;
    screen.height = 3;
    screen.data.assign(12, 0xABCDEF);
    d.Present(screen, {0, 0, 4, 3});
    d.ScriptScreen(50, 6, 2, {{0, 0, 6, 2}});
    int w = 0, h = 0;
    InputEvent e;
    EXPECT_FALSE(d.WaitEvent(40, e));
    d.ScreenSize(w, h);
    // Both sizes are packed into one number, which works while the height is below 10: 4 by 3
    // gives 43 and 6 by 2 gives 62.
    EXPECT_EQ(w * 10 + h, 43) << "not before its time";
    ASSERT_TRUE(d.WaitEvent(100, e));
    EXPECT_EQ(e.kind, InputEvent::ScreenChanged);
    d.ScreenSize(w, h);
    EXPECT_EQ(w * 10 + h, 62);
    ASSERT_EQ(d.Monitors().size(), 1u);
    EXPECT_EQ(d.Monitors()[0].right, 6);
    ASSERT_EQ(d.Presented().width, 6);
    // Column 3 of row 1 exists in both the old 4 by 3 and the new 6 by 2 picture, so it survives;
    // column 5 is new and starts at zero.
    EXPECT_EQ(d.Presented().at(3, 1), 0xABCDEFu) << "what was shown stays where it fits";
    EXPECT_EQ(d.Presented().at(5, 1), 0u);
    EXPECT_TRUE(d.Unrun().empty());
}
