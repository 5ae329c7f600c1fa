#pragma once
// Time Sheet Viewer: one time sheet entry as a block of text; changes nothing.
// An entry that cannot be read is said so and leaves the text blank.
#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QvLabel3;

class frmTimeSheetEntryDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmTimeSheetEntryDetails(QWidget* parent = nullptr);
    // rcsID: the entry's ID as text; a blank, non-numeric or unknown one keeps "Details...".
    void InitForm(const QString& rcsID);

    QGroupBox* fra = nullptr;
    QvLabel3* qvlbl = nullptr;
    QPushButton* cmd = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
