// What showing the saver's picture costs on a real X display: presenting the rectangle of
// one large sphere (402 x 402, the largest the saver draws at its default sizes) against
// presenting the whole 1920 x 1080 screen, through the SDL driver's window surface. The
// driver presents only what changed; the ratio says what that saves.
//   scripts/xserver.sh --screen 1920x1080x24 build/bench/present
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "drivers/sdl/SdlDriver.h"

namespace {

constexpr int kSphere = 402;

platform::Driver* gDriver = nullptr;
platform::Pixels gScreen;

// Two pictures in turn, so that every present really changes what the server shows.
void Repaint(int round) {
    uint32_t colour = round % 2 ? 0x3060C0u : 0xC06030u;
    for (uint32_t& p : gScreen.data) p = colour;
}

void Present(benchmark::State& state, platform::ScreenRect rect) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Repaint(++round);
        state.ResumeTiming();
        gDriver->Present(gScreen, rect);
    }
    state.SetItemsProcessed(state.iterations());
}

void PresentSphere(benchmark::State& state) {
    int left = (gScreen.width - kSphere) / 2, top = (gScreen.height - kSphere) / 2;
    Present(state, {left, top, left + kSphere, top + kSphere});
}

void PresentScreen(benchmark::State& state) { Present(state, {0, 0, gScreen.width, gScreen.height}); }

// The usual table, then the one figure that matters: whole screen over one sphere.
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
        auto sphere = times_.find("present_sphere"), screen = times_.find("present_screen");
        if (sphere == times_.end() || screen == times_.end() || sphere->second <= 0) return;
        std::printf("\nscreen %dx%d: presenting it whole costs %.1f times presenting one %dx%d sphere\n",
                    gScreen.width, gScreen.height, screen->second / sphere->second, kSphere, kSphere);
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
    std::unique_ptr<platform::Driver> driver = platform::MakeSdlDriver({});
    if (!driver) return 1;
    driver->Start(platform::DisplayMode::Saver);
    gDriver = driver.get();
    driver->ScreenSize(gScreen.width, gScreen.height);
    if (gScreen.width < kSphere || gScreen.height < kSphere) {
        std::printf("present: skipped, the screen (%dx%d) is smaller than a sphere\n", gScreen.width, gScreen.height);
        return 0;
    }
    gScreen.data.assign(static_cast<size_t>(gScreen.width) * gScreen.height, 0);
    benchmark::RegisterBenchmark("present_sphere", PresentSphere);
    benchmark::RegisterBenchmark("present_screen", PresentScreen);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
