#pragma once
// The Needs Assessment Worksheets tab of the Routine Manager: the named
// worksheets of the table Worksheets, the one shown in the grid (the current
// worksheet name), New, Save, Save As, Delete, Open and Validate with their
// offers to save, the worksheet page, and the answers to the grid's requests.
// It works on the window's controls, which the window hands it.
#include "core/dataops.h"
#include "model/employees/assistantrecords.h"
#include "model/schedule/routinelibrary.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QvCboList3;
class aoWrkSht;

namespace modRoutines {
// The worksheet grid's assistant and routine choices, for the grid itself or
// the Routine Manager's worksheet tab. A choice list is replaced only with a
// whole read; a failed one leaves it as it stood (the cause logged): false.
template <class Grid> bool FillGridAssistants(Grid& grid) {
    bool read = true;
    const QStringList names = modProbDomainEmployees::AssistantNames(QStringLiteral("Active"), &read);
    if (!read)
        return false;
    grid.ClearAttendants();
    for (const QString& name : names)
        grid.AddAttendant(name);
    return true;
}
template <class Grid> bool FillGridRoutines(Grid& grid) {
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    const QStringList names = modProbDomainScheduleRoutines::FillRoutineList(std::nullopt, &read);
    if (read != modDataOps::ListRead::Complete)
        return false;
    grid.ClearRoutines();
    for (const QString& name : names)
        grid.AddRoutine(name);
    return true;
}
} // namespace modRoutines

class WorksheetsTab : public QObject {
    Q_OBJECT
public:
    // window: whose visibility decides whether questions are asked; grid: the
    // window's qvWrkSht; list: its worksheet list qvcbol(400). The grid's events
    // are connected here, and the list's Click and Delete key unless the window
    // routes them itself (routeList false).
    WorksheetsTab(QWidget* window, aoWrkSht* grid, QvCboList3* list, bool routeList = true,
                  QObject* parent = nullptr);

    // What the window gives back.
    std::function<void()> updateFileButtonState;
    std::function<void()> updateViewForNewAssistantAdded;
    std::function<void()> routinesAdded; // the other tabs' routine lists take a new routine in
    std::function<void(const QString&)> currentNameChanged;

    QString CurrentWorksheetName;
    void SetCurrentWorksheetName(const QString& name);

    // Window load: the grid's choices and the stored names, the first selected.
    // A list whose read failed is left as it stood (the cause logged): false.
    bool FillGridChoices();
    bool FillWorksheetList();

    bool NewWorksheet();
    void SaveWorksheet();
    void SaveWorksheetAs();
    void DeleteWorksheet();
    void OpenWorksheet();
    void ValidateCurrentWorksheet();
    QString BuildWorksheetHtml(const QString& typeCode, const QString& assistant, const QString& date) const;
    void OpenWorksheetAsWebPage();
    // Command 406: the page under a name the user chooses.
    void SaveWorksheetAsWebPage();
    void AttendantClick(int16_t dayIndex, int16_t itemIndex);
    void RoutineClick(int16_t dayIndex, int16_t itemIndex);

    aoWrkSht* Grid() const { return m_grid; }
    QvCboList3* List() const { return m_list; }

private:
    bool Visible() const;
    QWidget* Owner() const;
    void OfferSave(bool withCancel, bool* cancelled);
    // Writes the grid under the name; reports a failure. True when written.
    bool Write(const QString& name);
    void ListClick();
    // A worksheet that could not be read: said; an unchanged grid is left
    // blank and named nothing, a changed one stays and the list names it again.
    void ShowWorksheetUnread(const QString& name);
    std::optional<QString> AskName(const QString& mode, const QString& caption, const QString& label,
                                   const QString& proposed);

    QPointer<QWidget> m_window;
    aoWrkSht* m_grid;
    QvCboList3* m_list;
    bool m_quietList = false;
};
