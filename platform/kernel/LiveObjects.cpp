/*
 * Adds up and prints the running task's object counts. Total and Describe each list the counters
 * by hand, so a new one must be added to both.
 */
#include "kernel/LiveObjects.h"

#include "kernel/Current.h"

namespace platform {

int LiveObjects::Total() const {
    return windows + classes + dcs + pens + brushes + fonts + timers + procInstances + hooks + captures;
}

std::string LiveObjects::Describe() const {
    const std::pair<const char*, int> counts[] = {
        {"windows", windows}, {"classes", classes},   {"dcs", dcs},       {"pens", pens},
        {"brushes", brushes}, {"fonts", fonts},       {"timers", timers}, {"procInstances", procInstances},
        {"hooks", hooks},     {"captures", captures},
    };
    std::string text;
    for (const auto& [name, count] : counts) {
        if (count == 0) continue;
        // Only printed counts get a separator: pens 2 and timers 1 give "pens=2 timers=1".
        if (!text.empty()) text += ' ';
        text += name;
        text += '=';
        text += std::to_string(count);
    }
    return text;
}

LiveObjects& Live() { return Current<LiveObjects>::Get(); }

}  // namespace platform
