/*
 * Converts date orders to and from their command-line words. A name must match one of the three
 * words exactly; any other text gives no order.
 */
#include "analysis/time_options.h"

namespace tallyline {

std::string_view dateOrderName(DateOrder order)
{
    switch (order) {
    case DateOrder::auto_:
        return "auto";
    case DateOrder::dayFirst:
        return "day-first";
    case DateOrder::monthFirst:
        return "month-first";
    }
    return "auto";
}

std::optional<DateOrder> dateOrderNamed(std::string_view name)
{
    for (const DateOrder order : {DateOrder::auto_, DateOrder::dayFirst, DateOrder::monthFirst}) {
        if (dateOrderName(order) == name)
            return order;
    }
    return std::nullopt;
}

} // namespace tallyline
