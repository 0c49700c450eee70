/*
 * Splits a display name at its last colon and, for a local one, tries the display's Unix socket,
 * first under its abstract name and then as a file. The errno values of the two attempts decide
 * the result, which Why turns into words. No X protocol is spoken, so Reached means only that a
 * socket accepted the connection.
 */
#include "drivers/x11/XConnectionProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Connects a Unix socket to path, abstract when the path starts with a zero byte; the errno.
int ConnectTo(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    size_t length = std::min(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.data(), length);
    // The length counts just the path's bytes: in an abstract name trailing zeros are significant
    // and would name another socket.
    int result = connect(fd, reinterpret_cast<sockaddr*>(&address),
                         static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length));
    // Taken before close, which may change errno.
    int error = result == 0 ? 0 : errno;
    close(fd);
    return error;
}

}  // namespace

XConnectionProbe::Result XConnectionProbe::Probe(const std::string& name) {
    size_t colon = name.rfind(':');
    if (colon == std::string::npos || colon + 1 >= name.size()) return Result::Malformed;
    std::string host = name.substr(0, colon);
    std::string number = name.substr(colon + 1);
    // Drops the screen: ":0.1" leaves "0"; without a dot, find gives npos and the number stays
    // whole.
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return Result::Malformed;
    if (!host.empty() && host != "unix") return Result::Remote;
    const std::string path = "/tmp/.X11-unix/X" + number;
    // The server listens in the abstract namespace too; either answers for it.
    int abstractError = ConnectTo(std::string(1, '\0') + path);
    if (abstractError == 0) return Result::Reached;
    int fileError = ConnectTo(path);
    if (fileError == 0) return Result::Reached;
    // An abstract name that nobody has bound answers ECONNREFUSED, not ENOENT, so with no socket
    // file either, nothing listens.
    if (fileError == ENOENT && abstractError == ECONNREFUSED) return Result::NoServer;
    return fileError == ECONNREFUSED || abstractError == EAGAIN ? Result::Refused : Result::NoServer;
}

std::string XConnectionProbe::Why(const std::string& name) {
    switch (Probe(name)) {
        case Result::NoServer: return "no X server runs on display " + name;
        case Result::Refused: return "the X server on display " + name + " refused the connection";
        case Result::Reached:
            return "the X server on display " + name +
                   " would not take us (not authorized, or it has all the clients it takes)";
        case Result::Remote: return "the X server at " + name + " could not be reached";
        case Result::Malformed: return "DISPLAY=" + name + " names no display";
    }
    return "the display " + name + " did not open";
}

}  // namespace platform
