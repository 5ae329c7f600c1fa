/*
 * Lists the unpaid time sheet of an assistant and carries out the commands on it: showing or
 * deleting the selected entry, and writing the list out as a document. FillUnpaidTimeSheet comes
 * first, since the other commands work on the rows it left in the list. They find an entry by the
 * key and tag of its row, and the document is built from the listed rows without a new read. The
 * user is told of a failure here, and the bool result tells the caller how it ended.
 */
#include "payroll/payrollforms.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "model/payroll/timesheetlist.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "core/textfiles.h"
#include "platform/ui/modal.h"

#include <QTreeWidgetItem>

namespace modProbDomainFinancial {

// The hooks live in a local static, so they exist from the first call on. Until a dialog is put
// in, showEntry answers "Cancel", which ShowTimeSheetEntry takes as nothing done.
TimeSheetEntryHook& TimeSheetEntryHooks() {
    static TimeSheetEntryHook hooks{[](QWidget*, const QString&, const QString&) { return QStringLiteral("Cancel"); }};
    return hooks;
}

// A long name shortens with "…" as any word: the date keeps its widest value.
void SetFiledDocumentListHeadings(QvLV3& list) {
    modUI::SetDocumentListHeadings(list);
}

bool FillUnpaidTimeSheet(QWidget* /*window*/, QvLV3* list, const QString& assistant, QvLabel3* hoursLabel) {
    // No assistant chosen: what is listed stays.
    if (modValidation::IsBlank(assistant))
        return false;
    vb::Hourglass busy;
    // Emptied before the read, so that a failed read cannot leave another assistant's rows under
    // the new name.
    list->Reset();
    // Without an open data file nothing is read and the result counts as a failed read, though the
    // message below is then left out.
    const std::optional<UnpaidTimeSheet> sheet =
        modMain::gdbMain ? ReadUnpaidTimeSheet(assistant) : std::optional<UnpaidTimeSheet>();
    if (!sheet) {
        // Never the previous assistant's hours under an empty list, and never an
        // empty list that passes for an assistant who is owed nothing.
        if (hoursLabel)
            hoursLabel->setCaption(QString());
        if (modMain::gdbMain)
            modValidation::ShowUnableToRead(QStringLiteral("time sheet"),
                                            {"The time sheet of " + assistant + " could not be   ",
                                             "read from your records."});
        return false;
    }
    QList<QvLV3::Entry> rows;
    // The first column is handed over apart from the rest. value(0) gives an empty text for a row
    // without columns, where an index would be out of range.
    for (const TimeSheetRow& row : sheet->rows)
        rows.append({row.columns.value(0), row.columns.mid(1), row.key, row.visitKey});
    list->AddEntries(rows);
    // The newest entry is the one Edit and Delete act on.
    if (list->ListItemsCount() > 0)
        list->setListIndex(1);
    if (hoursLabel)
        hoursLabel->setCaption(sheet->summary);
    return true;
}

bool ShowTimeSheetEntry(QWidget* window, const QString& mode, QvLV3* list) {
    QTreeWidgetItem* item = list ? list->SelectedItem() : nullptr;
    if (!item) {
        modValidation::ShowInvalidSelectionMsg(window, QStringLiteral("Time Sheet Entry"), list);
        return false;
    }
    // A key that gives no id skips the lookup and leaves read true, so it ends as "not found".
    // Only a lookup that itself failed sets read to false.
    const std::optional<int32_t> listed = TimeSheetEntryId(QvLV3::ItemKey(item));
    bool read = true;
    const std::optional<int32_t> id = listed ? ListedEntryId(*listed, QvLV3::ItemTag(item), &read) : std::nullopt;
    if (!read) {
        // Not "not found": the visit may well be there.
        modValidation::ShowUnableToRead(QStringLiteral("time sheet entry"),
                                        {"The time sheet entry could not be read   ", "from your records."});
        return false;
    }
    if (!id) {
        vb::MsgBox(TimeSheetNotFoundMessage(), vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const QString response = TimeSheetEntryHooks().showEntry(window, mode, QString::number(*id));
    // Viewing counts as done whatever the dialog answered. In the other modes just the exact
    // answer "OK" does.
    if (mode.compare(QLatin1String("View"), Qt::CaseInsensitive) == 0)
        return true;
    return response == QLatin1String("OK");
}

bool DeleteTimeSheetEntry(QWidget* window, QvLV3* list) {
    QTreeWidgetItem* item = list ? list->SelectedItem() : nullptr;
    if (!item) {
        modValidation::ShowInvalidSelectionMsg(window, QStringLiteral("Time Sheet Entry"), list);
        return false;
    }
    const QString key = QvLV3::ItemKey(item);
    // An empty key and a key without an id get different messages, and both are settled before the
    // user is asked to confirm.
    if (key.trimmed().isEmpty()) {
        vb::MsgBox(DeleteNotFoundMessage(), vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const std::optional<int32_t> id = TimeSheetEntryId(key);
    if (!id) {
        vb::MsgBox(DeleteInvalidDataMessage(), vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    // The second button, No, is the default, so pressing Enter keeps the entry.
    if (vb::MsgBox(DeleteTimeSheetQuestion(), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return false;
    // Just Deleted goes on to take the row out. After the other two outcomes the row stays listed.
    switch (DeleteListedEntry(*id, QvLV3::ItemTag(item))) {
    case ListedDelete::Deleted: break;
    case ListedDelete::Gone: vb::MsgBox(DeleteNotFoundMessage(), vb::vbOKOnly | vb::vbExclamation); return false;
    case ListedDelete::Failed: vb::MsgBox(DeleteFailedMessage(), vb::vbOKOnly | vb::vbExclamation); return false;
    }
    list->RemoveItem(QvLV3::ItemIndex(item));
    return true;
}

// Without a list the page is still built, with no rows in it.
QString TimeSheetPage(const QString& typeCode, const QString& assistant, QvLV3* list) {
    return BuildTimeSheetHtml(typeCode, assistant, vb::FormatDateTime(vb::Now()), assistant,
                              list ? list->OutputHTMLTableRows(true) : QString());
}

void OpenTimeSheetDocument(const QString& assistant, QvLV3* list) {
    vb::Hourglass busy;
    QString page = TimeSheetPage(QStringLiteral("ts"), assistant, list);
    modFileIO::EnsureDataFolder(QStringLiteral("Financial"));
    modFileIO::WriteAndShowDocument(QStringLiteral("Financial"), QStringLiteral("Financial"), page,
                                    modMain::gstrDataPath + QStringLiteral("/Financial/TimeSheet.htm"),
                                    QStringLiteral("TimeSheet.htm"));
}

} // namespace modProbDomainFinancial
