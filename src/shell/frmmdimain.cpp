/*
 * Builds and runs the program's main window: a column of five module buttons on the left, a
 * toolbar and menus above, a status line below, and a work area that holds one module window at a
 * time. Clicks, F2 to F12 and the saved state all go through qvcmd_click, which loads a module
 * window, changes the font size or calls a service. The window must be constructed first;
 * RestoreState then applies the saved state, and the first activation hands out the focus. The
 * user kind is read once, in the constructor, and decides captions, visible menus and what several
 * buttons do.
 */
#include "shell/frmmdimain.h"

#include "controls/menukeys.h"
#include "controls/qvcmd3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/resetmainwindow.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/ui/drawedge.h"
#include "platform/ui/handlerscope.h"
#include "platform/ui/modal.h"
#include "platform/vberror.h"
#include "shell/contexthelp.h"
#include "shell/sharedmenus.h"
#include "shell/shellservices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace modShell {

namespace {

// Set by the constructor and cleared by UnloadInstance or the destructor, so it can be null while
// an old window still waits for its deletion.
frmMDIMain* s_instance = nullptr;

const QString kTitle = vb::kProgramTitle;
const QString kCrLf = QStringLiteral("\r\n");

struct ButtonText {
    const char* caption;
    const char* toolTip;
};
// The position in the table is the button's index: 0 to 4 stand in the left column, 5 to 11 on the
// toolbar. F2 to F12 run the buttons 0 to 10, so reordering the rows also changes the keys that
// the tool tips promise.
const ButtonText kMasterButtons[12] = {
    {"&Schedule", "Schedule Manager (F2)"},
    {"&Routines", "Routine Manager (F3)"},
    {"&Payroll", "Payroll Manager (F4)"},
    {"&Employees", "Employee Manager (F5)"},
    {"Re&cruit ", "Recruitment Manager (F6)"},
    {"&Large", "Large font size (F7)"},
    {"&Normal", "Normal font size (F8)"},
    {"&User", "User Settings (F9)"},
    {"&Send...", "Send message... (F10)"},
    {"&Inbox", "Memo Inbox (F11)"},
    {"Lo&g Off", "Log Off  (F12)"},
    {"&Help", "Help using Quorvane (F1)"},
};
// Read only when the user is not Master. The rows 5 and 6 equal Master's and are not copied, and
// row 11 is empty because that button is hidden.
const ButtonText kAssistantButtons[12] = {
    {"&Checklist", "Routine Checklist (F2)"},
    {"&Schedule", "Schedule Manager (F3)"},
    {"&Time Sheet", "Time Sheet Manager (F4)"},
    {"&File", "Employee File Manager (F5)"},
    {"&Inbox", "Message Inbox (F6)"},
    {"&Large", "Large font size (F7)"},
    {"&Normal", "Normal font size (F8)"},
    {"&Urgent Contacts", "Urgent phone numbers and special instructions (F9)"},
    {"&Send...", "Send message... (F10)"},
    {"Lo&g Off", "Log off (F11)"},
    {"&Help", "Online help (F12)"},
    {"", ""},
};
// By button index, like the captions. Other users get 24200 plus the index instead.
const long kMasterWhatsThis[12] = {20000, 20001, 20002, 20003, 20004, 20005,
                                   20006, 20007, 24208, 20009, 20010, 20011};
const long kMasterHelpContext[12] = {1000, 2000, 3000, 4000, 5000, 6001, 6001, 31, 40, 6002, 200, 0};
const long kAssistantHelpContext[12] = {15010, 15020, 15060, 15070, 15080, 15100,
                                        15100, 16040, 16030, 14100, 18000, 0};

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Runs one step of a handler: a failing step is skipped and the next one runs.
template <class F> void Step(F&& f) {
    try {
        f();
    } catch (...) {
        modFileIO::LogCaught();
    }
}

// A failure while the main window or its module window loads: logged, and the
// load goes on with its next step.
void LogLoadFailure(int number, const QString& description) {
    modFileIO::LogError(QStringLiteral("%1: %2. Reported from MDIForm load.").arg(number).arg(description));
}

// A VBError is logged with its own number and description, other failures with the number 0, so an
// entry starting with 0 did not come from a VBError.
template <class F> void LoadStep(F&& f) {
    try {
        f();
    } catch (const vb::VBError& e) {
        LogLoadFailure(e.number(), e.description());
    } catch (const std::exception& e) {
        LogLoadFailure(0, QString::fromUtf8(e.what()));
    } catch (...) {
        LogLoadFailure(0, QStringLiteral("Unknown error"));
    }
}

int Tw(double twips) {
    return modControls::TwipsToPixelsX(twips);
}
int TwY(double twips) {
    return modControls::TwipsToPixelsY(twips);
}
// The scale is taken from what 1440 twips become in pixels, so it follows the conversion the other
// way. If Tw(1440) is 96, 100 pixels give 100 * 1440 / 96 = 1500 twips. The lower limit of 1 keeps
// the division from failing.
double PxToTwX(int px) {
    return px * 1440.0 / std::max(1, Tw(1440));
}
double PxToTwY(int px) {
    return px * 1440.0 / std::max(1, TwY(1440));
}

} // namespace

