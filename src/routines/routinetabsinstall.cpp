#include "routines/routinetabsinstall.h"

#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/ui/listhelpers.h"
#include "model/schedule/routinelibrary.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/journaltab.h"
#include "routines/routinetabs.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "routines/worksheetstab.h"
#include "schedule/scheduleforms.h"

#include <QPointer>

namespace modRoutines {

namespace {

class WorksheetTabAdapter : public IWorksheetTab {
public:
    explicit WorksheetTabAdapter(frmMDIRoutineManager& window) : m_window(&window) {
        m_grid = new aoWrkSht;
        m_grid->setObjectName(QStringLiteral("qvWrkSht"));
        // at() needs the worksheet list 400 to exist already, so the window must build its
        // controls before it calls the maker.
        m_tab = std::make_unique<WorksheetsTab>(&window, m_grid, window.qvcbol.at(400), false);
        // The callbacks hold this, which stays valid because the adapter owns the tab that stores
        // them. The window is tested at each call, as it may be gone.
        m_tab->updateFileButtonState = [this] {
            if (m_window)
                m_window->UpdateFileButtonState();
        };
        m_tab->updateViewForNewAssistantAdded = [this] {
            if (m_window)
                m_window->UpdateViewForNewAssistantAdded();
        };
        m_tab->routinesAdded = [this] { RoutinesAdded(); };
        m_tab->currentNameChanged = [this](const QString& name) {
            if (m_window)
                m_window->CurrentWorksheetName = name;
        };
    }
    ~WorksheetTabAdapter() override {
        // The tab was given the grid, so it goes first, before the grid can be deleted below.
        m_tab.reset();
        // The window owns the grid once it has taken it into its frame.
        if (m_grid && !m_grid->parent())
            delete m_grid;
    }

    QWidget* Grid() override { return m_grid; }
    // Without a grid there is nothing to save, so the answer is no.
    bool HasChanged() const override { return m_grid && m_grid->HasChanged(); }
    void SetChanged(bool changed) override {
        if (m_grid)
            m_grid->SetChanged(changed);
    }
    bool IsWorksheetValid() override { return m_grid && m_grid->IsWorksheetValid(); }
    void ClearAttendants() override { m_grid->ClearAttendants(); }
    void AddAttendant(const QString& atten) override { m_grid->AddAttendant(atten); }
    void ClearRoutines() override { m_grid->ClearRoutines(); }
    void AddRoutine(const QString& routine) override { m_grid->AddRoutine(routine); }
    void NewWorksheet() override { m_tab->NewWorksheet(); }
    void SaveWorksheet() override { m_tab->SaveWorksheet(); }
    void SaveWorksheetAs() override { m_tab->SaveWorksheetAs(); }
    void DeleteWorksheet() override { m_tab->DeleteWorksheet(); }
    void ValidateCurrentWorksheet() override { m_tab->ValidateCurrentWorksheet(); }
    void OpenWorksheetAsWebPage() override { m_tab->OpenWorksheetAsWebPage(); }
    void OpenWorksheet() override { m_tab->OpenWorksheet(); }
    QString BuildWorksheetHtml(const QString& typeCode, const QString& assistant, const QString& date) override {
        return m_tab->BuildWorksheetHtml(typeCode, assistant, date);
    }

private:
    // A routine made from the grid joins the Master Routines List and the
    // Routine Categories tab, their selections kept.
    void RoutinesAdded() {
        if (!m_window)
            return;
        m_window->RefillMasterList();
        // A window without list 200 is accepted: the refresh still runs and just the reselection
        // is left out.
        QvList3* routines = m_window->qvlst.count(200) ? m_window->qvlst.at(200) : nullptr;
        // The selected text is taken before RefreshCategoryTab runs and looked up again
        // afterwards, because a new routine can shift the index.
        const QString kept =
            routines && routines->ListIndex() >= 0 ? routines->List(routines->ListIndex()) : QString();
        m_window->RefreshCategoryTab();
        if (routines && !kept.isEmpty())
            modUI::SelectListItemByText(*routines, kept);
    }

    QPointer<frmMDIRoutineManager> m_window;
    QPointer<aoWrkSht> m_grid;
    std::unique_ptr<WorksheetsTab> m_tab;
};

class JournalTabAdapter : public IJournalTab {
public:
    explicit JournalTabAdapter(frmMDIRoutineManager& window) : m_window(&window) {
        QvLV3* list = window.qvlv.at(600);
        list->setFullRowSelect(true);
        list->setGridLines(true);
        list->setHideSelection(false);
        m_tab = std::make_unique<RoutineJournalTab>(&window, list, window.qvcbol.at(600), window.qvdt.at(600),
                                                    window.qvdt.at(601), false);
        m_tab->updateFileButtonState = [this] {
            if (m_window)
                m_window->UpdateFileButtonState();
        };
    }

    int FillJournalList(QvLV3& list, const QString& assistant, const QString& startDate,
                        const QString& endDate) override {
        // The tab fills the list it was given at construction, while the count is read from the
        // list passed in. The two must be the same control, qvlv 600, for the count to be right.
        m_tab->FillJournalList(assistant, startDate, endDate);
        return list.ListItemsCount();
    }
    void OpenJournalAsWebPage(const QString& assistant, const QString& startDate, const QString& endDate) override {
        m_tab->OpenJournalAsWebPage(assistant, startDate, endDate);
    }
    QString BuildRoutineJournalHtml(const QString& typeCode, const QString& date, const QString& assistant,
                                    const QString& startDate, const QString& endDate) override {
        return m_tab->BuildRoutineJournalHtml(typeCode, date, assistant, startDate, endDate);
    }
    // These three commands ignore the list argument, since the tab already has its list from
    // construction.
    void ShowJournalEntryDetails(QvLV3&) override { m_tab->ShowJournalEntryDetails(); }
    void EditJournalEntry(QvLV3&) override { m_tab->EditJournalEntry(); }
    void DeleteJournalEntry(QvLV3&) override { m_tab->DeleteJournalEntry(); }

private:
    QPointer<frmMDIRoutineManager> m_window;
    std::unique_ptr<RoutineJournalTab> m_tab;
};

} // namespace

void InstallRoutineTabs() {
    // A window made before this call keeps the tabs it has; the new maker takes effect when a tab
    // is next made.
    WorksheetTabs() = [](frmMDIRoutineManager& window) -> std::unique_ptr<IWorksheetTab> {
        return std::make_unique<WorksheetTabAdapter>(window);
    };
    JournalTabs() = [](frmMDIRoutineManager& window) -> std::unique_ptr<IJournalTab> {
        return std::make_unique<JournalTabAdapter>(window);
    };
}

} // namespace modRoutines
