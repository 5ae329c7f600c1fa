#pragma once
// The Needs Assessment Worksheets tab of the Routine Manager: the named
// worksheets of the table Worksheets, the one shown in the grid (the current
// worksheet name), New, Save, Save As, Delete, Open and Validate with their
// offers to save, the worksheet page, and the answers to the grid's requests.
// It works on the window's controls, which the window hands it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QvCboList3;
class aoWrkSht;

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

    // Window load: the grid's choices and the stored names, the first opened.
    void FillGridChoices();
    void FillWorksheetList();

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
    // The window's closing: the offer to save a changed worksheet.
    void OfferSaveOnClose();

    aoWrkSht* Grid() const { return m_grid; }
    QvCboList3* List() const { return m_list; }

private:
    bool Visible() const;
    QWidget* Owner() const;
    void OfferSave(bool withCancel, bool* cancelled);
    // Writes the grid under the name; reports a failure. True when written.
    bool Write(const QString& name);
    void ListClick();
    std::optional<QString> AskName(const QString& mode, const QString& caption, const QString& label,
                                   const QString& proposed);

    QPointer<QWidget> m_window;
    aoWrkSht* m_grid;
    QvCboList3* m_list;
    bool m_quietList = false;
};
