#pragma once

// Small builders shared by the screens: labels in a type role, cards, and the text
// alignment that right-to-left layouts need.

#include "analysis/descriptor_and_result.h"

#include <QString>

#include <string_view>

class QFrame;
class QLabel;
class QWidget;

namespace tallyline {

// A sentence of a result in the current language: its key translated with its values
// filled in; `english` itself, through translate, when it comes without a key.
QString translatedText(const KeyedText& text, std::string_view english);

// A label whose look comes from the style sheet's `role`. Aligned to the leading edge of
// the layout direction, also when the text itself is Latin or digits: Qt otherwise
// aligns a label by its text's own direction, which breaks right-to-left screens.
QLabel* makeLabel(const QString& text, const char* role, QWidget* parent = nullptr, bool wrap = true);

// Sets the label's horizontal alignment to the layout's leading edge.
void alignLeading(QLabel* label);

// A rounded card frame.
QFrame* makeCard(QWidget* parent = nullptr, const char* role = "card");

} // namespace tallyline
