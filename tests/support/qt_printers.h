#pragma once

// Lets GoogleTest print Qt texts readably in failure messages.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[';
    for (qsizetype index = 0; index < texts.size(); ++index)
        *out << (index > 0 ? ", " : "") << '"' << texts.at(index).toStdString() << '"';
    *out << ']';
}
