#pragma once
// The Routine Manager's Routine Journal tab (0) and Needs Assessment
// Worksheets tab (4) behind two small interfaces. The window builds the tabs'
// controls (the worksheet list qvcbol(400), the journal's qvcbol(600),
// qvcbol(601), qvdt(600), qvdt(601) and qvlv(600), their buttons and labels)
// and routes to the tab objects: commands 400 to 405 and 602 to 604, the
// worksheet list's Click, the closing question (HasChanged, then command 401),
// the journal's refills (the combos' Click and the date pickers' check) and
// the pages that commands 405, 406, 600 and 601 write.
//
// A tab object is made by its maker once the window's own controls exist and
// before the window fills its lists; it may keep the window's reference. The
// makers start as do-nothing stand-ins; the module that builds the real tabs
// sets its own makers (in modRoutines::InstallForms).
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QvLV3;

namespace modRoutines {

class frmMDIRoutineManager;

// The needs-assessment worksheet tab: the grid and the worksheet commands.
class IWorksheetTab {
public:
    virtual ~IWorksheetTab() = default;

    // The weekly grid (qvWrkSht). The window puts it into fra(4), lays it out,
    // gives it its status text and keeps it for the window's lifetime.
    virtual QWidget* Grid() = 0;
    // True while the grid holds changes not saved yet.
    virtual bool HasChanged() const = 0;
    virtual void SetChanged(bool changed) = 0;
    virtual bool IsWorksheetValid() = 0;
    // The choices of the grid's assistant and routine editors.
    virtual void ClearAttendants() = 0;
    virtual void AddAttendant(const QString& atten) = 0;
    virtual void ClearRoutines() = 0;
    virtual void AddRoutine(const QString& routine) = 0;

    // Commands 400 to 405 (403 also the Delete key on the worksheet list).
    virtual void NewWorksheet() = 0;
    virtual void SaveWorksheet() = 0;
    virtual void SaveWorksheetAs() = 0;
    virtual void DeleteWorksheet() = 0;
    virtual void ValidateCurrentWorksheet() = 0;
    virtual void OpenWorksheetAsWebPage() = 0;
    // The worksheet list's Click: loads the worksheet selected in qvcbol(400).
    virtual void OpenWorksheet() = 0;
    // The Needs Assessment Worksheet page of the grid (command 406 saves it).
    virtual QString BuildWorksheetHtml(const QString& typeCode, const QString& assistant, const QString& date) = 0;
};

// The routine journal tab: the journal list's fill and the entry commands.
class IJournalTab {
public:
    virtual ~IJournalTab() = default;

    // Fills the list with the Work Journal rows of the assistant (or "All
    // Assistants") between the dates, newest first; the row count.
    virtual int FillJournalList(QvLV3& list, const QString& assistant, const QString& startDate,
                                const QString& endDate) = 0;
    // Command 600.
    virtual void OpenJournalAsWebPage(const QString& assistant, const QString& startDate, const QString& endDate) = 0;
    // The Routine Journal page (command 601 saves it).
    virtual QString BuildRoutineJournalHtml(const QString& typeCode, const QString& date, const QString& assistant,
                                            const QString& startDate, const QString& endDate) = 0;
    // Commands 602 to 604 on the selected row (604 also the Delete key on the list).
    virtual void ShowJournalEntryDetails(QvLV3& list) = 0;
    virtual void EditJournalEntry(QvLV3& list) = 0;
    virtual void DeleteJournalEntry(QvLV3& list) = 0;
};

using WorksheetTabMaker = std::function<std::unique_ptr<IWorksheetTab>(frmMDIRoutineManager& window)>;
using JournalTabMaker = std::function<std::unique_ptr<IJournalTab>(frmMDIRoutineManager& window)>;

// The makers a new Routine Manager uses; they start as the stand-ins.
WorksheetTabMaker& WorksheetTabs();
JournalTabMaker& JournalTabs();
// Puts the stand-ins back (tests).
void ResetRoutineTabs();

// The stand-ins: a grid without rows that never has changes and is never
// valid, empty choice lists, commands that do nothing, empty pages; a journal
// list left empty.
std::unique_ptr<IWorksheetTab> MakeWorksheetStandIn(frmMDIRoutineManager& window);
std::unique_ptr<IJournalTab> MakeJournalStandIn(frmMDIRoutineManager& window);

} // namespace modRoutines
