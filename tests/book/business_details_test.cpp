/*
 * Checks how setSellerField and setClientField apply FIELD=VALUE assignments to seller and client
 * details. Each field's value must have its own form, and anything else throws DetailFieldError
 * with a message that names the field, the form it takes and the refused value. A refused
 * assignment leaves the details exactly as they were. Tax treatment words must read back to the
 * same text through taxTreatmentFromWord and taxTreatmentWord.
 */
#include "book/book_error.h"
#include "book/business_details.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(BusinessDetails, SetsCheckedFieldsAndNamesWhatItRefuses)
{
    SellerDetails seller;
    // Only the first "=" separates field from value, so a later "=" stays part of the name.
    setSellerField(seller, "name=Anna Berg = Consulting");
    setSellerField(seller, "iban=DE89370400440532013000");
    setSellerField(seller, "vat-rate=7.7");
    EXPECT_EQ(seller.name, "Anna Berg = Consulting");
    EXPECT_EQ(seller.iban, "DE89370400440532013000");
    EXPECT_EQ(seller.vatRate, "7.7");
    // An empty value is accepted and clears the field.
    setSellerField(seller, "iban=");
    EXPECT_EQ(seller.iban, "");

    struct Case {
        const char* assignment;
        const char* message;
    };
    // Each refusal is matched against its whole message; the first case shows that an unknown
    // field lists every field the seller has.
    const Case sellerCases[] = {
        {"colour=red",
            "The seller has no field \"colour\"; its fields are name, address, postcode, city, country, "
            "vat-id, tax-number, email, phone, iban, bic, payment-days, number-pattern, vat-rate, note, "
            "electronic-address, income-account, receivable-account, tax-name, item-name, "
            "customer-number."},
        {"name", "--set takes FIELD=VALUE, not \"name\"."},
        {"iban=DE89370400440532013001",
            "The seller field iban takes an IBAN in capitals without spaces, not \"DE89370400440532013001\"."},
        {"country=Germany",
            "The seller field country takes a country code of two capitals, such as DE, not "
            "\"Germany\"."},
        {"payment-days=366", "The seller field payment-days takes a number of days from 0 to 365, not \"366\"."},
        {"vat-rate=19%", "The seller field vat-rate takes a rate in per cent such as 19 or 7.7, not \"19%\"."},
        {"bic=DEUTDEFF5", "The seller field bic takes a BIC of 8 or 11 characters, not \"DEUTDEFF5\"."},
        {"number-pattern=INV",
            "The seller field number-pattern takes a pattern with one {SEQ:n} and any of "
            "{YYYY}, {YY}, {MM} and {CLIENT}, not \"INV\"."},
    };
    // Each assignment is tried on a copy, so the comparison that follows proves a refusal changed
    // no field; this relies on SellerDetails comparing with ==.
    for (const Case& c : sellerCases) {
        SCOPED_TRACE(c.assignment);
        SellerDetails untouched = seller;
        EXPECT_THAT(
            [&] { setSellerField(untouched, c.assignment); }, ThrowsMessage<DetailFieldError>(StrEq(c.message)));
        EXPECT_EQ(untouched, seller);
    }
    ClientDetails client{.name = "Acme"};
    EXPECT_THAT([&] { setClientField(client, "language=xx"); },
        ThrowsMessage<DetailFieldError>(StrEq("The client field language takes one of ar, bn, de, en, es, fr, hi, "
                                              "id, ja, ko, pt, ru, sw, tr, ur, vi, zh, not \"xx\".")));
    // A standard rate of zero is refused, although the other treatments carry no rate at all.
    EXPECT_THAT([&] { setClientField(client, "tax=standard:0"); },
        ThrowsMessage<DetailFieldError>(StrEq("The client field tax takes standard:RATE, reverse-charge, "
                                              "exempt:REASON or outside-scope, not \"standard:0\".")));
}

TEST(BusinessDetails, ElectronicAddressesAndProfilesTakeOnlyTheirForms)
{
    struct Case {
        const char* assignment;
        bool accepted;
    };
    // A scheme of four digits or the capitals EM, then a colon, then an ID without spaces is
    // accepted; three digits, lowercase em, an empty ID or a space are refused. Profile words are
    // accepted in lowercase only.
    const Case cases[] = {
        {"electronic-address=0088:4000001000005", true},
        {"electronic-address=EM:buyer@example.com", true},
        {"electronic-address=9930:DE123456789", true},
        {"electronic-address=4000001000005", false},
        {"electronic-address=088:4000001000005", false},
        {"electronic-address=em:buyer@example.com", false},
        {"electronic-address=0088:", false},
        {"electronic-address=0088:40000 01000005", false},
        {"e-invoice-profile=en16931", true},
        {"e-invoice-profile=peppol", true},
        {"e-invoice-profile=xrechnung", true},
        {"e-invoice-profile=XRechnung", false},
        {"e-invoice-profile=ubl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        ClientDetails client{.name = "Acme"};
        if (c.accepted) {
            setClientField(client, c.assignment);
            const std::string_view assignment(c.assignment);
            // The value is the text after the first "="; because one list covers both fields, the
            // check accepts a match in either field.
            const std::string value(assignment.substr(assignment.find('=') + 1));
            EXPECT_TRUE(client.electronicAddress == value || client.eInvoiceProfile == value);
        } else {
            EXPECT_THROW(setClientField(client, c.assignment), DetailFieldError);
            // A refused assignment leaves the client equal to a freshly made one.
            EXPECT_EQ(client, ClientDetails{.name = "Acme"});
        }
    }
    EXPECT_THAT(
        [&] {
            // A client with no name still gets a message that names the field and the expected
            // form.
            ClientDetails client;
            setClientField(client, "electronic-address=4000001000005");
        },
        ThrowsMessage<DetailFieldError>(StrEq("The client field electronic-address takes SCHEME:ID, such as "
                                              "0088:4000001000005 or EM:name@example.com, not \"4000001000005\".")));
    SellerDetails seller;
    setSellerField(seller, "electronic-address=EM:anna@example.com");
    EXPECT_EQ(seller.electronicAddress, "EM:anna@example.com");
}

TEST(BusinessDetails, TaxTreatmentsReadAndWriteTheSameWords)
{
    for (const char* word :
        {"standard:19", "standard:7.7", "reverse-charge", "exempt:Small business, § 19 UStG", "outside-scope"}) {
        SCOPED_TRACE(word);
        const auto tax = taxTreatmentFromWord(word);
        // ASSERT_TRUE returns from the whole test, so the first word that fails to read ends every
        // remaining check.
        ASSERT_TRUE(tax);
        EXPECT_EQ(taxTreatmentWord(*tax), word);
    }
    // An empty rate, a rate of 101, an empty reason, a space instead of the hyphen and an empty
    // word each read as no treatment.
    for (const char* word : {"standard:", "standard:101", "exempt:", "reverse charge", ""})
        EXPECT_EQ(taxTreatmentFromWord(word), std::nullopt) << word;
}