// An empty result can mean no row, no such field, a null value or a failed read; callers cannot
// tell these apart.
QString MasterRowText(const QString& field) {
    try {
        if (!modMain::grcsMaster || !modMain::grcsMaster->HasField(field))
            return QString();
        const vb::Variant v = (*modMain::grcsMaster)[field];
        return v.isNull() ? QString() : v.toString();
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
}

bool IsMasterUser() {
    return SameText(modMain::gstrCurrentUser, QStringLiteral("Master"));
}

// Gives the shown module window's control the focus unless one of its controls
// has it: its keys then reach the window's key preview. A box or the tip closing
// hands the focus back to where the main window last had it, which may be a
// button of its bars; the focus goes to the control of the module window that
// had it last, else to the window's first control in its Tab order, as a
// window's activation gives it. Never to the window itself: no control would
// show the focus or take Enter and Space.
static void FocusModuleWindow(frmMDIMain* main) {
    QvModuleWindow* w = main->frmCur();
    if (!w || !w->isVisible())
        return;
    // A control qualifies only if it lies inside the module window, is visible and enabled and
    // accepts the focus. The window itself is excluded.
    const auto takesKeys = [w](QWidget* c) {
        return c && c != w && w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus;
    };
    // QWidget::focusWidget gives the control that last had the focus within this window, even
    // while another window is active, so the test also holds just after a box has closed.
    if (takesKeys(main->focusWidget()))
        return;
    if (QWidget* last = w->focusWidget(); takesKeys(last)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With no stop in the Tab order the focus stays where it is.
    const QList<QWidget*> stops = modControls::TabStops(w);
    if (!stops.isEmpty())
        modControls::FocusTaker(stops.first())->setFocus(Qt::OtherFocusReason);
}

// Null before the first window is made and again after UnloadInstance, so callers have to test it.
frmMDIMain* frmMDIMain::Instance() {
    return s_instance;
}

// The order matters: m_master is needed by the load, and the load writes to the buttons and menu
// items that BuildControls and BuildMenus create. Closing does not delete the window;
// UnloadInstance does that.
frmMDIMain::frmMDIMain(QWidget* parent) : QMainWindow(parent) {
    s_instance = this;
    setObjectName(QStringLiteral("frmMDIMain"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_master = IsMasterUser();
    BuildControls();
    BuildMenus();
    modUI::MainWindowHooks hooks;
    // The hooks capture this window, so they must be replaced or emptied before it is gone;
    // UnloadInstance and the destructor see to that.
    hooks.currentModuleButton = [this]() -> QWidget* {
        if (!m_frmCur)
            return nullptr;
        auto it = qvcmd.find(m_frmCur->ModuleIndex());
        return it == qvcmd.end() ? nullptr : it->second;
    };
    hooks.clearCurrentModule = [this] { HideForm(); };
    hooks.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    hooks.setStatusMsg = [this](const QString& msg) { SetStatusMsg(msg); };
    modUI::SetMainWindowHooks(std::move(hooks));
    new ContextHelpFilter(this);
    // The window filters its own events too: function keys released while no button has the focus
    // arrive in eventFilter with the window as the watched object.
    installEventFilter(this);
    MDIForm_Load();
}

// A module window still loaded is unloaded and deleted here, while the members of the main window
// still exist. Left to Qt, it would be deleted as a child only after they are gone.
frmMDIMain::~frmMDIMain() {
    if (m_frmCur) {
        QvModuleWindow* cur = m_frmCur;
        cur->Unload(modUI::vbFormMDIForm);
        delete cur;
    }
    // A window unloaded during a handler goes later, maybe after the next
    // session's window took its place.
    if (s_instance == this) {
        modUI::SetMainWindowHooks({});
        s_instance = nullptr;
    }
}

// Clears the instance and the hooks at once but leaves the deletion until the running handler has
// ended. A new window can therefore be made in between, and the old destructor then leaves the new
// one's hooks alone.
void frmMDIMain::UnloadInstance() {
    frmMDIMain* main = s_instance;
    if (!main)
        return;
    main->Unload();
    s_instance = nullptr;
    modUI::SetMainWindowHooks({});
    vb::DeleteWhenHandled(main);
}

// A grid of three rows: the toolbar pic[1] across the top, the button column pic[0] beside the
// work area, and the status bar pic[2] across the bottom. All sizes are given in twips and
// converted, so they follow the screen's resolution.
void frmMDIMain::BuildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    for (int i = 0; i < 3; ++i) {
        pic[i] = new QWidget(central);
        pic[i]->setObjectName(QStringLiteral("pic(%1)").arg(i));
        // Without mouse tracking Qt reports moves only while a button is pressed, and a rollover
        // would stay lit after the pointer has left its button.
        pic[i]->setMouseTracking(true);
        pic[i]->installEventFilter(this);
    }
    pic[1]->setFixedHeight(TwY(420));
    pic[0]->setFixedWidth(Tw(1635));
    pic[2]->setFixedHeight(TwY(465));
    m_workArea = new QWidget(central);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    // The empty work area is the window's own background: a move over it ends every rollover.
    m_workArea->setMouseTracking(true);
    m_workArea->installEventFilter(this);
    auto* workLayout = new QVBoxLayout(m_workArea);
    workLayout->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(pic[1], 0, 0, 1, 2);
    grid->addWidget(pic[0], 1, 0);
    grid->addWidget(m_workArea, 1, 1);
    grid->addWidget(pic[2], 2, 0, 1, 2);
    setCentralWidget(central);

    fra0 = new QFrame(pic[0]);
    fra0->setObjectName(QStringLiteral("fra(0)"));
    fra0->setFrameShape(QFrame::NoFrame);
    fra0->setAutoFillBackground(true);
    fra0->setMouseTracking(true);
    fra0->installEventFilter(this);

    lbl = new QLabel(QStringLiteral("Ready"), pic[2]);
    lbl->setObjectName(QStringLiteral("lbl"));
    // Messages are shown letter for letter; Qt would otherwise take text that looks like markup as
    // rich text.
    lbl->setTextFormat(Qt::PlainText);
    lbl->setFont(QFont(QStringLiteral("Verdana"), 8));
    lbl->move(Tw(180), TwY(140));
    lbl->adjustSize();

    // Tops of the left column's buttons in twips. The first ends at 120 + 895 = 1015 and the next
    // starts at 1100; the last ends at 3975 + 900 = 4875.
    const int tops[5] = {120, 1100, 2060, 3020, 3975};
    for (int i = 0; i < 12; ++i) {
        auto* b = new QvCmd3(i < 5 ? static_cast<QWidget*>(fra0) : pic[1]);
        b->setObjectName(QStringLiteral("qvcmd(%1)").arg(i));
        // This number is what SaveState stores for the focus and ActivateHandling looks for, so it
        // has to stay unique among the bars' buttons.
        b->setTabIndex(i);
        b->setRolloverBevel(true);
        b->setShowWhatsThisMenu(true);
        // Every button starts with Master's texts; MDIForm_Load replaces them for other users.
        b->setCaption(QString::fromLatin1(kMasterButtons[i].caption));
        b->setToolTip(QString::fromLatin1(kMasterButtons[i].toolTip));
        b->setWhatsThisHelpId(kMasterWhatsThis[i]);
        b->setProperty("HelpContextID", qlonglong(kMasterHelpContext[i]));
        if (i < 5) {
            b->setObjectID(100);
            b->setPictureAlignment(2);
            b->setFontName(QStringLiteral("Verdana"));
            b->setFontSize(8.25f);
            b->setGeometry(Tw(120), TwY(tops[i]), Tw(1185), TwY(i == 4 ? 900 : 895));
        } else {
            b->setObjectID(101);
            b->setPictureAlignment(3);
            b->setFontName(QStringLiteral("Verdana"));
            b->setFontSize(6.75f);
            // The left position is only a start: MDIForm_Resize lays the toolbar buttons out from
            // their widths.
            b->setGeometry(0, TwY(60), Tw(i == 8 ? 1305 : 1185), TwY(300));
        }
        // Large and Normal show which font size is in force, so they keep a pressed state, set in
        // MDIForm_Load and RestoreState.
        if (i == 5 || i == 6)
            b->setOptionButton(true);
        connect(b, &QvControl::Click, this, [this, i] { qvcmd_click(i); });
        connect(b, &QvControl::MouseMove, this, [this, b](int16_t&, int16_t&, float&, float&) { FraUpdate(b); });
        connect(b, &QvControl::KeyUp, this, [this, i](int16_t& code, int16_t&) { ButtonKeyUp(i, code); });
        modControls::ShowHelpOnWhatsThis(b);
        // Lets eventFilter see the keys before the button does and notice when the button gets the
        // focus.
        b->installEventFilter(this);
        qvcmd[i] = b;
    }
}

// The menu area is a host widget with a vertical layout rather than a plain menu bar, so that
// ShowModuleMenuBar can put a module window's own bar in place of this one. The item numbers are
// the keys of the menu arrays and the argument of the click handlers.
void frmMDIMain::BuildMenus() {
    m_menuHost = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(m_menuHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    m_ownMenuBar = new QMenuBar(m_menuHost);
    hostLayout->addWidget(m_ownMenuBar);
    setMenuWidget(m_menuHost);

    // Files the new item in its array under its number and connects it to the handler with that
    // number; separators get no handler. Items added with masterTag are hidden by MDIForm_Load for
    // other users.
    auto add = [this](QMenu* menu, MenuArray& array, int index, const QString& caption,
                      void (frmMDIMain::*handler)(int), bool masterTag = false) {
        QAction* a = AddMenuItem(menu, array, index, caption);
        if (masterTag)
            a->setProperty("Tag", QStringLiteral("Master"));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
        return a;
    };
    QMenu* file = m_ownMenuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFileMain"));
    add(file, mnuFile, 60, QStringLiteral("&Log Off"), &frmMDIMain::FileMenuClick);
    add(file, mnuFile, 62, QStringLiteral("-"), &frmMDIMain::FileMenuClick, true);
    add(file, mnuFile, 70, QStringLiteral("E&xit"), &frmMDIMain::FileMenuClick, true);

    QMenu* view = m_ownMenuBar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuViewMenu"));
    const std::pair<int, const char*> viewItems[] = {{0, "&Normal Font"}, {1, "&Large Font"}, {9, "-"},
                                                     {10, "&Sporty"},     {20, "S&tandard"},  {30, "&Domestic"}};
    for (const auto& [index, caption] : viewItems) {
        QAction* a = add(view, mnuView, index, QString::fromLatin1(caption), &frmMDIMain::ViewMenuClick);
        // Number 9 is the separator, the one entry that cannot carry a check mark.
        a->setCheckable(index != 9);
    }

    QMenu* help = m_ownMenuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    add(help, mnuHelp, 30, QStringLiteral("Help &Topics"), &frmMDIMain::HelpMenuClick, true);
    add(help, mnuHelp, 40, QStringLiteral("Help Topics For &Assistants"), &frmMDIMain::HelpMenuClick);
    add(help, mnuHelp, 48, QStringLiteral("-"), &frmMDIMain::HelpMenuClick, true);
    QMenu* ns = help->addMenu(QStringLiteral("Nessary"));
    // The submenu's own entry is filed as well, so code that goes through mnuHelp by number
    // reaches it like an ordinary item.
    mnuHelp[49] = ns->menuAction();
    const std::pair<int, const char*> nsItems[] = {{20, "&PCA Available Search..."},
                                                   {30, "&Advanced PCA Available Search..."},
                                                   {40, "P&CA Available Index"},
                                                   {50, "-"},
                                                   {60, "Post Assistant &Wanted Page..."},
                                                   {70, "&Edit Nessary Wanted Page..."}};
    for (const auto& [index, caption] : nsItems)
        add(ns, mnuNS, index, QString::fromLatin1(caption), &frmMDIMain::NSMenuClick);
    add(help, mnuHelp, 50, QStringLiteral("-"), &frmMDIMain::HelpMenuClick);
    add(help, mnuHelp, 60, QStringLiteral("Product &Web Site"), &frmMDIMain::HelpMenuClick);
    add(help, mnuHelp, 70, QStringLiteral("-"), &frmMDIMain::HelpMenuClick);
    add(help, mnuHelp, 80, QStringLiteral("&About Quorvane"), &frmMDIMain::HelpMenuClick);
}

// Fits the finished controls to the user kind, then sets size, place and title. It loads no module
// window; that is left to RestoreState.
void frmMDIMain::MDIForm_Load() {
    vb::Hourglass wait;
    modMain::gintColorScheme = 20;
    // The return for Master leaves only this step; the size and layout below are set for both user
    // kinds.
    LoadStep([&] {
        if (m_master)
            return;
        // Left out are 5 and 6, whose texts are the same in both tables, and 11, which is hidden
        // below.
        for (int i : {0, 1, 2, 3, 4, 7, 8, 9, 10}) {
            qvcmd[i]->setCaption(QString::fromLatin1(kAssistantButtons[i].caption));
            qvcmd[i]->setToolTip(QString::fromLatin1(kAssistantButtons[i].toolTip));
        }
        // The longer caption needs more room than the 1185 twips set before. MDIForm_Resize reads
        // the width back, so the buttons to the right move along.
        qvcmd[7]->resize(Tw(1885), qvcmd[7]->height());
        qvcmd[11]->setVisible(false);
        qvcmd[11]->setToolTip(QString());
        // An item without a Tag yields an empty text, which does not match, and stays visible.
        for (MenuArray* array : {&mnuFile, &mnuView, &mnuHelp, &mnuNS})
            for (auto& [index, action] : *array)
                if (SameText(action->property("Tag").toString(), QStringLiteral("Master")))
                    action->setVisible(false);
        for (int i = 0; i < 12; ++i) {
            // Button 8 gets 24208, the same number it has in Master's table, as its task is the
            // same for both.
            qvcmd[i]->setWhatsThisHelpId(24200 + i);
            qvcmd[i]->setProperty("HelpContextID", qlonglong(kAssistantHelpContext[i]));
        }
        if (auto* m = findChild<QMenu*>(QStringLiteral("mnuFileMain")))
            m->setProperty("HelpContextID", 15000);
        mnuFile[60]->setProperty("HelpContextID", 14100);
        if (auto* m = findChild<QMenu*>(QStringLiteral("mnuViewMenu")))
            m->setProperty("HelpContextID", 15100);
        if (auto* m = findChild<QMenu*>(QStringLiteral("mnuHelpMenu")))
            m->setProperty("HelpContextID", 18000);
        mnuHelp[60]->setProperty("HelpContextID", 18010);
        mnuHelp[80]->setProperty("HelpContextID", 13000);
    });
    // An exact comparison, so a size equal to neither constant leaves both buttons released.
    qvcmd[5]->setValue(modMain::gsngFontSize == modMain::gsngLargeFontSize);
    qvcmd[6]->setValue(modMain::gsngFontSize == modMain::gsngNormalFontSize);
    setMinimumSize(Tw(9700), TwY(6900));
    // The wanted height of 6525 twips lies below the minimum of 6900, so the window opens at 10785
    // by 6900 twips.
    resize(std::max(Tw(10785), minimumWidth()), std::max(TwY(6525), minimumHeight()));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.x() + (avail.width() - width()) / 2, avail.y() + (avail.height() - height()) / 2);
    }
    setWindowTitle(kTitle);
    // Called directly because Qt holds back the resize event of a window not yet shown, while the
    // toolbar positions and normal bounds are needed now.
    MDIForm_Resize();
}

// ---- Buttons, keys, module windows ----

QvModuleWindow* frmMDIMain::ActiveModuleWindow() const {
    // Null also when a module window is loaded but not yet shown, as happens while gbMainLoading
    // is set.
    return m_frmCur && m_frmCur->isVisible() ? m_frmCur.data() : nullptr;
}

// The one entry for button clicks, function keys and the restored start module. 0 to 4 load a
// module window, while 5, 6 and 8 mean the same for both user kinds. The rest depend on m_master:
// F11 is index 9, the memo inbox for Master but the log off for others.
void frmMDIMain::qvcmd_click(int index) {
    if (index >= 0 && index <= 4 && m_frmCur && m_frmCur->ModuleIndex() == index && m_frmCur->isVisible()) {
        // Its own button only brings it to the front: it keeps the control it had.
        FocusModuleWindow(this);
        return;
    }
    if (index >= 0 && index <= 4) {
        ShowModuleWindow(index);
        return;
    }
    if (index == 5) {
        SetFontSize(modMain::gsngLargeFontSize);
    } else if (index == 6) {
        SetFontSize(modMain::gsngNormalFontSize);
    } else if (index == 8) {
        Services().SendMemo(this);
    } else if (m_master) {
        switch (index) {
        // 10 is not among the items BuildMenus puts in the File menu; the button uses the
        // handler's number directly.
        case 7: FileMenuClick(10); break;
        case 9: ShowMemoInbox(); break;
        case 10: Services().LogOff(false, true); break;
        case 11: vb::ShowHelpTopic(QStringLiteral("Quorv.chm"), QStringLiteral("Introduction.htm")); break;
        default: break;
        }
    } else {
        switch (index) {
        case 7: ShowUrgentInstructions(); break;
        case 9: Services().LogOff(false, true); break;
        case 10: vb::ShowHelpTopic(QStringLiteral("QuorvAtten.chm"), QStringLiteral("AttenIntroduction.htm")); break;
        case 11:
            // Only an Emulating Master has a session to return to.
            if (modMain::gbEmulating)
                SwitchUserLater([] { Services().EndEmulating(); });
            break;
        default: break;
        }
    }
}

void frmMDIMain::SwitchUserLater(std::function<void()> step) {
    // Done at once, the button or menu whose handler is still running would be
    // destroyed under it, and would write to freed memory after the next modal
    // window (the tip of the day) closes.
    QTimer::singleShot(0, qApp, std::move(step));
}

// F2 gives index 0, F7 gives 5 and F12 gives 10. F1 is outside the range and does nothing here,
// and so does every key that is not a function key.
void frmMDIMain::HandleFunctionKeyCheck(int keyCode) {
    if (keyCode >= modControls::vbKeyF2 && keyCode <= modControls::vbKeyF12)
        qvcmd_click(keyCode - modControls::vbKeyF2);
}

// Returns true when the key belongs to a menu, and eventFilter then keeps it from the control.
// Without an active window the key is left alone.
bool frmMDIMain::MenuKeyCheck(QKeyEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // A key an open menu or drop-down uses is the pop-up's alone.
    if (modControls::KeyUsedByPopup(event) || !isActiveWindow())
        return false;
    QMenuBar* bar = nullptr;
    QAction* action = modControls::MenuOfAccessKey(this, event, &bar);
    if (!action || !bar)
        return false;
    // A control's access key may be the same letter; the menu's comes first, and
    // the letter alone still moves the focus to the control.
    event->accept();
    // Qt first sends a ShortcutOverride and then, once that is accepted, the KeyPress. The first
    // only claims the key; acting on both would open the menu twice.
    if (event->type() == QEvent::KeyPress) {
        if (action->menu())
            bar->setActiveAction(action);
        else
            action->trigger();
    }
    return true;
}

void frmMDIMain::ShowUrgentInstructions() {
    ShowShellDialog(ShellDialog::Emergency, this, false);
}

// Leaves the main window without a current module: unload, forget, release the focus, take back
// the menu bar, and delete later. It does nothing when no module window is loaded, so it may be
// called twice.
void frmMDIMain::UnloadCurrent(int unloadMode) {
    QvModuleWindow* cur = m_frmCur;
    if (!cur)
        return;
    cur->Unload(unloadMode);
    m_frmCur = nullptr;
    // A window hidden with the focus would hand it on to the next control of the
    // main window, the left bar's first button: the focus rests on none until the
    // next window's control (or the module's button, on Esc) takes it.
    if (QWidget* focus = QApplication::focusWidget(); focus && cur->isAncestorOf(focus))
        focus->clearFocus();
    ShowModuleMenuBar(nullptr);
    // Out of the work area at once; the menu command or key that closed it may
    // still be running in it.
    m_workArea->layout()->removeWidget(cur);
    vb::DeleteWhenHandled(cur);
}

// Replaces the current module window by a new one for the index. If creation fails, no new window
// becomes current and the title stays as it was.
void frmMDIMain::ShowModuleWindow(int index) {
    vb::Hourglass wait;
    // A failure while the old window unloads is logged and does not stop the new one from being
    // created.
    Step([&] { UnloadCurrent(modUI::vbFormCode); });
    QvModuleWindow* w = nullptr;
    try {
        w = Services().CreateModuleWindow(m_master, index, m_workArea);
    } catch (const std::bad_alloc& e) {
        // Running out of memory is told to the user. Other failures are logged, leave w null and
        // end at the test below.
        modFileIO::LogCaught(e);
        vb::MsgBox(QStringLiteral("Your computer is out of memory.   ") + kCrLf + kCrLf +
                       QStringLiteral("The program will compensate by  ") + kCrLf +
                       QStringLiteral("by closing a program component.") + kCrLf + kCrLf +
                       QStringLiteral("Note: To continue, free memory by closing  ") + kCrLf +
                       QStringLiteral("other applications.") + kCrLf + kCrLf,
                   vb::vbExclamation);
        return;
    } catch (...) {
        modFileIO::LogCaught();
    }
    if (!w) {
        LogLoadFailure(0, QStringLiteral("The module window %1 could not be loaded").arg(index));
        return;
    }
    // Hidden while it joins the layout and restores its state, so the user does not see it change.
    // A failed restore is only logged and the window is still used.
    w->hide();
    m_workArea->layout()->addWidget(w);
    LoadStep([&] { w->RestoreState(); });
    m_frmCur = w;
    // While the program is still loading, the window is only made current; ShowCurrentModuleWindow
    // shows it later.
    if (!modMain::gbMainLoading)
        ShowCurrentModuleWindow();
    // The text becomes the module's name, " - " and the program title, followed by "  [Emulating
    // name]" during an emulation.
    QString caption = ModuleCaptionName(m_master, w->ModuleIndex()) + QStringLiteral(" - ") + kTitle;
    if (modMain::gbEmulating)
        caption += QStringLiteral("  [Emulating ") + modMain::gstrCurrentUser + QStringLiteral("]");
    setWindowTitle(caption);
}

// The focus comes last, since FocusModuleWindow does nothing for a window that is not visible.
void frmMDIMain::ShowCurrentModuleWindow() {
    if (!m_frmCur)
        return;
    ShowModuleMenuBar(m_frmCur);
    m_frmCur->show();
    m_frmCur->raise();
    m_frmCur->update();
    FocusModuleWindow(this);
}


// With a null window, or one without a menu bar, the main window's own bar comes back.
void frmMDIMain::ShowModuleMenuBar(QvModuleWindow* window) {
    // A module window's menus stand in the menu bar while it is shown. The bar
    // of a window on its way out leaves at once, though the window is deleted
    // only once its event has been handled.
    QMenuBar* bar = window ? window->MenuBar() : nullptr;
    // Only direct children of the host are looked at. Every bar but the wanted one and the
    // window's own is hidden and taken out of the layout, so no two module bars stand there
    // together.
    for (QMenuBar* other : m_menuHost->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
        if (other != bar && other != m_ownMenuBar) {
            other->hide();
            m_menuHost->layout()->removeWidget(other);
        }
    if (bar) {
        // Changing the parent hides a widget in Qt, so the bar has to be shown again afterwards.
        bar->setParent(m_menuHost);
        m_menuHost->layout()->addWidget(bar);
        bar->show();
        m_ownMenuBar->hide();
    } else {
        m_ownMenuBar->show();
    }
}

// Asks before closing the module window; any answer but Yes leaves everything as it is.
void frmMDIMain::EscapeForm() {
    if (!m_frmCur)
        return;
    const QString prompt = QStringLiteral("Confirm close window.") + kCrLf + kCrLf +
                           QStringLiteral("Are you sure you want to close this window   ") + kCrLf +
                           QStringLiteral("and shift focus to the main toolbar?") + kCrLf + kCrLf;
    if (vb::MsgBox(prompt, vb::vbQuestion + vb::vbYesNo) != vb::vbYes)
        return;
    // Read only after the box: events handled while it was open may have closed the module window,
    // and m_frmCur is then null. The index -1 finds no button, so the focus is not set.
    const int index = m_frmCur ? m_frmCur->ModuleIndex() : -1;
    UnloadCurrent(modUI::vbFormCode);
    if (auto it = qvcmd.find(index); it != qvcmd.end())
        it->second->setFocus();
    setWindowTitle(kTitle);
}

// Only forgets the module window and restores the menu bar. It neither unloads nor deletes the
// window, which remains the caller's task.
void frmMDIMain::HideForm() {
    if (m_frmCur)
        ShowModuleMenuBar(nullptr);
    m_frmCur = nullptr;
}

// ---- Painting and styling ----

void frmMDIMain::UpdateFont() {
    // Each step runs on its own, so one window that fails to restyle does not keep the others from
    // the new font.
    Step([&] { modUI::StyleForm(this, nullptr); });
    if (m_frmCur) {
        // The module window is a child in the work area and not a top-level widget, so the loop
        // below would miss it.
        QvModuleWindow* w = m_frmCur;
        Step([&] { modUI::StyleForm(w, w->LocIndepHK()); });
        Step([&] { w->UpdateFont(); });
    }
    // Every other loaded window, shown or hidden: the program's windows are the
    // top-level widgets named "frm...", styled with their own hot-key object (the
    // one the window made for itself), which takes the "&" keys of the new
    // captions. A window without UpdateFont is only styled.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || SameText(w->objectName(), QStringLiteral("frmMDIMain")) ||
            !w->objectName().startsWith(QStringLiteral("frm"), Qt::CaseInsensitive))
            continue;
        // Only a direct child counts, so a hot-key object belonging to something nested inside the
        // window is not taken for the window's own.
        clsLocIndepHotKeys* hotKeys = w->findChild<clsLocIndepHotKeys*>(QString(), Qt::FindDirectChildrenOnly);
        Step([&] { modUI::StyleForm(w, hotKeys); });
        // The windows are known here only as QWidget, so the method is found by name in Qt's
        // meta-object. It has to be a slot or Q_INVOKABLE, as in frmAbout, or the window is styled
        // without being resized.
        if (w->metaObject()->indexOfMethod("UpdateFont()") >= 0)
            Step([&] { QMetaObject::invokeMethod(w, "UpdateFont"); });
    }
}

void frmMDIMain::Refresh() {
    pic[1]->update();
    pic[2]->update();
    fra0->update();
}

// Refresh repaints only the bars and the button column; this also covers the module window if it
// is shown.
void frmMDIMain::RefreshScreen() {
    Refresh();
    if (QvModuleWindow* w = ActiveModuleWindow())
        w->Refresh();
}

void frmMDIMain::FraUpdate(QWidget* spare) {
    modControls::EndRollovers(this, spare);
}

// pic[0] is not a button, so no rollover is spared.
void frmMDIMain::MDIForm_MouseMove(int16_t, int16_t, float, float) {
    FraUpdate(pic[0]);
}

// Lays the toolbar buttons out from left to right and fits the frame of the left column to the
// window's height. Called on load and on every resize; a minimized window is skipped because its
// size says nothing useful.
void frmMDIMain::MDIForm_Resize() {
    if (isMinimized())
        return;
    int left = 160;
    for (int i = 5; i <= 11; ++i) {
        // Each button starts where the previous one ends plus a gap, 120 twips where PaintToolbar
        // draws a separator and 60 elsewhere. For Master the starts are about 160, 1405, 2710,
        // 3955, 5380, 6685 and 7990 twips; a wider button 7 shifts those after it.
        if (i > 5)
            left += int(std::lround(PxToTwX(qvcmd[i - 1]->width()))) + ((i == 6 || i == 8) ? 60 : 120);
        qvcmd[i]->move(Tw(left), qvcmd[i]->y());
    }
    // The subtraction is done in twips. At 15 twips a pixel, a height of 460 pixels is 6900 twips,
    // less 1650 is 5250 or 350 pixels, and the frame gets 346. A very low window gives 0 rather
    // than a negative height.
    const int imageHeight = std::max(0, TwY(PxToTwY(height()) - 1650));
    fra0->setGeometry(Tw(90), TwY(90), Tw(1515 - 60), std::max(0, imageHeight - TwY(60)));
    RecordNormalBounds();
    // The panel and separators are painted from the buttons' positions, so the toolbar must be
    // redrawn after they move.
    pic[1]->update();
}

// Keeps the last place and size the window had while neither minimized, maximized nor full screen.
// SaveState writes these when the window is closed in one of those states.
void frmMDIMain::RecordNormalBounds() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRectF b = BoundsTwips();
    sngNormalLeft = float(b.left());
    sngNormalTop = float(b.top());
    sngNormalWidth = float(b.width());
    sngNormalHeight = float(b.height());
}

