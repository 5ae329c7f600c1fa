/*
 * Drives the document area of a window: it turns clicks and keys on the filter controls into
 * searches, and button commands into actions on the selected row. Filter changes end in List,
 * which searches the chosen folder and makes that search the window's remembered one;
 * DoPreviousDocumentSearch repeats it after a folder change or a restore. Setting a control from
 * code can raise the same signals as the user does, so m_settingMode, m_choosingFolder and the
 * global gbMainLoading mute the handlers meanwhile. Controls are optional pointers, tested before
 * use, and the texts passed in select the variations between windows.
 */
#include "documents/ui/documentspane.h"

#include "controls/menukeys.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/validation.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/ui/docsearchui.h"
#include "documents/ui/listadapters.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "documents/ui/documentwindow.h"

#include <QAbstractItemModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>

using modFileIO::DocumentSearch;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Takes a null pointer, so callers can pass optional controls untested. A QvCmd3 goes through its
// own setEnabledState instead of setEnabled, and a control already in the wanted state is left
// alone.
void Enable(QWidget* w, bool on) {
    if (!w)
        return;
    if (auto* c = qobject_cast<QvCmd3*>(w)) {
        if (c->isEnabled() != on)
            c->setEnabledState(on);
        return;
    }
    if (w->isEnabled() != on)
        w->setEnabled(on);
}
template <class Control>
Control* NewSearchControl(QWidget* pane, const char* kind, int index, QRect twips, long help, int tab) {
    auto* control = new Control(pane);
    // The object name joins kind and index: "qvdt" with 2 gives "qvdt(2)".
    control->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kind)).arg(index));
    control->setGeometry(modUI::TwipsRect(twips));
    control->setWhatsThisHelpId(help);
    control->setTabIndex(tab);
    return control;
}
} // namespace

QvDT3* NewDocumentsMonthPicker(QWidget* pane, int index, QRect twips, long help, int tab) {
    auto* month = NewSearchControl<QvDT3>(pane, "qvdt", index, twips, help, tab);
    month->setDateFormat(3);
    month->setCustomFormat(QStringLiteral("MMMM yyyy"));
    return month;
}

QvCboList3* NewDocumentsTypeList(QWidget* pane, int index, QRect twips, long help, int tab) {
    return NewSearchControl<QvCboList3>(pane, "qvcbol", index, twips, help, tab);
}

QvText3* NewDocumentsFindText(QWidget* pane, int index, QRect twips, long help, int tab) {
    return NewSearchControl<QvText3>(pane, "qvtxt", index, twips, help, tab);
}

