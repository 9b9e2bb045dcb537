// Telling a display that a server answers at from one that is only named: sockets that
// listen, in the places X11 and Wayland servers use, against ones that do not.

#include "engine/display_reachability.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tallyline::engine {
namespace {

// A listening Unix socket at `path`, in the abstract namespace when `abstract`.
class Listener {
public:
    Listener(const std::string& path, bool abstract)
        : descriptor_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        listening_ = descriptor_ >= 0 && ::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(descriptor_, 4) == 0;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    bool listening() const { return listening_; }

private:
    int descriptor_;
    bool listening_ = false;
};

// A display number no X server of this machine uses, with a listener in the abstract
// namespace where X servers on Linux listen.
constexpr int testDisplay = 58231;

TEST(DisplayReachability, AnX11DisplayAnswersOnlyWhereAServerListens)
{
    const Listener server("/tmp/.X11-unix/X" + std::to_string(testDisplay), true);
    ASSERT_TRUE(server.listening());
    struct Case {
        const char* name;
        QByteArray display;
        bool answers;
    };
    const std::string number = std::to_string(testDisplay);
    const Case cases[] = {
        {"local", QByteArray(":") + number.c_str(), true},
        {"local with a screen", QByteArray(":") + number.c_str() + ".0", true},
        {"unix host", QByteArray("unix:") + number.c_str(), true},
        {"no server on that number", QByteArray(":") + std::to_string(testDisplay + 1).c_str(), false},
        {"no number", ":", false},
        {"not a display", "nonsense", false},
        {"number out of range", ":99999999", false},
        // Nothing listens on TCP port 6000 + 58232 of the loopback address.
        {"remote host without a server", QByteArray("127.0.0.1:") + std::to_string(testDisplay + 1).c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(x11DisplayAnswers(c.display), c.answers);
    }
}

TEST(DisplayReachability, AWaylandDisplayAnswersOnlyWhereACompositorListens)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray runtimeDirectory = runtime.path().toUtf8();
    const Listener compositor((runtimeDirectory + "/wayland-test").toStdString(), false);
    ASSERT_TRUE(compositor.listening());
    struct Case {
        const char* name;
        QByteArray display;
        QByteArray runtimeDirectory;
        bool answers;
    };
    const Case cases[] = {
        {"name in the runtime folder", "wayland-test", runtimeDirectory, true},
        {"absolute path", runtimeDirectory + "/wayland-test", "", true},
        {"no compositor of that name", "wayland-0", runtimeDirectory, false},
        {"no runtime folder", "wayland-test", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waylandDisplayAnswers(c.display, c.runtimeDirectory), c.answers);
    }
}

} // namespace
} // namespace tallyline::engine
