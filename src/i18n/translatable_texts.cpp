#include "i18n/translatable_texts.h"

#include <algorithm>
#include <array>

namespace tallyline::texts {

namespace {

template <std::size_t... Sizes>
constexpr auto joined(const std::array<std::string_view, Sizes>&... parts)
{
    std::array<std::string_view, (Sizes + ...)> all{};
    auto end = all.begin();
    ((end = std::copy(parts.begin(), parts.end(), end)), ...);
    return all;
}

} // namespace

std::span<const std::string_view> translatableTexts()
{
    static constexpr std::array screens = {
        tagline,
        description,
        timesheetLabel,
        timesheetHint,
        chooseFile,
        replaceFile,
        hoursOrDuration,
        client,
        project,
        person,
        date,
        billable,
        hourlyRate,
        billableAmount,
        billableAmountHelp,
        taskOrActivity,
        descriptionField,
        defaultHourlyRate,
        defaultHourlyRateHelp,
        longDayThreshold,
        decimalCommaSwitch,
        yesNoAnyLanguageSwitch,
        analyzeTimesheet,
        privacyNote,

        ratesCard,
        personOnProject,
        addRate,
        removeRate,
        rulesReplaceRates,
        roundingCard,
        roundTo,
        noRounding,
        minutesStep,
        roundingDirection,
        roundUp,
        roundNearest,
        roundDown,
        roundPer,
        eachEntry,
        eachDaysTotal,

        periodCard,
        wholeFile,
        monthWithEntries,
        chosenDates,
        periodFrom,
        periodTo,
        dayFormat,
        totalsBy,
        noTotalsByTime,
        month,
        week,
        dateOrder,
        automaticDateOrder,
        dayFirst,
        monthFirst,

        undoRecognition,
        columnsAsLastTime,
        forgetLayout,

        resultsEmptyTitle,
        resultsEmptyHint,
        findings,
        searchRows,
        table,

        hoursLogged,
        billableHours,
        roundedBillableHoursMetric,
        roundedBillableHoursColumn,
        billableShare,
        valueToInvoice,
        entriesToFix,
        byClientTable,
        byProjectTable,
        byPersonTable,
        byMonthTable,
        byWeekTable,
        hours,
        value,
        clientProject,
        row,
        problem,

        invoiceDrafts,
        invoiceLineGrouping,
        byProject,
        byProjectAndTask,
        byProjectAndPerson,
        byProjectAndDay,
        oneLinePerEntry,
        saveInvoiceLines,
        printableInvoices,
        subtotal,
        servicePeriod,
        noDates,
        invoiceLine,
        unitPrice,
        lineAmount,
        withoutRateNote,
        withoutClientNote,
        subtotalDifference,
        draftCautionText,
        noDraftsText,
        startTime,
        endTime,
        currency,
        startToEnd,
        checkOverlapsSwitch,
        leaveRowOut,

        sample,
        startOver,
        more,
        back,
        couldNotSave,

        language,

        update,
        updateAvailable,
        updateMessage,
        later,
        downloadUpdate,
    };
    // The sentences that the Qt-free libraries write too are listed where they are defined.
    static constexpr auto all = joined(screens, result_texts::all, column_texts::all, shape_texts::all);
    return all;
}

} // namespace tallyline::texts