// Takes the area without the window frame, which is also what setGeometry expects in
// setBoundsTwips. Mixing in the outer frame would shift the window at each save and restore.
QRectF frmMDIMain::BoundsTwips() const {
    const QRect g = geometry();
    return QRectF(PxToTwX(g.x()), PxToTwY(g.y()), PxToTwX(g.width()), PxToTwY(g.height()));
}

// The size is raised to the minimum first, then cut to the screen. Where the two conflict the
// minimum wins, and the window may reach past the screen's right or lower edge.
void frmMDIMain::setBoundsTwips(const QRectF& twips) {
    QRect r(Tw(twips.left()), TwY(twips.top()), Tw(twips.width()), TwY(twips.height()));
    r.setWidth(std::max(r.width(), minimumWidth()));
    r.setHeight(std::max(r.height(), minimumHeight()));
    // Saved bounds may come from a larger or another screen: keep the window on this one.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        r.setWidth(std::min(r.width(), std::max(avail.width(), minimumWidth())));
        r.setHeight(std::min(r.height(), std::max(avail.height(), minimumHeight())));
        // QRect::right is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a
        // window 800 wide saved at 2000 moves to 1919 + 1 - 800 = 1120. The inner max keeps the
        // upper limit from falling below the lower one, which std::clamp does not allow.
        r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() + 1 - r.width())));
        r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - r.height())));
    }
    setGeometry(r);
}

