// Runs the saver as a task on the headless platform, for the scenario tests, and checks what
// every run of a mode must show.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/Frame.h"
#include "module_image.h"
#include "testing/Scenario.h"

namespace saver_test {

using platform::testing::Button;
using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

inline HWND SaverWindow() { return FindWindow("WindowsScreenSaverClass", nullptr); }

// Any command line; the exit code is the caller's to check. For the tests of the entry.
[[nodiscard]] inline int RunSaver(Scenario& scenario, const std::string& commandLine) {
    return scenario.Run(SaverMain, EmbeddedModule(), commandLine);
}

// Saver mode: exit code 0, and the saver window up whenever scripted input comes, so that
// input a saver never saw cannot pass for input it took.
inline void RunSaverMode(Scenario& scenario, const std::string& commandLine = "/s") {
    scenario.BeforeEachInput(
        [&scenario] { EXPECT_NE(SaverWindow(), 0) << "input at " << scenario.Now() << " ms with no saver window"; });
    EXPECT_EQ(RunSaver(scenario, commandLine), 0) << "the exit code of saver mode";
}

// Configuration mode: exit code 1.
inline void RunConfiguration(Scenario& scenario, const std::string& commandLine = "/c") {
    EXPECT_EQ(RunSaver(scenario, commandLine), 1) << "the exit code of configuration mode";
}

// After a run: the saver ended before the session did, and not before the last of its
// script. A saver that ended before its input came, or never ran, was not ended by it.
inline bool InputEndedIt(const Scenario& scenario, uint32_t sessionEnd) {
    return scenario.Now() < sessionEnd && scenario.Now() >= scenario.LastScriptedMs();
}

inline std::string SaverSection(const std::string& body) { return "[ScreenSaver.Ruvadidav]\n" + body; }

}  // namespace saver_test
