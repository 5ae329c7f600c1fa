#pragma once
// The Routine Editor: a routine of the Master Routines List created or edited,
// its name, details and categories. OK writes the routine itself; a rename
// also reaches every preferred schedule and the schedule from today on.
#include "core/ui/responsedialog.h"

#include <QString>
#include <QStringList>
#include <map>

class QPushButton;
class QGroupBox;
class QvCboList3;
class QvCmd3;
class QvLabel3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmRoutineEditor : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmRoutineEditor(QWidget* parent = nullptr);

    // pMode "New", or "Edit" with the routine's name. False, after saying so,
    // when the routine to edit could not be read: the editor is not to be shown,
    // so that its blank boxes are never stored over the routine.
    bool InitForm(const QString& pMode, const QString& strRoutine = QString());
    // The routine's name as typed (after OK: as stored).
    QString RoutineName() const;
    // The categories, one entry each, in the order added; the box shows them
    // joined by ", ".
    QStringList Categories() const { return m_categories; }

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QPushButton*> cmd;
    std::map<int, QGroupBox*> fra;
    QvCboList3* qvcbol = nullptr;

    void AddCategory();
    void DeleteCategory();
    void ClearCategories();

protected:
    void OK() override;

private:
    void ShowCategories();
    QString m_mode;
    QString m_oldName;
    QStringList m_categories;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};

namespace modRoutines {
// The editor as the routine openers reach it: shown modally over the owner,
// its answer and the routine's name read, dropped.
struct RoutineEditorResult {
    QString response;
    QString name;
};
RoutineEditorResult RunRoutineEditor(const QString& mode, const QString& routine, QWidget* owner);
// "Unable to read routine.": the routine's row could not be read from the data file.
void UnreadRoutineMsg(const QString& routine);
} // namespace modRoutines
