#include "invoice/invoice_draft.h"

#include "analysis/entry_marks.h"
#include "analysis/field_keys.h"
#include "analysis/number_format.h"
#include "analysis/rounding.h"
#include "analysis/timesheet_tally.h"
#include "invoice/draft_texts.h"
#include "invoice/invoice_amounts.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>
#include <unordered_map>

namespace tallyline {

namespace {

// The columns only drafts read; like any column, an unmapped one reads as empty text.
struct DraftColumns {
    std::optional<std::size_t> task;
    std::optional<std::size_t> description;
};

std::optional<std::size_t> columnOf(const LoadedTable& table, const FieldValues& fieldValues, std::string_view key)
{
    const std::string& value = fieldValueOf(fieldValues, key);
    if (value.empty())
        return std::nullopt;
    return table.columnIndex(value);
}

// Between a client and a currency in the key of a draft; neither a name cell nor a
// currency code holds it.
constexpr char currencySeparator = '\x1f';

// The smallest thing a line holds: one entry, or with each day's total rounded, that
// day's rounded total (one client, project, person and rate).
struct Piece {
    std::string client;
    std::string project;
    // The distinct tasks and descriptions of its entries, in the order they came.
    std::vector<std::string> tasks;
    std::vector<std::string> descriptions;
    std::string person;
    std::optional<CalendarDate> day;
    double rate = 0;
    bool fromAmount = false;
    double billedHours = 0;
    double value = 0;
    std::vector<std::int64_t> rows;
};

void addDistinct(std::vector<std::string>& texts, std::string_view text)
{
    if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.emplace_back(text);
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : std::string(separator)) + text;
    return out;
}

// A client's billable entries without a rate.
struct ClientTally {
    std::size_t withoutRate = 0;
    double withoutRateHours = 0;
};

// Every billable entry once: the pieces of valued ones (those with no client included,
// which only count towards the time without a client), and per client in order of first
// appearance, what its entries without a rate add up to.
struct Pieces {
    std::vector<Piece> pieces;
    std::vector<std::string> clients;
    std::map<std::string, ClientTally, std::less<>> tallies;
    std::size_t noClientEntries = 0;
    double noClientHours = 0;
};

Pieces collectPieces(const LoadedTable& table, const MappedColumns& columns, const DraftColumns& draftColumns,
    const TimesheetTally& pass, const Rounding& rounding)
{
    Pieces out;
    std::string draftKey;
    std::string personScratch;
    std::unordered_map<std::size_t, std::size_t> pieceOfDay;
    const auto cell = [&](const TableRow& row, std::optional<std::size_t> column) {
        return column ? table.cellAt(row, *column) : std::string_view();
    };
    // Entries are kept in row order and the row numbers rise with the rows.
    auto row = table.rows().begin();
    for (const ReadEntry& entry : pass.entries) {
        while (row->rowNumber != entry.rowNumber)
            ++row;
        if (!entry.billable)
            continue;
        // With a currency column, each currency of a client is a draft of its own: a sum
        // across currencies bills nothing anyone owes.
        const std::string_view clientCell = columns.cellOf(*row, columns.client());
        if (columns.currency().mapped && !clientCell.empty())
            draftKey.assign(clientCell)
                .append(1, currencySeparator)
                .append(currencyOf(columns.cellOf(*row, columns.currency())));
        const std::string_view client
            = columns.currency().mapped && !clientCell.empty() ? std::string_view(draftKey) : clientCell;
        if (client.empty()) {
            ++out.noClientEntries;
            out.noClientHours += entry.hours;
        } else if (!out.tallies.contains(client)) {
            out.clients.emplace_back(client);
            out.tallies.emplace(std::string(client), ClientTally{});
        }
        if (!entry.valued) {
            if (!client.empty()) {
                ClientTally& tally = out.tallies.find(client)->second;
                ++tally.withoutRate;
                tally.withoutRateHours += entry.hours;
            }
            continue;
        }
        const auto newPiece = [&](double billedHours, double value, bool fromAmount) {
            out.pieces.push_back({.client = std::string(client),
                .project = std::string(columns.cellOf(*row, columns.project())),
                .person = std::string(columns.personOf(*row, personScratch)),
                .day = entry.day,
                .rate = entry.rate,
                .fromAmount = fromAmount,
                .billedHours = billedHours,
                .value = value});
        };
        Piece* piece = nullptr;
        if (entry.roundingDay) {
            const auto [found, isNew] = pieceOfDay.try_emplace(*entry.roundingDay, out.pieces.size());
            if (isNew) {
                const double rounded = roundHours(pass.roundingDays.inOrder()[*entry.roundingDay].hours, rounding);
                newPiece(rounded, rounded * entry.rate, false);
            }
            piece = &out.pieces[found->second];
        } else {
            newPiece(*entry.billedHours, entry.value, entry.fromAmount);
            piece = &out.pieces.back();
        }
        addDistinct(piece->tasks, cell(*row, draftColumns.task));
        addDistinct(piece->descriptions, cell(*row, draftColumns.description));
        piece->rows.push_back(entry.rowNumber);
    }
    return out;
}

std::string projectText(const Piece& piece)
{
    return piece.project.empty() ? std::string(draft_texts::noProject) : piece.project;
}

std::string dateText(const Piece& piece)
{
    return piece.day ? dayKey(*piece.day) : std::string();
}

std::string withPart(std::string text, std::string_view part)
{
    return part.empty() ? text : text + ", " + std::string(part);
}

// The line a piece belongs to: its fields as the grouping gives them and its text.
InvoiceLine lineOf(const Piece& piece, LineGrouping grouping)
{
    InvoiceLine line;
    line.text = projectText(piece);
    line.project = piece.project;
    switch (grouping) {
    case LineGrouping::project:
        break;
    case LineGrouping::projectTask:
        line.task = joined(piece.tasks, ", ");
        line.text = withPart(line.text, line.task);
        break;
    case LineGrouping::person:
        line.person = piece.person;
        line.text = withPart(line.text, piece.person.empty() ? draft_texts::noName : std::string_view(piece.person));
        break;
    case LineGrouping::day:
        line.date = dateText(piece);
        line.text = withPart(line.text, line.date);
        break;
    case LineGrouping::entry:
        line.task = joined(piece.tasks, ", ");
        line.person = piece.person;
        line.date = dateText(piece);
        line.text = piece.descriptions.empty() ? withPart(line.text, line.date) : joined(piece.descriptions, "; ");
        break;
    }
    return line;
}

// Entries with different rates, or valued from the amount column, never share a line.
std::string lineKey(const InvoiceLine& line, const Piece& piece, std::size_t pieceIndex, LineGrouping grouping)
{
    if (grouping == LineGrouping::entry)
        return std::to_string(pieceIndex);
    // Zero of either sign is one rate, as in the rounded day totals.
    const double rate = piece.fromAmount || piece.rate == 0 ? 0.0 : piece.rate;
    std::string key = piece.fromAmount ? "a" : "r" + std::to_string(std::bit_cast<std::uint64_t>(rate));
    for (const std::string* part : {&line.project, &line.task, &line.person, &line.date})
        key += '\x1f' + *part;
    return key;
}

struct LineSums {
    double billedHours = 0;
    double value = 0;
    double rate = 0;
    bool fromAmount = false;
};

// Where two lines read alike but differ in rate, each names its rate.
void nameRates(std::vector<InvoiceLine>& lines, const std::vector<LineSums>& sums)
{
    // Per text, the first line with it and whether another one differs from it.
    std::unordered_map<std::string, std::pair<std::size_t, bool>> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [found, isNew] = texts.try_emplace(lines[i].text, i, false);
        const LineSums& first = sums[found->second.first];
        if (!isNew && (first.fromAmount != sums[i].fromAmount || first.rate != sums[i].rate))
            found->second.second = true;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!texts.at(lines[i].text).second)
            continue;
        KeyedText& label = lines[i].label;
        label = {
            sums[i].fromAmount ? draft_texts::lineOfBilledAmounts : draft_texts::lineAtRate, {{"line", lines[i].text}}};
        if (!sums[i].fromAmount)
            label.values.emplace_back("rate", formatMoney(sums[i].rate));
        lines[i].text = englishText(label);
    }
}

