#pragma once

// The handle through which a plug-in answers one call.

#include "engine/channel_hub.h"

#include <QPointer>

#include <memory>

// Owned by the plug-in from the moment its handler is called until it answers; the
// answer frees it. It outlives the engine if need be: an answer that comes after the
// engine shut down only frees it.
struct TallylineMethodResultState {
    QPointer<tallyline::engine::ChannelHub> hub;
    std::shared_ptr<tallyline::engine::PendingCall> call;
};
