#pragma once

// Runs the engine in the test process with a test application from the test's own
// data folder, and lets a test play the plug-ins' side of the channels.

#include "engine/tallyline_application.h"
#include "engine/tallyline_engine.h"

#include <QByteArray>
#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tallyline::test_support {

// What the test application sent to "test/report".
struct Report {
    QByteArray method;
    QJsonObject body;
};

// One call a test channel received.
struct ReceivedCall {
    QByteArray method;
    QByteArray argumentsJson;
};

class EngineHarness {
public:
    using Handler = std::function<void(const ReceivedCall& call, TallylineMethodResultRef result)>;

    // `library` is relative to the test executable, as a host names it.
    explicit EngineHarness(std::vector<std::string> arguments, std::string library = "data/probe_app.so");
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Creates the engine and its view (physical pixels). Like the host, it registers
    // the test's channels only after the view controller exists.
    bool start(int width = 640, int height = 480);

    // Handles `channel` with `handler` from now on; registered on start when called
    // before it.
    void handle(const std::string& channel, Handler handler);
    void unregister(const std::string& channel);

    // Shuts the engine down now (the destructor does it otherwise).
    void stop();

    TallylineEngineRef engine() const;
    TallylineViewControllerRef controller() const { return controller_; }
    QWidget* view() const;
    QWidget* root() const;

    const std::vector<Report>& reports() const { return reports_; }
    // Processes events until `count` reports have arrived; false if they did not.
    bool waitForReports(std::size_t count);

private:
    static void dispatch(const char* method, const char* argumentsJson, TallylineMethodResultRef result, void* handler);
    void registerChannel(const std::string& channel);

    std::vector<std::string> arguments_;
    std::string library_;
    TallylineViewControllerRef controller_ = nullptr;
    std::map<std::string, std::unique_ptr<Handler>> handlers_;
    std::vector<Report> reports_;
};

} // namespace tallyline::test_support
