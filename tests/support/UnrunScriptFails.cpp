// Every test program of the suite links this: a scenario whose script did not run to the
// end fails the test that ran it, naming the first item that never ran. A check scheduled
// after the task ended would otherwise pass by never being made.
#include <gtest/gtest.h>

#include "testing/Scenario.h"

namespace {

void FailTheTest(const std::string& message) { ADD_FAILURE() << message; }

const bool installed = (platform::testing::Scenario::ReportUnrunTo(FailTheTest), true);

}  // namespace
