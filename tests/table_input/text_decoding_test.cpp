/*
 * Checks decodeText against a table of inputs: byte order marks, UTF-16 little-endian text with
 * surrogate pairs, lone surrogates and an odd trailing byte, and the fallback that reads the whole
 * input as Latin-1 once any part of it is not strict UTF-8.
 */
#include "table_input/text_decoding.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(DecodeText, HandlesByteOrderMarksAndFallbacks)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"utf8 mark is dropped",
            "\xEF\xBB\xBF"
            "date,hours",
            "date,hours"},
        {"plain utf8 stays", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"a lone E9 makes the whole file latin1", "caf\xE9 \xC3\xA9", "caf\xC3\xA9 \xC3\x83\xC2\xA9"},
        {"utf16le with crlf",
            std::string("\xFF\xFE"
                        "a\0,\0\r\0\n\0\xE9\0",
                12),
            "a,\r\n\xC3\xA9"},
        {"utf16le surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"utf16le lone surrogate is kept", std::string("\xFF\xFE\x00\xD8x\0", 6), "\xED\xA0\x80x"},
        {"utf16le odd final byte is ignored", std::string("\xFF\xFEx\0y", 5), "x"},
        {"big-endian mark is not special", "\xFE\xFFx", "\xC3\xBE\xC3\xBFx"},
        {"encoded surrogate is not strict utf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"overlong form is not strict utf8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"cut-off sequence at the end", "ab\xE2\x82", "ab\xC3\xA2\xC2\x82"},
        {"nul bytes pass", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // SCOPED_TRACE tags each failure with the case name, and the loop still goes on through the
    // rest of the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
}
