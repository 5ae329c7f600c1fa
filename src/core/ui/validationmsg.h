#pragma once
// The standard warning boxes for invalid, missing, in-use or forbidden entries
// and missing selections. Each names the field in the user's words, repaints the
// window and puts the focus back on the offending control. Nothing is shown
// while the window or the control is hidden; a null window skips the window
// checks and the repaint.
#include <QString>
#include <QWidget>

namespace modValidation {

// Always False.
bool ShowInvalidNameCharsMsg(QWidget* window, const QString& fieldName, QWidget* control = nullptr);
bool ShowInvalidValueMsg(QWidget* window, const QString& fieldName, QWidget* control = nullptr);
bool ShowMissingValueMsg(QWidget* window, const QString& fieldName, QWidget* control = nullptr);
// A report list view (qvLV3) gets the box even while hidden, but never the focus.
bool ShowInvalidSelectionMsg(QWidget* window, const QString& itemName, QWidget* control = nullptr);
// True when the box was shown.
bool ShowBarOrQuoteMsg(QWidget* window, const QString& fieldName, QWidget* control = nullptr);
bool ShowValueInUseMsg(QWidget* window, const QString& fieldName, QWidget* control = nullptr);

// True when the text may be stored: shorter than 256 characters and without a
// bar or a double quote. Otherwise False, with a warning box when showMsg is set
// and the window is visible.
bool ValidateNoBarOrQuote(const QString& text, bool showMsg, QWidget* window, const QString& fieldName,
                          QWidget* control = nullptr);

} // namespace modValidation