// `indices` are the positions of the client's pieces, in order.
InvoiceDraft buildDraft(const std::string& client, const Pieces& pieces, const std::vector<std::size_t>& indices,
    LineGrouping grouping, const std::map<std::string, double, std::less<>>& analysisValues)
{
    InvoiceDraft draft;
    const std::size_t separator = client.find(currencySeparator);
    draft.client = client.substr(0, separator);
    if (separator != std::string::npos)
        draft.currency = client.substr(separator + 1);
    std::vector<LineSums> sums;
    std::unordered_map<std::string, std::size_t> lineIndex;
    std::optional<CalendarDate> first;
    std::optional<CalendarDate> last;
    const auto dayOrder = [](const CalendarDate& date) { return std::tuple(date.year, date.month, date.day); };
    for (const std::size_t i : indices) {
        const Piece& piece = pieces.pieces[i];
        InvoiceLine line = lineOf(piece, grouping);
        const auto [found, isNew] = lineIndex.try_emplace(lineKey(line, piece, i, grouping), draft.lines.size());
        if (isNew) {
            draft.lines.push_back(std::move(line));
            sums.push_back({.rate = piece.rate, .fromAmount = piece.fromAmount});
        }
        LineSums& sum = sums[found->second];
        sum.billedHours += piece.billedHours;
        sum.value += piece.value;
        std::vector<std::int64_t>& rows = draft.lines[found->second].rows;
        rows.insert(rows.end(), piece.rows.begin(), piece.rows.end());
        if (piece.day) {
            if (!first || dayOrder(*piece.day) < dayOrder(*first))
                first = piece.day;
            if (!last || dayOrder(*last) < dayOrder(*piece.day))
                last = piece.day;
        }
    }
    nameRates(draft.lines, sums);

    std::int64_t subtotalCents = 0;
    for (std::size_t i = 0; i < draft.lines.size(); ++i) {
        InvoiceLine& line = draft.lines[i];
        const LineSums& sum = sums[i];
        std::sort(line.rows.begin(), line.rows.end());
        const std::int64_t hundredths = inHundredths(sum.billedHours);
        const std::int64_t cents = sum.fromAmount ? inHundredths(sum.value) : lineCents(hundredths, sum.rate);
        line.quantityHundredths = hundredths;
        line.amountCents = cents;
        line.rate = sum.rate;
        line.fromAmount = sum.fromAmount;
        line.quantity = formatFixed(static_cast<double>(hundredths) / 100, 2);
        line.unitPrice = sum.fromAmount ? std::string() : formatMoney(sum.rate);
        line.amount = centsText(cents);
        subtotalCents += cents;
    }
    draft.subtotal = centsText(subtotalCents);
    const auto analysed = analysisValues.find(client);
    const double analysisValue = analysed == analysisValues.end() ? 0.0 : analysed->second;
    draft.analysisValue = formatMoney(analysisValue);
    const std::int64_t difference = subtotalCents - inHundredths(analysisValue);
    if (difference != 0)
        draft.differenceFromAnalysis
            = (difference > 0 ? "+" : "-") + centsText(difference > 0 ? difference : -difference);
    if (first) {
        draft.periodStart = dayKey(*first);
        draft.periodEnd = dayKey(*last);
    }
    const ClientTally& tally = pieces.tallies.find(client)->second;
    draft.withoutRate = {.entries = tally.withoutRate, .hours = formatFixed(tally.withoutRateHours, 2)};
    return draft;
}

