/*
 * Judges whether a chosen column's values fit the field they are mapped to, and turns a verdict
 * into a sentence for the user. checkColumnFit reads up to 200 non-empty cells through
 * nonEmptyCells. It then applies the tests for the field's key: hours, rate, amount, start/end,
 * date, billable and name fields each have their own rule, mostly a threshold on how many cells
 * read correctly. It returns only the first warning that fires. hasFitWarning narrows that result
 * to one kind for autoMap's checks, and the preview helpers sample a few cells of a column for
 * display.
 */
#include "mapping/column_check.h"

#include "analysis/cell_values.h"
#include "analysis/column_join.h"
#include "analysis/dates.h"
#include "analysis/descriptor_and_result.h"
#include "analysis/field_keys.h"
#include "analysis/foreign_no_words.h"
#include "analysis/start_end_times.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_texts.h"
#include "mapping/decimal_comma_check.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace tallyline {

namespace {

// Caps the cells judged, so a large file costs no more than its first 200 usable values.
constexpr std::size_t judgedCells = 200;

// The first non-empty texts under a field's value: views into the table, or for two
// joined columns into the joined texts the value keeps.
struct ColumnCells {
    // Owns the texts built from two joined columns, which have no storage in the table.
    std::vector<std::string> joined;
    // The views every check reads; for joined columns they point into joined.
    std::vector<std::string_view> texts;
};

ColumnCells nonEmptyCells(const LoadedTable& table, std::string_view columnKey, std::size_t limit)
{
    ColumnCells cells;
    const std::optional<JoinedColumns> columns = joinedColumnsOf(table, columnKey);
    // A key that resolves to no column gives no cells, which the checks treat as nothing to judge.
    if (!columns)
        return cells;
    std::string scratch;
    for (const TableRow& row : table.rows()) {
        // Only one of the two vectors grows, depending on whether the columns are joined, so that
        // one reaching the limit ends the scan.
        if (cells.texts.size() == limit || cells.joined.size() == limit)
            break;
        // For joined columns the text is built in scratch, which the next row overwrites; hence
        // the copy into joined.
        const std::string_view text = cellTextOf(table, row, *columns, scratch);
        if (text.empty())
            continue;
        if (columns->second)
            cells.joined.emplace_back(text);
        else
            cells.texts.push_back(text);
    }
    // Viewed once complete: a growing vector moves the texts it holds.
    for (const std::string& text : cells.joined)
        cells.texts.push_back(text);
    return cells;
}

bool isYesNoWord(std::string_view text)
{
    // "1" and "0" count as yes/no too, so a column of ones and zeros reads as flags.
    static constexpr std::array<std::string_view, 8> words = {"yes", "no", "y", "n", "true", "false", "1", "0"};
    const std::string lowered = lowerCase(trimText(text));
    return std::find(words.begin(), words.end(), lowered) != words.end();
}

// "9:30", "17:45:00", optionally followed by am or pm.
bool isClockTime(std::string_view text)
{
    std::string lowered = lowerCase(trimText(text));
    for (const std::string_view suffix : {"am", "pm"}) {
        // The size guard keeps a bare "am" or "pm" from being stripped to nothing.
        if (lowered.size() > 2 && lowered.ends_with(suffix)) {
            lowered.resize(lowered.size() - 2);
            lowered = std::string(trimText(lowered));
            break;
        }
    }
    std::size_t position = 0;
    // Consumes up to most digits from the shared position and succeeds when at least least were
    // read; each call resumes where the last one stopped.
    const auto digits = [&](std::size_t least, std::size_t most) {
        std::size_t count = 0;
        while (position < lowered.size() && isAsciiDigit(lowered[position]) && count < most) {
            ++position;
            ++count;
        }
        return count >= least;
    };
    // Hours take one or two digits and minutes exactly two: "9:30" passes, while "9:3" and "930"
    // fail.
    if (!digits(1, 2) || position >= lowered.size() || lowered[position++] != ':' || !digits(2, 2))
        return false;
    // Seconds are optional, but after a second colon exactly two digits must follow.
    if (position < lowered.size() && lowered[position] == ':') {
        ++position;
        if (!digits(2, 2))
            return false;
    }
    // Anything left over, as in "9:30x", fails the match.
    return position == lowered.size();
}

bool readsAsPositiveHours(NumberStyle style, std::string_view text)
{
    // An oversized number counts as not hours instead of aborting the whole check.
    try {
        const auto hours = readHoursIn(style, text);
        // Zero and negative values read, but they do not count as hours.
        return hours && *hours > 0;
    } catch (const OversizedNumberError&) {
        return false;
    }
}

template <typename Predicate>
std::size_t countWhere(const std::vector<std::string_view>& cells, Predicate predicate)
{
    return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), predicate));
}