// The window becomes the QObject parent, so the pane is destroyed with it at the latest. Each
// connection uses the pane as its context and ends with the pane, which keeps the captured this
// valid.
QvDocumentsPane::QvDocumentsPane(QWidget* window, const DocumentsPaneControls& controls,
                                 const DocumentsPaneTexts& texts)
    : QObject(window), m_window(window), m_c(controls), m_texts(texts) {
    const auto optionClick = [this](QvOpt3* opt, Mode mode) {
        if (!opt)
            return;
        connect(opt, &QvControl::Click, this, [this, opt, mode] {
            // Only the option that is now on goes further. Without this test, an option switched
            // off in the loop below could start a listing of its own.
            if (!opt->Value())
                return;
            // The three options are one group: one on, the others off.
            for (QvOpt3* other : {m_c.all, m_c.byType, m_c.byText})
                if (other && other != opt && other->Value())
                    other->setValue(false);
            // While Load or BrowseFolder sets an option from code, its Click only adjusts the
            // enabled controls and leaves the list and the remembered search as they are.
            if (m_settingMode)
                EnableForMode();
            else
                OptionClick(mode);
        });
    };
    optionClick(m_c.all, All);
    optionClick(m_c.byType, ByType);
    optionClick(m_c.byText, ByText);
    if (m_c.type)
        connect(m_c.type, &QvControl::Click, this, [this] {
            // gbMainLoading also serves as a mute switch: MonthChange turns it on while it resets
            // the type, as TypeClick does for the month picker.
            if (!modMain::gbMainLoading)
                TypeClick();
        });
    if (m_c.month)
        connect(m_c.month, &QvControl::Change, this, [this] {
            if (!modMain::gbMainLoading)
                MonthChange();
        });
    if (m_c.folders)
        connect(m_c.folders, &QvControl::Click, this, [this] { FolderClick(); });
    if (m_c.findText) {
        // The property marks how the field shares the Escape key with the window. With WindowOnly
        // neither property is set, and the KeyDown handler below leaves the key untouched.
        if (m_texts.searchEscape == SearchEscape::Clears)
            m_c.findText->setProperty(modControls::kOwnsEscapeProperty, true);
        else if (m_texts.searchEscape == SearchEscape::AfterWindow)
            m_c.findText->setProperty(modControls::kEscapeAfterWindowProperty, true);
        connect(m_c.findText, &QvControl::KeyPress, this, [this](int16_t& ascii) {
            // The code arrives by reference, so setting it to 0 swallows the character. The test
            // for a positive value keeps 0 and negative codes from being turned into a QChar.
            if (ascii > 0 && m_texts.refusedSearchCharacters.contains(QChar(ascii))) {
                ascii = 0;
            } else if (ascii == modControls::vbKeyReturn) {
                // Return is consumed before the search starts, because Search may open a message
                // box.
                ascii = 0;
                Search();
            }
        });
        connect(m_c.findText, &QvControl::KeyDown, this, [this](int16_t& code, int16_t&) {
            if (code == modControls::vbKeyEscape && m_texts.searchEscape != SearchEscape::WindowOnly) {
                code = 0;
                Clear();
            }
        });
    }
    if (m_c.list) {
        // A double click follows the state of the Open button, so it does nothing while the button
        // is disabled or absent.
        connect(m_c.list, &QvControl::DblClick, this, [this] {
            if (m_c.open && m_c.open->isEnabled())
                Open();
        });
        // Return and Space do not ask the button; with no row selected, Open shows the selection
        // message instead.
        connect(m_c.list, &QvControl::KeyPress, this, [this](int16_t& ascii) {
            if (ascii == modControls::vbKeyReturn || ascii == modControls::vbKeySpace)
                Open();
        });
        connect(m_c.list, &QvControl::KeyUp, this, [this](int16_t& code, int16_t&) {
            // The Delete key works only while the remove button is enabled. Focus then goes back
            // to the list, if it can still take it, so that the keyboard can go on from there.
            if (code == modControls::vbKeyDelete && m_c.remove && m_c.remove->isEnabled()) {
                Delete();
                if (m_c.list->isEnabled() && m_c.list->isVisible())
                    m_c.list->setFocus();
            }
        });
        connect(m_c.list, &QvLV3::ColumnClick, this, [this](int column) { SortByColumn(column); });
        // The count names the documents listed: a row that a delete, a move or
        // a copy takes away or adds, here or from another list of the window,
        // changes it as a listing would.
        if (m_c.countLabel) {
            // The model of the inner view reports row changes whatever code caused them. After one
            // row is removed from a list of 7, the caption goes from "7 Doc&uments:" to "6
            // Doc&uments:".
            const QAbstractItemModel* rows = m_c.list->InnerView()->model();
            const auto recount = [this] {
                // Only once a listing wrote a count.
                if (modFileIO::IsDocumentCountCaption(m_c.countLabel->Caption()))
                    m_c.countLabel->setCaption(modFileIO::DocumentCountCaption(m_c.list->ListItemsCount()));
            };
            connect(rows, &QAbstractItemModel::rowsRemoved, this, recount);
            connect(rows, &QAbstractItemModel::rowsInserted, this, recount);
        }
    }
}

// Gives null when the window is gone or does not implement the interface, so each caller tests the
// result.
modFileIO::IDocumentSearchWindow* QvDocumentsPane::SearchWindow() const {
    return dynamic_cast<modFileIO::IDocumentSearchWindow*>(m_window.data());
}

bool QvDocumentsPane::Visible() const { return m_window && m_window->isVisible(); }

// Brings the controls to their starting state: an empty remembered search, filled folder and type
// lists, the current month and the option for all documents.
void QvDocumentsPane::Load() {
    if (m_c.list)
        modUI::SetDocumentListHeadings(*m_c.list);
    // An empty search is not the same as none: FolderClick and RepeatDocumentSearch do nothing
    // until the optional holds a value.
    if (auto* w = SearchWindow())
        w->DocumentSearchParams = DocumentSearch{};
    if (m_c.folders)
        modFileIO::FillDocumentFolderList(m_texts.rootFolder, *m_c.folders);
    if (m_c.type)
        modUI::FillDocumentTypeCombo(*m_c.type, m_texts.typeModule.isEmpty() ? m_texts.rootFolder : m_texts.typeModule);
    if (m_c.month)
        m_c.month->setValue(vb::Variant(vb::Today()));
    if (m_c.all) {
        // Muted, so that choosing the option does not list; EnableForMode after it also covers an
        // option that was already on or is absent.
        m_settingMode = true;
        m_c.all->setValue(true);
        m_settingMode = false;
    }
    EnableForMode();
}

