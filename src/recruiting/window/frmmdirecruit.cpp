/*
 * Runs the recruitment window: six tab buttons over five frames, the job description and job
 * application tabs sharing the last one, with JobDocumentMode 0 or 1 telling them apart. The
 * constructor builds the bar, the menus and the frames, then the tab objects; controls are reached
 * by number through maps. Buttons, menu items and keys on the filed list share one set of command
 * numbers: qvcmd_click switches tabs for 0 to 5 and hands other numbers to the base class, and
 * BuildCommands says what they do. Load opens the shared recordsets and fills the tabs, and the
 * first activation after a showing seeds empty tables. StateValues and RestoreState carry the
 * selections from one opening to the next by field position, so the two must change together.
 */
#include "recruiting/window/frmmdirecruit.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/ui/unreadmsg.h"
#include "core/datastore.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/resetmainwindow.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/docsearch.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/htmlhelp.h"
#include "documents/ui/docsearchui.h"
#include "documents/ui/documentspane.h"
#include "documents/ui/listadapters.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/contactstab.h"
#include "recruiting/window/documentstab.h"
#include "recruiting/window/interviewstab.h"
#include "recruiting/window/jobdocstab.h"
#include "recruiting/window/preferencestab.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"
#include "shell/shellservices.h"
#include "shell/activecontrol.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <functional>
#include <QPair>

namespace modRecruiting {

using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::QvManagerWindow;
using modShell::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The tabs: caption of qvlbl(0), item of the Recruitment menu.
struct TabInfo {
    const char* title;
    int menuItem;
};
// The place in this array is the number of the tab button, not the order of the menu: button 2
// belongs to menu item 50 and button 4 to item 30. Entries 4 and 5 are two faces of frame 4, which
// is why loops over frames stop at 4 and loops over this array go on to 5.
const TabInfo kTabs[6] = {{"-   Recruitment Contacts", 10},          {"-   Employer Preferences Worksheets", 20},
                          {"-   Screenings && Interviews", 50},      {"-   Recruitment Documents", 60},
                          {"-   Job Description Wizard", 30},        {"-   Job Application Wizard", 40}};
} // namespace

// The number in each pair becomes the key of the item in the map, which is how BuildMenus fetches
// it again with at(). A number that is missing here but routed there makes at() throw while the
// window is being built.
void AddPopupItems(QMenu* menu, modShell::MenuArray& items, const QList<QPair<int, const char*>>& captions) {
    for (const auto& [i, c] : captions)
        modShell::AddMenuItem(menu, items, i, QString::fromLatin1(c));
}

QString frmMDIRecruit::JobBoardAddress() { return modShell::JobBoardWebSite(); }

// The order of the steps matters. The menus exist before AddPane is given them, the frames before
// the tab objects, and the tab objects before the wiring, which looks up controls such as button
// 305 and list 500 with at(). Load comes last, as it calls into all the tab objects and the
// documents pane.
frmMDIRecruit::frmMDIRecruit(QWidget* parent)
    : QvManagerWindow(QStringLiteral("frmMDIRecruit"), 4,
                      QvManagerWindow::Config{.helpContextBase = 18000,
                                              .heightOffset = 1730,
                                              .headerIndex = 7,
                                              .helpIndex = 6,
                                              .noPaneHelpTopic = QStringLiteral("UsingRecruitmentManager.htm"),
                                              .initialCaption = QStringLiteral("-   Contacts"),
                                              .iconId = 1004,
                                              .barOrder = {0, 1, 4, 5, 2, 3},
                                              .menuOffsets = {.list = 30, .picker = 30, .button = 30, .label = 30,
                                                              .other = 30}},
                      parent),
      PopupControl(WhatsThisTarget) {
    QMenu* moduleMenu = BuildMasterFrame(
        QStringLiteral("&Recruitment Manager"), QStringLiteral("Recruitment Manager Options"),
        {{QStringLiteral("&Contacts"), QStringLiteral("Recruitment Contacts")},
         {QStringLiteral("&Prefs"), QStringLiteral("Employer Preference Worksheets")},
         {QStringLiteral("&Interviews"), QStringLiteral("Screenings & Interviews")},
         {QStringLiteral("&Docs"), QStringLiteral("Recruitment Documents")},
         {QStringLiteral("De&scs"), QStringLiteral("Job Descriptions")},
         {QStringLiteral("&Apps"), QStringLiteral("Job Applications")}},
        QStringLiteral("Help Using Recruitment Manager"), &mnuRecruitment2, QStringLiteral("mnuRecruitingMain2"));
    // Wide enough for the bold caption beside the button's menu arrow.
    qvcmd.at(7)->setGeometry(TwipsRect(0, 75, 2520, 345));
    // Just right of the title button (2340 twips would touch it by a pixel).
    qvlbl.at(0)->move(qvcmd.at(7)->geometry().right() + 2, TwipsToPixelsY(75));
    // The first tab button is 1245 twips wide and the other five are 1110. Only height, width and
    // top are set here; the left edge keeps the value it already had.
    for (int i = 0; i < 6; ++i) {
        qvcmd.at(i)->resize(TwipsToPixelsX(i == 0 ? 1245 : 1110), TwipsToPixelsY(300));
        qvcmd.at(i)->move(qvcmd.at(i)->x(), TwipsToPixelsY(555));
    }
    // Indexed by button number, so the help ids jump where the bar's order differs from the
    // numbering: buttons 2 and 3 have 14004 and 14005, buttons 4 and 5 have 14002 and 14003.
    const long barHelp[8] = {14000, 14001, 14004, 14005, 14002, 14003, 14006, 14069};
    for (int i = 0; i < 8; ++i) {
        SetHelpId(qvcmd.at(i), barHelp[i]);
        qvcmd.at(i)->setProperty("HelpContextID", i < 6 ? 18000 + i : (i == 6 ? 13 : 5000));
        // The pane bar's buttons in the order the bar reads, the help button after them.
        const std::vector<int>& bar = config().barOrder;
        // The tab stop follows the place on the bar, not the button number. With the order 0, 1,
        // 4, 5, 2, 3, button 4 stands at place 2 and gets 102, while button 2 stands at place 4
        // and gets 104. Button 6 is not in the order, so find returns the end, place 6, and it
        // gets 106. Button 7 gets 0 and comes first.
        const auto place = std::find(bar.begin(), bar.end(), i) - bar.begin();
        qvcmd.at(i)->setTabIndex(i == 7 ? 0 : 100 + int(place));
    }
    // The check marks are worked out afresh each time the menu is about to open, so a tab change
    // made elsewhere needs no extra call for this menu. BuildMasterFrame may return no menu, hence
    // the test.
    if (moduleMenu)
        connect(moduleMenu, &QMenu::aboutToShow, this, [this] { UpdateRecruitmentMenuChecks(); });
    BuildMenus();
    const char* topics[5] = {"UsingRecruitmentManagerContact.htm", "UsingRecruitmentManagerWorksheets.htm",
                             "UsingRecruitmentManagerInterviews.htm", "UsingRecruitmentManagerDocuments.htm",
                             "UsingRecruitmentManagerJobDescriptions.htm"};
    QMenu* menus[5] = {mnuContacts, mnuPreferencesWorksheets, mnuInterviews, mnuDocuments, mnuJobDescription};
    // Five frames serve six tabs. The topic, menu and title given for frame 4 are those of the job
    // description; the job application's title and help topic are put in by SelectTab,
    // RestoreState and ShowTabHelp.
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fra(%1)").arg(i));
        // Leaves a gap of ten between the frames: 8, 18, 28, 38 and 48. StateValues falls back on
        // "8", the first frame's number, as its default for the active control.
        frame->setProperty("TabIndex", i == 0 ? 8 : 8 + i * 10);
        AddPane(i, {frame, QString::fromLatin1(kTabs[i].title), QString::fromLatin1(topics[i]), menus[i],
                    kTabs[i].menuItem});
    }
    // The tab objects hold a reference to this window, so they must not outlive it. The lines
    // below already use controls numbered 200 and up, so moving any wiring above this block would
    // make at() throw.
    m_contacts = std::make_unique<RecruitContactsTab>(*this);
    m_preferences = std::make_unique<RecruitPreferencesTab>(*this);
    m_interviews = std::make_unique<RecruitInterviewsTab>(*this);
    m_documents = std::make_unique<RecruitDocumentsTab>(*this);
    m_jobDocuments = std::make_unique<RecruitJobDocumentsTab>(*this);
    WireWhatsThis();
    // Keeps the menu item in step with the edit button, whose caption changes with the edit mode:
    // with "&Update" on button 305 the item reads "&Update Interview Sheet". The count test lets
    // the signal pass harmlessly if the item is not there.
    connect(qvcmd.at(305), &QvControl::PropertyChanged, this, [this](const QString& name) {
        if (name == QLatin1String("Caption") && mnuInterview.count(307))
            mnuInterview.at(307)->setText(qvcmd.at(305)->Caption() + QStringLiteral(" Interview Sheet"));
    });
    // Space or Enter in a combo runs its Click, as a choice made with the mouse does.
    for (auto& [index, combo] : qvcbol)
        connect(combo, &QvControl::KeyPress, this, [combo](int16_t& ascii) {
            // The key arrives by reference, and writing 0 back swallows it in the Visual Basic
            // manner, so the combo does not also treat it as typed text. The order is deliberate:
            // the key is cleared before Click runs its handlers.
            if (ascii == modControls::vbKeySpace || ascii == modControls::vbKeyReturn) {
                ascii = 0;
                emit combo->Click();
            }
        });
    // The filed job documents: a double click, Space or Enter opens, Delete deletes.
    QvLV3* filed = qvlv.at(500);
    // Goes through the numbered command instead of opening the document itself, so the mouse, the
    // keys, the button and the menu item share the one check for a missing selection.
    connect(filed, &QvControl::DblClick, this, [this] { qvcmd_click(508); });
    connect(filed, &QvControl::KeyPress, this, [this](int16_t& ascii) {
        if (ascii == modControls::vbKeyReturn || ascii == modControls::vbKeySpace)
            qvcmd_click(508);
    });
    // The override cursor is a stack in Qt: the set and the restore must stay paired, or the wait
    // cursor remains over the whole application after a sort.
    connect(filed, &QvLV3::ColumnClick, this, [filed](int column) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        modDataOps::SortListViewOnColumnClick(*filed, column, 3);
        QApplication::restoreOverrideCursor();
    });
    connect(filed, &QvControl::KeyUp, this, [this, filed](int16_t& code, int16_t&) {
        if (code != modControls::vbKeyDelete)
            return;
        // The key obeys the same rule as the button: with the delete command disabled nothing is
        // deleted. The command may put up a question and take rows away.
        if (qvcmd.at(509)->isEnabled())
            qvcmd_click(509);
        // Gives the keyboard back to the list after the command, so that several documents can be
        // deleted in a row. A hidden or disabled list is left alone.
        if (filed->isEnabled() && filed->isVisible())
            filed->setFocus();
    });
    BuildCommands();
    // Must follow the creation of all controls and the setting of their tab numbers, since a
    // control added or renumbered later would not be in the order built here.
    modControls::ApplyTabOrder(this);
    Load();
}

