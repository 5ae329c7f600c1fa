/*
 * Builds and drives a window of six tabs for routines, their categories, preferred schedules,
 * worksheets, a session journal and documents. The constructor makes the menus, the panes and the
 * two tab objects, then the numbered commands, and ends with Load, which fills the lists and then
 * runs the click handlers by hand. Buttons and menu items meet in the same command numbers, while
 * list clicks and date changes go through the qvcbol_Click, qvlst_Click and qvdt handlers. Two
 * flags keep code from setting off those handlers: IsLoading while lists are filled and
 * m_settingDates while dates are set. StateValues and RestoreState share one order of fields, so a
 * change in one needs the same change in the other.
 */
#include "routines/frmmdiroutinemanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/dataops.h"
#include "core/statefiles.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/reportlist.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "documents/ui/docsearchui.h"
#include "employees/employeeforms.h"
#include "model/routines/routinejournal.h"
#include "model/schedule/routinelibrary.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "routines/worksheetstab.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"
#include "shell/activecontrol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace modRoutines {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::QvManagerWindow;
using modShell::TwipsRect;

// The order of the steps matters: the menus must exist before the panes that name them, the
// controls before the tab objects that receive this window, and everything before Load, which uses
// the lists, the documents pane and the worksheet tab.
frmMDIRoutineManager::frmMDIRoutineManager(QWidget* parent)
    : QvManagerWindow(QStringLiteral("frmMDIRoutineManager"), 1,
                      QvManagerWindow::Config{.helpContextBase = 15000,
                                              .heightOffset = 1760,
                                              .headerIndex = 7,
                                              .helpIndex = 6,
                                              .noPaneHelpTopic = QStringLiteral("UsingRoutineManager.htm"),
                                              .iconId = 1001},
                      parent) {
    BuildMasterFrame(QStringLiteral("Ro&utine Manager "), QStringLiteral("Routine Manager Options"),
                     {{QStringLiteral("&Journal"), QStringLiteral("Routine Journal")},
                      {QStringLiteral("&List"), QStringLiteral("Master Routines List")},
                      {QStringLiteral("&Categories"), QStringLiteral("Routine Categories")},
                      {QStringLiteral("Pre&fs"), QStringLiteral("Assistant Preferred Routines")},
                      {QStringLiteral("&Wrkshts"), QStringLiteral("Needs Assessment Worksheets")},
                      {QStringLiteral("&Docs"), QStringLiteral("Routine Documents")}},
                     QStringLiteral("Help Using Routine Manager"), &mnuRoutines2, QStringLiteral("mnuRoutinesMain2"));
    NumberPaneBar(100);
    // Six tabs share the bar that holds four elsewhere.
    for (int i = 0; i < 6; ++i)
        qvcmd[i]->resize(TwipsToPixelsX(1095), qvcmd[i]->height());
    BuildMenus();
    const QStringList titles = {QStringLiteral("-   Routine Journal (List of Login Sessions)"),
                                QStringLiteral("-   Master Routines List"),
                                QStringLiteral("-   Routine Categories"),
                                QStringLiteral("-   Preferred Routines for Each Attendant"),
                                QStringLiteral("-   Needs Assessment Worksheets"),
                                QStringLiteral("-   Routine Documents Folder")};
    const QStringList pages = {QStringLiteral("UsingRoutineManagerJournal.htm"),
                               QStringLiteral("UsingRoutineManagerList.htm"),
                               QStringLiteral("UsingRoutineManagerCategories.htm"),
                               QStringLiteral("UsingRoutineManagerDefaults.htm"),
                               QStringLiteral("UsingRoutineManagerWorksheets.htm"),
                               QStringLiteral("UsingRoutineManagerDocuments.htm")};
    // Position is the tab number, in step with the titles, the help pages and the captions given
    // to BuildMasterFrame: entry 0 is the journal and entry 5 the documents. The pointers are
    // copied here, so BuildMenus has to have run.
    QMenu* menus[6] = {mnuJournalList, mnuMasterList, mnuCategoryList, mnuDefaultsList, mnuWorksheet, mnuDocuments};
    for (int i = 0; i < 6; ++i) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fra(%1)").arg(i));
        frame->hide();
        fra[i] = frame;
        AddPane(i, {frame, titles[i], pages[i], menus[i], 10 * (i + 1)});
    }
    // Runs before the panes add their own buttons to qvcmd, so it reaches the bar's buttons and no
    // others: button 6 gets 15016. The buttons of the Documents tab bring their own ids, such as
    // 15501 for button 501.
    for (auto& [i, b] : qvcmd)
        SetHelpId(b, 15010 + i);
    BuildJournalPane();
    BuildMasterListPane();
    BuildCategoriesPane();
    BuildPreferredPane();
    BuildWorksheetPane();
    BuildDocumentsPane();
    lstSort = new QListWidget(this);
    lstSort->setObjectName(QStringLiteral("lstSort"));
    lstSort->hide();
    // The tabs' own objects, once the window's controls exist.
    m_journalTab = JournalTabs() ? JournalTabs()(*this) : MakeJournalStandIn(*this);
    // A registered factory supplies the worksheet tab; with none registered a fallback object
    // takes its place, so the commands can call m_worksheetTab without asking which kind it is.
    m_worksheetTab = WorksheetTabs() ? WorksheetTabs()(*this) : MakeWorksheetStandIn(*this);
    qvWrkSht = m_worksheetTab->Grid();
    if (qvWrkSht) {
        qvWrkSht->setParent(fra[4]);
        if (qvWrkSht->objectName().isEmpty())
            qvWrkSht->setObjectName(QStringLiteral("qvWrkSht"));
        // After the tab's buttons; a TabIndex of 0 would name no control in the
        // state file, and the grid would never get the focus back.
        modControls::SetControlTabIndex(qvWrkSht, 68);
        // Qt hides a widget when its parent is changed, so the grid has to be shown again after
        // the move into the frame.
        qvWrkSht->show();
        // Given as a function, not a text, because the answer changes as the worksheet does.
        // Having no saved worksheet chosen comes first: such a worksheet reads as unsaved whether
        // or not it would validate.
        SetStatusText(qvWrkSht, [this]() -> QString {
            if (qvcbol[400]->ListIndex() < 0)
                return QStringLiteral("Worksheet unsaved");
            return m_worksheetTab->IsWorksheetValid() ? QStringLiteral("Worksheet valid")
                                                      : QStringLiteral("Worksheet invalid");
        });
    }
    BuildCommands();
    FinishBuilding();
    // Last, because it calls documents->Load and may open a worksheet through the worksheet tab;
    // both must be in place by then.
    Load();
}