// ByText is the fallback: it is also the answer when no option is on or the window has none.
QvDocumentsPane::Mode QvDocumentsPane::CurrentMode() const {
    if (m_c.all && m_c.all->Value())
        return All;
    if (m_c.byType && m_c.byType->Value())
        return ByType;
    return ByText;
}

// An option that is already on is left alone and nothing is listed; a caller that needs a fresh
// listing in that case must call OptionClick itself.
void QvDocumentsPane::SetMode(Mode mode) {
    QvOpt3* opt = mode == All ? m_c.all : mode == ByType ? m_c.byType : m_c.byText;
    if (opt && !opt->Value())
        opt->setValue(true);  // its Click lists
}

// The month and type belong to ByType, the text field and its two buttons to ByText; in All mode
// the five are disabled.
void QvDocumentsPane::EnableForMode() {
    const Mode mode = CurrentMode();
    Enable(m_c.month, mode == ByType);
    Enable(m_c.type, mode == ByType);
    Enable(m_c.findText, mode == ByText);
    Enable(m_c.search, mode == ByText);
    Enable(m_c.clear, mode == ByText);
}

// An empty argument means no filter of that kind. The search runs with remember on, so each call
// replaces the search that DoPreviousDocumentSearch would repeat.
void QvDocumentsPane::List(const QString& type, const QString& month, const QString& findText) {
    if (!m_c.list)
        return;
    vb::Hourglass busy;
    const QString folder = m_c.folders ? modFileIO::GetSelectedFolderName(*m_c.folders) : QString();
    modFileIO::SearchDocuments(m_window, *m_c.list, m_texts.rootFolder, folder, type, month, findText, m_c.countLabel,
                               true);
}

// ByText lists nothing yet, as the text is still to be typed and Search does the listing. ByType
// lists only if a type is already selected, which TypeClick checks.
void QvDocumentsPane::OptionClick(Mode mode) {
    if (mode == All)
        List(QString(), QString(), QString());
    else if (mode == ByType)
        TypeClick();
    EnableForMode();
}

void QvDocumentsPane::TypeClick() {
    if (!m_c.type || !modUI::IsDocumentTypeSelected(*m_c.type))
        return;
    QString month;
    if (m_c.month && m_texts.typeWithoutMonth) {
        // The picker goes back to the current month, though the listing takes every month.
        const bool was = modMain::gbMainLoading;
        modMain::gbMainLoading = true;  // its Change would list by month
        m_c.month->setValue(vb::Variant(vb::Today()));
        modMain::gbMainLoading = was;
    } else if (m_c.month) {
        month = vb::TextOf(m_c.month->Value());
    }
    // With typeWithoutMonth the month is still empty here, so documents of the type are listed for
    // all months.
    List(m_c.type->List(m_c.type->ListIndex()), month, QString());
}

// Lists by month, with the type handled in one of three ways: monthNeedsType refuses to list
// without one, monthResetsType moves the type list to its first entry and lists without a type,
// and otherwise a selected type narrows the listing further.
void QvDocumentsPane::MonthChange() {
    // An index below 0 is tested first, so List is not asked for an entry that does not exist. A
    // blank entry counts as no type.
    if (m_texts.monthNeedsType && m_c.type &&
        (m_c.type->ListIndex() < 0 || modValidation::IsBlank(m_c.type->List(m_c.type->ListIndex())))) {
        modValidation::ShowInvalidSelectionMsg(m_window, QStringLiteral("Document Type"), m_c.type);
        return;
    }
    const QString month = m_c.month ? vb::TextOf(m_c.month->Value()) : QString();
    QString type;
    if (m_c.type) {
        if (m_texts.monthResetsType) {
            // The index is set only if it would change and the list has an entry 0 to go to. The
            // local type stays empty in either case.
            if (m_c.type->ListIndex() != 0 && m_c.type->ListCount() > 0) {
                const bool was = modMain::gbMainLoading;
                modMain::gbMainLoading = true;  // its Click would list once more
                m_c.type->setListIndex(0);
                modMain::gbMainLoading = was;
            }
        } else if (modUI::IsDocumentTypeSelected(*m_c.type)) {
            type = m_c.type->List(m_c.type->ListIndex());
        }
    }
    List(type, month, QString());
}

