#pragma once

// The Tab order of a screen: every control in the order its layouts place them, which
// is the reading order, mirrored by the layouts themselves in a right-to-left language.
// Qt's own order is the order the widgets were made in, and the screens make controls
// afresh as the workspace changes, so that order drifts from what the user sees.

#include <QList>

class QWidget;

namespace tallyline {

// The controls below `root` that Tab can reach (hidden ones too: Qt skips them), in
// layout order. A scroll area counts by its content; a control's own parts are not
// listed.
QList<QWidget*> controlsInReadingOrder(QWidget* root);

// Chains the controls below `root` in reading order.
void orderFocusChain(QWidget* root);

} // namespace tallyline