// ---- Status bar and state ----

void frmMDIMain::SetStatusMsg(const QString& msg) {
    lbl->setText(msg);
    // The label is in no layout, so it has to be resized by hand or a longer message would be cut
    // off.
    lbl->adjustSize();
}

QString frmMDIMain::StatusMsg() const {
    return lbl->text();
}

QString frmMDIMain::StateFileName() {
    return modUI::GetUserStateFileName(QStringLiteral("Quorv"));
}

namespace {
// The start module of the argument; nullopt when the number cannot be a 16-bit integer.
std::optional<int> StartModule() {
    // The argument counts for Master alone; -1 means that none was given.
    if (!IsMasterUser())
        return -1;
    const QString arg = modMain::gstrCommandLine.trimmed();
    if (modValidation::IsBlank(arg))
        return -1;
    bool ok = false;
    const double n = arg.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return -1;
    // Numbers from 5 up lead to the first module instead of being refused.
    if (n >= 5)
        return 0;
    // 2.5 becomes 2 and 3.5 becomes 4. A number such as -40000 is below the 16-bit range and gives
    // nullopt.
    const double rounded = std::nearbyint(n);  // halves to the even one
    if (rounded < -32768)
        return std::nullopt;
    return int(rounded);
}
} // namespace

// Folds the impossible number into -1. RestoreState uses StartModule itself, because there the two
// cases differ: the impossible one discards the state file.
int16_t frmMDIMain::GetStartModuleFromCommandLine() {
    const std::optional<int> m = StartModule();
    return m ? int16_t(*m) : int16_t(-1);
}

