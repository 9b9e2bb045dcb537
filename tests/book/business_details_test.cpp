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
    setSellerField(seller, "name=Anna Berg = Consulting");
    setSellerField(seller, "iban=DE89370400440532013000");
    setSellerField(seller, "vat-rate=7.7");
    EXPECT_EQ(seller.name, "Anna Berg = Consulting");
    EXPECT_EQ(seller.iban, "DE89370400440532013000");
    EXPECT_EQ(seller.vatRate, "7.7");
    setSellerField(seller, "iban=");
    EXPECT_EQ(seller.iban, "");

    struct Case {
        const char* assignment;
        const char* message;
    };
    const Case sellerCases[] = {
        {"colour=red", "The seller has no field \"colour\"; its fields are name, address, postcode, city, country, "
                       "vat-id, tax-number, email, phone, iban, bic, payment-days, number-pattern, vat-rate, note, "
                       "income-account, receivable-account, tax-name, item-name, customer-number."},
        {"name", "--set takes FIELD=VALUE, not \"name\"."},
        {"iban=DE89370400440532013001",
            "The seller field iban takes an IBAN in capitals without spaces, not \"DE89370400440532013001\"."},
        {"country=Germany", "The seller field country takes a country code of two capitals, such as DE, not "
                            "\"Germany\"."},
        {"payment-days=366", "The seller field payment-days takes a number of days from 0 to 365, not \"366\"."},
        {"vat-rate=19%", "The seller field vat-rate takes a rate in per cent such as 19 or 7.7, not \"19%\"."},
        {"bic=DEUTDEFF5", "The seller field bic takes a BIC of 8 or 11 characters, not \"DEUTDEFF5\"."},
        {"number-pattern=INV", "The seller field number-pattern takes a pattern with one {SEQ:n} and any of "
                               "{YYYY}, {YY}, {MM} and {CLIENT}, not \"INV\"."},
    };
    for (const Case& c : sellerCases) {
        SCOPED_TRACE(c.assignment);
        SellerDetails untouched = seller;
        EXPECT_THAT([&] { setSellerField(untouched, c.assignment); },
            ThrowsMessage<DetailFieldError>(StrEq(c.message)));
        EXPECT_EQ(untouched, seller);
    }
    ClientDetails client{.name = "Acme"};
    EXPECT_THAT([&] { setClientField(client, "language=xx"); },
        ThrowsMessage<DetailFieldError>(StrEq("The client field language takes one of ar, bn, de, en, es, fr, hi, "
                                              "id, ja, ko, pt, ru, sw, tr, ur, vi, zh, not \"xx\".")));
    EXPECT_THAT([&] { setClientField(client, "tax=standard:0"); },
        ThrowsMessage<DetailFieldError>(StrEq("The client field tax takes standard:RATE, reverse-charge, "
                                              "exempt:REASON or outside-scope, not \"standard:0\".")));
}

TEST(BusinessDetails, TaxTreatmentsReadAndWriteTheSameWords)
{
    for (const char* word : {"standard:19", "standard:7.7", "reverse-charge", "exempt:Small business, § 19 UStG",
             "outside-scope"}) {
        SCOPED_TRACE(word);
        const auto tax = taxTreatmentFromWord(word);
        ASSERT_TRUE(tax);
        EXPECT_EQ(taxTreatmentWord(*tax), word);
    }
    for (const char* word : {"standard:", "standard:101", "exempt:", "reverse charge", ""})
        EXPECT_EQ(taxTreatmentFromWord(word), std::nullopt) << word;
}
