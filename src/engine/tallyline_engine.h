/*
 * The embedding interface between a native host program and the engine that runs the
 * application library. Plain C so that the host, the engine, the plug-ins and test
 * doubles of each can sit on either side of it, whatever compiler built them.
 *
 * Texts are UTF-8. Paths handed to TallylineEngineCreate are relative and begin with
 * the folder "data"; the engine resolves them against the folder of the running
 * executable, never the working directory. The Windows host separates their parts
 * with a backslash ("data\\app.so"), so an engine on Windows accepts both separators.
 */
#ifndef TALLYLINE_ENGINE_H
#define TALLYLINE_ENGINE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(TALLYLINE_ENGINE_IMPLEMENTATION)
#define TALLYLINE_ENGINE_EXPORT __declspec(dllexport)
#else
#define TALLYLINE_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define TALLYLINE_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TallylineEngineState* TallylineEngineRef;
typedef struct TallylineViewControllerState* TallylineViewControllerRef;
typedef struct TallylineViewState* TallylineViewRef;
typedef struct TallylinePluginRegistrarState* TallylinePluginRegistrarRef;
typedef struct TallylineMethodResultState* TallylineMethodResultRef;

/* The engine's asset folder inside the data folder: the host passes
 * "data" + separator + this name as assetsPath. */
#define TALLYLINE_ASSET_FOLDER_NAME "tallyline_assets"

/* What the host hands to the engine. */
typedef struct {
    const char* assetsPath; /* "data/<asset folder>" */
    const char* icuDataPath; /* "data/icudtl.dat"; a missing file is not an error */
    const char* applicationLibraryPath; /* "data/app.so" */
    int entryArgumentCount;
    const char** entryArguments; /* passed on to the application, which ignores them */
} TallylineEngineProperties;

/* Creates the engine (loading the application library); NULL on failure. */
TALLYLINE_ENGINE_EXPORT TallylineEngineRef TallylineEngineCreate(const TallylineEngineProperties* properties);

/* Destroys an engine that was never handed to a view controller. */
TALLYLINE_ENGINE_EXPORT bool TallylineEngineDestroy(TallylineEngineRef engine);

/* Creates the view (width and height in physical pixels) and starts the engine, which
 * the controller then owns; NULL when the engine or its view cannot be made. The call
 * takes the engine in every case: on NULL the engine has already been destroyed. */
TALLYLINE_ENGINE_EXPORT TallylineViewControllerRef TallylineViewControllerCreate(
    int width, int height, TallylineEngineRef engine);

/* Shuts down the view and the engine. */
TALLYLINE_ENGINE_EXPORT void TallylineViewControllerDestroy(TallylineViewControllerRef controller);

TALLYLINE_ENGINE_EXPORT TallylineEngineRef TallylineViewControllerGetEngine(TallylineViewControllerRef controller);
TALLYLINE_ENGINE_EXPORT TallylineViewRef TallylineViewControllerGetView(TallylineViewControllerRef controller);

/* The view's native window: an HWND on Windows, the window id elsewhere. */
TALLYLINE_ENGINE_EXPORT intptr_t TallylineViewGetNativeWindow(TallylineViewRef view);

/* Offers a top-level window message to the engine (Windows). Returns true when the
 * engine handled it, with its result in *result. */
TALLYLINE_ENGINE_EXPORT bool TallylineViewControllerHandleTopLevelWindowProc(TallylineViewControllerRef controller,
    intptr_t window, unsigned int message, uintptr_t wparam, intptr_t lparam, intptr_t* result);

/* Schedules a frame. */
TALLYLINE_ENGINE_EXPORT void TallylineViewControllerForceRedraw(TallylineViewControllerRef controller);

/* Runs `callback` once, after the next frame has been drawn. */
TALLYLINE_ENGINE_EXPORT void TallylineEngineSetNextFrameCallback(
    TallylineEngineRef engine, void (*callback)(void* userData), void* userData);

TALLYLINE_ENGINE_EXPORT void TallylineEngineReloadSystemFonts(TallylineEngineRef engine);

/* The registrar through which the plug-in named `pluginName` registers its channels. */
TALLYLINE_ENGINE_EXPORT TallylinePluginRegistrarRef TallylineEngineGetPluginRegistrar(
    TallylineEngineRef engine, const char* pluginName);

/* The DPI of a monitor (an HMONITOR on Windows); 96 is 100 %. */
TALLYLINE_ENGINE_EXPORT unsigned int TallylineGetDpiForMonitor(intptr_t monitor);

/* Makes the engine's diagnostic output follow a console attached after start-up. */
TALLYLINE_ENGINE_EXPORT void TallylineResyncOutputStreams(void);

/* Message channels between the application and the plug-ins. A call names a channel
 * and a method and carries its arguments as JSON text; the handler answers exactly
 * once through the result, now or later, on the engine's thread. A call to a channel
 * nobody registered is answered with an error. */
typedef void (*TallylineMethodCallHandler)(
    const char* method, const char* argumentsJson, TallylineMethodResultRef result, void* userData);

TALLYLINE_ENGINE_EXPORT void TallylineRegistrarSetMethodCallHandler(
    TallylinePluginRegistrarRef registrar, const char* channel, TallylineMethodCallHandler handler, void* userData);
TALLYLINE_ENGINE_EXPORT void TallylineMethodResultSuccess(TallylineMethodResultRef result, const char* valueJson);
TALLYLINE_ENGINE_EXPORT void TallylineMethodResultError(
    TallylineMethodResultRef result, const char* code, const char* message);

/* The plug-ins' registration entry points, each exported by its own library. The host
 * calls them with the registrar obtained for the plug-in's name, secure storage first. */
#define TALLYLINE_SECURE_STORAGE_PLUGIN_NAME "SecureStoragePlugin"
#define TALLYLINE_URL_LAUNCHER_PLUGIN_NAME "UrlLauncherPlugin"

#ifdef __cplusplus
}
#endif

#endif /* TALLYLINE_ENGINE_H */
