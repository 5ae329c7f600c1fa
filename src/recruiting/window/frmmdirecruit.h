#pragma once
// frmMDIRecruit, the Recruitment Manager: the Master's module window 4 with six
// tabs on five frames: 0 Recruitment Contacts (fra(0)), 1 Employer Preferences
// Worksheets (fra(1)), 2 Screenings & Interviews (fra(2)), 3 Recruitment
// Documents (fra(3)), 4 Job Description Wizard and 5 Job Application Wizard
// (both fra(4), switched by JobDocumentMode). Each tab is a class of its own
// (contactstab.h, preferencestab.h, interviewstab.h, documentstab.h,
// jobdocstab.h); this class holds the window's members and controls, loads
// and activates the window, dispatches every command index, keeps the buttons'
// enabled states, the pop-up menus, the layout and the state file.
#include "shell/managerwindow.h"

#include "platform/dao/dao.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <map>
#include <memory>

class QLabel;
class QMenu;
class QvCboList3;
class QvChk3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvList3;
class QvListCheck3;
class QvLV3;
class QvOpt3;
class QvText3;
class QvTextMultiline3;
class aoInterview;
class aoPreferences;
class QvDocumentsPane;

namespace modRecruiting {

class RecruitContactsTab;
class RecruitPreferencesTab;
class RecruitInterviewsTab;
class RecruitDocumentsTab;
class RecruitJobDocumentsTab;

// The twips rectangles of the window's movable controls for an outer size:
// the frames, the lists, the sheet editors and the inner frames that follow
// the size. Keys are the controls' names ("fra(0)", "qvlv(400)", "qvPreferences").
// normalState: the window is in the normal state (not maximised or embedded),
// which raises a small size to the least one first.
struct RecruitLayout {
    int W = 0, H = 0;  // the tab frames' size
    std::map<QString, QRectF> places;
};
RecruitLayout ComputeRecruitLayout(double widthTwips, double heightTwips, bool normalState);

class frmMDIRecruit : public modShell::QvManagerWindow,
                      public modShell::IDocumentSearchWindow,
                      public modShell::IFileButtonStateWindow,
                      public modShell::IRecruitWindow {
    Q_OBJECT
public:
    explicit frmMDIRecruit(QWidget* parent = nullptr);
    ~frmMDIRecruit() override;

    // ---- The module-window contract ----
    void qvcmd_click(int index) override;
    void RestoreState() override;
    void LayoutPanes(int W, int H) override;
    void DoPreviousDocumentSearch() override;
    void UpdateFileButtonState() override;
    void ImportNessaryPage(const QString& mode) override;
    QStringList StateValues() const override;
    QString StateFileName() const override { return QStringLiteral("QuorvRecruitMgr.tmp"); }
    void QueryUnload(int unloadMode) override;
    void SaveState() override;
    void Activate() override;

    // ---- Members kept for the window's life ----
    dao::RecordsetPtr rcsContacts, rcsPreferences, rcsJobDescription, rcsJobApplication, rcsInterviewSheets,
        rcsInterviews;
    int JobDocumentMode = 0;  // 0 job descriptions, 1 job applications
    int JobDocumentListMode = -1; // the mode whose items qvlstchk(500) holds; -1 before the tab is first shown
    // The items checked in each mode, by name as the state file keeps them; "-1" for none.
    QString JobDescriptionCheckedItems = QStringLiteral("-1");
    QString JobApplicationCheckedItems = QStringLiteral("-1");
    // The remembered selections of the check list and the filed list per mode, by name.
    QString mintDescriptionListIndex = QStringLiteral("0"), mintDescriptionFiledIndex = QStringLiteral("0");
    QString mintApplicationListIndex = QStringLiteral("0"), mintApplicationFiledIndex = QStringLiteral("0");
    bool SeedingOnActivate = false;
    bool Reselecting = false;
    QPointer<QWidget>& PopupControl; // the base's What's This target of the open pop-up menu

    // ---- Controls, named as the main window and the state file find them ----
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvLV3*> qvlv;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvList3*> qvlstnochk;
    std::map<int, QvListCheck3*> qvlstchk;
    QvList3* qvlst = nullptr;
    QvChk3* qvchk = nullptr;
    QLabel* img = nullptr;
    aoPreferences* qvPreferences = nullptr;
    aoInterview* qvInterview = nullptr;
    QvDocumentsPane* documents = nullptr;

    // The tabs' pop-up menus and their items.
    QMenu* mnuContacts = nullptr;
    QMenu* mnuPreferencesWorksheets = nullptr;
    QMenu* mnuInterviews = nullptr;
    QMenu* mnuDocuments = nullptr;
    QMenu* mnuJobDescription = nullptr;
    modShell::MenuArray mnuContact, mnuWorksheet, mnuInterview, mnuDocs, mnuDescription;

    // ---- The tabs ----
    RecruitContactsTab* Contacts() const { return m_contacts.get(); }
    RecruitPreferencesTab* Preferences() const { return m_preferences.get(); }
    RecruitInterviewsTab* Interviews() const { return m_interviews.get(); }
    RecruitDocumentsTab* Documents() const { return m_documents.get(); }
    RecruitJobDocumentsTab* JobDocuments() const { return m_jobDocuments.get(); }

    // ---- Window-wide procedures ----
    // Ends the rollovers of every control but except; the first time after a resize repaints.
    void FraUpdate(const QWidget* except) { EndOtherRollovers(except); }
    // The help topic of the tab shown.
    void ShowTabHelp();
    // Fills the empty recruiting tables from their seeds with their notices (activation steps 1 to 7).
    void SeedEmptyTables();
    // The check marks of the Recruitment menu from the visible frame (and the job-document mode).
    void UpdateRecruitmentMenuChecks();
    // The tab's pop-up menu prepared from its buttons and popped at a point in twips of the window.
    void ShowContextMenu(QMenu* menu, int button, QPointF twips);
    // The filed-document items of the job-document menu, by the mode.
    void UpdateJobMenuCaptions();
    // The menu of the tab shown (fra(0), fra(1), fra(4), fra(2), fra(3) in that order).
    QMenu* VisibleTabMenu() const;
    // Whether message boxes may show (the sheet tabs show none while the window is hidden).
    bool ShowsBoxes() const { return isVisible(); }
    // The address notice 5 and the job-board buttons name.
    static QString JobBoardAddress();

    // ---- Filing (the "Save As Web Page..." commands) and form letters ----
    void OpenSampleFormLetter(const QString& mode);
    void SaveContactCardAsWebPage();
    void SavePreferencesWorksheetAsWebPage();
    void SaveInterviewSheetAsWebPage();
    void SaveJobDescriptionAsWebPage();
    void SaveJobApplicationAsWebPage();

    // ---- Helpers the tabs build their controls with ----
    QvLabel3* AddLabel(QWidget* parent, int index, const QString& caption, QRect twips, long help);
    // A plain frame inside a tab (fra(100), fra(102), fra(500), fra(502)).
    QWidget* AddInnerFrame(QWidget* parent, int index, const QString& caption, QRect twips);
    // Connects the right-button release of a control to the tab's menu.
    void RouteMouseUp(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    const QWidget* MouseMoveSpare() const override;
    int MenuOffset(const QWidget* control) const override;

private:
    void Load();
    void OpenRecordsets();
    void BuildMenus();
    void BuildCommands();
    void SelectTab(int index);
    void DeleteDocument405();
    void DeleteDocument509();
    void RenameSend408();
    void ApplyLayout();
    // Save As Web Page into "Recruitment" under the proposed name; a job document
    // also lists itself among the filed ones and the buttons follow.
    void FileAsWebPage(const QString& name, QString& page, bool jobDocument);

    std::unique_ptr<RecruitContactsTab> m_contacts;
    std::unique_ptr<RecruitPreferencesTab> m_preferences;
    std::unique_ptr<RecruitInterviewsTab> m_interviews;
    std::unique_ptr<RecruitDocumentsTab> m_documents;
    std::unique_ptr<RecruitJobDocumentsTab> m_jobDocuments;
    bool m_activatePending = false;
};

// The QMenu item array helper: adds items by index ("-" for a separator).
void AddPopupItems(QMenu* menu, modShell::MenuArray& items, const QList<QPair<int, const char*>>& captions);

} // namespace modRecruiting
