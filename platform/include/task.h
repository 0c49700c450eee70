// Start-up of a task: what an executable's main() uses to boot the platform and run the
// program's entry point. The program itself never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "winapi.h"

namespace platform {

class Driver;

// The program's entry point, called once with the values a new task gets.
typedef int16_t (*TaskEntry)(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int16_t showCommand);

// One exported procedure of the module: its name in the module definition and its address.
struct ModuleEntry {
    const char* name;
    FARPROC address;
};

// The module as the executable embeds it: the compiled resource file, the module
// definition text and the addresses of the procedures that the definition exports.
struct ModuleImage {
    const unsigned char* resources = nullptr;
    size_t resourcesSize = 0;
    const char* moduleDefinition = nullptr;
    const ModuleEntry* exports = nullptr;
    size_t exportCount = 0;
};

// Joins argv[1..] with single blanks: the command tail of the task.
std::string CommandTail(int argc, char** argv);
// True when the tail asks for the saver: "/s", "-s" or "s", in any case.
bool AsksForSaverMode(const std::string& tail);

// Boots the platform on the given driver, runs entry with the command tail and returns its
// result as the exit code. The driver outlives the call.
int RunTask(Driver& driver, const ModuleImage& module, TaskEntry entry, const std::string& commandTail);

}  // namespace platform
