// Runs the saver as a task on the headless platform, for the scenario tests.
#pragma once

#include <string>

#include "framework/Frame.h"
#include "module_image.h"
#include "testing/Scenario.h"

namespace saver_test {

using platform::testing::Button;
using platform::testing::Scenario;
using platform::testing::ScenarioOptions;

inline int RunSaver(Scenario& scenario, const std::string& commandLine) {
    return scenario.Run(SaverMain, EmbeddedModule(), commandLine);
}

inline std::string SaverSection(const std::string& body) { return "[ScreenSaver.Ruvadidav]\n" + body; }

inline HWND SaverWindow() { return FindWindow("WindowsScreenSaverClass", nullptr); }

}  // namespace saver_test
