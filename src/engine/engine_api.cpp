// The embedding interface over Qt: the engine owns the application object, loads the
// application library, holds its view and carries the message channels.

#define TALLYLINE_ENGINE_IMPLEMENTATION
#include "engine/tallyline_engine.h"

#include "engine/application_object.h"
#include "engine/engine_paths.h"
#include "engine/engine_state.h"
#include "engine/method_result.h"
#include "engine/screen_scale.h"
#include "trace/startup_trace.h"

#include <QEvent>
#include <QLibrary>

#include <utility>

namespace {

using tallyline::engine::ChannelHub;
using tallyline::engine::EngineView;

void frameDrawn(TallylineEngineState& engine)
{
    // Taken before the call, so a callback that sets a new one keeps it for the next frame.
    const auto callback = std::exchange(engine.nextFrameCallback, nullptr);
    void* const userData = std::exchange(engine.nextFrameUserData, nullptr);
    if (callback != nullptr)
        callback(userData);
}

void destroyEngine(std::unique_ptr<TallylineEngineState> engine)
{
    // The application hears about its unanswered calls while its widgets still exist;
    // then the view takes the root with it, and Qt goes last.
    engine->hub->shutDown();
    delete engine->view.widget.data();
    engine->registrars.clear();
    engine->hub.reset();
    engine.reset();
}

void invokeMethod(TallylineApplicationHostRef host, const char* channel, const char* method, const char* argumentsJson,
    TallylineReplyCallback reply, void* userData)
{
    host->engine->hub->invoke(QByteArray(channel ? channel : ""), QByteArray(method ? method : ""),
        QByteArray(argumentsJson ? argumentsJson : "null"), reply, userData);
}

void presentRoot(TallylineApplicationHostRef host, void* rootWidget)
{
    if (EngineView* view = host->engine->view.widget)
        view->presentRoot(static_cast<QWidget*>(rootWidget));
}

bool loadApplication(TallylineEngineState& engine, const QString& libraryPath)
{
    QLibrary library(libraryPath);
    // The application's code stays mapped for the rest of the process: Qt keeps
    // pointers into it (meta-objects, static objects) beyond the engine's life.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return false;
    engine.applicationMain
        = reinterpret_cast<TallylineApplicationMainFunction>(library.resolve(TALLYLINE_APPLICATION_ENTRY_POINT));
    return engine.applicationMain != nullptr;
}

void fillContext(TallylineEngineState& engine)
{
    engine.host.engine = &engine;
    engine.entryArgumentPointers.clear();
    for (const QByteArray& argument : engine.entryArguments)
        engine.entryArgumentPointers.push_back(argument.constData());
    engine.context = TallylineApplicationContext{
        .host = &engine.host,
        .assetsPath = engine.assetsPath.constData(),
        .entryArgumentCount = static_cast<int>(engine.entryArgumentPointers.size()),
        .entryArguments = engine.entryArgumentPointers.empty() ? nullptr : engine.entryArgumentPointers.data(),
        .invokeMethod = &invokeMethod,
        .presentRoot = &presentRoot,
    };
}

} // namespace

