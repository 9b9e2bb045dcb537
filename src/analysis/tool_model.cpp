/*
 * Turns severities and tones into their lowercase words and reads one field value by key.
 */
#include "analysis/tool_model.h"

namespace tallyline {

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::high:
        return "high";
    case Severity::medium:
        return "medium";
    case Severity::low:
        return "low";
    case Severity::info:
        return "info";
    }
    // Values outside the named enumerators fall back to info here, and to neutral in toneName.
    return "info";
}

const std::string& fieldValueOf(const FieldValues& fieldValues, std::string_view key)
{
    // A function-local static, so the returned reference stays valid after the call; an absent key
    // reads as empty text.
    static const std::string missing;
    const auto found = fieldValues.find(std::string(key));
    return found == fieldValues.end() ? missing : found->second;
}

std::string_view toneName(Tone tone)
{
    switch (tone) {
    case Tone::neutral:
        return "neutral";
    case Tone::good:
        return "good";
    case Tone::warn:
        return "warn";
    case Tone::bad:
        return "bad";
    }
    return "neutral";
}

} // namespace tallyline
