#pragma once

// A tallydesk process started by a test, read line by line.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tallyline::test_support {

class DeskProcess {
public:
    // `folder` holds tallydesk and its libraries, as in the run layout.
    DeskProcess(const QString& folder, const QStringList& arguments, const QString& workingDirectory,
        const QProcessEnvironment& environment);
    ~DeskProcess();

    // Processes output until a line starting with `prefix` arrives; that line, or an
    // empty text if the program ended or did not say it within a generous limit.
    QString waitForLine(const QString& prefix);

    void send(const QByteArray& command);

    // Waits for the end; false if the program is still running after the limit.
    bool waitForExit();

    bool running() const;
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    const QStringList& lines() const { return lines_; }
    QByteArray standardError();

private:
    void readLines();

    QProcess process_;
    QByteArray pending_;
    QStringList lines_;
};

// The environment of a desktop-less test run: the offscreen platform, no display, and
// no keyring reachable unless a test starts its own.
QProcessEnvironment offscreenEnvironment();

} // namespace tallyline::test_support
