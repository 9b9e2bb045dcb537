#include "i18n/translatable_texts.h"

#include <array>

namespace tallyline::texts {

std::span<const std::string_view> translatableTexts()
{
    static constexpr std::array all = {
        tagline, description, timesheetLabel, timesheetHint, chooseFile, replaceFile, hoursOrDuration, client,
        project, person, date, billable, hourlyRate, billableAmount, billableAmountHelp, defaultHourlyRate,
        defaultHourlyRateHelp, longDayThreshold, decimalCommaSwitch, analyzeTimesheet, privacyNote,

        ratesCard, personOnProject, addRate, removeRate, rulesReplaceRates, roundingCard, roundTo, noRounding,
        minutesStep, roundingDirection, roundUp, roundNearest, roundDown, roundPer, eachEntry, eachDaysTotal,

        columnPreviewLead, fewHoursWarning, fewAmountsWarning, yesNoRatesWarning, fewDatesWarning,
        manyFlagValuesWarning, notNamesWarning, decimalCommaWarning, foreignNoWarning, readWithDecimalComma,
        useColumnInstead,

        resultsEmptyTitle, resultsEmptyHint, findings, searchRows, table,

        hoursLogged, billableHours, roundedBillableHoursMetric, roundedBillableHoursColumn, billableShare, valueToInvoice, entriesToFix, summaryOverview, entriesNeedALook,
        noEntriesNeedFixing, noClientTitle, noClientDetail, noRateTitle, noRateDetail, longDaysTitle, longDaysDetail,
        lowShareTitle, lowShareDetail, readyToInvoiceTitle, readyToInvoiceDetail, byClientTable, byProjectTable, byPersonTable, hours, value, clientProject, row,
        problem,

        sample, startOver, more, back, couldNotSave,

        language,

        update, updateAvailable, updateMessage, later, downloadUpdate,
    };
    return all;
}

} // namespace tallyline::texts
