#pragma once
// A real mouse click in a line of text where the caret would fall at a position.
class QLineEdit;

namespace quorvtest {

// Clicks (or double-clicks) the field at the first point whose caret position is
// `position`, mid-height; false when no point of the field gives that position.
bool ClickAtCaret(QLineEdit* field, int position, bool twice = false);

} // namespace quorvtest
