#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline {

// A file that cannot become a table. The message is one complete English sentence
// that the user sees unchanged.
class TableInputError : public std::runtime_error {
public:
    explicit TableInputError(std::string_view message)
        : std::runtime_error(std::string(message))
    { }
};

} // namespace tallyline
