#pragma once

// Heavy jobs (reading a user file, running the analysis) leave the UI thread here. A job
// is a self-contained callable holding copies of its inputs; what it returns or throws
// comes back on the receiver's thread through the event loop.

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tallyline {

// What a job produced: its value, or the exception it threw, kept as it was thrown.
template <typename T>
class BackgroundOutcome {
public:
    BackgroundOutcome() = default;

    template <typename Job>
    static BackgroundOutcome of(Job& job)
    {
        BackgroundOutcome outcome;
        try {
            outcome.value_.emplace(job());
        } catch (...) {
            outcome.error_ = std::current_exception();
        }
        return outcome;
    }

    // The job's value, or its exception thrown again here with its type and text intact.
    T take()
    {
        if (error_)
            std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

// The workers of heavy jobs. Sized so that jobs never wait for each other: a load
// started during a long run begins at once.
QThreadPool& backgroundWorkers();

// Runs `job` on a worker and calls `onFinished` with its BackgroundOutcome on the
// receiver's thread. Nothing is called when the receiver is gone by then.
template <typename Job, typename OnFinished>
void runInBackground(QObject* receiver, Job job, OnFinished onFinished)
{
    using Value = std::invoke_result_t<Job&>;
    using Outcome = BackgroundOutcome<Value>;
    auto* watcher = new QFutureWatcher<Outcome>(receiver);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, receiver, [watcher, onFinished = std::move(onFinished)]() mutable {
            Outcome outcome = watcher->future().takeResult();
            watcher->deleteLater();
            onFinished(std::move(outcome));
        });
    watcher->setFuture(
        QtConcurrent::run(&backgroundWorkers(), [job = std::move(job)]() mutable { return Outcome::of(job); }));
}

} // namespace tallyline
