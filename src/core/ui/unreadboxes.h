#pragma once
// Boxes of an editor whose stored value could not be read (a word in a number,
// yes/no or date column): shown empty rather than as a preset, said once when
// the editor opens, and refused by OK until the user fills them in.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace modValidation {

// Leaves a bound box empty: a check box greyed, a list or combo without a
// selection, a date or text box blank.
void ShowAsUnread(QWidget* box);
// Whether the box still shows that empty state.
bool IsUnread(const QWidget* box);

// "Unable to read <what>.", then the names of the boxes that held values that
// could not be read, which are left empty to be filled in.
void ShowUnreadBoxes(const QString& what, const QStringList& names);

// The first of the boxes still empty, or none.
QWidget* FirstUnread(const QList<QWidget*>& boxes);

} // namespace modValidation
