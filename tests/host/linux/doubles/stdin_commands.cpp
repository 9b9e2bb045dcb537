/*
 * Implements both ends of the line protocol: say writes and flushes each line at once, and
 * takeCommands watches standard input with a Qt socket notifier owned by owner, so commands are
 * handled on the owner's event loop.
 */
#include "stdin_commands.h"

#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace tallyline::test_support {

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void takeCommands(QObject* owner, std::function<void()> close)
{
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    QObject::connect(commands, &QSocketNotifier::activated, owner, [commands, close = std::move(close)] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // Zero bytes means the input ended and a negative count an error; disabling the notifier
        // stops it firing again on that descriptor.
        if (count <= 0) {
            commands->setEnabled(false);
            return;
        }
        const QByteArray input(buffer, static_cast<qsizetype>(count));
        if (input.contains("ping"))
            say("pong");
        if (input.contains("close"))
            close();
    });
}

} // namespace tallyline::test_support