// Reads the values in the order SaveState writes them: module, focused button, font size, colour
// scheme, four bounds, window state and the normal font flag. A start module on the command line
// takes precedence over the saved one.
void frmMDIMain::RestoreState() {
    const QString fileName = StateFileName();
    const QStringList values = modUI::ReadStateFile(fileName);
    // With no usable state, the default colour scheme applies and the start module is opened, or
    // module 0 when none was given.
    if (values.size() < 3) {
        modMain::gintColorScheme = 20;
        const std::optional<int> start = StartModule();
        if (!start) {
            modUI::DeleteStateFile(fileName);
            return;
        }
        qvcmd_click(*start == -1 ? 0 : *start);
        setWindowState(Qt::WindowNoState);
        return;
    }
    // The last entry of the list is not accepted as a value, so index i needs at least i + 2
    // entries. Missing or unreadable numbers throw and end in the catch below.
    auto number = [&](int i) {
        if (i >= values.size() - 1)
            throw std::runtime_error("missing value");
        bool ok = false;
        const double v = values[i].trimmed().toDouble(&ok);
        if (!ok)
            throw std::runtime_error("not a number");
        return v;
    };
    // Rounds halves to the even number and refuses what does not fit 16 bits, so the cast cannot
    // overflow.
    auto whole = [&](int i) {
        const double v = std::nearbyint(number(i));
        if (v < -32768 || v > 32767)
            throw std::runtime_error("overflow");
        return int16_t(v);
    };
    try {
        // Only remembered here; ActivateHandling gives the focus once the window is active. Font
        // size and colour scheme are set before the module window is created below.
        intRestoreTabIndex = whole(1);
        modMain::gsngFontSize = float(whole(2));
        modMain::gintColorScheme = whole(3);
        const int16_t state = whole(8);
        if (state == 1) {
            setWindowState(Qt::WindowMinimized);
        } else if (state == 2) {
            setWindowState(Qt::WindowMaximized);
        } else {
            setWindowState(Qt::WindowNoState);
            // Saved bounds are read and applied only for a normal window; a minimized or maximized
            // one keeps the normal size from the load.
            setBoundsTwips(QRectF(number(4), number(5), number(6), number(7)));
        }
        int module = whole(0);
        const std::optional<int> start = StartModule();
        if (!start)
            throw std::runtime_error("start module");
        if (*start != -1)
            module = *start;
        // -1 is what SaveState writes when no module window was open.
        if (module != -1)
            qvcmd_click(module);
        // SaveState writes ten values, and the list must hold at least eleven entries. A shorter
        // one fails only here, after the module window has been opened.
        if (values.size() < 11)
            throw std::runtime_error("missing value");
        // The flag decides the final size. QString::number keeps six significant digits, so the
        // number read back might differ slightly from the constant, and the exact comparisons
        // below would then match neither button.
        modMain::gsngFontSize = SameText(values[9], QStringLiteral("True")) ? modMain::gsngNormalFontSize
                                                                           : modMain::gsngLargeFontSize;
        qvcmd[5]->setValue(modMain::gsngFontSize == modMain::gsngLargeFontSize);
        qvcmd[6]->setValue(modMain::gsngFontSize == modMain::gsngNormalFontSize);
    } catch (...) {
        // Deleting the file makes the next start use the defaults instead of failing again.
        // Settings applied before the failure stay in force.
        modFileIO::LogCaught();
        modUI::DeleteStateFile(fileName);
    }
}

