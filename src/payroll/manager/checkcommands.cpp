// The commands on the check of the Check Stubs tab: the period of a preset,
// computing the check, the paid checks, supplemental pay, typed hours, the
// check stub page, paying and voiding. They read the controls, ask, and call
// the payroll model, which does the writes.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/dataops.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/payroll/paycalendar.h"
#include "model/payroll/paychecks.h"
#include "model/payroll/timesheetentry.h"
#include "model/payroll/payrollrecords.h"
#include "model/payroll/wagestatement.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/dao/changestamp.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/frmmdimain.h"

#include <QTreeWidget>
#include <memory>

namespace modPaymentManager {

using modProbDomainFinancial::CheckCommand;

namespace {
bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// An absent text, or one that is not a date, leaves the picker at its old value. A preset that
// gives only one end of the period therefore moves only that end.
void SetPicker(QvDT3* picker, const std::optional<QString>& text) {
    if (!picker || !text)
        return;
    if (const auto d = vb::ParseDate(text->trimmed()))
        picker->setValue(vb::Variant(*d));
}

void RefreshMain() {
    if (modShell::frmMDIMain* main = modShell::frmMDIMain::Instance())
        main->RefreshScreen();
}

// Dialogs belong to the main window when there is one. Without it the fallback, the manager itself
// in the calls here, takes its place.
QWidget* Owner(QWidget* fallback) {
    if (modShell::frmMDIMain* main = modShell::frmMDIMain::Instance())
        return main;
    return fallback;
}
} // namespace

// Chooser 101 holds the presets. Its index is negative while nothing is selected, and the text is
// then empty.
QString frmMDIPaymentManager::PeriodPresetText() const {
    const QvCboList3* presets = qvcbol.at(101);
    return presets->ListIndex() >= 0 ? presets->List(presets->ListIndex()) : QString();
}

// Says nothing while Showing() is false. A command that ends in a warning then ends silently, so
// no later step may count on the user having seen the message.
void frmMDIPaymentManager::Warn(const QString& message, bool error) const {
    if (Showing())
        vb::MsgBox(message, error ? vb::vbCritical : vb::vbExclamation);
}

// Needs a transaction: clsTrans is used without a test, so callers create it or test it first. The
// check is displayed before the question of whether it was computed, so the reason appears over
// the new state and not over the previous check.
void frmMDIPaymentManager::ShowComputedCheck() {
    clsTrans->DisplayCurrentAsCheck();
    if (!clsTrans->IsComputed())
        Warn(clsTrans->NotComputedMessage());
}

// ---- The period of a preset ----

void frmMDIPaymentManager::SetPeriodFromPreset(const QString& assistant, const QString& preset, QvDT3* startPicker,
                                               QvDT3* endPicker) {
    vb::Hourglass busy;
    const modProbDomainFinancial::PresetPeriod p = modProbDomainFinancial::PeriodOfPreset(
        preset, assistant, modPayDates::SessionPayCalendar(), vb::Now().toQDateTime(), modMain::gstrInceptionDate);
    // The end first: a start that falls back on the end reads the end's new date. The
    // pair is one change: the caller computes the check for it.
    const bool was = m_quietPickers;
    // While this is set, the Change handler of the pickers does not call qvdt_KeyDown. Going from
    // June 1 - June 15 to the second half of May sets the end to May 31 while the start is still
    // June 1. That passing state would be refused as a reversed period and the end set back.
    m_quietPickers = true;
    SetPicker(endPicker, p.end);
    SetPicker(startPicker, p.start);
    // The earlier value is put back, not simply false, so a caller that had already quieted the
    // pickers finds them still quiet.
    m_quietPickers = was;
}

// ---- Computing the check ----

void frmMDIPaymentManager::ComputeCheck(const QString& payee, const QString& start, const QString& end,
                                        const QString& checkNumber, bool noTimesheet, std::optional<double> regHours,
                                        std::optional<double> otHours) {
    if (!modMain::gdbMain)
        return;  // no data file open
    vb::Hourglass busy;
    // A newly computed check does not come from the journal. The mark left by a paid check with
    // unreadable values must not go on blocking PayCheck.
    m_checkMarkUnread = false;
    try {
        // Every computation starts from a new transaction, so whatever was added to the previous
        // one goes away with it. The manager owns the object, and a pointer taken from clsTrans
        // earlier is invalid from here on.
        clsTrans = std::make_unique<clsTransaction>();
        clsTrans->InitTransaction(modMain::gdbMain, modMain::grcsTaxSettings, modMain::grcsWorkJournal,
                                  modMain::grcsMaster, modMain::grcsPaymentJournal, modMain::grcsAssistants,
                                  qvPayCheck, payee, start, end, checkNumber, noTimesheet, QString());
        // Typed hours count only when both are given; with one alone the check stays as
        // InitTransaction left it. RecomputeCheckHours widens floats to doubles, where 7.1 turns
        // into about 7.0999999, and the hours go through Currency before the transaction gets
        // them.
        if (regHours && otHours)
            clsTrans->ComputeHoursManually(vb::Currency::fromDouble(*regHours).toDouble(),
                                           vb::Currency::fromDouble(*otHours).toDouble());
        ShowComputedCheck();
        // Reached only when nothing above threw, so a failed computation leaves these buttons as
        // they were.
        if (!qvcmd[100]->isEnabled())
            qvcmd[100]->setEnabled(true);
        if (!qvcmd[102]->isEnabled())
            qvcmd[102]->setEnabled(true);
        if (qvcmd[105]->isEnabled())
            qvcmd[105]->setEnabled(false);
    } catch (const std::exception& e) {
        // The exception ends here and goes to the log with the payee's name. Callers such as
        // qvcbol_Click therefore carry on and update their buttons as after any other computation.
        modFileIO::LogError(QStringLiteral("Unable to compute the check of %1: %2").arg(payee, QString::fromUtf8(e.what())));
    }
}

// Computes the check again from the payee, period and number now on the controls, with the typed
// hours in place of the time sheet; this is why noTimesheet is passed as true. Does nothing until
// both a preset and an assistant are selected.
void frmMDIPaymentManager::RecomputeCheckHours(float regHours, float otHours) {
    QvCboList3* payees = qvcbol[100];
    if (qvcbol[101]->ListIndex() < 0 || payees->ListIndex() < 0)
        return;
    const QString payee = payees->List(payees->ListIndex());
    if (modValidation::IsBlank(payee))
        return;
    ComputeCheck(payee, PickerText(qvdt[100]), PickerText(qvdt[101]), qvtxt[100]->Text(), true, double(regHours),
                 double(otHours));
}

void frmMDIPaymentManager::EditCheckHours() {
    if (!Showing())
        return;
    frmGetHours editor(Owner(this));
    // The editor opens on the hours the check shows now, with two decimals: 37.5 appears as 37.50.
    // Pressing OK without a change computes the check with those same hours.
    editor.qvtxt[0]->setText(vb::FormatNumber(double(qvPayCheck->RegHours()), 2));
    editor.qvtxt[1]->setText(vb::FormatNumber(double(qvPayCheck->OTHours()), 2));
    // Without a transaction the editor keeps the rates it was created with. Both reads share one
    // try block, so a failure on the regular rate skips the overtime rate as well.
    if (clsTrans) {
        try {
            editor.RegRate = clsTrans->GetRegularRate();
            editor.OTRate = clsTrans->GetOvertimeRate();
        } catch (const std::exception& caught) {
            // A rate that cannot be read is said when the check is computed with the hours.
            modFileIO::LogCaught(caught);
        }
    }
    vb::ShowModal(&editor, Owner(this));
    // Done before the answer is looked at, so the main window is refreshed after a cancel too.
    RefreshMain();
    // Any answer but OK leaves the check and its transaction untouched.
    if (!Same(editor.Response, "OK"))
        return;
    const float regular = editor.GetRegHours();
    const float overtime = editor.GetOTHours();
    vb::Hourglass busy;
    RecomputeCheckHours(regular, overtime);
}

// The model only borrows the transaction, which stays owned by the manager. The pointer is null as
// long as no check has been computed or shown.
bool frmMDIPaymentManager::ReInitFedTaxes() { return modProbDomainFinancial::ReloadFederalTaxes(clsTrans.get()); }

// ---- Paid checks ----

namespace {
// The paid checks list last read, kept while the file stays as it was: a switch
// back to the window does not read and write out years of checks again.
struct KeptCheckList {
    // A weak pointer, so the kept list does not hold a data file in memory after it is closed.
    // Once the file is gone, lock() gives null and can no longer match the open one.
    std::weak_ptr<dao::Database> db;
    dao::ChangeStamp stamp;
    QStringList lines;
    // Runs parallel to lines: the id at a position is the journal row of the line at that
    // position.
    std::vector<int32_t> ids;
};
// Created on first use and shared by every manager window, so a list read by one serves the next.
KeptCheckList& LastCheckList() {
    static KeptCheckList kept;
    return kept;
}
} // namespace

void frmMDIPaymentManager::FillCheckList(QvCboList3* list) {
    if (!list || !modMain::gdbMain)
        return;
    QStringList lines;
    std::vector<int32_t> ids;
    try {
        KeptCheckList& kept = LastCheckList();
        // Taken before the list is read. A write that lands during the reading leaves the older
        // stamp with the list, and the next call reads again.
        const dao::ChangeStamp stamp = dao::StampOf(*modMain::gdbMain);
        // Both must match, the database object and its stamp: a stamp tells something only about
        // the file it was taken from.
        if (kept.db.lock() == modMain::gdbMain && kept.stamp == stamp) {
            lines = kept.lines;
            ids = kept.ids;
        } else {
            // Emptied before the reading starts. If CheckListLines throws, nothing is left that a
            // later call could take for a current list.
            kept = {};
            lines = modProbDomainFinancial::CheckListLines(&ids);
            kept = {modMain::gdbMain, stamp, lines, ids};
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // Never the checks listed before under a list that could not be read.
        list->Clear();
        // The ids go together with the lines, because ShowPaidCheck finds a row by the position of
        // the chosen line.
        m_checkIds.clear();
        modValidation::ShowUnableToRead(modPayrollRecords::JournalNotListedMessage());
        return;
    }
    list->Clear();
    list->AddItems(lines);
    // The ids belong to the list filled last. ShowPaidCheck uses them only for chooser 102, so
    // filling another list through this method would put them out of step with that chooser.
    m_checkIds = std::move(ids);
}

// Looks the check up by its row when the list is chooser 102, and by the number at the start of
// the line otherwise. It ends in one of four ways: shown in full, shown with the unread values
// named, emptied because the reading failed, or not found.
void frmMDIPaymentManager::ShowPaidCheck(QvCboList3* list) {
    if (!list)
        return;
    if (list->ListIndex() < 0) {
        if (Showing())
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Check Stub"), list);
        return;
    }
    // The number is the text before the first space. Trimming comes first, since a leading space
    // would make that part empty: a line that begins with "  1042 " gives "1042".
    const QString number = list->List(list->ListIndex()).trimmed().section(QLatin1Char(' '), 0, 0);
    // The line's row, also when its check number could not be read.
    const std::optional<int32_t> row =
        list == qvcbol[102] && size_t(list->ListIndex()) < m_checkIds.size()
            ? std::optional<int32_t>(m_checkIds[size_t(list->ListIndex())])
            : std::nullopt;
    // These start as readable but not found. A number that does not parse, a missing row and a
    // closed data file all leave them so, and end in the last message below.
    bool shown = false, read = true;
    QStringList unread;
    m_checkMarkUnread = false;
    try {
        // Either a row id or a readable number is enough to search with, and the id wins when both
        // are there.
        if (const auto n = modProbDomainFinancial::CheckNumberOf(number); (row || n) && modMain::gdbMain) {
            const dao::RecordsetPtr rs =
                row ? modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Payment Journal] WHERE [id] = ?"),
                                                      dao::dbOpenDynaset, {*row})
                    : modMain::gdbMain->OpenRecordset(
                          QStringLiteral("SELECT * FROM [Payment Journal] WHERE [check_number] = ?"),
                          dao::dbOpenDynaset, {*n});
            if (!rs->IsEOF()) {
                const int32_t id = vb::CLng(rs->Get(QStringLiteral("id")));
                clsTrans = std::make_unique<clsTransaction>();
                // Cleared before loading, so that a value which cannot be read does not keep what
                // the previous check had in its place.
                qvPayCheck->Clear();
                unread = clsTrans->DisplayPaidCheck(qvPayCheck, *rs, id);
                // With either mark unread, the flags on the check do not tell what the journal
                // holds. RefuseCheckOfUnreadMark reads this to turn away both paying and voiding.
                m_checkMarkUnread = unread.contains(QStringLiteral("Void")) || unread.contains(QStringLiteral("Paid"));
                rs->Close();
                UpdateFileButtonState();
                shown = true;
            }
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        read = false;
    }
    if (!read) {
        // Never the check shown before in place of the one that could not be read.
        m_checkMarkUnread = false;
        // The failure may have come halfway through DisplayPaidCheck, so the transaction is
        // replaced as well as the check cleared. A later command then does not work on a partly
        // loaded one.
        clsTrans = std::make_unique<clsTransaction>();
        qvPayCheck->Clear();
        UpdateFileButtonState();
        modValidation::ShowUnableToRead(QStringLiteral("transaction journal"),
                                        {"The check could not be read from   ", "your records."});
    } else if (shown && !unread.isEmpty()) {
        modValidation::ShowUnableToRead(modValidation::UnreadValuesText(QStringLiteral("pay check"), unread));
    } else if (!shown)
        Warn(modValidation::MessageLines({"Unable to display check.", "", "An unexpected error occured while",
                                          "attempting to display check.  The check number   ", "was not found.", "",
                                          "Review your records and try again.   ", ""}));
}

// ---- Supplemental pay ----

void frmMDIPaymentManager::AddSupplementalPayment(const QString& assistant) {
    // The model decides from this snapshot whether the command is allowed. PayCheck and VoidCheck
    // fill the same four values, so a value added to the rules has to be filled in all three
    // places.
    modProbDomainFinancial::CheckState state;
    state.paid = qvPayCheck->Paid();
    state.isVoid = qvPayCheck->Void();
    state.payeeBlank = modValidation::IsBlank(qvPayCheck->Payee());
    state.grossPay = qvPayCheck->GrossPay();
    if (const auto refusal = modProbDomainFinancial::CheckCommandRefusal(CheckCommand::AddSupplementalPay, state)) {
        Warn(*refusal);
        return;
    }
    QString response, name, entry;
    vb::Currency amount;
    {
        // The editor lives only inside this block. The answer, name, amount and tax string are
        // copied out before it is destroyed, as the steps below need them.
        frmSelectSupplementalWage editor(Owner(this));
        if (!editor.InitForm(assistant))
            return;
        vb::ShowModal(&editor, Owner(this));
        RefreshMain();
        response = editor.Response;
        if (editor.qvcbo)
            name = editor.qvcbo->Text();
        // A missing, blank or unreadable amount counts as zero. It serves only for the question
        // below; the transaction gets its pay from the tax string.
        if (auto it = editor.qvtxt.find(1); it != editor.qvtxt.end() && it->second)
            if (!modValidation::IsBlank(it->second->Text()))
                amount = modProbDomainFinancial::ParseAmount(it->second->Text()).value_or(vb::Currency());
        entry = editor.GetTaxString();
    }
    if (!Same(response, "OK"))
        return;
    // While the window is not showing, the question is skipped and the pay is added as if the
    // answer were yes.
    if (Showing() &&
        vb::MsgBox(modValidation::MessageLines({"Confirm add supplemental payment.", "", "Are you sure you want to add ",
                                                name + " for " + vb::FormatCurrency(amount) + " to", "this check?", "",
                                                "Note: To undo the add, you must clear   ",
                                                "the check and start again.", ""}),
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    if (clsTrans) {
        clsTrans->AddSuppPay(entry);
        ShowComputedCheck();
    }
}

// ---- The check stub page ----

QString frmMDIPaymentManager::BuildWageStatementHtml(const QString& kindCode, const QString& assistant,
                                                     const QString& date) const {
    return modProbDomainFinancial::BuildWageStatementHtml(kindCode, assistant, date, *qvPayCheck);
}

void frmMDIPaymentManager::OpenCheckStub() {
    // The payee is taken from the check itself and not from the assistant chooser, whose selection
    // can differ when a paid check is shown.
    QString page = BuildWageStatementHtml(QStringLiteral("pc"), qvPayCheck->Payee(), vb::TextOf(vb::Variant(vb::Now())));
    // The file name is fixed, so every stub goes to the same path under the data folder.
    modFileIO::WriteAndShowDocument(QStringLiteral("Financial"), QStringLiteral("Financial"), page,
                                    modMain::gstrDataPath + QStringLiteral("/Financial/CheckStub.htm"),
                                    QStringLiteral("CheckStub.htm"));
}

// ---- Paying ----

bool frmMDIPaymentManager::SaveTimeSheetBeforePayment() {
    const QString payee = qvPayCheck->Payee();
    modUI::SelectListItemByText(*qvcbol[300], payee);
    // Called directly so that the entries listed on the time sheet tab are those of the payee
    // before the sheet is saved.
    qvcbol_Click(300);
    QvCboList3* assistants = qvcbol[300];
    const QString chosen = assistants->ListIndex() >= 0 ? assistants->List(assistants->ListIndex()) : QString();
    // The payee may not be in the list, so the line now selected is compared with the name,
    // ignoring case. Without this test another assistant's sheet could be filed for this payment.
    if (chosen.compare(payee, Qt::CaseInsensitive) == 0) {
        SaveTimeSheetAsWebPage();
        return true;
    }
    return vb::MsgBox(modValidation::MessageLines({"Unable to save time sheet.", "",
                                                   "The assistant's time sheet was not    ",
                                                   "found. You will have to file the",
                                                   "time sheet manually, if possible.", "",
                                                   "Continue with payment without saving", "the time sheet?", ""}),
                      vb::vbYesNo | vb::vbExclamation) == vb::vbYes;
}

// Callers must return at once on true, and must ask before they read Paid() or Void(). The refusal
// holds also while the window is not showing; only the message is left out.
bool frmMDIPaymentManager::RefuseCheckOfUnreadMark() const {
    if (!m_checkMarkUnread)
        return false;
    // Whether it is paid or void is not known: neither paid nor voided again.
    if (Showing())
        modValidation::ShowUnableToRead(
            modValidation::UnreadValuesText(QStringLiteral("pay check"), {QStringLiteral("Void")}));
    return true;
}

// The tests run first, then the questions, then the posting. The payment is not posted before
// PostPayment, so each return above it leaves the check unpaid, though a copy of the time sheet
// may already be filed.
void frmMDIPaymentManager::PayCheck() {
    if (RefuseCheckOfUnreadMark())
        return;
    modProbDomainFinancial::CheckState state;
    state.paid = qvPayCheck->Paid();
    state.isVoid = qvPayCheck->Void();
    state.payeeBlank = modValidation::IsBlank(qvPayCheck->Payee());
    state.grossPay = qvPayCheck->GrossPay();
    if (const auto refusal = modProbDomainFinancial::CheckCommandRefusal(CheckCommand::Pay, state)) {
        Warn(*refusal, modProbDomainFinancial::IsCheckRefusalError(*refusal));
        return;
    }
    // The number posted is the number tested: the box and the transaction carry the same one.
    const std::optional<int32_t> number = modProbDomainFinancial::CheckNumberOf(qvPayCheck->CheckNumber());
    // Zero is refused like a blank, since qvtxt_Change gives the transaction 0 to say that the box
    // holds no number.
    if (modValidation::IsBlank(qvPayCheck->CheckNumber()) || !number || *number <= 0) {
        if (Showing())
            modValidation::ShowInvalidValueMsg(this, QStringLiteral("Check Number"), qvtxt[100]);
        return;
    }
    QvCboList3* payees = qvcbol[100];
    if (payees->ListIndex() < 0) {
        if (Showing())
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), payees);
        return;
    }
    // Tested before the questions, so that no time sheet is filed for a payment whose number is
    // already taken.
    if (!modProbDomainFinancial::IsCheckNumberFree(*number)) {
        if (Showing())
            modValidation::ShowValueInUseMsg(this, QStringLiteral("check number"), qvtxt[100]);
        return;
    }
    // An entry stored with times no visit has is paid only once the user confirms it.
    if (clsTrans && clsTrans->HoursFromTimeSheet()) {
        std::vector<int32_t> entries;
        for (const TimeSheetHours& entry : clsTrans->ComputedEntries())
            entries.push_back(entry.id);
        if (!modTimeSheetEntry::ConfirmUnlikelyEntries(entries))
            return;
    }
    if (Showing()) {
        // Answering no goes on without filing. The save runs only after a yes, and the payment
        // stops when it returns false.
        if (vb::MsgBox(modValidation::MessageLines({"Save time sheet?", "",
                                                    "Do you want to file a copy of the assistant's   ",
                                                    "current time sheet before making this", "payment?", ""}),
                       vb::vbYesNo | vb::vbQuestion) == vb::vbYes &&
            !SaveTimeSheetBeforePayment())
            return;
        if (vb::MsgBox(modValidation::MessageLines({"Confirm pay check.", "",
                                                    "The financial information on the check will be   ",
                                                    "posted to your transaction journal.", "",
                                                    "The payment cannot be deleted from your   ",
                                                    " records, but it is voidable.", "",
                                                    "Are you sure you want to pay this", "check?", ""}),
                       vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
    }
    vb::Hourglass busy;
    if (clsTrans)
        clsTrans->setCheckNumber(*number);
    // Without a transaction there is nothing to post, and the outcome leads to the failure message
    // below.
    const modProbDomainFinancial::PostOutcome outcome =
        clsTrans ? modProbDomainFinancial::PostPayment(*clsTrans) : modProbDomainFinancial::PostOutcome::NotPosted;
    // This branch uses clsTrans untested, so it relies on ComputedAgainMessage giving no message
    // for NotPosted, the outcome of a missing transaction. The check is not marked paid here: the
    // user sees the new figures and has to give the command again.
    if (const auto again = modProbDomainFinancial::ComputedAgainMessage(outcome)) {
        // The check shown is the one the user may pay: it is computed from the records as they are now.
        clsTrans->Recompute();
        clsTrans->DisplayCurrentAsCheck();
        Warn(clsTrans->IsComputed() ? *again : clsTrans->NotComputedMessage());
        return;
    }
    if (outcome != modProbDomainFinancial::PostOutcome::Posted) {
        Warn(modProbDomainFinancial::PayFailedMessage());
        return;
    }
    // Set only once the posting has succeeded. From here on qvtxt_Change no longer alters the
    // number on the check.
    qvPayCheck->setPaid(true);
    qvPayCheck->setVoid(false);
    // Has to come before the selection below, which looks for the line of the new check in chooser
    // 102.
    RefreshRecordViews();
    // The new check's line chosen shows the check as it was posted.
    modUI::SelectListItemByText(*qvcbol[102],
                                modProbDomainFinancial::CheckListLine(qvPayCheck->CheckNumber(), qvPayCheck->CheckDate(),
                                                                      qvPayCheck->NetPay(), qvPayCheck->Payee()));
    UpdateFileButtonState();
}

// ---- Voiding ----

void frmMDIPaymentManager::VoidCheck() {
    // Comes before the flags are read, as in PayCheck: with the mark unread, the check may already
    // be void.
    if (RefuseCheckOfUnreadMark())
        return;
    modProbDomainFinancial::CheckState state;
    state.paid = qvPayCheck->Paid();
    state.isVoid = qvPayCheck->Void();
    state.payeeBlank = modValidation::IsBlank(qvPayCheck->Payee());
    state.grossPay = qvPayCheck->GrossPay();
    if (const auto refusal = modProbDomainFinancial::CheckCommandRefusal(CheckCommand::Void, state)) {
        Warn(*refusal, modProbDomainFinancial::IsCheckRefusalError(*refusal));
        return;
    }
    // As with supplemental pay, the question is asked only while the window is showing; otherwise
    // the void goes ahead.
    if (Showing() &&
        vb::MsgBox(modValidation::MessageLines({"Confirm void check.", "", "The payment will be marked void in",
                                                "your financial records, and the time sheet",
                                                "entries for the period will be", "marked as unpaid.", "",
                                                "Are you sure you want to void this   ", "check?", ""}),
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    const std::optional<int32_t> number = modProbDomainFinancial::CheckNumberOf(qvPayCheck->CheckNumber());
    // The payment is voided by the number on the check shown. A number that cannot be read ends in
    // the same message as a void that fails in the model, and the check keeps its marks.
    if (!number || !modProbDomainFinancial::VoidPayment(*number)) {
        Warn(modProbDomainFinancial::VoidFailedMessage());
        return;
    }
    // The paid mark stays as it was, so a voided check carries both marks.
    qvPayCheck->setVoid(true);
    RefreshRecordViews();
}

} // namespace modPaymentManager
