/*
 * Starts tallydesk from a run folder with the given arguments, working directory and environment,
 * and reads its standard output as lines. readLines moves complete lines from pending_ into
 * lines_. waitForLine and waitForExit both call it, so lines_ only grows while one of them runs.
 * Every blocking wait is bounded by kLimitMs, and the destructor kills a program that is still
 * running. offscreenEnvironment builds the environment for runs without a desktop.
 */
#include "desk_process.h"

#include <QDeadlineTimer>

namespace tallyline::test_support {

namespace {

// Far above what a start takes, even under the sanitizers; only a hung program meets it.
constexpr int kLimitMs = 30000;

} // namespace

DeskProcess::DeskProcess(const QString& folder, const QStringList& arguments, const QString& workingDirectory,
    const QProcessEnvironment& environment)
{
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(workingDirectory);
    process_.start(folder + "/tallydesk", arguments);
    // The result is not checked here. A failed start shows later as NotRunning, so waitForLine
    // returns an empty text.
    process_.waitForStarted(kLimitMs);
}

DeskProcess::~DeskProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kLimitMs);
    }
}

void DeskProcess::readLines()
{
    // A partial line stays in pending_ until its newline arrives. Output that ends without a
    // newline never reaches lines_.
    pending_ += process_.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
        lines_.append(QString::fromUtf8(pending_.left(end)));
        pending_.remove(0, end + 1);
    }
}

QString DeskProcess::waitForLine(const QString& prefix)
{
    const QDeadlineTimer deadline(kLimitMs);
    // Scanning starts at 0, so a matching line collected before this call, for example by an
    // earlier wait, is also found.
    qsizetype checked = 0;
    while (true) {
        readLines();
        for (; checked < lines_.size(); ++checked) {
            if (lines_.at(checked).startsWith(prefix))
                return lines_.at(checked);
        }
        // This is checked only after scanning, so a line printed just before the program exited is
        // still returned.
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired())
            return {};
        // Waiting 100 ms per turn lets the deadline and the process state be checked again
        // regularly.
        process_.waitForReadyRead(100);
    }
}

void DeskProcess::send(const QByteArray& command)
{
    process_.write(command + "\n");
    process_.waitForBytesWritten(kLimitMs);
}

bool DeskProcess::waitForExit()
{
    const bool ended = process_.waitForFinished(kLimitMs);
    // Reads the output that arrived before the end, so lines() is complete after the exit.
    readLines();
    return ended;
}

bool DeskProcess::running() const
{
    return process_.state() == QProcess::Running;
}

QByteArray DeskProcess::standardError()
{
    return process_.readAllStandardError();
}

QProcessEnvironment offscreenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Selects the offscreen platform and removes both display variables so no real display is
    // used. Disabling the session bus address means no keyring is reachable unless a test starts
    // its own.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return environment;
}

} // namespace tallyline::test_support
