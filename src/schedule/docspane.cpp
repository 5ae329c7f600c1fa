// The Schedule Documents pane: the window's controls bound to the shared documents pane.
#include "schedule/frmmdischedule.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"

namespace modSchedule {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

// Creates the controls in fra[3] and gathers them in c for the shared documents pane. The same
// controls are also entered in the window's own indexed arrays, so they can be reached either way.
// The documents pane is created last, when every pointer in c that this method sets has been
// filled.
void frmMDISchedule::BuildDocumentsPane() {
    QWidget* pane = fra[3];
    DocumentsPaneControls c;
    c.all = AddPaneOption(pane, 400, QStringLiteral("&All Documents"), QStringLiteral("List all in folder"),
                          QRect(240, 180, 1695, 375), 10033, 51);
    // The doubled ampersand shows as a single one in the caption; the one before "By" marks the
    // access key.
    c.byType = AddPaneOption(pane, 401, QStringLiteral("Search &By Type && Date:"),
                             QStringLiteral("List by date and assistant"), QRect(240, 720, 2415, 375), 10034, 52);
    c.month = NewDocumentsMonthPicker(pane, 400, QRect(450, 1200, 2340, 375), 10035, 53);
    SetStatusText(c.month, QString());
    // Its right button pops the pane's menu, which offers What's This for it.
    c.month->setShowWhatsThisMenu(false);
    // The handler holds the control's pointer itself, not c, because c is a local that is gone
    // when this method returns.
    connect(c.month, &QvControl::MouseUp, this, [this, month = c.month](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(month, b, x, y);
    });
    qvdt[400] = c.month;
    c.type = NewDocumentsTypeList(pane, 400, QRect(480, 1680, 2295, 375), 10036, 54);
    SetStatusText(c.type, QStringLiteral("Document types"));
    qvcbol[400] = c.type;
    c.byText = AddPaneOption(pane, 402, QStringLiteral("Search for Te&xt"), QStringLiteral("Full-text search"),
                             QRect(240, 2280, 1695, 360), 10037, 55);
    c.findText = NewDocumentsFindText(pane, 400, QRect(480, 2640, 2775, 375), 10038, 56);
    SetStatusText(c.findText, QStringLiteral("Full-text search string"));
    qvtxt[400] = c.findText;

    AddButtons(pane, {
                         {403, "Sea&rch", "Start search", {480, 3015, 2775, 420}, 10039, 57},
                         {404, "Clear", "Clear search", {480, 3510, 1695, 420}, 10040, 58},
                         {400, "&Open", "Open document", {2880, 300, 2175, 420}, 10041, 59},
                         {408, "Re&name/Send...", "Rename/move document...", {3000, 765, 2055, 420}, 10042, 60},
                         {401, "De&lete", "Delete document", {3120, 1230, 1935, 420}, 10043, 61},
                         {402, "Ed&it...", "Edit document...", {3240, 1704, 1815, 420}, 10044, 62},
                         {407, "Browse Lis&t", "Browse list index", {3360, 2175, 1695, 420}, 10045, 63},
                         {405, "Bro&wse Folder", "Browse folder index", {3480, 2640, 1575, 420}, 10046, 64},
                     });
    qvcmd[407]->setFontUnderline(true);
    // The buttons exist in qvcmd only after AddButtons, so their pointers are collected here. The
    // index decides which command a button gets: 403 searches, 404 clears, 401 deletes.
    c.search = qvcmd[403];
    c.clear = qvcmd[404];
    c.open = qvcmd[400];
    c.remove = qvcmd[401];
    c.edit = qvcmd[402];
    c.renameSend = qvcmd[408];
    c.browseList = qvcmd[407];
    c.browseFolder = qvcmd[405];

    // Creates each label at the pane's corner. The folders label is moved straight away, while the
    // documents label is left there by this method.
    const auto label = [this, pane](int index, const QString& caption, long help) {
        return AddLabel(pane, index, caption, QPoint(0, 0), help);
    };
    label(401, QStringLiteral("&Folders:"), 10047)->move(TwipsToPixelsX(5140), TwipsToPixelsY(60));
    c.countLabel = label(400, QStringLiteral("Docu&ments:"), 10048);
    qvlst = new QvList3(pane);
    qvlst->setObjectName(QStringLiteral("qvlst"));
    qvlst->resize(TwipsToPixelsX(1500), TwipsToPixelsY(1455));
    qvlst->setWhatsThisHelpId(10047);
    qvlst->setTabIndex(65);
    SetStatusText(qvlst, QStringLiteral("Folder list"), false);
    // The documents' menu, which offers What's This for the control, is the only one.
    qvlst->setShowWhatsThisMenu(false);
    // Reads qvlst through the window when the event comes, unlike the month and document list
    // handlers, which hold their own pointers.
    connect(qvlst, &QvControl::MouseUp, this, [this](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(qvlst, b, x, y);
    });
    c.folders = qvlst;
    c.list = new QvLV3(pane);
    c.list->setObjectName(QStringLiteral("qvlv(400)"));
    c.list->setTabIndex(66);
    // The labels were made before the lists they name, so the buddies can be set only now that
    // both lists exist.
    qvlbl[401]->setBuddy(qvlst);
    c.countLabel->setBuddy(c.list);
    SetStatusText(c.list, QStringLiteral("Document list"));
    c.list->setShowWhatsThisMenu(false);
    connect(c.list, &QvControl::MouseUp, this, [this, list = c.list](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(list, b, x, y);
    });
    qvlv[400] = c.list;

    // What sets this window's documents apart from other users of the shared pane: its root
    // folder, the title and name of its index, and the month option.
    DocumentsPaneTexts texts;
    texts.rootFolder = QStringLiteral("Schedule");
    texts.index = {QStringLiteral("Schedule Documents Index"), QStringLiteral("scheduleindex")};
    texts.monthResetsType = true;
    // Must stay after all assignments to c and texts, since both are handed over here.
    documents = new QvDocumentsPane(this, c, texts);
}

} // namespace modSchedule