frmMDIRoutineManager::~frmMDIRoutineManager() {
    // The grid belongs to the worksheet tab's object as much as to the frame:
    // let the object go first while the grid still stands.
    m_worksheetTab.reset();
    m_journalTab.reset();
}

// ---- Building blocks ----

namespace {
// A program control of a tab: named "kind(index)", placed in twips, with its
// What's This help and tab index.
template <class Control>
Control* NewTabControl(QWidget* parent, const char* kind, int index, QRect twips, long help, int tab) {
    auto* control = new Control(parent);
    control->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kind)).arg(index));
    control->setGeometry(TwipsRect(twips));
    control->setWhatsThisHelpId(help);
    control->setTabIndex(tab);
    return control;
}
} // namespace

// The index serves three times: in the object name, as the key in qvlst and as the argument of the
// click handler. A list made with 200 is "qvlst(200)" and its click arrives as qvlst_Click(200).
QvList3* frmMDIRoutineManager::AddList(QWidget* parent, int index, QRect twips, long help, int tab) {
    auto* l = NewTabControl<QvList3>(parent, "qvlst", index, twips, help, tab);
    connect(l, &QvControl::Click, this, [this, index] { qvlst_Click(index); });
    RouteMouse(l);
    qvlst[index] = l;
    return l;
}

QvCboList3* frmMDIRoutineManager::AddCombo(QWidget* parent, int index, QRect twips, long help, int tab) {
    auto* c = NewTabControl<QvCboList3>(parent, "qvcbol", index, twips, help, tab);
    connect(c, &QvControl::Click, this, [this, index] { qvcbol_Click(index); });
    RouteMouse(c);
    qvcbol[index] = c;
    return c;
}

// Unlike the lists and combos, the memo does not go through RouteMouse: it is locked against
// typing, keeps its own menu setting and reports mouse movement alone, which ends the rollover of
// other controls.
QvTextMultiline3* frmMDIRoutineManager::AddMemo(QWidget* parent, int index, QRect twips, long help, int tab) {
    auto* t = NewTabControl<QvTextMultiline3>(parent, "qvtxtm", index, twips, help, tab);
    t->setLocked(true);
    connect(t, &QvControl::MouseMove, this, [this, t](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(t); });
    qvtxtm[index] = t;
    return t;
}

void frmMDIRoutineManager::RouteMouse(QvControl* control) {
    // The tab's menu, which offers What's This for the control, is the only one.
    control->setShowWhatsThisMenu(false);
    connect(control, &QvControl::MouseUp, this, [this, control](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(control, b, x, y);
    });
    // Moving onto one control has to end the highlight another still shows.
    connect(control, &QvControl::MouseMove, this,
            [this, control](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(control); });
}

// Picks the menu for a right click and notes in WhatsThisTarget which control its What's This item
// will explain. Types not listed here are left to the base class; other buttons than the right one
// do nothing.
void frmMDIRoutineManager::ControlMouseUp(QWidget* control, int16_t button, float x, float y) {
    if (button != modControls::vbRightButton || !control)
        return;
    const QString type = modControls::ControlTypeName(control);
    const bool frame = IsFrame(control);
    if (!frame && type != QLatin1String("qvList3") && type != QLatin1String("qvLV3") &&
        type != QLatin1String("qvLabel3") && type != QLatin1String("qvCmd3") && type != QLatin1String("qvDT3")) {
        QvManagerWindow::ControlMouseUp(control, button, x, y);
        return;
    }
    QMenu* menu = PaneMenu();
    if (frame) {
        // A click on the bare frame has no control to explain, and a target left over from an
        // earlier click must not be used.
        WhatsThisTarget = nullptr;
    } else if (type == QLatin1String("qvList3") || type == QLatin1String("qvLabel3")) {
        WhatsThisTarget = control;
    } else if (type == QLatin1String("qvLV3")) {
        WhatsThisTarget = control;
        // The two known list views name their menus directly instead of relying on the shown pane;
        // another list view would keep the pane's menu.
        menu = control == qvlv[500] ? mnuDocuments : control == qvlv[600] ? mnuJournalList : menu;
    } else {
        // Buttons and pickers offer What's This only with a help text.
        WhatsThisTarget = HelpIdOf(control) > 0 ? control : nullptr;
        if (type == QLatin1String("qvDT3"))
            menu = control == qvdt[500] ? mnuDocuments : mnuJournalList;
    }
    // The control's place in the window takes in its frame and, for the journal
    // dates, the frame around that one.
    const QPoint origin = control->mapTo(this, QPoint(0, 0));
    // The event's x and y are twips within the control, while the origin is in pixels, so the
    // origin is converted before they are added. At 15 twips a pixel, a control 100 pixels in and
    // clicked at x 300 gives 1500 + 300 + 30 = 1830.
    ShowPaneMenu(menu, button,
                 QPointF(modControls::PixelsToTwipsX(origin.x()) + x + 30,
                         modControls::PixelsToTwipsY(origin.y()) + y + 30));
}

// Meant as a guard at the head of a command: false means the message has already been shown, so
// the caller can simply return.
bool frmMDIRoutineManager::HasChoice(QvCboList3* combo, const QString& item) {
    if (combo->ListIndex() >= 0)
        return true;
    modValidation::ShowInvalidSelectionMsg(this, item, combo);
    return false;
}

