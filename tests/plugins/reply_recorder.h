/*
 * Collects the answers a channel gives: each MethodReply from reply() appends one RecordedAnswer,
 * either a success with its JSON value or a failure with code and message, in call order. The
 * lambdas capture this, so the recorder must outlive every reply it hands out.
 */
#pragma once

// Records the answers a channel gives through a MethodReply.

#include "plugins/common/method_reply.h"

#include <QByteArray>

#include <vector>

namespace tallyline::plugins {

struct RecordedAnswer {
    bool success = false;
    QByteArray valueJson;
    QByteArray code;
    QByteArray message;
};

class ReplyRecorder {
public:
    MethodReply reply()
    {
        return MethodReply(
            [this](const QByteArray& valueJson) {
                answers.push_back({true, valueJson, {}, {}});
            },
            [this](const QByteArray& code, const QByteArray& message) {
                answers.push_back({false, {}, code, message});
            });
    }

    std::vector<RecordedAnswer> answers;
};

} // namespace tallyline::plugins
