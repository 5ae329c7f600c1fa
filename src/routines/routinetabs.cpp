#include "routines/routinetabs.h"

#include "controls/qvlv3.h"

#include <QPointer>
#include <QWidget>

namespace modRoutines {

namespace {

class WorksheetStandIn : public IWorksheetTab {
public:
    WorksheetStandIn() : m_grid(new QWidget) { m_grid->setObjectName(QStringLiteral("qvWrkSht")); }
    ~WorksheetStandIn() override {
        // The window owns the grid once it has taken it into its frame.
        if (m_grid && !m_grid->parent())
            delete m_grid;
    }
    QWidget* Grid() override { return m_grid; }
    bool HasChanged() const override { return m_changed; }
    void SetChanged(bool changed) override { m_changed = changed; }
    bool IsWorksheetValid() override { return false; }
    void ClearAttendants() override {}
    void AddAttendant(const QString&) override {}
    void ClearRoutines() override {}
    void AddRoutine(const QString&) override {}
    void NewWorksheet() override {}
    void SaveWorksheet() override {}
    void SaveWorksheetAs() override {}
    void DeleteWorksheet() override {}
    void ValidateCurrentWorksheet() override {}
    void OpenWorksheetAsWebPage() override {}
    void OpenWorksheet() override {}
    QString BuildWorksheetHtml(const QString&, const QString&, const QString&) override { return QString(); }

private:
    // A QPointer turns null when the window deletes the grid, so the destructor does not touch a
    // deleted widget.
    QPointer<QWidget> m_grid;
    bool m_changed = false;
};

class JournalStandIn : public IJournalTab {
public:
    int FillJournalList(QvLV3& list, const QString&, const QString&, const QString&) override {
        // Rows from an earlier fill go, so the list agrees with the count of 0.
        list.Reset();
        return 0;
    }
    void OpenJournalAsWebPage(const QString&, const QString&, const QString&) override {}
    QString BuildRoutineJournalHtml(const QString&, const QString&, const QString&, const QString&,
                                    const QString&) override {
        return QString();
    }
    void ShowJournalEntryDetails(QvLV3&) override {}
    void EditJournalEntry(QvLV3&) override {}
    void DeleteJournalEntry(QvLV3&) override {}
};

} // namespace

std::unique_ptr<IWorksheetTab> MakeWorksheetStandIn(frmMDIRoutineManager&) {
    return std::make_unique<WorksheetStandIn>();
}

std::unique_ptr<IJournalTab> MakeJournalStandIn(frmMDIRoutineManager&) { return std::make_unique<JournalStandIn>(); }

WorksheetTabMaker& WorksheetTabs() {
    // Built on the first call, so start-up code in another file can use it whatever the
    // initialisation order.
    static WorksheetTabMaker maker = &MakeWorksheetStandIn;
    return maker;
}

JournalTabMaker& JournalTabs() {
    static JournalTabMaker maker = &MakeJournalStandIn;
    return maker;
}

// Tabs already made are untouched; the change applies when a maker is next called.
void ResetRoutineTabs() {
    WorksheetTabs() = &MakeWorksheetStandIn;
    JournalTabs() = &MakeJournalStandIn;
}

} // namespace modRoutines
