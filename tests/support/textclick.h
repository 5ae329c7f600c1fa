#pragma once
// A real mouse click in a line of text where the caret would fall at a position,
// and a date box filled in as a person does it.
class QLineEdit;
class QString;
class QvDT3;

namespace quorvtest {

// Clicks (or double-clicks) the field at the first point whose caret position is
// `position`, mid-height; false when no point of the field gives that position.
bool ClickAtCaret(QLineEdit* field, int position, bool twice = false);

// A click inside part `part` of the date box's text (0 its first: the month, the
// hour...), then `typed` key by key to the widget with the focus, then Tab to
// leave the box. A test failure when the part is not there or the click does
// not select it; false then.
bool TypeIntoDateBox(QvDT3* box, int part, const QString& typed);

} // namespace quorvtest