bool frmMDIRoutineManager::HasChoice(QvList3* list, const QString& item) {
    if (list->ListIndex() >= 0)
        return true;
    modValidation::ShowInvalidSelectionMsg(this, item, list);
    return false;
}

void frmMDIRoutineManager::OnKeyUp(QvControl* control, std::initializer_list<int16_t> keys,
                                   std::function<void()> command) {
    // The keys are copied into a vector because the array behind an initializer_list does not
    // outlive the call, while the connected function runs much later.
    connect(control, &QvControl::KeyUp, this,
            [control, codes = std::vector<int16_t>(keys), command = std::move(command)](int16_t& key, int16_t&) {
                if (std::find(codes.begin(), codes.end(), key) == codes.end())
                    return;
                command();
                // The command may have opened a message or refilled lists, so the focus is put
                // back for the next key. A control that was hidden or disabled meanwhile is left
                // alone.
                if (control->isVisible() && control->isEnabled())
                    control->setFocus();
            });
}

std::function<QString()> frmMDIRoutineManager::StatusForChoice(int combo, const QString& none,
                                                               const QString& prefix) const {
    // The combo is looked up when the status is asked for, not when the function is made. That
    // lets a control get its status text before the combo exists; until then, as with no choice,
    // the text is the one for none.
    return [this, combo, none, prefix] {
        const auto it = qvcbol.find(combo);
        const QString chosen = SelectedText(it == qvcbol.end() ? nullptr : it->second);
        return chosen.isEmpty() ? none : prefix + chosen;
    };
}

// A missing combo and one without a selection both give an empty string, so callers need no check
// of their own.
QString frmMDIRoutineManager::SelectedText(const QvCboList3* combo) const {
    return combo && combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString();
}

QString frmMDIRoutineManager::SelectedText(const QvList3* list) const {
    return list && list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString();
}

bool frmMDIRoutineManager::Ask(const QString& text) const {
    // A hidden window has nobody to answer, so the question counts as answered with yes and the
    // caller's work goes ahead without a message. Callers must therefore expect the action to run
    // unasked when the window is not visible.
    if (!isVisible())
        return true;
    return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
}

void frmMDIRoutineManager::SaveRoutinesPage(QString page, const QString& proposedName) {
    modFileIO::SaveDocumentAsPrompt(modValidation::StripFileNameChars(proposedName), QStringLiteral("Routines"), page,
                                    nullptr, true, modFileIO::PreviousDocumentSearchOf(this));
}

// ---- Menus ----

void frmMDIRoutineManager::BuildMenus() {
    using modShell::AddMenuItem;
    const auto pane = [this](const QString& caption, const QString& name) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    struct Item {
        int index;
        const char* caption;
        int command;   // -1: none
        bool linked;   // copies the command button's Enabled
    };
    // Fills one menu from a table and closes it with a separator and the What's This item. Items
    // with a command number run that command; linked ones are also collected so that they follow
    // their button's enabled state. The separator and What's This items are registered along with
    // the menu.
    const auto fill = [this](QMenu* menu, modShell::MenuArray& array, std::initializer_list<Item> items, int sep,
                             int whatsThis) {
        std::vector<MenuLink> links;
        for (const Item& it : items) {
            modShell::AddMenuItem(menu, array, it.index, QString::fromLatin1(it.caption));
            if (it.command >= 0) {
                RouteMenuItem(array[it.index], it.command);
                if (it.linked)
                    links.push_back({array[it.index], it.command, false});
            }
        }
        modShell::AddMenuItem(menu, array, sep, QStringLiteral("-"));
        modShell::AddMenuItem(menu, array, whatsThis, QStringLiteral("What's This?"));
        RegisterPaneMenu(menu, links, array[sep], array[whatsThis]);
    };

    mnuWorksheet = pane(QStringLiteral("Worksheet"), QStringLiteral("mnuWorksheet"));
    // Item indexes and command numbers are separate series, since separators use up indexes too:
    // item 402 runs command 401, and item 405 runs 403. Adding an item means choosing both
    // numbers.
    fill(mnuWorksheet, mnuWrkSht,
         {{400, "&New Worksheet...", 400, false},
          {401, "-", -1, false},
          {402, "&Save Worksheet", 401, false},
          {403, "Save Worksheet &As...", 402, false},
          {404, "-", -1, false},
          {405, "&Delete Worksheet", 403, true},
          {406, "-", -1, false},
          {407, "&Validate For Routine Scheduler", 404, false},
          {408, "-", -1, false},
          {409, "&Open Worksheet As Web Page", 405, false},
          {410, "Save Worksheet &As Web Page...", 406, false}},
         411, 412);

    mnuMasterList = pane(QStringLiteral("Master"), QStringLiteral("mnuMasterList"));
    // Item 105 runs command 108, out of step with its neighbours, so the numbers cannot be worked
    // out from the position.
    fill(mnuMasterList, mnuMaster,
         {{100, "&New Routine...", 100, false},
          {101, "-", -1, false},
          {102, "&Edit Routine...", 101, true},
          {103, "&Delete Routine", 102, true},
          {104, "-", -1, false},
          {105, "Re&load Default Routines", 108, false},
          {106, "-", -1, false},
          {107, "&Open List As Web Page", 103, true},
          {108, "Save List &As Web Page...", 104, true}},
         109, 110);

    mnuCategoryList = pane(QStringLiteral("Category"), QStringLiteral("mnuCategoryList"));
    fill(mnuCategoryList, mnuCategory,
         {{200, "&New Category...", 200, false},
          {201, "&Delete Category", 201, true},
          {202, "&Rename Category...", 202, true},
          {203, "Re&load Defaults", 203, false},
          {204, "-", -1, false},
          {205, "&Add To Category...", 204, true},
          {206, "Re&move From Category", 205, true},
          {207, "Rel&oad Defaults For Category", 206, true},
          {208, "-", -1, false},
          {209, "&Open List As Web Page", 207, true},
          {210, "Save List &As Web Page...", 208, true}},
         211, 212);

    mnuDefaultsList = pane(QStringLiteral("Default"), QStringLiteral("mnuDefaultsList"));
    fill(mnuDefaultsList, mnuDefaults,
         {{300, "&Edit Preferred Schedule...", 300, true},
          {301, "-", -1, false},
          {302, "&Open Preferred Schedule As Web Page", 301, true},
          {303, "Save Preferred Schedule &As Web Page...", 302, true}},
         304, 305);

    mnuJournalList = pane(QStringLiteral("Journal"), QStringLiteral("mnuJournalList"));
    // The details, edit and delete items come first in the menu but run commands 602 to 604, while
    // the two web page items below run 600 and 601.
    fill(mnuJournalList, mnuJournal,
         {{600, "E&ntry Details", 602, true},
          {601, "&Edit Entry...", 603, true},
          {602, "&Delete Entry", 604, true},
          {603, "-", -1, false},
          {604, "&Open Journal As Web Page", 600, false},
          {605, "Save Journal &As Web Page...", 601, false}},
         606, 607);

    mnuDocuments = pane(QStringLiteral("Documents"), QStringLiteral("mnuDocuments"));
    // The first three items have no command number, so fill leaves them unconnected; the loop
    // below ties them to the search modes instead.
    fill(mnuDocuments, mnuDocs,
         {{0, "&All Documents", -1, false},
          {1, "&Search By Type/Date", -1, false},
          {2, "&Full-Text Search", -1, false},
          {10, "-", -1, false},
          {500, "D&isplay Document", 504, true},
          {501, "Rena&me/Send Document...", 508, true},
          {502, "&Delete Document", 505, true},
          {503, "&Edit Document...", 506, true},
          {504, "&Browse Document List", 507, true},
          {505, "-", -1, false},
          {506, "Bro&wse Folder", 503, true}},
         507, 508);
    // The item index is cast straight to QvDocumentsPane::Mode, so items 0, 1 and 2 must stay in
    // the order of that enumeration's values.
    for (int i = 0; i < 3; ++i)
        connect(mnuDocs[i], &QAction::triggered, this, [this, i] {
            // The menus are built before BuildDocumentsPane creates the pane, hence the check.
            if (!documents)
                return;
            documents->SetMode(QvDocumentsPane::Mode(i));
            // After the mode is set the focus moves to the field to be filled in next: the type
            // list for a search by type, the text box for a text search. Listing everything needs
            // no input and leaves the focus where it is.
            QWidget* focus = i == 1 ? static_cast<QWidget*>(qvcbol[500])
                             : i == 2 ? static_cast<QWidget*>(qvtxt[500])
                                      : nullptr;
            if (focus && focus->isEnabled() && focus->isVisible())
                focus->setFocus();
        });
}

