// What the status bar says when a control of the Payroll Manager gets the
// focus, the journal and statement repeated, and every view read again after
// a command changed checks or hours.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/unreadmsg.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/ui/modal.h"

#include <algorithm>

namespace modPaymentManager {

// Assigns the status bar texts and rereads the record views in place. RefreshRecordViews drives
// the rereading: checks, journal, statement types, statement, time sheet entries, documents, then
// the file buttons. The journal and statement are repeated from the values saved in
// JournalSearchParams and StatementSearchParams, not from what the boxes now show, and an empty
// string means there is no search to repeat.
void frmMDIPaymentManager::BuildStatusTexts() {
    const std::map<int, const char*> choosers = {
        {100, "Active assistants"}, {300, "Active assistants"}, {101, "Time periods"},
        {102, "Paid checks"},       {200, "Statement types"},   {201, "Statement time periods"},
        {202, "All Assistants"},    {500, "All Assistants"},    {400, "Document types"},
        {501, "Journal time periods"}};
    for (auto& [i, c] : qvcbol) {
        auto it = choosers.find(i);
        // A box missing from the table is given an empty text, whereas a list view missing from
        // its table below is passed over.
        SetStatusText(c, it != choosers.end() ? QString::fromLatin1(it->second) : QString());
    }
    const std::map<int, const char*> lists = {{100, "Saved check stubs"}, {200, "Financial statement"},
                                              {300, "Time sheet"},        {301, "Saved time sheets"},
                                              {400, "Documents list"},    {501, "Transaction journal"}};
    for (auto& [i, l] : qvlv)
        if (auto it = lists.find(i); it != lists.end())
            SetStatusText(l, QString::fromLatin1(it->second));
    SetStatusText(qvtxt[100], QStringLiteral("Check number"));
    SetStatusText(qvtxt[400], QStringLiteral("Full-text search string"));
    SetStatusText(qvPayCheck, QStringLiteral("Check stub"));
    for (auto& [i, d] : qvdt) {
        // The tool tip is read when the text is asked for, so a later change to it shows. QPointer
        // turns null if the picker is deleted, and the text is then empty.
        QPointer<QvDT3> picker(d);
        SetStatusText(d, [picker] { return picker ? picker->ToolTipText() : QString(); });
    }
    for (auto& [i, o] : qvopt) {
        QPointer<QvOpt3> option(o);
        SetStatusText(o, [option] { return option ? option->ToolTipText() : QString(); });
    }
    SetStatusText(qvlst, QStringLiteral("Folder list"), false);
}

void frmMDIPaymentManager::DoPreviousJournalSearch() {
    QvLV3* list = qvlv[501];
    const int16_t selected = list->ListIndex();
    if (!JournalSearchParams.isEmpty()) {
        const QStringList parts = JournalSearchParams.split(QLatin1Char('|'));
        // The saved form "payee|start|end|" splits into four parts, the last one empty; the first
        // three are used.
        if (parts.size() >= 3)
            FillTransactionJournal(list, parts[0], parts[1], parts[2]);
    }
    // The row is chosen again by position. If row 8 was selected and 5 rows come back, the
    // selection stays as the refill left it.
    if (list->ListItemsCount() >= selected)
        list->setListIndex(selected);
}

void frmMDIPaymentManager::DoPreviousStatementSearch() {
    QvLV3* list = qvlv[200];
    const int16_t selected = list->ListIndex();
    if (!StatementSearchParams.isEmpty()) {
        QStringList parts = StatementSearchParams.split(QLatin1Char('|'));
        // Type, payee, start and end are all needed. The parts are not const because DoStatement
        // takes its arguments by non-const reference.
        if (parts.size() >= 4)
            DoStatement(parts[0], parts[1], parts[2], parts[3]);
    }
    if (list->ListItemsCount() >= selected)
        list->setListIndex(selected);
}

void frmMDIPaymentManager::RefreshRecordViews() {
    // Several views may read a table that cannot be read: said once.
    modValidation::UnreadSaidOnce once;
    QvCboList3* checks = qvcbol[102];
    const int chosen = checks->ListIndex();
    const std::optional<int32_t> chosenCheck =
        chosen >= 0 && size_t(chosen) < m_checkIds.size() ? std::optional<int32_t>(m_checkIds[size_t(chosen)])
                                                           : std::nullopt;
    FillCheckList(checks);
    if (chosenCheck) {
        // The line only: the check shown may be another one, computed since.
        const bool was = IsLoading;
        IsLoading = true;
        const auto at = std::find(m_checkIds.begin(), m_checkIds.end(), *chosenCheck);
        // A check no longer listed leaves the choice as FillCheckList set it.
        if (at != m_checkIds.end())
            checks->setListIndex(int(at - m_checkIds.begin()));
        IsLoading = was;
    }
    DoPreviousJournalSearch();
    // A supplemental payment paid since is offered as a statement type.
    RefillStatementTypes();
    DoPreviousStatementSearch();
    QvCboList3* assistants = qvcbol[300];
    // With no assistant chosen there is nobody to list for, and the entries stay as they are.
    if (assistants->ListIndex() >= 0) {
        QvLV3* entries = qvlv[300];
        const int16_t row = entries->ListIndex();
        ListUnpaidTimeSheetEntries(entries, assistants->List(assistants->ListIndex()));
        // The same row position again; one beyond the new rows changes nothing.
        if (row >= 1 && row <= entries->ListItemsCount())
            entries->setListIndex(row);
    }
    DoPreviousDocumentSearch();
    // Comes last, when the lists have been refilled and their rows chosen again.
    UpdateFileButtonState();
}

} // namespace modPaymentManager
