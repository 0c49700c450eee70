// The module a task runs: its identity from the module definition and its resources.
#pragma once

#include <string>
#include <vector>

#include "kernel/Resources.h"
#include "task.h"

namespace platform {

struct ModuleExport {
    std::string name;
    uint16_t ordinal = 0;
};

struct Module {
    std::string name;         // NAME of the module definition, e.g. "RUVADIDAV"
    std::string description;  // DESCRIPTION, e.g. "SCRNSAVE :Ruvadidav"
    std::vector<ModuleExport> exports;
    ResourceDirectory resources;
};

// Parses a module definition text (NAME, DESCRIPTION, EXPORTS with "@ordinal"); false when
// it is malformed.
bool ParseModuleDefinition(const std::string& text, Module& module);

// The module of the running task. LoadModule replaces it.
Module& CurrentModule();
bool LoadModule(const ModuleImage& image);

}  // namespace platform