void QvDocumentsPane::Search() {
    if (!m_c.findText)
        return;
    const QString text = m_c.findText->Text();
    // Text made only of blanks is refused just where blankSearchRefused is set; elsewhere three
    // blanks are searched for as typed.
    if (text.isEmpty() || (m_texts.blankSearchRefused && modValidation::IsBlank(text))) {
        // The refusal holds in any case, but the message and the focus change need a visible
        // window.
        if (Visible()) {
            // The window's own message and icon win where given; an empty text or a zero icon
            // selects the default.
            vb::MsgBox(!m_texts.emptySearchMessage.isEmpty()
                           ? m_texts.emptySearchMessage
                           : QStringLiteral("Invalid search string.") + kCrLf + kCrLf +
                                 QStringLiteral("An empty string is not allowed.") + kCrLf + kCrLf +
                                 QStringLiteral("Type a valid search string and try again.   ") + kCrLf + kCrLf,
                       m_texts.emptySearchIcon ? m_texts.emptySearchIcon : vb::vbExclamation);
            m_c.findText->setFocus();
        }
        return;
    }
    List(QString(), QString(), text);
}

// Lists the chosen folder without filters, even in a window that has no text field, and then
// empties the field.
void QvDocumentsPane::Clear() {
    List(QString(), QString(), QString());
    if (!m_c.findText)
        return;
    m_c.findText->setText(QString());
    // The next search is typed there: left on the Clear button, its letters
    // would act as access keys.
    if (m_c.findText->isVisible() && m_c.findText->isEnabled())
        m_c.findText->setFocus();
}

// Changes only the folder of the remembered search, so its type, month and text apply to the newly
// chosen folder too. The m_choosingFolder test stops the loop in which the repeated search selects
// a folder and that selection clicks again.
void QvDocumentsPane::FolderClick() {
    auto* w = SearchWindow();
    if (m_choosingFolder || !w || !w->DocumentSearchParams || !m_c.folders)
        return;
    w->DocumentSearchParams->folder = modFileIO::GetSelectedFolderName(*m_c.folders);
    DoPreviousDocumentSearch();
}

// The folder shown chosen is the one listed, and the one every command acts on.
// A search kept from an earlier opening names its folder, whose place in the
// list moves as folders come and go.
void QvDocumentsPane::ChooseSearchedFolder() {
    auto* w = SearchWindow();
    if (!w || !w->DocumentSearchParams || !m_c.folders || m_c.folders->ListCount() == 0)
        return;
    // A reference, so that clearing the name below changes the remembered search itself.
    QString& folder = w->DocumentSearchParams->folder;
    // Entry 0 stands for the root folder, which a search names with an empty string; the loop
    // therefore starts at 1. A folder found at position 3 gives entry 3, and a name no longer in
    // the list leaves -1.
    int entry = folder.isEmpty() ? 0 : -1;
    for (int i = 1; i < m_c.folders->ListCount() && entry < 0; ++i)
        if (m_c.folders->List(i) == folder)
            entry = i;
    // A vanished folder falls back to entry 0, and the name is cleared with it so that the listing
    // and the shown folder stay the same.
    if (entry < 0) {
        entry = 0;
        folder.clear();
    }
    if (m_c.folders->ListIndex() == entry)
        return;
    m_choosingFolder = true;  // its Click would list once more
    m_c.folders->setListIndex(entry);
    m_choosingFolder = false;
}

void QvDocumentsPane::DoPreviousDocumentSearch() {
    if (!m_c.list)
        return;
    ChooseSearchedFolder();
    // The row is kept by number, not by document. If row 5 was selected and the new list has 4
    // rows, the test below fails and the selection made by the search stays; with 5 or more, row 5
    // is selected again.
    const int row = m_c.list->ListIndex();
    modFileIO::RepeatDocumentSearch(m_window, *m_c.list, m_texts.rootFolder, m_c.countLabel);
    if (m_c.list->ListItemsCount() >= row)
        m_c.list->setListIndex(int16_t(row));
}

// Takes over a search saved as text and lists it. The result is false when the saved folder could
// not be kept: for a folder "Smith" that is gone, ChooseSearchedFolder has cleared the name, which
// then differs from the saved one. Text that holds no search leaves the remembered one in force
// and gives true.
bool QvDocumentsPane::RestoreSearch(const QString& stateText) {
    auto* w = SearchWindow();
    const std::optional<DocumentSearch> saved = modFileIO::DocumentSearchFromText(stateText);
    if (w && saved)
        w->DocumentSearchParams = saved;
    DoPreviousDocumentSearch();
    return !saved || (w && w->DocumentSearchParams && w->DocumentSearchParams->folder == saved->folder);
}

