#pragma once
// frmMDIRoutineManager, the Routine Manager: the Master's module window 1 with
// six tabs, the Routine Journal (journalpane.cpp, its work in the journal
// tab object), the Master Routines List (masterlistpane.cpp), the Routine
// Categories (categoriespane.cpp), the Assistant Preferred Routines
// (preferredpane.cpp), the Needs Assessment Worksheets (worksheetpane.cpp,
// its work in the worksheet tab object) and the Routine Documents
// (docspane.cpp). The frame, menus, keys, status texts, closing and state
// file are here and in the manager base; the database work is window-free in
// model/schedule/routinemanager.h, the pages in model/schedule/routinepages.h.
#include "documents/ui/documentspane.h"
#include "routines/routinetabs.h"
#include "shell/managerwindow.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class QvControl;
class QvLV3;
class QvCboList3;
class QvDT3;
class QvOpt3;
class QvText3;
class QvTextMultiline3;
class QvList3;
class QvLabel3;
class QListWidget;

namespace modRoutines {

class frmMDIRoutineManager : public modShell::QvManagerWindow,
                             public modShell::IDocumentSearchWindow,
                             public modShell::IFileButtonStateWindow,
                             public modShell::INewAssistantView {
    Q_OBJECT
public:
    explicit frmMDIRoutineManager(QWidget* parent = nullptr);
    ~frmMDIRoutineManager() override;

    // ---- The module-window contract ----
    void RestoreState() override;
    void DoPreviousDocumentSearch() override;
    void UpdateFileButtonState() override;
    void UpdateViewForNewAssistantAdded() override;
    void Activate() override;
    QStringList StateValues() const override;
    QString StateFileName() const override { return QStringLiteral("QuorvTessaly.tmp"); }
    void QueryUnload(int unloadMode) override;
    void SaveState() override;
    // The dispatcher's; choosing the worksheet tab reads its unread lists again.
    void qvcmd_click(int index) override;

    // ---- Controls, named as the main window finds them ----
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvList3*> qvlst;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvLV3*> qvlv;
    QWidget* qvWrkSht = nullptr;   // the worksheet tab's grid
    QListWidget* lstSort = nullptr;
    QMenu* mnuJournalList = nullptr;
    QMenu* mnuMasterList = nullptr;
    QMenu* mnuCategoryList = nullptr;
    QMenu* mnuDefaultsList = nullptr;
    QMenu* mnuWorksheet = nullptr;
    QMenu* mnuDocuments = nullptr;
    modShell::MenuArray mnuJournal, mnuMaster, mnuCategory, mnuDefaults, mnuWrkSht, mnuDocs;
    QvDocumentsPane* documents = nullptr;

    IWorksheetTab& WorksheetTab() const { return *m_worksheetTab; }
    IJournalTab& JournalTab() const { return *m_journalTab; }

    // ---- Form state ----
    QString CurrentWorksheetName;   // "" for a worksheet never saved
    bool IsLoading = false;
    bool IsActivating = false;
    bool DefaultLibraryFailed = false; // the starting library could not be built in this opening

    // ---- Selection handlers (also run by the window's operations) ----
    void qvcbol_Click(int index);
    void qvlst_Click(int index);
    // The date pickers' check: 500 the month filter, 600 and 601 the journal dates.
    void qvdt_KeyDown(int index);
    // A picker's Change: the key handling, unless the window is setting the dates.
    void qvdt_Change(int index);

    // ---- Master Routines List ----
    void AddNewRoutine();
    void EditRoutine();
    void DeleteRoutine();
    // True when the default routines were restored; false when not confirmed or failed.
    bool ReloadDefaultRoutines();
    // The assistant's preferred schedule in the list; one that cannot be read
    // is said so, leaves the list empty and returns false.
    bool FillPreferredRoutineList(QvList3& list, const QString& assistant);
    void ShowPreferredUnread(const QString& assistant);
    // The stored worksheet names in the combo, replaced only with a whole read;
    // a failed one leaves the combo as it stood (the cause logged): false.
    bool FillAllWorksheetNames(QvCboList3& combo);
    // Reads the worksheet tab's lists (the worksheet names and the grid's
    // assistant and routine choices) whose last read failed, so that a short
    // list never passes for a whole one; when one fails it says "Unable to read
    // worksheet lists." once for them all. Run at loading, after an assistant
    // is added, and when the worksheet tab is chosen while one is unread.
    void FillWorksheetLists();
    bool WorksheetListsUnread() const { return !(m_worksheetNamesRead && m_gridAssistantsRead && m_gridRoutinesRead); }
    void RefreshCategoryTab();
    void RefreshPreferredRoutinesTab();
    void RefreshMasterListTab();

    // ---- Routine categories ----
    void NewCategory();
    void DeleteSelectedCategory();
    void RenameCategory();
    // Command 203: the question (visible window only), then the restore.
    void RestoreDefaultCategoriesAsked();
    // True when restored. A failure is logged and said here, except while
    // activating, where Activate says it once for the whole starting library.
    bool RestoreDefaultCategories();
    void AddRoutineToCategory();
    void RemoveRoutineFromCategory();
    void RestoreCategoryDefaults();
    // Refills the Master Routines List and keeps its selection.
    void RefillMasterList();

    // ---- Preferred routine schedules ----
    void EditPreferredSchedule();
    void ShowPreferredTimes();

    // ---- Pages ----
    void OpenMasterListAsWebPage();
    void SaveMasterListAsWebPage();
    void OpenCategoryListAsWebPage();
    void SaveCategoryListAsWebPage();
    void OpenPreferredScheduleAsWebPage();
    void SavePreferredScheduleAsWebPage();
    void SaveWorksheetAsWebPage();
    void SaveJournalAsWebPage(const QString& assistant, const QString& startDate, const QString& endDate);
    QString BuildMasterListHtml(const QString& typeCode, const QString& assistant, const QString& date) const;
    QString BuildCategoryListHtml(const QString& typeCode, const QString& assistant, const QString& date) const;
    QString BuildPreferredScheduleHtml(const QString& typeCode, const QString& assistant, const QString& date) const;

    // ---- Help ----
    void ShowTabHelp();

    // The right button released over a list, list view, label, button, date
    // picker or frame: the tab's menu 30 twips right of and below the pointer
    // (the option buttons keep the frame's 60). The document and journal list
    // views and date pickers pop the Documents and Journal menus.
    void ControlMouseUp(QWidget* control, int16_t button, float x, float y) override;

protected:
    void LayoutPanes(int W, int H) override;
    const QWidget* MouseMoveSpare() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QvList3* AddList(QWidget* parent, int index, QRect twips, long help, int tab);
    QvCboList3* AddCombo(QWidget* parent, int index, QRect twips, long help, int tab);
    QvTextMultiline3* AddMemo(QWidget* parent, int index, QRect twips, long help, int tab);
    // The right button's release pops the tab's menu; a mouse move ends the other rollovers.
    void RouteMouse(QvControl* control);
    void BuildJournalPane();
    void BuildMasterListPane();
    void BuildCategoriesPane();
    void BuildPreferredPane();
    void BuildWorksheetPane();
    void BuildDocumentsPane();
    void BuildMenus();
    void BuildCommands();
    void Load();
    // Shows a message only while the window is visible; a hidden window answers Yes.
    bool Ask(const QString& text) const;
    // Offers the page as a document of the "Routines" folder.
    void SaveRoutinesPage(QString page, const QString& proposedName);
    QString SelectedText(const QvCboList3* combo) const;
    QString SelectedText(const QvList3* list) const;
    // Whether the combo or list has a choice; when not, the invalid-selection
    // message for the item ("Category") and the focus on it.
    bool HasChoice(QvCboList3* combo, const QString& item);
    bool HasChoice(QvList3* list, const QString& item);
    // The command on the release of one of the keys; then the control takes
    // the focus again while it can.
    void OnKeyUp(QvControl* control, std::initializer_list<int16_t> keys, std::function<void()> command);
    // A status text naming the choice of qvcbol(combo): prefix and the choice,
    // or the text for no choice.
    std::function<QString()> StatusForChoice(int combo, const QString& none, const QString& prefix) const;

    // Set while the window itself moves the journal dates: their Change
    // waits for both dates to be set.
    bool m_settingDates = false;
    // Whether the last read of each worksheet tab list was whole.
    bool m_worksheetNamesRead = false, m_gridAssistantsRead = false, m_gridRoutinesRead = false;
    std::unique_ptr<IWorksheetTab> m_worksheetTab;
    std::unique_ptr<IJournalTab> m_journalTab;
};

} // namespace modRoutines