// ---- Commands ----

void frmMDIRoutineManager::BuildCommands() {
    // Each number is the index of a button in qvcmd and also the target of menu items, so one
    // entry serves both. The functions look up the documents pane and the tab objects when they
    // run, not now.
    SetCommand(6, [this] { ShowTabHelp(); });
    SetCommand(100, [this] { AddNewRoutine(); });
    SetCommand(101, [this] { EditRoutine(); });
    SetCommand(102, [this] { DeleteRoutine(); });
    SetCommand(103, [this] { OpenMasterListAsWebPage(); });
    SetCommand(104, [this] { SaveMasterListAsWebPage(); });
    SetCommand(108, [this] { ReloadDefaultRoutines(); });
    SetCommand(200, [this] { NewCategory(); });
    SetCommand(201, [this] { DeleteSelectedCategory(); });
    SetCommand(202, [this] { RenameCategory(); });
    SetCommand(203, [this] { RestoreDefaultCategoriesAsked(); });
    SetCommand(204, [this] { AddRoutineToCategory(); });
    SetCommand(205, [this] { RemoveRoutineFromCategory(); });
    SetCommand(206, [this] { RestoreCategoryDefaults(); });
    SetCommand(207, [this] { OpenCategoryListAsWebPage(); });
    SetCommand(208, [this] { SaveCategoryListAsWebPage(); });
    SetCommand(300, [this] { EditPreferredSchedule(); });
    SetCommand(301, [this] { OpenPreferredScheduleAsWebPage(); });
    SetCommand(302, [this] { SavePreferredScheduleAsWebPage(); });
    SetCommand(400, [this] { m_worksheetTab->NewWorksheet(); });
    SetCommand(401, [this] { m_worksheetTab->SaveWorksheet(); });
    SetCommand(402, [this] { m_worksheetTab->SaveWorksheetAs(); });
    SetCommand(403, [this] { m_worksheetTab->DeleteWorksheet(); });
    // Validating changes only what the tab knows; when the worksheet turns out invalid, the
    // button's own What's This text is brought up to explain it.
    SetCommand(404, [this] {
        m_worksheetTab->ValidateCurrentWorksheet();
        if (!m_worksheetTab->IsWorksheetValid())
            qvcmd[404]->FireWhatsThis();
    });
    SetCommand(405, [this] { m_worksheetTab->OpenWorksheetAsWebPage(); });
    SetCommand(406, [this] { SaveWorksheetAsWebPage(); });
    SetCommand(501, [this] {
        // The text box refuses the bar as a typed key, but text can also be set without a key
        // press, so it is tested once more before the search. A hidden window skips the message,
        // yet still does not search.
        if (qvtxt[500]->Text().contains(QLatin1Char('|'))) {
            if (isVisible())
                vb::MsgBox(QStringLiteral("Invalid search string.\r\n\r\nThe character | is not permitted.   \r\n\r\n"
                                          "Type a search string and try again.  \r\n\r\n"),
                           vb::vbOKOnly | vb::vbExclamation);
            return;
        }
        documents->Search();
    });
    SetCommand(502, [this] { documents->Clear(); });
    SetCommand(503, [this] { documents->BrowseFolder(); });
    SetCommand(504, [this] { documents->Open(); });
    SetCommand(505, [this] { documents->Delete(); });
    SetCommand(506, [this] { documents->Edit(); });
    SetCommand(507, [this] { documents->BrowseDocumentList(); });
    SetCommand(508, [this] { documents->RenameSend(); });
    // The web page commands need an assistant and a period. Without either they do nothing, and no
    // message is shown.
    const auto journalChosen = [this] { return qvcbol[600]->ListIndex() >= 0 && qvcbol[601]->ListIndex() >= 0; };
    SetCommand(600, [this, journalChosen] {
        if (journalChosen())
            m_journalTab->OpenJournalAsWebPage(SelectedText(qvcbol[600]), vb::TextOf(qvdt[600]->Value()),
                                               vb::TextOf(qvdt[601]->Value()));
    });
    SetCommand(601, [this, journalChosen] {
        if (journalChosen())
            SaveJournalAsWebPage(SelectedText(qvcbol[600]), vb::TextOf(qvdt[600]->Value()),
                                 vb::TextOf(qvdt[601]->Value()));
    });
    SetCommand(602, [this] { m_journalTab->ShowJournalEntryDetails(*qvlv[600]); });
    SetCommand(603, [this] { m_journalTab->EditJournalEntry(*qvlv[600]); });
    SetCommand(604, [this] { m_journalTab->DeleteJournalEntry(*qvlv[600]); });
}

