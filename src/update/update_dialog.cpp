/*
 * Builds the update offer as a modal dialog: a word-wrapped message naming the found and the
 * running version, above a right-aligned row with a flat "Later" button and a highlighted default
 * "Download update" button. All of it is set up in the constructor, and the two button connections
 * are its only behaviour.
 */
#include "update/update_dialog.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "update/external_url_opener.h"
#include "update/version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyline {

UpdateDialog::UpdateDialog(const QString& availableVersion, QUrl installer, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(translate(texts::updateAvailable));
    setModal(true);

    // The template is filled by name, "v" with the found version and "cur" with appVersion, so a
    // translation may place them in either order.
    auto* message = new QLabel(translate(texts::updateMessage,
        {{QStringLiteral("v"), availableVersion},
            {QStringLiteral("cur"), QString::fromLatin1(appVersion.data(), qsizetype(appVersion.size()))}}));
    message->setObjectName(QStringLiteral("updateMessage"));
    message->setWordWrap(true);
    message->setMinimumWidth(320);

    auto* later = new QPushButton(translate(texts::later));
    later->setObjectName(QStringLiteral("updateLater"));
    later->setFlat(true);
    // Off, so that focusing "Later" does not move Enter away from "Download update".
    later->setAutoDefault(false);

    auto* download = new QPushButton(translate(texts::downloadUpdate));
    download->setObjectName(QStringLiteral("updateDownload"));
    download->setDefault(true);
    download->setStyleSheet(
        QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text); border: none;"
                       " border-radius: 16px; padding: 6px 16px; }"));

    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog is accepted before the browser is asked, so it closes whatever opening the URL
    // does.
    connect(download, &QPushButton::clicked, this, [this, installer = std::move(installer)] {
        accept();
        openExternalUrl(installer);
    });

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(later);
    actions->addWidget(download);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addSpacing(12);
    layout->addLayout(actions);
}

} // namespace tallyline
