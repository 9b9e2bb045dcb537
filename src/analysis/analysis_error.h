#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline {

// The analysis cannot run on these inputs. The message is one complete English
// sentence shown to the user unchanged.
class AnalysisError : public std::runtime_error {
public:
    explicit AnalysisError(std::string_view message)
        : std::runtime_error(std::string(message))
    { }
};

} // namespace tallyline
