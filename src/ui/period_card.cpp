/*
 * Keeps a card of period controls in step with the workspace's time options. The constructor
 * builds the period dropdown, two date boxes and the totals-by and date-order dropdowns, then
 * calls sync. sync refills the month list through refreshMonths only when the column readings or
 * the invoice book change, then selects every control from the stored options. User actions flow
 * the other way: choosePeriod, typeDate and the two dropdown lambdas copy the options, change one
 * part and write them back only when they differ. Signal blockers stop sync's own selections from
 * being reported as edits.
 */
#include "ui/period_card.h"

#include "analysis/invoice_period.h"
#include "i18n/book_page_texts.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/dropdown.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tallyline {

namespace {

// The period dropdown's entries: the whole file, each month as "YYYY-MM", then the
// dates typed in the boxes.
const QString wholeFileEntry;
const QString typedDatesEntry = QStringLiteral("dates");
// With a billing book: each client's entries after its last invoice.
const QString sinceLastInvoiceEntry = QStringLiteral("since");

QString monthEntry(const MonthCount& month)
{
    // A zero-padded key stored as item data, read back by choosePeriod through parseMonthKey. For
    // example, year 2024 and month 3 give "2024-03".
    return QString::asprintf("%04d-%02d", month.year, month.month);
}

QString dayText(const std::optional<CalendarDate>& day)
{
    // A missing bound shows as a blank box, and typeDate reads a blank box back as no bound.
    return day ? toQString(dayKey(*day)) : QString();
}

void selectData(QComboBox* dropdown, const QVariant& data)
{
    const QSignalBlocker blocker(dropdown);
    // When the list lacks `data`, findData returns -1, so the first entry (the whole file) is
    // selected instead. The blocker keeps this programmatic change from being reported.
    dropdown->setCurrentIndex(std::max(0, dropdown->findData(data)));
}

} // namespace

