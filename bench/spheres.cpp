// One sphere of the saver: a stack of concentric discs from radius r down to 1, each a
// colour of its own, on a 1920 x 1080 surface. Measured four ways in one run, and reported
// as ratios between them:
//   gdi     through the platform's drawing calls on a window (brush made, selected, used
//           for one disc and deleted, as the sphere painter does);
//   raster  the rasterizer's Ellipse directly;
//   cairo   cairo filling the same discs without antialiasing on an image surface;
//   memset  writing as many bytes as the discs cover: the floor no painter can beat.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "drivers/Driver.h"
#include "gdi/Raster.h"

#if __has_include("testing/Scenario.h")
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

platform::Pixels Surface() {
    platform::Pixels p;
    p.width = kWidth;
    p.height = kHeight;
    p.data.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    return p;
}

void Raster(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::Pixels surface = Surface();
    const platform::ScreenRect clip{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        for (int k = r; k >= 1; --k) platform::raster::Ellipse(surface, DiscBox(k), true, DiscColour(k), false, 0, clip);
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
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

// The bytes each disc covers, counted from the rasterizer's own discs.
std::vector<size_t> DiscBytes(int r) {
    std::vector<size_t> bytes;
    platform::Pixels surface = Surface();
    for (int k = r; k >= 1; --k) {
        std::fill(surface.data.begin(), surface.data.end(), 0);
        platform::raster::Ellipse(surface, DiscBox(k), true, 1, false, 0, {0, 0, kWidth, kHeight});
        size_t n = 0;
        for (uint32_t v : surface.data) n += v;
        bytes.push_back(n * sizeof(uint32_t));
    }
    return bytes;
}

void Memset(benchmark::State& state) {
    const std::vector<size_t> bytes = DiscBytes(static_cast<int>(state.range(0)));
    platform::Pixels surface = Surface();
    for (auto _ : state) {
        int k = 0;
        for (size_t n : bytes) std::memset(surface.data.data(), ++k, n);
        benchmark::DoNotOptimize(surface.data.data());
        benchmark::ClobberMemory();
    }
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

void Gdi(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    platform::testing::ScenarioOptions screen;
    screen.width = kWidth;
    screen.height = kHeight;
    platform::testing::Scenario s(screen);
    s.At(1, [&] {
        HWND hwnd = benchWindow;
        HDC dc = GetDC(hwnd);
        SelectObject(dc, GetStockObject(NULL_PEN));
        for (auto _ : state) {
            for (int k = r; k >= 1; --k) {
                HBRUSH brush = CreateSolidBrush(DiscColour(k));
                HGDIOBJ previous = SelectObject(dc, brush);
                Ellipse(dc, kCentreX - k, kCentreY - k, kCentreX + k, kCentreY + k);
                SelectObject(dc, previous);
                DeleteObject(brush);
            }
        }
        ReleaseDC(hwnd, dc);
    });
    s.Run(BenchEntry, {}, "");
}
#endif

// Prints the usual table, then the ratios between the ways of painting the same sphere.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // cairo/gdi is the goal (at least 2 at radius 201); gdi/raster is what the drawing
        // calls add over the rasterizer; raster/memset how far the discs are from a plain fill.
        std::printf("\ntime ratios per sphere\n");
        std::printf("%8s %12s %14s %12s %15s\n", "radius", "cairo/gdi", "cairo/raster", "gdi/raster", "raster/memset");
        for (int r : kRadii) {
            std::printf("%8d %12s %14s %12s %15s\n", r, Ratio("cairo", "gdi", r).c_str(), Ratio("cairo", "raster", r).c_str(),
                        Ratio("gdi", "raster", r).c_str(), Ratio("raster", "memset", r).c_str());
        }
    }

private:
    // The time of sphere_a/r over that of sphere_b/r, or "-" when one did not run.
    std::string Ratio(const char* a, const char* b, int r) const {
        char nameA[64], nameB[64];
        std::snprintf(nameA, sizeof nameA, "sphere_%s/%d", a, r);
        std::snprintf(nameB, sizeof nameB, "sphere_%s/%d", b, r);
        const auto x = times_.find(nameA), y = times_.find(nameB);
        if (x == times_.end() || y == times_.end() || y->second <= 0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", x->second / y->second);
        return text;
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (int r : kRadii) {
        benchmark::RegisterBenchmark("sphere_raster", Raster)->Arg(r);
        benchmark::RegisterBenchmark("sphere_cairo", Cairo)->Arg(r);
        benchmark::RegisterBenchmark("sphere_memset", Memset)->Arg(r);
#ifdef RUVA_BENCH_GDI
        benchmark::RegisterBenchmark("sphere_gdi", Gdi)->Arg(r);
#endif
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
