#pragma once
// frmMDIPaymentManager, the Payroll Manager: the Master's module window 2 with
// five tabs, Time Sheets, Check Stubs, Transaction Journal, Financial
// Statements and Financial Documents. The files of this folder split it by
// concern:
//  - loadlayout.cpp: the controls, Load and the resize rules;
//  - choices.cpp: the choosers, pickers, text boxes and listing options;
//  - dispatcher.cpp: the command table and the document commands;
//  - statefile.cpp: QuorvDovrick.tmp written and restored;
//  - menus.cpp: the context menus and the list events;
//  - statustexts.cpp: the focus texts, the repeated searches and the one
//    refresh after a change of checks or hours (RefreshRecordViews);
//  - commandstate.cpp: UpdateFileButtonState;
//  - painting.cpp: the painted frame, help, unload and the statement types anew;
//  - checkcommands.cpp: computing, showing, paying and voiding the check;
//  - journaltab.cpp, statementtab.cpp, timesheettab.cpp, financialdocs.cpp,
//    filing.cpp: the record tabs' operations (journal, statement page, time
//    sheet actions, documents browsing, filing pages).
//
// Where each tab's members are. A tab's controls are numbered from its own
// hundred (qvcbol[300], qvlv[300], command 305, ...), and the files shared by
// every tab (choices.cpp, menus.cpp, statustexts.cpp, statefile.cpp,
// commandstate.cpp) handle each control under its number.
//  - Time Sheets (300s): BuildTimeSheetsTab (loadlayout.cpp); the entries
//    listed, opened and deleted (timesheettab.cpp: ListUnpaidTimeSheetEntries,
//    OpenTimeSheetEntry, DeleteTimeSheetEntry); the filed time sheets list
//    qvlv[301] (RefillFiledLists in loadlayout.cpp, DocumentCommand in
//    dispatcher.cpp); SaveTimeSheetAsWebPage (filing.cpp); mnuTimeSheets (menus.cpp).
//  - Check Stubs (100s): BuildCheckStubsTab, BuildTaxToolBar and
//    PositionTaxToolBar (loadlayout.cpp); the check computed, shown, paid and
//    voided, with clsTrans (checkcommands.cpp); UpdatePayCheck, PayCheckPaid and
//    PayCheckHasSuppPay (painting.cpp); the filed check stubs list qvlv[100]
//    (RefillFiledLists, DocumentCommand); SaveCheckStubAsWebPage (filing.cpp);
//    mnuPayCheck (menus.cpp).
//  - Transaction Journal (500s): BuildJournalTab (loadlayout.cpp);
//    FillTransactionJournal, its page, SortTransactionJournal and
//    ShowTransactionDetails, with JournalSearchParams and m_journalRows
//    (journaltab.cpp); its columns are TransactionJournalColumns in
//    model/payroll/payrollrecords.cpp; DoPreviousJournalSearch
//    (statustexts.cpp); SaveTransactionJournalAsWebPage (filing.cpp); the
//    heading click (qvlv_ColumnClick) and mnuTransactionJournal (menus.cpp).
//  - Financial Statements (200s): BuildStatementsTab (loadlayout.cpp);
//    BuildStatementHtml and OpenStatementAsWebPage (statementtab.cpp);
//    StatementReset (dispatcher.cpp); DoPreviousStatementSearch
//    (statustexts.cpp); UpdateFinancialStatements (painting.cpp); the type
//    chosen, m_statementType, and FinStmnts run on a choice (choices.cpp);
//    SaveStatementAsWebPage (filing.cpp); mnuFinancialStatement (menus.cpp).
//  - Financial Documents (400s): BuildDocumentsTab (loadlayout.cpp); the
//    documents pane browsed and searched (financialdocs.cpp); DocumentCommand
//    and RenameOrSend (dispatcher.cpp); mnuDocuments (menus.cpp).
#include "documents/ui/documentspane.h"
#include "documents/ui/listadapters.h"
#include "model/payroll/finstmnts.h"
#include "model/payroll/payrollrecords.h"
#include "model/payroll/transaction.h"
#include "shell/managerwindow.h"

#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QvLV3;
class QvCboList3;
class QvDT3;
class QvOpt3;
class QvText3;
class QvList3;
class QvLabel3;
class QListWidget;
class aoPayCheck;

