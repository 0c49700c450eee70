// The command line as main() takes it: the screen-saver host's words are parsed (the words
// are the input's NUL-separated parts; an input that starts with byte 1 gives its first
// word as $XSCREENSAVER_WINDOW), then, in a host's window, the rest as the host's options,
// else as the command tail from which the entry chooses its mode, run as a task on the
// headless driver until it first waits.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "drivers/headless/HeadlessDriver.h"
#include "drivers/sdl/SdlDriver.h"
#include "framework/Frame.h"
#include "fuzz_check.h"
#include "module_image.h"
#include "task.h"
#include "task/RunTask.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The settings the modes read are those of a Windows directory of the fuzzer's own.
    static char windowsDir[] = "/tmp/ruvadidav-fuzz-XXXXXX";
    if (!mkdtemp(windowsDir)) return 0;
    setenv("RUVADIDAV_WINDOWS_DIR", windowsDir, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    const bool fromEnvironment = !input.empty() && input[0] == '\x01';
    if (fromEnvironment) input.erase(0, 1);
    std::vector<std::string> words{"ruvadidav"};
    for (size_t begin = 0; begin <= input.size();) {
        size_t end = input.find('\0', begin);
        if (end == std::string::npos) end = input.size();
        words.push_back(input.substr(begin, end - begin));
        begin = end + 1;
    }
    if (fromEnvironment && words.size() > 1) {
        setenv("XSCREENSAVER_WINDOW", words[1].c_str(), 1);
        words.erase(words.begin() + 1);
    } else {
        unsetenv("XSCREENSAVER_WINDOW");
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    platform::SdlOptions options;
    std::string error;
    if (!platform::ParseHostArguments(argc, argv.data(), options, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(argc >= 1 && argc <= static_cast<int>(words.size()) && argv[argc] == nullptr);
    if (options.embedded && !options.useRoot) FUZZ_CHECK(options.windowId != 0);
    std::string tail = platform::CommandTail(argc, argv.data());
    platform::TaskOptions taskOptions;
    if (options.embedded) {
        if (!ParseHostOptions(argc, argv.data(), taskOptions.profile, error)) {
            FUZZ_CHECK(!error.empty());
            return 0;
        }
        taskOptions.instanceLock = false;
        tail = "/s";
    }

    platform::HeadlessOptions headless;
    headless.width = 640;
    headless.height = 480;
    headless.endMs = 0;
    platform::HeadlessDriver driver(headless);
    if (options.embedded) LimitSizesToWindow(headless.width, headless.height, taskOptions.profile);
    int code = platform::RunTask(driver, EmbeddedModule(), SaverMain, tail, taskOptions);
    FUZZ_CHECK(code == 0 || code == 1);
    return 0;
}
