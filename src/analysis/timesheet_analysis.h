#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/time_options.h"

namespace tallyline {

// Totals hours by client, project and person, values billable time, and lists the
// entries that would be missed or wrong on an invoice. A pure function of its
// arguments; the default invoice rules (no rate rule, no rounding) and time options
// (the whole file, no totals by time, the file's own date order) change nothing.
// Throws AnalysisError when the timesheet or the hours column is missing, when a period
// is set without a date column or keeps no entry, and OversizedNumberError (see
// cell_values.h) for an hours integer beyond 64 bits.
AnalysisResult analyzeTimesheet(const LoadedTables& loadedTables, const FieldValues& fieldValues,
    const InvoiceRules& invoiceRules = {}, const TimeOptions& timeOptions = {});

} // namespace tallyline