// Gives the selected row, or null after a message. It also gives null, without a message, when the
// list or the folder list is absent, so callers may use both once they have a row.
QTreeWidgetItem* QvDocumentsPane::SelectedOrWarn(const QString& itemName) {
    if (!m_c.list || !m_c.folders)
        return nullptr;
    QTreeWidgetItem* item = m_c.list->SelectedItem();
    if (!item) {
        modValidation::ShowInvalidSelectionMsg(m_window, itemName, m_c.list);
        // Row 1 is selected for the next try; the null item is still returned, so the present
        // command does not act on a row the user did not choose.
        if (m_c.list->ListItemsCount() > 0)
            m_c.list->setListIndex(1);
    }
    return item;
}

void QvDocumentsPane::Open() {
    QTreeWidgetItem* item = SelectedOrWarn();
    if (!item)
        return;
    // The adapter refers to the folder list and lives only for this call.
    QvListFolderList folders(*m_c.folders);
    modFileIO::ShowDocument(m_texts.rootFolder, m_texts.rootFolder, QvLV3::ItemKey(item), &folders);
}

void QvDocumentsPane::Delete() {
    // A window with its own deleteKind uses it twice: as the item name in the selection message
    // and as the first argument of the delete. Otherwise these are "Document" and the root folder.
    const bool ownKind = !m_texts.deleteKind.isEmpty();
    if (!SelectedOrWarn(ownKind ? m_texts.deleteKind : QStringLiteral("Document")))
        return;
    QvLV3DocumentList docs(*m_c.list);
    QvListFolderList folders(*m_c.folders);
    // Key and folder index are read before the delete, because afterwards the row may be gone and
    // the signal still has to name it.
    const QString key = QvLV3::ItemKey(m_c.list->SelectedItem());
    const int folder = m_c.folders->ListIndex();
    if (modFileIO::DeleteSavedDocument(ownKind ? m_texts.deleteKind : m_texts.rootFolder, QString(), QString(), &docs,
                                       &folders))
        emit DocumentDeleted(folder, key);
    // Runs whether or not something was deleted; a list that has become empty turns its buttons
    // off.
    UpdateFileButtonState();
}

void QvDocumentsPane::Edit() {
    if (!m_c.list || !m_c.folders)
        return;
    QvLV3DocumentList docs(*m_c.list);
    QvListFolderList folders(*m_c.folders);
    // No row is checked here; the list adapter is handed on, and the called routine works from it.
    modFileIO::EditSavedDocument(m_texts.rootFolder, m_texts.rootFolder, QString(), &docs, &folders);
}

void QvDocumentsPane::RenameSend() {
    if (!m_c.list || !m_c.folders)
        return;
    QvLV3DocumentList docs(*m_c.list);
    QvListFolderList folders(*m_c.folders);
    modFileIO::RenameOrSendDocument(m_texts.rootFolder, m_texts.rootFolder, folders, docs);
}

