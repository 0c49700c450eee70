/*
 * One record, built on the first call, serves the whole process.
 */
#include "kernel/FaultInjection.h"

namespace platform {

FaultInjection& Faults() {
    static FaultInjection faults;
    return faults;
}

}  // namespace platform