bool fewerThanHalf(std::size_t count, std::size_t total)
{
    // Doubling avoids integer division: with 7 cells, 3 readable is under half (6 < 7), but 4 is
    // not.
    return count * 2 < total;
}

bool hasMeridiem(std::string_view text)
{
    const std::string lowered = lowerCase(trimText(text));
    // Unlike isClockTime, the dotted forms "a.m." and "p.m." also count here.
    return lowered.ends_with("am") || lowered.ends_with("pm") || lowered.ends_with("a.m.") || lowered.ends_with("p.m.");
}

// A header such as "Start Time" or "To": its clock times are when the entry began or
// ended. "To" alone is a whole header only, as many words hold the letters.
bool headerNamesStartOrEnd(const std::string& header)
{
    if (header == "to")
        return true;
    // Containment, so "starttime", "endedat" and "timefrom" all match.
    static constexpr std::array<std::string_view, 6> words = {"start", "end", "from", "begin", "finish", "stop"};
    return std::any_of(
        words.begin(), words.end(), [&](std::string_view word) { return header.find(word) != std::string::npos; });
}

// Most values are clock times rather than durations: they carry AM or PM, a date, or
// sit under a header that names a start or an end. "10:23 AM" would otherwise read as
// hours, or "10:23" as ten and a bit.
bool holdsTimesOfDay(const LoadedTable& table, std::string_view columnKey, const std::vector<std::string_view>& cells)
{
    // The header is normalised first, so "Start Time" becomes "starttime" before the word search.
    const bool namedTimes = headerNamesStartOrEnd(normaliseHeader(columnTitle(table, columnKey)));
    // Day/month order is detected once from all cells and then used for every reading.
    const DayMonthOrder order = detectDayMonthOrder(cells);
    const std::size_t times = countWhere(cells, [&](std::string_view text) {
        const auto time = readStartOrEnd(text, order);
        // A readable time is not enough on its own: it must carry a date or an am/pm marker, or
        // sit under a start/end header.
        return time && (namedTimes || time->date || hasMeridiem(text));
    });
    // Strictly more than half: 4 of 8 cells is not enough, 5 is.
    return times * 2 > cells.size();
}

} // namespace

std::string_view columnWarningText(ColumnWarning warning)
{
    // Each warning kind maps to its own text; the return after the switch gives empty text for any
    // value outside the enumeration.
    switch (warning) {
    case ColumnWarning::fewHours:
        return column_texts::fewHours;
    case ColumnWarning::fewAmounts:
        return column_texts::fewAmounts;
    case ColumnWarning::yesNoRates:
        return column_texts::yesNoRates;
    case ColumnWarning::fewDates:
        return column_texts::fewDates;
    case ColumnWarning::manyFlagValues:
        return column_texts::manyFlagValues;
    case ColumnWarning::notNames:
        return column_texts::notNames;
    case ColumnWarning::decimalComma:
        return column_texts::decimalComma;
    case ColumnWarning::foreignNo:
        return column_texts::foreignNo;
    case ColumnWarning::readDayFirst:
        return column_texts::readDayFirst;
    case ColumnWarning::readMonthFirst:
        return column_texts::readMonthFirst;
    case ColumnWarning::timesOfDay:
        return column_texts::timesOfDay;
    case ColumnWarning::fewTimes:
        return column_texts::fewTimes;
    }
    return {};
}

