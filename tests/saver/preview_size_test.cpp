// The preview program's --size: a screen whose far edge, plus the largest sphere's radius,
// no longer fits 16-bit coordinates is refused with a message before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each case starts the preview program through a shell, with stderr folded into stdout, and brings
// its exit code and text back as an Outcome. An accepted size must end with 0 and leave the image
// file; a refused one must end with 2, print the expected range and leave no file. The child
// inherits the environment, so the test sets the Windows directory before the first run.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome RunPreview(const std::string& arguments) {
    Outcome o;
    std::string command = std::string(RUVA_BINARY_DIR) + "/ruvadidav-preview " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) o.output += buffer;
    int status = pclose(pipe);
    // A shell that did not exit normally leaves -1, which matches neither the 0 nor the 2 the
    // cases expect.
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    return o;
}

TEST(PreviewSize, SidesPastWhatSixteenBitCoordinatesHoldAreRefused) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ruva-preview-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "p.png").string();
    setenv("RUVADIDAV_WINDOWS_DIR", dir.string().c_str(), 1);
    // With 200 as the largest radius the limit is 32767 - 200 = 32567; 32568 + 200 = 32768 no
    // longer fits a signed 16-bit number.
    const struct {
        const char* size;
        bool accepted;
    } cases[] = {
        {"32567x2", true},   {"2x32567", true}, {"32568x2", false}, {"2x32568", false},
        {"40000x10", false}, {"0x10", false},   {"10x-5", false},   {"65536x65536", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A file left by an accepted case would pass for this one's output.
        std::filesystem::remove(out);
        Outcome o = RunPreview(std::string("--size ") + c.size + " --ms 0 --out " + out);
        if (c.accepted) {
            EXPECT_EQ(o.exitCode, 0) << o.output;
            EXPECT_TRUE(std::filesystem::exists(out));
        } else {
            EXPECT_EQ(o.exitCode, 2);
            EXPECT_NE(o.output.find("bad --size (want WxH, each 1 to 32567"), std::string::npos) << o.output;
            EXPECT_FALSE(std::filesystem::exists(out)) << "nothing ran";
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
