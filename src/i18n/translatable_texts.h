#pragma once

// Every English text the screens pass to `translate`: the screens use these names, and
// the translation files must hold each text as a key. The sentences that the Qt-free
// libraries write as well are defined beside them (analysis/result_texts.h,
// mapping/column_texts.h, invoice/draft_texts.h) and listed from there. A text that a
// screen shows as written (file lines, chips, notices, error messages) is not here. A
// text with a count is a CountedText (analysis/counted_text.h): its key has one text per
// plural form in the translation files.

#include "analysis/book_texts.h"
#include "analysis/result_texts.h"
#include "documents/document_texts.h"
#include "i18n/book_page_texts.h"
#include "invoice/draft_texts.h"
#include "mapping/column_texts.h"
#include "mapping/shape_texts.h"

#include <span>
#include <string_view>

namespace tallyline::texts {

// Input screen. The descriptor's texts are repeated here word for word; a test keeps
// the two in step.
inline constexpr std::string_view tagline = "Turn timesheets into invoice-ready totals";
inline constexpr std::string_view description
    = "Load a timesheet export from Toggl, Clockify, Harvest, Jira or a spreadsheet. Hours are totalled by client, "
      "project and person, valued at your rates, and entries that would be missed on an invoice are flagged.";
inline constexpr std::string_view timesheetLabel = "Timesheet";
inline constexpr std::string_view timesheetHint = "CSV or XLSX: date, client, project, person, hours, billable, rate";
inline constexpr std::string_view chooseFile = "Choose CSV or XLSX";
inline constexpr std::string_view replaceFile = "Replace file";
inline constexpr std::string_view hoursOrDuration = "Hours or duration";
inline constexpr std::string_view client = "Client";
inline constexpr std::string_view project = "Project";
inline constexpr std::string_view person = "Person";
inline constexpr std::string_view date = "Date";
inline constexpr std::string_view billable = "Billable";
inline constexpr std::string_view hourlyRate = "Hourly rate";
inline constexpr std::string_view billableAmount = "Billable amount";
inline constexpr std::string_view billableAmountHelp = "Each entry's billed amount, used instead of hours \u00D7 rate";
inline constexpr std::string_view taskOrActivity = "Task or activity";
inline constexpr std::string_view descriptionField = "Description";
inline constexpr std::string_view defaultHourlyRate = "Default hourly rate";
inline constexpr std::string_view defaultHourlyRateHelp = "Used when an entry has no rate";
inline constexpr std::string_view longDayThreshold = "Flag days longer than (hours)";
inline constexpr std::string_view decimalCommaSwitch = "Numbers use a decimal comma";
inline constexpr std::string_view yesNoAnyLanguageSwitch = "Read yes/no in every language";
inline constexpr std::string_view analyzeTimesheet = "Analyze timesheet";
inline constexpr std::string_view privacyNote = "Your files are read on this device and never uploaded.";

// The rates and rounding cards under the options. "{n}" is a number of minutes.
inline constexpr std::string_view ratesCard = "Rates";
inline constexpr std::string_view personOnProject = "Person on project";
inline constexpr std::string_view addRate = "Add rate";
inline constexpr std::string_view removeRate = "Remove rate";
inline constexpr std::string_view rulesReplaceRates = "Rules replace the rates in the file";
inline constexpr std::string_view roundingCard = "Rounding";
inline constexpr std::string_view roundTo = "Round to";
inline constexpr std::string_view noRounding = "No rounding";
inline constexpr std::string_view minutesStep = "{n} min";
inline constexpr std::string_view roundingDirection = "Direction";
inline constexpr std::string_view roundUp = "Up";
inline constexpr std::string_view roundNearest = "Nearest";
inline constexpr std::string_view roundDown = "Down";
inline constexpr std::string_view roundPer = "Round";
inline constexpr std::string_view eachEntry = "Each entry";
inline constexpr std::string_view eachDaysTotal = "Each day's total";

// The period card after the file card. "{month}" is a month as the language writes it
// ("Nov 2026"), "{n}" the number of entries dated in it; the day format is the one the
// date boxes read. The month is written by `monthOfYear`: "{month}" there is the month's
// short standalone name in the language ("Nov", "нояб.", "11月"), "{year}" the year in
// ASCII digits, in the language's order ("{year}年{month}").
inline constexpr std::string_view periodCard = "Period";
inline constexpr std::string_view wholeFile = "Whole file";
inline constexpr std::string_view monthOfYear = "{month} {year}";
inline constexpr CountedText monthWithEntries = {"{month} \u00B7 {n} entries", "{month} \u00B7 {n} entry"};
inline constexpr std::string_view chosenDates = "Chosen dates";
inline constexpr std::string_view periodFrom = "From";
inline constexpr std::string_view periodTo = "To";
inline constexpr std::string_view dayFormat = "YYYY-MM-DD";
inline constexpr std::string_view totalsBy = "Totals by";
inline constexpr std::string_view noTotalsByTime = "None";
inline constexpr std::string_view month = "Month";
inline constexpr std::string_view week = "Week";
inline constexpr std::string_view dateOrder = "Date order";
inline constexpr std::string_view automaticDateOrder = "Automatic";
inline constexpr std::string_view dayFirst = "Day first";
inline constexpr std::string_view monthFirst = "Month first";

// Under each column dropdown: the preview, the fit warnings and their links come from
// mapping/column_texts.h, where the mapping and the command-line tool take them too; these
// are the names the screens use.
inline constexpr std::string_view columnPreviewLead = column_texts::previewLead;
inline constexpr std::string_view readWithDecimalComma = column_texts::readWithDecimalComma;
inline constexpr std::string_view useColumnInstead = column_texts::useColumnInstead;
inline constexpr std::string_view readMonthFirstLink = column_texts::readMonthFirstLink;
inline constexpr std::string_view readDayFirstLink = column_texts::readDayFirstLink;
inline constexpr std::string_view countFromStartToEnd = column_texts::countFromStartToEnd;

// Above the column dropdowns: the export recognised (mapping/shape_texts.h) or the
// mapping kept for the file's columns, and the action that puts the program's own back.
inline constexpr std::string_view recognisedExport = shape_texts::recognised;
inline constexpr std::string_view undoRecognition = "Undo";
inline constexpr std::string_view columnsAsLastTime = "Columns as last time.";
inline constexpr std::string_view forgetLayout = "Forget this layout";

// Results screen.
inline constexpr std::string_view resultsEmptyTitle = "Your results will appear here";
inline constexpr std::string_view resultsEmptyHint
    = "Add your file, check the options and run.\nTry \"Sample\" to see how it works.";
inline constexpr std::string_view findings = "Findings";
inline constexpr std::string_view searchRows = "Search rows";
// The name screen readers give the chooser of the table on display.
inline constexpr std::string_view table = "Table";

// Texts of the analysis that the results screen shows translated: the metric labels and
// table texts as they are; the sentences and finding titles by their keys, listed from
// analysis/result_texts.h.
inline constexpr std::string_view hoursLogged = "Hours logged";
inline constexpr std::string_view billableHours = "Billable hours";
inline constexpr std::string_view roundedBillableHoursMetric = "Billable hours (rounded)";
inline constexpr std::string_view roundedBillableHoursColumn = "Rounded billable hours";
inline constexpr std::string_view billableShare = "Billable share";
inline constexpr std::string_view valueToInvoice = "Value to invoice";
inline constexpr std::string_view entriesToFix = "Entries to fix";
inline constexpr std::string_view byClientTable = "Hours and value by client";
inline constexpr std::string_view byProjectTable = "Hours by project";
inline constexpr std::string_view byPersonTable = "Hours by person";
inline constexpr std::string_view byMonthTable = "Hours by month";
inline constexpr std::string_view byWeekTable = "Hours by week";
inline constexpr std::string_view hours = "Hours";
inline constexpr std::string_view value = "Value";
inline constexpr std::string_view clientProject = "Client / project";
inline constexpr std::string_view row = "Row";
inline constexpr std::string_view problem = "Problem";

// Invoice drafts page. "{start}" and "{end}" are dates, "{hours}" a number of hours,
// "{value}" and "{difference}" amounts as the drafts write them ("+0.02").
inline constexpr std::string_view invoiceDrafts = "Invoice drafts";
inline constexpr std::string_view invoiceLineGrouping = "Lines";
inline constexpr std::string_view byProject = "By project";
inline constexpr std::string_view byProjectAndTask = "By project and task";
inline constexpr std::string_view byProjectAndPerson = "By project and person";
inline constexpr std::string_view byProjectAndDay = "By project and day";
inline constexpr std::string_view oneLinePerEntry = "One line per entry";
inline constexpr std::string_view saveInvoiceLines = "Save invoice lines (CSV)";
inline constexpr std::string_view printableInvoices = "Printable invoices";
inline constexpr std::string_view subtotal = "Subtotal";
inline constexpr std::string_view servicePeriod = "Period: {start} to {end}";
inline constexpr std::string_view noDates = "No dates";
inline constexpr std::string_view invoiceLine = "Line";
inline constexpr std::string_view unitPrice = "Unit price";
inline constexpr std::string_view lineAmount = "Amount";
inline constexpr CountedText withoutRateNote = draft_texts::withoutRateNote;
inline constexpr CountedText withoutClientNote = draft_texts::withoutClientNote;
inline constexpr std::string_view subtotalDifference
    = "The subtotal differs by {difference} from the analysis' value of "
      "{value}, because each line's hours are shown to 0.01.";
inline constexpr std::string_view draftCautionText = "Draft: check before sending.";
// A line's text where another line reads alike (invoice/draft_texts.h), and the words of a
// line without a project or, grouped by person, without a name.
inline constexpr std::string_view lineAtRate = draft_texts::lineAtRate;
inline constexpr std::string_view lineOfBilledAmounts = draft_texts::lineOfBilledAmounts;
inline constexpr std::string_view noProjectLine = draft_texts::noProject;
inline constexpr std::string_view noNameLine = draft_texts::noName;
inline constexpr std::string_view noDraftsText = "No billable time with a client.";

// Billing each entry once: the optional columns and the hours choice under the column
// dropdowns, the check's switch and the action on "Entries to fix". The column "Already
// invoiced" shares its text with the finding (analysis/result_texts.h).
inline constexpr std::string_view startTime = "Start time";
inline constexpr std::string_view endTime = "End time";
inline constexpr std::string_view currency = "Currency";
inline constexpr std::string_view startToEnd = "Start to end";
inline constexpr std::string_view checkOverlapsSwitch = "Check for duplicate and overlapping entries";
inline constexpr std::string_view leaveRowOut = "Leave row out";

// Application shell.
inline constexpr std::string_view sample = "Sample";
inline constexpr std::string_view startOver = "Start over";
inline constexpr std::string_view more = "More";
inline constexpr std::string_view back = "Back";
// The notice of a save that failed; file is the chosen file's name.
inline constexpr std::string_view couldNotSave = "Could not save {file}.";

// Language menu.
inline constexpr std::string_view language = "Language";

// Update control and dialog. The dialog's text is filled with v (the available
// version) and cur (the running one).
inline constexpr std::string_view update = "Update";
inline constexpr std::string_view updateAvailable = "Update available";
inline constexpr std::string_view updateMessage
    = "Version {v} is ready (you have {cur}). Download it and install it over your current version; your records "
      "stay as they are.";
inline constexpr std::string_view later = "Later";
inline constexpr std::string_view downloadUpdate = "Download update";

// All of the above, the analysis's sentences (analysis/result_texts.h), the column
// sentences (mapping/column_texts.h) and the recognised exports (mapping/shape_texts.h),
// each text once.
std::span<const std::string_view> translatableTexts();

// The texts among them with a count, each once.
std::span<const CountedText> countedTexts();

} // namespace tallyline::texts
