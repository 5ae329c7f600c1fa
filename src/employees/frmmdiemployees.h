#pragma once
// frmMDIEmployees, the Employee Manager: the Master's module window 3 with five
// frames, Personal & Payroll Settings (the assistant panel), Training Manuals
// (the manual's sections and special instructions), Performance Evaluations
// (factors, the wizard and the automatic report), Employee Lists and Employee
// Folders & Documents (the shared documents pane). The frame, dispatcher,
// status texts, pop-up menus and state-file stepper are the manager base's.
#include "platform/ui/scopedconnection.h"
#include "documents/ui/documentspane.h"
#include "employees/employeeforms.h"
#include "model/employees/training.h"
#include "shell/managerwindow.h"

#include <map>
#include <optional>

class QTabBar;
class QvControl;
class QGroupBox;
class QvLV3;
class QvCboList3;
class QvDT3;
class QvOpt3;
class QvText3;
class QvList3;
class QvListCheck3;
class QvTextMultiline3;

namespace modEmployees {

class frmMDIEmployees : public modShell::QvManagerWindow,
                        public IAssistantPanelHost,
                        public modShell::IDocumentSearchWindow,
                        public modShell::IFileButtonStateWindow,
                        public modShell::INewAssistantView,
                        public modShell::IUserSettingsView {
    Q_OBJECT
public:
    explicit frmMDIEmployees(QWidget* parent = nullptr);
    ~frmMDIEmployees() override;

    // ---- The module-window contract ----
    void RestoreState() override;
    void UpdateFont() override;
    void DoPreviousDocumentSearch() override;
    void UpdateFileButtonState() override;
    void UpdateViewForNewAssistantAdded() override;
    void UpdateViewForUserSettingsChange() override;
    void Activate() override;
    QStringList StateValues() const override;
    QString StateFileName() const override { return QStringLiteral("QuorvHinlow.tmp"); }
    void SaveState() override;

    // ---- IAssistantPanelHost ----
    QWidget* PanelWindow() override { return this; }
    QvCboList3* PanelCombo(int index) override;
    QvLabel3* PanelLabel(int index) override;
    QvTextMultiline3* PanelNotes() override;
    QvListCheck3* PanelTaxes() override;
    void qvlstchk_LockedClick(int index) override;
    void AssistantMadeInactive(const QString& name) override { UpdatePreferredRoutinesSection(name, false); }

    // ---- Controls ----
    std::map<int, QvLV3*> qvlv;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvListCheck3*> qvlstchk;
    std::map<int, QvTextMultiline3*> qvtxtm;
    QvList3* qvlst = nullptr;
    QTabBar* ts = nullptr;
    QvDocumentsPane* documents = nullptr;
    QMenu* mnuPersonalPayroll = nullptr;
    QMenu* mnuTrainingManual = nullptr;
    QMenu* mnuEvaluations = nullptr;
    QMenu* mnuHelpfulLists = nullptr;
    QMenu* mnuDocuments = nullptr;
    modShell::MenuArray mnuPersonal, mnuTraining, mnuEvaluation, mnuHelpfulList, mnuDocs;

    // ---- Window state ----
    bool IsLoading = false;
    bool IsActivating = false;
    bool ShowActiveAssistants = true;
    bool FactorHasGuidelines = false;
    // The last automatic evaluation report: assistant, start and end, kept
    // with modUI::JoinStateFields so that any name comes back whole.
    QString AutoReportParams;

    // The current assistant combo: qvcbol(100) or qvcbol(101).
    QvCboList3* CurrentAssistantCombo() const;

    // ---- List handlers ----
    void qvcbol_Click(int index);
    void qvlstchk_Click(int index);
    void qvopt_Click(int index);
    void qvlst_Click();
    void ts_Click();

    // ---- Personal & Payroll ----
    void AddNewAssistant();
    void DeleteAssistantRecord(QvCboList3* combo);
    void ToggleAssistantActive(QvCboList3* combo);
    // The assistant's "Preferred Routines For " section leaves the training list
    // (deactivated, deleted) or comes back at its end (reactivated, with a schedule).
    void UpdatePreferredRoutinesSection(const QString& name, bool listed);
    void OpenTaxesInEditor();
    QString BuildEmployeeCardHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                  QvCboList3* combo) const;
    void OpenEmployeeCard(QvCboList3* combo);
    void SaveEmployeeCardAs(QvCboList3* combo);

