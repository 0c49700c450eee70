// One sphere of the saver: a stack of concentric discs from radius r down to 1, each a
// colour of its own, drawn in that order on a 1920 x 1080 surface. Measured in one run, and
// reported as ratios between them:
//   gdi        through the platform's drawing calls on a window (brush made, selected,
//              used for one disc and deleted, as the sphere painter does), then a read of
//              a pixel, which paints the discs that the context held back;
//   immediate  the same calls with holding back off: every disc drawn over the last;
//   reference  the floor: each visible pixel written once with the colour of the last disc
//              over it, from pieces of rows worked out before the clock starts;
//   bytes      each visible pixel's bytes written once, one colour, a row at a time: what
//              no painter of the sphere can beat, colours or not;
//   painter    the held-back figures' painter alone (FigurePainter), on the discs the
//              drawing calls hold back: gdi without the calls;
//   raster     the rasterizer's Ellipse directly, disc over disc;
//   pixman     pixman filling each disc's rows as boxes, disc over disc;
//   cairo      cairo filling the same discs without antialiasing on an image surface.
// All but cairo are checked to leave the very same pixels before they are timed.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gdi/FigurePainter.h"
#include "gdi/Raster.h"

#if __has_include("testing/Scenario.h")
#include "gdi/DcTable.h"
#include "testing/Scenario.h"
#include "winapi.h"
#define RUVA_BENCH_GDI 1
#endif

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kCentreX = 960, kCentreY = 540;
const int kRadii[] = {6, 50, 201};

uint32_t DiscColour(int k) { return static_cast<uint32_t>(k * 0x010305) & 0x00FFFFFFu; }

// The pixels the drawing calls fill for Ellipse(x - k, y - k, x + k, y + k) with the null
// pen: one less in width and height than the box.
platform::ScreenRect DiscBox(int k) { return {kCentreX - k, kCentreY - k, kCentreX + k - 1, kCentreY + k - 1}; }

platform::Pixels Surface(uint32_t colour = 0) {
    platform::Pixels p;
    p.width = kWidth;
    p.height = kHeight;
    p.data.assign(static_cast<size_t>(kWidth) * kHeight, colour);
    return p;
}

// Half the width of disc k's span in row y, as the rasterizer's rule gives it: the box is
// 2k - 1 pixels wide, so in doubled coordinates a pixel's centre is inside when
// dx² + dy² <= (2k - 1)², dx even; -1 when the row misses the disc.
int HalfSpan(int k, int y) {
    const int w = 2 * k - 1, dy = 2 * (y - kCentreY + 1);
    const int q = w * w - dy * dy;
    if (y < kCentreY - k || y >= kCentreY + k - 1 || q < 0) return -1;
    int d = static_cast<int>(std::sqrt(static_cast<double>(q)));
    return (d & ~1) / 2;
}

// The floor: each visible pixel written once, and nothing else done. The geometry is worked
// out before the clock starts: in each row, from the outermost disc that reaches it
// inwards, the pieces of each disc that the next smaller one leaves, left and right.
struct Piece {
    int row, left, right, length, disc;  // pixels [left, left + length) and [right, right + length)
};

std::vector<Piece> Pieces(int r) {
    std::vector<Piece> pieces;
    for (int y = kCentreY - r; y < kCentreY + r - 1; ++y) {
        int outer = HalfSpan(r, y);
        for (int k = r; k >= 1 && outer >= 0; --k) {
            const int inner = k > 1 ? HalfSpan(k - 1, y) : -1;
            // The span of half-width e is [x - 1 - e, x - 1 + e]; the innermost disc of a
            // row is its middle piece, once.
            if (inner < 0) {
                pieces.push_back({y, kCentreX - 1 - outer, kCentreX - 1 - outer, 2 * outer + 1, k});
            } else if (outer > inner) {
                pieces.push_back({y, kCentreX - 1 - outer, kCentreX + inner, outer - inner, k});
            }
            outer = inner;
        }
    }
    return pieces;
}

void ReferenceSphere(platform::Pixels& surface, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        uint32_t* row = surface.data.data() + static_cast<size_t>(p.row) * kWidth;
        const uint32_t c = DiscColour(p.disc);
        for (int i = 0; i < p.length; ++i) row[p.left + i] = c;
        if (p.right != p.left)
            for (int i = 0; i < p.length; ++i) row[p.right + i] = c;
    }
}

void RasterSphere(platform::Pixels& surface, int r) {
    const platform::ScreenRect clip{0, 0, kWidth, kHeight};
    for (int k = r; k >= 1; --k) platform::raster::Ellipse(surface, DiscBox(k), true, DiscColour(k), false, 0, clip);
}

