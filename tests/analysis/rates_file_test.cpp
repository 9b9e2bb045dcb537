/*
 * Tests readRatesFile, which turns the text of a rates file into RateRule values or throws a
 * RatesFileError. The first test reads a mixed file and checks that the rules come back in file
 * order, with quoting, blank lines, letter case and padding handled. The second runs one-rule
 * files through each accepted delimiter, decimal separator and encoding. The third lists rejected
 * inputs, each with the exact message it must produce, line number included. Expectations compare
 * whole rule vectors, and the rate is kept as the text of its field, trimmed, not as a parsed
 * number.
 */
#include "analysis/rates_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tallyline;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Little-endian UTF-16 with its byte-order mark, for ASCII text.
std::string utf16(std::string_view ascii)
{
    std::string bytes = "\xFF\xFE";
    // Each ASCII character becomes two bytes, the character and then a zero, so "ab" gives the
    // mark followed by a, NUL, b, NUL.
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

} // namespace

TEST(RatesFile, ReadsEveryScopeInFileOrder)
{
    // The input has CRLF endings, a blank line, an empty client or person, a quoted client
    // containing a comma, a capitalised scope and a padded rate. The blank line gives no rule, and
    // "person-project" maps to RateScope::personProject.
    const std::vector<RateRule> rules = readRatesFile("scope,client,project,person,rate\r\n"
                                                      "client,Northwind,,,120\r\n"
                                                      "project,Northwind,Website redesign,,135\r\n"
                                                      "\r\n"
                                                      "person,,,Tobin,80\r\n"
                                                      "person-project,Atlas Corp,Mobile app,Maren,95.5\r\n"
                                                      "project,,Support,,70\r\n"
                                                      "Client,\"Smith, Jones & Co\",,, 99 \r\n");
    // The quoted client loses its quotes but keeps its comma, "Client" matches the client scope
    // regardless of case, and " 99 " is trimmed to "99".
    EXPECT_EQ(rules,
        (std::vector<RateRule>{
            {RateScope::client, "Northwind", "", "", "120"},
            {RateScope::project, "Northwind", "Website redesign", "", "135"},
            {RateScope::person, "", "", "Tobin", "80"},
            {RateScope::personProject, "Atlas Corp", "Mobile app", "Maren", "95.5"},
            {RateScope::project, "", "Support", "", "70"},
            {RateScope::client, "Smith, Jones & Co", "", "", "99"},
        }));
}

TEST(RatesFile, DecimalSeparatorsAndDelimiters)
{
    struct Case {
        const char* name;
        std::string text;
        std::string wantRate;
    };
    // A decimal comma reaches the rate intact only where it cannot be read as a delimiter: quoted
    // when commas delimit, or bare once semicolons do.
    const Case cases[] = {
        {"decimal point", "scope,client,project,person,rate\nclient,A,,,120.50", "120.50"},
        {"decimal comma in a quoted field", "scope,client,project,person,rate\nclient,A,,,\"120,50\"", "120,50"},
        {"semicolons with a decimal comma", "scope;client;project;person;rate\nclient;A;;;120,50", "120,50"},
        {"tabs", "scope\tclient\tproject\tperson\trate\nclient\tA\t\t\t120.5", "120.5"},
        {"byte-order mark and header in capitals", "\xEF\xBB\xBFScope,Client,Project,Person,Rate\nclient,A,,,7", "7"},
        {"UTF-16 with byte-order mark", utf16("scope,client,project,person,rate\nclient,A,,,9"), "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RateRule> rules = readRatesFile(c.text);
        // Exactly one rule per case shows that the header was recognised in every form and was not
        // read as a rule.
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_EQ(rules[0].client, "A");
        EXPECT_EQ(rules[0].rate, c.wantRate);
    }
    // A header with no data rows is valid and yields no rules, unlike an empty file, which throws
    // in the next test.
    EXPECT_TRUE(readRatesFile("scope,client,project,person,rate\n").empty());
}

TEST(RatesFile, BadLinesAreNamed)
{
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::string head = "scope,client,project,person,rate\n";
    const Case cases[] = {
        {"empty file", "", "The rates file is empty; it begins with the header scope,client,project,person,rate."},
        {"only blank lines", "\n  \n",
            "The rates file is empty; it begins with the header scope,client,project,person,rate."},
        {"another header", "\nscope,client,rate\nclient,A,1",
            "Rates file line 2: the rates file begins with the header scope,client,project,person,rate."},
        {"too few fields", head + "client,A,,120",
            "Rates file line 2: expected 5 fields (scope,client,project,person,rate), found 4."},
        {"too many fields", head + "client,A,,,120,x",
            "Rates file line 2: expected 5 fields (scope,client,project,person,rate), found 6."},
        {"unknown scope", head + "\nteam,A,,,120",
            "Rates file line 3: unknown scope \"team\"; use client, project, person or person-project."},
        {"client rule without client", head + "client,,,,120", "Rates file line 2: a client rule needs a client."},
        {"project rule without project", head + "project,A,,,120",
            "Rates file line 2: a project rule needs a project."},
        {"person rule without person", head + "person,,,,120", "Rates file line 2: a person rule needs a person."},
        {"person-project rule without project", head + "person-project,A,,Maren,120",
            "Rates file line 2: a person-project rule needs a person and a project."},
        {"client rule naming a person", head + "client,A,,Maren,120",
            "Rates file line 2: a client rule leaves project and person empty."},
        {"project rule naming a person", head + "project,A,P,Maren,120",
            "Rates file line 2: a project rule leaves person empty."},
        {"person rule naming a client", head + "person,A,,Maren,120",
            "Rates file line 2: a person rule leaves client and project empty."},
        {"rate that is not a number", head + "client,A,,,lots",
            "Rates file line 2: the rate \"lots\" is not a number."},
        {"empty rate", head + "client,A,,,", "Rates file line 2: the rate \"\" is not a number."},
        {"comma thousands are not a number", head + "client,A,,,\"1,234.50\"",
            "Rates file line 2: the rate \"1,234.50\" is not a number."},
        {"infinite rate", head + "client,A,,,Infinity", "Rates file line 2: the rate \"Infinity\" is not a number."},
        {"a repeated rule", head + "client,A,,,1\nperson,,,A,2\nclient,A,,,3",
            "Rates file line 4: repeats the rule of line 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ThrowsMessage needs both the RatesFileError type and the exact text, so any other
        // exception type also fails the case.
        EXPECT_THAT([&] { readRatesFile(c.text); }, ThrowsMessage<RatesFileError>(StrEq(c.message)));
    }
}
