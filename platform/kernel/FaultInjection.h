// Failures and stand-ins that a test arranges before it runs a task. Boot leaves these
// alone; the test harness sets and clears them.
#pragma once

#include <string>

#include "winapi.h"

namespace platform {

struct FaultInjection {
    // MakeProcInstance succeeds this many more times, then returns NULL; -1: always succeeds.
    int procInstanceSuccessesLeft = -1;
    bool failRegisterWindowMessage = false;
    bool failSetTimer = false;
    bool failRegisterClass = false;
    bool failCreateWindow = false;
    bool failWinHelp = false;
    // The instance lock file; empty: the per-user, per-display default.
    std::string instanceLockPath;
    // The pen services' "RegisterPenApp", when a test installs a stand-in.
    void (*registerPenApp)(WORD flags, BOOL registering) = nullptr;
};

FaultInjection& Faults();

}  // namespace platform
