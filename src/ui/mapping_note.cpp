/*
 * Shows a note made of a check icon, a text and one action button, filled by sync from the
 * workspace's kept mapping or recognised shape. The click decides what to do from the workspace at
 * that moment, not from the text. sync has to follow each workspace change to keep the text and
 * the action in step.
 */
#include "ui/mapping_note.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tallyline {

MappingNote::MappingNote(Workspace& workspace, QWidget* parent)
    : QFrame(parent)
    , workspace_(workspace)
{
    setObjectName(QStringLiteral("mappingNote"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setPixmap(glyphPixmap(Glyph::check, currentTheme().status.good, 16));
    layout->addWidget(icon, 0, Qt::AlignTop);
    text_ = makeLabel({}, "body", this);
    text_->setObjectName(QStringLiteral("mappingNoteText"));
    layout->addWidget(text_, 1);
    action_ = new QPushButton(this);
    action_->setObjectName(QStringLiteral("mappingNoteAction"));
    action_->setProperty("role", QStringLiteral("text"));
    action_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(action_, 0, Qt::AlignTop);
    // With a kept mapping the click forgets it; otherwise it undoes the recognition.
    connect(action_, &QPushButton::clicked, this, [this] {
        if (workspace_.columnsAsLastTime())
            workspace_.forgetLayout();
        else
            workspace_.undoRecognition();
    });
    sync();
}

void MappingNote::sync()
{
    // The kept mapping stands over a recognition: forgetting it brings that back.
    const bool asLastTime = workspace_.columnsAsLastTime();
    const KnownShape* shape = workspace_.recognisedShape();
    // When neither holds, the note is hidden and its old text stays unchanged, unseen.
    setVisible(asLastTime || shape != nullptr);
    if (asLastTime) {
        text_->setText(translate(texts::columnsAsLastTime));
        action_->setText(translate(texts::forgetLayout));
    } else if (shape) {
        text_->setText(translate(texts::recognisedExport, {{QStringLiteral("shape"), translate(shape->name)}}));
        action_->setText(translate(texts::undoRecognition));
    }
    // The button's accessible description repeats the note, so the button alone tells what it acts
    // on.
    action_->setAccessibleDescription(text_->text());
}

} // namespace tallyline
