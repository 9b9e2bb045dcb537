#pragma once

// The header of a page pushed over the main one: the back arrow and the page's title.

#include <QString>

#include <functional>

class QFrame;
class QWidget;

namespace tallyline {

// The header is named `name` + "Header", its title `name` + "Title"; the arrow is
// "backButton" and calls `back`.
QFrame* makePageHeader(QWidget* page, const QString& name, const QString& title, std::function<void()> back);

} // namespace tallyline
