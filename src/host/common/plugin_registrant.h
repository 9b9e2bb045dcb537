#pragma once

#include "engine/tallyline_engine.h"

namespace tallyline::host {

// Registers the native plug-ins the application reaches through the engine's channels:
// secure storage first, then the URL launcher.
void registerPlugins(TallylineEngineRef engine);

} // namespace tallyline::host
