#pragma once
// Choosing and clearing the path of a preferred program or a tax reference in
// a dialog's path box, and the tool tips of the tax reference buttons.
#include <QString>

class QLineEdit;
class QWidget;
class QvChk3;
class QvText3;

namespace modFileIO {

// A file dialog over owner; the chosen file's full path, or "" on Cancel.
// filter is "Caption|pattern|Caption|pattern..."; filterIndex counts from 0.
QString ChooseFile(QWidget* owner, const QString& title, const QString& folder, const QString& filter, int filterIndex);

// Lets the user choose a program (documentsMode false) or a tax reference
// document (true) and puts its path into pathBox; Cancel leaves it as it was.
void SelectPreferredProgram(QWidget* form, const QString& kind, QvText3* pathBox, bool documentsMode);
void SelectPreferredProgram(QWidget* form, const QString& kind, QLineEdit* pathBox, bool documentsMode);

// Asks, then empties pathBox and unticks flagBox; a blank box asks nothing.
void ClearPreferredProgramPath(QWidget* owner, const QString& kind, QvText3* pathBox, QvChk3* flagBox = nullptr);
void ClearPreferredProgramPath(QWidget* owner, const QString& kind, QLineEdit* pathBox, QvChk3* flagBox = nullptr);

// White captions and the reference names as tool tips of the form's buttons
// "qvcmd(1001)" to "qvcmd(1004)".
void SetTaxReferenceToolTips(QWidget* form);

} // namespace modFileIO
