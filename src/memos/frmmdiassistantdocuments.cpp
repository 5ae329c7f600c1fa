/*
 * Shows the documents in the assistant's own inbox folder and lets the user open, delete or browse
 * them. The three options lead to SelectListingMode, and a listing by type, month or text ends in
 * ListInboxDocuments, which records its filters in LastSearch, refills qvlv and has
 * UpdateDocumentButtons bring the buttons and menus into line. Menu and pop-up items go through
 * MenuCommand to the same options and to qvcmd_click. DoPreviousDocumentSearch replays LastSearch
 * after browsing the folder and when a saved state is restored. While m_loading is true, the type
 * and month controls can be filled without starting a listing.
 */
#include "memos/frmmdiassistantdocuments.h"

#include "controls/menukeys.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "documents/doccommands.h"
#include "documents/docindex.h"
#include "documents/docsearch.h"
#include "documents/ui/docsearchui.h"
#include "core/textfiles.h"
#include "documents/ui/listadapters.h"
#include "model/memos/maildomain.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/frmmdimain.h"
#include "shell/placeholdermodule.h"
#include "shell/sharedmenus.h"

#include <QMenu>
#include <QTreeWidgetItem>
#include <stdexcept>

using modUI::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The menu rows: item index, the Inbox menu's caption, the popup's caption, the button it runs.
struct MenuRow {
    int index;
    const char* menu;
    const char* popup;
    // -1 marks a row without a button: MenuCommand has nothing to press for it, and
    // UpdateDocumentButtons leaves its enabled state alone.
    int button;
};
// Item index and button number differ in the last two rows (item 402 runs button 407, item 403
// runs button 405), so go through this table and never pass an item index to qvcmd_click directly.
const MenuRow kMenuRows[] = {
    {0, "&All Documents", "&All Documents", -1},
    {1, "&Search By Type/Date", "&Search By Type/Date", -1},
    {2, "&Full-Text Search", "&Full-Text Search", -1},
    {3, "-", "-", -1},
    {400, "D&isplay Document", "D&isplay Document", 400},
    {401, "&Delete Document", "&Delete Document", 401},
    {402, "&Navigate Document List", "&Browse Document List", 407},
    {403, "Navigate In&box", "Browse In&box", 405},
};

// The order matters: the window state saves the chosen type as its position in this list, so a
// type inserted in the middle shifts saved choices. "All Types" is also compared by text in
// ListInboxDocuments, where it means no type filter.
const QStringList kTypes{QStringLiteral("All Types"),   QStringLiteral("Memos"),          QStringLiteral("Training Manuals"),
                         QStringLiteral("Time Sheets"), QStringLiteral("Check Stubs"),    QStringLiteral("Employee Lists"),
                         QStringLiteral("Evaluations")};

// Takes True or False in either case, and -1 or 0. Other text throws, even "1", so that a damaged
// state line is refused instead of being read as False.
bool ParseBool(const QString& text) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1"))
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    throw std::runtime_error("not a Boolean");
}

// The whole text must be a number: "3" gives 3, while "3x" or an empty text throws.
int ParseInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::runtime_error("not a number");
    return value;
}
} // namespace

