#pragma once

// The detailed exports of the trackers the program knows, recognised by their header
// set. A recognised export maps every field it has and reads its numbers, yes/no words
// and dates the way its values show, so its totals are right with no click; a file of
// any other shape keeps the automatic mapping (auto_mapping.h).

#include "analysis/descriptor_and_result.h"
#include "mapping/shape_texts.h"
#include "table_input/loaded_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

struct KnownShape {
    // A short name scripts read: "harvest".
    std::string_view id;
    // The shape in the recognition's sentence: one of the names of shape_texts.
    std::string_view name;
    // How the tracker writes numeric dates unless told otherwise: the order that reads
    // dates such as "03/04/2026", which no value of the file settles.
    DateOrder dateOrder = DateOrder::auto_;
};

// Every shape, in the order a tie between two goes to.
const std::vector<KnownShape>& knownShapes();

struct Recognition {
    const KnownShape* shape = nullptr;
    // The values it starts from with every column field set: the column the export
    // keeps the field in, or empty where it has none (no hours column, with start and
    // end columns, counts each entry from its start to its end), and the decimal comma
    // and the yes/no words of every language turned on where the values use them.
    FieldValues fieldValues;
    // The tracker's own order where the file's dates could read either way and no date
    // decides; otherwise automatic, which follows the file.
    DateOrder dateOrder = DateOrder::auto_;
    // Whether the check for entries logged twice or overlapping runs unless the user
    // says otherwise: an export with start and end times, or descriptions, can tell a
    // copy from a second entry.
    bool checksOverlaps = false;
    bool operator==(const Recognition&) const = default;
};

// The known shape whose header set the table has, or none. A table has a shape's header
// set when it holds the headers that tell the shape apart and three in four of its
// headers are among those the tracker writes (custom fields add others); the shape whose
// headers the table holds most of wins.
std::optional<Recognition> recogniseShape(
    const ToolDescriptor& descriptor, const LoadedTable& table, FieldValues fieldValues);

// "Recognised: a Harvest detailed time report. Columns set for it."
std::string recognisedSentence(const KnownShape& shape);

} // namespace tallyline
