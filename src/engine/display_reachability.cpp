/*
 * Checks whether the X11 and Wayland servers named by the environment really accept a connection,
 * each probe being a non-blocking stream socket with a bounded wait. reachableDisplayEnvironment
 * reads the environment, and the DISPLAY and WAYLAND_DISPLAY parsers turn each value into a local
 * socket path or a TCP host and port. Each display whose probe fails is cleared from the result.
 * Socket closes the descriptor on every return path of connects.
 */
#include "engine/display_reachability.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tallyline::engine {

namespace {

// A remote display is given a moment to answer; a local socket answers at once or not.
constexpr int connectTimeoutMs = 2000;

// Owns one descriptor and closes it when it leaves scope; copying is deleted so the descriptor is
// closed exactly once.
class Socket {
public:
    explicit Socket(int descriptor)
        : descriptor_(descriptor)
    { }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Connects without blocking for longer than the timeout; true once the peer accepted.
bool connects(int family, const sockaddr* address, socklen_t length)
{
    const Socket socket(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    if (::connect(socket.get(), address, length) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd waiting{.fd = socket.get(), .events = POLLOUT, .revents = 0};
    // poll reports the socket writable whether the connection succeeded or failed; a return of 0
    // (timeout) or -1 (error) counts as no answer.
    if (::poll(&waiting, 1, connectTimeoutMs) != 1)
        return false;
    int error = 0;
    socklen_t errorLength = sizeof error;
    // SO_ERROR carries the outcome of the pending connect: zero means the peer accepted.
    return ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0;
}

// `abstract`: the Linux abstract namespace, which has no file and starts with a zero byte.
bool localSocketAnswers(const std::string& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // The path plus the leading zero byte of an abstract name, or plus the terminating zero of a
    // file path, must fit in sun_path, hence the >= test.
    if (path.empty() || offset + path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // For "/tmp/.X11-unix/X0" (17 bytes), a file path counts 17 + 1 for its terminator, while an
    // abstract name counts 1 + 17 with no terminator, because its length alone bounds it.
    const auto length
        = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

bool tcpAnswers(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool answered = false;
    // Tries each resolved address in turn and stops at the first that accepts; the list is freed
    // either way.
    for (const addrinfo* candidate = found; candidate && !answered; candidate = candidate->ai_next)
        answered = connects(candidate->ai_family, candidate->ai_addr, candidate->ai_addrlen);
    ::freeaddrinfo(found);
    return answered;
}

// The display number of "[host]:number[.screen]", or nothing for another form.
std::optional<int> displayNumber(const QByteArray& afterColon)
{
    const QByteArray number = afterColon.split('.').first();
    bool valid = false;
    const int value = number.toInt(&valid);
    // The upper bound keeps 6000 + number within the largest TCP port, 65535.
    if (!valid || value < 0 || value > 59535)
        return std::nullopt;
    return value;
}

} // namespace

bool x11DisplayAnswers(const QByteArray& display)
{
    // The last colon, so a host that itself contains colons, such as "::1", stays whole.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    QByteArray host = display.left(colon);
    // "unix/host" and "tcp/host" name the transport first.
    const bool tcp = host.startsWith("tcp/");
    if (host.startsWith("unix/") || tcp)
        host = host.mid(host.indexOf('/') + 1);
    const std::optional<int> number = displayNumber(display.mid(colon + 1));
    if (!number)
        return false;
    // ":0" probes the abstract socket, then /tmp/.X11-unix/X0; "tcp/localhost:1" skips the local
    // socket and connects to port 6001.
    if (!tcp && (host.isEmpty() || host == "unix")) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(*number);
        return localSocketAnswers(path, true) || localSocketAnswers(path, false);
    }
    return tcpAnswers(host.toStdString(), 6000 + *number);
}

bool waylandDisplayAnswers(const QByteArray& waylandDisplay, const QByteArray& runtimeDirectory)
{
    if (waylandDisplay.startsWith('/'))
        return localSocketAnswers(waylandDisplay.toStdString(), false);
    if (runtimeDirectory.isEmpty())
        return false;
    return localSocketAnswers((runtimeDirectory + '/' + waylandDisplay).toStdString(), false);
}

DisplayEnvironment reachableDisplayEnvironment()
{
    DisplayEnvironment environment = currentDisplayEnvironment();
    if (!environment.x11Display.isEmpty() && !x11DisplayAnswers(environment.x11Display))
        environment.x11Display.clear();
    if (!environment.waylandDisplay.isEmpty()
        && !waylandDisplayAnswers(environment.waylandDisplay, qgetenv("XDG_RUNTIME_DIR")))
        environment.waylandDisplay.clear();
    return environment;
}

} // namespace tallyline::engine
