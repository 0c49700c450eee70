/*
 * Each function prints one stderr line naming the service and then aborts, so control never
 * returns to the caller.
 */
#include "kernel/Current.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void NoTaskFor(const char* service) {
    std::fprintf(stderr, "platform: %s used while no task runs\n", service);
    std::abort();
}

void TaskAlreadyRuns(const char* service) {
    std::fprintf(stderr, "platform: a task started while another runs (%s)\n", service);
    std::abort();
}

}  // namespace platform
