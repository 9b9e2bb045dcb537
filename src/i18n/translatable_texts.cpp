/*
 * Gathers every translatable English text, and separately every counted text, into flat arrays
 * built at compile time. Each list puts the screens' own names first, then joins the lists kept
 * beside the Qt-free libraries' sentences in a fixed order, and is handed out as a span over
 * static storage.
 */
#include "i18n/translatable_texts.h"

#include <algorithm>
#include <array>

namespace tallyline::texts {

namespace {

// Concatenates arrays of one element type in argument order: parts of 3 and 2 texts give 5, the
// first three from the first part. Parts with differing element types fail to deduce `Text`.
template <typename Text, std::size_t... Sizes>
constexpr auto joined(const std::array<Text, Sizes>&... parts)
{
    // Value-initialised so the array is fully initialised in a constant expression before the
    // copies overwrite it.
    std::array<Text, (Sizes + ...)> all{};
    // Each copy starts where the previous one ended; the comma fold runs them left to right.
    auto end = all.begin();
    ((end = std::copy(parts.begin(), parts.end(), end)), ...);
    return all;
}

} // namespace

std::span<const std::string_view> translatableTexts()
{
    // A function-local static, so the returned span points at storage that outlives the call.
    // Counted texts enter by their `.key`, because array deduction needs every element to be the
    // same std::string_view type.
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
        monthOfYear,
        monthWithEntries.key,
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
        withoutRateNote.key,
        withoutClientNote.key,
        subtotalDifference,
        draftCautionText,
        lineAtRate,
        lineOfBilledAmounts,
        noProjectLine,
        noNameLine,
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
    static constexpr auto all = joined(screens, book_page_texts::all, result_texts::all, book_texts::all,
        column_texts::all, document_texts::all, shape_texts::all);
    // Only converts to a span over the joined array; nothing here removes duplicates.
    return all;
}

std::span<const CountedText> countedTexts()
{
    // The screens' counted texts come first, followed by those of result_texts.
    static constexpr std::array screens = {monthWithEntries, withoutRateNote, withoutClientNote};
    static constexpr auto all = joined(screens, result_texts::counted);
    return all;
}

} // namespace tallyline::texts