// Builds the controls, then the menus and handlers, and fills in the starting values last.
// m_loading starts out true, so filling the type list and the month does not list documents before
// the window is ready.
frmMDIAssistantDocuments::frmMDIAssistantDocuments(QWidget* parent)
    : QvAssistantWindow(QStringLiteral("frmMDIAssistantDocuments"), 4, parent) {
    auto* date = new QvLabel3(this);
    date->setObjectName(QStringLiteral("qvlbl(0)"));
    date->setAutoSize(true);
    date->setFontBold(true);
    date->setForeColor(0x0000FF);
    date->move(TwipsRect(5640, 80, 0, 0).topLeft());
    qvlbl[0] = date;
    AddPopupSource(date);

    const auto option = [this](int index, const QString& caption, const QString& tip, QRect place) {
        auto* o = new QvOpt3(fra);
        o->setObjectName(QStringLiteral("qvopt(%1)").arg(index));
        o->setCaption(caption);
        o->setToolTipText(tip);
        o->setGeometry(place);
        o->setShowWhatsThisMenu(false);
        qvopt[index] = o;
        AddPopupSource(o);
        connect(o, &QvControl::Click, this, [this, o, index] {
            // An option that has just been switched off must not start a listing of its own.
            if (!o->Value())
                return;
            // The options are kept exclusive here by hand, because the saved state and
            // BrowseAllInboxDocuments read their values to learn the current mode.
            for (auto& [i, other] : qvopt)
                if (other != o && other->Value())
                    other->setValue(false);
            SelectListingMode(index);
        });
    };
    option(400, QStringLiteral("&All Documents"), QStringLiteral("List all"), TwipsRect(240, 240, 1695, 255));
    option(401, QStringLiteral("Sea&rch By Type and Date"), QStringLiteral("List by type and date"),
           TwipsRect(240, 795, 2655, 375));
    qvcbol = new QvCboList3(fra);
    qvcbol->setObjectName(QStringLiteral("qvcbol(400)"));
    qvcbol->setGeometry(TwipsRect(480, 1200, 3015, 375));
    qvcbol->setShowWhatsThisMenu(false);
    qvcbol->setEnabled(false);
    qvdt = new QvDT3(fra);
    qvdt->setObjectName(QStringLiteral("qvdt(400)"));
    qvdt->setTag(QStringLiteral("cdt"));
    qvdt->setDateFormat(3);
    qvdt->setCustomFormat(QStringLiteral("MMMM yyyy"));
    qvdt->setToolTipText(QStringLiteral("Document dates"));
    qvdt->setGeometry(TwipsRect(450, 1680, 2655, 370));
    qvdt->setShowWhatsThisMenu(false);
    AddPopupSource(qvdt);
    option(402, QStringLiteral("Search for Te&xt"), QStringLiteral("Full-text search"), TwipsRect(240, 2325, 1815, 255));
    qvtxt = new QvText3(fra);
    qvtxt->setObjectName(QStringLiteral("qvtxt(400)"));
    qvtxt->setGeometry(TwipsRect(480, 2580, 2175, 375));
    qvtxt->setEnabled(false);
    // Esc asks to close the window first; the listing resets when it stays.
    qvtxt->setProperty(modControls::kEscapeAfterWindowProperty, true);

    const std::tuple<int, const char*, const char*, QRect> buttons[] = {
        {403, "S&earch", "Start search", TwipsRect(480, 3015, 1815, 420)},
        {404, "Rese&t", "Reset search", TwipsRect(480, 3495, 1455, 420)},
        {400, "&Open", "Open document", TwipsRect(3600, 1680, 1455, 420)},
        {401, "De&lete", "Delete document", TwipsRect(3240, 2205, 1815, 420)},
        {407, "&Browse List", "Browse list index", TwipsRect(2880, 2730, 2175, 420)},
        {405, "Browse &Folder", "Browse folder index", TwipsRect(2520, 3255, 2535, 420)},
    };
    for (const auto& [index, caption, tip, place] : buttons) {
        auto* b = new QvCmd3(fra);
        b->setObjectName(QStringLiteral("qvcmd(%1)").arg(index));
        b->setCaption(QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(tip));
        b->setContainerToolTipText(QString::fromLatin1(tip));
        b->setGeometry(place);
        qvcmd[index] = b;
        AddPopupSource(b);
        // A lambda cannot capture a structured binding before C++20, so the index is copied into a
        // plain int.
        const int i = index;
        connect(b, &QvControl::Click, this, [this, i] { qvcmd_click(i); });
    }
    qvcmd[404]->setFontUnderline(true);
    qvcmd[403]->setEnabledState(false);
    qvcmd[404]->setEnabledState(false);

    qvlbl[400] = new QvLabel3(fra);
    qvlbl[400]->setObjectName(QStringLiteral("qvlbl(400)"));
    qvlbl[400]->setCaption(QStringLiteral("Doc&uments:"));
    qvlbl[400]->setAutoSize(true);
    qvlbl[400]->setShowWhatsThisMenu(false);
    qvlbl[400]->move(TwipsRect(5140, 60, 0, 0).topLeft());
    AddPopupSource(qvlbl[400]);
    qvlv = new QvLV3(fra);
    qvlv->setObjectName(QStringLiteral("qvlv(400)"));
    qvlv->setGeometry(TwipsRect(5160, 360, 2835, 3855));
    qvlv->setFullRowSelect(true);
    qvlv->setHideSelection(false);
    qvlv->setLabelEdit(1);
    qvlv->setShowWhatsThisMenu(false);
    AddPopupSource(qvlv);

    int tab = 2;  // after the band's help (0) and title (1) buttons
    // This list sets the Tab order, whatever order the controls were created in: its fourteen
    // entries take 2 to 15. The "Documents:" label comes just before qvlv so that its hot key
    // leads to the list.
    for (QWidget* w : QList<QWidget*>{qvopt[400], qvopt[401], qvcbol, qvdt, qvopt[402], qvtxt, qvcmd[403], qvcmd[404],
                                      qvcmd[400], qvcmd[401], qvcmd[407], qvcmd[405], qvlbl[400], qvlv})
        modControls::SetControlTabIndex(w, tab++);

    // The frame menus must exist before their items are changed below. The count tests skip an
    // item that was not built instead of using a null action.
    BuildFrameMenus();
    if (mnuWindow.count(4))
        mnuWindow[4]->setEnabled(false);
    if (mnuTools.count(30))
        mnuTools[30]->setText(QStringLiteral("&Calculator"));
    QMenu* own = modShell::AddOwnMenu(this, QStringLiteral("&Inbox"), QStringLiteral("mnuInboxMenu"));
    for (const MenuRow& row : kMenuRows) {
        QAction* a = modShell::AddMenuItem(own, mnuInbox, row.index, QString::fromLatin1(row.menu));
        const int i = row.index;
        // The separator is connected too, which does no harm: MenuCommand(3) finds a row whose
        // button is -1 and does nothing.
        connect(a, &QAction::triggered, this, [this, i] { MenuCommand(i); });
    }

    connect(qvcbol, &QvControl::Click, this, [this] {
        // A new type lists without the month, so an earlier month filter is dropped until the date
        // is changed again.
        if (!m_loading)
            TypeOrMonthListing(false);
    });
    connect(qvdt, &QvControl::Change, this, [this] {
        if (!m_loading)
            TypeOrMonthListing(true);
    });
    connect(qvtxt, &QvControl::KeyPress, this, [this](int16_t& ascii) {
        // These characters are refused because "'" separates the parts of LastSearch; setting
        // ascii to 0 swallows the key. Return is swallowed as well and starts the search.
        if (ascii == '\'' || ascii == '`' || ascii == '|') {
            ascii = 0;
        } else if (ascii == modControls::vbKeyReturn) {
            ascii = 0;
            qvcmd_click(403);
        }
    });
    // Pasted text loses the characters the keyboard refuses: the search is kept in "'"-separated state values.
    connect(qvtxt, &QvControl::Change, this, [this] {
        QString text = qvtxt->Text();
        // The text is written back just when something has to go, so a Change raised by setText
        // finds nothing more to remove and the handler cannot loop.
        if (text.contains(QLatin1Char('\'')) || text.contains(QLatin1Char('`')) || text.contains(QLatin1Char('|'))) {
            text.remove(QLatin1Char('\'')).remove(QLatin1Char('`')).remove(QLatin1Char('|'));
            qvtxt->setText(text);
        }
    });
    connect(qvtxt, &QvControl::KeyDown, this, [this](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyEscape) {
            code = 0;
            qvcmd_click(404);
        }
    });
    connect(qvlv, &QvControl::DblClick, this, [this] {
        if (qvcmd[400]->isEnabled())
            qvcmd_click(400);
    });
    connect(qvlv, &QvControl::KeyPress, this, [this](int16_t& ascii) {
        // There is no test of the Open button here: with no row selected, qvcmd_click shows its
        // selection message.
        if (ascii == modControls::vbKeyReturn || ascii == modControls::vbKeySpace)
            qvcmd_click(400);
    });
    connect(qvlv, &QvControl::KeyUp, this, [this](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyDelete && qvcmd[401]->isEnabled()) {
            qvcmd_click(401);
            // Deleting can move the focus away from the list, so it is put back for the next key,
            // provided the list can still take it.
            if (qvlv->isVisible() && qvlv->isEnabled())
                qvlv->setFocus();
        }
    });
    connect(qvlv, &QvLV3::ColumnClick, this, [this](int column) { modDataOps::SortListViewOnColumnClick(*qvlv, column, 3); });
    modControls::EndRolloversOnMouseMove(this, {qvlv, qvcmd[400], qvcmd[401], qvcmd[403], qvcmd[404], qvcmd[405],
                                                qvcmd[407]});
    qvcbol->setProperty("StatusText", QStringLiteral("Document types"));
    qvtxt->setProperty("StatusText", QStringLiteral("Full-text search string"));
    qvlv->setProperty("StatusText", QStringLiteral("Document list"));

    // Load: the date, the columns, the types and the month; then every document.
    qvlbl[0]->setCaption(vb::Format(vb::Variant(vb::Today()), QStringLiteral("Long Date")));
    modUI::SetDocumentListHeadings(*qvlv);
    for (const QString& type : kTypes)
        qvcbol->AddItem(type);
    qvcbol->setListIndex(0);
    qvdt->setValue(vb::Variant(vb::Now()));
    // The starting values are in place, so from here on a change of type or month by the user
    // lists again.
    m_loading = false;
    qvopt[400]->setValue(true);
    // Called outright, so that the first listing and the enabled states do not depend on a Click
    // from the line above.
    SelectListingMode(400);
    UpdateFont();
}

