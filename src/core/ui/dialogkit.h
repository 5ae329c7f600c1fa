#pragma once
// Small pieces the dialogs share: the typed character of a key event,
// the key filter applied to a text box, the standard button row, and the
// rollover reset and What's This answer every window performs.
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QString>
#include <cstdint>

class QPushButton;
class QvCmd3;
class QvControl;
class QvText3;
class clsLocIndepHotKeys;

namespace modDialogKit {

// The character a key press types, as an ASCII code (13 for Enter, 8 for backspace,
// 27 for Esc); 0 when it types none.
int16_t KeyAscii(const QKeyEvent* event);
// Runs the key filter of the mode on a typed character; true when the key is refused.
bool RefusedByFilter(QObject* control, const QString& mode, int16_t keyAscii);
// A program button with its caption and object name: its access key only focuses it.
QvCmd3* MakeButton(QWidget* parent, const QString& name, const QString& caption);
// A platform command button with its caption and object name: its access key
// presses it. The focus never makes it the default button; a dialog names its
// default itself (setDefault), or has none.
QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption);
// The face the dialogs give their command buttons: "Verdana" 6.75 on light grey.
void SetGreyButtonFace(QPushButton* button);
// A program text box as the dialogs use it.
QvText3* MakeBox(QWidget* parent, const QString& name, bool rightAligned = false);
// Styles the dialog and gives it its hot keys.
clsLocIndepHotKeys* StyleDialog(QDialog* dialog);
// Makes the button the dialog's default button: Enter that no control of the
// dialog takes itself (a button presses itself, a box of several lines starts a
// new line) presses it, as a click on it does.
void SetDefaultButton(QDialog* dialog, QvCmd3* button);
void SetDefaultButton(QDialog* dialog, QPushButton* button);

// The rollover reset when one of the controls gets the focus (mouse moves:
// modControls::EndRolloversOnMouseMove).
void EndRolloversOnFocus(QWidget* window, const QList<QWidget*>& controls);
// Gives the control its help id and answers its What's This with the help pop-up.
void AnswerWhatsThis(QvControl* control, long helpId);
// Distinct TabIndex values in the order given (the rollover reset spares by TabIndex).
void NumberTabIndexes(const QList<QWidget*>& controls, int first = 0);

} // namespace modDialogKit
