// The Routine Documents tab: the window's controls bound to the shared documents pane.
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "platform/msgbox.h"

namespace modRoutines {

void frmMDIRoutineManager::BuildDocumentsPane() {
    QWidget* pane = fra[5];
    DocumentsPaneControls c;
    c.all = AddPaneOption(pane, 500, QStringLiteral("&All Documents"), QStringLiteral("List all in folder"),
                          QRect(240, 180, 1695, 375), 16500, 70);
    c.byType = AddPaneOption(pane, 501, QStringLiteral("&Search By Type && Date"),
                             QStringLiteral("List by type and date"), QRect(240, 720, 2415, 375), 16501, 71);
    c.month = NewDocumentsMonthPicker(pane, 500, QRect(450, 1200, 2340, 375), 16502, 72);
    SetStatusText(c.month, QString());
    // The documents' menu, which offers What's This for the control, is the only one.
    c.month->setShowWhatsThisMenu(false);
    connect(c.month, &QvControl::MouseUp, this, [this, dt = c.month](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(dt, b, x, y);
    });
    qvdt[500] = c.month;
    c.type = NewDocumentsTypeList(pane, 500, QRect(480, 1680, 2295, 375), 16503, 73);
    SetStatusText(c.type, QStringLiteral("Document types"));
    qvcbol[500] = c.type;
    c.byText = AddPaneOption(pane, 502, QStringLiteral("Search for Te&xt"), QStringLiteral("Full-text search"),
                             QRect(240, 2280, 1695, 360), 16504, 74);
    c.findText = NewDocumentsFindText(pane, 500, QRect(480, 2640, 2775, 375), 16505, 75);
    SetStatusText(c.findText, QStringLiteral("Full-text search string"));
    qvtxt[500] = c.findText;
    // "|" separates the state file's values: the search text never holds one.
    connect(c.findText, &QvControl::KeyPress, this, [](int16_t& ascii) {
        if (ascii == '|') {
            ascii = 0;
            vb::Beep();
        }
    });

    AddButtons(pane, {
                         {501, "S&earch", "Start search", {480, 3015, 2775, 420}, 15501, 76},
                         {502, "Clear", "Clear search", {480, 3510, 1695, 420}, 15502, 77},
                         {504, "&Open", "Open document", {2880, 300, 2175, 420}, 15504, 78},
                         {508, "&Rename/Send...", "Rename/move document...", {3000, 765, 2055, 420}, 15508, 79},
                         {505, "Dele&te", "Delete document", {3120, 1230, 1935, 420}, 15505, 80},
                         {506, "Ed&it...", "Edit document...", {3240, 1704, 1815, 420}, 15506, 81},
                         {507, "&Browse List", "Browse list index", {3360, 2175, 1695, 420}, 15507, 82},
                         {503, "Bro&wse Folder", "Browse folder index", {3480, 2640, 1575, 420}, 15503, 83},
                     });
    c.search = qvcmd[501];
    c.clear = qvcmd[502];
    c.open = qvcmd[504];
    c.remove = qvcmd[505];
    c.edit = qvcmd[506];
    c.renameSend = qvcmd[508];
    c.browseList = qvcmd[507];
    c.browseFolder = qvcmd[503];

    QvLabel3* foldersLabel = AddLabel(pane, 501, QStringLiteral("Fol&ders:"), QPoint(5140, 60), 16506);
    c.countLabel = AddLabel(pane, 500, QStringLiteral("Docu&ments:"), QPoint(5140, 2000), 16507);
    QvList3* folders = AddList(pane, 500, QRect(5160, 345, 1500, 1455), 16506, 84);
    SetStatusText(folders, QStringLiteral("Folder list"));
    c.folders = folders;
    foldersLabel->setBuddy(folders);
    c.list = new QvLV3(pane);
    c.list->setObjectName(QStringLiteral("qvlv(500)"));
    c.list->setWhatsThisHelpId(16507);
    c.list->setTabIndex(85);
    c.countLabel->setBuddy(c.list);
    SetStatusText(c.list, QStringLiteral("Document list"));
    c.list->setShowWhatsThisMenu(false);
    connect(c.list, &QvControl::MouseUp, this, [this, list = c.list](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(list, b, x, y);
    });
    qvlv[500] = c.list;

    DocumentsPaneTexts texts;
    texts.rootFolder = QStringLiteral("Routines");
    texts.index.title = QStringLiteral("Routines Documents Index");
    texts.index.heading = QStringLiteral("Routine Documents Index");
    texts.index.styleKind = QStringLiteral("routinesindex");
    texts.index.frameTitle = QStringLiteral("Routines Documents");
    // "<html><head>" follows the DOCTYPE directly on both pages; the frame
    // page's head is its title and style rules alone, and its body frame
    // names the first document by its own name.
    texts.index.indexHead.breakAfterDoctype = false;
    texts.index.indexHead.breakAfterStyles = true;
    texts.index.frameHead = {.breakAfterDoctype = false, .metaTags = false, .breakAfterTitle = false};
    texts.index.relativeBody = true;
    texts.index.numberEnd = QStringLiteral(".");
    texts.monthResetsType = false;
    texts.typeWithoutMonth = true;
    texts.monthNeedsType = true;
    // Esc asks to close the window, as anywhere in it; the search clears when it stays.
    texts.searchEscape = SearchEscape::AfterWindow;
    // The bar is refused above, with a beep; any other character may be searched for.
    texts.refusedSearchCharacters.clear();
    texts.emptySearchMessage = QStringLiteral("Invalid search string.\r\n\r\nType a search string and try again.  \r\n\r\n");
    texts.nothingToBrowseMessage = QStringLiteral("Unable to navigate list.\r\n\r\nYou do not have any files to navigate.   \r\n\r\n"
                                                  "To navigate your folder, add documents\r\nand try again.\r\n\r\n");
    documents = new QvDocumentsPane(this, c, texts);
}

} // namespace modRoutines
