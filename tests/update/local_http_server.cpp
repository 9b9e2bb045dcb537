/*
 * Runs a one-response HTTP server on the loopback address for tests. The constructor listens on a
 * port the system picks. accept wires each new socket so that once the header block ending in a
 * blank line has arrived, the request path is recorded and the currently set response is written
 * with Connection: close. A trickled response sends its body one byte per second from a timer
 * owned by the socket, and a disconnect before the last byte sets the early-leave flag.
 * closedLoopbackPort borrows a free port and then releases it.
 */
#include "local_http_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace tallyline::test_support {

namespace {

// Only the three statuses used by the tests get their standard phrase; any other, such as 203,
// gets the generic word "Status", while the status line still carries the real number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // Port 0 lets the system choose a free port, which downloadsBase reads back through
    // serverPort.
    server_.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::downloadsBase() const
{
    return QStringLiteral("http://127.0.0.1:%1/downloads/").arg(server_.serverPort());
}

void LocalHttpServer::setResponse(ServedResponse response)
{
    response_ = std::move(response);
}

int LocalHttpServer::requestCount() const
{
    return int(paths_.size());
}

const QStringList& LocalHttpServer::requestedPaths() const
{
    return paths_;
}

bool LocalHttpServer::sawClientLeaveEarly() const
{
    return clientLeftEarly_;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto* request = new QByteArray;
        // The request buffer is deleted with its socket, so the raw pointer held by the readyRead
        // lambda stays valid for as long as that lambda can run.
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            // Waits for the blank line that ends the headers; the "answered" property stops a
            // second reply if more bytes arrive after the headers were answered.
            if (!request->contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            // Splitting a request line such as "GET /downloads/x.version HTTP/1.1" on spaces gives
            // the path at index 1; value yields an empty array if there is no second part.
            paths_.append(QString::fromLatin1(request->split(' ').value(1)));

            // A copy, so a later setResponse does not change the body a trickle is still sending.
            const ServedResponse response = response_;
            socket->write("HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(response.body.size())
                + "\r\nConnection: close\r\n\r\n");
            if (!response.trickle) {
                socket->write(response.body);
                socket->disconnectFromHost();
                return;
            }
            // Parented to the socket, so the timer is destroyed together with it.
            auto* trickle = new QTimer(socket);
            // Shared by the timer lambda and the disconnect lambda, so the disconnect lambda can
            // see how many bytes went out.
            auto sent = std::make_shared<qsizetype>(0);
            connect(trickle, &QTimer::timeout, socket, [socket, trickle, sent, body = response.body] {
                socket->write(body.mid(*sent, 1));
                // After the last byte (the tenth of a ten-byte body), the timer stops and the
                // server closes the connection itself.
                if (++*sent == body.size()) {
                    trickle->stop();
                    socket->disconnectFromHost();
                }
            });
            // A client that gives up at byte 6 of 10 disconnects with sent still below size, which
            // sets the flag.
            connect(socket, &QTcpSocket::disconnected, this, [this, sent, size = response.body.size()] {
                if (*sent < size)
                    clientLeftEarly_ = true;
            });
            trickle->start(1000);
        });
    }
}

// The port is free only after probe closes, and nothing listens on it afterwards unless something
// else binds it.
quint16 closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace tallyline::test_support