// One menu serves both job documents, so its three filed-document items change their wording with
// JobDocumentMode: 0 is the description, 1 the application. SelectTab and RestoreState call this
// after setting the mode, and ShowContextMenu calls it again just before the menu opens.
void frmMDIRecruit::UpdateJobMenuCaptions() {
    const bool d = JobDocumentMode == 0;
    mnuDescription.at(512)->setText(d ? QStringLiteral("O&pend Filed Description") : QStringLiteral("O&pen Filed Application"));
    mnuDescription.at(513)->setText(d ? QStringLiteral("Edi&t Filed Description...")
                                      : QStringLiteral("Edi&t Filed Application..."));
    mnuDescription.at(514)->setText(d ? QStringLiteral("De&lete Filed Description")
                                      : QStringLiteral("De&lete Filed Application"));
}

// Defined in this source, where the tab classes are complete types. Their owning pointers need
// that to delete them; a destructor generated in a header that only forward-declares those classes
// would not compile.
frmMDIRecruit::~frmMDIRecruit() = default;

// ---- Building helpers ----

QvLabel3* frmMDIRecruit::AddLabel(QWidget* parent, int index, const QString& caption, QRect twips, long help) {
    // Builds a label from twips and enters it in qvlbl under its number. The object name has the
    // form "qvlbl(12)", by which ApplyLayout can find it. Using a number twice replaces the map
    // entry while the first label lives on in its parent.
    auto* l = new QvLabel3(parent);
    l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
    l->setCaption(caption);
    l->setGeometry(TwipsRect(twips));
    l->setWhatsThisHelpId(help);
    // Entering this label ends the highlight of whichever other control still shows one; the label
    // passes itself so that its own state is left out.
    connect(l, &QvControl::MouseMove, this, [this, l](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(l); });
    RouteMouseUp(l);
    qvlbl[index] = l;
    return l;
}

QWidget* frmMDIRecruit::AddInnerFrame(QWidget* parent, int index, const QString& caption, QRect twips) {
    // An empty caption gives a plain widget without a border, any other text a group box. Callers
    // get a QWidget in both cases, so code that needs the caption has to cast.
    QWidget* frame = nullptr;
    if (caption.isEmpty()) {
        frame = new QWidget(parent);
    } else {
        frame = new QGroupBox(caption, parent);
    }
    frame->setObjectName(QStringLiteral("fra(%1)").arg(index));
    frame->setGeometry(TwipsRect(twips));
    // Qt reports mouse moves without a pressed button only to widgets that track the mouse.
    // Tracking and the filter together let eventFilter end rollovers and open the tab's menu over
    // the bare surface of a frame.
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
    fra[index] = frame;
    return frame;
}

void frmMDIRecruit::RouteMouseUp(QWidget* control) {
    // A widget that is not a QvControl is passed over silently; plain inner frames get their mouse
    // releases through eventFilter instead.
    if (auto* c = qobject_cast<QvControl*>(control)) {
        // The tab's menu, which offers What's This for the control, is the only one.
        c->setShowWhatsThisMenu(false);
        connect(c, &QvControl::MouseUp, this, [this, control](int16_t& b, int16_t&, float& x, float& y) {
            ControlMouseUp(control, b, x, y);
        });
    }
}

// ---- Menus ----