// Writes index pages for the rows now listed and opens them. Each early return comes before the
// pages are written, so an empty list or an unusable folder choice leaves no new pages behind.
void QvDocumentsPane::BrowseDocumentList() {
    if (!m_c.list || !m_c.folders)
        return;
    if (m_c.list->ListItemsCount() == 0) {
        if (Visible())
            vb::MsgBox(!m_texts.nothingToBrowseMessage.isEmpty()
                           ? m_texts.nothingToBrowseMessage
                           : QStringLiteral("Unable to navigate list.") + kCrLf + kCrLf +
                                 QStringLiteral("You do not have any files") + kCrLf + QStringLiteral("to navigate.") +
                                 kCrLf + kCrLf + QStringLiteral("To navigate your folder, add documents   ") + kCrLf +
                                 QStringLiteral("and try again.") + kCrLf + kCrLf,
                       m_texts.nothingToBrowseIcon ? m_texts.nothingToBrowseIcon : vb::vbInformation);
        return;
    }
    // A listed folder can lie under "Employee Documents" or be the root folder itself, so both are
    // ensured before a path is built.
    modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
    modFileIO::EnsureDataFolder(m_texts.rootFolder);
    const int folderIndex = m_c.folders->ListIndex();
    if (folderIndex < 0) {
        // A window that names a selection item gets the standard selection message; the others get
        // a message box, and only while visible.
        if (!m_texts.noFolderSelectionItem.isEmpty()) {
            modValidation::ShowInvalidSelectionMsg(m_window, m_texts.noFolderSelectionItem);
            return;
        }
        if (Visible())
            vb::MsgBox(!m_texts.noFolderMessage.isEmpty()
                           ? m_texts.noFolderMessage
                           : QStringLiteral("Unable to navigate list.") + kCrLf + kCrLf +
                                 QStringLiteral("Invalid folder selection.  Select a folder   ") + kCrLf +
                                 QStringLiteral("and try again.") + kCrLf + kCrLf +
                                 QStringLiteral("To navigate your folder, add documents") + kCrLf +
                                 QStringLiteral("and try again.") + kCrLf + kCrLf,
                       m_texts.noFolderIcon ? m_texts.noFolderIcon : vb::vbExclamation);
        return;
    }
    // The position is passed with the name, since entry 0 is the root folder and the later entries
    // are folders by name. An empty result ends the command without a message.
    const QString relative = modFileIO::RelativeFolderOfEntry(m_c.folders->List(folderIndex), folderIndex);
    if (relative.isEmpty())
        return;
    vb::Hourglass busy;
    const QString folderPath = modMain::gstrDataPath + QLatin1Char('/') + relative + QLatin1Char('/');
    const int row = m_c.list->ListIndex();
    QList<modFileIO::DocumentIndexRow> rows;
    // Rows count from 1, so the loop includes the last number. They are taken in list order, so
    // the pages follow the current filter and sorting.
    for (int i = 1; i <= m_c.list->ListItemsCount(); ++i)
        if (QTreeWidgetItem* item = m_c.list->ListItem(i))
            rows.append({item->text(0), QvLV3::ItemKey(item)});
    const QString frame = modFileIO::WriteDocumentIndexPages(m_texts.index, folderPath, rows);
    // An empty return from the page writer means there is nothing to show.
    if (!frame.isEmpty())
        modFileIO::ShowDocument(m_texts.rootFolder, relative, QStringLiteral("default.htm"));
    m_c.list->setListIndex(int16_t(row));
}

// Browses the whole folder whatever filter is on: it lists all documents, builds the pages from
// that list, and then puts back the option, the search and the row.
void QvDocumentsPane::BrowseFolder() {
    const Mode mode = CurrentMode();
    const int row = m_c.list ? m_c.list->ListIndex() : -1;
    auto* w = SearchWindow();
    // A copy is needed, because listing all documents overwrites the remembered search.
    const std::optional<DocumentSearch> saved = w ? w->DocumentSearchParams : std::nullopt;
    // SetMode would do nothing with the option already on, yet the list may be out of date, so the
    // listing is started directly.
    if (mode == All)
        OptionClick(All);
    else
        SetMode(All);
    BrowseDocumentList();
    // This must come before DoPreviousDocumentSearch at the end, which would otherwise repeat the
    // listing of all documents.
    if (w)
        w->DocumentSearchParams = saved;
    // Without the mute, the option's Click would list again and replace the search just put back.
    m_settingMode = true;
    if (QvOpt3* opt = mode == All ? m_c.all : mode == ByType ? m_c.byType : m_c.byText)
        opt->setValue(true);
    m_settingMode = false;
    EnableForMode();
    DoPreviousDocumentSearch();
    // DoPreviousDocumentSearch has kept the row of the full listing, so the row from before the
    // command is set again here, provided the list is long enough.
    if (m_c.list && m_c.list->ListItemsCount() >= row)
        m_c.list->setListIndex(int16_t(row));
}

void QvDocumentsPane::SortByColumn(int column) {
    if (m_c.list)
        modDataOps::SortListViewOnColumnClick(*m_c.list, column, 3);
}

// The five row commands need at least one row. For an empty list found by type or text, browsing
// the folder stays possible, as other documents may be in it; only an empty listing of all
// documents turns that button off.
void QvDocumentsPane::UpdateFileButtonState() {
    const bool has = m_c.list && m_c.list->ListItemsCount() != 0;
    for (QvCmd3* b : {m_c.open, m_c.remove, m_c.edit, m_c.browseList, m_c.renameSend})
        Enable(b, has);
    Enable(m_c.browseFolder, !(m_c.all && m_c.all->Value() && !has));
}
