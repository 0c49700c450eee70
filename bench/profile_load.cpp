// Loading a profile file: GetPrivateProfileString of the last key of a 1 MB and of a 60 MB
// control.ini (the largest a profile may be is 64 MB), in one run. Reading and parsing are
// linear in the file's size when the 60 MB file costs about 60 times the 1 MB one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "winapi.h"

namespace {

const int kMegabytes[] = {1, 60};

// Sections of 50 keys each, like a control.ini that many programs have written to.
std::string ProfileOfSize(size_t size) {
    std::string text;
    text.reserve(size + 64);
    for (int n = 0; text.size() < size; ++n) {
        if (n % 50 == 0) text += "\n[Section" + std::to_string(n / 50) + "]\n";
        text += "Key" + std::to_string(n) + "=some value of a common length\n";
    }
    text += "[Last]\nKey=found\n";
    return text;
}

std::filesystem::path windowsDir;

void Load(benchmark::State& state) {
    const std::string name = std::to_string(state.range(0)) + "mb.ini";
    std::ofstream(windowsDir / name, std::ios::binary) << ProfileOfSize(static_cast<size_t>(state.range(0)) << 20);
    char value[16];
    for (auto _ : state) {
        GetPrivateProfileString("Last", "Key", "", value, sizeof value, name.c_str());
        benchmark::DoNotOptimize(value);
    }
    if (std::string(value) != "found") state.SkipWithError("the last key was not found");
    std::filesystem::remove(windowsDir / name);
}

// Prints the usual table, then the time of the large file over that of the small one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.args] = run.GetAdjustedRealTime();  // by size in MB
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto small = times_.find("1"), large = times_.find("60");
        if (small == times_.end() || large == times_.end() || small->second <= 0) return;
        std::printf("\n60 MB / 1 MB load time: %.1f (linear: about 60)\n", large->second / small->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruva-profile-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    windowsDir = pattern;
    setenv("RUVADIDAV_WINDOWS_DIR", pattern.c_str(), 1);
    for (int mb : kMegabytes)
        benchmark::RegisterBenchmark("profile_load", Load)->Arg(mb)->MinTime(2)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(windowsDir);
    return 0;
}
