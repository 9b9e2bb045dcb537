#pragma once

#include "engine/tallyline_engine.h"

namespace tallyline::host_linux {

// Registers the native plug-ins with the engine: secure storage first, then the URL
// launcher.
void registerPlugins(TallylineEngineRef engine);

} // namespace tallyline::host_linux