// The order of the values is the file's format: RestoreState reads them by position, so a change
// here needs the same change there.
void frmMDIMain::SaveState() {
    QStringList values;
    values << (m_frmCur ? m_frmCur->Tag() : QStringLiteral("-1"));
    QString focus = QStringLiteral("0");
    // The main window's own control: a module window keeps its own in its state.
    if (auto* c = qobject_cast<QvControl*>(focusWidget()); c && isAncestorOf(c) && !m_workArea->isAncestorOf(c))
        focus = QString::number(c->TabIndex());
    values << focus;
    values << QString::number(modMain::gsngFontSize) << QString::number(modMain::gintColorScheme);
    // A normal window is measured now; otherwise the bounds kept by RecordNormalBounds are
    // written, so the file never holds a maximized size as the normal one.
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal) {
        const QRectF b = BoundsTwips();
        values << QString::number(b.left()) << QString::number(b.top()) << QString::number(b.width())
               << QString::number(b.height());
    } else {
        values << QString::number(sngNormalLeft) << QString::number(sngNormalTop) << QString::number(sngNormalWidth)
               << QString::number(sngNormalHeight);
    }
    // Minimized is tested first because Qt can set both flags at once. A full-screen window is
    // saved as 0, like a normal one.
    values << QString::number(windowState() & Qt::WindowMinimized   ? 1
                              : windowState() & Qt::WindowMaximized ? 2
                                                                    : 0);
    values << (modMain::gsngFontSize == modMain::gsngNormalFontSize ? QStringLiteral("True") : QStringLiteral("False"));
    modFileIO::WriteTextFile(modUI::MakeStateLine(values), modMain::gstrDataPath + "/" + StateFileName());
}

