/*
 * Additions to the embedding interface for hosts on Linux, where the engine's view is
 * the top-level window itself: the host has no window of its own to put the view in,
 * so it asks the engine to title, place, show and run it.
 */
#ifndef TALLYLINE_ENGINE_LINUX_H
#define TALLYLINE_ENGINE_LINUX_H

#include "engine/tallyline_engine.h"

/* The engine's asset folder inside the data folder, the same on every host. */
#ifndef TALLYLINE_ASSET_FOLDER_NAME
#define TALLYLINE_ASSET_FOLDER_NAME "tallyline_assets"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The monitor at a point of the virtual desktop in physical pixels, for
 * TallylineGetDpiForMonitor; the primary monitor when no monitor holds the point. Needs
 * an engine, which brings up the display connection; 0 without one. */
TALLYLINE_ENGINE_EXPORT intptr_t TallylineGetMonitorFromPoint(int x, int y);

TALLYLINE_ENGINE_EXPORT void TallylineViewSetWindowTitle(TallylineViewRef view, const char* title);

/* Moves the view's window to a point in physical pixels. */
TALLYLINE_ENGINE_EXPORT void TallylineViewSetWindowPosition(TallylineViewRef view, int x, int y);

TALLYLINE_ENGINE_EXPORT void TallylineViewShowWindow(TallylineViewRef view);

/* Runs the event loop until the view's window is closed; returns the loop's exit code. */
TALLYLINE_ENGINE_EXPORT int TallylineEngineRunEventLoop(TallylineEngineRef engine);

#ifdef __cplusplus
}
#endif

#endif /* TALLYLINE_ENGINE_LINUX_H */
