#pragma once

// Every dropdown of the screens. The mouse wheel over a closed one scrolls the page and
// never changes it, focused or not: focus can arrive without the user's doing (a link
// that changed the dropdown above, a button that hands it on), and a page scrolled past
// a column dropdown must not change the mapping on its way. The keyboard and the open
// list change it as usual.

#include <QComboBox>

class QString;
class QVBoxLayout;

namespace tallyline {

class Dropdown final : public QComboBox {
    Q_OBJECT

public:
    explicit Dropdown(QWidget* parent = nullptr);

    // Sized for that many characters and an icon, whatever its entries, as
    // AdjustToMinimumContentsLengthWithIcon sizes it, or for its longest entry, as
    // AdjustToContents does. Setting either policy builds the list's popup at once, a
    // list view with its scroll bars, for every dropdown of the mapping with each file
    // and for the result's with each run; these leave it to the first time it opens.
    void sizeForCharacters(int characters);
    void sizeForEntries();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Sizing { qt, characters, entries };
    QSize sizedHint() const;

    Sizing sizing_ = Sizing::qt;
    int sizedCharacters_ = 0;
    mutable QSize sizedHint_;
};

// A dropdown under its caption in a card's column, the caption its buddy and its
// accessible name, with the gap that parts it from the next one.
Dropdown* addCaptionedDropdown(QWidget* card, QVBoxLayout* column, const char* objectName, const QString& label);

} // namespace tallyline
