/*
 * Fetches the version file once and reports a newer version through a future.
 * fetchAvailableVersion starts a promise, sends the GET and arms two guards that abort the reply:
 * a single-shot deadline over the whole request and a size check on download progress. However the
 * reply ends, its finished handler settles the promise through versionFromReply, which checks
 * error, status and size before newerVersionFromBody decodes, trims and compares the text.
 */
#include "update/version_fetch.h"

#include "text/unicode_text.h"
#include "update/version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace tallyline {

namespace {

std::optional<QString> versionFromReply(QNetworkReply& reply, qint64 maxBodyBytes)
{
    if (reply.error() != QNetworkReply::NoError)
        return std::nullopt;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() != 200)
        return std::nullopt;
    // A body that arrived whole in one read is past the progress check, so the size is
    // checked again here.
    const QByteArray body = reply.read(maxBodyBytes + 1);
    if (body.size() > maxBodyBytes)
        return std::nullopt;
    return newerVersionFromBody(body, QString::fromLatin1(appVersion.data(), qsizetype(appVersion.size())));
}

} // namespace

std::optional<QString> newerVersionFromBody(const QByteArray& body, QStringView running)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    // Invalid UTF-8 is rejected, not replaced, so a binary body yields nothing.
    if (decoder.hasError())
        return std::nullopt;
    // trimText works on UTF-8 bytes, hence the round trip.
    const QByteArray utf8 = text.toUtf8();
    const std::string_view trimmed = trimText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    QString version = QString::fromUtf8(trimmed.data(), qsizetype(trimmed.size()));
    if (!isNewerVersion(version, running))
        return std::nullopt;
    return version;
}

QFuture<std::optional<QString>> fetchAvailableVersion(
    QNetworkAccessManager& network, const QUrl& versionFile, VersionFetchLimits limits)
{
    // Shared, so the copy held by the finished handler keeps the promise alive until the reply
    // ends.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();

    QNetworkRequest request(versionFile);
    request.setTransferTimeout(int(limits.time.count()));
    QNetworkReply* reply = network.get(request);

    // Aborting makes the reply finish with an error, which yields nothing.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(limits.time);

    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
        [reply, limit = limits.maxBodyBytes](qint64 received, qint64 announced) {
            // announced is the declared total, so a server that declares a large body is cut off
            // before sending it.
            if (received > limit || announced > limit)
                reply->abort();
        });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, limit = limits.maxBodyBytes] {
        promise->addResult(versionFromReply(*reply, limit));
        promise->finish();
        reply->deleteLater();
    });
    return promise->future();
}

} // namespace tallyline
