#pragma once

// The objects behind the handles of the embedding interface.

#include "engine/channel_hub.h"
#include "engine/engine_view.h"
#include "engine/tallyline_application.h"
#include "engine/tallyline_engine.h"

#include <QApplication>
#include <QByteArray>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct TallylinePluginRegistrarState {
    tallyline::engine::ChannelHub* hub = nullptr;
    std::string pluginName;
};

struct TallylineApplicationHostState {
    TallylineEngineState* engine = nullptr;
};

struct TallylineViewState {
    QPointer<tallyline::engine::EngineView> widget;
};

struct TallylineEngineState {
    // Set when this engine brought Qt up; a process that already had an application
    // object (a test) keeps its own.
    std::unique_ptr<QApplication> ownedApplication;

    QByteArray assetsPath;
    std::vector<QByteArray> entryArguments;
    std::vector<const char*> entryArgumentPointers;
    TallylineApplicationMainFunction applicationMain = nullptr;

    std::unique_ptr<tallyline::engine::ChannelHub> hub;
    std::map<std::string, std::unique_ptr<TallylinePluginRegistrarState>> registrars;

    TallylineApplicationHostState host;
    TallylineApplicationContext context{};

    void (*nextFrameCallback)(void*) = nullptr;
    void* nextFrameUserData = nullptr;

    // Owned by the view controller once there is one.
    TallylineViewState view;
};

struct TallylineViewControllerState {
    std::unique_ptr<TallylineEngineState> engine;
};
