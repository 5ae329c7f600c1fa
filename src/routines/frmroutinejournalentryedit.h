#pragma once
// Routine Journal Editor: corrects one Work Journal entry (its dates and times,
// hours, rates, amount, payment and completed routines), checks the values
// against each other and writes them back in one update.
#include "core/ui/responsedialog.h"
#include "model/routines/routinejournal.h"

#include <map>

class QPushButton;
class QGroupBox;
class QvCboList3;
class QvChk3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;

class frmRoutineJournalEntryEdit : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmRoutineJournalEntryEdit(QWidget* parent = nullptr);

    // Loads the entry a row key ("|" + ID) or bare ID names; false when none,
    // or when it could not be read (said here, the boxes left blank; then ReadFailed()).
    bool InitForm(const QString& key);
    bool ReadFailed() const { return m_unread; }
    // The values as the controls hold them.
    modRoutineJournal::EditorValues Values() const;
    // Edits the completed routines in the Routine Scheduler.
    void EditRoutines();

    std::map<int, QGroupBox*> fra;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvText3*> qvtxt;
    QvChk3* qvchk = nullptr;
    QvCboList3* qvcbol = nullptr;
    QvCmd3* qvcmd = nullptr;
    std::map<int, QPushButton*> cmd;

    QString AssistantName() const { return m_name; }
    QString RoutineString() const { return m_routines; }

protected:
    void OK() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillRoutines();
    void ShowUnread(const QStringList& columns);
    bool UnreadBoxesFilledIn(QStringList* kept);
    int32_t m_id = 0;
    QString m_name;
    QString m_entryDate;
    QString m_routines;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    bool m_unread = false;
    // The boxes left empty for stored values that could not be read: box, name, column.
    struct UnreadBox {
        QWidget* box;
        QString name, column;
    };
    QList<UnreadBox> m_unreadBoxes;
};