// ---- Events ----

void frmMDIMain::closeEvent(QCloseEvent* event) {
    // A close by the user goes through the log off, and any result but 0 keeps the window open.
    // Unload sets m_closingByCode to pass this by.
    if (isVisible() && !m_closingByCode) {
        if (Services().LogOff(true, std::nullopt) != 0) {
            event->ignore();
            return;
        }
    }
    Step([&] { UnloadCurrent(modUI::vbFormMDIForm); });
    event->accept();
}

// The second UnloadCurrent has nothing to do when closeEvent has already unloaded the module
// window. The flag is reset because the window object may live on for a while.
void frmMDIMain::Unload() {
    m_closingByCode = true;
    close();
    Step([&] { UnloadCurrent(modUI::vbFormMDIForm); });
    m_closingByCode = false;
}

void frmMDIMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void frmMDIMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    RecordNormalBounds();
}

void frmMDIMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses activation; only gaining it moves the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ActivateHandling();
}

void frmMDIMain::ActivateHandling() {
    // With a module window shown its control takes the focus below: a bar's
    // button given it first would only pass it on, a stop on the way.
    if (intRestoreTabIndex != 0 && !ActiveModuleWindow()) {
        for (QvControl* c : findChildren<QvControl*>()) {
            // Only the bars' buttons: the module window restores its own control.
            if (m_workArea->isAncestorOf(c))
                continue;
            // A hidden or disabled button is passed over, and the focus is then not restored.
            if (c->TabIndex() == intRestoreTabIndex && c->isEnabled() && c->isVisible()) {
                c->setFocus();
                break;
            }
        }
    }
    // The saved focus is used once. Later activations must not pull it back to that button.
    intRestoreTabIndex = 0;
    // Back from a box or the tip: the module window takes the focus.
    FocusModuleWindow(this);
    UpdateViewMenuState(this);
}