// The user name becomes one part of a path, so names holding a separator, an empty name, "." and
// ".." give an empty result. Callers take that as "no inbox" and touch no folder. A user "User1"
// gives "Employee Documents/User1 Inbox".
QString frmMDIAssistantDocuments::InboxFolder() {
    // Always an assistant's inbox: while Emulating the current user is the assistant.
    if (modMain::gstrCurrentUser.contains(QLatin1Char('/')) || modMain::gstrCurrentUser.contains(QLatin1Char('\\')) ||
        modMain::gstrCurrentUser.isEmpty() || modMain::gstrCurrentUser == QLatin1String(".") ||
        modMain::gstrCurrentUser == QLatin1String(".."))
        return QString();
    return QStringLiteral("Employee Documents/") + modMain::gstrCurrentUser + QStringLiteral(" Inbox");
}

// ---- Listings ----

void frmMDIAssistantDocuments::SelectListingMode(int index) {
    // Modes 400 and 401 list at once. Mode 402 just opens the text box and its two buttons; the
    // rows already shown stay until Search or Reset is pressed.
    const bool byType = index == 401, byText = index == 402;
    if (index == 400)
        ListInboxDocuments(QString(), QString(), QString());
    if (byType) {
        // Enabled ahead of the listing, because TypeOrMonthListing may hand this control to the
        // message about a missing type.
        qvcbol->setEnabled(true);
        TypeOrMonthListing(false);
    }
    qvcbol->setEnabled(byType);
    qvdt->setEnabled(byType);
    qvtxt->setEnabled(byText);
    qvcmd[403]->setEnabledState(byText);
    qvcmd[404]->setEnabledState(byText);
}

