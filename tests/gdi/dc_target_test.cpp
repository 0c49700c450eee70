// A device context draws into whatever target it is given: a surface, an origin and a clip,
// with no window behind them. What it changed it reports to the target, inside the clip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gdi/DcTable.h"
#include "support/RecordingTask.h"

using namespace testbody;
using platform::DcTable;
using platform::DcTarget;
using platform::Pixels;
using platform::ScreenRect;
using platform::testing::Scenario;

namespace {

// A plain surface of 40x30 pixels with device point (0, 0) at (10, 5) and a clip of two
// separate bands, so that drawing across the gap between them shows whether the clip holds.
class Canvas : public DcTarget {
public:
    Canvas() {
        surface.width = 40;
        surface.height = 30;
        surface.data.assign(40 * 30, kPaper);
    }
    bool Resolve(View& view) override {
        if (gone) return false;
        view.surface = &surface;
        view.originX = 10;
        view.originY = 5;
        view.clip = &clip;
        view.bounds = {0, 0, 40, 20};
        return true;
    }
    void Touched(const ScreenRect& area) override { touched.push_back(area); }

    static constexpr uint32_t kPaper = 0x123456;
    Pixels surface;
    std::vector<ScreenRect> clip{{0, 0, 40, 8}, {0, 12, 40, 20}};
    std::vector<ScreenRect> touched;
    bool gone = false;
};

}  // namespace

TEST(DcTarget, DrawsAtTheTargetsOriginInsideItsClipAndReportsWhatItChanged) {
    Scenario s;
    RunBody(s, [] {
        auto owned = std::make_unique<Canvas>();
        Canvas& canvas = *owned;
        HDC dc = DcTable::Get().Acquire(std::move(owned));
        ASSERT_NE(dc, 0);
        // Device (0, 0)-(20, 30) is surface (10, 5)-(30, 35): it crosses both bands and the gap.
        RECT box{0, 0, 20, 30};
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        struct Case {
            int x, y;
            uint32_t expected;
            const char* why;
        } cases[] = {
            {10, 5, 0x000000, "the top-left corner lands at the origin"},
            {29, 7, 0x000000, "the last column and row of the first band"},
            {9, 5, Canvas::kPaper, "left of the origin"},
            {30, 5, Canvas::kPaper, "right of the rectangle"},
            {10, 4, Canvas::kPaper, "above the origin"},
            {15, 10, Canvas::kPaper, "in the gap between the bands"},
            {15, 12, 0x000000, "the second band"},
            {15, 20, Canvas::kPaper, "below the clip"},
        };
        for (const Case& c : cases) EXPECT_EQ(canvas.surface.at(c.x, c.y), c.expected) << c.why;
        ASSERT_FALSE(canvas.touched.empty());
        for (const ScreenRect& r : canvas.touched) {
            EXPECT_GE(r.left, 10);
            EXPECT_GE(r.top, 5);
            EXPECT_LE(r.right, 30);
            EXPECT_LE(r.bottom, 20) << "what was changed is reported inside the clip's bounds only";
        }
        EXPECT_TRUE(DcTable::Get().Release(dc));
    });
}

TEST(DcTarget, ATargetThatCannotBeDrawnTakesNoDrawing) {
    Scenario s;
    RunBody(s, [] {
        auto owned = std::make_unique<Canvas>();
        Canvas& canvas = *owned;
        canvas.gone = true;
        HDC dc = DcTable::Get().Acquire(std::move(owned));
        RECT all{-100, -100, 100, 100};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        TextOut(dc, 0, 0, "text", 4);
        EXPECT_EQ(canvas.surface.data, std::vector<uint32_t>(40 * 30, Canvas::kPaper));
        EXPECT_TRUE(canvas.touched.empty());
        EXPECT_TRUE(DcTable::Get().Release(dc));
        EXPECT_FALSE(DcTable::Get().Release(dc)) << "a released context is gone";
    });
    EXPECT_EQ(s.Live().Total(), 0) << s.Live().Describe();
}
