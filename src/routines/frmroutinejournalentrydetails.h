#pragma once
// Routine Journal Viewer: one Work Journal entry read only, its text beside the
// routines done during the visit.
#include <QDialog>
#include <map>

class QPushButton;
class QGroupBox;
class QvCmd3;
class QvLabel3;
class QvList3;
class clsLocIndepHotKeys;

class frmRoutineJournalEntryDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmRoutineJournalEntryDetails(QWidget* parent = nullptr);

    // Fills the viewer from the entry a row key ("|" + ID) or bare ID names;
    // false when the text names no entry (the viewer is then left as it was),
    // or when the entry could not be read (said here, the viewer left blank;
    // then ReadFailed()).
    bool InitForm(const QString& rcsID);
    bool ReadFailed() const { return m_unread; }

    QPushButton* cmd = nullptr;
    QGroupBox* fra = nullptr;
    std::map<int, QvLabel3*> qvlbl;
    QvList3* qvlst = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    bool m_unread = false;
};
