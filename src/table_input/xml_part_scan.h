#pragma once

#include <string_view>

namespace tallyline {

class WalkBudget;
class XmlEvents;
class ZipArchive;

// Reads one part of the archive as XML while it is inflated: each chunk is repaired to
// UTF-8 (malformed sequences become U+FFFD whatever the declaration says), searched for
// document type and entity declarations, and scanned, so the part is never held whole.
// The messages come in the order a whole parse before reading would give them: the
// archive's own first, then "The XLSX file contains unsupported XML declarations." for a
// declaration anywhere, then "The XLSX file contains invalid <wording>." for a part that
// is not one well-formed document, and only then a failure of the reader's events, whose
// events stop at their first failure. The budget, when given, grows with the bytes that
// arrive. False when the archive has no such part.
bool scanPart(ZipArchive& archive, std::string_view name, std::string_view wording, XmlEvents& events,
    WalkBudget* budget = nullptr);

// As scanPart, but a missing part fails with "The XLSX file is missing <name>.".
void scanRequiredPart(ZipArchive& archive, std::string_view name, std::string_view wording, XmlEvents& events,
    WalkBudget* budget = nullptr);

// Checks a whole part's text, already repaired to UTF-8, as scanPart checks a streamed
// one: declarations first, then well-formedness.
void checkPartText(std::string_view text, std::string_view wording);

} // namespace tallyline