void frmMDIRecruit::BuildMenus() {
    // Makes each menu a child of the window, which therefore deletes it. The object name lets
    // other code find the menu by text.
    const auto popup = [this](const QString& caption, const QString& name) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    mnuContacts = popup(QStringLiteral("Contacts"), QStringLiteral("mnuContacts"));
    AddPopupItems(mnuContacts, mnuContact,
                  {{100, "&New Contact..."}, {105, "&Edit Contact..."}, {110, "&Delete Contact"}, {115, "-"},
                   {120, "&Add As New User..."}, {125, "-"}, {130, "&Open Contact As Web Page"},
                   {135, "Save Contact &As Web Page..."}, {140, "-"}, {145, "Generate D&irectory"}, {150, "-"},
                   {155, "&Search Nessary..."}, {160, "Post Nessary Wanted Page..."},
                   {165, "&Edit Nessary Wanted Page..."}, {170, "-"}, {175, "&Import Nessary Page..."},
                   {180, "Import &Nessary Search Results..."}, {185, "-"}, {190, "What's This?"}});
    // Pairs are menu item first, command number second, and the two numberings drift apart: item
    // 105 edits a contact through command 101. Separators and the What's This item are not routed
    // here.
    for (const auto& [item, command] : std::map<int, int>{{100, 100}, {105, 101}, {110, 102}, {120, 114},
                                                            {130, 103}, {135, 104}, {145, 108}, {155, 111},
                                                            {160, 109}, {165, 110}, {175, 112}, {180, 113}})
        RouteMenuItem(mnuContact.at(item), command);
    // Ties items to the command buttons they follow, then names the closing separator and the
    // What's This item. New Contact and the Nessary items are left out of the list, so they are
    // not tied to a button's state.
    RegisterPaneMenu(mnuContacts,
                     {{mnuContact.at(105), 101, false}, {mnuContact.at(110), 102, false}, {mnuContact.at(120), 114, false},
                      {mnuContact.at(130), 103, false}, {mnuContact.at(135), 104, false}, {mnuContact.at(145), 108, false}},
                     mnuContact.at(185), mnuContact.at(190));

    mnuPreferencesWorksheets = popup(QStringLiteral("Worksheets"), QStringLiteral("mnuPreferencesWorksheets"));
    AddPopupItems(mnuPreferencesWorksheets, mnuWorksheet,
                  {{200, "&New Worksheet..."}, {201, "&Delete Worksheet"}, {202, "&Reload Sample Worksheets"},
                   {203, "-"}, {204, "&Edit Worksheet..."}, {205, "-"}, {206, "&Open Worksheet As Web Page"},
                   {207, "Save Worksheet &As Web Page..."}, {208, "-"}, {209, "What's This?"}});
    // The numbers overlap with a different meaning, so read the pairs with care: item 204 edits
    // and runs command 203, while command 204 deletes and belongs to item 201.
    for (const auto& [item, command] :
         std::map<int, int>{{200, 202}, {201, 204}, {202, 206}, {204, 203}, {206, 201}, {207, 200}})
        RouteMenuItem(mnuWorksheet.at(item), command);
    RegisterPaneMenu(mnuPreferencesWorksheets,
                     {{mnuWorksheet.at(201), 204, false}, {mnuWorksheet.at(204), 203, true},
                      {mnuWorksheet.at(206), 201, false}, {mnuWorksheet.at(207), 200, false}},
                     mnuWorksheet.at(208), mnuWorksheet.at(209));

    mnuInterviews = popup(QStringLiteral("Interviews"), QStringLiteral("mnuInterviews"));
    AddPopupItems(mnuInterviews, mnuInterview,
                  {{300, "&New Interview Sheet..."}, {301, "&Delete Interview Sheet"}, {302, "-"},
                   {303, "&Reload Sample Interview Sheets"}, {304, "-"}, {305, "&Start Interview..."}, {306, "-"},
                   {307, "&Edit Current Sheet..."}, {308, "-"}, {309, "&Open Interview Sheet As Web Page"},
                   {310, "Save Interview Sheet &As Web Page..."}, {311, "-"}, {315, "Delete &Completed Interview"},
                   {316, "-"}, {317, "What's This?"}});
    // Item and command numbers cross here too: item 305 starts an interview through command 303,
    // whereas command 305 toggles the editing of the sheet and hangs on item 307.
    for (const auto& [item, command] : std::map<int, int>{
             {300, 300}, {301, 301}, {303, 302}, {305, 303}, {307, 305}, {309, 308}, {310, 312}, {315, 304}})
        RouteMenuItem(mnuInterview.at(item), command);
    RegisterPaneMenu(mnuInterviews,
                     {{mnuInterview.at(301), 301, false}, {mnuInterview.at(305), 303, false},
                      {mnuInterview.at(315), 304, false}, {mnuInterview.at(307), 305, false},
                      {mnuInterview.at(309), 308, false}, {mnuInterview.at(310), 312, false}},
                     mnuInterview.at(316), mnuInterview.at(317));

    mnuDocuments = popup(QStringLiteral("Documents"), QStringLiteral("mnuDocuments"));
    AddPopupItems(mnuDocuments, mnuDocs,
                  {{0, "&All Documents"}, {1, "&Search By Type/Date"}, {2, "&Full-Text Search"}, {10, "-"},
                   {400, "D&isplay Document"}, {401, "&Rename/Send Document..."}, {402, "&Delete Document"},
                   {403, "&Edit Document..."}, {404, "&Browse Document List"}, {405, "-"}, {406, "Bro&wse Folder"},
                   {407, "-"}, {408, "What's This?"}});
    for (const auto& [item, command] :
         std::map<int, int>{{400, 404}, {401, 408}, {402, 405}, {403, 406}, {404, 407}, {406, 403}})
        RouteMenuItem(mnuDocs.at(item), command);
    for (int i = 0; i < 3; ++i)
        connect(mnuDocs.at(i), &QAction::triggered, this, [this, i] {
            // Items 0, 1 and 2 stand for the option buttons 400, 401 and 402. The option is set
            // first and the enabled state asked afterwards, so the focus goes to the type list or
            // the text box as the new option leaves them. All Documents moves no focus.
            QvOpt3* option = qvopt.at(400 + i);
            option->setValue(true);
            if (i == 1 && qvcbol.at(400)->isEnabled())
                qvcbol.at(400)->setFocus();
            if (i == 2 && qvtxt.at(400)->isEnabled())
                qvtxt.at(400)->setFocus();
        });
    RegisterPaneMenu(mnuDocuments,
                     {{mnuDocs.at(400), 404, false}, {mnuDocs.at(401), 408, false}, {mnuDocs.at(402), 405, false},
                      {mnuDocs.at(403), 406, false}, {mnuDocs.at(404), 407, false}, {mnuDocs.at(406), 403, false}},
                     mnuDocs.at(407), mnuDocs.at(408));

    mnuJobDescription = popup(QStringLiteral("Job Description"), QStringLiteral("mnuJobDescription"));
    AddPopupItems(mnuJobDescription, mnuDescription,
                  {{500, "&Create Document"}, {501, "Save Document &As Web Page..."}, {502, "-"}, {503, "Move &Up"},
                   {504, "Move Do&wn"}, {505, "-"}, {506, "&New Item..."}, {507, "&Edit Item..."},
                   {508, "&Delete Item"}, {509, "-"}, {510, "Re&load Defaults"}, {511, "-"},
                   {512, "O&pend Filed Description"}, {513, "Edi&t Filed Description..."},
                   {514, "De&lete Filed Description"}, {515, "-"}, {516, "What's This?"}});
    // The menu begins at 500 with creating the document, but command 500 moves an item up. Thus
    // item 500 runs 506, and item 503 runs 500. Items 512 to 514 act on the filed list, the others
    // on the checked list.
    for (const auto& [item, command] : std::map<int, int>{{500, 506}, {501, 507}, {503, 500}, {504, 501}, {506, 502},
                                                            {507, 503}, {508, 504}, {510, 505}, {512, 508},
                                                            {513, 510}, {514, 509}})
        RouteMenuItem(mnuDescription.at(item), command);
    RegisterPaneMenu(mnuJobDescription,
                     {{mnuDescription.at(512), 508, false}, {mnuDescription.at(513), 510, false},
                      {mnuDescription.at(514), 509, false}, {mnuDescription.at(503), 500, false},
                      {mnuDescription.at(504), 501, false}, {mnuDescription.at(507), 503, false},
                      {mnuDescription.at(508), 504, false}, {mnuDescription.at(500), 506, false},
                      {mnuDescription.at(501), 507, false}},
                     mnuDescription.at(515), mnuDescription.at(516));
}

QMenu* frmMDIRecruit::VisibleTabMenu() const {
    // Returns the menu of the first frame that is not hidden, or null when all are. It asks
    // isHidden and not isVisible: a frame then counts as the current one even while the window
    // itself is not on the screen.
    const std::pair<int, QMenu*> order[5] = {
        {0, mnuContacts}, {1, mnuPreferencesWorksheets}, {4, mnuJobDescription}, {2, mnuInterviews}, {3, mnuDocuments}};
    for (const auto& [i, menu] : order)
        if (auto it = fra.find(i); it != fra.end() && !it->second->isHidden())
            return menu;
    return nullptr;
}

void frmMDIRecruit::ShowContextMenu(QMenu* menu, int button, QPointF twips) {
    // The captions are brought up to date before the menu is shown, because the same menu object
    // may last have served the other kind of job document.
    if (menu == mnuJobDescription)
        UpdateJobMenuCaptions();
    ShowPaneMenu(menu, button, twips);
}

void frmMDIRecruit::UpdateRecruitmentMenuChecks() {
    // Clears all six marks first and then sets at most one, so two tabs can never be marked
    // together. An item absent from the map or without an action is skipped.
    for (int item : {10, 20, 30, 40, 50, 60})
        if (auto it = mnuRecruitment2.find(item); it != mnuRecruitment2.end() && it->second) {
            it->second->setCheckable(true);
            it->second->setChecked(false);
        }
    // Stays 0 when no frame is shown. Frame 4 alone cannot tell which tab is meant, so
    // JobDocumentMode decides between item 30 and item 40.
    int item = 0;
    if (!fra.at(0)->isHidden())
        item = 10;
    else if (!fra.at(1)->isHidden())
        item = 20;
    else if (!fra.at(4)->isHidden())
        item = JobDocumentMode == 0 ? 30 : 40;
    else if (!fra.at(2)->isHidden())
        item = 50;
    else if (!fra.at(3)->isHidden())
        item = 60;
    if (auto it = mnuRecruitment2.find(item); it != mnuRecruitment2.end() && it->second)
        it->second->setChecked(true);
}

// ---- Commands ----

