#pragma once
// The documents pane of a manager window (the Schedule Manager's Schedule
// Documents, the Routine Manager's Routines Documents and the like), bound to
// the window's own controls and command codes. It lists the documents of the
// window's folder or an assistant's folder in three modes (all, by type and
// month, by a text they contain), repeats the last listing after a change,
// opens, deletes, edits, renames or sends the selected document through the
// document commands, writes the browsable index pages and keeps the document
// buttons' enabled states.
#include "documents/docindex.h"
#include "documents/docsearch.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;
class QvOpt3;
class QvDT3;
class QvCboList3;
class QvText3;
class QvCmd3;
class QvList3;
class QvLabel3;
class QvLV3;
class QTreeWidgetItem;

namespace modFileIO {
class IDocumentSearchWindow;
}

struct DocumentsPaneControls {
    QvOpt3* all = nullptr;        // "&All Documents"
    QvOpt3* byType = nullptr;     // "Search &By Type && Date:"
    QvOpt3* byText = nullptr;     // "Search for Te&xt"
    QvDT3* month = nullptr;
    QvCboList3* type = nullptr;
    QvText3* findText = nullptr;
    QvCmd3* search = nullptr;
    QvCmd3* clear = nullptr;
    QvList3* folders = nullptr;
    QvLabel3* countLabel = nullptr;
    QvLV3* list = nullptr;
    QvCmd3* open = nullptr;
    QvCmd3* remove = nullptr;
    QvCmd3* edit = nullptr;
    QvCmd3* renameSend = nullptr;
    QvCmd3* browseList = nullptr;
    QvCmd3* browseFolder = nullptr;
};

// What Esc in the search box does; each window says.
enum class SearchEscape {
    Clears,       // the box's own: the search is cleared, nothing asked
    AfterWindow,  // the window's close question first; cleared only when the window stays
    WindowOnly,   // the window's, as anywhere else in it: the search stays as it was
};

struct DocumentsPaneTexts {
    QString rootFolder;           // "Schedule": the window's own folder and document kind
    modFileIO::DocumentIndexTexts index;  // "Schedule Documents Index", "scheduleindex"
    bool monthResetsType = true;  // a month change puts the type back on "All Types"
    bool typeWithoutMonth = false; // a type change lists that type in every month (the picker on today)
    bool monthNeedsType = false;   // a month change without a chosen type is refused ("Document Type")
    SearchEscape searchEscape = SearchEscape::Clears;
    // Where a window words things its own way; empty keeps the managers' wording.
    QString typeModule;              // the type list's module where it is not rootFolder ("Memos")
    QString deleteKind;              // "Memo": named by the delete question and the no-selection warning
    // The boxes' texts and icons (vb::vbCritical and the like); empty or 0 keeps the managers' own.
    QString emptySearchMessage;      // a search with an empty text
    int emptySearchIcon = 0;
    bool blankSearchRefused = false; // a text of blanks only is refused as empty too
    QString nothingToBrowseMessage;  // browsing an empty list
    int nothingToBrowseIcon = 0;
    QString noFolderMessage;         // browsing with no folder selected
    int noFolderIcon = 0;
    // Characters a key press cannot put into the search text.
    QString refusedSearchCharacters = QStringLiteral("`'|");
    // Browsing with no folder selected shows the invalid-selection warning for
    // this item ("Folder") in place of the message above.
    QString noFolderSelectionItem;
};

// The search controls of a documents pane, named by the window's index
// ("qvdt(400)", "qvcbol(400)", "qvtxt(400)"), placed in twips, with their What's
// This help and tab index; the month picker shows "MMMM yyyy". The window adds
// its status texts and routing and keeps them in its control arrays.
QvDT3* NewDocumentsMonthPicker(QWidget* pane, int index, QRect twips, long help, int tab);
QvCboList3* NewDocumentsTypeList(QWidget* pane, int index, QRect twips, long help, int tab);
QvText3* NewDocumentsFindText(QWidget* pane, int index, QRect twips, long help, int tab);

class QvDocumentsPane : public QObject {
    Q_OBJECT
public:
    enum Mode { All = 0, ByType = 1, ByText = 2 };

    // window: the manager (its IDocumentSearchWindow keeps the last listing).
    QvDocumentsPane(QWidget* window, const DocumentsPaneControls& controls, const DocumentsPaneTexts& texts);

    // Fills the folder list, the type list and the month; lists nothing yet.
    void Load();
    Mode CurrentMode() const;
    void SetMode(Mode mode);   // sets the option (its Click runs when it was off)

    // ---- Listings ----
    void OptionClick(Mode mode);
    void TypeClick();
    void MonthChange();
    void Search();             // the text listing
    void Clear();              // all documents, the text emptied
    void FolderClick();
    // Lists again what the window's search names, in the folder it names: the
    // folder list chooses that folder by its name first, or the window's own
    // folder where it is listed no more (the search then names that one).
    void DoPreviousDocumentSearch();
    // The search a state file kept (as DocumentSearchToText wrote it) listed
    // again; a text that reads as no search keeps the window's. False when its
    // folder is listed no more and the window's own took its place: a row the
    // file kept with it names none of the rows listed.
    bool RestoreSearch(const QString& stateText);

    // ---- Document commands ----
    void Open();
    void Delete();
    void Edit();
    void RenameSend();
    void BrowseDocumentList();
    void BrowseFolder();
    void SortByColumn(int column);  // 1-based
    void UpdateFileButtonState();

    const DocumentsPaneControls& Controls() const { return m_c; }

signals:
    // A document's file was deleted: the folder list's item (0 the window's own folder) and its file name.
    void DocumentDeleted(int folderIndex, const QString& key);

private:
    // The selected row; none: the invalid-selection message and row 1 selected.
    QTreeWidgetItem* SelectedOrWarn(const QString& item = QStringLiteral("Document"));
    void List(const QString& type, const QString& month, const QString& findText);
    void EnableForMode();
    void ChooseSearchedFolder();
    bool Visible() const;
    modFileIO::IDocumentSearchWindow* SearchWindow() const;

    QPointer<QWidget> m_window;
    DocumentsPaneControls m_c;
    DocumentsPaneTexts m_texts;
    bool m_settingMode = false;
    bool m_choosingFolder = false;
};