std::string fitWarningSentence(const FitWarning& warning)
{
    std::string sentence(columnWarningText(warning.kind));
    // Only the first occurrence of each marker is replaced, and a marker the text lacks is left
    // alone.
    for (const auto& [marker, text] : {std::pair{std::string_view("{value}"), &warning.value},
             std::pair{std::string_view("{reading}"), &warning.reading}}) {
        if (const auto at = sentence.find(marker); at != std::string::npos)
            sentence.replace(at, marker.size(), *text);
    }
    return sentence;
}

std::vector<std::string> columnPreview(const LoadedTable& table, std::string_view columnKey, std::size_t maxCharacters)
{
    std::vector<std::string> samples;
    // Three samples at most.
    for (const std::string_view cell : nonEmptyCells(table, columnKey, 3).texts) {
        std::size_t end = 0;
        std::size_t characters = 0;
        // Advances by each code point's byte length, so the cut falls between code points and
        // maxCharacters counts characters, not bytes.
        while (end < cell.size() && characters < maxCharacters) {
            end += codePointAt(cell, end).length;
            ++characters;
        }
        std::string sample(cell.substr(0, end));
        // Line breaks inside a cell would break the one-line preview.
        std::replace(sample.begin(), sample.end(), '\n', ' ');
        std::replace(sample.begin(), sample.end(), '\r', ' ');
        // An ellipsis marks a sample that was cut short.
        if (end < cell.size())
            sample += "\u2026";
        samples.push_back(std::move(sample));
    }
    return samples;
}

std::string columnTitle(const LoadedTable& table, std::string_view columnKey)
{
    // A joined key is titled from its two parts, recursively, for example "First name + Last
    // name".
    if (const JoinedKeys keys = splitJoinedKeys(columnKey); !keys.second.empty())
        return columnTitle(table, keys.first) + " + " + columnTitle(table, keys.second);
    const auto column = table.columnIndex(columnKey);
    // Falls back to the key itself when the column is unknown, lies past the header row, or has a
    // blank header.
    const bool hasHeader = column && *column < table.headers().size() && !isBlank(table.headers()[*column]);
    return hasHeader ? table.headers()[*column] : std::string(columnKey);
}

std::string columnPreviewText(const std::vector<std::string>& samples)
{
    if (samples.empty())
        return {};
    std::string joined;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples are separated by a middle dot.
        if (i > 0)
            joined += " \u00B7 ";
        joined += samples[i];
    }
    return englishText({column_texts::previewLead, {{"samples", std::move(joined)}}});
}

namespace {

std::optional<FitWarning> warning(ColumnWarning kind)
{
    return FitWarning{.kind = kind};
}

std::optional<FitWarning> decimalCommaWarning(
    const std::vector<std::string_view>& cells, NumberReader reader, NumberStyle style)
{
    // Once the user reads the file with decimal commas there is nothing left to say.
    if (style == NumberStyle::decimalComma)
        return std::nullopt;
    // The sign's value and reading later fill the sentence's {value} and {reading} markers.
    if (const auto sign = findDecimalComma(cells, reader))
        return FitWarning{.kind = ColumnWarning::decimalComma, .value = sign->value, .reading = sign->reading};
    return std::nullopt;
}

std::optional<FitWarning> amountWarning(const std::vector<std::string_view>& cells, NumberStyle style)
{
    const auto readsAsAmount = [&](std::string_view text) { return readAmountIn(style, text).has_value(); };
    // Fewer than half readable amounts outranks any decimal-comma hint.
    if (fewerThanHalf(countWhere(cells, readsAsAmount), cells.size()))
        return warning(ColumnWarning::fewAmounts);
    return decimalCommaWarning(cells, NumberReader::amount, style);
}

} // namespace