void frmMDIRecruit::BuildCommands() {
    // The lambdas hold just the window pointer and look up the tab objects and controls when they
    // run, so what a command does follows the state at the time of the click.
    SetCommand(6, [this] { ShowTabHelp(); });
    SetCommand(7, [this] {
        // The menu belongs to the window and not to a control, so the control remembered for
        // What's This is dropped before the menu opens.
        PopupControl = nullptr;
        UpdateRecruitmentMenuChecks();
        if (!MenuBar())
            return;
        if (auto* menu = MenuBar()->findChild<QMenu*>(QStringLiteral("mnuRecruitingMain2"))) {
            // Places the menu directly under the title button. QRect::bottom() is the last pixel
            // row inside the button, so one is added to get the first row below it; the point is
            // then turned into twips. The 2 is Visual Basic's number for the right mouse button.
            const QRect g = qvcmd.at(7)->geometry();
            ShowPaneMenu(menu, 2, QPointF(PixelsToTwipsX(g.left()), PixelsToTwipsY(g.bottom() + 1)));
        }
    });
    // Contacts.
    SetCommand(100, [this] { m_contacts->NewContact(); });
    SetCommand(101, [this] { m_contacts->EditContact(); });
    SetCommand(102, [this] { m_contacts->DeleteContact(); });
    SetCommand(103, [this] { m_contacts->OpenContactCardAsWebPage(); });
    SetCommand(104, [this] { SaveContactCardAsWebPage(); });
    SetCommand(108, [this] { m_contacts->OpenContactsDirectoryAsWebPage(); });
    // Passes the click on to a menu command of the main window, by that menu's own number. Without
    // a main window the command does nothing.
    const auto ns = [](int index) {
        if (auto* main = modShell::frmMDIMain::Instance())
            main->NSMenuClick(index);
    };
    SetCommand(109, [ns] { ns(60); });
    SetCommand(110, [ns] { ns(70); });
    SetCommand(111, [ns] { ns(20); });
    SetCommand(112, [this] { ImportNessaryPage(QStringLiteral("Screen Name")); });
    SetCommand(113, [this] { ImportNessaryPage(QStringLiteral("Search Results")); });
    SetCommand(114, [this] { m_contacts->AddContactAsAssistant(); });
    // Employer preferences worksheets.
    SetCommand(200, [this] { SavePreferencesWorksheetAsWebPage(); });
    SetCommand(201, [this] { m_preferences->OpenPreferencesWorksheetAsWebPage(); });
    SetCommand(202, [this] { m_preferences->NewPreferencesWorksheet(); });
    SetCommand(203, [this] { m_preferences->TogglePreferencesWorksheetEdit(); });
    SetCommand(204, [this] { m_preferences->DeletePreferencesWorksheet(); });
    SetCommand(205, [this] { m_preferences->EditWithMenu(); });
    SetCommand(206, [this] { m_preferences->ReloadSamplePreferencesWorksheets(); });
    SetCommand(209, [this] { m_preferences->SavePreferencesWorksheet(); });
    // Screenings and interviews.
    SetCommand(300, [this] { m_interviews->NewInterviewSheet(); });
    SetCommand(301, [this] { m_interviews->DeleteInterviewSheet(); });
    SetCommand(302, [this] { m_interviews->ReloadSampleInterviewSheets(); });
    SetCommand(303, [this] { m_interviews->StartInterview(); });
    SetCommand(304, [this] { m_interviews->DeleteCompletedInterview(); });
    SetCommand(305, [this] { m_interviews->ToggleInterviewSheetEdit(); });
    SetCommand(308, [this] { m_interviews->OpenInterviewSheetAsWebPage(); });
    SetCommand(312, [this] { SaveInterviewSheetAsWebPage(); });
    // Recruitment documents.
    SetCommand(401, [this] { documents->Search(); });
    SetCommand(402, [this] { documents->Clear(); });
    SetCommand(403, [this] { m_documents->BrowseAllFolderDocuments(); });
    SetCommand(404, [this] { documents->Open(); });
    // Deleting and renaming go through methods of the window and not straight to the pane, since
    // the buttons or the filed list of the job documents must follow the change.
    SetCommand(405, [this] { DeleteDocument405(); });
    SetCommand(406, [this] { documents->Edit(); });
    SetCommand(407, [this] { m_documents->BrowseDocumentList(); });
    SetCommand(408, [this] { RenameSend408(); });
    SetCommand(409, [this] { OpenSampleFormLetter(QStringLiteral("Edit")); });
    SetCommand(410, [this] { OpenSampleFormLetter(QStringLiteral("Browse")); });
    // Job documents.
    SetCommand(500, [this] { m_jobDocuments->MoveItemUp(); });
    SetCommand(501, [this] { m_jobDocuments->MoveItemDown(); });
    // Commands 502 to 507 look at JobDocumentMode when they run. The two kinds of document use the
    // same buttons and the same checked list 500, so the mode has to match what the list holds at
    // that moment.
    SetCommand(502, [this] {
        JobDocumentMode == 0 ? m_jobDocuments->NewJobDescriptionSection() : m_jobDocuments->NewJobApplicationQuestion();
    });
    SetCommand(503, [this] {
        JobDocumentMode == 0 ? m_jobDocuments->EditJobDescriptionSection() : m_jobDocuments->EditJobApplicationQuestion();
    });
    SetCommand(504, [this] {
        JobDocumentMode == 0 ? m_jobDocuments->DeleteJobDescriptionSection()
                             : m_jobDocuments->DeleteJobApplicationQuestion();
    });
    SetCommand(505, [this] {
        JobDocumentMode == 0 ? m_jobDocuments->RestoreDefaultJobDescription(*qvlstchk.at(500))
                             : m_jobDocuments->RestoreDefaultJobApplication(*qvlstchk.at(500));
    });
    // The check box value goes to the job description only; the job application is built without
    // it. SaveJobDescriptionAsWebPage passes the same value, so the opened page and the filed page
    // agree.
    SetCommand(506, [this] {
        JobDocumentMode == 0 ? m_jobDocuments->OpenJobDescriptionAsWebPage(qvchk->Value())
                             : m_jobDocuments->OpenJobApplicationAsWebPage();
    });
    SetCommand(507, [this] {
        JobDocumentMode == 0 ? SaveJobDescriptionAsWebPage() : SaveJobApplicationAsWebPage();
    });
    SetCommand(508, [this] {
        // The key of a row in the filed list is the file name of the document, which is what the
        // open, edit and delete calls expect. Without a selected row the user is told, and the
        // list is handed over with the message.
        QvLV3* lv = qvlv.at(500);
        if (!lv->SelectedItem()) {
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document"), lv);
            return;
        }
        modFileIO::ShowDocument(QStringLiteral("Recruitment"), QStringLiteral("Recruitment"),
                                QvLV3::ItemKey(lv->SelectedItem()));
    });
    SetCommand(509, [this] { DeleteDocument509(); });
    SetCommand(510, [this] {
        QvLV3* lv = qvlv.at(500);
        if (!lv->SelectedItem()) {
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document"), lv);
            return;
        }
        modFileIO::EditSavedDocument(QStringLiteral("Recruitment"), QStringLiteral("Recruitment"),
                                     QvLV3::ItemKey(lv->SelectedItem()));
    });
    SetCommand(511, [this] { modUI::CheckAllListItems(*qvlstchk.at(500), true); });
    SetCommand(512, [this] { modUI::CheckAllListItems(*qvlstchk.at(500), false); });
}

// Tab buttons are taken out before the command table is reached, so SetCommand entries for 0 to 5
// would not run. Code that wants a tab, such as QueryUnload and SeedEmptyTables, calls this with
// the tab number.
void frmMDIRecruit::qvcmd_click(int index) {
    if (index >= 0 && index <= 5) {
        SelectTab(index);
        return;
    }
    QvManagerWindow::qvcmd_click(index);
}

