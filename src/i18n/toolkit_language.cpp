#include "i18n/toolkit_language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tallyline {

void applyToolkitLanguage(const Language& language, QTranslator& translator)
{
    const QLocale locale(language.code);
    QLocale::setDefault(locale);
    QGuiApplication::setLayoutDirection(language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

    QCoreApplication::removeTranslator(&translator);
    // Qt's sources are English, so English needs no file. QLocale resolves "pt" and
    // "zh" to the territories Qt has files for (pt_BR, zh_CN).
    if (language.code == u"en")
        return;
    const bool loaded = translator.load(
        locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(&translator);
}

} // namespace tallyline