namespace modPaymentManager {

class frmMDIPaymentManager : public modShell::QvManagerWindow,
                             public modShell::IDocumentSearchWindow,
                             public modShell::IFileButtonStateWindow,
                             public modShell::IPayrollManagerWindow {
    Q_OBJECT
public:
    explicit frmMDIPaymentManager(QWidget* parent = nullptr);
    ~frmMDIPaymentManager() override;

    // ---- The module-window contract ----
    void RestoreState() override;
    void UpdateFont() override;
    // The inputs grown for the font move the check after the placement table:
    // the tax tool bar is placed under the check where it ends up.
    void Form_Resize() override;
    void DoPreviousDocumentSearch() override;
    void UpdateFileButtonState() override;
    void UpdatePayCheck() override;
    void UpdateFinancialStatements() override;
    // The one refresh after a command that changed checks or hours (a payment, a
    // void, a time sheet entry edited or deleted, old records deleted): the paid
    // checks (the chosen line kept, without showing it again), the journal, the
    // statement, the Time Sheets tab's assistant's entries (the row kept), the
    // documents and the buttons. A view that cannot be read is said once.
    void RefreshRecordViews() override;
    bool ReInitFedTaxes() override;
    QString SelectedPeriodText() const override;
    bool PayCheckPaid() const override;
    bool PayCheckHasSuppPay() const override;
    QStringList StateValues() const override;
    QString StateFileName() const override { return QStringLiteral("QuorvDovrick.tmp"); }
    void QueryUnload(int unloadMode) override;
    // A hidden window writes no state file.
    void SaveState() override;
    void qvcmd_click(int index) override;

    // ---- Controls, named as the window's code names them ----
    std::map<int, QvLV3*> qvlv;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvText3*> qvtxt;
    QvList3* qvlst = nullptr;
    aoPayCheck* qvPayCheck = nullptr;
    QListWidget* lstSort = nullptr;
    QvDocumentsPane* documents = nullptr;
    // Context menus and their item arrays.
    QMenu* mnuPayCheck = nullptr;
    QMenu* mnuTransactionJournal = nullptr;
    QMenu* mnuFinancialStatement = nullptr;
    QMenu* mnuTimeSheets = nullptr;
    QMenu* mnuDocuments = nullptr;
    modShell::MenuArray mnuChecks, mnuJournal, mnuStatement, mnuTimeSheet, mnuDocs;

    // ---- Window state ----
    std::unique_ptr<clsTransaction> clsTrans;  // the check shown on the Check Stubs tab
    std::unique_ptr<clsFinStmnts> FinStmnts;   // the statement builder
    QString JournalSearchParams;               // payee|start|end| of the last journal listing
    QList<modPayrollRecords::JournalRow> m_journalRows; // the journal list's rows, in its order
    QString StatementSearchParams;             // type|payee|start|end| of the last statement
    QString m_statementType;                   // the statement type chosen last
    bool m_statementUnread = false;            // the last statement could not be read: no page of it
    bool IsLoading = false;

    // ---- Choices (choices.cpp) ----
    // A picker's date as the choices pass it on: the short date form, never a time.
    static QString PickerText(const QvDT3* picker);
    void qvcbol_Click(int index);
    void qvdt_KeyDown(int index, int16_t keyCode, int16_t shift);
    void qvtxt_Change(int index);
    void qvtxt_KeyPress(int index, int16_t& keyAscii);
    void qvopt_Click(int index);

    // ---- Check commands (checkcommands.cpp) ----
    void SetPeriodFromPreset(const QString& assistant, const QString& preset, QvDT3* startPicker, QvDT3* endPicker);
    void ComputeCheck(const QString& payee, const QString& start, const QString& end, const QString& checkNumber,
                      bool noTimesheet, std::optional<double> regHours = std::nullopt,
                      std::optional<double> otHours = std::nullopt);
    void FillCheckList(QvCboList3* list);
    void ShowPaidCheck(QvCboList3* list);
    void AddSupplementalPayment(const QString& assistant);
    void EditCheckHours();
    void RecomputeCheckHours(float regHours, float otHours);
    void OpenCheckStub();
    void PayCheck();
    void VoidCheck();
    bool SaveTimeSheetBeforePayment();
    // The Wage Statement page of the shown check.
    QString BuildWageStatementHtml(const QString& kindCode, const QString& assistant, const QString& date) const;

    // ---- Record tabs (journaltab.cpp, statementtab.cpp, timesheettab.cpp, financialdocs.cpp, filing.cpp) ----
    // Lists the journal (payee "All Assistants" or blank: everyone; dates only when
    // both are given); keeps JournalSearchParams; the number of rows listed.
    int FillTransactionJournal(QvLV3* list, const QString& payee, const QString& start, const QString& end);
    void OpenTransactionJournalAsWebPage();
    // Sorts the journal by a column (1-based) in the list's sort order, as a click on its heading.
    void SortTransactionJournal(int column);
    // The journal and statement pages of what the tabs show; "" when a page could not be built.
    QString BuildTransactionJournalHtml(const QString& typeCode, const QString& assistant, const QString& date);
    QString BuildStatementHtml(const QString& typeCode, const QString& assistant, const QString& date);
    // Builds the statement into the list; one that could not be read is said so and leaves the list empty.
    void DoStatement(QString& type, QString& payee, QString& start, QString& end);
    void ShowTransactionDetails(QvLV3* list);
    void OpenStatementAsWebPage();
    void ListUnpaidTimeSheetEntries(QvLV3* list, const QString& assistant);
    void OpenTimeSheetEntry(const QString& mode, QvLV3* list);
    // True when an entry was deleted.
    bool DeleteTimeSheetEntry(QvLV3* list);
    void BrowseAllFinancialDocuments();
    void BrowseDocumentList(QvList3* folders, QvLV3* list);
    void SaveTransactionJournalAsWebPage();
    void SaveCheckStubAsWebPage();
    void SaveStatementAsWebPage();
    void SaveTimeSheetAsWebPage();

    // ---- Repeated searches (statustexts.cpp) ----
    void DoPreviousJournalSearch();
    void DoPreviousStatementSearch();

    // ---- Menus and list events (menus.cpp) ----
    void ShowContextMenu(QMenu* menu, int16_t button, float x, float y);
    void qvlv_MouseUp(int index, int16_t button, float x, float y);
    void qvlv_ColumnClick(int index, int column);
    void qvlv_KeyUp(int index, int16_t keyCode);
    void qvlv_DblClick(int index);
    void qvlv_KeyPress(int index, int16_t keyAscii);
    // The menu of the visible tab, or none.
    QMenu* VisibleTabMenu() const;

    // ---- Help and painting (painting.cpp) ----
    void ShowTabHelp();
    void PositionTaxToolBar();

    // Whether a command may ask and warn: the window is shown.
    bool Showing() const { return isVisible(); }

protected:
    void LayoutPanes(int W, int H) override;
    const QWidget* MouseMoveSpare() const override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QvLabel3* AddLabel(QWidget* parent, int index, const QString& caption, QRect twips, long help, int tab);
    QvCboList3* AddChooser(QWidget* parent, int index, QRect twips, long help, int tab);
    QvDT3* AddPicker(QWidget* parent, int index, QRect twips, const QString& tip, long help, int tab);
    QvLV3* AddList(QWidget* parent, int index, QRect twips, long help, int tab);
    QWidget* AddFrame(QWidget* parent, int index, const QString& caption, QRect twips);

    void BuildTimeSheetsTab();
    void BuildCheckStubsTab();
    void BuildJournalTab();
    void BuildStatementsTab();
    void BuildDocumentsTab();
    void BuildTaxToolBar();
    void BuildMenus();
    void BuildCommands();
    void BuildStatusTexts();
    void ConnectChoices();
    // Down (step 1) or Up (step -1) in the closed statement type list: the next
    // statement type that way is chosen, blank, separator and heading lines
    // passed over; none that way leaves the choice as it is.
    // Fills the statement type list anew from the records (a supplemental payment
    // paid since is offered), the type chosen kept without building its statement.
    void RefillStatementTypes();
    // The statement type list filled from FinStmnts with no type chosen.
    void FillStatementTypes();
    void Load();

    // A document command on one of the document lists (open, edit, delete).
    void DocumentCommand(int index);
    void StatementReset();
    void RenameOrSend();
    // Lists the filed check stubs and time sheets of the Financial folder (no count label).
    void RefillFiledLists();
    // The check's state as the refusal table reads it.
    QString PeriodPresetText() const;
    void Warn(const QString& message, bool error = false) const;
    // Shows the check the current transaction has just computed; tells why when it
    // could not be computed.
    void ShowComputedCheck();

    // The paid check shown has a void or paid mark stored as a word: it shows no
    // stamp, and is neither paid nor voided.
    bool m_checkMarkUnread = false;
    // The Payment Journal ids of the paid checks list's lines, in its order.
    std::vector<int32_t> m_checkIds;
    bool RefuseCheckOfUnreadMark() const;
    // Set while code moves both pickers of a period: their changes wait for the pair.
    bool m_quietPickers = false;
    std::unique_ptr<QvLV3ScheduleRows> m_statementSink;
};

// Registers the window and makes it the Master's module window 2.
void InstallForms();

} // namespace modPaymentManager
