// The billing book on screen, as a user goes through it: the seller's details, a client's
// details from its draft card, issuing the drafts, and cancelling on the invoices page.

#include "ui_doubles.h"

#include "ui/app_shell.h"
#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

void fill(QWidget* root, const char* field, const QString& value)
{
    auto* box = shown<QLineEdit>(root, QStringLiteral("detail-") + QString::fromLatin1(field));
    ASSERT_NE(box, nullptr) << field;
    box->clear();
    QTest::keyClicks(box, value);
}

void click(QWidget* root, const char* name)
{
    auto* button = shown<QAbstractButton>(root, QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

QStringList texts(QWidget* root, const char* name)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        if (label->isVisibleTo(root->window()))
            out.append(label->text());
    }
    return out;
}

TEST(BookPages, DetailsThenIssueThenCancelFromTheScreens)
{
    Doubles doubles;
    doubles.clock->day = QDate(2026, 12, 1);
    const std::unique_ptr<QWidget> root = showWindow(doubles, 1280, 900);
    auto* workspace = root->findChild<Workspace*>();
    ASSERT_TRUE(waitUntil([&] { return workspace->hasBook(); }));

    // 1. The seller's details on "Your business"; a refused value is named and not saved.
    workspace->openBookPage(BookPage::business);
    settle();
    QWidget* business = shown<QWidget>(root.get(), "businessPage");
    ASSERT_NE(business, nullptr);
    fill(business, "name", "Anna Berg");
    fill(business, "address", "Hafenstrasse 5");
    fill(business, "city", "Hamburg");
    fill(business, "country", "Germany");
    click(business, "saveDetailsButton");
    EXPECT_EQ(texts(business, "detailsProblem"),
        QStringList{"The seller field country takes a country code of two capitals, such as DE, not \"Germany\"."});
    EXPECT_EQ(workspace->sellerDetails().name, "");
    fill(business, "country", "DE");
    fill(business, "vat-rate", "19");
    click(business, "saveDetailsButton");
    EXPECT_EQ(workspace->sellerDetails().city, "Hamburg");
    EXPECT_EQ(doubles.notice->shown.back().text, "Details saved.");
    click(root.get(), "backButton");

    // 2. The sample's drafts; issuing first names what is missing.
    workspace->loadSample();
    settle();
    QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->result() != nullptr; }));
    workspace->openInvoiceDrafts();
    ASSERT_TRUE(waitUntil([&] { return workspace->invoiceDrafts() != nullptr; }));
    settle();
    click(root.get(), "issueInvoicesButton");
    const QStringList refusal = texts(root.get(), "issueRefusal");
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains("client \"Northwind\": billing-name, currency")) << refusal[0].toStdString();

    // 3. Each client's details from its card.
    for (int card = 0; card < 3; ++card) {
        const auto buttons = root->findChildren<QPushButton*>(QStringLiteral("clientDetailsButton"));
        ASSERT_EQ(buttons.size(), 3);
        QTest::mouseClick(buttons[card], Qt::LeftButton);
        settle();
        auto* dialog = root->findChild<QDialog*>(QStringLiteral("clientDetailsDialog"));
        ASSERT_NE(dialog, nullptr);
        fill(dialog, "currency", "EUR");
        // Offered with the name the export writes.
        EXPECT_FALSE(shown<QLineEdit>(dialog, "detail-billing-name")->text().isEmpty());
        click(dialog, "saveDetailsButton");
        ASSERT_TRUE(
            waitUntil([&] { return root->findChild<QDialog*>(QStringLiteral("clientDetailsDialog")) == nullptr; }));
    }
    EXPECT_EQ(workspace->clientDetails("Atlas Corp").currency, "EUR");

    // 4. Issuing shows the numbers it will take, then lands on the invoices.
    click(root.get(), "issueInvoicesButton");
    auto* confirmation = shown<QWidget>(root.get(), "issueConfirmation");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->findChild<QLabel*>()->text().contains("2026-001, 2026-002, 2026-003"));
    click(root.get(), "confirmIssueButton");
    ASSERT_NE(shown<QWidget>(root.get(), "invoicesPage"), nullptr);
    EXPECT_EQ(texts(root.get(), "invoiceNumber"), (QStringList{"2026-003", "2026-002", "2026-001"}));
    EXPECT_EQ(texts(root.get(), "invoiceTotal")[1], "EUR 1,445.85");
    // What is invoiced now leaves the next analysis.
    EXPECT_EQ(workspace->invoiceRules().book->records.size(), 7u);

    // 4b. The newest invoice's PDF through the save path of every export; its e-invoice is
    // refused, since the sample's clients have no address, and says which terms are missing.
    QTemporaryDir saved;
    doubles.saveDialog->answer = saved.filePath(QStringLiteral("invoice.pdf"));
    click(root.get(), "savePdfButton");
    EXPECT_EQ(doubles.saveDialog->suggestedName, "2026-003.pdf");
    EXPECT_TRUE(doubles.saveDialog->bytes.startsWith("%PDF"));
    EXPECT_EQ(doubles.notice->shown.back().text, "Invoice saved.");
    const int saves = doubles.saveDialog->calls;
    click(root.get(), "saveEInvoiceButton");
    EXPECT_EQ(doubles.saveDialog->calls, saves);
    EXPECT_TRUE(doubles.notice->shown.back().text.contains("BT-")) << doubles.notice->shown.back().text.toStdString();

    // 5. Cancelling the newest asks first, then adds its credit note.
    click(root.get(), "cancelInvoiceButton");
    ASSERT_NE(shown<QWidget>(root.get(), "cancelConfirmation"), nullptr);
    click(root.get(), "confirmCancelButton");
    EXPECT_EQ(texts(root.get(), "invoiceNumber"), (QStringList{"2026-004", "2026-003", "2026-002", "2026-001"}));
    EXPECT_EQ(texts(root.get(), "invoiceCancelledBy"), QStringList{"Cancelled by 2026-004"});
    EXPECT_EQ(workspace->invoiceRules().book->records.size(), 6u);
}

} // namespace
} // namespace tallyline::test_support
