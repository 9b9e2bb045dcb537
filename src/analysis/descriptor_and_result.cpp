/*
 * Names severities and tones, writes keyed texts out in English, builds findings from them and
 * looks up field values. englishText takes the count-of-one English when the value named "n" is
 * one under English plural rules, then puts each value in place of its "{name}" marker.
 * keyedFinding keeps both that English and the keyed texts.
 */
#include "analysis/descriptor_and_result.h"

#include "i18n/plural_rules.h"

#include <algorithm>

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
    // Reached only by a value outside the enumerators, which reads as info.
    return "info";
}

std::string englishText(const KeyedText& text)
{
    std::string out(text.key);
    if (!text.englishOne.empty()) {
        const auto count = std::find_if(
            text.values.begin(), text.values.end(), [](const auto& value) { return value.first == "n"; });
        if (count != text.values.end() && pluralFormOf("en", count->second) == PluralForm::one)
            out = text.englishOne;
    }
    for (const auto& [name, value] : text.values) {
        const std::string marker = "{" + std::string(name) + "}";
        // The search resumes after the inserted value, so a value holding its own marker is not
        // expanded again.
        for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + value.size()))
            out.replace(at, marker.size(), value);
    }
    return out;
}

Finding keyedFinding(Severity severity, KeyedText title, KeyedText detail, std::optional<std::string> amount)
{
    return {.severity = severity,
        .title = englishText(title),
        .detail = englishText(detail),
        .amount = std::move(amount),
        .titleText = std::move(title),
        .detailText = std::move(detail)};
}

const std::string& fieldValueOf(const FieldValues& fieldValues, std::string_view key)
{
    // A missing key returns a reference to this single empty string, which outlives every call.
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