void frmMDIRecruit::SelectTab(int index) {
    // The job description and job application tabs share one frame.
    std::vector<QWidget*> hiding;
    // For tabs 4 and 5 the minimum is 4 both times, so frame 4 is kept and frames 0 to 3 are
    // hidden. For tab 2 the frames 0, 1, 3 and 4 are hidden.
    for (int i = 0; i <= 4; ++i)
        if (i != std::min(index, 4))
            hiding.push_back(fra.at(i));
    // Has to come before the hiding: Qt moves the focus on by itself when the focused widget
    // disappears, and it could land on any control that is next in the chain.
    FocusPaneButtonBeforeHiding(hiding, index);
    for (QWidget* frame : hiding)
        frame->hide();
    // The other buttons are released before the chosen one is pressed. Buttons that are already up
    // are not touched, which spares them a needless change.
    for (int i = 0; i <= 5; ++i)
        if (i != index && qvcmd.at(i)->Value())
            qvcmd.at(i)->setValue(false);
    qvcmd.at(index)->setValue(true);
    // The marks copy the button values, so this loop must stay after the buttons have been set.
    for (int i = 0; i < 6; ++i)
        if (auto it = mnuRecruitment2.find(kTabs[i].menuItem); it != mnuRecruitment2.end() && it->second) {
            it->second->setCheckable(true);
            it->second->setChecked(qvcmd.at(i)->Value());
        }
    if (index <= 3) {
        fra.at(index)->show();
        // Draws the frame at once instead of waiting for the event loop, so that it is complete on
        // the screen even if the caller goes on with long work or a message box.
        fra.at(index)->repaint();
    } else {
        // Tab 4 gives mode 0 and tab 5 gives mode 1. The mode is set while the frame is still out
        // of sight when coming from another tab, so the old document's items do not flash up
        // first.
        m_jobDocuments->SetJobDocumentMode(index - 4);
        UpdateJobMenuCaptions();
        fra.at(4)->show();
        fra.at(4)->repaint();
    }
    // Unlike the frames, the help number and the title use the full tab number: tab 5 gives 18005
    // and the job application title although it shows frame 4.
    setProperty("HelpContextID", 18000 + index);
    qvlbl.at(0)->setCaption(QString::fromLatin1(kTabs[index].title));
}

void frmMDIRecruit::ImportNessaryPage(const QString& mode) { m_contacts->ImportNessaryPage(mode); }

void frmMDIRecruit::ShowTabHelp() {
    // The general topic is the fallback for the case that no frame is shown. Frame 4 has two
    // topics, chosen by JobDocumentMode.
    QString page = QStringLiteral("UsingRecruitmentManager.htm");
    if (!fra.at(0)->isHidden())
        page = QStringLiteral("UsingRecruitmentManagerContact.htm");
    else if (!fra.at(1)->isHidden())
        page = QStringLiteral("UsingRecruitmentManagerWorksheets.htm");
    else if (!fra.at(2)->isHidden())
        page = QStringLiteral("UsingRecruitmentManagerInterviews.htm");
    else if (!fra.at(3)->isHidden())
        page = QStringLiteral("UsingRecruitmentManagerDocuments.htm");
    else if (!fra.at(4)->isHidden())
        page = JobDocumentMode == 0 ? QStringLiteral("UsingRecruitmentManagerJobDescriptions.htm")
                                    : QStringLiteral("UsingRecruitmentManagerJobApplications.htm");
    modHTMLHelp::ShowHelpTopic(this, QStringLiteral("Quorv.chm"), page);
}

// ---- Documents: delete and rename ----

void frmMDIRecruit::DeleteDocument405() {
    // The filed list loses the row when the pane reports the file gone (DocumentDeleted).
    documents->Delete();
    // Runs whether or not a document was deleted, so the buttons match the selection that the pane
    // leaves behind.
    UpdateFileButtonState();
}

void frmMDIRecruit::DeleteDocument509() {
    QvLV3* lv = qvlv.at(500);
    QTreeWidgetItem* row = lv->SelectedItem();
    if (!row) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document"), lv);
        return;
    }
    // The key is copied before the deletion, because the call is given the list and may remove the
    // row; the row pointer must not be used after it.
    const QString key = QvLV3::ItemKey(row);
    // The adapter gives the deleting code access to the rows of the list without knowing the
    // control. It refers to the list and lives just for this call.
    QvLV3DocumentList filed(*lv);
    const bool deleted = modFileIO::DeleteSavedDocument(QStringLiteral("Recruitment"), QStringLiteral("Recruitment"),
                                                        key, &filed);
    // The documents list loses the row only when it lists the same folder's file.
    if (deleted && qvlst && qvlst->ListIndex() <= 0) {
        QvLV3DocumentList list(*qvlv.at(400));
        modFileIO::RemoveListViewItemByKey(list, key);
    }
    UpdateFileButtonState();
}

void frmMDIRecruit::RenameSend408() {
    documents->RenameSend();
    // The renamed document may be one of those in the filed list of the job documents, so that
    // list is read again, also when the user gave up the renaming.
    m_jobDocuments->ListFiledDocuments();
}

// ---- Form letters and filing ----

void frmMDIRecruit::OpenSampleFormLetter(const QString& mode) {
    // Fetches a sample letter from the data file, writes it to the Recruitment folder and opens it
    // in the editor for the mode "Edit", otherwise in the viewer.
    QvCboList3* list = qvcbol.at(401);
    const int i = list->ListIndex();
    if (i < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Sample Form"), list);
        return;
    }
    // The file name is the list text without its blanks: an entry reading "Offer Letter" gives
    // "OfferLetter.htm". Two entries that differ only in blanks would share one file.
    const QString file = list->List(i).remove(QLatin1Char(' ')) + QStringLiteral(".htm");
    QString html;
    // Without an open data file the code throws on purpose, so that this case and a failing query
    // take the same way out: an entry in the log and a return before anything is written.
    try {
        if (!modMain::gdbMain)
            throw std::runtime_error("no data file");
        // The letter is found by its place in the list: the entry at place 0 reads the row with ID
        // 1, the entry at place 4 the row with ID 5. The list must therefore keep the order of the
        // IDs; sorting it would open the wrong letters.
        auto rs = modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Sample Forms] WHERE [ID] = ?"),
                                                  dao::dbOpenForwardOnly, {vb::Variant(i + 1)});
        // A missing row ends the method without a message. The recordset is closed on this path as
        // well.
        if (rs->IsEOF()) {
            rs->Close();
            return;
        }
        html = vb::TextOf(rs->Get(QStringLiteral("html")));
        rs->Close();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return;
    }
    // The folder is made sure of before the write, which would have nowhere to go without it.
    modFileIO::EnsureDataFolder(QStringLiteral("Recruitment"));
    const QString path = modMain::gstrDataPath + QStringLiteral("/Recruitment/") + file;
    if (modUI::SameText(mode, QStringLiteral("Edit"))) {
        // The editor opens only after a successful write, so it is not started on a file that
        // could not be written.
        if (modFileIO::WriteTextFile(html, path))
            modFileIO::EditSavedDocument(QStringLiteral("Recruitment"), QStringLiteral("Recruitment"), file);
    } else {
        modFileIO::WriteAndShowDocument(QStringLiteral("Recruitment"), QStringLiteral("Recruitment"), html, path, file);
    }
}

void frmMDIRecruit::SaveContactCardAsWebPage() {
    QvList3* list = qvlstnochk.at(100);
    const int i = list->ListIndex();
    // Stays 0 when no contact is selected. The card is still built and filed then, under a name
    // with just the word Contact and the dated part.
    long id = 0;
    QString name;
    if (i >= 0) {
        id = list->GetStrItemData(i).toLong();
        QString text = list->List(i);
        // The list text carries its field labels, which do not belong in a document name. "First
        // Name: A Last Name: B" becomes "A  B Contact ", with two blanks left where the second
        // label stood.
        text.remove(QStringLiteral("First Name:"), Qt::CaseInsensitive);
        text.remove(QStringLiteral("Last Name:"), Qt::CaseInsensitive);
        name = DatedName(text.trimmed() + QStringLiteral(" Contact "));
    } else {
        name = DatedName(QStringLiteral("Contact "));
    }
    // Kept in a variable of its own because FileAsWebPage takes the page by a reference that is
    // not const, which a temporary cannot bind to.
    QString page = m_contacts->BuildContactCardHtml(QStringLiteral("cc"), QStringLiteral("All Assistants"),
                                                    vb::TextOf(vb::Variant(vb::Today())), id);
    FileAsWebPage(name, page, false);
}

