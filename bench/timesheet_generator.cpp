/*
 * Builds the same timesheet CSV on every run: a fixed-seed linear congruential sequence picks each
 * row's client, project, person, duration spelling, billable flag, rate form and description from
 * constant tables. Rows are built one at a time and appended until the next would pass the byte
 * budget or the row cap is reached. Each row takes its draws in a fixed order, so changing that
 * order or any table's size changes the bytes of every later row.
 */
#include "timesheet_generator.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tallyline::bench {

namespace {

// A fixed linear congruential generator, so the file is identical everywhere.
class Sequence {
public:
    std::uint32_t next()
    {
        // Unsigned 64-bit wraparound is the modulus; the top 31 bits are returned because the low
        // bits of a power-of-two-modulus generator repeat with short periods.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    template <std::size_t N>
    std::string_view pick(const std::array<std::string_view, N>& items)
    {
        // Plain modulo, so N must be nonzero; the slight bias toward low indices is harmless for
        // test data.
        return items[next() % N];
    }

private:
    std::uint64_t state_ = 20261102;
};

// "Harbor, Keel & Co" holds a comma, so appendField quotes it.
constexpr std::array<std::string_view, 12> clients
    = {"Northwind", "Atlas Corp", "Cedar Legal", "Internal", "Blue Harbor", "Kestrel & Sons", "Oakridge Clinic",
        "Pinecrest", "Lumen Studio", "", "Vantage GmbH", "Harbor, Keel & Co"};
constexpr std::array<std::string_view, 10> projects = {"Website redesign", "Mobile app", "Contract portal", "Admin",
    "Support", "Data migration", "Brand refresh", "Quarterly audit", "API integration", "Onboarding"};
constexpr std::array<std::string_view, 14> people = {"Maren", "Tobin", "Ilse Novak", "Ravi Patel", "Jon", "Ana Souza",
    "Kenji Sato", "Lena", "Omar Haddad", "Priya", "Sven", "Zoe Martin", "Chidi", "Mateo"};
constexpr std::array<std::string_view, 8> descriptions = {"Design review with the product team",
    "Fix login bug reported by support", "Call with client, re: scope of phase two",
    "Sprint planning and backlog grooming", "Write \"release notes\" for version 2.4",
    "Code review of the payments module", "Deploy to staging and smoke test", "Research; estimates for Q3 work"};

// Quotes a field that holds a comma or a quote, doubling the quotes inside.
void appendField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendHours(std::string& out, Sequence& sequence)
{
    // Durations run from 1 to 40 quarter hours; for example 7 gives hours 1 and minutes 45.
    const std::uint32_t quarterHours = 1 + sequence.next() % 40;
    const std::uint32_t hours = quarterHours / 4;
    const std::uint32_t minutes = (quarterHours % 4) * 15;
    // Cases 0 and 1 share the decimal spelling, making it twice as likely as each other form.
    switch (sequence.next() % 5) {
    case 0:
    case 1:
        // Minutes become hundredths: 45 gives "1.75", 15 gives "1.25".
        out += std::to_string(hours) + "." + (minutes == 0 ? "00" : std::to_string(minutes * 100 / 60));
        break;
    case 2:
        out += std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
        break;
    case 3:
        out += std::to_string(hours) + "h " + std::to_string(minutes) + "m";
        break;
    default:
        out += std::to_string(hours * 60 + minutes) + " min";
    }
}

} // namespace

std::string generateTimesheetCsv(std::size_t maxBytes)
{
    constexpr std::uint32_t maxDataRows = 200000;
    Sequence sequence;
    std::string out = "Date,Client,Project,User,Duration,Billable,Hourly Rate (EUR),Description\r\n";
    out.reserve(maxBytes);
    std::string row;
    for (std::uint32_t index = 0;; ++index) {
        row.clear();
        // 120 rows per day and 28 days per month keep every date valid; index 4000 gives day 33,
        // written 2026-02-06.
        const std::uint32_t day = index / 120;
        row += "2026-" + std::string(day / 28 % 12 < 9 ? "0" : "") + std::to_string(day / 28 % 12 + 1) + "-"
            + std::string(day % 28 < 9 ? "0" : "") + std::to_string(day % 28 + 1) + ",";
        appendField(row, sequence.pick(clients));
        row += ",";
        row += std::string(sequence.pick(projects)) + "," + std::string(sequence.pick(people)) + ",";
        appendHours(row, sequence);
        row += sequence.next() % 5 == 0 ? ",no," : ",yes,";
        // Rates run from 40 to 80 in steps of 5.
        const std::uint32_t rate = 40 + sequence.next() % 9 * 5;
        switch (sequence.next() % 4) {
        case 0:
            row += "\u20AC" + std::to_string(rate) + ".00";
            break;
        case 1:
            break;
        default:
            row += std::to_string(rate);
        }
        row += ",";
        appendField(row, std::string(sequence.pick(descriptions)) + " #T-" + std::to_string(index));
        row += "\r\n";
        // The row is fully built before the check, so no partial row is written; indices 0 to
        // 199999 give at most 200000 data rows.
        if (out.size() + row.size() > maxBytes || index == maxDataRows)
            break;
        out += row;
    }
    return out;
}

} // namespace tallyline::bench
