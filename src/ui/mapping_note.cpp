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
    undo_ = new QPushButton(translate(texts::undoRecognition), this);
    undo_->setObjectName(QStringLiteral("mappingNoteAction"));
    undo_->setProperty("role", QStringLiteral("text"));
    undo_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(undo_, 0, Qt::AlignTop);
    connect(undo_, &QPushButton::clicked, this, [this] { workspace_.undoRecognition(); });
    sync();
}

void MappingNote::sync()
{
    const KnownShape* shape = workspace_.recognisedShape();
    setVisible(shape != nullptr);
    if (!shape)
        return;
    text_->setText(translate(texts::recognisedExport, {{QStringLiteral("shape"), translate(shape->name)}}));
    undo_->setAccessibleDescription(text_->text());
}

} // namespace tallyline