// Each disc's rows as boxes for pixman.
std::vector<std::vector<pixman_box32_t>> DiscRows(int r) {
    std::vector<std::vector<pixman_box32_t>> discs;
    for (int k = r; k >= 1; --k) {
        std::vector<pixman_box32_t> rows;
        for (int y = kCentreY - k; y < kCentreY + k - 1; ++y)
            if (int e = HalfSpan(k, y); e >= 0) rows.push_back({kCentreX - 1 - e, y, kCentreX + e, y + 1});
        discs.push_back(rows);
    }
    return discs;
}

void PixmanSphere(pixman_image_t* image, const std::vector<std::vector<pixman_box32_t>>& discs, int r) {
    for (int k = r; k >= 1; --k) {
        const uint32_t c = DiscColour(k);
        const pixman_color_t colour{static_cast<uint16_t>((c >> 16 & 255) * 257),
                                    static_cast<uint16_t>((c >> 8 & 255) * 257), static_cast<uint16_t>((c & 255) * 257),
                                    0xFFFF};
        const std::vector<pixman_box32_t>& rows = discs[static_cast<size_t>(r - k)];
        pixman_image_fill_boxes(PIXMAN_OP_SRC, image, &colour, static_cast<int>(rows.size()), rows.data());
    }
}

// Whether two pictures agree in every pixel's colour.
bool Same(const platform::Pixels& a, const platform::Pixels& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (size_t i = 0; i < a.data.size(); ++i)
        if ((a.data[i] ^ b.data[i]) & 0x00FFFFFFu) return false;
    return true;
}

platform::Pixels Expected(int r, uint32_t ground) {
    platform::Pixels p = Surface(ground);
    ReferenceSphere(p, Pieces(r));
    return p;
}

