#pragma once

#include "table_input/table_input_error.h"
#include "table_input/xlsx_limits.h"

#include <cstddef>

namespace tallyline {

// Counts the nodes a reader visits in one part and stops it when a hostile nesting would
// make the work grow with the square of the part's size.
class WalkBudget {
public:
    explicit WalkBudget(std::size_t partBytes)
        : granted_(partBytes * maxNodeVisitsPerPartByte + 65536)
        , remaining_(granted_)
    { }

    // Widens the budget for more of the part, for a part read as it arrives.
    void grant(std::size_t partBytes)
    {
        granted_ += partBytes * maxNodeVisitsPerPartByte;
        remaining_ += partBytes * maxNodeVisitsPerPartByte;
    }

    std::size_t spent() const { return granted_ - remaining_; }

    // Spends one visit, or as many as a step costs that does the work of several.
    void spend(std::size_t visits = 1)
    {
        if (remaining_ < visits)
            throw TableInputError(xlsx_messages::tooLarge);
        remaining_ -= visits;
    }

private:
    std::size_t granted_;
    std::size_t remaining_;
};

} // namespace tallyline
