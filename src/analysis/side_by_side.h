#pragma once

#include "table_input/usable_cores.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace tallyline {

// Runs `aside` on a second thread while `here` runs on this one, and returns what
// `aside` returned once both are done: for two steps that read the same data and write
// nothing the other reads. Where the work is too small to be worth a thread, the
// process may run on one core only, or no thread can be started, both run here,
// `aside` first. What either throws reaches the caller once both have stopped;
// `here`'s where both throw.
template <typename Aside, typename Here>
auto runSideBySide(bool worthAThread, const Aside& aside, const Here& here) -> decltype(aside())
{
    using Result = decltype(aside());
    const auto oneAfterTheOther = [&] {
        Result result = aside();
        here();
        return result;
    };
    if (!worthAThread || usableCores() < 2)
        return oneAfterTheOther();
    std::optional<Result> result;
    std::exception_ptr asideFailure;
    std::thread second;
    try {
        second = std::thread([&] {
            try {
                result.emplace(aside());
            } catch (...) {
                asideFailure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return oneAfterTheOther(); // no thread to spare
    }
    try {
        here();
    } catch (...) {
        second.join();
        throw;
    }
    second.join();
    if (asideFailure)
        std::rethrow_exception(asideFailure);
    return std::move(*result);
}

} // namespace tallyline
