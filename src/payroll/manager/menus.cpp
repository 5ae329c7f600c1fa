// The Payroll Manager's context menus (one a tab, each repeating the tab's
// buttons) and its list events: the right button, a heading click, Delete,
// double-click, Enter and Space.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "model/payroll/timesheetlist.h"
#include "platform/ui/modal.h"
#include "shell/sharedmenus.h"

#include <QMenu>
#include <set>

namespace modPaymentManager {

using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;

// Gives five panes their popup menus and sends list gestures to the same numbered commands the
// buttons run. BuildMenus stores the menus and their items in the window's members, and
// qvlv_MouseUp later picks one of those menus by the list's number, so BuildMenus has to run
// first. A menu item and a key press can end in the same command: item 111 and the Delete key on
// list 100 both lead to 108. The handlers for sorting, deleting and opening switch on the list's
// number, and a number they don't name does no such work.
void frmMDIPaymentManager::BuildMenus() {
    using modShell::AddMenuItem;
    const auto pane = [this](const QString& caption, const QString& name) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    // The number paired with a caption is the key under which the item is found in the array
    // afterwards, so fill has to run before route or RegisterPaneMenu asks for that item.
    const auto fill = [](QMenu* menu, modShell::MenuArray& items, const QList<QPair<int, const char*>>& list) {
        for (const auto& [i, c] : list)
            AddMenuItem(menu, items, i, QString::fromLatin1(c));
    };
    // Maps item numbers to command numbers. All the items given are routed, but only those also in
    // the mirrored set are added to links. For the journal, items 500, 502 and 503 get commands
    // 502, 500 and 501, while links receives the single pair of item 500 and command 502.
    const auto route = [this](modShell::MenuArray& items, const std::map<int, int>& commands,
                              std::vector<MenuLink>& links, const std::set<int>& mirrored) {
        for (const auto& [item, command] : commands) {
            RouteMenuItem(items[item], command);
            if (mirrored.count(item))
                links.push_back({items[item], command, false});
        }
    };

    mnuPayCheck = pane(QStringLiteral("Paycheck"), QStringLiteral("mnuPayCheck"));
    fill(mnuPayCheck, mnuChecks,
         {{100, "&Post Payment"}, {101, "-"}, {102, "&Void Payment"}, {103, "-"},
          {104, "&Add Supplemental Payment..."}, {105, "-"}, {106, "&Open Check As Web Page"},
          {107, "Save Check &As Web Page..."}, {108, "-"}, {109, "O&pen Document"}, {110, "&Edit Document..."},
          {111, "De&lete Document"}, {112, "-"}, {113, "What's This?"}});
    std::vector<MenuLink> links;
    // Menu item on the left, command on the right; the two number ranges overlap, so 102 is an
    // item in one pair and a command in another. Separators are left out, and so is item 113,
    // which goes to RegisterPaneMenu with the separator above it.
    const std::map<int, int> checks = {{100, 102}, {102, 105}, {104, 100}, {106, 103},
                                       {107, 104}, {109, 106}, {110, 107}, {111, 108}};
    route(mnuChecks, checks, links, {100, 102, 104, 106, 107, 109, 110, 111});
    RegisterPaneMenu(mnuPayCheck, links, mnuChecks[112], mnuChecks[113]);

    mnuTransactionJournal = pane(QStringLiteral("Journal"), QStringLiteral("mnuTransactionJournal"));
    fill(mnuTransactionJournal, mnuJournal,
         {{500, "Transaction &Details"}, {501, "-"}, {502, "&Open Journal As Web Page"},
          {503, "Save Journal &As Web Page..."}, {504, "-"}, {505, "What's This?"}});
    // One vector serves all the menus. Without emptying it here, the journal would be registered
    // with the paycheck menu's links as well.
    links.clear();
    route(mnuJournal, {{500, 502}, {502, 500}, {503, 501}}, links, {500});
    RegisterPaneMenu(mnuTransactionJournal, links, mnuJournal[504], mnuJournal[505]);

    mnuFinancialStatement = pane(QStringLiteral("Financial Statement"), QStringLiteral("mnuFinancialStatement"));
    fill(mnuFinancialStatement, mnuStatement,
         {{200, "&Open Statement As Web Page"}, {201, "Save Statement &As Web Page..."}, {202, "-"},
          {203, "&Reset Statement"}, {204, "-"}, {205, "What's This?"}});
    links.clear();
    // The empty set means these three items are routed to their commands but none is linked, so
    // this menu is registered with an empty links list.
    route(mnuStatement, {{200, 203}, {201, 202}, {203, 201}}, links, {});
    RegisterPaneMenu(mnuFinancialStatement, links, mnuStatement[204], mnuStatement[205]);

    mnuTimeSheets = pane(QStringLiteral("Time Sheet"), QStringLiteral("mnuTimeSheets"));
    fill(mnuTimeSheets, mnuTimeSheet,
         {{300, "Entry &Details"}, {301, "&Edit Time Sheet Entry..."}, {302, "&Delete Time Sheet Entry"},
          {303, "-"}, {304, "&Open Time Sheet As Web Page"}, {305, "Save Time Sheet &As Web Page..."},
          {306, "-"}, {307, "O&pen Document"}, {308, "Edi&t Document..."}, {309, "De&lete Document"},
          {310, "-"}, {311, "What's This?"}});
    links.clear();
    // Items 304 and 305, the two web page items, are routed but missing from the mirrored set, so
    // they get no link.
    route(mnuTimeSheet, {{300, 305}, {301, 306}, {302, 307}, {304, 300}, {305, 301}, {307, 302}, {308, 303}, {309, 304}},
          links, {300, 301, 302, 307, 308, 309});
    RegisterPaneMenu(mnuTimeSheets, links, mnuTimeSheet[310], mnuTimeSheet[311]);

    mnuDocuments = pane(QStringLiteral("Documents"), QStringLiteral("mnuDocuments"));
    fill(mnuDocuments, mnuDocs,
         {{0, "&All Documents"}, {1, "&Search By Type/Date"}, {2, "&Full-Text Search"}, {10, "-"},
          {400, "D&isplay Document"}, {401, "Rena&me/Send Document..."}, {402, "&Delete Document"},
          {403, "&Edit Document..."}, {404, "&Browse Document List"}, {405, "-"}, {406, "Bro&wse Folder"},
          {407, "-"}, {408, "What's This?"}});
    links.clear();
    route(mnuDocs, {{400, 404}, {401, 408}, {402, 405}, {403, 406}, {404, 407}, {406, 403}}, links,
          {400, 401, 402, 403, 404, 406});
    RegisterPaneMenu(mnuDocuments, links, mnuDocs[407], mnuDocs[408]);
    // Items 0 to 2 are not in the route table, because they choose a mode and run no command. The
    // item number is cast straight to QvDocumentsPane::Mode, so renumbering these items or
    // reordering that enum changes which mode they set.
    for (int i = 0; i < 3; ++i)
        connect(mnuDocs[i], &QAction::triggered, this, [this, i] {
            // Tested at each click, not when the menu is built, so the menu can be made before the
            // documents pane exists.
            if (!documents)
                return;
            documents->SetMode(QvDocumentsPane::Mode(i));
            // Focus follows the mode: the option button for 0, the type list for 1, the search
            // text for 2. The control is tested after SetMode has run, and one that is disabled or
            // hidden is passed over.
            QWidget* focus = i == 0 ? static_cast<QWidget*>(qvopt[400])
                             : i == 1 ? static_cast<QWidget*>(qvcbol[400])
                                      : static_cast<QWidget*>(qvtxt[400]);
            if (focus && focus->isEnabled() && focus->isVisible())
                focus->setFocus();
        });
}

QMenu* frmMDIPaymentManager::VisibleTabMenu() const { return PaneMenu(); }

void frmMDIPaymentManager::ShowContextMenu(QMenu* menu, int16_t button, float x, float y) {
    ShowPaneMenu(menu, button, QPointF(x, y));
}

void frmMDIPaymentManager::qvlv_MouseUp(int index, int16_t button, float x, float y) {
    QvLV3* list = qvlv.at(index);
    // Set before the switch, so a list without a menu still becomes the target, whichever mouse
    // button was released.
    WhatsThisTarget = list;
    QMenu* menu = nullptr;
    switch (index) {
    case 100: menu = mnuPayCheck; break;
    case 200: menu = mnuFinancialStatement; break;
    case 300:
    case 301: menu = mnuTimeSheets; break;
    case 400: menu = mnuDocuments; break;
    case 501: menu = mnuTransactionJournal; break;
    default: return;
    }
    // The point through the real parents, plus the margin of the list's frame
    // (twice that for the filed stubs and time sheets, in a frame of their own).
    const QPoint origin = list->mapTo(this, QPoint(0, 0));
    // The sum is in twips. With 15 twips to a pixel, list 100 starting 40 pixels in and clicked at
    // x = 150 gives 600 + 150 + 60 = 810.
    const float margin = index == 100 || index == 301 ? 60 : 30;
    ShowContextMenu(menu, button, PixelsToTwipsX(origin.x()) + x + margin, PixelsToTwipsY(origin.y()) + y + margin);
}

void frmMDIPaymentManager::qvlv_ColumnClick(int index, int column) {
    QvLV3* list = qvlv.at(index);
    if (index == 400)
        return;  // the documents pane sorts its own list
    vb::Hourglass busy;
    if (index == 200)
        return;
    const QvLV3::SortingRows sorting(*list);
    // Each click turns the direction round: 0 becomes 1, and anything else becomes 0. It is stored
    // on the list before any sorting, which is how asText gets it, having no order argument of its
    // own.
    const int16_t order = list->SortOrder() == 0 ? 1 : 0;
    list->setSortOrder(order);
    // Columns count from 1 and sort keys from 0, so a click on column 2 sorts by key 1. Sorted is
    // on only while the key is set and is left off afterwards.
    const auto asText = [list, column] {
        list->setSorted(true);
        list->setSortKey(int16_t(column - 1));
        list->setSorted(false);
    };
    switch (index) {
    case 100:
    case 301:
        // Column 3 holds dates, which would fall in the wrong order if compared as text. The 2
        // passed on is that same column counted from 0.
        if (column == 3)
            modDataOps::SortListViewByDate(*list, 2, order);
        else
            asText();
        return;
    case 300:
        modUI::SortReportList(*list, modProbDomainFinancial::TimeSheetColumns(), column, order);
        return;
    case 501:
        SortTransactionJournal(column);
        return;
    default:
        return;
    }
}

void frmMDIPaymentManager::qvlv_KeyUp(int index, int16_t keyCode) {
    if (keyCode != modControls::vbKeyDelete)
        return;
    QvLV3* list = qvlv.at(index);
    switch (index) {
    case 100:
        // The key obeys the button's state, so a document that can't be deleted by button can't be
        // deleted from the keyboard either.
        if (qvcmd[108]->isEnabled())
            qvcmd_click(108);
        break;
    case 300:
        // The entry's deletion asks first, whatever its button's state.
        DeleteTimeSheetEntry(list);
        break;
    case 301:
        if (qvcmd[304]->isEnabled())
            qvcmd_click(304);
        break;
    case 400:
        if (qvcmd[405]->isEnabled())
            qvcmd_click(405);
        break;
    default:
        break;
    }
    // Gives the keyboard back to the list after the command, which may have moved the focus. This
    // runs for lists the switch doesn't name too.
    if (list->isEnabled() && list->isVisible())
        list->setFocus();
}

void frmMDIPaymentManager::qvlv_DblClick(int index) {
    // Lists 100 and 301 go through their open document buttons and do nothing while those are
    // disabled. Lists 300 and 501 call their methods directly, with no button state consulted.
    switch (index) {
    case 100:
        if (qvcmd[106]->isEnabled())
            qvcmd_click(106);
        return;
    case 300:
        OpenTimeSheetEntry(QStringLiteral("View"), qvlv[300]);
        return;
    case 301:
        if (qvcmd[302]->isEnabled())
            qvcmd_click(302);
        return;
    case 501:
        ShowTransactionDetails(qvlv[501]);
        return;
    default:
        return;  // the documents list is the pane's
    }
}

void frmMDIPaymentManager::qvlv_KeyPress(int index, int16_t keyAscii) {
    // Enter and Space take the double-click's path, so its button checks hold here too, and on
    // list 400 they do nothing.
    if (keyAscii == modControls::vbKeyReturn || keyAscii == modControls::vbKeySpace)
        qvlv_DblClick(index);
}

} // namespace modPaymentManager