void frmMDIAssistantDocuments::TypeOrMonthListing(bool withMonth) {
    // A type must be chosen before either kind of listing. Without withMonth the month is passed
    // as empty text, which means no month filter.
    if (qvcbol->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document Type"), qvcbol);
        return;
    }
    fra->update();
    ListInboxDocuments(qvcbol->List(qvcbol->ListIndex()), withMonth ? vb::TextOf(qvdt->Value()) : QString(), QString());
}

// An empty argument means that filter is not applied. The steps run in a fixed order: record the
// search, empty the list, fill it, then set the caption, selection, sorting and buttons, which
// depend on the new rows.
void frmMDIAssistantDocuments::ListInboxDocuments(const QString& type, const QString& month, const QString& findText) {
    vb::Hourglass busy;
    const QString monthText = modFileIO::NormalizeMonthFilter(month);
    const QString typeText = type.compare(QLatin1String("All Types"), Qt::CaseInsensitive) == 0 ? QString() : type;
    // The normalised values are stored, so a replay through DoPreviousDocumentSearch gives the
    // same listing. Type Memos with a month gives "Memos'mm/yyyy''", and "All Types" with nothing
    // else gives "'''".
    LastSearch = typeText + QLatin1Char('\'') + monthText + QLatin1Char('\'') + findText + QLatin1Char('\'');
    modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
    // Emptied before the folder is checked, so a user without an inbox folder sees an empty list
    // and not the rows of the listing before.
    qvlv->Reset();
    const QString folder = InboxFolder();
    if (!folder.isEmpty()) {
        modFileIO::EnsureDataFolder(folder);
        const auto rows = modFileIO::FindDocuments(folder, modFileIO::DocumentSearch{QString(), typeText, monthText, findText});
        QList<QvLV3::Entry> entries;
        // The key travels with the row and is what ShowDocument later gets to find the document.
        // The date is the second value after the name, which makes it column 2 for the sort below.
        for (const modFileIO::DocumentRow& row : rows)
            entries.append({row.name, {row.description, row.date}, row.key});
        qvlv->AddEntries(entries);
    }
    qvlbl[400]->setCaption(modFileIO::DocumentCountCaption(qvlv->ListItemsCount()));
    if (qvlv->ListItemsCount() > 1)
        qvlv->setListIndex(1);
    modDataOps::SortListViewByDate(*qvlv, 2, 0);
    // Last, because the buttons are set from the number of rows now in the list.
    UpdateDocumentButtons();
}