void Reference(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::Pixels surface = Surface(), overdrawn = Surface();
    const std::vector<Piece> pieces = Pieces(r);
    RasterSphere(overdrawn, r);
    ReferenceSphere(surface, pieces);
    if (!Same(surface, overdrawn)) state.SkipWithError("the reference's sphere differs from the rasterizer's");
    for (auto _ : state) {
        ReferenceSphere(surface, pieces);
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
}

void Bytes(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::Pixels surface = Surface();
    for (auto _ : state) {
        for (int y = kCentreY - r; y < kCentreY + r - 1; ++y) {
            const int e = HalfSpan(r, y);
            uint32_t* row = surface.data.data() + static_cast<size_t>(y) * kWidth;
            std::fill(row + kCentreX - 1 - e, row + kCentreX + e, DiscColour(r));
        }
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
}

void Raster(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::Pixels surface = Surface();
    for (auto _ : state) {
        RasterSphere(surface, r);
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
}

void Painter(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::Pixels surface = Surface();
    std::vector<platform::raster::Figure> discs;
    for (int k = r; k >= 1; --k) discs.push_back({platform::raster::Figure::Ellipse, DiscBox(k), DiscColour(k)});
    const platform::ScreenRect clip{0, 0, kWidth, kHeight};
    platform::raster::FigurePainter painter;
    painter.Paint(surface, discs, clip);
    if (!Same(surface, Expected(r, 0))) state.SkipWithError("the painter's sphere differs from the reference");
    for (auto _ : state) {
        painter.Paint(surface, discs, clip);
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
}

void Pixman(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::Pixels surface = Surface();
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, surface.data.data(),
                                                     kWidth * static_cast<int>(sizeof(uint32_t)));
    const auto discs = DiscRows(r);
    PixmanSphere(image, discs, r);
    if (!Same(surface, Expected(r, 0))) state.SkipWithError("pixman's sphere differs from the reference");
    for (auto _ : state) {
        PixmanSphere(image, discs, r);
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(image);
}

void Cairo(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        for (int k = r; k >= 1; --k) {
            const uint32_t c = DiscColour(k);
            cairo_set_source_rgb(cr, (c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0);
            // The disc of the box [x - k, x + k - 1): pixel corners at whole numbers, so the
            // centre of the box lies half a pixel up and left of (x, y).
            cairo_arc(cr, kCentreX - 0.5, kCentreY - 0.5, k - 0.5, 0, 2 * 3.14159265358979323846);
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

#ifdef RUVA_BENCH_GDI
HWND benchWindow = 0;  // the task's window, made by BenchEntry

LRESULT BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A small task: a popup window of the screen's size, then the message loop until the
// scenario ends the task.
int16_t BenchEntry(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
    WNDCLASS wc{};
    wc.lpfnWndProc = BenchWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "SphereBench";
    if (!RegisterClass(&wc)) return 1;
    HWND hwnd = CreateWindow("SphereBench", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, nullptr);
    if (hwnd == 0) return 1;
    benchWindow = hwnd;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
}

void GdiSphere(HDC dc, int r) {
    for (int k = r; k >= 1; --k) {
        const uint32_t c = DiscColour(k);
        HBRUSH brush = CreateSolidBrush(RGB(c >> 16 & 255, c >> 8 & 255, c & 255));
        HGDIOBJ previous = SelectObject(dc, brush);
        Ellipse(dc, kCentreX - k, kCentreY - k, kCentreX + k, kCentreY + k);
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
    // A read: whatever the context held back is on the surface before it returns.
    benchmark::DoNotOptimize(GetPixel(dc, kCentreX, kCentreY));
}

void Gdi(benchmark::State& state, bool holdBack) {
    const int r = static_cast<int>(state.range(0));
    platform::testing::ScenarioOptions screen;
    screen.width = kWidth;
    screen.height = kHeight;
    platform::testing::Scenario s(screen);
    s.At(1, [&] {
        platform::DcTable::Get().Figures().SetDeferring(holdBack);
        HWND hwnd = benchWindow;
        HDC dc = GetDC(hwnd);
        SelectObject(dc, GetStockObject(NULL_PEN));
        const platform::Pixels& before = s.Screen();
        const platform::Pixels expected = Expected(r, before.at(0, 0));
        GdiSphere(dc, r);
        if (!Same(s.Screen(), expected)) state.SkipWithError("the drawing calls' sphere differs from the reference");
        for (auto _ : state) GdiSphere(dc, r);
        ReleaseDC(hwnd, dc);
    });
    s.Run(BenchEntry, {}, "");
}
#endif

// Prints the usual table, then the ratios between the ways of painting the same sphere.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // gdi/reference and gdi/bytes against the goal (at most 3); immediate/gdi what
        // holding back gains; painter/bytes the painter without the calls. With repetitions,
        // each time is the median of its runs.
        std::printf("\ntime ratios per sphere\n");
        std::printf("%8s %15s %10s %14s %11s %12s %18s %14s\n", "radius", "gdi/reference", "gdi/bytes", "immediate/gdi",
                    "cairo/gdi", "pixman/gdi", "raster/reference", "painter/bytes");
        for (int r : kRadii) {
            std::printf("%8d %15s %10s %14s %11s %12s %18s %14s\n", r, Ratio("gdi", "reference", r).c_str(),
                        Ratio("gdi", "bytes", r).c_str(), Ratio("immediate", "gdi", r).c_str(),
                        Ratio("cairo", "gdi", r).c_str(), Ratio("pixman", "gdi", r).c_str(),
                        Ratio("raster", "reference", r).c_str(), Ratio("painter", "bytes", r).c_str());
        }
    }

private:
    // The time of sphere_a/r over that of sphere_b/r, or "-" when one did not run.
    std::string Ratio(const char* a, const char* b, int r) const {
        char nameA[64], nameB[64];
        std::snprintf(nameA, sizeof nameA, "sphere_%s/%d", a, r);
        std::snprintf(nameB, sizeof nameB, "sphere_%s/%d", b, r);
        const double over = Time(nameA), under = Time(nameB);
        if (over <= 0 || under <= 0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", over / under);
        return text;
    }
    // The median of a benchmark's runs, or 0 when it did not run.
    double Time(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        const auto t = times_.find(name);
        return t == times_.end() ? 0 : Median(t->second);
    }
    static double Median(std::vector<double> times) {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    for (int r : kRadii) {
        benchmark::RegisterBenchmark("sphere_reference", Reference)->Arg(r);
        benchmark::RegisterBenchmark("sphere_bytes", Bytes)->Arg(r);
        benchmark::RegisterBenchmark("sphere_painter", Painter)->Arg(r);
        benchmark::RegisterBenchmark("sphere_raster", Raster)->Arg(r);
        benchmark::RegisterBenchmark("sphere_pixman", Pixman)->Arg(r);
        benchmark::RegisterBenchmark("sphere_cairo", Cairo)->Arg(r);
#ifdef RUVA_BENCH_GDI
        benchmark::RegisterBenchmark("sphere_gdi", Gdi, true)->Arg(r);
        benchmark::RegisterBenchmark("sphere_immediate", Gdi, false)->Arg(r);
#endif
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
