/*
 * Turns an invoice number into a file stem, byte by byte: "INV/7 a" becomes "INV-7-a", and each
 * byte of a non-ASCII character becomes "-".
 */
#include "documents/document_file_name.h"

namespace tallyline {

std::string documentFileStem(const std::string& number)
{
    std::string stem = number;
    for (char& c : stem)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
                || c == '.'))
            c = '-';
    // The "-" prefix means "" becomes "-" and ".x" becomes "-.x", so no stem is empty or begins
    // with a dot.
    if (stem.empty() || stem.front() == '.')
        stem.insert(0, "-");
    return stem;
}

} // namespace tallyline
