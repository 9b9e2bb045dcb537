#pragma once

// A real HTTP server on 127.0.0.1 for the update check: it answers every GET with the
// response set for it, counts the requests, and can trickle a body so slowly that only
// a limit on the whole request stops the client.

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace tallyline::test_support {

struct ServedResponse {
    int status = 200;
    QByteArray body;
    // Sends the headers and then one byte of the body a second: the client never goes
    // quiet long enough for an inactivity timeout.
    bool trickle = false;
};

class LocalHttpServer final : public QObject {
    Q_OBJECT

public:
    LocalHttpServer();

    // "http://127.0.0.1:<port>/downloads/".
    QString downloadsBase() const;

    void setResponse(ServedResponse response);
    int requestCount() const;
    const QStringList& requestedPaths() const;
    // True when a client went away before a trickled body was complete.
    bool sawClientLeaveEarly() const;

private:
    void accept();

    QTcpServer server_;
    ServedResponse response_;
    QStringList paths_;
    bool clientLeftEarly_ = false;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedLoopbackPort();

} // namespace tallyline::test_support
