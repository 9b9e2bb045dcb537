#include "plugins/secure_storage/qt_keychain_backend.h"

#include <qt6keychain/keychain.h>

namespace tallyline::plugins {

namespace {

KeychainOutcome outcomeOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return KeychainOutcome{.status = KeychainOutcome::Status::done};
    case QKeychain::EntryNotFound:
        return KeychainOutcome{.status = KeychainOutcome::Status::notFound};
    default:
        return KeychainOutcome{.status = KeychainOutcome::Status::failed, .message = job.errorString()};
    }
}

// Jobs delete themselves after `finished`. A job that never finishes (a locked
// keyring waiting for its prompt) stays behind; the channel's time limit has answered
// the caller by then.
template <typename Job>
Job* startJob(const QString& service, const QString& key)
{
    auto* job = new Job(service);
    job->setAutoDelete(true);
    job->setKey(key);
    // Never a plain-text file on disk when the keyring is missing: then the store fails.
    job->setInsecureFallback(false);
    return job;
}

} // namespace

QtKeychainBackend::QtKeychainBackend(QString service)
    : service_(std::move(service))
{ }

void QtKeychainBackend::read(const QString& key, Done done)
{
    auto* job = startJob<QKeychain::ReadPasswordJob>(service_, key);
    QObject::connect(job, &QKeychain::Job::finished, [job, done = std::move(done)] {
        KeychainOutcome outcome = outcomeOf(*job);
        if (outcome.status == KeychainOutcome::Status::done)
            outcome.value = job->textData();
        done(outcome);
    });
    job->start();
}

void QtKeychainBackend::write(const QString& key, const QString& value, Done done)
{
    auto* job = startJob<QKeychain::WritePasswordJob>(service_, key);
    job->setTextData(value);
    QObject::connect(job, &QKeychain::Job::finished, [job, done = std::move(done)] { done(outcomeOf(*job)); });
    job->start();
}

void QtKeychainBackend::remove(const QString& key, Done done)
{
    auto* job = startJob<QKeychain::DeletePasswordJob>(service_, key);
    QObject::connect(job, &QKeychain::Job::finished, [job, done = std::move(done)] { done(outcomeOf(*job)); });
    job->start();
}

} // namespace tallyline::plugins
