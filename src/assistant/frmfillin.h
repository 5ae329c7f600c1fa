#pragma once
// The Fill In Wizard: the other assistant's incomplete routines of a day as a
// check list; OK (after a confirmation) gives the checked ones to the user in
// the day's Routine Schedule row. The change cannot be undone.
#include "core/ui/responsedialog.h"

#include <QString>
#include <map>

class QGroupBox;
class QPushButton;
class QvLabel3;
class QvListCheck3;
class clsLocIndepHotKeys;

namespace modAssistant {
// The notice after a day's schedule could not be written; nothing changed.
void ShowScheduleNotSavedMsg(const QString& date);
} // namespace modAssistant

class frmFillIn : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmFillIn(QWidget* parent = nullptr);
    ~frmFillIn() override;

    // FillInFor: the other assistant; FillInDate: the day as a date text (shown "m/d/yy").
    void InitForm(const QString& FillInFor, const QString& FillInDate);
    // Moves the checked groups of `from` to `to` after the user confirmed;
    // true only once the row is written (a failed write is reported).
    bool ReassignRoutines(const QString& from, const QString& to, const QString& date);
    // The check state of the first item of that time and routine (case ignored).
    bool IsRoutineChecked(const QString& time, const QString& routine) const;

    std::map<int, QPushButton*> cmd;
    std::map<int, QvLabel3*> qvlbl;
    QvListCheck3* qvlstchk = nullptr;
    QGroupBox* fra = nullptr;

protected:
    void OK() override;

private:
    void FitHeading();
    void FitExplanation();

    QString m_for, m_date;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
