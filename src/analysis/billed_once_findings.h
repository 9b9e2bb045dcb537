#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/timesheet_tally.h"

#include <vector>

namespace tallyline {

// The findings on time that would be billed twice or wrongly: entries invoiced before,
// several currencies added into one value, and the rows the user left out. Each
// appears only when it has something to say.
std::vector<Finding> billedOnceFindings(const BilledOnceNotes& notes);

// The findings of matching against a billing book: entries on an invoice already, entries
// changed after they were invoiced, and late entries in an invoiced period.
std::vector<Finding> bookFindings(const BookNotes& notes);

// With "since the last invoice" over the whole file: the entries up to each client's last
// invoiced day, when there were any, and as with any period, those without a date.
std::vector<Finding> sinceLastInvoiceFindings(const PeriodTally& tally);

} // namespace tallyline