extern "C" {

TallylineEngineRef TallylineEngineCreate(const TallylineEngineProperties* properties)
{
    const bool complete = properties != nullptr && properties->assetsPath != nullptr
        && properties->applicationLibraryPath != nullptr
        && (properties->entryArgumentCount == 0 || properties->entryArguments != nullptr);
    if (!complete)
        return nullptr;

    auto application = tallyline::engine::bringUpApplication();
    if (!application.available)
        return nullptr;
    tallyline::traceStartup("application object and platform plug-in");
    auto engine = std::make_unique<TallylineEngineState>();
    engine->ownedApplication = std::move(application.owned);

    const QString folder = tallyline::engine::executableFolder();
    // The ICU data path is accepted and not read: Qt brings its own text handling, so
    // a missing icudtl.dat is no reason to fail.
    if (!loadApplication(
            *engine, tallyline::engine::resolveBesideExecutable(folder, properties->applicationLibraryPath)))
        return nullptr;
    tallyline::traceStartup("application library loaded");
    engine->assetsPath = tallyline::engine::resolveBesideExecutable(folder, properties->assetsPath).toUtf8();
    for (int index = 0; index < properties->entryArgumentCount; ++index) {
        const char* argument = properties->entryArguments[index];
        engine->entryArguments.emplace_back(argument ? argument : "");
    }
    engine->hub = std::make_unique<ChannelHub>();
    return engine.release();
}

bool TallylineEngineDestroy(TallylineEngineRef engine)
{
    if (engine == nullptr)
        return false;
    destroyEngine(std::unique_ptr<TallylineEngineState>(engine));
    return true;
}

TallylineViewControllerRef TallylineViewControllerCreate(int width, int height, TallylineEngineRef engineRef)
{
    if (engineRef == nullptr)
        return nullptr;
    auto controller = std::make_unique<TallylineViewControllerState>();
    controller->engine.reset(engineRef);
    TallylineEngineState& engine = *controller->engine;

    auto* view = new EngineView([&engine] { frameDrawn(engine); });
    engine.view.widget = view;
    const qreal scale = tallyline::engine::primaryScreenScale();
    view->resize(qRound(qMax(width, 1) / scale), qRound(qMax(height, 1) / scale));
    // The native window exists from here on, hidden until the host shows it.
    const bool hasWindow = width > 0 && height > 0 && view->winId() != 0;
    tallyline::traceStartup("native window");

    fillContext(engine);
    if (!hasWindow || !engine.applicationMain(&engine.context)) {
        destroyEngine(std::move(controller->engine));
        return nullptr;
    }
    tallyline::traceStartup("application started");
    return controller.release();
}

void TallylineViewControllerDestroy(TallylineViewControllerRef controller)
{
    if (controller == nullptr)
        return;
    destroyEngine(std::move(controller->engine));
    delete controller;
}

TallylineEngineRef TallylineViewControllerGetEngine(TallylineViewControllerRef controller)
{
    return controller ? controller->engine.get() : nullptr;
}

TallylineViewRef TallylineViewControllerGetView(TallylineViewControllerRef controller)
{
    if (controller == nullptr || controller->engine->view.widget == nullptr)
        return nullptr;
    return &controller->engine->view;
}

intptr_t TallylineViewGetNativeWindow(TallylineViewRef view)
{
    if (view == nullptr || view->widget == nullptr)
        return 0;
    return static_cast<intptr_t>(view->widget->winId());
}

bool TallylineViewControllerHandleTopLevelWindowProc(
    TallylineViewControllerRef, intptr_t, unsigned int, uintptr_t, intptr_t, intptr_t*)
{
    // Only Windows routes its top-level messages through the engine.
    return false;
}

void TallylineViewControllerForceRedraw(TallylineViewControllerRef controller)
{
    if (controller != nullptr && controller->engine->view.widget != nullptr)
        controller->engine->view.widget->scheduleFrame();
}

void TallylineEngineSetNextFrameCallback(TallylineEngineRef engine, void (*callback)(void*), void* userData)
{
    if (engine == nullptr)
        return;
    engine->nextFrameCallback = callback;
    engine->nextFrameUserData = userData;
}

void TallylineEngineReloadSystemFonts(TallylineEngineRef engine)
{
    if (engine == nullptr || qApp == nullptr)
        return;
    // Qt follows fontconfig on its own; what is left is to make every widget lay out
    // its text again with what is installed now.
    QEvent fontChange(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(qApp, &fontChange);
}

TallylinePluginRegistrarRef TallylineEngineGetPluginRegistrar(TallylineEngineRef engine, const char* pluginName)
{
    if (engine == nullptr || pluginName == nullptr)
        return nullptr;
    auto& registrar = engine->registrars[pluginName];
    if (!registrar)
        registrar = std::make_unique<TallylinePluginRegistrarState>(
            TallylinePluginRegistrarState{.hub = engine->hub.get(), .pluginName = pluginName});
    return registrar.get();
}

unsigned int TallylineGetDpiForMonitor(intptr_t monitor)
{
    return tallyline::engine::monitorDpi(monitor);
}

void TallylineResyncOutputStreams(void)
{
    // A Linux process keeps the standard streams it was started with; there is no
    // console to attach later.
}

void TallylineRegistrarSetMethodCallHandler(
    TallylinePluginRegistrarRef registrar, const char* channel, TallylineMethodCallHandler handler, void* userData)
{
    if (registrar == nullptr || channel == nullptr)
        return;
    registrar->hub->setHandler(QByteArray(channel), ChannelHub::Handler{.function = handler, .userData = userData});
}

void TallylineMethodResultSuccess(TallylineMethodResultRef result, const char* valueJson)
{
    const std::unique_ptr<TallylineMethodResultState> owned(result);
    if (!owned || !owned->hub)
        return;
    const TallylineMethodReply reply{
        .success = true, .valueJson = valueJson ? valueJson : "null", .errorCode = nullptr, .errorMessage = nullptr};
    owned->hub->answer(owned->call, reply);
}

void TallylineMethodResultError(TallylineMethodResultRef result, const char* code, const char* message)
{
    const std::unique_ptr<TallylineMethodResultState> owned(result);
    if (!owned || !owned->hub)
        return;
    const TallylineMethodReply reply{.success = false,
        .valueJson = nullptr,
        .errorCode = code ? code : "error",
        .errorMessage = message ? message : ""};
    owned->hub->answer(owned->call, reply);
}

} // extern "C"
