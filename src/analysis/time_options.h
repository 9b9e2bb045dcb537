#pragma once

// The run's choices about time: the period to invoice, totals by month or week, and
// how ambiguous numeric dates read. The default value changes nothing.

#include "analysis/descriptor_and_result.h"
#include "analysis/invoice_period.h"
#include "analysis/time_buckets.h"

#include <optional>
#include <string_view>

namespace tallyline {

struct TimeOptions {
    InvoicePeriod period;
    TimeBucket totalsBy = TimeBucket::none;
    DateOrder dateOrder = DateOrder::auto_;
    // With a billing book: each client's entries only after the last day its invoices
    // still standing cover, beside any period; off changes nothing.
    bool sinceLastInvoice = false;
    bool operator==(const TimeOptions&) const = default;
};

// "auto", "day-first", "month-first": the words of the command line.
std::string_view dateOrderName(DateOrder order);
std::optional<DateOrder> dateOrderNamed(std::string_view name);

} // namespace tallyline
