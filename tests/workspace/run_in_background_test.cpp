/*
 * Tests for runInBackground, which takes a receiver object, a job and a callback that gets a
 * BackgroundOutcome whose take() returns the job's value or rethrows what it threw. The deliver
 * helper runs one job and a local event loop until the callback has quit it, recording on which
 * thread the callback ran and what it got. The tests check that the job runs off the main thread
 * while the callback runs on it, that errors arrive with their own type and text, that six jobs
 * run at the same time, and that nothing is delivered once the receiver is destroyed.
 */
#include "workspace/run_in_background.h"

#include "analysis/analysis_error.h"
#include "table_input/table_input_error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <typeinfo>

using namespace tallyline;

namespace {

// What the callback saw: the thread it ran on and either the value or the kind and text of the
// error.
struct Delivery {
    QThread* thread = nullptr;
    std::string errorType; // empty when the job returned a value
    std::string text;
};

// Runs one job and the event loop until its outcome has been delivered.
template <typename Job>
Delivery deliver(Job job)
{
    // The receiver and the loop live only for this call. If the 60 s timer ends the loop first,
    // the receiver is destroyed on return, and the last test shows that a late outcome is then
    // dropped.
    QObject receiver;
    QEventLoop loop;
    Delivery delivery;
    runInBackground(&receiver, std::move(job), [&](BackgroundOutcome<std::string> outcome) {
        delivery.thread = QThread::currentThread();
        try {
            // take() either returns the value or rethrows the job's exception. The two error types
            // of the program are caught before std::exception, so each one is reported by its own
            // name.
            delivery.text = outcome.take();
        } catch (const TableInputError& error) {
            delivery = {QThread::currentThread(), "TableInputError", error.what()};
        } catch (const AnalysisError& error) {
            delivery = {QThread::currentThread(), "AnalysisError", error.what()};
        } catch (const std::exception& error) {
            // typeid on the caught reference names the dynamic type, such as std::out_of_range,
            // and not std::exception. The name is implementation-defined, which is why the case
            // compares it with typeid(...).name() and not with fixed text.
            delivery = {QThread::currentThread(), typeid(error).name(), error.what()};
        }
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return delivery;
}

} // namespace

TEST(RunInBackground, DeliversTheValueOrTheErrorAsThrownOnTheReceiversThread)
{
    struct Case {
        const char* name;
        std::function<std::string()> job;
        std::string errorType;
        std::string text;
    };
    const Case cases[] = {
        {"value", [] { return std::string("done"); }, "", "done"},
        {"table input error", []() -> std::string { throw TableInputError("The file is empty."); }, "TableInputError",
            "The file is empty."},
        {"analysis error", []() -> std::string { throw AnalysisError("Choose the hours column."); }, "AnalysisError",
            "Choose the hours column."},
        {"other error", []() -> std::string { throw std::out_of_range("row 7"); }, typeid(std::out_of_range).name(),
            "row 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QThread* worker = nullptr;
        // The job is copied into the wrapper. worker is written on the worker thread and read only
        // after delivery, once the loop has returned.
        const Delivery delivery = deliver([&worker, job = c.job] {
            worker = QThread::currentThread();
            return job();
        });
        EXPECT_EQ(delivery.thread, QCoreApplication::instance()->thread());
        EXPECT_NE(worker, QCoreApplication::instance()->thread());
        EXPECT_EQ(delivery.errorType, c.errorType);
        EXPECT_EQ(delivery.text, c.text);
    }
}

TEST(RunInBackground, JobsDoNotWaitForEachOther)
{
    // Each job waits until all have started, which only ends if each has its own worker,
    // even with more jobs than cores.
    constexpr int jobs = 6;
    // started and finished are changed from several worker threads and read on this thread, so
    // they are atomic.
    std::atomic<int> started = 0;
    std::atomic<int> finished = 0;
    QObject receiver;
    // allMet can be a plain int because every callback runs on the receiver's thread, as the first
    // test checks.
    int allMet = 0;
    for (int i = 0; i < jobs; ++i) {
        runInBackground(
            &receiver,
            [&] {
                ++started;
                // If jobs ran one after another, the first could never see all six start. The 10 s
                // deadline then makes it return false, so allMet falls short of jobs instead of
                // the test hanging.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (started < jobs && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return started == jobs;
            },
            [&](BackgroundOutcome<bool> outcome) {
                allMet += outcome.take() ? 1 : 0;
                ++finished;
            });
    }
    QEventLoop loop;
    QTimer poll;
    // No single signal reports that all six callbacks have run, so a 5 ms poll checks the count
    // and quits the loop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished == jobs)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(finished, jobs);
    EXPECT_EQ(allMet, jobs);
}

TEST(RunInBackground, DropsTheOutcomeWhenTheReceiverIsGone)
{
    std::binary_semaphore release(0);
    bool delivered = false;
    {
        QObject receiver;
        runInBackground(
            &receiver,
            [&release] {
                // Bounded, so that a runner which calls jobs in place fails instead of hanging.
                return release.try_acquire_for(std::chrono::seconds(10)) ? 1 : 0;
            },
            [&](BackgroundOutcome<int>) { delivered = true; });
    }
    release.release();
    // waitForDone lets the job finish, and processEvents then runs any delivery it queued. If the
    // outcome were delivered anyway, delivered would turn true here.
    backgroundWorkers().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}
