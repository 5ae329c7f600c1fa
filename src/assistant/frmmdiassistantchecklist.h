#pragma once
// Routine Checklist: the assistant's module window 0. Lists the user's
// incomplete routines of the session date, with the description of the
// selected one and a category filter; the checks the user made are remembered
// across refills and become the visit's completed routines at log-off. Holds
// the visit's commands: arrival and departure times, the day's instructions,
// the training manual, Modify Schedule and Fill In.
#include "shell/assistantwindow.h"

#include <QPointer>
#include <QStringList>
#include <optional>

class QvCboList3;
class QvLabel3;
class QvListCheck3;
class QvTextMultiline3;

class frmMDIAssistantChecklist : public modShell::QvAssistantWindow {
    Q_OBJECT
public:
    explicit frmMDIAssistantChecklist(QWidget* parent = nullptr);
    ~frmMDIAssistantChecklist() override;

    // The loaded checklist window, if any (log-off and the time sheet entry ask it).
    static frmMDIAssistantChecklist* Instance();

    // Fills c with strAtten's incomplete routines of the session date under a category.
    void ListRoutinesChecklist(QvListCheck3& c, const QString& strAtten, const QString& strCategory);
    // These answer for the user's whole incomplete list of the session date with
    // the remembered checks, whatever category is shown, so a routine checked
    // and then hidden by a filter still counts as scheduled and done. A list
    // that cannot be read counts -1 (said here), has nothing unchecked and no
    // completed routine.
    int WholeListCount();
    bool IsAllItemsChecked();
    QString GetCompletedRoutines();
    // The session start: every item unchecked, the first selected.
    void ResetChecks();

    // The window's commands by button index; the menus pass their index through.
    void qvcmd_click(int index) override;
    void ModifySchedule(const QString& date);
    void FillInForAssistant();
    void ShowArrivalDepartureTimes();
    void ShowTrainingManual();
    // The category filter's and the list's Click handlers.
    void CategoryClick();
    void ItemClick();

    QString DaySchedule;
    QStringList CheckedItems;
    bool RestoringChecks = false;
    int PreviousListIndex = -1;

    QvListCheck3* qvlstchk = nullptr;
    QvTextMultiline3* qvtxtm = nullptr;
    QvCboList3* qvcbol = nullptr;
    modShell::MenuArray mnuChecklist, mnuChecklistPopup;

protected:
    const QWidget* MouseMoveSpare() const override;
    void AddPopupItems(QMenu* popup) override;
    QStringList OwnStateValues() const override;
    void ApplyOwnState(const QStringList& fields) override;
    void LayoutContent(int w, int h) override;

private:
    void ItemCheck(int item);
    void RecheckRememberedItems();
    // The unfiltered list of the session date and which of its items are
    // checked; nothing (and no checks) when it cannot be read.
    std::optional<QStringList> WholeList(QList<bool>* checked) const;
    bool Offered(int index) const;
};
