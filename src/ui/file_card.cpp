/*
 * Shows one input of the descriptor as a card: a round badge with the input's position or, once a
 * table is loaded for the input's id, a check; the hint or the loaded file's line; and a button
 * that opens the file dialog. The constructor builds the widgets and sync sets all of their
 * content from the workspace's loaded tables, covering both states each time, so it can be called
 * again after the workspace changes. The button's click goes through chooseFile to bringInFile,
 * which gets the input id and the chosen path.
 */
#include "ui/file_card.h"

#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/pick_table_file.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyline {

namespace {

constexpr int badgeSize = 28;

} // namespace

QString fileLine(const LoadedTable& table)
{
    // The sheet part appears only when the table has a sheet name: a CSV gives "a.csv · 12 rows".
    QString line = toQString(table.name());
    if (table.sheetName())
        line += QStringLiteral(" \u00B7 ") + toQString(*table.sheetName());
    return line + QStringLiteral(" \u00B7 ") + QString::number(table.rows().size()) + QStringLiteral(" rows");
}

FileCard::FileCard(
    Workspace& workspace, const InputSpec& input, int position, const ScreenServices& services, QWidget* parent)
    : QFrame(parent)
    , workspace_(workspace)
    , input_(input)
    , position_(position)
    , services_(services)
{
    setObjectName(QStringLiteral("fileCard-") + toQString(input.id));
    setProperty("role", QStringLiteral("card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("fileBadge"));
    badge_->setFixedSize(badgeSize, badgeSize);
    badge_->setAlignment(Qt::AlignCenter);
    top->addWidget(badge_, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = makeLabel(translate(input.label), "cardTitle", this);
    title->setObjectName(QStringLiteral("fileTitle"));
    texts->addWidget(title);
    // The hint may wrap; the file line stays one line, cut with an ellipsis.
    hint_ = makeLabel({}, "secondary", this);
    hint_->setObjectName(QStringLiteral("fileHint"));
    texts->addWidget(hint_);
    subtitle_ = new ElidingLabel({}, this);
    subtitle_->setProperty("role", QStringLiteral("secondary"));
    subtitle_->setObjectName(QStringLiteral("fileLine"));
    alignLeading(subtitle_);
    texts->addWidget(subtitle_);
    top->addLayout(texts, 1);
    layout->addLayout(top);

    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("fileButton"));
    button_->setProperty("role", QStringLiteral("tonal"));
    button_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &FileCard::chooseFile);
    sync();
}

void FileCard::sync()
{
    const Theme& theme = currentTheme();
    const auto found = workspace_.loadedTables().find(std::string(input_.id));
    const bool loaded = found != workspace_.loadedTables().end();
    if (loaded) {
        // Each state clears what the other set, the text or the pixmap, since the same badge shows
        // both over time.
        badge_->setText({});
        badge_->setPixmap(glyphPixmap(Glyph::check, Qt::white, 18));
        // Half the 28 px side as radius turns the square badge into a circle.
        badge_->setStyleSheet(
            QStringLiteral("background: %1; border-radius: %2px;").arg(theme.status.good.name()).arg(badgeSize / 2));
        // The whole line stays in the tooltip when the label has to cut it.
        const QString line = fileLine(found->second);
        subtitle_->setText(line);
        subtitle_->setToolTip(line);
        button_->setText(translate("Replace file"));
        button_->setIcon(glyphIcon(Glyph::swap, theme.onPrimaryContainer, 18));
    } else {
        badge_->setPixmap({});
        badge_->setText(QString::number(position_));
        badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px; font-weight: 700;")
                                  .arg(theme.primaryContainer.name(), theme.onPrimaryContainer.name())
                                  .arg(badgeSize / 2));
        // The hint is only set while nothing is loaded; once a table is loaded it is hidden below
        // and keeps its last text.
        hint_->setText(translate(input_.hint));
        button_->setText(translate("Choose CSV or XLSX"));
        button_->setIcon(glyphIcon(Glyph::upload, theme.onPrimaryContainer, 18));
    }
    // Exactly one of hint and file line is visible.
    hint_->setVisible(!loaded);
    subtitle_->setVisible(loaded);
}

void FileCard::chooseFile()
{
    // The dialog's result is passed on as an optional, empty or not; bringInFile receives the path
    // together with this card and the notice service.
    const std::optional<QString> path = services_.openDialog.choose(this, tableFileExtensions);
    bringInFile(workspace_, std::string(input_.id), path, this, services_.notice);
}

} // namespace tallyline