// Every entry on a line, for the book: a piece's rows are its entries.
std::vector<DraftedEntry> draftedEntriesOf(
    const LoadedTable& table, const MappedColumns& columns, const TimesheetTally& pass, const Pieces& pieces)
{
    std::vector<bool> onALine;
    for (const Piece& piece : pieces.pieces) {
        if (piece.client.empty())
            continue;
        for (const std::int64_t row : piece.rows) {
            if (onALine.size() <= static_cast<std::size_t>(row))
                onALine.resize(static_cast<std::size_t>(row) + 1, false);
            onALine[static_cast<std::size_t>(row)] = true;
        }
    }
    std::vector<DraftedEntry> entries;
    std::string personScratch;
    auto row = table.rows().begin();
    for (const ReadEntry& entry : pass.entries) {
        while (row->rowNumber != entry.rowNumber)
            ++row;
        const auto number = static_cast<std::size_t>(entry.rowNumber);
        if (number >= onALine.size() || !onALine[number])
            continue;
        const double billedHours = entry.billedHours.value_or(entry.hours);
        entries.push_back({.rowNumber = entry.rowNumber,
            .day = entry.day,
            .person = std::string(columns.personOf(*row, personScratch)),
            .hours = entry.hours,
            .billedHours = billedHours,
            .value = entry.billedHours ? entry.value : entry.hours * entry.rate,
            .keys = entryKeysOfRow(columns, *row, entry.day, entry.startSecond, entry.hours)});
    }
    return entries;
}

} // namespace

