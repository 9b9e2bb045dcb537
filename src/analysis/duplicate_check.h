#pragma once

// The same time billed twice: entries logged twice (two merged exports, a timer that
// ran twice) and entries of one person whose times overlap (the same hour billed to two
// clients). The entry pass logs each counted entry in a compact form; the check runs
// once over that log.

#include "analysis/descriptor_and_result.h"
#include "analysis/start_end_times.h"
#include "analysis/text_numbers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// One counted entry as the check compares it. Names are numbered after trimming and
// case folding, so "Maren " and "maren" are one person.
struct LoggedEntry {
    // The entry's index in the table's rows, and its number as "Entries to fix" writes it.
    // Both fit 32 bits: a file within the size limit holds far fewer rows. The log holds
    // one entry per row, so its size is what the check costs in memory.
    std::uint32_t tableRow = 0;
    std::uint32_t rowNumber = 0;
    std::uint32_t person = 0;
    std::uint32_t client = 0;
    std::uint32_t project = 0;
    std::uint32_t task = 0;
    std::uint32_t description = 0;
    bool billable = true;
    // Whether `span` holds the entry's start and end.
    bool hasSpan = false;
    // The date's day number, or for a date that does not read, the number of its text.
    std::int64_t day = 0;
    double hours = 0;
    TimeSpan span;
    double rate = 0;
    // What the entry adds to the invoice when billable.
    double value = 0;
};

// The log the entry pass fills, with the numbering of names it shares.
class EntryLog {
public:
    // The number of a name, or any other text compared trimmed and case-folded; empty
    // text is 0. The last text of each kind is remembered, as exports list runs of one
    // person, client and day.
    enum class NameKind { person, client, project, task, description, date };
    std::uint32_t numberOf(NameKind kind, std::string_view text);
    // The same for a text the pass has grouped already, by the index of its group: a
    // lookup in a list instead of a table. A group's key ends with its text (a project's
    // key is "client / project"), so the group and the text's length name the text; a
    // text of another length in the same group is numbered by the table.
    std::uint32_t numberOfGroup(NameKind kind, std::size_t group, std::string_view text);

    void reserve(std::size_t entries) { entries_.reserve(entries); }
    void add(const LoggedEntry& entry) { entries_.push_back(entry); }
    const std::vector<LoggedEntry>& entries() const { return entries_; }

private:
    struct Last {
        std::string text;
        std::uint32_t number = 0;
        bool set = false;
    };
    // Folded texts, and each text as written, to their numbers: a text is folded once.
    TextNumbers numbers_;
    TextNumbers written_;
    Last last_[6];
    struct GroupNumber {
        // The text's number plus one, so that 0 says not yet known.
        std::uint32_t numberPlusOne = 0;
        std::uint32_t textLength = 0;
    };
    // Per kind, the number of each group index.
    std::vector<GroupNumber> groupNumbers_[6];
    std::vector<LoggedEntry> entries_;
};

// Which of the fields that make two entries the same a file maps: equal times or an
// equal description make a copy all but certain.
struct ComparedFields {
    bool startAndEnd = false;
    bool description = false;
};

// A row of "Entries to fix" the check adds, by its index in the table's rows.
struct RowProblem {
    std::size_t tableRow = 0;
    KeyedText problem;
    Severity severity = Severity::medium;
    bool operator==(const RowProblem&) const = default;
};

struct DuplicateCheck {
    std::vector<Finding> findings;
    std::vector<RowProblem> rows;
};

// "Entries logged twice" for every entry equal to an earlier one, then "Overlapping
// entries" for pairs of one person's remaining entries whose spans share more than a
// minute. Each finding appears only when it has something to say.
DuplicateCheck checkDuplicates(const EntryLog& log, const ComparedFields& compared);

} // namespace tallyline
