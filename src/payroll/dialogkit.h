#pragma once
// Small pieces the payroll dialogs share: the typed character of a key event,
// the key filter applied to a text box, and the standard button row.
#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <cstdint>

class QvCmd3;
class QLineEdit;
class clsLocIndepHotKeys;

namespace payrolldialogs {

// The character a key press types, as an ASCII code (13 for Enter, 8 for backspace,
// 27 for Esc); 0 when it types none.
int16_t KeyAscii(const QKeyEvent* event);
// Runs the key filter of the mode on a key press; true when the key is refused.
bool RefusedByFilter(QObject* control, const QString& mode, const QKeyEvent* event);
// A program button with its caption and object name.
QvCmd3* MakeButton(QWidget* parent, const QString& name, const QString& caption);
// A text box as the dialogs use it.
QLineEdit* MakeBox(QWidget* parent, const QString& name, bool rightAligned = false);
// Styles the dialog and gives it its hot keys.
clsLocIndepHotKeys* StyleDialog(QDialog* dialog);

} // namespace payrolldialogs