// The selection is kept by position, not by document: if the rows have changed, the same row
// number can hold another document. When the new list is shorter than that number, the selection
// made by the listing stays.
void frmMDIAssistantDocuments::DoPreviousDocumentSearch() {
    const int row = qvlv->ListIndex();
    if (!LastSearch.isEmpty()) {
        // "Memos'mm/yyyy''" splits into "Memos", "mm/yyyy" and two empty parts; the third part is
        // the search text. This works because the text box keeps "'" out of the search text.
        // value() gives an empty string for a part that is not there.
        const QStringList parts = LastSearch.split(QLatin1Char('\''));
        ListInboxDocuments(parts.value(0), parts.value(1), parts.value(2));
    }
    if (row <= qvlv->ListItemsCount())
        qvlv->setListIndex(int16_t(row));
}

// Call this after a change to the rows or the mode. The buttons are set first, since the menu
// items copy their state from them.
void frmMDIAssistantDocuments::UpdateDocumentButtons() {
    const bool rows = qvlv->ListItemsCount() != 0;
    for (int b : {400, 401, 407})
        if (qvcmd[b]->isEnabled() != rows)
            qvcmd[b]->setEnabledState(rows);
    // Browse Folder is disabled in one case: All Documents is on and the list is empty, so there
    // is nothing in the folder to browse. In the other modes an empty list may be due to the
    // filter, so the button stays enabled.
    const bool folder = !(qvopt[400]->Value() && !rows);
    if (qvcmd[405]->isEnabled() != folder)
        qvcmd[405]->setEnabledState(folder);
    for (const MenuRow& row : kMenuRows) {
        if (row.button < 0)
            continue;
        const bool on = qvcmd[row.button]->isEnabled();
        // The count tests matter because this also runs while the window is being built, when the
        // pop-up items may not have been added yet.
        if (mnuInbox.count(row.index))
            mnuInbox[row.index]->setEnabled(on);
        if (mnuInboxPopup.count(row.index))
            mnuInboxPopup[row.index]->setEnabled(on);
    }
}

// ---- Commands ----

void frmMDIAssistantDocuments::MenuCommand(int index) {
    // Items 0 to 2 stand for the options 400 to 402, so item 1 turns on option 401. The option's
    // Click handler does the listing.
    if (index >= 0 && index <= 2) {
        qvopt[400 + index]->setValue(true);
        return;
    }
    // The other items press the button of their row: item 402 ends in qvcmd_click(407).
    for (const MenuRow& row : kMenuRows)
        if (row.index == index && row.button >= 0)
            qvcmd_click(row.button);
}

void frmMDIAssistantDocuments::qvcmd_click(int index) {
    const QString folder = InboxFolder();
    switch (index) {
    case 400:
    case 401: {
        QTreeWidgetItem* item = qvlv->SelectedItem();
        if (!item) {
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document"), qvlv);
            // The first row is selected after the message, so that a second try has a document to
            // work on. Rows count from 1.
            if (qvlv->ListItemsCount() > 0)
                qvlv->setListIndex(1);
            return;
        }
        if (folder.isEmpty())
            return;
        if (index == 400) {
            modFileIO::ShowDocument(QStringLiteral("Assistant"), folder, QvLV3::ItemKey(item));
        } else {
            // Open needs just the key of the selected row, while Delete is given the list itself
            // through this adapter.
            QvLV3DocumentList docs(*qvlv);
            modFileIO::DeleteSavedDocument(QStringLiteral("Assistant"), folder, QString(), &docs);
            // The count follows the list, so it never counts a deleted document.
            qvlbl[400]->setCaption(modFileIO::DocumentCountCaption(qvlv->ListItemsCount()));
            UpdateDocumentButtons();
        }
        break;
    }
    case 403:
        if (qvtxt->Text().isEmpty()) {
            // The message and the focus are for a window on screen; a hidden one simply does no
            // search.
            if (isVisible()) {
                vb::MsgBox(QStringLiteral("Invalid search string.") + kCrLf + kCrLf +
                               QStringLiteral("An empty string is not allowed.") + kCrLf + kCrLf +
                               QStringLiteral("Type a search string and try again.   ") + kCrLf + kCrLf,
                           vb::vbExclamation);
                qvtxt->setFocus();
            }
            return;
        }
        // A text search covers the whole inbox: type and month are left empty, whatever those
        // controls show.
        ListInboxDocuments(QString(), QString(), qvtxt->Text());
        break;
    case 404:
        // Reset lists everything but leaves the text option on, so the user can type a new search
        // straight away.
        ListInboxDocuments(QString(), QString(), QString());
        qvtxt->setText(QString());
        break;
    case 405: BrowseAllInboxDocuments(); break;
    case 407: BrowseDocumentList(); break;
    default: break;
    }
}

