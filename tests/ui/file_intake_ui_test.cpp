/*
 * Drives file intake and the export buttons through the application window, with doubles standing
 * in for the open and save dialogs, the notice and the clock. FileIntakeTest builds and shows the
 * root at 1200 by 900, finds its Workspace, and writes test files into a temporary folder whose
 * paths become the open dialog double's answer. Tests click the file button or send drag events,
 * wait until the workspace is no longer busy, and then check the loaded table name, the file line
 * label and the notices. ExportTest first runs the sample analysis, then clicks the report and CSV
 * buttons and checks the suggested name, the bytes handed to the save path, the file on disk and
 * the notice.
 */
#include "ui_doubles.h"

#include "export/csv_export.h"
#include "ui/app_shell.h"
#include "ui/pick_table_file.h"
#include "ui/results_panel.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

class FileIntakeTest : public ::testing::Test {
protected:
    FileIntakeTest()
    {
        root.reset(createApplicationRoot(doubles.application()));
        root->resize(1200, 900);
        root->show();
        // Pending show and layout events are processed before the Workspace is looked up, so every
        // test starts from a settled window.
        settle();
        workspace = root->findChild<Workspace*>();
    }

    // A file of `size` bytes that holds no data: the size check must not read it.
    QString sparseFile(const QString& name, qint64 size)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing extends the empty file without writing any bytes, so even a 25 MB file costs no
        // write.
        EXPECT_TRUE(file.resize(size));
        return path;
    }

    QString csvFile(const QString& name, const QByteArray& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves scope, so the whole content is on disk before the path
        // is handed to a dialog or a drop.
        file.write(content);
        return path;
    }

    void clickFileButton() { QTest::mouseClick(shown<QPushButton>(root.get(), "fileButton"), Qt::LeftButton); }

    // Members are destroyed in reverse order, so the window and the doubles go before this folder
    // and the files they point at.
    QTemporaryDir folder;
    Doubles doubles;
    std::unique_ptr<QWidget> root;
    Workspace* workspace = nullptr;
};

TEST_F(FileIntakeTest, TheOpenDialogOffersTheFourTableTypesInOrder)
{
    clickFileButton();
    EXPECT_EQ(doubles.openDialog->calls, 1);
    // The double records the extensions that the open call offered; the order here is the order
    // the dialog must list them.
    EXPECT_EQ(doubles.openDialog->offeredExtensions, QStringList({"csv", "tsv", "txt", "xlsx"}));
}

TEST_F(FileIntakeTest, CancellingTheDialogChangesNothing)
{
    workspace->loadSample();
    clickFileButton();
    settle();
    EXPECT_EQ(workspace->loadedTables().at("time").name(), "sample-time.csv");
    EXPECT_FALSE(workspace->busy());
    EXPECT_TRUE(doubles.notice->shown.empty());
}

TEST_F(FileIntakeTest, AFileAboveTwentyMegabytesIsRefusedBeforeReadingWithANotice)
{
    workspace->loadSample();
    // 20971521 is 20 × 1048576 + 1, one byte over the limit; the notice is expected for four
    // seconds and the sample table stays loaded.
    doubles.openDialog->answer = sparseFile("big.csv", 20971521);
    clickFileButton();
    settle();
    ASSERT_EQ(doubles.notice->shown.size(), 1u);
    EXPECT_EQ(doubles.notice->shown.front(), (ShownNotice{"The file is larger than 20 MB.", std::chrono::seconds(4)}));
    EXPECT_FALSE(workspace->busy());
    EXPECT_EQ(workspace->loadedTables().at("time").name(), "sample-time.csv");
}