    // ---- Training Manuals ----
    void FillTrainingSections();
    void FillInstructionList();
    void NewTopicItem();
    void EditTopicItem();
    void DeleteTopicItem();
    void NewInstructionItem();
    void EditInstructionItem();
    void DeleteInstructionItem();
    void LoadDefaultTopics();
    void MoveListItemUp(QvListCheck3* list, const QString& itemName, const QString& table);
    void MoveListItemDown(QvListCheck3* list, const QString& itemName, const QString& table);
    void SaveListOrder(QvListCheck3* list, const QString& table);
    QString GetTrainingItemKind(const QString& text) const;
    bool IsTrainingItemSelected(const QString& text) const;
    bool ValidateTopicSelection();
    QString BuildTrainingManualHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                    const QString& subtitle) const;
    void OpenTrainingManual();
    void SaveTrainingManualAs();

    // ---- Performance Evaluations ----
    void FillEvaluationFactors();
    void NewEvaluationFactor();
    void EditEvaluationFactor();
    void DeleteEvaluationFactor();
    void RestoreDefaultEvaluationFactors();
    void StartEvaluation();
    void BuildAutoEvaluationReport(const QString& assistant, const QString& start, const QString& end);
    void DoPreviousAutoReport();

    // ---- Employee Lists ----
    void BuildEmployeeList();
    // The employee list cleared and, when its kind box shows, the assistants said unread.
    void ShowEmployeeListNotRead();
    QString BuildEmployeeListHtml(const QString& typeCode, const QString& assistant, const QString& date) const;
    void OpenEmployeeList();
    void SaveEmployeeListAs();

    // ---- Documents ----
    void OpenFiledDocument(QvLV3* list, const QString& itemName);
    void EditFiledDocument(QvLV3* list);
    void DeleteSelectedDocument(QvLV3* list);
    void BrowseDocumentList();
    void BrowseDocumentFolder();
    void RenameOrSendDocument();

    // ---- Menus and help ----
    // The application key: the shown frame's menu at the focused control, or at
    // the selected tab when the focus is on the tab strip.
    void AppsKey(QWidget* focused);

protected:
    void LayoutPanes(int W, int H) override;
    const QWidget* MouseMoveSpare() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QvLabel3* AddLabel(QWidget* parent, int index, const QString& caption, QPoint twips, long help);
    // A plain frame fra(index) of the size in twips (an empty one: the layout sizes it).
    QWidget* AddPanel(QWidget* parent, int index, QSize twips);
    QGroupBox* AddBox(QWidget* parent, int index, const QString& caption);
    QvLV3* AddFiledList(QWidget* parent, int index, long help, const QString& status);
    // qvcbol(index) at a place in twips (a null one: the layout places it), with
    // its status text unless null; a click runs qvcbol_Click unless told not to.
    QvCboList3* AddCombo(QWidget* parent, int index, const QRect& place, long help, const QString& status,
                         bool click = true);
    void BuildPersonalPane();
    void BuildTrainingPane();
    void BuildEvaluationsPane();
    void BuildListsPane();
    void BuildDocumentsPane();
    void BuildMenus();
    void BuildCommands();
    void NumberControls();
    void Load();
    void FirstRunTests();
    void ListFiled(QvLV3* list, const QString& type);
    void ShowInstructionText();
    void RefuseSection(const QString& message);
    QList<modTraining::ManualItem> SectionItems() const;
    // The manual for the ticked sections with the subtitle asked for; "" when either is missing.
    QString TrainingManualPage();
    // The working copy of a page (card, manual, list) under its fixed name, shown; a blank page does nothing.
    void ShowWorkingPage(const QString& page, const QString& fileName);
    // Save As for a page under a dated name; the filed list (if any) takes the new row.
    void SavePageAs(const QString& page, const QString& namePrefix, QvLV3* filed);
    void SetEnabledIfChanged(int button, bool on);
    // The two ordered check lists, the manual's sections (200) and the
    // evaluation factors (300), share these steps of their commands.
    int CheckListIndex(const QvListCheck3* list) const;
    // Puts the items in with the list's Click held back; the first current when asked.
    void FillCheckList(QvListCheck3* list, const QStringList& items, bool selectFirst);
    // Moves item `from` to `to` under a new text, keeping its tick, and makes it current.
    void PlaceListItem(QvListCheck3* list, int from, int to, const QString& text);
    // After a change: the list's Click, then its order written into the table.
    void ListOrderChanged(QvListCheck3* list, const QString& table);
    // A new item at the position (none: at the end), made current, the order written.
    void InsertListItem(QvListCheck3* list, const QString& title, std::optional<int> position, const QString& table);
    // An edited item under the title the editor gave back, in its place with its
    // tick, made current, the order written; no title (the editor cancelled) changes nothing.
    void RetitleListItem(QvListCheck3* list, int position, const std::optional<QString>& title, const QString& table);
    // Move Up (step -1) and Move Down (step +1).
    void MoveListItem(QvListCheck3* list, const QString& itemName, const QString& table, int step);
    void FrameMenuAt(QWidget* control, int16_t button, float x, float y, double dx, double dy);
    // The right button on the control pops the shown frame's menu (FrameMenuAt).
    void FrameMenuOn(QvControl* control, double dx = 30, double dy = 30);
    void ApplyPlace(QWidget* w, const QRectF& twips, bool moveOnly = false);

    bool m_inShowEvent = false;
    bool m_activationQueued = false;
    std::map<int, QGroupBox*> m_boxes;
    // Ends before the widgets are torn down (declared last: destroyed first).
    vb::ScopedConnection m_instructionsFocusWatch;
};

} // namespace modEmployees