// Keys are offered in a fixed order: the menus, then the captions of the shown module window, then
// whatever control has the focus. Returning true ends the event here, so changing the order
// changes which of two equal letters wins.
bool frmMDIMain::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        MenuKeyCheck(static_cast<QKeyEvent*>(event)))
        return true;
    // A caption's access key of the module window shown comes before a button's letter
    // here, also while the focus rests on one of this window's buttons.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && m_frmCur &&
        m_frmCur->isVisible() && m_frmCur->LocIndepHK() && !modControls::KeyUsedByPopup(static_cast<QKeyEvent*>(event)) &&
        m_frmCur->LocIndepHK()->AccessKey(m_frmCur, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == this) {
        // F2..F12 released while no control of the window has the focus (after
        // a switch or a box took it away) still run their buttons.
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int16_t code = modControls::VbKeyCode(key->key());
            // Releases made up by key repeat are ignored, otherwise holding the key would run the
            // button again and again.
            if (!key->isAutoRepeat() && code >= modControls::vbKeyF2 && code <= modControls::vbKeyF12 &&
                !modControls::KeyUsedByPopup(key) && modControls::PressedIn(key, this)) {
                HandleFunctionKeyCheck(code);
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // The event itself goes on to the button; only the status line and the rollovers are
        // brought up to date here.
        for (const auto& [index, b] : qvcmd)
            if (b == watched) {
                ButtonGotFocus(index);
                break;
            }
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == fra0)
            FraUpdate(fra0);
        else if (watched == m_workArea)
            MDIForm_MouseMove();
        else if (auto* w = qobject_cast<QWidget*>(watched); w && (w == pic[0] || w == pic[1] || w == pic[2]))
            FraUpdate(w);
    } else if (event->type() == QEvent::Paint && (watched == pic[1] || watched == pic[2])) {
        // The bars are plain widgets without a paint method of their own, so they are painted
        // here. Returning true below ends the event, and nothing is drawn over the result.
        auto* bar = static_cast<QWidget*>(watched);
        QPainter p(bar);
        const int w = bar->width(), h = bar->height();
        if (watched == pic[1]) {
            PaintToolbar(p, w, h);
        } else {
            const int in = Tw(60), inY = TwY(60);
            // Dark lines at the top and left with white ones at the right and bottom make the
            // status bar look sunken.
            p.setPen(QColor(92, 92, 92));
            p.drawLine(in, inY, w - in, inY);
            p.drawLine(in, inY, in, h - inY);
            p.setPen(Qt::white);
            p.drawLine(w - in, inY, w - in, h - inY);
            p.drawLine(in, h - inY, w - in, h - inY);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Everything is placed from the buttons' current positions, so MDIForm_Resize must have laid them
// out before.
void frmMDIMain::PaintToolbar(QPainter& p, int w, int h) {
    using namespace vb;
    // A soft line along the top and the bottom, a raised panel around the buttons and a grip at its left end.
    DrawEdge(p, 0, 0, w, h, BDR_SUNKENINNER, BF_SOFT | BF_TOP | BF_BOTTOM);
    auto rightEnd = [this](int i) { return qvcmd[i]->x() + qvcmd[i]->width(); };
    // The panel ends 120 twips after the last button the user sees: 11 for Master, 10 for others,
    // whose button 11 is hidden.
    DrawEdge(p, 1, 1, rightEnd(m_master ? 11 : 10) + Tw(120), h - 1, BDR_RAISEDINNER, BF_RECT);
    DrawEdge(p, 4, 4, 7, h - 4, BDR_RAISEDINNER, BF_RECT);
    // Separators: Large Normal | User Send | Inbox | Log Off | Help (the assistant's set has one less).
    QList<int> after = {6, 8, 9};
    if (m_master)
        after << 10;
    // Each line stands 3 to 5 pixels after its button, inside the gap of 120 twips left by
    // MDIForm_Resize. That gap is 8 pixels wide at 15 twips a pixel.
    for (int i : after)
        DrawEdge(p, rightEnd(i) + 3, 4, rightEnd(i) + 5, h - 4, BDR_SUNKENOUTER, BF_RECT);
}

void frmMDIMain::ButtonGotFocus(int index) {
    try {
        FraUpdate(qvcmd[index]);
    } catch (...) {
        modFileIO::LogCaught();
        if (!isVisible())
            return;
    }
    // The tool tip goes to the status line only while a module window is shown.
    if (ActiveModuleWindow())
        SetStatusMsg(qvcmd[index]->toolTip());
}

void frmMDIMain::ButtonKeyUp(int index, int16_t keyCode) {
    if (!qvcmd[index]->isVisible())
        return;
    // These are key codes, not characters: letters run from 65 to 90, while F2 is 113, so the two
    // groups cannot be confused.
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // The letters of the captions move the focus, for each user kind.
        static const std::map<char, int> master = {{'C', 4}, {'E', 3}, {'G', 10}, {'H', 11}, {'I', 9}, {'L', 5},
                                                   {'N', 6}, {'P', 2}, {'R', 1},  {'S', 0},  {'T', 8}, {'U', 7}};
        static const std::map<char, int> assistant = {{'C', 0}, {'E', 7}, {'F', 3}, {'G', 9}, {'H', 10}, {'I', 4},
                                                      {'L', 5}, {'M', 8}, {'N', 6}, {'S', 1}, {'T', 2}, {'U', 11}};
        // The same letter can lead to different buttons: S goes to button 0 for Master and to
        // button 1 for others. Letters not in the table do nothing, and the button is only
        // focused, not clicked.
        const auto& table = m_master ? master : assistant;
        if (auto it = table.find(char(keyCode)); it != table.end())
            qvcmd[it->second]->setFocus();
        return;
    }
    HandleFunctionKeyCheck(keyCode);
}

} // namespace modShell
