#pragma once

// The answer to one channel call, shared by whoever may give it: the plug-in's work
// and its time limit race, and only the first answer counts.

#include "engine/tallyline_engine.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

namespace tallyline::plugins {

class MethodReply {
public:
    using SuccessSink = std::function<void(const QByteArray& valueJson)>;
    using ErrorSink = std::function<void(const QByteArray& code, const QByteArray& message)>;

    MethodReply(SuccessSink success, ErrorSink error);

    // Answers through the engine's result handle, which is freed by the answer.
    static MethodReply forResult(TallylineMethodResultRef result);

    void success(const QJsonValue& value) const;
    void error(const char* code, const QString& message) const;

    // True once either answer was given; later ones are dropped.
    bool answered() const;

private:
    struct State {
        SuccessSink success;
        ErrorSink error;
        bool answered = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace tallyline::plugins
