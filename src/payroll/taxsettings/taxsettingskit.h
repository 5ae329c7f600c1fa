#pragma once
// Pieces the Tax Settings dialog and the Tax Editor share: the key filter of a
// box, which also holds against pasted text, and the toolbar of the calculator
// and the four tax reference buttons.
#include <QDialog>
#include <QString>
#include <map>

class QBoxLayout;
class QFrame;
class QPushButton;
class QCloseEvent;
class QvCmd3;
class QvText3;
class QWidget;

namespace taxsettingskit {

// A dialog that answers its caller in Response: "Cancel" after Cancel or Esc,
// nothing when it is closed from its title bar (the caller treats that as Cancel).
class AnsweringDialog : public QDialog {
public:
    using QDialog::QDialog;
    QString Response;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closing = false;
};

enum class BoxKind { Numeric, Name };

// Typed keys go through the program's key filter (a refused key beeps); a paste
// or drop that would put a refused character into the box is refused as a whole.
void FilterBox(QvText3* box, BoxKind kind);

// qvcmd(1000) the calculator and qvcmd(1001) to qvcmd(1004) the tax references,
// added to the layout; a click opens the calculator or the stored reference.
void AddToolButtons(QWidget* parent, QBoxLayout* layout, std::map<int, QvCmd3*>& buttons);

// The bottom row of both dialogs: the toolbar frame fra(1000) with those buttons at
// the left, then cmd(0) "&OK", cmd(1) "&Cancel" and cmd(2) "&Help". Returns the frame.
QFrame* AddBottomRow(QWidget* dialog, QBoxLayout* layout, std::map<int, QvCmd3*>& tools,
                     std::map<int, QPushButton*>& buttons);

// Fits the dialog's controls to its layout, then gives the picture buttons (the
// toolbar and any other button without a caption) their small square again.
void FitToLayout(QWidget* dialog, const std::map<int, QvCmd3*>& buttons);

// The buttons' own colours, given again after the dialog has been styled: white
// numbers, a white rollover for "1" and a green one for the others.
void ColourToolButtons(std::map<int, QvCmd3*>& buttons);

} // namespace taxsettingskit