void frmMDIRoutineManager::ShowTabHelp() { ShowPaneHelp(); }

// ---- Selection handlers ----

void frmMDIRoutineManager::qvcbol_Click(int index) {
    // Filling a combo in Load can raise clicks. They are dropped here, and Load calls this handler
    // itself once the lists are complete.
    if (IsLoading)
        return;
    switch (index) {
    case 200:
        if (qvcbol[200]->ListIndex() >= 0) {
            vb::Hourglass busy;
            fra[2]->repaint();
            // Starts as complete and is handed to the fill by address, so a problem in reading
            // shows in it afterwards and the list is emptied rather than left partly filled.
            modDataOps::ListRead read = modDataOps::ListRead::Complete;
            modProbDomainScheduleRoutines::FillCategoryRoutineList(*qvlst[200], SelectedText(qvcbol[200]), &read);
            // Neither a short list nor the last category's routines pass for this category's.
            if (read != modDataOps::ListRead::Complete) {
                qvlst[200]->Clear();
                modValidation::ShowUnableToRead(modProbDomainScheduleRoutines::RoutineListsUnreadText());
            }
            // The routine list has changed, or was emptied after a failed read, so its own click
            // handler runs to bring the rest of the tab into line with it.
            qvlst_Click(200);
        }
        UpdateFileButtonState();
        break;
    case 300: {
        // Stays true when no assistant is chosen, because nothing was read and so nothing failed.
        // An empty list then shows the hint below; after a failed read both boxes are left blank.
        bool read = true;
        if (qvcbol[300]->ListIndex() >= 0) {
            vb::Hourglass busy;
            fra[3]->repaint();
            read = FillPreferredRoutineList(*qvlst[300], SelectedText(qvcbol[300]));
            ShowPreferredTimes();
        }
        if (qvlst[300]->ListCount() == 0) {
            qvtxtm[300]->setText(QString());
            // A schedule that could not be read is no empty one to start: no hint to edit it.
            qvtxtm[301]->setText(read ? QStringLiteral("Click 'Edit' to select\r\na preferred schedule") : QString());
        }
        break;
    }
    case 400:
        fra[4]->repaint();
        m_worksheetTab->OpenWorksheet();
        break;
    case 500:
        break;  // the documents pane lists by the type itself
    case 600:
        // Both the assistant and the period must be chosen. The dates are taken from the pickers
        // rather than from the period, so a range set by hand stays in force when another
        // assistant is picked.
        if (qvcbol[600]->ListIndex() >= 0 && qvcbol[601]->ListIndex() >= 0) {
            fra[0]->repaint();
            m_journalTab->FillJournalList(*qvlv[600], SelectedText(qvcbol[600]), vb::TextOf(qvdt[600]->Value()),
                                          vb::TextOf(qvdt[601]->Value()));
            UpdateFileButtonState();
        }
        break;
    case 601:
        if (qvcbol[600]->ListIndex() >= 0 && qvcbol[601]->ListIndex() >= 0) {
            fra[0]->repaint();
            // Setting the range changes two pickers, and each change would reach qvdt_Change.
            // Without the flag the journal could be listed for a new start with an old end, or the
            // date order message could appear halfway; with it the list is filled once, after both
            // dates stand.
            m_settingDates = true;
            modUI::SetDateRange(SelectedText(qvcbol[601]), *qvdt[600], *qvdt[601]);
            m_settingDates = false;
            m_journalTab->FillJournalList(*qvlv[600], SelectedText(qvcbol[600]), vb::TextOf(qvdt[600]->Value()),
                                          vb::TextOf(qvdt[601]->Value()));
            UpdateFileButtonState();
        }
        break;
    default:
        break;
    }
}

void frmMDIRoutineManager::qvdt_Change(int index) {
    // Dates set by code are ignored; a change by the user goes on to the same steps as a key in
    // the picker.
    if (!m_settingDates)
        qvdt_KeyDown(index);
}

