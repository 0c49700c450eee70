// The saver's settings as a screen-saver host gives them on the command line, in the words
// that ruvadidav.xml offers xscreensaver's settings program. They count for that run only,
// over control.ini's: the overlay holds them, nothing is written.
#pragma once

#include <string>

#include "kernel/ProfileOverlay.h"

// Takes every word after argv[0] as a host's option into overlay. The saver's own "/s",
// "-s" or "s" may stand among them. False, with a message in error, for any other word or a
// value that is not a whole number within the setting's bounds: the settings dialog cannot
// take input in a host's window, so nothing else is run there.
bool ParseHostOptions(int argc, char** argv, platform::ProfileOverlay& overlay, std::string& error);

// A small window (a settings program's preview) has room for smaller spheres only: the
// sizes are limited so that no sphere's radius is more than a third of the shorter side.
void LimitSizesToWindow(int width, int height, platform::ProfileOverlay& overlay);