void frmMDIRecruit::FileAsWebPage(const QString& name, QString& page, bool jobDocument) {
    // Contact cards, worksheets and interview sheets pass no list, as the filed list 500 is meant
    // for job documents.
    if (!jobDocument) {
        modFileIO::SaveDocumentAsPrompt(name, QStringLiteral("Recruitment"), page, nullptr, true,
                                        modFileIO::PreviousDocumentSearchOf(this));
        return;
    }
    // For a job document the prompt gets the filed list, so that the new document can be entered
    // there. The buttons are updated afterwards, since the list may have gained a row.
    QvLV3DocumentList filed(*qvlv.at(500));
    modFileIO::SaveDocumentAsPrompt(name, QStringLiteral("Recruitment"), page, &filed, true,
                                    modFileIO::PreviousDocumentSearchOf(this));
    UpdateFileButtonState();
}

void frmMDIRecruit::SavePreferencesWorksheetAsWebPage() {
    QvCboList3* list = qvcbol.at(200);
    // The chosen worksheet gives the document its name; only without a choice is a dated name made
    // from "Prefs ".
    const QString name = list->ListIndex() >= 0 ? list->List(list->ListIndex()) : DatedName(QStringLiteral("Prefs "));
    QString page = m_preferences->BuildPreferencesWorksheetHtml(QStringLiteral("pw"), QStringLiteral("All Assistants"),
                                                                vb::TextOf(vb::Variant(vb::Today())));
    FileAsWebPage(name, page, false);
}

void frmMDIRecruit::SaveInterviewSheetAsWebPage() {
    // The sheet control tells which kind is on show, and all else follows from that one flag: a
    // completed interview takes its name from list 301 and the code "ci", a plain sheet takes list
    // 300 and "is". Both lists can have a selection at the same time, so the lists alone could not
    // decide.
    const bool completed = qvInterview->Completed();
    QvCboList3* list = qvcbol.at(completed ? 301 : 300);
    const QString name = list->ListIndex() >= 0
                             ? list->List(list->ListIndex())
                             : DatedName(completed ? QStringLiteral("Interview ") : QStringLiteral("Interview Sheet "));
    QString page = m_interviews->BuildInterviewSheetHtml(completed ? QStringLiteral("ci") : QStringLiteral("is"),
                                                         QStringLiteral("All Assistants"),
                                                         vb::TextOf(vb::Variant(vb::Today())));
    FileAsWebPage(name, page, false);
}

void frmMDIRecruit::SaveJobDescriptionAsWebPage() {
    // The checks run from cheap to costly: checked items, then the title, then the page. Any of
    // them can end the method before something is filed.
    if (!m_jobDocuments->HasCheckedItems(QStringLiteral("job description")))
        return;
    const QString title = vb::InputBox(
        QStringLiteral("Type a title for your job description or") + kCrLf +
            QStringLiteral("announcement, e.g. Personal Assistant Help Wanted") + kCrLf +
            QStringLiteral("or Personal Assistant Job Description.") + kCrLf + kCrLf,
        QStringLiteral("Job Description Title?"), QStringLiteral("Personal Assistant Job Available"));
    // The input box returns an empty text when it is cancelled, so a cancel and an empty title
    // both end here without filing.
    if (modValidation::IsBlank(title))
        return;
    QString page = m_jobDocuments->BuildJobDescriptionHtml(QStringLiteral("jd"), QStringLiteral("All Assistants"),
                                                           vb::TextOf(vb::Variant(vb::Today())), title, qvchk->Value());
    // An empty page means the builder produced nothing to file, and no save prompt appears.
    if (modValidation::IsBlank(page))
        return;
    // The true marks a job document, so FileAsWebPage hands the filed list to the save prompt and
    // updates the buttons.
    FileAsWebPage(DatedName(QStringLiteral("Job Desc  ")), page, true);
}

void frmMDIRecruit::SaveJobApplicationAsWebPage() {
    // Takes the same course as SaveJobDescriptionAsWebPage, with the application's own question
    // and builder; the check box has no part in it.
    if (!m_jobDocuments->HasCheckedItems(QStringLiteral("job application")))
        return;
    const QString title = vb::InputBox(QStringLiteral("Type a title for your job application, e.g.:") + kCrLf +
                                           QStringLiteral("Personal Assistant Job Application") + kCrLf + kCrLf,
                                       QStringLiteral("Job Application Title?"),
                                       QStringLiteral("Application for Employment: Personal Assistant"));
    if (modValidation::IsBlank(title))
        return;
    QString page = m_jobDocuments->BuildJobApplicationHtml(QStringLiteral("ja"), QStringLiteral("All Assistants"),
                                                           vb::TextOf(vb::Variant(vb::Today())), title);
    if (modValidation::IsBlank(page))
        return;
    FileAsWebPage(DatedName(QStringLiteral("Job App ")), page, true);
}

// ---- Load and activation ----

