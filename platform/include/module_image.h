// The module image that the build embeds in each executable (see cmake/EmbedModule.cmake).
#pragma once

#include <cstddef>

#include "task.h"

extern const unsigned char ruva_module_resources[];
extern const size_t ruva_module_resources_size;
extern const char ruva_module_definition[];

inline platform::ModuleImage EmbeddedModule() {
    return {ruva_module_resources, ruva_module_resources_size, ruva_module_definition};
}
