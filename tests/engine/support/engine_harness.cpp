/*
 * Runs the engine inside the test process for tests. The constructor stores the entry arguments
 * and the library path, and it installs a handler for "test/report" that keeps each call as a
 * Report and answers with success. start creates the engine and its view controller from those
 * strings, then registers every handler held so far on the "TestPlugin" registrar, and handle
 * registers later handlers at once. Each registration passes a heap-held Handler as user data to
 * the static dispatch. controller_ is the only engine handle kept: engine(), view() and root() are
 * derived from it, and stop destroys it.
 */
#include "engine_harness.h"

#include <QJsonDocument>
#include <QTest>

#include <utility>

namespace tallyline::test_support {

EngineHarness::EngineHarness(std::vector<std::string> arguments, std::string library)
    : arguments_(std::move(arguments))
    , library_(std::move(library))
{
    handle("test/report", [this](const ReceivedCall& call, TallylineMethodResultRef result) {
        reports_.push_back(Report{call.method, QJsonDocument::fromJson(call.argumentsJson).object()});
        TallylineMethodResultSuccess(result, nullptr);
    });
}

EngineHarness::~EngineHarness()
{
    stop();
}

bool EngineHarness::start(int width, int height)
{
    // These are pointers into the strings of arguments_. An empty list goes over as a null pointer
    // with a count of 0.
    std::vector<const char*> arguments;
    for (const std::string& argument : arguments_)
        arguments.push_back(argument.c_str());
    const TallylineEngineProperties properties{
        .assetsPath = "data/assets_here",
        .icuDataPath = "data/icudtl.dat",
        .applicationLibraryPath = library_.c_str(),
        .entryArgumentCount = static_cast<int>(arguments.size()),
        .entryArguments = arguments.empty() ? nullptr : arguments.data(),
    };
    const TallylineEngineRef engine = TallylineEngineCreate(&properties);
    if (engine == nullptr)
        return false;
    controller_ = TallylineViewControllerCreate(width, height, engine);
    // If creation of the engine or the controller fails, start returns false before any channel is
    // registered.
    if (controller_ == nullptr)
        return false;
    // Registration waits until now because engine() is derived from controller_ and is null before
    // it exists.
    for (const auto& [channel, handler] : handlers_)
        registerChannel(channel);
    return true;
}

void EngineHarness::handle(const std::string& channel, Handler handler)
{
    // The unique_ptr gives the Handler an address that stays fixed while the map grows.
    // registerChannel hands that address to the registrar as the user data that dispatch casts
    // back.
    handlers_[channel] = std::make_unique<Handler>(std::move(handler));
    if (controller_ != nullptr)
        registerChannel(channel);
}

void EngineHarness::unregister(const std::string& channel)
{
    // Passing a null callback and null data clears the channel. The handler stays in handlers_, so
    // a later start would register it again.
    TallylineRegistrarSetMethodCallHandler(
        TallylineEngineGetPluginRegistrar(engine(), "TestPlugin"), channel.c_str(), nullptr, nullptr);
}

void EngineHarness::registerChannel(const std::string& channel)
{
    TallylineRegistrarSetMethodCallHandler(TallylineEngineGetPluginRegistrar(engine(), "TestPlugin"), channel.c_str(),
        &EngineHarness::dispatch, handlers_.at(channel).get());
}

void EngineHarness::dispatch(
    const char* method, const char* argumentsJson, TallylineMethodResultRef result, void* handler)
{
    (*static_cast<Handler*>(handler))(ReceivedCall{QByteArray(method), QByteArray(argumentsJson)}, result);
}

void EngineHarness::stop()
{
    if (controller_ != nullptr)
        TallylineViewControllerDestroy(std::exchange(controller_, nullptr));
}

TallylineEngineRef EngineHarness::engine() const
{
    return controller_ ? TallylineViewControllerGetEngine(controller_) : nullptr;
}

QWidget* EngineHarness::view() const
{
    if (controller_ == nullptr)
        return nullptr;
    // Maps the view's native window id back to the QWidget that owns it in this process.
    return QWidget::find(static_cast<WId>(TallylineViewGetNativeWindow(TallylineViewControllerGetView(controller_))));
}

QWidget* EngineHarness::root() const
{
    QWidget* const widget = view();
    // Finds the probe application's root by the object name "probeRoot" that ProbeRoot sets.
    return widget ? widget->findChild<QWidget*>(QStringLiteral("probeRoot")) : nullptr;
}

bool EngineHarness::waitForReports(std::size_t count)
{
    // qWaitFor processes events until the predicate holds or its default timeout passes. Reports
    // only arrive while events are processed.
    return QTest::qWaitFor([&] { return reports_.size() >= count; });
}

} // namespace tallyline::test_support