TEST_F(FileIntakeTest, AFileOfExactlyTwentyMegabytesIsRead)
{
    // Header and one row, padded with blanks to the limit.
    const QString path = csvFile("exact.csv", "Hours\n2\n" + QByteArray(20971520 - 8, ' '));
    // "Hours\n2\n" is 8 bytes and the blanks add 20971520 − 8, so the file is exactly 20 MB; it
    // must load, which makes the limit inclusive.
    ASSERT_EQ(QFileInfo(path).size(), 20971520);
    doubles.openDialog->answer = path;
    clickFileButton();
    ASSERT_TRUE(waitUntil([&] { return workspace->allInputsLoaded() && !workspace->busy(); }));
    EXPECT_TRUE(doubles.notice->shown.empty());
    EXPECT_EQ(workspace->message(), std::nullopt);
    EXPECT_EQ(workspace->loadedTables().at("time").name(), "exact.csv");
}

TEST_F(FileIntakeTest, AFileThatCannotBeReadChangesNothing)
{
    workspace->loadSample();
    // This path is never created in the folder, so the read fails; no message or notice appears
    // and the sample stays loaded.
    doubles.openDialog->answer = folder.filePath("gone.csv");
    clickFileButton();
    ASSERT_TRUE(waitUntil([&] { return !workspace->busy(); }));
    EXPECT_EQ(workspace->loadedTables().at("time").name(), "sample-time.csv");
    EXPECT_EQ(workspace->message(), std::nullopt);
    EXPECT_TRUE(doubles.notice->shown.empty());
}

TEST_F(FileIntakeTest, APickedFileIsLoadedIntoTheWorkspace)
{
    doubles.openDialog->answer = csvFile("mine.csv", "date,client,hours\n2026-11-02,Northwind,2\n2026-11-03,Atlas,3\n");
    clickFileButton();
    ASSERT_TRUE(waitUntil([&] { return workspace->allInputsLoaded() && !workspace->busy(); }));
    // Two data lines give "2 rows", so the header line is not counted.
    EXPECT_EQ(shown<QLabel>(root.get(), "fileLine")->text(), QStringLiteral("mine.csv \u00B7 2 rows"));
}