std::optional<FitWarning> checkColumnFit(const LoadedTable& table, std::string_view columnKey,
    std::string_view fieldKey, NumberStyle style, BillableWords words)
{
    // Every check below judges the same capped sample.
    const ColumnCells read = nonEmptyCells(table, columnKey, judgedCells);
    const std::vector<std::string_view>& cells = read.texts;
    // An empty or unresolvable column raises no warning.
    if (cells.empty())
        return std::nullopt;
    const std::size_t total = cells.size();

    if (fieldKey == field_keys::hours) {
        // Tested before the number test, since "10:23" may read as hours; a times-of-day column
        // gets this warning instead.
        if (holdsTimesOfDay(table, columnKey, cells))
            return warning(ColumnWarning::timesOfDay);
        const auto readsAsHours = [&](std::string_view text) { return readsAsPositiveHours(style, text); };
        if (fewerThanHalf(countWhere(cells, readsAsHours), total))
            return warning(ColumnWarning::fewHours);
        return decimalCommaWarning(cells, NumberReader::hours, style);
    }
    if (fieldKey == field_keys::rate) {
        // All cells, not most: a single real rate among the flags suppresses this warning.
        if (countWhere(cells, isYesNoWord) == total)
            return warning(ColumnWarning::yesNoRates);
        return amountWarning(cells, style);
    }
    if (fieldKey == field_keys::amount)
        return amountWarning(cells, style);
    // Needed only by the time, date and name tests that follow; hours, rate and amount have
    // already returned.
    const DayMonthOrder order = detectDayMonthOrder(cells);
    const auto readsAsDate = [&](std::string_view text) { return readDate(text, order).has_value(); };
    if (fieldKey == field_keys::start || fieldKey == field_keys::end) {
        const auto readsAsTime = [&](std::string_view text) { return readStartOrEnd(text, order).has_value(); };
        if (fewerThanHalf(countWhere(cells, readsAsTime), total))
            return warning(ColumnWarning::fewTimes);
        return std::nullopt;
    }
    if (fieldKey == field_keys::date) {
        if (fewerThanHalf(countWhere(cells, readsAsDate), total))
            return warning(ColumnWarning::fewDates);
        return std::nullopt;
    }
    if (fieldKey == field_keys::billable) {
        // Cells are compared lower-cased but untrimmed; more than five distinct values is too many
        // for a flag.
        std::unordered_set<std::string> distinct;
        for (const std::string_view cell : cells)
            distinct.insert(lowerCase(cell));
        if (distinct.size() > 5)
            return warning(ColumnWarning::manyFlagValues);
        // Once they are read in every language, those words mean what they say.
        const auto foreign = words == BillableWords::english
            ? std::find_if(cells.begin(), cells.end(), meansNoInAnotherLanguage)
            : cells.end();
        if (foreign != cells.end())
            return FitWarning{.kind = ColumnWarning::foreignNo, .value = std::string(*foreign)};
        return std::nullopt;
    }
    // Name fields fail when more than half their cells look like clock times, dates or yes/no
    // words.
    if (fieldKey == field_keys::client || fieldKey == field_keys::project || fieldKey == field_keys::person) {
        const std::size_t unlikelyNames = countWhere(
            cells, [&](std::string_view text) { return isClockTime(text) || readsAsDate(text) || isYesNoWord(text); });
        if (unlikelyNames * 2 > total)
            return warning(ColumnWarning::notNames);
    }
    return std::nullopt;
}

bool hasFitWarning(const LoadedTable& table, std::string_view columnKey, std::string_view fieldKey, ColumnWarning kind)
{
    // An unset mapping has nothing to check.
    if (columnKey.empty())
        return false;
    // Only the asked kind counts: since checkColumnFit returns the first rule that fires, a column
    // that fails an earlier test reports false here.
    const std::optional<FitWarning> warning = checkColumnFit(table, columnKey, fieldKey);
    return warning && warning->kind == kind;
}

} // namespace tallyline
