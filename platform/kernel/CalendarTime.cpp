// The calendar clock comes from the driver, so that a headless run sets it.
#include "kernel/TaskState.h"
#include "winapi.h"

LONG GetCalendarTime(void) { return static_cast<LONG>(platform::CurrentDriver().CalendarTime()); }
