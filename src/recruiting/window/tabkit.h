#pragma once
// What the Recruitment Manager's tabs share. The two sheet tabs (preferences
// worksheets; interview sheets and completed interviews) each keep named rows
// of a table, [name] and one text column, listed by name in a combo and shown
// one at a time in a sheet control: they list, find, store, delete, reload
// and page those rows the same way, each with its own table and texts.
#include "platform/dao/dao.h"
#include "shell/managerwindow.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QvCboList3;
class QvCmd3;
class QvSheetControl;

namespace modRecruiting {

class frmMDIRecruit;

// The hourglass on the window while a command works; the normal pointer again when it ends, however it ends.
struct Hourglass {
    explicit Hourglass(QWidget* w);
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    QWidget* m_w;
};

// A control of a tab with its name, place in twips, What's This number and tab index.
template <class T>
T* PlaceControl(T* control, const QString& name, QRect twips, long help, int tab) {
    control->setObjectName(name);
    control->setGeometry(modShell::TwipsRect(twips));
    control->setWhatsThisHelpId(help);
    control->setTabIndex(tab);
    return control;
}

// The list's items in order.
QStringList Items(const QvCboList3& list);
// Refills the list with the names of the table in name order and selects the first.
void FillNames(QvCboList3& list, const QString& table);
// Moves rs to the row of the name; false when there is none or no recordset.
bool FindName(dao::RecordsetPtr& rs, const QString& name);
// Drops a pending Edit or AddNew of rs after a failed write.
void CancelPending(dao::RecordsetPtr& rs);
// Writes the text into the row of the name: a new row when addNew, otherwise
// the row found by the name, or a new one (logged with missingLog, when given)
// when there is none. Throws when the write fails.
void StoreNamedRow(dao::RecordsetPtr& rs, bool addNew, const QString& name, const QString& column,
                   const QString& text, const QString& missingLog);
// Stores a new row of the name with an empty text. Throws when the write fails.
void InsertBlankRow(const QString& table, const QString& column, const QString& name);
// Puts the list back on the shown sheet's name, without its Click, after the
// user kept the sheet open.
void Reselect(frmMDIRecruit& w, QvCboList3& list, const QString& shown, Qt::CaseSensitivity cs);

// True when the sheet is in edit mode with changes and the user answers Yes to
// the question (no question, and false, while the window is hidden).
bool ChoseToSaveChanges(const frmMDIRecruit& w, const QvSheetControl& sheet, const QString& question);

// The Edit/Update button of a sheet: "&Edit..." turns editing on (with the
// sheet's menu); "&Update" asks the question about changes, then saves or
// restores, and ends editing unless a save failed and left the changes.
struct SheetEditSteps {
    bool clearUndoOnEdit = false;
    QString saveQuestion;
    std::function<bool()> save;
    std::function<void()> restore;
};
void ToggleSheetEdit(frmMDIRecruit& w, QvCmd3& button, QvSheetControl& sheet, const SheetEditSteps& steps);

// Deletes the row of the list's selected name from the table after the
// confirmation; deleted(index) runs, under the hourglass, once the row is gone.
struct DeleteRowTexts {
    QString invalidSelection;  // ShowInvalidSelectionMsg's label
    QString confirm;
    QString failure;
};
void DeleteSelectedRow(frmMDIRecruit& w, QvCboList3& list, const QString& table, dao::RecordsetPtr& rs,
                       const DeleteRowTexts& texts, const std::function<void(int index)>& deleted);

// Puts the seed table's rows back into the table in one transaction (the
// caller has asked), then lists the table again on the first seed row.
struct SampleRows {
    QString seed, table, column;
    QString failure;
};
void ReloadSampleRows(frmMDIRecruit& w, const SampleRows& rows, dao::RecordsetPtr& rs, QvCboList3& list);

// The page of a shown sheet.
struct SheetPage {
    QString title;       // <title>
    QString styleClass;  // style sheet, body and table class
    QString header;      // the document header's name
    QString heading;     // the h1 text above the sheet's name
    QString headRow;     // the table's heading row with its line break, or ""
};
QString BuildSheetPage(const SheetPage& kind, const QString& typeCode, const QString& assistant, const QString& date,
                       const QString& sheetName, const QString& rows);
// Writes the page as the file in the "Recruitment" folder and shows it.
void ShowSheetPage(QString page, const QString& fileName);

} // namespace modRecruiting
