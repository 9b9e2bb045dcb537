#pragma once

// What both plug-in doubles do when the host registers them: say so on standard
// output, and answer on a channel of their own, so the test application can show that
// it reaches them through the engine.

#include "engine/tallyline_engine.h"
#include "stdin_commands.h"

#include <QByteArray>

inline void registerPluginDouble(TallylinePluginRegistrarRef registrar, const char* name, const char* channel)
{
    tallyline::test_support::say(QByteArray("registered ") + name);
    TallylineRegistrarSetMethodCallHandler(
        registrar, channel,
        [](const char*, const char*, TallylineMethodResultRef result, void* userData) {
            TallylineMethodResultSuccess(result, static_cast<const char*>(userData));
        },
        const_cast<char*>(name[0] == 's' ? "\"secure storage double\"" : "\"url launcher double\""));
}
