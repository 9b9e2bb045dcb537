#include "i18n/translatable_texts.h"

#include <array>

namespace tallyline::texts {

std::span<const std::string_view> translatableTexts()
{
    static constexpr std::array all = {
        tagline, description, timesheetLabel, timesheetHint, chooseFile, replaceFile, hoursOrDuration, client,
        project, person, date, billable, hourlyRate, billableAmount, billableAmountHelp, taskOrActivity, descriptionField, defaultHourlyRate,
        defaultHourlyRateHelp, longDayThreshold, decimalCommaSwitch, yesNoAnyLanguageSwitch, analyzeTimesheet, privacyNote,

        ratesCard, personOnProject, addRate, removeRate, rulesReplaceRates, roundingCard, roundTo, noRounding,
        minutesStep, roundingDirection, roundUp, roundNearest, roundDown, roundPer, eachEntry, eachDaysTotal,

        periodCard, wholeFile, monthWithEntries, chosenDates, periodFrom, periodTo, dayFormat, totalsBy, noTotalsByTime,
        month, week, dateOrder, automaticDateOrder, dayFirst, monthFirst,

        columnPreviewLead, fewHoursWarning, fewAmountsWarning, yesNoRatesWarning, fewDatesWarning,
        manyFlagValuesWarning, notNamesWarning, decimalCommaWarning, foreignNoWarning, readDayFirstWarning,
        readMonthFirstWarning, readWithDecimalComma, useColumnInstead, readMonthFirstLink, readDayFirstLink,

        resultsEmptyTitle, resultsEmptyHint, findings, searchRows, table,

        hoursLogged, billableHours, roundedBillableHoursMetric, roundedBillableHoursColumn, billableShare, valueToInvoice, entriesToFix, summaryOverview, entriesNeedALook,
        noEntriesNeedFixing, noClientTitle, noClientDetail, noRateTitle, noRateDetail, longDaysTitle, longDaysDetail,
        lowShareTitle, lowShareDetail, readyToInvoiceTitle, readyToInvoiceDetail, byClientTable, byProjectTable, byPersonTable, byMonthTable, byWeekTable,
        outsidePeriodTitle, undatedTitle, hours, value, clientProject, row,
        problem,

        invoiceDrafts, invoiceLineGrouping, byProject, byProjectAndTask, byProjectAndPerson, byProjectAndDay,
        oneLinePerEntry, saveInvoiceLines, printableInvoices, subtotal, servicePeriod, noDates, invoiceLine, unitPrice,
        lineAmount, withoutRateNote, withoutClientNote, subtotalDifference, draftCautionText, noDraftsText,
        startTime, endTime, alreadyInvoiced, currency, timesOfDayWarning, fewTimesWarning, startToEnd,
        countFromStartToEnd, checkOverlapsSwitch, leaveRowOut, entriesLoggedTwice, overlappingEntries,
        severalCurrencies, rowsLeftOut,

        sample, startOver, more, back, couldNotSave,

        language,

        update, updateAvailable, updateMessage, later, downloadUpdate,
    };
    return all;
}

} // namespace tallyline::texts
