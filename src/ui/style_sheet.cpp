/*
 * Builds the application's style sheet from a theme. A fixed template holds %name placeholders,
 * and each one is replaced by its theme colour written as a CSS rgba() value. Dark and light
 * schemes differ only in the theme colours passed in, the shade factors for two hover colours and
 * the snackbar pair.
 */
#include "ui/theme.h"

namespace tallyline {

namespace {

// Channels stay 0 to 255 and alpha is written as a fraction with three decimals: full opacity
// gives 1.000, and the 8% hover gives 0.080.
QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

} // namespace

// One sheet for the whole application; widgets pick their look by the "role" property
// so that the screens hold no colours of their own.
QString styleSheetFor(const Theme& t)
{
    // Widgets pick a rule by object name, by widget type or by the role property; the %names are
    // plain text that is replaced before Qt parses the sheet.
    QString sheet = QStringLiteral(R"(
QWidget#page, QWidget#pageBody, QScrollArea#scroll > QWidget > QWidget { background: %page; }
QScrollArea { border: none; background: %page; }
QFrame[role="card"] { background: %surface; border: 1px solid %outline; border-radius: 14px; }
QFrame[role="tile"] { background: %surface; border: 1px solid %outline; border-radius: 12px; }
QFrame[role="divider"] { background: %outline; border: none; }
QFrame[role="header"] { background: %surface; border: none; border-bottom: 1px solid %outline; }
QLabel { background: transparent; color: %text; }
QLabel[role="title"] { font-size: 25px; font-weight: 800; }
QLabel[role="heading"] { font-size: 16px; font-weight: 700; }
QLabel[role="cardTitle"] { font-size: 15px; font-weight: 700; }
QLabel[role="brand"] { font-size: 16px; font-weight: 700; }
QLabel[role="secondary"] { color: %secondary; }
QLabel[role="small"] { color: %secondary; font-size: 12px; }
QLabel[role="fieldLabel"] { font-weight: 600; }
QLabel[role="preview"] { color: %secondary; font-size: 12px; }
QLabel[role="warning"] { color: %warn; font-size: 12px; }
QLabel[role="metricLabel"] { color: %secondary; font-size: 12px; font-weight: 600; }
QLabel[role="findingTitle"] { font-weight: 600; }
QLabel[role="amount"] { font-weight: 700; }
QLabel[role="note"] { color: %secondary; font-size: 12px; font-style: italic; }
QLabel[role="emptyTitle"] { font-size: 18px; font-weight: 700; }
QLabel[role="positionBadge"] { background: %container; color: %onContainer; border-radius: 14px; font-weight: 700; }
QPushButton { background: %surface; color: %text; border: 1px solid %outline; border-radius: 10px; padding: 7px 14px; font-weight: 600; }
QPushButton:hover { background: %hover; }
QPushButton:focus { border-color: %primary; }
QPushButton:disabled { color: %disabledText; background: %variant; border-color: %variant; }
QPushButton[role="primary"] { background: %primary; color: %onPrimary; border: 2px solid transparent; padding: 9px 16px; font-size: 15px; }
QPushButton[role="primary"]:hover { background: %primaryHover; }
QPushButton[role="primary"]:focus { border-color: %onPrimary; }
QPushButton[role="primary"]:disabled { background: %variant; color: %disabledText; }
QPushButton[role="tonal"] { background: %container; color: %onContainer; border: 1px solid transparent; }
QPushButton[role="tonal"]:hover { background: %containerHover; }
QPushButton[role="tonal"]:focus { border-color: %primary; }
QPushButton[role="text"] { background: transparent; border: 1px solid transparent; color: %primary; padding: 5px 9px; }
QPushButton[role="text"]:hover { background: %hover; }
QPushButton[role="text"]:focus { border-color: %primary; }
QPushButton[role="chip"] { border-radius: 15px; padding: 5px 14px; font-weight: 600; }
QPushButton[role="chip"]:checked { background: %container; color: %onContainer; border-color: %primary; }
QPushButton[role="chip"]:focus { border: 2px solid %primary; padding: 4px 13px; }
QToolButton { background: transparent; border: 2px solid transparent; border-radius: 18px; padding: 4px; color: %text; }
QToolButton:hover { background: %hover; }
QToolButton:focus { border-color: %primary; }
QToolButton::menu-indicator { image: none; width: 0; }
QLineEdit, QComboBox { background: %surface; color: %text; border: 1px solid %outline; border-radius: 9px; padding: 7px 10px; min-height: 20px; selection-background-color: %primary; }
QLineEdit:focus, QComboBox:focus { border: 1px solid %primary; }
QComboBox::drop-down { border: none; width: 26px; }
QComboBox QAbstractItemView { background: %surface; color: %text; border: 1px solid %outline; selection-background-color: %container; selection-color: %onContainer; outline: none; }
QProgressBar { background: %container; border: none; border-radius: 2px; max-height: 4px; min-height: 4px; }
QProgressBar::chunk { background: %primary; border-radius: 2px; }
QTableView { background: %surface; color: %text; border: 1px solid %outline; border-radius: 10px; gridline-color: %outline; selection-background-color: %container; selection-color: %onContainer; }
QTableView:focus { border: 1px solid %primary; }
QHeaderView::section { background: %variant; color: %text; border: none; border-bottom: 1px solid %outline; padding: 6px 8px; font-weight: 700; }
QTableCornerButton::section { background: %variant; border: none; }
QMenu { background: %surface; color: %text; border: 1px solid %outline; border-radius: 8px; padding: 4px; }
QMenu::item { padding: 7px 18px; border-radius: 6px; }
QMenu::item:selected { background: %container; color: %onContainer; }
QToolTip { background: %text; color: %surface; border: none; padding: 4px 8px; }
QLabel[role="snackbar"] { background: %snackBackground; color: %snackText; border-radius: 8px; padding: 12px 18px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %outline; border-radius: 4px; min-height: 24px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: %outline; border-radius: 4px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)");
    // dark picks the shade factors and the snackbar pair below, which is light on dark pages and
    // dark on light ones.
    const bool dark = t.scheme == ColorScheme::dark;
    // Order matters because replace matches plain substrings: "%primaryHover" must come before
    // "%primary", and "%containerHover" before "%container". Otherwise the shorter name would
    // replace the start of the longer one and leave "Hover" in the sheet. For the container hover,
    // Qt's darker treats a factor under 100 as lighter, so 90 brightens in the dark scheme and 106
    // darkens in the light one. lighter(115) and lighter(110) brighten primary by 15% and 10%.
    const std::pair<const char*, QColor> roles[] = {
        {"%primaryHover", t.primary.lighter(dark ? 115 : 110)},
        {"%primary", t.primary},
        {"%onPrimary", t.onPrimary},
        {"%containerHover", t.primaryContainer.darker(dark ? 90 : 106)},
        {"%container", t.primaryContainer},
        {"%onContainer", t.onPrimaryContainer},
        {"%surface", t.surface},
        {"%variant", t.surfaceVariant},
        {"%outline", t.outline},
        {"%page", t.page},
        {"%text", t.onSurface},
        {"%secondary", t.secondaryText},
        {"%warn", t.status.warn},
        {"%hover", withOpacity(t.primary, 0.08)},
        {"%disabledText", withOpacity(t.onSurface, 0.38)},
        {"%snackBackground", dark ? QColor(0xDE, 0xE9, 0xEE) : QColor(0x1F, 0x2D, 0x33)},
        {"%snackText", dark ? QColor(0x0D, 0x1D, 0x23) : QColor(0xF4, 0xF9, 0xFB)},
    };
    // Each name is replaced everywhere it occurs; %outline, for example, reaches cards, inputs,
    // table lines and scroll handles in one pass.
    for (const auto& [name, color] : roles)
        sheet.replace(QLatin1String(name), css(color));
    return sheet;
}

} // namespace tallyline