std::string draftTitle(const InvoiceDraft& draft)
{
    return draft.currency.empty() ? draft.client : draft.client + " \u00B7 " + draft.currency;
}

std::string_view lineGroupingName(LineGrouping grouping)
{
    switch (grouping) {
    case LineGrouping::project:
        return "project";
    case LineGrouping::projectTask:
        return "task";
    case LineGrouping::person:
        return "person";
    case LineGrouping::day:
        return "day";
    case LineGrouping::entry:
        return "entry";
    }
    return "project";
}

std::optional<LineGrouping> lineGroupingNamed(std::string_view name)
{
    for (const LineGrouping grouping : lineGroupings) {
        if (lineGroupingName(grouping) == name)
            return grouping;
    }
    return std::nullopt;
}

InvoiceDrafts draftInvoices(const LoadedTables& loadedTables, const FieldValues& fieldValues,
    const InvoiceRules& invoiceRules, LineGrouping grouping, const TimeOptions& time, DraftedEntries listed)
{
    // 1. The entries, read and valued as the analysis reads them, each day's rounded
    // total included.
    const LoadedTable& table = checkedTimesheet(loadedTables, fieldValues);
    const MappedColumns columns(table, fieldValues);
    const InvoicePeriod& period = time.period;
    TimesheetTally pass
        = tallyTimesheet(table, columns, readTimesheetOptions(fieldValues), invoiceRules, time, KeptEntries::yes);
    valueRoundedDays(pass, invoiceRules.rounding);
    std::map<std::string, double, std::less<>> analysisValues;
    for (const auto& [name, totals] : pass.clients.inOrder())
        analysisValues.emplace(name, totals.value);

    // 2. The pieces lines are made of.
    const DraftColumns draftColumns{.task = columnOf(table, fieldValues, field_keys::task),
        .description = columnOf(table, fieldValues, field_keys::description)};
    const Pieces pieces = collectPieces(table, columns, draftColumns, pass, invoiceRules.rounding);
    if (columns.currency().mapped) {
        // The analysis adds a client's currencies together; each draft compares with its own.
        analysisValues.clear();
        for (const Piece& piece : pieces.pieces)
            analysisValues[piece.client] += piece.value;
    }

    // 3. One draft per client, then the time that is on none.
    std::unordered_map<std::string_view, std::vector<std::size_t>> piecesOfClient;
    for (std::size_t i = 0; i < pieces.pieces.size(); ++i)
        piecesOfClient[pieces.pieces[i].client].push_back(i);
    InvoiceDrafts drafts;
    for (const std::string& client : pieces.clients) {
        InvoiceDraft draft = buildDraft(client, pieces, piecesOfClient[client], grouping, analysisValues);
        // The service invoiced is the period chosen, not just the days that had work.
        if (period.from)
            draft.periodStart = dayKey(*period.from);
        if (period.to)
            draft.periodEnd = dayKey(*period.to);
        drafts.drafts.push_back(std::move(draft));
    }
    double noClientValue = 0;
    for (const Piece& piece : pieces.pieces) {
        if (piece.client.empty())
            noClientValue += piece.value;
    }
    drafts.withoutClient = {.count = {.entries = pieces.noClientEntries, .hours = formatFixed(pieces.noClientHours, 2)},
        .value = formatMoney(noClientValue)};
    if (listed == DraftedEntries::yes)
        drafts.entries = draftedEntriesOf(table, columns, pass, pieces);
    return drafts;
}

} // namespace tallyline
