// The module image that the build embeds in each executable (see cmake/EmbedModule.cmake).
#pragma once

#include <cstddef>

#include "task.h"

extern const unsigned char ruva_module_resources[];
extern const size_t ruva_module_resources_size;
extern const char ruva_module_definition[];
extern const platform::ModuleEntry ruva_module_exports[];
extern const size_t ruva_module_export_count;

inline platform::ModuleImage EmbeddedModule() {
    return {ruva_module_resources, ruva_module_resources_size, ruva_module_definition, ruva_module_exports,
            ruva_module_export_count};
}