// Writes index pages for the rows now in the list, in their present order, and opens them. A
// filtered list therefore gives a filtered index; BrowseAllInboxDocuments lists the full inbox
// first to get a complete one.
void frmMDIAssistantDocuments::BrowseDocumentList() {
    if (qvlv->ListItemsCount() == 0) {
        if (isVisible())
            vb::MsgBox(QStringLiteral("Unable to navigate list.") + kCrLf + kCrLf +
                           QStringLiteral("You currently do not have any   ") + kCrLf +
                           QStringLiteral("documents to navigate.") + kCrLf + kCrLf,
                       vb::vbInformation);
        return;
    }
    modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
    const QString folder = InboxFolder();
    if (folder.isEmpty())
        return;
    vb::Hourglass busy;
    const int row = qvlv->ListIndex();
    modFileIO::EnsureDataFolder(folder);
    QList<modFileIO::DocumentIndexRow> rows;
    // List rows count from 1, so the loop runs up to and including the count.
    for (int i = 1; i <= qvlv->ListItemsCount(); ++i)
        if (QTreeWidgetItem* item = qvlv->ListItem(i))
            rows.append({item->text(0), QvLV3::ItemKey(item)});
    modFileIO::DocumentIndexTexts texts;
    texts.title = QStringLiteral("Inbox Document Index");
    texts.styleKind = QStringLiteral("assistantindex");
    texts.frameTitle = modMain::gstrCurrentUser + QStringLiteral(" Documents");
    texts.relativeBody = true;
    texts.indexHead.breakAfterStyles = true;
    texts.tableBeforeHeading = true;
    texts.tableAttributes = QStringLiteral("cellpadding=0 cellspacing=0");
    texts.frameHead.breakAfterHtmlHead = true;
    texts.frameHead.breakAfterStyles = true;
    texts.bodySourceAttribute = QStringLiteral("SRC");
    const QString frame =
        modFileIO::WriteDocumentIndexPages(texts, modMain::gstrDataPath + QLatin1Char('/') + folder + QLatin1Char('/'), rows);
    // An empty result means there is no frame page to show, so nothing is opened.
    if (!frame.isEmpty())
        modFileIO::ShowDocument(QStringLiteral("Assistant"), folder, QStringLiteral("default.htm"));
    qvlv->setListIndex(int16_t(row));
}

// Switches to the full listing, browses it, then brings back the mode, search and row the user
// had. These three are saved first because the listing in between overwrites them.
void frmMDIAssistantDocuments::BrowseAllInboxDocuments() {
    const int mode = qvopt[400]->Value() ? 400 : qvopt[401]->Value() ? 401 : 402;
    const int row = qvlv->ListIndex();
    const QString saved = LastSearch;
    // With All Documents already on, turning it on again would change nothing, so the listing is
    // refreshed directly.
    if (mode == 400)
        SelectListingMode(400);
    else
        qvopt[400]->setValue(true);
    BrowseDocumentList();
    qvopt[mode]->setValue(true);
    // Must follow the line above: going back to mode 401 lists by type alone and leaves "Memos'''"
    // in LastSearch, which would lose the month. The saved text is put back and then replayed.
    LastSearch = saved;
    DoPreviousDocumentSearch();
    // The replay kept the row that was selected after browsing, so the user's own row is set once
    // more, if the list is long enough.
    if (row <= qvlv->ListItemsCount())
        qvlv->setListIndex(int16_t(row));
}