PeriodCard::PeriodCard(Workspace& workspace, QWidget* parent)
    : QFrame(parent)
    , workspace_(workspace)
{
    setObjectName(QStringLiteral("periodCard"));
    setProperty("role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    auto* title = makeLabel(translate(texts::periodCard), "cardTitle", this);
    column->addWidget(title);

    // The card's title names the dropdown under it, for screen readers as well.
    period_ = new Dropdown(this);
    period_->setObjectName(QStringLiteral("period"));
    period_->setAccessibleName(title->text());
    title->setBuddy(period_);
    column->addWidget(period_);
    column->addSpacing(8);
    // activated fires only on user choices, so sync's setCurrentIndex calls never reach
    // choosePeriod.
    connect(period_, &QComboBox::activated, this, &PeriodCard::choosePeriod);
    // The boxes are added through layout(), which is `column` by now, so they sit below the
    // dropdown in this order.
    from_ = addDateBox("periodFrom", translate(texts::periodFrom));
    to_ = addDateBox("periodTo", translate(texts::periodTo));

    totalsBy_ = addCaptionedDropdown(this, column, "totalsBy", translate(texts::totalsBy));
    totalsBy_->addItem(translate(texts::noTotalsByTime), static_cast<int>(TimeBucket::none));
    totalsBy_->addItem(translate(texts::month), static_cast<int>(TimeBucket::month));
    totalsBy_->addItem(translate(texts::week), static_cast<int>(TimeBucket::week));
    connect(totalsBy_, &QComboBox::activated, this, [this](int index) {
        TimeOptions options = workspace_.timeOptions();
        options.totalsBy = static_cast<TimeBucket>(totalsBy_->itemData(index).toInt());
        // Only a real change is written, so re-choosing the current entry sets nothing.
        if (options != workspace_.timeOptions())
            workspace_.setTimeOptions(std::move(options));
    });

    dateOrder_ = addCaptionedDropdown(this, column, "dateOrder", translate(texts::dateOrder));
    dateOrder_->addItem(translate(texts::automaticDateOrder), static_cast<int>(DateOrder::auto_));
    dateOrder_->addItem(translate(texts::dayFirst), static_cast<int>(DateOrder::dayFirst));
    dateOrder_->addItem(translate(texts::monthFirst), static_cast<int>(DateOrder::monthFirst));
    connect(dateOrder_, &QComboBox::activated, this, [this](int index) {
        TimeOptions options = workspace_.timeOptions();
        options.dateOrder = static_cast<DateOrder>(dateOrder_->itemData(index).toInt());
        if (options != workspace_.timeOptions())
            workspace_.setTimeOptions(std::move(options));
    });
    sync();
}

QLineEdit* PeriodCard::addDateBox(const char* objectName, const QString& label)
{
    auto* caption = makeLabel(label, "fieldLabel", this);
    layout()->addWidget(caption);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setAccessibleName(label);
    box->setPlaceholderText(translate(texts::dayFormat));
    caption->setBuddy(box);
    layout()->addWidget(box);
    // The cast holds because the constructor installs a QVBoxLayout before any box is added.
    static_cast<QVBoxLayout*>(layout())->addSpacing(8);
    // editingFinished fires on Return or when focus leaves the box, so a date is read once per
    // edit rather than on every keystroke.
    connect(box, &QLineEdit::editingFinished, this, &PeriodCard::typeDate);
    return box;
}

void PeriodCard::refreshMonths()
{
    // The months are read with the file's other whole columns, by the workspace; while a
    // new file's are read, the list offers the whole file and chosen dates.
    std::shared_ptr<const ColumnReadings> readings = workspace_.columnReadings();
    // "Since the last invoice" means something once the book holds an invoice.
    const std::shared_ptr<const BookRecords>& book = workspace_.invoiceRules().book;
    const bool offersSinceLastInvoice = book && !book->periods.empty();
    // If the readings pointer and the offer are both unchanged, the list stays as it is. The count
    // check makes the first call fill the list even when both start out null and false.
    if (readings == monthsReadings_ && offersSinceLastInvoice == offersSinceLastInvoice_ && period_->count() > 0)
        return;
    monthsReadings_ = std::move(readings);
    offersSinceLastInvoice_ = offersSinceLastInvoice;
    // With no readings yet, no month entries are listed, only the fixed ones.
    months_ = monthsReadings_ ? monthsReadings_->months : std::vector<MonthCount>{};

    // Clearing and refilling would move the current index and emit its signals; the blocker
    // silences them until sync selects an entry.
    const QSignalBlocker blocker(period_);
    period_->clear();
    period_->addItem(translate(texts::wholeFile), wholeFileEntry);
    if (offersSinceLastInvoice_)
        period_->addItem(translate(book_page_texts::sinceLastInvoice), sinceLastInvoiceEntry);
    // The language's own month name, standing alone (Russian "май", not the genitive of a
    // date), and the year in the ASCII digits of every other figure on screen.
    const QLocale locale(currentLanguage());
    for (const MonthCount& month : months_) {
        const QString name = translate(texts::monthOfYear,
            {{QStringLiteral("month"), locale.standaloneMonthName(month.month, QLocale::ShortFormat)},
                {QStringLiteral("year"), QString::number(month.year)}});
        period_->addItem(translate(texts::monthWithEntries,
                             {{QStringLiteral("month"), name}, {QStringLiteral("n"), qlonglong(month.entries)}}),
            monthEntry(month));
    }
    // "Chosen dates" always comes last, after any months.
    period_->addItem(translate(texts::chosenDates), typedDatesEntry);
}

void PeriodCard::sync()
{
    refreshMonths();
    const TimeOptions& options = workspace_.timeOptions();
    const InvoicePeriod& period = options.period;
    // A period with bounds counts as typed dates unless a month in the loop below matches it
    // exactly.
    QString entry = period.isWholeFile() ? wholeFileEntry : typedDatesEntry;
    // "Since the last invoice" is shown only together with the whole-file period.
    if (period.isWholeFile() && options.sinceLastInvoice)
        entry = sinceLastInvoiceEntry;
    // A period equal to a listed month's span selects that month's entry instead; if several
    // matched, the last one would win.
    for (const MonthCount& month : months_) {
        if (period == monthPeriod(month.year, month.month))
            entry = monthEntry(month);
    }
    selectData(period_, entry);
    // A box the user is typing in keeps its text.
    for (const auto& [box, day] : {std::pair{from_, &period.from}, {to_, &period.to}}) {
        if (!box->hasFocus())
            box->setText(dayText(*day));
    }
    selectData(totalsBy_, static_cast<int>(options.totalsBy));
    selectData(dateOrder_, static_cast<int>(options.dateOrder));
}

void PeriodCard::choosePeriod(int index)
{
    const QString entry = period_->itemData(index).toString();
    TimeOptions options = workspace_.timeOptions();
    if (entry == typedDatesEntry) {
        // Choosing typed dates changes no option. It only moves focus to the first box, and the
        // period changes when a date is typed there.
        from_->setFocus();
        return;
    }
    // Every other entry starts from no bounds, and only the "since" entry sets the flag.
    options.period = {};
    options.sinceLastInvoice = entry == sinceLastInvoiceEntry;
    if (entry != wholeFileEntry && entry != sinceLastInvoiceEntry)
        options.period = parseMonthKey(entry.toStdString()).value_or(InvoicePeriod{});
    if (options != workspace_.timeOptions())
        workspace_.setTimeOptions(std::move(options));
}

void PeriodCard::typeDate()
{
    TimeOptions options = workspace_.timeOptions();
    bool readable = true;
    for (const auto& [box, day] : {std::pair{from_, &options.period.from}, {to_, &options.period.to}}) {
        const std::string text = box->text().trimmed().toStdString();
        const std::optional<CalendarDate> typed = parseDayKey(text);
        // An empty box is not bad: it clears that bound. Only text that fails to parse counts as
        // bad.
        const bool bad = !text.empty() && !typed;
        readable = readable && !bad;
        if (!bad)
            *day = typed;
    }
    // A date that does not read yet changes nothing: the last period that did stays.
    if (readable && options != workspace_.timeOptions())
        workspace_.setTimeOptions(std::move(options));
}

} // namespace tallyline