void dropOn(QWidget* target, const QString& path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Because ASSERT returns early from this void helper, no drop is sent when the target refuses
    // the drag.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

TEST_F(FileIntakeTest, ADroppedFileIsLoadedLikeAPickedOne)
{
    dropOn(root->findChild<AppShell*>(), csvFile("dropped.csv", "date,hours\n2026-11-02,2\n"));
    ASSERT_TRUE(waitUntil([&] { return workspace->allInputsLoaded() && !workspace->busy(); }));
    EXPECT_EQ(shown<QLabel>(root.get(), "fileLine")->text(), QStringLiteral("dropped.csv \u00B7 1 rows"));
}

TEST_F(FileIntakeTest, ADroppedFileThatIsTooLargeGetsTheSameNotice)
{
    // At 25 × 1048576 bytes the dropped file goes over the same limit and gets the same notice as
    // a picked one, and nothing is loaded.
    dropOn(root->findChild<AppShell*>(), sparseFile("dropped-big.csv", 25 * 1048576));
    settle();
    ASSERT_EQ(doubles.notice->shown.size(), 1u);
    EXPECT_EQ(doubles.notice->shown.front().text, "The file is larger than 20 MB.");
    EXPECT_FALSE(workspace->allInputsLoaded());
}

class ExportTest : public FileIntakeTest {
protected:
    // The future from runAnalysis must report finished before the export buttons are clicked.
    void run()
    {
        workspace->loadSample();
        auto analysis = workspace->runAnalysis();
        ASSERT_TRUE(waitUntil([&] { return analysis.isFinished(); }));
        settle();
    }
};

TEST_F(ExportTest, ACancelledSaveShowsNothing)
{
    run();
    QTest::mouseClick(shown<QPushButton>(root.get(), "reportButton"), Qt::LeftButton);
    QTest::mouseClick(shown<QPushButton>(root.get(), "csvButton"), Qt::LeftButton);
    // Each button opened the save dialog once, so the count is two, and with the double's default
    // answer no notice follows.
    EXPECT_EQ(doubles.saveDialog->calls, 2);
    EXPECT_TRUE(doubles.notice->shown.empty());
}

TEST_F(ExportTest, ASavedReportIsConfirmedAndDatedByTheClock)
{
    run();
    doubles.saveDialog->answer = folder.filePath("tallyline-report.html");
    doubles.clock->day = QDate(2027, 1, 9);
    QTest::mouseClick(shown<QPushButton>(root.get(), "reportButton"), Qt::LeftButton);
    EXPECT_EQ(doubles.saveDialog->suggestedName, "tallyline-report.html");
    // The date comes from the clock double, not from the system; \xC2\xB7 is the UTF-8 middle dot.
    EXPECT_TRUE(
        doubles.saveDialog->bytes.contains("<small>Generated 2027-01-09 \xC2\xB7 files analysed on this device"));
    ASSERT_EQ(doubles.notice->shown.size(), 1u);
    EXPECT_EQ(doubles.notice->shown.front(),
        (ShownNotice{"Report saved. Open it and print or save as PDF.", std::chrono::seconds(4)}));
}

TEST_F(ExportTest, ASavedCsvHoldsEveryRowOfTheSelectedTableWhateverTheSearch)
{
    run();
    workspace->selectTable(1);
    // A search that matches no row must not shrink the export: the saved bytes equal tableToCsv of
    // the whole of table 1.
    workspace->setRowQuery("no row has this");
    settle();
    doubles.saveDialog->answer = folder.filePath("x.csv");
    QTest::mouseClick(shown<QPushButton>(root.get(), "csvButton"), Qt::LeftButton);
    const ResultTable& table = workspace->result()->tables.at(1);
    EXPECT_EQ(doubles.saveDialog->suggestedName.toStdString(), csvFileName(table));
    EXPECT_EQ(doubles.saveDialog->bytes.toStdString(), tableToCsv(table));
    ASSERT_EQ(doubles.notice->shown.size(), 1u);
    EXPECT_EQ(doubles.notice->shown.front().text.toStdString(), table.title + " saved.");
}

TEST_F(ExportTest, AFailedSaveSaysSoForFourSeconds)
{
    run();
    // A folder that does not exist cannot be written, whoever runs the test.
    doubles.saveDialog->answer = folder.filePath("gone/tallyline-report.html");
    QTest::mouseClick(shown<QPushButton>(root.get(), "reportButton"), Qt::LeftButton);
    ASSERT_EQ(doubles.notice->shown.size(), 1u);
    EXPECT_EQ(doubles.notice->shown.front(),
        (ShownNotice{QStringLiteral("Could not save \u2068tallyline-report.html\u2069."), std::chrono::seconds(4)}));
    // The failed save must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("gone")));
}

TEST_F(ExportTest, ASavedFileHoldsTheBytesAndLeavesNoTemporaryFileBehind)
{
    run();
    doubles.saveDialog->answer = folder.filePath("tallyline-report.html");
    QTest::mouseClick(shown<QPushButton>(root.get(), "reportButton"), Qt::LeftButton);
    QFile saved(folder.filePath("tallyline-report.html"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), doubles.saveDialog->bytes);
    // Hidden files are counted too, so a single entry shows that no temporary file was left beside
    // the saved one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ExportTest, NoNoticeWhenTheResultsWentAwayDuringTheSave)
{
    run();
    doubles.saveDialog->answer = folder.filePath("tallyline-report.html");
    // The hook hides the window while the dialog is open; the save is still asked for once, but no
    // notice follows.
    doubles.saveDialog->whileOpen = [this] { root->hide(); };
    QTest::mouseClick(shown<QPushButton>(root.get(), "reportButton"), Qt::LeftButton);
    EXPECT_EQ(doubles.saveDialog->calls, 1);
    EXPECT_TRUE(doubles.notice->shown.empty());
}

} // namespace
} // namespace tallyline::test_support
