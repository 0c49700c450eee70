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
    FARPROC address = nullptr;  // from the image's table of exports; null when it has none
};

struct Module {
    std::string name;            // NAME of the module definition, e.g. "RUVADIDAV"
    std::string description;     // DESCRIPTION, e.g. "SCRNSAVE :Ruvadidav"
    std::string exeType;         // EXETYPE, e.g. "WINDOWS 3.1"
    bool protectedMode = false;  // PROTMODE
    uint16_t heapSize = 0;       // HEAPSIZE, bytes
    uint16_t stackSize = 0;      // STACKSIZE, bytes
    std::vector<ModuleExport> exports;
    ResourceDirectory resources;
};

// Parses a module definition text (NAME, DESCRIPTION, EXETYPE, PROTMODE, HEAPSIZE,
// STACKSIZE, EXPORTS with "@ordinal"; other statements are read past); false when it is
// malformed: no NAME, an unquoted DESCRIPTION, a size above 65535, an export without an
// ordinal from 1 to 65535, or a name or ordinal exported twice.
bool ParseModuleDefinition(const std::string& text, Module& module);

// The module of the running task.
Module& CurrentModule();
// Reads the image into module; false, with module unchanged, when the image has no valid
// definition or its resources are malformed.
bool LoadModule(const ModuleImage& image, Module& module);
// The address of an export of the current module, by name (in any case) or by ordinal;
// nullptr when it exports no such procedure.
FARPROC FindExport(const char* name);
FARPROC FindExport(uint16_t ordinal);

}  // namespace platform
