#pragma once

// Reading a Workspace from a test: its whole state as one comparable value, the state at
// each change notification, and waiting for a background outcome on a real event loop.

#include "workspace/workspace.h"

#include <QFuture>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tallyline::test_support {

struct WorkspaceState {
    // Input id to "<file name>, <n> rows".
    std::map<std::string, std::string> tables;
    FieldValues fieldValues;
    InvoiceRules invoiceRules;
    TimeOptions timeOptions;
    std::optional<AnalysisResult> result;
    std::optional<std::string> message;
    bool busy = false;
    std::optional<Severity> findingFilter;
    std::int64_t tableIndex = 0;
    std::string rowQuery;
    // The id of the known export recognised, or empty.
    std::string recognised;
    bool operator==(const WorkspaceState&) const = default;
};

WorkspaceState stateOf(const Workspace& workspace);
void PrintTo(const WorkspaceState& state, std::ostream* out);

// The state at every `changed` of one workspace, in order.
class NotificationLog {
public:
    explicit NotificationLog(Workspace& workspace);
    const std::vector<WorkspaceState>& states() const { return states_; }

private:
    std::vector<WorkspaceState> states_;
};

// Runs the event loop until the future has finished; fails the test after a minute.
void await(const QFuture<void>& future);
bool await(const QFuture<bool>& future);

// Runs the event loop until `log` holds `count` states; fails the test after a minute.
void awaitNotifications(Workspace& workspace, const NotificationLog& log, std::size_t count);

} // namespace tallyline::test_support