void frmMDIRecruit::OpenRecordsets() {
    // Opens one table and leaves the pointer null when that fails. A failure is logged and does
    // not stop the tables after it, so users of these recordsets must reckon with null.
    const auto open = [](dao::RecordsetPtr& rs, const QString& table) {
        try {
            if (!modMain::gdbMain)
                throw std::runtime_error("no data file");
            rs = modMain::gdbMain->OpenRecordset(table, dao::dbOpenDynaset);
            // In DAO the RecordCount of a dynaset covers just the records visited so far, so the
            // last one is visited to make the count complete. An empty table is left out, as there
            // is no record to move to.
            if (!rs->IsEOF())
                rs->MoveLast();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            // Drops a recordset that was opened but failed in the move, so that callers never get
            // one that is half prepared.
            rs.reset();
        }
    };
    open(rcsContacts, QStringLiteral("Contacts"));
    if (rcsContacts) {
        // Has its own try: when the country field cannot be added, the error is logged and the
        // contacts recordset stays in use.
        try {
            vb::Variant country(QStringLiteral("United States"));
            modMain::AddFieldIfMissing(rcsContacts, QStringLiteral("Contacts"), QStringLiteral("country"), 10, 255,
                                       true, country, 11);
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    }
    open(rcsPreferences, QStringLiteral("Preferences"));
    open(rcsJobDescription, QStringLiteral("Job Description"));
    open(rcsJobApplication, QStringLiteral("Job Application"));
    open(rcsInterviewSheets, QStringLiteral("Interview Sheets"));
    open(rcsInterviews, QStringLiteral("Interviews"));
}

void frmMDIRecruit::Load() {
    // Must be a named variable. It lives until Load returns and so spans all the filling below,
    // while a temporary would be gone at the end of this statement.
    const modValidation::UnreadSaidOnce once;
    StyleWithHotKeys();
    // Alt+U reaches the two edit buttons while they read "&Update".
    if (LocIndepHK())
        for (int i : {203, 305}) {
            // The hot key is registered from the caption, so the button wears "&Update" for a
            // moment and then gets its resting caption back. Without this detour the U would not
            // be registered, as the buttons start out as "&Edit...".
            qvcmd.at(i)->setCaption(QStringLiteral("&Update"));
            LocIndepHK()->AddHotKey(qvcmd.at(i));
            qvcmd.at(i)->setCaption(QStringLiteral("&Edit..."));
        }
    // The tables are opened before the tabs and lists are filled, so that the tab objects find the
    // window's recordsets in place.
    OpenRecordsets();
    m_contacts->Load();
    m_preferences->FillPreferencesWorksheetList(*qvcbol.at(200));
    qvPreferences->setEditMode(false);
    m_jobDocuments->Load();
    // Set after the job documents have loaded, so these values hold whatever that call did to the
    // two members. RestoreState later puts the saved texts in their place.
    JobDescriptionCheckedItems = QStringLiteral("-1");
    JobApplicationCheckedItems = QStringLiteral("-1");
    m_interviews->FillCompletedInterviewList(*qvcbol.at(301));
    m_interviews->FillInterviewSheetList(*qvcbol.at(300));
    qvInterview->setEditMode(false);
    // Starts with a blank search instead of none. StateValues writes an empty field when there is
    // no search at all.
    DocumentSearchParams = modFileIO::DocumentSearch{};
    m_documents->Load();
    UpdateFont();
    m_contacts->ShowSelectedContact();
    // A list index below 0 means that nothing is chosen, and then there is nothing to show. If
    // both interview lists have a choice, both calls run and the plain sheet comes last.
    if (qvcbol.at(200)->ListIndex() >= 0)
        m_preferences->ShowSelectedPreferencesWorksheet();
    if (qvcbol.at(301)->ListIndex() >= 0)
        m_interviews->UpdateCompletedInterviewSheet();
    if (qvcbol.at(300)->ListIndex() >= 0)
        m_interviews->UpdateInterviewSheet();
    documents->OptionClick(QvDocumentsPane::All);
    // Comes at the very end, because the state of the buttons depends on the selections and the
    // search made above.
    UpdateFileButtonState();
}

void frmMDIRecruit::showEvent(QShowEvent* event) {
    // The seeding runs once each time the window is shown, not when the focus comes back.
    m_activatePending = true;
    QvManagerWindow::showEvent(event);
}

void frmMDIRecruit::Activate() {
    if (m_activatePending) {
        // Cleared before the seeding and not after it: the message boxes in SeedEmptyTables take
        // the focus, and closing them can activate this window again, which would otherwise start
        // a second round inside the first.
        m_activatePending = false;
        SeedEmptyTables();
    }
    QvManagerWindow::Activate();
    // AddPane was given the items 10, 20, 50, 60 and 30, so item 40 of the job application is not
    // tied to a pane. Its mark is therefore set here from button 5, after the base class has done
    // its part.
    if (auto it = mnuRecruitment2.find(40); it != mnuRecruitment2.end() && it->second) {
        it->second->setCheckable(true);
        it->second->setChecked(qvcmd.at(5)->Value());
    }
}

void frmMDIRecruit::SeedEmptyTables() {
    // Empty means open and without records. A table that failed to open gives false, and so does
    // one whose count throws; neither is mistaken for an empty table and filled with samples.
    const auto empty = [](const dao::RecordsetPtr& rs) {
        try {
            return rs && rs->RecordCount() == 0;
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            return false;
        }
    };
    const auto notice = [this](const QString& text) {
        // Draws the freshly filled tab before the modal box appears, so the user sees the samples
        // the notice speaks of.
        repaint();
        vb::MsgBox(text, vb::vbOKOnly | vb::vbInformation);
    };
    // Each empty table in turn: its tab shown, its samples loaded, its notice.
    const struct {
        // A reference to the window's member, not a copy, so the test in the loop sees the
        // recordset as it is when its turn comes.
        dao::RecordsetPtr& rows;
        int tab;
        std::function<void()> load;
        QString notice;
    } seeds[] = {
        {rcsPreferences, 1, [this] { m_preferences->ReloadSamplePreferencesWorksheets(); },
         "Sample employee preference worksheets created.  " + kCrLf + kCrLf +
             "Select the Preferences tab to develop your  " + kCrLf + "preferences for hiring an attendant." + kCrLf +
             kCrLf},
        {rcsJobDescription, 4, [this] { m_jobDocuments->RestoreDefaultJobDescription(*qvlstchk.at(500)); },
         "Default job description sections created.   " + kCrLf + kCrLf + "Select the Job Description tab to create   " +
             kCrLf + "your job description." + kCrLf + kCrLf},
        {rcsJobApplication, 5, [this] { m_jobDocuments->RestoreDefaultJobApplication(*qvlstchk.at(500)); },
         "Default job application questions created.   " + kCrLf + kCrLf + "Select the Job Application tab to create   " +
             kCrLf + "your job application. " + kCrLf + kCrLf},
        {rcsInterviewSheets, 2, [this] { m_interviews->ReloadSampleInterviewSheets(); },
         "Sample interview sheets created." + kCrLf + kCrLf + "Select the Interviews tab to prepare your list of  " +
             kCrLf + "questions for prospective attendants." + kCrLf + kCrLf},
    };
    // Tells code that runs during the loads below that the samples come from the automatic seeding
    // and not from a user's command.
    SeedingOnActivate = true;
    bool filled = false;
    for (const auto& seed : seeds) {
        if (!empty(seed.rows))
            continue;
        // The tab is switched before the load. For the two job documents this is essential: both
        // fill checked list 500, and selecting tab 4 or 5 sets the mode that goes with it.
        qvcmd_click(seed.tab);
        seed.load();
        notice(seed.notice);
        filled = true;
    }
    // When no table was empty, the tab, the focus and the screen stay as they were and no closing
    // notice appears.
    if (filled) {
        qvcmd_click(0);
        // The focus the samples' lists took stays on no pane of the Contacts: the
        // contacts list takes it, and the status bar shows its text.
        if (QvList3* contacts = qvlstnochk.at(100); contacts->isVisible() && contacts->isEnabled())
            contacts->setFocus();
        const QString address = JobBoardAddress();
        notice("Free online recruitment services at " + address + ".   " + kCrLf + kCrLf +
               "Quorvane is integrated with " + address + "   " + kCrLf + "for easy online recruitment of attendants. " +
               kCrLf + kCrLf + "Select the Contacts tab to run a search, add to your " + kCrLf +
               "contacts, or post your Nessary Wanted Page." + kCrLf + kCrLf);
    }
    SeedingOnActivate = false;
}

const QWidget* frmMDIRecruit::MouseMoveSpare() const {
    // Null until the combo with number 200 has been made, so callers have to allow for that.
    auto it = qvcbol.find(200);
    return it == qvcbol.end() ? nullptr : it->second;
}

int frmMDIRecruit::MenuOffset(const QWidget* control) const {
    // The documents list pops its menu right at the pointer.
    auto it = qvlv.find(400);
    if (it != qvlv.end() && control == it->second)
        return 0;
    // The other controls keep the offsets from the constructor's configuration, 30 for each kind
    // named there.
    return QvManagerWindow::MenuOffset(control);
}

// ---- Enabling ----

void frmMDIRecruit::UpdateFileButtonState() {
    // The tab objects are made one after another in the constructor, so a call that arrives in
    // between finds some pointers still null and updates just the tabs that exist.
    if (m_contacts)
        m_contacts->UpdateButtons();
    if (m_preferences)
        m_preferences->UpdateButtons();
    if (m_jobDocuments)
        m_jobDocuments->UpdateButtons();
    if (m_interviews)
        m_interviews->UpdateButtons();
    if (m_documents)
        m_documents->UpdateButtons();
}

void frmMDIRecruit::DoPreviousDocumentSearch() {
    if (documents)
        documents->DoPreviousDocumentSearch();
}

// ---- Layout ----

void frmMDIRecruit::LayoutPanes(int, int) { ApplyLayout(); }

void frmMDIRecruit::ApplyLayout() {
    // A minimised window has no useful size, and before the first tab object exists there is
    // nothing worth placing. A resize during construction therefore ends here.
    if (isMinimized() || !m_contacts)
        return;
    // True for a free window, false when it is embedded, maximised or full screen; the layout
    // calculation takes this into account besides the size.
    const bool normal = isWindow() && !isMaximized() && !isFullScreen();
    const RecruitLayout layout = ComputeRecruitLayout(PixelsToTwipsX(width()), PixelsToTwipsY(height()), normal);
    for (const auto& [name, r] : layout.places) {
        // The layout knows the controls by object name alone, such as "fra(100)". A name without a
        // widget is skipped, so renaming a control silently takes it out of the layout.
        QWidget* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        // In a small window the calculation can give a negative size; a width of -150 twips
        // becomes 0 and the control simply vanishes until there is room again.
        w->setGeometry(QRect(TwipsToPixelsX(r.left()), TwipsToPixelsY(r.top()), std::max(0, TwipsToPixelsX(r.width())),
                             std::max(0, TwipsToPixelsY(r.height()))));
    }
    update();
    RolloverCleared = false;
}

// ---- Keys ----

bool frmMDIRecruit::eventFilter(QObject* watched, QEvent* event) {
    // F2 released in a sheet's notes box is the sheet's (back to its list):
    // never the main window's button, also where the box leaves it to its parents.
    if (event->type() == QEvent::KeyRelease)
        for (QvSheetControl* sheet : {static_cast<QvSheetControl*>(qvPreferences), static_cast<QvSheetControl*>(qvInterview)})
            if (sheet && sheet->IsNotesKeyToList(static_cast<QKeyEvent*>(event)))
                return watched == sheet->NotesBox() ? QWidget::eventFilter(watched, event) : true;
    // The bare surface of four inner frames acts like the tab around it: 100 and 102 open the
    // contacts menu, 500 and 502 the job document menu. Other frames fall through to the base
    // class.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)
        for (int i : {100, 102, 500, 502})
            if (auto it = fra.find(i); it != fra.end() && it->second == watched) {
                // A move ends rollovers and is then passed on to the base class through the break;
                // only a release is consumed here.
                if (event->type() == QEvent::MouseMove) {
                    EndOtherRollovers(it->second);
                    break;
                }
                auto* m = static_cast<QMouseEvent*>(event);
                PopupControl = nullptr;
                // The event's position counts from the corner of the frame, the menu's from the
                // corner of the window. A release at 10, 20 in a frame lying at 8, 60 gives 18, 80
                // in pixels, which is then turned into twips.
                const QPoint origin = it->second->mapTo(this, QPoint(0, 0));
                ShowContextMenu(i < 500 ? mnuContacts : mnuJobDescription, modControls::VbButton(m->button()),
                                QPointF(PixelsToTwipsX(origin.x() + m->position().x()),
                                        PixelsToTwipsY(origin.y() + m->position().y())));
                return true;
            }
    return QvManagerWindow::eventFilter(watched, event);
}

// ---- State file ----

void frmMDIRecruit::QueryUnload(int) {
    auto* main = modShell::frmMDIMain::Instance();
    // A sheet still being edited is finished before the window goes: its tab is shown and its edit
    // button pressed, which toggles the edit mode. The second block does the same for the
    // interview sheet, so with both in editing the window ends up on tab 2.
    if (qvPreferences && qvPreferences->EditMode()) {
        if (main)
            main->RefreshScreen();
        qvcmd_click(1);
        qvcmd_click(203);
    }
    if (qvInterview && qvInterview->EditMode()) {
        if (main)
            main->RefreshScreen();
        qvcmd_click(2);
        qvcmd_click(305);
    }
}

void frmMDIRecruit::SaveState() {
    // A window closed while hidden keeps the file it had.
    if (!isVisible())
        return;
    // Comes before the values are gathered, since it can end an edit and change the tab. The pane
    // written to the state file is the one shown after this call.
    QueryUnload(modUI::vbFormCode);
    // Notes the checks of the list now on show under its mode. It has to run before StateValues,
    // which writes the two checked-item texts.
    if (m_jobDocuments)
        m_jobDocuments->SaveCheckedItems(JobDocumentMode);
    WriteStateFile(StateValues());
}

QStringList frmMDIRecruit::StateValues() const {
    // The flags are written as the words "True" and "False", which RestoreState reads back with
    // Bool.
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const auto n = [](int v) { return QString::number(v); };
    // A contact, worksheet, item, interview sheet or row by its name or key,
    // found again wherever the next opening lists it.
    const auto name = [](const auto* list) { return modUI::StateChoiceValue(*list); };
    const QString tab = modShell::ActiveControlTabText(this, QStringLiteral("8"));
    // Stays empty when the date box holds nothing that can be read as a date, so the field keeps
    // its place in the line.
    QString month;
    if (const auto d = vb::ParseDate(vb::TextOf(qvdt.at(400)->Value())))
        month = modShell::StateDateText(d->toQDate());
    QStringList v;
    // The order is the file format: 28 fields, counted from 0, which RestoreState reads by number.
    // Fields 3 and 5 are blanks that hold their places, and field 17, the folder's list place, is
    // not read back, because the folder returns through the search in field 26. Insert nothing in
    // the middle; a new value belongs at the end.
    v << n(ShownPane()) << tab << name(qvlstnochk.at(100)) << QStringLiteral(" ") << name(qvcbol.at(200))
      << QStringLiteral(" ") << n(JobDocumentMode) << JobDescriptionCheckedItems << JobApplicationCheckedItems
      << mintDescriptionListIndex << mintDescriptionFiledIndex << mintApplicationListIndex << mintApplicationFiledIndex
      << name(qvlstchk.at(500)) << modUI::StateRowValue(qvlv.at(500)) << name(qvcbol.at(300)) << name(qvcbol.at(301))
      << n(qvlst->ListIndex()) << qvInterview->InterviewSheetName() << flag(qvopt.at(400)->Value())
      << flag(qvopt.at(401)->Value()) << flag(qvopt.at(402)->Value()) << month << n(qvcbol.at(400)->ListIndex())
      << modUI::StateRowValue(qvlv.at(400)) << qvtxt.at(400)->Text()
      << (DocumentSearchParams ? modFileIO::DocumentSearchToText(*DocumentSearchParams) : QString())
      << flag(qvchk->Value());
    return v;
}

void frmMDIRecruit::RestoreState() {
    modShell::StateReader reader(modUI::ReadStateFile(StateFileName()), StateFileName());
    const auto outcome = reader.Run(
        [this](modShell::StateReader& s) {
            // Brings back the pane and the focus first, because the job document part below
            // depends on the pane that is shown.
            const int tab = RestorePaneAndFocus(s, 5);
            // The entry or row a value names, where the list now has it.
            const auto choose = [&s](auto* list, int field) { return modUI::ChooseStateEntry(*list, s.Text(field)); };
            choose(qvlstnochk.at(100), 2);
            choose(qvcbol.at(200), 4);
            // Anything but 1 counts as a job description, so a damaged field cannot produce a
            // third mode.
            const int mode = s.Int(6) == 1 ? 1 : 0;
            // Held in local copies because SetJobDocumentMode, called below, may write to the two
            // members; they are set again from these copies after it.
            const QString descriptions = s.Text(7), applications = s.Text(8);
            JobDocumentMode = mode;
            JobDescriptionCheckedItems = descriptions;
            JobApplicationCheckedItems = applications;
            mintDescriptionListIndex = s.Text(9);
            mintDescriptionFiledIndex = s.Text(10);
            mintApplicationListIndex = s.Text(11);
            mintApplicationFiledIndex = s.Text(12);
            // With another tab on show the members above are enough. Only for the shared frame
            // must the list be filled for its mode and its checks be set now.
            if (tab == 4) {
                m_jobDocuments->SetJobDocumentMode(mode);
                UpdateJobMenuCaptions();
                JobDescriptionCheckedItems = descriptions;
                JobApplicationCheckedItems = applications;
                QvListCheck3* list = qvlstchk.at(500);
                for (const int i : modUI::StateCheckedPlaces(*list, mode == 1 ? applications : descriptions))
                    list->setSelected(i, true);
                // The pane number 4 restores the frame as the job description. For an application
                // the buttons, the help number and the title are corrected to those of tab 5.
                if (mode == 1) {
                    qvcmd.at(5)->setValue(true);
                    qvcmd.at(4)->setValue(false);
                    setProperty("HelpContextID", 18005);
                    qvlbl.at(0)->setCaption(QString::fromLatin1(kTabs[5].title));
                }
            }
            // Follows the change of mode, since both kinds of document list their items in this
            // one control and the saved entry exists only in its own kind.
            choose(qvlstchk.at(500), 13);
            modUI::SelectStateRow(*qvlv.at(500), s.Text(14));
            qvchk->setValue(s.Bool(27));
            choose(qvcbol.at(300), 15);
            choose(qvcbol.at(301), 16);
            QvCboList3* sheets = qvcbol.at(300);
            const int p = sheets->ListIndex();
            // Both interview lists have their choices back by now, and field 18 tells whose sheet
            // was on show. If it equals the chosen text of list 300, that sheet is shown,
            // otherwise the completed interview.
            if (p >= 0 && p < sheets->ListCount() && modUI::SameText(sheets->List(p), s.Text(18)))
                m_interviews->UpdateInterviewSheet();
            else
                m_interviews->UpdateCompletedInterviewSheet();
            // The first flag that is set wins, and with none set the pane keeps the mode it has.
            const bool all = s.Bool(19), byType = s.Bool(20), byText = s.Bool(21);
            if (all)
                documents->SetMode(QvDocumentsPane::All);
            else if (byType)
                documents->SetMode(QvDocumentsPane::ByType);
            else if (byText)
                documents->SetMode(QvDocumentsPane::ByText);
            qvcbol.at(400)->setListIndex(s.Int(23));
            qvtxt.at(400)->setText(s.Text(25));
            // The folder comes back by the name the search keeps, not by its
            // place, which moves as assistants come and go.
            const bool folderBack = documents->RestoreSearch(s.Text(26));
            qvdt.at(400)->setValue(vb::Variant(vb::Date::fromQDate(s.Date(22))));
            // The document by its file, wherever that folder now lists it; with
            // the folder gone the listing's own row stays.
            if (folderBack)
                modUI::SelectStateRow(*qvlv.at(400), s.Text(24));
        },
        this);
    // With nothing saved the window opens on the contacts. In any other outcome the tab is left as
    // the reader's run has set it.
    if (outcome == modShell::StateReader::Outcome::NoState) {
        fra.at(0)->show();
        qvcmd.at(0)->setValue(true);
        SelectTab(0);
    }
}

} // namespace modRecruiting
