/*
 * Lays out the documents page in the window's frame 3 and hands its working parts to a shared
 * documents pane. The constructor creates the controls, registers them in the window's tables by
 * index and collects pointers to them in one structure, then adds a set of texts and switches that
 * adapt the pane to recruitment. After that the pane does the searching, listing and browsing, and
 * the methods here mostly forward to it. The form letter box and its two buttons stay outside the
 * pane, so Load fills that box itself. Construction must come before Load and the forwarding
 * calls, which use the pane unchecked.
 */
#include "recruiting/window/documentstab.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "documents/doccommands.h"
#include "documents/ui/documentspane.h"
#include "documents/ui/listadapters.h"
#include "platform/msgbox.h"
#include "recruiting/window/frmmdirecruit.h"
#include "recruiting/window/tabkit.h"

namespace modRecruiting {

using modShell::TwipsRect;

// The order matters: controls first, then the structure c filled from them, then the texts, and
// the pane last, because it is given both. A control added for the pane has to be registered and
// put in c before the pane is created.
RecruitDocumentsTab::RecruitDocumentsTab(frmMDIRecruit& window) : w(window) {
    QWidget* pane = w.fra.at(3);
    DocumentsPaneControls c;
    // Makes one option button, with the same words as tooltip and status text, files it in the
    // window under its index and returns it so that the caller can also pass it to the pane.
    const auto option = [this, pane](int index, const QString& caption, const QString& tip, QRect place, long help,
                                     int tab) {
        auto* o = PlaceControl(new QvOpt3(pane), QStringLiteral("qvopt(%1)").arg(index), place, help, tab);
        o->setCaption(caption);
        o->setToolTipText(tip);
        w.SetStatusText(o, tip);
        w.RouteMouseUp(o);
        w.qvopt[index] = o;
        return o;
    };
    c.all = option(400, QStringLiteral("&All Documents"), QStringLiteral("List all in folder"), {240, 180, 1695, 255},
                   14049, 61);
    // The doubled ampersand shows as a plain "&", while the single one makes B the access key.
    c.byType = option(401, QStringLiteral("Search &By Type && Date"), QStringLiteral("List by type and date"),
                      {240, 480, 2415, 375}, 14050, 62);
    c.type = PlaceControl(new QvCboList3(pane), QStringLiteral("qvcbol(400)"), {480, 880, 1935, 405}, 14051, 63);
    w.SetStatusText(c.type, QStringLiteral("Document types"));
    w.RouteMouseUp(c.type);
    w.qvcbol[400] = c.type;
    c.month = PlaceControl(new QvDT3(pane), QStringLiteral("qvdt(400)"), {450, 1300, 2010, 375}, 14052, 64);
    c.month->setDateFormat(3);
    // Month and year without a day, since the search filters by whole months.
    c.month->setCustomFormat(QStringLiteral("MMMM yyyy"));
    w.SetStatusText(c.month, QString());
    w.RouteMouseUp(c.month);
    w.qvdt[400] = c.month;
    c.byText = option(402, QStringLiteral("Search for Te&xt"), QStringLiteral("Full-text search"), {240, 1770, 1815, 255},
                      14053, 65);
    c.findText = PlaceControl(new QvText3(pane), QStringLiteral("qvtxt(400)"), {480, 2060, 2760, 375}, 14054, 66);
    w.SetStatusText(c.findText, QStringLiteral("Full-text search string"));
    w.qvtxt[400] = c.findText;
    // The buttons from 404 on form a staircase: each left edge moves right by 120 as the width
    // shrinks by 120, so the right edges meet at 5055 (2880 + 2175, 3000 + 2055, down to 3480 +
    // 1575), just short of the folder list at 5160. Change left and width together to keep that
    // edge.
    w.AddButtons(pane, {
                           {401, "Search", "Start search", {480, 2430, 1335, 420}, 14055, 67},
                           {402, "Clear", "Reset search", {1935, 2430, 1335, 420}, 14056, 68},
                           {404, "&Open", "Open document", {2880, 180, 2175, 420}, 14057, 72},
                           {408, "Re&name/Send...", "Rename/move document...", {3000, 675, 2055, 420}, 14058, 73},
                           {405, "De&lete", "Delete document", {3120, 1170, 1935, 420}, 14059, 74},
                           {406, "Edit...", "Edit document...", {3240, 1656, 1815, 420}, 14060, 75},
                           {407, "&Browse List", "Browse list index", {3360, 2145, 1695, 420}, 14061, 76},
                           {403, "Bro&wse Folder", "Browse folder index", {3480, 2640, 1575, 420}, 14062, 77},
                       });
    w.AddLabel(pane, 402, QStringLiteral("Sample Form Letters:"), {240, 2860, 1875, 240}, 14066);
    auto* letters = PlaceControl(new QvCboList3(pane), QStringLiteral("qvcbol(401)"), {240, 3145, 3375, 375}, 14066, 69);
    w.SetStatusText(letters, QStringLiteral("Form letters"));
    w.RouteMouseUp(letters);
    w.qvcbol[401] = letters;
    w.AddButtons(pane, {
                           {409, "&Edit...", "Edit form letter...", {240, 3535, 1335, 420}, 14067, 70},
                           {410, "&Open As Web Page", "Open form letter as Web page", {1575, 3540, 2055, 420}, 14068, 71},
                       });
    // AddButtons files the buttons by index, so they are fetched back here, after it has run.
    // Indexes 409 and 410 are left out because they serve the form letters, not the pane.
    c.search = w.qvcmd.at(401);
    c.clear = w.qvcmd.at(402);
    c.open = w.qvcmd.at(404);
    c.remove = w.qvcmd.at(405);
    c.edit = w.qvcmd.at(406);
    c.renameSend = w.qvcmd.at(408);
    c.browseList = w.qvcmd.at(407);
    c.browseFolder = w.qvcmd.at(403);
    QvLabel3* foldersLabel = w.AddLabel(pane, 401, QStringLiteral("&Folders:"), {5130, 60, 735, 240}, 14063);
    c.countLabel = w.AddLabel(pane, 400, QStringLiteral("Docu&ments:"), {5130, 1845, 1065, 240}, 14064);
    // The folder list is held as a single pointer in the window, not in a table by index like the
    // other controls.
    w.qvlst = PlaceControl(new QvList3(pane), QStringLiteral("qvlst"), {5160, 360, 2655, 1455}, 14063, 78);
    w.SetStatusText(w.qvlst, QStringLiteral("Folder list"), false);
    w.RouteMouseUp(w.qvlst);
    c.folders = w.qvlst;
    foldersLabel->setBuddy(w.qvlst);
    c.list = PlaceControl(new QvLV3(pane), QStringLiteral("qvlv(400)"), {5160, 2160, 2715, 2055}, 14064, 80);
    w.SetStatusText(c.list, QStringLiteral("Documents list"));
    w.RouteMouseUp(c.list);
    w.qvlv[400] = c.list;
    c.countLabel->setBuddy(c.list);

    DocumentsPaneTexts texts;
    texts.rootFolder = QStringLiteral("Recruitment");
    texts.index.title = QStringLiteral("Recruitment Documents Index");
    texts.index.styleKind = QStringLiteral("recruitmentindex");
    texts.index.frameTitle = QStringLiteral("Recruitment Documents");
    texts.index.relativeBody = true;
    texts.index.indexHead.breakAfterHtmlHead = true;
    texts.index.indexHead.breakAfterStyles = true;
    texts.index.frameHead.breakAfterHtmlHead = true;
    texts.index.numberEnd = QStringLiteral(".");
    // The month filters together with the type chosen; a type chosen lists every month.
    texts.monthResetsType = false;
    texts.typeWithoutMonth = true;
    // The search box takes Enter alone: Esc there asks to close the window.
    texts.searchEscape = SearchEscape::WindowOnly;
    texts.emptySearchMessage = QStringLiteral("Invalid search string.\r\n\r\nAn empty string is not permitted.\r\n\r\n"
                                              "Type a valid search string and try again.   \r\n\r\n");
    texts.emptySearchIcon = vb::vbCritical;
    texts.nothingToBrowseMessage = QStringLiteral("Unable to navigate list.\r\n\r\nYou do not have any files to navigate.   \r\n\r\n"
                                                  "To navigate your folder, add documents\r\nand try again.\r\n\r\n");
    texts.noFolderMessage = QStringLiteral("Unable to navigate list.\r\n\r\nInvalid folder selection.  Select a folder   \r\n"
                                           "and try again.\r\n\r\n");
    // Created once all the pointers in c are set; the window keeps the result, and the other
    // methods of this tab go through it.
    w.documents = new QvDocumentsPane(&w, c, texts);
    // The filed job documents lose a row only when its file in the "Recruitment" folder is gone.
    QObject::connect(w.documents, &QvDocumentsPane::DocumentDeleted, &w, [this](int folderIndex, const QString& key) {
        // An index of 1 or more means another folder, whose deletions leave the filed list as it
        // is; index 0 goes on.
        if (folderIndex > 0)
            return;
        // List 500 is not made here. It is looked up when a deletion is reported, so it need not
        // exist while this constructor runs. The adapter lets the shared removal routine work on
        // that list view, finding the row by the deleted document's key.
        QvLV3DocumentList filed(*w.qvlv.at(500));
        modFileIO::RemoveListViewItemByKey(filed, key);
    });
}

// Clearing the letters before adding them keeps a second load from doubling the entries.
void RecruitDocumentsTab::Load() {
    w.documents->Load();
    QvCboList3* letters = w.qvcbol.at(401);
    letters->Clear();
    for (const char* caption : {"Letter of Employment", "Rejection With Potential", "Rejection"})
        letters->AddItem(QString::fromLatin1(caption));
    // Selects the first letter, so the box starts with a choice for its Edit and Open buttons.
    letters->setListIndex(0);
}

void RecruitDocumentsTab::BrowseDocumentList() { w.documents->BrowseDocumentList(); }

// Browses the folder itself, whereas BrowseDocumentList goes through the documents now listed.
void RecruitDocumentsTab::BrowseAllFolderDocuments() { w.documents->BrowseFolder(); }

void RecruitDocumentsTab::TypeClick() { w.documents->TypeClick(); }

void RecruitDocumentsTab::UpdateButtons() {
    // Does nothing while the window has no pane, so a button update arriving that early is
    // harmless.
    if (w.documents)
        w.documents->UpdateFileButtonState();
}

} // namespace modRecruiting