// ---- Frame pieces ----

void frmMDIAssistantDocuments::AddPopupItems(QMenu* popup) {
    // The items are stored under the same indexes as those of the Inbox menu, which lets
    // UpdateDocumentButtons set both from one table row. The separator, row 3, gets no handler.
    for (const MenuRow& row : kMenuRows) {
        QAction* a = modShell::AddMenuItem(popup, mnuInboxPopup, row.index, QString::fromLatin1(row.popup));
        const int i = row.index;
        if (row.index != 3)
            connect(a, &QAction::triggered, this, [this, i] { MenuCommand(i); });
    }
}

void frmMDIAssistantDocuments::UpdatePopupItems() {
    UpdateDocumentButtons();
    // The three listing choices have no button to follow and are available even when the list is
    // empty. The items are used without a test, so AddPopupItems must have run before.
    for (int i = 0; i <= 2; ++i)
        mnuInboxPopup[i]->setEnabled(true);
}

void frmMDIAssistantDocuments::UpdateFont() {
    QvAssistantWindow::UpdateFont();
    // Set after the base class has restyled the window, so that the date keeps its own size.
    qvlbl[0]->setFontSize(8.5F);
}

QStringList frmMDIAssistantDocuments::OwnStateValues() const {
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    // The order is a contract with ApplyOwnState, which reads these eight values as fields 1 to 8;
    // field 0 is not one of them. Change both methods together.
    return {flag(qvopt.at(400)->Value()),
            flag(qvopt.at(401)->Value()),
            flag(qvopt.at(402)->Value()),
            vb::TextOf(qvdt->Value()),
            QString::number(qvcbol->ListIndex()),
            modUI::StateRowValue(qvlv), // the message by its file, wherever the next listing puts it
            qvtxt->Text(),
            LastSearch};
}

// Expects the eight values of OwnStateValues in fields 1 to 8, hence at least nine fields. The
// numbers, flags and month are parsed before a control is touched, so a bad one throws with the
// window unchanged.
void frmMDIAssistantDocuments::ApplyOwnState(const QStringList& fields) {
    if (fields.size() < 9)
        throw std::runtime_error("too few values");
    const int type = ParseInt(fields[5]);
    const bool all = ParseBool(fields[1]), byType = ParseBool(fields[2]), byText = ParseBool(fields[3]);
    const auto month = vb::ParseDate(fields[4]);
    if (!month)
        throw std::runtime_error("month");
    // Type and text go in before the options, because turning on the type option lists by the type
    // that is selected at that moment.
    qvcbol->setListIndex(int16_t(type));
    qvtxt->setText(fields[7]);
    if (all)
        qvopt[400]->setValue(true);
    if (byType)
        qvopt[401]->setValue(true);
    if (byText)
        qvopt[402]->setValue(true);
    // Set after the options, whose listings overwrite LastSearch, and then replayed to bring back
    // the saved filters.
    LastSearch = fields[8];
    DoPreviousDocumentSearch();
    m_loading = true;  // the month is put back; the replayed listing stands
    qvdt->setValue(vb::Variant(*month));
    m_loading = false;
    // Last of all, since the replay above refills the list and sets a row of its own.
    modUI::SelectStateRow(*qvlv, fields[6]);
}

void frmMDIAssistantDocuments::LayoutContent(int w, int h) {
    // The list takes the space that is left, with a margin of 57 twips at the right and 90 below:
    // for w = 10000 the width is 4783, and 5160 + 4783 = 9943.
    qvlv->setGeometry(TwipsRect(5160, 360, w - 5217, h - 450));
}

void frmMDIAssistantDocuments::AfterLayout(int) {
    // The date label stands left of the help button, measured from the frame's width.
    const int w = int(modControls::PixelsToTwipsX(fra->width()));
    // The label sizes itself to its text, so its width is read afresh. With a frame of 8000 twips
    // and a label of 2000 it starts at 5520 and ends 480 short of the edge.
    const int labelWidth = int(modControls::PixelsToTwipsX(qvlbl[0]->width()));
    qvlbl[0]->move(TwipsRect(w - labelWidth - 480, 80, 0, 0).topLeft());
}

const QWidget* frmMDIAssistantDocuments::MouseMoveSpare() const {
    return qvcbol;
}
