#pragma once

#include "analysis/descriptor_and_result.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline {

// The analysis cannot run on these inputs. The message is one complete English
// sentence shown to the user unchanged; one made from a keyed text keeps it, so the
// screens can show it translated.
class AnalysisError : public std::runtime_error {
public:
    explicit AnalysisError(std::string_view message)
        : std::runtime_error(std::string(message))
    { }
    explicit AnalysisError(KeyedText text)
        : std::runtime_error(englishText(text))
        , text_(std::move(text))
    { }

    const std::optional<KeyedText>& text() const { return text_; }

private:
    std::optional<KeyedText> text_;
};

} // namespace tallyline