void frmMDIRoutineManager::qvdt_KeyDown(int index) {
    // Picker 500 is the month of the document search and has no range to check, so it is passed on
    // to the documents pane.
    if (index == 500) {
        if (documents)
            documents->MonthChange();
        return;
    }
    if (index != 600 && index != 601)
        return;
    const auto start = vb::ParseDate(vb::TextOf(qvdt[600]->Value()));
    const auto end = vb::ParseDate(vb::TextOf(qvdt[601]->Value()));
    // DateDiff counts from start to end: 10 March to 1 March gives -9 and is refused, while the
    // same day twice gives 0 and passes. If either date cannot be parsed, the comparison is
    // skipped.
    if (start && end && vb::DateDiff(QStringLiteral("d"), *start, *end) < 0) {
        vb::MsgBox(QStringLiteral("Invalid date selection.\r\n\r\nThe start date is after the end date.   \r\n\r\n"
                                  "Select a valid date range and try again.   \r\n\r\n"),
                   vb::vbOKOnly | vb::vbExclamation);
        QvDT3* changed = qvdt[index];
        QvDT3* other = qvdt[index == 600 ? 601 : 600];
        m_settingDates = true;
        // The date just changed takes the value of the other, which leaves a valid range of one
        // day. With an end of 1 March, a start moved to 10 March goes back to 1 March. The flag
        // keeps this correction from entering the handler again.
        changed->setValue(other->Value());
        m_settingDates = false;
        if (changed->isVisible())
            changed->setFocus();
        return;
    }
    // The journal is listed for an assistant, so new dates wait until one is chosen.
    if (qvcbol[600]->ListIndex() < 0)
        return;
    fra[0]->repaint();
    m_journalTab->FillJournalList(*qvlv[600], SelectedText(qvcbol[600]), vb::TextOf(qvdt[600]->Value()),
                                  vb::TextOf(qvdt[601]->Value()));
    UpdateFileButtonState();
}

// ---- Load and activation ----

void frmMDIRoutineManager::Load() {
    // Several of the fills below read the same stored data; while this object lives, a failure to
    // read is reported once instead of for each list.
    const modValidation::UnreadSaidOnce once;
    StyleWithHotKeys();
    UpdateFont();
    // Holds back qvcbol_Click until every list is filled, so no handler works on a list that is
    // still empty or half built.
    IsLoading = true;
    qvlst[100]->Clear();
    qvlst[200]->Clear();
    qvlst[300]->Clear();
    FillWorksheetLists();
    modProbDomainScheduleRoutines::FillRoutineList(*qvlst[100]);
    modProbDomainScheduleRoutines::FillCategoryList(*qvcbol[200]);
    modProbDomainEmployees::FillAssistantList(*qvcbol[300], QStringLiteral("Active"));
    modUI::SetReportHeadings(*qvlv[600], modRoutineJournal::RoutineJournalColumns());
    modProbDomainEmployees::FillAssistantList(*qvcbol[600], QStringLiteral("All"), QStringLiteral("All Assistants"));
    modUI::FillDateRangeCombo(*qvcbol[601], 0);
    // Starts the document search parameters afresh; RestoreState may replace them later with saved
    // ones.
    DocumentSearchParams = modFileIO::DocumentSearch{};
    documents->Load();
    IsLoading = false;
    // The handlers skipped during loading are now run by hand. The worksheet is opened only if one
    // is chosen, while the others also cope with having no choice.
    if (qvcbol[400]->ListIndex() >= 0)
        qvcbol_Click(400);
    qvlst_Click(100);
    qvcbol_Click(200);
    qvcbol_Click(300);
    // The period's handler both sets the dates and fills the journal, so the assistant combo, 600,
    // needs no call of its own.
    qvcbol_Click(601);
    documents->OptionClick(QvDocumentsPane::All);
    UpdateFileButtonState();
}

void frmMDIRoutineManager::Activate() {
    IsActivating = true;
    bool empty = false;
    try {
        // A missing record set gives false, as a failed count does below: only a library that was
        // counted and found to have no records leads to a rebuild.
        empty = modMain::grcsRoutines && modMain::grcsRoutines->RecordCount() == 0;
    } catch (...) {
        // A library that cannot be counted is not rebuilt over.
        modFileIO::LogCaught();
        empty = false;
    }
    // A build that failed is said once for this opening; the window stays usable.
    if (empty && !DefaultLibraryFailed) {
        // The List tab is brought up first, so that the user sees the routines being created; the
        // Categories tab follows in the same way further down.
        qvcmd_click(1);
        bool built = ReloadDefaultRoutines();
        repaint();
        // Categories are restored only after the routines have been built. A failure in either
        // step leaves built false and ends in the one message below.
        if (built) {
            if (isVisible())
                vb::MsgBox(QStringLiteral("Default Master Routines List created.   \r\n\r\nSelect the List tab to "
                                          "customize the routines  \r\navailable for scheduling.\r\n\r\n"),
                           vb::vbOKOnly | vb::vbInformation);
            qvcmd_click(2);
            built = RestoreDefaultCategories();
            repaint();
            if (built && isVisible())
                vb::MsgBox(QStringLiteral("Default routine categories created.   \r\n\r\nSelect the Categories tab to "
                                          "modify   \r\nyour routine categories.\r\n\r\n"),
                           vb::vbOKOnly | vb::vbInformation);
        }
        if (!built) {
            // Remembered so that later activations of this window do not try the build and show
            // the message again.
            DefaultLibraryFailed = true;
            modFileIO::LogError(QStringLiteral("Error in Activate in frmMDIRoutineManager. The default routine "
                                               "library could not be built."));
            if (isVisible())
                vb::MsgBox(modProbDomainScheduleRoutines::DefaultLibraryFailedText(), vb::vbOKOnly | vb::vbCritical);
        }
        // The worksheet grid read its routine choices from the empty library at loading.
        m_gridRoutinesRead = FillGridRoutines(WorksheetTab());
        // Returns to the journal, the first tab, after the tour through the other two, whether or
        // not the build succeeded.
        qvcmd_click(0);
    }
    IsActivating = false;
    QvManagerWindow::Activate();
}

// Gives null as long as the combo with index 200 has not been built, instead of failing on a
// missing key.
const QWidget* frmMDIRoutineManager::MouseMoveSpare() const {
    auto it = qvcbol.find(200);
    return it == qvcbol.end() ? nullptr : it->second;
}

void frmMDIRoutineManager::DoPreviousDocumentSearch() {
    if (documents)
        documents->DoPreviousDocumentSearch();
}

// ---- Keys ----

bool frmMDIRoutineManager::eventFilter(QObject* watched, QEvent* event) {
    return QvManagerWindow::eventFilter(watched, event);
}

void frmMDIRoutineManager::paintEvent(QPaintEvent* event) { QvManagerWindow::paintEvent(event); }

// ---- Closing and the state file ----

