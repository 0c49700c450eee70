// Says why an X display cannot be opened, where Xlib says only that it failed: nothing
// listens on that display, the server refused the connection, or it was reached and would
// not take us (no authorization, or as many clients as it takes). Local displays are looked
// at through their socket; a remote one is only named.
#pragma once

#include <string>

namespace platform {

class XConnectionProbe {
public:
    enum class Result { Reached, NoServer, Refused, Remote, Malformed };
    // Connects to the display's socket (and closes it again at once).
    static Result Probe(const std::string& displayName);
    // The words for a display that did not open, after Probe's result.
    static std::string Why(const std::string& displayName);
};

}  // namespace platform
