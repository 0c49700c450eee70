// What showing the saver's picture costs on a real X display, in the client's processor
// time: the rectangle of one large sphere (402 x 402, the largest the saver draws at its
// default sizes) and the whole screen, from the saver's surface in the driver's shared
// memory (XShmPutImage where it is, then the driver's next wait, whose round trip sends
// it) and through the socket (XPutImage, as on a server without MIT-SHM or a remote one),
// and the screen's clear as one fill. The reference is a bare XShmPutImage of the sphere's
// rectangle from a segment of its own, on a connection and window of its own, flushed.
// Ratios of one run:
//   scripts/xserver.sh --screen 1920x1080x24 build/bench/present
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "drivers/sdl/SdlDriver.h"
#include "drivers/x11/XBareClient.h"
#include "drivers/x11/XShmSegment.h"

namespace {

constexpr int kSphere = 402;

platform::Pixels gScreen;

// Two pictures in turn, so that every present really changes what the server shows.
void Repaint(int round) {
    uint32_t colour = round % 2 ? 0x3060C0u : 0xC06030u;
    for (uint32_t& p : gScreen.data) p = colour;
}

platform::ScreenRect SphereRect() {
    int left = (gScreen.width - kSphere) / 2, top = (gScreen.height - kSphere) / 2;
    return {left, top, left + kSphere, top + kSphere};
}

std::unique_ptr<platform::Driver> Saver(bool shared) {
    platform::XShmSegment::Allow(shared);
    std::unique_ptr<platform::Driver> driver = platform::MakeSdlDriver({});
    if (driver) driver->Start(platform::DisplayMode::Saver);
    return driver;
}

void Present(benchmark::State& state, bool shared, bool whole) {
    auto driver = Saver(shared);
    if (!driver) return state.SkipWithError("no driver");
    // The saver's surface: a whole-screen picture in the memory the driver lends.
    gScreen.data = platform::PixelData(gScreen.data.begin(), gScreen.data.end(),
                                       platform::PixelAllocator<uint32_t>(driver->ScreenMemory()));
    if (shared && !driver->ScreenMemory()) return state.SkipWithError("no shared memory");
    platform::ScreenRect rect = whole ? platform::ScreenRect{0, 0, gScreen.width, gScreen.height} : SphereRect();
    platform::InputEvent event;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Repaint(++round);
        state.ResumeTiming();
        driver->Present(gScreen, rect);
        driver->WaitEvent(driver->NowMs(), event);
    }
    state.SetItemsProcessed(state.iterations());
    gScreen.data = platform::PixelData(gScreen.data.begin(), gScreen.data.end());
}

// XShmPutImage of the sphere's rectangle from a segment of that size, in a window over the
// whole screen, on a connection of its own; no driver, no platform. Flushed only, or with
// the round trip after which the segment may be drawn on again.
void Reference(benchmark::State& state, bool sync) {
    platform::XShmSegment::Allow(true);
    platform::XBareClient client(kSphere, kSphere);
    if (!client.Usable()) return state.SkipWithError("no shared memory");
    platform::ScreenRect r = SphereRect();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill_n(client.Pixels(), kSphere * kSphere, ++round % 2 ? 0x3060C0u : 0xC06030u);
        client.Sync();  // the last put is read before the segment changes
        state.ResumeTiming();
        client.Put(r.left, r.top, sync);
    }
    state.SetItemsProcessed(state.iterations());
}

void Fill(benchmark::State& state) {
    auto driver = Saver(true);
    if (!driver) return state.SkipWithError("no driver");
    int round = 0;
    for (auto _ : state) driver->Fill({0, 0, gScreen.width, gScreen.height}, ++round % 2 ? 0 : 0x102030);
}

// The usual table, then the ratios that matter, in processor time of this process.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [this](const char* a, const char* b, const char* what) {
            auto x = times_.find(a), y = times_.find(b);
            if (x == times_.end() || y == times_.end() || y->second <= 0) return;
            std::printf("%-58s %6.2f\n", what, x->second / y->second);
        };
        std::printf("\nscreen %dx%d, client processor time:\n", gScreen.width, gScreen.height);
        ratio("present_sphere_shared", "reference_sphere_put",
              "one sphere: present over a bare XShmPutImage (goal <= 2)");
        ratio("present_sphere_shared", "reference_sphere_put_sync", "one sphere: present over XShmPutImage and XSync");
        ratio("present_sphere_socket", "present_sphere_shared", "one sphere: XPutImage over XShmPutImage");
        ratio("present_screen_socket", "present_screen_shared", "whole screen: XPutImage over XShmPutImage");
        ratio("present_screen_shared", "present_sphere_shared", "shared memory: the whole screen over one sphere");
        ratio("present_screen_shared", "fill_screen", "the whole screen's pixels over one fill of it");
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!platform::DisplayAvailable()) {
        std::printf("present: skipped, no display (run it under scripts/xserver.sh)\n");
        return 0;
    }
    {
        auto probe = platform::MakeSdlDriver({});
        if (!probe) return 1;
        probe->Start(platform::DisplayMode::Saver);
        probe->ScreenSize(gScreen.width, gScreen.height);
    }
    if (gScreen.width < kSphere || gScreen.height < kSphere) {
        std::printf("present: skipped, the screen (%dx%d) is smaller than a sphere\n", gScreen.width, gScreen.height);
        return 0;
    }
    gScreen.data.assign(static_cast<size_t>(gScreen.width) * gScreen.height, 0);
    benchmark::RegisterBenchmark("present_sphere_shared", Present, true, false);
    benchmark::RegisterBenchmark("present_sphere_socket", Present, false, false);
    benchmark::RegisterBenchmark("present_screen_shared", Present, true, true);
    benchmark::RegisterBenchmark("present_screen_socket", Present, false, true);
    benchmark::RegisterBenchmark("fill_screen", Fill);
    benchmark::RegisterBenchmark("reference_sphere_put", Reference, false);
    benchmark::RegisterBenchmark("reference_sphere_put_sync", Reference, true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
