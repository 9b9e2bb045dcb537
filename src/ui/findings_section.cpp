/*
 * Builds the results' findings list: a heading, a row of checkable chips, one per severity that
 * has findings, and a column of finding cards. Chips are made once from the result's findings, and
 * a click asks the workspace to toggle its filter; sync then checks only the chip matching the
 * filter and throws away the card column to build it again from the workspace's visible findings,
 * capped at maxFindingCards with a note past that. The constructor reads workspace.result(), so a
 * result must exist when the section is made.
 */
#include "ui/findings_section.h"

#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "qt_support/retire_widget.h"
#include "ui/flow_layout.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tallyline {

namespace {

// The order the chips appear in, most severe first.
constexpr std::array severities = {Severity::high, Severity::medium, Severity::low, Severity::info};

QString chipLabel(Severity severity, std::size_t count)
{
    QString name = QString::fromLatin1(severityName(severity).data(), qsizetype(severityName(severity).size()));
    // Capitalises only the first letter: a name "high" with 3 findings gives "High 3".
    name[0] = name[0].toUpper();
    return name + QLatin1Char(' ') + QString::number(count);
}

QPixmap severityDot(const QColor& color)
{
    constexpr int size = 12;
    // Drawn at twice the size with device pixel ratio 2, so the 12 px dot stays sharp on
    // high-density screens.
    QPixmap pixmap(QSize(size, size) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, size, size));
    return pixmap;
}

QWidget* makeFindingCard(const Finding& finding, QWidget* parent)
{
    auto* card = makeCard(parent);
    card->setObjectName(QStringLiteral("findingCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto* dot = new QLabel(card);
    dot->setPixmap(severityDot(severityColor(currentTheme(), finding.severity)));
    // Four extra px of height with bottom alignment drop the dot 4 px from the card's top row.
    dot->setFixedSize(12, 12 + 4);
    dot->setAlignment(Qt::AlignBottom);
    row->addWidget(dot, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A client's name keeps its own direction: a Latin name would otherwise turn a
    // right-to-left title around it.
    KeyedText titleText = finding.titleText;
    // Only the value named client is wrapped; other values go in unchanged.
    for (auto& [name, value] : titleText.values) {
        if (name == "client")
            value = tallyline::isolated(toQString(value)).toStdString();
    }
    auto* title = makeLabel(translatedText(titleText, finding.title), "findingTitle", card);
    title->setObjectName(QStringLiteral("findingTitle"));
    texts->addWidget(title);
    auto* detail = makeLabel(translatedText(finding.detailText, finding.detail), "secondary", card);
    detail->setObjectName(QStringLiteral("findingDetail"));
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    // Findings without an amount get no amount label.
    if (finding.amount) {
        auto* amount = makeLabel(toQString(*finding.amount), "amount", card, false);
        amount->setObjectName(QStringLiteral("findingAmount"));
        row->addWidget(amount, 0, Qt::AlignVCenter);
    }
    return card;
}

} // namespace

QString findingsCapNote(std::size_t visibleCount)
{
    return QStringLiteral("Showing 300 of %1. The printable report lists them all.").arg(visibleCount);
}

FindingsSection::FindingsSection(Workspace& workspace, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
{
    setObjectName(QStringLiteral("findingsSection"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(10);
    layout_->addWidget(makeLabel(translate("Findings"), "heading", this));

    chips_ = new QWidget(this);
    auto* chipRow = new FlowLayout(chips_, 8);
    const std::vector<Finding>& all = workspace.result()->findings;
    for (const Severity severity : severities) {
        const auto count = std::size_t(std::count_if(
            all.begin(), all.end(), [&](const Finding& finding) { return finding.severity == severity; }));
        // Severities with no findings get no chip, and sync never updates these counts.
        if (count == 0)
            continue;
        auto* chip = new QPushButton(chipLabel(severity, count), chips_);
        chip->setObjectName(QStringLiteral("chip-") + QString::fromLatin1(severityName(severity).data()));
        chip->setProperty("role", QStringLiteral("chip"));
        // The severity is stored as an int so sync can read it back from the chip.
        chip->setProperty("severity", int(severity));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chipRow->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, severity] { workspace_.toggleFindingFilter(severity); });
    }
    layout_->addWidget(chips_);
    sync();
}

void FindingsSection::sync()
{
    for (auto* chip : chips_->findChildren<QPushButton*>()) {
        const auto severity = Severity(chip->property("severity").toInt());
        // A checkable chip flips itself on click; this sets every chip to the workspace's filter
        // instead, so at most one stays checked.
        chip->setChecked(workspace_.findingFilter() == severity);
    }
    // On the first sync there is no card column yet.
    if (cards_)
        retireWidget(layout_, cards_);
    cards_ = new QWidget(this);
    cards_->setObjectName(QStringLiteral("findingCards"));
    auto* list = new QVBoxLayout(cards_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    const std::vector<Finding> visible = workspace_.visibleFindings();
    const std::size_t shown = std::min(visible.size(), maxFindingCards);
    for (std::size_t i = 0; i < shown; ++i)
        list->addWidget(makeFindingCard(visible[i], cards_));
    // The note receives the number of visible findings, not the number shown.
    if (visible.size() > maxFindingCards) {
        auto* note = makeLabel(findingsCapNote(visible.size()), "note", cards_);
        note->setObjectName(QStringLiteral("findingsNote"));
        list->addWidget(note);
    }
    // Added last, so the new column goes after the chips.
    layout_->addWidget(cards_);
}

} // namespace tallyline