void frmMDIRoutineManager::QueryUnload(int) {
    // Asks about unsaved work before the window goes. The answer decides only whether command 401
    // saves the worksheet; nothing here stops the closing, whatever the answer.
    if (m_worksheetTab && m_worksheetTab->HasChanged()) {
        // Shows the worksheet tab first, so that the question is asked with the worksheet in view.
        qvcmd_click(4);
        // Takes off an override cursor, such as an hourglass set by the code that is closing the
        // window, so that the question appears with a normal pointer. Qt ignores the call when
        // none is set.
        QApplication::restoreOverrideCursor();
        if (vb::MsgBox(QStringLiteral("Save changes to current worksheet?\r\n\r\nDo you want to save any changes made "
                                      "to the   \r\ncurrent needs assessment worksheet?\r\n\r\n"),
                       vb::vbYesNo | vb::vbQuestion) == vb::vbYes)
            qvcmd_click(401);
    }
}

void frmMDIRoutineManager::SaveState() {
    // Only a window the Master sees asks and remembers; code closes a hidden one quietly.
    if (!isVisible())
        return;
    QvManagerWindow::SaveState();
    CurrentWorksheetName.clear();
}

QStringList frmMDIRoutineManager::StateValues() const {
    const auto index = [](const auto* list) { return QString::number(list ? int(list->ListIndex()) : -1); };
    // A worksheet, routine, category, assistant, folder or row by its name or
    // key, found again wherever the next opening lists it (New and Save As put
    // a worksheet at the end of its list, a rename leaves a category where the
    // old name stood); the journal's period presets and the document types,
    // the program's own fixed lists, by place.
    const auto name = [](const auto* list) { return modUI::StateChoiceValue(*list); };
    const auto row = modUI::StateRowValue;
    const auto date = [](const QvDT3* dt) {
        // A picker whose value is no date is saved as an empty text, which RestoreState reads as
        // no date and skips.
        const auto d = vb::ParseDate(vb::TextOf(dt->Value()));
        return d ? modShell::StateDateText(d->toQDate()) : QString();
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString tab = modShell::ActiveControlTabText(this, QStringLiteral("0"));
    // A pane number beyond the six tabs is saved as 0, the journal.
    const int shown = ShownPane();
    const QString blank = QStringLiteral(" ");
    QStringList v;
    // RestoreState finds each value by its position, counted from 0: the category is field 5, its
    // routine 6 and the document folder 25. The blanks at 4, 7, 10 and 14 are not read back but
    // keep the later numbers in place. The search text loses any bar here, since that character
    // separates the values in the file.
    v << QString::number(shown < 6 ? shown : 0) << tab << name(qvcbol.at(400)) << name(qvlst.at(100)) << blank
      << name(qvcbol.at(200)) << name(qvlst.at(200)) << blank << name(qvcbol.at(300)) << name(qvlst.at(300)) << blank
      << name(qvcbol.at(600)) << index(qvcbol.at(601)) << row(qvlv.at(600)) << blank << flag(qvopt.at(500)->Value())
      << flag(qvopt.at(501)->Value()) << flag(qvopt.at(502)->Value()) << date(qvdt.at(500)) << index(qvcbol.at(500))
      << row(qvlv.at(500)) << QString(qvtxt.at(500)->Text()).remove(QLatin1Char('|'))
      << (DocumentSearchParams ? modFileIO::DocumentSearchToText(*DocumentSearchParams) : QString())
      << date(qvdt.at(600)) << date(qvdt.at(601)) << name(qvlst.at(500));
    return v;
}

void frmMDIRoutineManager::RestoreState() {
    const QStringList values = modUI::ReadStateFile(StateFileName());
    // Three or more pieces but not the 27 this window writes: another window's
    // or a damaged file, which restores nothing and is not kept.
    if (!modShell::StateReader::IsNoState(values) && values.size() >= 3 && values.size() != 27)
        modUI::DeleteStateFile(StateFileName());
    // The reader works on the values already read, even when the file itself has just been
    // deleted; the field counts passed to Run then decide whether they are used.
    modShell::StateReader reader(values, StateFileName());
    const auto outcome = reader.Run(
        [this](modShell::StateReader& s) {
            RestorePaneAndFocus(s, 6);
            // The entry or row a value names, where the list now has it.
            const auto choose = [&s](auto* list, int field) { modUI::ChooseStateEntry(*list, s.Text(field)); };
            const auto select = [&s](QvLV3* list, int field) { modUI::SelectStateRow(*list, s.Text(field)); };
            // Within each tab the combo is restored before its list, because choosing a category
            // or an assistant refills the list in which the saved routine is then looked up.
            choose(qvcbol[400], 2);
            choose(qvlst[100], 3);
            choose(qvcbol[200], 5);
            choose(qvlst[200], 6);
            choose(qvcbol[300], 8);
            choose(qvlst[300], 9);
            choose(qvcbol[600], 11);
            // The period goes before the dates: the saved dates, set afterwards, then win over
            // those of the preset, and a range chosen by hand survives.
            qvcbol[601]->setListIndex(s.Int(12));
            // A date that reads as none leaves its picker at its default; the rest is restored.
            const std::optional<QDate> start = s.ReadableDate(23), end = s.ReadableDate(24);
            // The two dates go in one after the other. If the pickers hold 1 to 31 March and the
            // saved start is 1 May, the start would for a moment lie after the old end and be
            // refused; the flag keeps the handler out until both are set.
            m_settingDates = true;
            if (start)
                qvdt[600]->setValue(vb::Variant(vb::Date::fromQDate(*start)));
            if (end)
                qvdt[601]->setValue(vb::Variant(vb::Date::fromQDate(*end)));
            m_settingDates = false;
            // Does once what the flag held back: checks the order of the dates and fills the
            // journal. The saved row can be selected only after this.
            qvdt_KeyDown(601);
            select(qvlv[600], 13);
            qvcbol[500]->setListIndex(s.Int(19));
            qvtxt[500]->setText(s.Text(21));
            const bool all = s.Bool(15), byType = s.Bool(16), byText = s.Bool(17);
            // The first flag that is set wins, and with none set the mode stays as Load left it.
            if (all)
                documents->SetMode(QvDocumentsPane::All);
            else if (byType)
                documents->SetMode(QvDocumentsPane::ByType);
            else if (byText)
                documents->SetMode(QvDocumentsPane::ByText);
            choose(qvlst[500], 25);
            // The mode and the folder are in place before the saved search is repeated, so it runs
            // against the restored settings.
            DocumentSearchParams = modFileIO::DocumentSearchFromText(s.Text(22));
            DoPreviousDocumentSearch();
            if (const std::optional<QDate> month = s.ReadableDate(18))
                qvdt[500]->setValue(vb::Variant(vb::Date::fromQDate(*month)));
            // The document row comes last, since the mode, folder, search and month restored above
            // can each change what the list holds.
            select(qvlv[500], 20);
        },
        this, 3, 27);
    // With no saved state the window opens on the journal, and the bar button is pressed in to
    // match the pane.
    if (outcome == modShell::StateReader::Outcome::NoState) {
        SelectPane(0);
        qvcmd[0]->setValue(true);
    }
}

// ---- Layout ----

void frmMDIRoutineManager::LayoutPanes(int W, int H) {
    const auto place = &modShell::PlaceTwips;
    const auto L = &modShell::TwipsLeft;
    const auto T = &modShell::TwipsTop;
    const auto Wd = &modShell::TwipsWidth;
    const auto Ht = &modShell::TwipsHeight;
    const int frameW = Wd(fra[4]);
    // Passed for a position or size that should stay as it is. The others are in twips, worked out
    // from the pane's width W and height H.
    const std::nullopt_t same = std::nullopt;

    // Needs Assessment Worksheets.
    place(qvlbl[401], (W - (Wd(qvlbl[401]) + 60 + Wd(qvcbol[400]) + 60 + Wd(qvcmd[400]))) / 2, same, same, same);
    // Label, combo and New button form a centred row with gaps of 60. Each place is read from the
    // neighbour already moved, so the calls must run from left to right.
    place(qvcbol[400], L(qvlbl[401]) + Wd(qvlbl[401]) + 60, same, same, same);
    place(qvcmd[400], L(qvcbol[400]) + Wd(qvcbol[400]) + 60, same, same, same);
    place(qvWrkSht, 60, 1050, W - 60, H - 1080);
    // The row of buttons ends at the frame's half width + 4040, 20 between neighbours; its
    // last button never starts left of 120, the others then run further left.
    place(qvcmd[406], std::max(120, frameW - Wd(qvcmd[406]) - (frameW - 8080) / 2), same, same, same);
    // Works from right to left, because each button is set against the one after it. In a frame
    // 10000 wide, a last button of 1500 starts at 7540 and ends at 9040; a neighbour of the same
    // width then starts at 7540 - 1500 - 20 = 6020.
    for (int i = 405; i >= 401; --i)
        place(qvcmd[i], L(qvcmd[i + 1]) - Wd(qvcmd[i]) - 20, same, same, same);

    // Master Routines List.
    place(qvlst[100], 5280, 345, W - 5320, H - 2725);
    // The column is stacked downwards from the list, so the list must be sized first. With H at
    // 8000 it is 5275 high and ends at 5620, which puts the box at 5880. The label would then
    // start at 5600, inside the list, and is held at 5620.
    place(qvtxt[101], 5280, T(qvlst[100]) + Ht(qvlst[100]) + 260, Wd(qvlst[100]), same);
    // A label stands over its box, clear of the control above it.
    place(qvlbl[101], same, std::max(T(qvtxt[101]) - 280, T(qvlst[100]) + Ht(qvlst[100])), same, same);
    place(qvtxtm[100], 5280, T(qvtxt[101]) + Ht(qvtxt[101]) + 260, Wd(qvlst[100]), 1452);
    place(qvlbl[102], same, std::max(T(qvtxtm[100]) - 280, T(qvtxt[101]) + Ht(qvtxt[101])), same, same);

    // Routine Categories.
    place(qvlst[200], 5280, 345, W - 5320, H - 2120);
    // The gap of 280 equals the label's offset, so the label starts exactly where the list ends.
    // With H at 8000 the list ends at 6225, the memo starts at 6505 and the label at 6225.
    place(qvtxtm[200], 5280, T(qvlst[200]) + Ht(qvlst[200]) + 280, Wd(qvlst[200]), 1452);
    place(qvlbl[203], same, T(qvtxtm[200]) - 280, same, same);

    // Assistant Preferred Routines.
    place(qvlst[300], 5280, 345, W - 5320, H - 2120);
    place(qvtxtm[300], 5280, T(qvlst[300]) + Ht(qvlst[300]) + 280, Wd(qvlst[300]), 1452);
    place(qvlbl[303], same, T(qvtxtm[300]) - 280, same, same);
    // The height follows the window between two limits: H of 5000 gives 1978, anything below 4092
    // gives 1070 and anything above 5392 gives 2370. The three buttons are placed from its lower
    // edge, so they move with it.
    place(qvtxtm[301], 120, 1080, 5055, std::clamp(H - 3022, 1070, 2370));
    place(qvcmd[300], same, T(qvtxtm[301]) + Ht(qvtxtm[301]) + 150, same, same);
    place(qvcmd[301], same, T(qvcmd[300]) + 480, same, same);
    place(qvcmd[302], same, T(qvcmd[301]) + 480, same, same);

    // Routine Journal.
    place(qvlv[600], 4680, 345, W - 4722, H - 425);

    // Routine Documents.
    place(qvlst[500], 5160, 345, W - 5197, same);
    // The folder list keeps its height and the document list takes the rest. With folders from 345
    // to 1800, the documents start at 2080 and end at H - 160.
    place(qvlv[500], 5160, T(qvlst[500]) + Ht(qvlst[500]) + 280, W - 5217, H - 2240);
    place(qvlbl[500], L(qvlv[500]) - 20, T(qvlv[500]) - 280, same, same);
}

} // namespace modRoutines
