#pragma once

// The line protocol between the desk tests and the programs they start: lines written
// to standard output, and commands read from standard input as they arrive.

#include <QByteArray>
#include <QObject>

#include <functional>

namespace tallyline::test_support {

// Writes one line to standard output at once, so that the test reading it sees it now.
void say(const QByteArray& line);

// Reads commands while owner lives: "ping" is answered with "pong" (the program is up
// and its loop turns), "close" calls close. The end of the input stops the reading.
void takeCommands(QObject* owner, std::function<void()> close);

} // namespace tallyline::test_support
