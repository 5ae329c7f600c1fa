/*
 * Lets the user put together a list of routines, each with a time and an assistant, and hands it
 * back as one bar-separated string. A caller constructs the dialog, calls initializeForm with a
 * mode that decides which parts are shown, fills the grid if there are rows to start from, shows
 * it modally and then reads Response and GetRoutineStringFromSelector. The buttons in the frame
 * and the menu's commands meet in qvcmd_click, and the rows of qvlv are the one copy of the
 * schedule being built. The functions at the end run this sequence for an assistant's own day and
 * for a journal entry.
 */
#include "schedule/frmselector.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/dataops.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "employees/employeeforms.h"
#include "model/employees/assistantrecords.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "model/schedule/worksheetschedules.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Text(const QvCboList3& combo) {
    const int i = combo.ListIndex();
    return i >= 0 ? combo.List(i) : QString();
}

int ToTwipsX(int pixels) {
    return int(std::lround(modControls::PixelsToTwipsX(pixels)));
}
int ToTwipsY(int pixels) {
    return int(std::lround(modControls::PixelsToTwipsY(pixels)));
}
// A width or height left out is read back from the widget, so the call just moves it. Left, Top,
// Width and Bottom below give the same twips relative to the widget's parent.
void Place(QWidget* w, int left, int top, std::optional<int> width = std::nullopt,
           std::optional<int> height = std::nullopt) {
    const QRect r = TwipsRect(left, top, width.value_or(ToTwipsX(w->width())), height.value_or(ToTwipsY(w->height())));
    w->setGeometry(r);
}
int Left(const QWidget* w) {
    return ToTwipsX(w->x());
}
int Top(const QWidget* w) {
    return ToTwipsY(w->y());
}
int Width(const QWidget* w) {
    return ToTwipsX(w->width());
}
int Bottom(const QWidget* w) {
    return ToTwipsY(w->y() + w->height());
}

// The rows of a table of the session's data file.
long CountRows(const char* table) {
    const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
        QStringLiteral("SELECT Count(*) AS n FROM [%1]").arg(QLatin1String(table)), dao::dbOpenForwardOnly);
    const long n = vb::CLng(rs->Get(QStringLiteral("n")));
    rs->Close();
    return n;
}

} // namespace

// The order counts. Controls and menu must exist before the lists are filled, because filling the
// category list can run CategoryClick, which ends in UpdateButtonState and touches buttons and
// menu entries alike. LayoutControls comes last, when there is something to place.
frmSelector::frmSelector(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSelector");
    setWindowTitle("Routine Scheduler");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(TwipsRect(0, 0, 9630, 6585).size());
    resize(TwipsRect(0, 0, 9630, 6585).size());
    BuildControls();
    BuildMenu();

    // Loading: hot keys and style, then the lists.
    m_hotKeys = modDialogKit::StyleDialog(this);
    // A list that cannot be read is said so; its commands refuse.
    using modDataOps::ListRead;
    ListRead routines = ListRead::Complete, categories = ListRead::Complete, worksheets = ListRead::Complete;
    // While this is set, a CategoryClick set off by the fill notes its failure in m_categoryUnread
    // instead of opening a box of its own.
    m_listsFilling = true;
    try {
        FillRoutineList(*qvlst[0], std::nullopt, &routines);
        FillCategoryList(*qvcbol[0], kMasterList, &categories);
        modProbDomainEmployees::FillAssistantList(*qvcbol[2], QStringLiteral("Active"));
        modDataOps::FillListItems(*qvcbol[1], FillWorksheetList(std::nullopt, &worksheets));
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
        routines = ListRead::NotStarted;
    }
    m_listsFilling = false;
    if (routines != ListRead::Complete || categories != ListRead::Complete || worksheets != ListRead::Complete ||
        m_categoryUnread)
        ShowListsUnread();
    qvcmd[5]->setEnabledState(qvcbol[1]->ListCount() > 0);
    // The column order is relied on throughout: 0 is the time, 1 the routine, 2 the assistant, for
    // SubItem, setText and the sorting.
    qvlv->AddHeadings("Time", 0.28, {{"Routine", 0, 0.45}, {"Assistant", 0, 0.25}});
    qvlv->setColumnKinds({modControls::ColumnKind::Date});
    LayoutControls();
}

void frmSelector::ShowListsUnread() {
    modValidation::ShowUnableToRead(QStringLiteral("routine lists"),
                                    {"The routines, categories or worksheets   ",
                                     "could not be read from your records."});
}

// The time dialog is created on first use, so the pointer may still be null here; delete accepts
// that.
frmSelector::~frmSelector() {
    // The assistant-and-time dialog goes with its owner.
    delete m_timeDialog;
    m_timeDialog = nullptr;
}

void frmSelector::SetWhatsThisTarget(QvControl* control) {
    m_whatsThis = control;
}

QvControl* frmSelector::WhatsThisTarget() const {
    return m_whatsThis;
}

// Creates the widgets and connects them. The map keys (5, 3, 0 and so on) are the numbers the rest
// of the class uses, not positions, so the tables may be reordered but a key may not change alone.
void frmSelector::BuildControls() {
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    const std::pair<int, const char*> labels[] = {{5, ""},
                                                  {3, "&Narrow Selection List:"},
                                                  {0, "Schedule Individual &Routine:"},
                                                  {2, "Deta&ils for Routine:"},
                                                  {6, "Select Preferred Schedule:"},
                                                  {4, "Schedule From Wor&ksheet:"},
                                                  {1, "Currently Selected &Schedule:"}};
    for (const auto& [i, caption] : labels) {
        qvlbl[i] = new QvLabel3(fra);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setAutoSize(true);
        qvlbl[i]->setCaption(caption);
    }
    Place(qvlbl[5], 240, 240, 8000, 255);
    Place(qvlbl[3], 240, 630, 3000, 255);
    Place(qvlbl[0], 240, 1260, 3000, 255);
    // A top of 0, here and below, is provisional: LayoutControls sets the real one, and for the
    // labels and combos it reads the left edge and size back from the widget.
    Place(qvlbl[2], 240, 0, 3000, 255);
    Place(qvlbl[6], 220, 0, 2700, 255);
    Place(qvlbl[4], 220, 0, 2700, 255);
    Place(qvlbl[1], 5160, 600, 3000, 255);
    for (int i : {0, 2, 1}) {
        qvcbol[i] = new QvCboList3(fra);
        qvcbol[i]->setObjectName(QString("qvcbol(%1)").arg(i));
    }
    Place(qvcbol[0], 280, 900, 3330, 330);
    Place(qvcbol[2], 280, 0, 2490, 330);
    Place(qvcbol[1], 280, 0, 2490, 330);
    qvlst[0] = new QvList3(fra);
    qvlst[0]->setObjectName("qvlst(0)");
    Place(qvlst[0], 240, 1560, 3330, 1200);
    txt = new QvTextMultiline3(fra);
    txt->setObjectName("txt");
    txt->setLocked(true);
    Place(txt, 240, 0, 3330, 735);

    struct Button {
        int index;
        const char* caption;
        const char* tip;
    };
    // The number is the case in qvcmd_click that the button runs, so a button can move in this
    // table without changing its effect.
    const Button buttons[] = {
        {8, "&New...", "Add routine..."},       {9, "&Edit...", "Add routine..."},
        {4, "Go", "Add assistant defaults..."}, {5, "&Go", "Add from worksheet"},
        {0, "&Add...", "Add routine..."},       {3, "&Edit...", "Edit scheduled item..."},
        {1, "&Delete", "Delete routine"},       {2, "C&lear", "Clear routines"},
        {7, "De&part...", "Add departure..."},  {6, "Arri&val/Departure Times", "Arrival/departure times"}};
    for (const Button& b : buttons) {
        QvCmd3* c = modDialogKit::MakeButton(fra, QString("qvcmd(%1)").arg(b.index), b.caption);
        c->setToolTip(b.tip);
        qvcmd[b.index] = c;
        const int index = b.index;
        connect(c, &QvControl::Click, this, [this, index] { qvcmd_click(index); });
    }
    Place(qvcmd[8], 600, 0, 1215, 360);
    Place(qvcmd[9], 1815, 0, 1215, 360);
    Place(qvcmd[4], 2805, 0, 765, 420);
    Place(qvcmd[5], 2805, 0, 765, 420);
    // The five buttons of the middle column are 645 twips apart: Add stands at 720, Edit at 1365,
    // Delete at 2010, Clear at 2655 and Depart at 3300.
    const int middle[] = {0, 3, 1, 2, 7};
    for (int k = 0; k < 5; ++k)
        Place(qvcmd[middle[k]], 3765, 720 + 645 * k, 1215, 540);
    Place(qvcmd[6], 5160, 0, 2295, 420);

    const std::pair<const char*, const char*> options[] = {
        {"Add", "Add selected items to current schedule"},
        {"Replace", "Replace all on current schedule with selection"},
        {"Delete", "Delete selected items from current schedule"}};
    for (int i = 0; i < 3; ++i) {
        opt[i] = new QvOpt3(fra);
        opt[i]->setObjectName(QString("opt(%1)").arg(i));
        opt[i]->setCaption(options[i].first);
        opt[i]->setToolTipText(options[i].second);
        Place(opt[i], 3960, 4080 + 360 * i, 1100, 255);
        // One of the three at a time.
        connect(opt[i], &QvControl::Click, this, [this, i] {
            // Clearing another option can raise its Click too; that call finds its own value off
            // and ends here, so the option just chosen is not cleared in turn.
            if (!opt[i]->Value())
                return;
            for (auto& [k, other] : opt)
                if (k != i && other->Value())
                    other->setValue(false);
        });
    }
    qvlv = new QvLV3(fra);
    qvlv->setObjectName("qvlv");
    qvlv->setFullRowSelect(true);
    qvlv->setHideSelection(false);
    qvlv->setLabelEdit(1);

    const std::pair<int, const char*> bottom[] = {{5, "&OK"}, {6, "&Cancel"}, {8, "&Help"}, {9, "<- &Back"}};
    for (const auto& [i, caption] : bottom) {
        cmd[i] = modDialogKit::MakeCommandButton(this, QString("cmd(%1)").arg(i), caption);
        cmd[i]->resize(TwipsRect(0, 0, 1215, 420).size());
    }
    cmd[9]->setToolTip("Back to date span");
    connect(cmd[5], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[6], &QPushButton::clicked, this, [this] { Hide(QStringLiteral("Cancel")); });
    connect(cmd[8], &QPushButton::clicked, this, [this] { Help(); });
    // initializeForm leaves Back showing for a mode word it does not know, so the mode is asked
    // again before answering "Back".
    connect(cmd[9], &QPushButton::clicked, this, [this] {
        if (IsMode("Time Span"))
            Hide(QStringLiteral("Back"));
    });
    lstSort = new QListWidget(this);
    lstSort->setObjectName("lstSort");
    lstSort->setSortingEnabled(true);
    lstSort->hide();

    // Lists: category filter, routine list, current schedule.
    connect(qvcbol[0], &QvControl::Click, this, [this] { CategoryClick(); });
    connect(qvlst[0], &QvControl::Click, this, [this] { RoutineClick(); });
    connect(qvlst[0], &QvControl::DblClick, this, [this] { qvcmd_click(0); });
    // Space and Enter add the routine, like a double click. Setting the key to 0 marks it as used
    // up, so the list does not act on it as well.
    connect(qvlst[0], &QvControl::KeyPress, this, [this](int16_t& key) {
        if (key == modControls::vbKeySpace || key == modControls::vbKeyReturn) {
            key = 0;
            qvcmd_click(0);
        }
    });
    connect(qvlst[0], &QvControl::KeyDown, this, [this](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyRight) {
            code = 0;
            qvlv->setFocus();
        }
    });
    // In the grid a double click edits the row, but Space and Enter, just below, ask to delete it.
    connect(qvlv, &QvControl::DblClick, this, [this] { EditSelection(); });
    connect(qvlv, &QvControl::KeyPress, this, [this](int16_t& key) {
        if (key == modControls::vbKeySpace || key == modControls::vbKeyReturn) {
            key = 0;
            qvcmd_click(1);
        }
    });
    connect(qvlv, &QvControl::KeyUp, this, [this](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyLeft) {
            code = 0;
            qvlst[0]->setFocus();
        } else if (code == modControls::vbKeyDelete) {
            qvcmd_click(1);
            // DeleteSelection can leave the focus on the Delete button; it goes back to the grid
            // so that the key can be pressed again for the next row.
            qvlv->setFocus();
        }
    });
    connect(qvlv, &QvLV3::ColumnClick, this, [this](int column) { ColumnClick(column); });
    // The row commands follow the row shown selected, whether a click, a
    // Ctrl+click or a key chose it.
    connect(qvlv->InnerView(), &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtonState(); });

    // Right clicks pop the menu; any release names the What's This target.
    const auto popOn = [this](QvControl* c, bool anyButton) {
        // The selector's menu, which offers What's This for the control, is the only one.
        c->setShowWhatsThisMenu(false);
        connect(c, &QvControl::MouseUp, this, [this, c, anyButton](int16_t& button, int16_t&, float& x, float& y) {
            if (!anyButton && button != 2)
                return;
            m_whatsThis = c;
            // The mouse position counts from the control's corner. Adding the control's place in
            // the frame and then the frame's place in the dialog gives the dialog coordinates
            // ShowSelectorMenu expects.
            const QPoint inFra(Left(c) + int(x), Top(c) + int(y));
            ShowSelectorMenu(button, QPoint(Left(fra) + inFra.x(), Top(fra) + inFra.y()));
        });
    };
    for (auto& [i, c] : qvcmd)
        popOn(c, true);
    for (auto& [i, c] : qvlbl)
        popOn(c, true);
    for (auto& [i, c] : opt)
        popOn(c, true);
    popOn(qvlv, true);
    popOn(qvlst[0], false);
    // The group box is a Qt widget without the controls' MouseUp signal, so its releases are
    // caught in eventFilter.
    fra->installEventFilter(this);

    // The bottom row as it reads: Back (shown for a time span) stands left of OK.
    modDialogKit::NumberTabIndexes({qvlbl[5], qvlbl[3], qvcbol[0], qvlbl[0], qvlst[0], qvlbl[2],  txt,      qvcmd[8],
                                      qvcmd[9], qvlbl[6], qvcbol[2], qvcmd[4], qvlbl[4], qvcbol[1], qvcmd[5], qvcmd[0],
                                      qvcmd[3], qvcmd[1], qvcmd[2],  qvcmd[7], opt[0],   opt[1],    opt[2],   qvlbl[1],
                                      qvlv,     qvcmd[6], cmd[9],    cmd[5],   cmd[6],   cmd[8]});
    modControls::ApplyTabOrder(this);
    modDialogKit::EndRolloversOnFocus(this, {qvlv, cmd[5], cmd[6], cmd[8], cmd[9]});
    QList<QWidget*> movers{fra, qvlst[0], qvlv, txt};
    for (auto& [i, c] : qvcmd)
        movers << c;
    for (auto& [i, c] : qvlbl)
        movers << c;
    modControls::EndRolloversOnMouseMove(this, movers);
    QList<QvControl*> helped{qvlst[0], qvlv};
    for (auto& [i, c] : qvcbol)
        helped << c;
    for (auto& [i, c] : qvcmd)
        helped << c;
    for (auto& [i, c] : qvlbl)
        helped << c;
    for (auto& [i, c] : opt)
        helped << c;
    for (QvControl* c : helped)
        modControls::ShowHelpOnWhatsThis(c);
}

// Separators are kept in mnuS under their numbers like the commands, because ShowOptions hides a
// group together with the line above it.
void frmSelector::BuildMenu() {
    mnuSelectRoutines = new QMenu(QStringLiteral("Selector"), this);
    mnuSelectRoutines->setObjectName("mnuSelectRoutines");
    const std::pair<int, const char*> items[] = {{10, "&Add..."},
                                                 {15, "&Edit..."},
                                                 {20, "&Delete"},
                                                 {30, "C&lear"},
                                                 {40, "-"},
                                                 {50, "De&parture..."},
                                                 {60, "-"},
                                                 {62, "&New Routine..."},
                                                 {64, "Edit &Routine..."},
                                                 {66, "-"},
                                                 {70, "Pre&ferred"},
                                                 {80, "-"},
                                                 {90, "&Worksheet"},
                                                 {100, "-"},
                                                 {110, "A&rrival/Departures"},
                                                 {111, "-"},
                                                 {112, "What's This?"}};
    // Menu entry to command number: 10 runs 0 just as the Add button does, so the two cannot come
    // apart. An entry without a pair here is a separator or, like 112, is connected separately.
    const std::map<int, int> runs = {{10, 0}, {15, 3}, {20, 1}, {30, 2}, {50, 7},
                                     {62, 8}, {64, 9}, {70, 4}, {90, 5}, {110, 6}};
    for (const auto& [n, caption] : items) {
        QAction* a = QString(caption) == "-" ? mnuSelectRoutines->addSeparator()
                                             : mnuSelectRoutines->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString("mnuS(%1)").arg(n));
        mnuS[n] = a;
        if (const auto it = runs.find(n); it != runs.end()) {
            const int index = it->second;
            connect(a, &QAction::triggered, this, [this, index] { qvcmd_click(index); });
        }
    }
    connect(mnuS[112], &QAction::triggered, this, [this] {
        if (m_whatsThis)
            m_whatsThis->FireWhatsThis();
    });
}

bool frmSelector::IsMode(const char* word) const {
    return m_mode.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// In these modes the schedule belongs to m_atten: AskTime then locks the assistant box, and Add
// accepts times that are already past.
bool frmSelector::FixedAssistant() const {
    return IsMode("Defaults") || IsMode("Journal Edit") || IsMode("Assistant");
}

// ---------------------------------------------------------------- set-up

void frmSelector::initializeForm(const QString& strMode, const QString& Atten, const QString& strParam1,
                                 const std::optional<QString>& strParam2, const std::optional<QString>& strParam3) {
    Q_UNUSED(strParam2);
    // Everything is switched on first, so a mode's branch states just what it takes away and a
    // second call does not inherit the first one's hidden parts. For "Defaults", for example, the
    // preferred and worksheet parts, the span options and Back go, and the routine list gets the
    // room.
    HasPreferredScheduleOptions(true);
    HasWorksheetOptions(true);
    HasArrivalDepartureOption(true);
    HasTimeSpanModificationOptions(true);
    HasRoutineEditOptions(true);
    qvcmd[7]->show();
    cmd[9]->show();
    // These are read again long after set-up: the mode by IsMode, m_atten by AskTime, and m_param1
    // by the day checks and the worksheet command.
    m_mode = strMode;
    m_atten = Atten;
    m_param1 = strParam1;
    int icon = 0;
    if (IsMode("Schedule")) {
        const std::optional<vb::Date> day = vb::ParseDate(strParam1);
        setWindowTitle("Routine Scheduler - " + (day ? vb::FormatDate(*day, QStringLiteral("m/d/yy")) : strParam1));
        qvlbl[5]->setCaption("Select the routine schedule for " +
                             modControls::LiteralCaption(day ? vb::FormatDateTime(*day, vb::vbLongDate) : strParam1));
        cmd[9]->hide();
        HasTimeSpanModificationOptions(false);
        icon = 1000;
    } else if (IsMode("Time Span")) {
        setWindowTitle("Routine Scheduler - " + strParam3.value_or(QString()));
        qvlbl[5]->setCaption("Select the routine schedule for the time span " +
                             modControls::LiteralCaption(strParam3.value_or(QString())));
        HasWorksheetOptions(false);
        icon = 1000;
    } else if (IsMode("Defaults")) {
        setWindowTitle("Routine Scheduler - Preferred Routine Schedule for " + Atten);
        qvlbl[5]->setCaption("Select the preferred routine schedule for " + modControls::LiteralCaption(Atten) + ".");
        cmd[9]->hide();
        HasTimeSpanModificationOptions(false);
        HasWorksheetOptions(false);
        HasPreferredScheduleOptions(false);
        icon = 1001;
    } else if (IsMode("Journal Edit")) {
        setWindowTitle("Routine Scheduler - Journal Entry");
        qvlbl[5]->setCaption("Select the routine schedule completed for this login session on the journal entry.");
        cmd[9]->hide();
        HasTimeSpanModificationOptions(false);
        icon = 1001;
    } else if (IsMode("Assistant")) {
        setWindowTitle("Routine Scheduler");
        qvlbl[5]->setCaption("Select the routine schedule for today.");
        cmd[9]->hide();
        const bool master = modMain::gstrCurrentUser.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0;
        setProperty("HelpContextID", master ? 7 : 20011);
        HasTimeSpanModificationOptions(false);
        HasWorksheetOptions(false);
        HasArrivalDepartureOption(true);
        bool allowed = false;
        try {
            allowed = modMain::gAppOptions.IsTrue(QStringLiteral("AllowAssistantsToModifyMasterRoutinesList"));
        } catch (...) {
            // The options that cannot be read allow nothing more.
            modFileIO::LogCaught();
        }
        HasRoutineEditOptions(allowed);
        HasPreferredScheduleOptions(false);
        qvcmd[7]->hide();
        icon = 1005;
    }
    if (icon)
        setWindowIcon(QIcon(modUI::LoadResPicture(icon, true)));
    UpdateButtonState();
    LayoutControls();
}

void frmSelector::HasTimeSpanModificationOptions(bool bVisible) {
    for (auto& [i, o] : opt)
        o->setVisible(bVisible);
}

// The menu numbers must be among those BuildMenu made, since the entries are used without a check.
void frmSelector::ShowOptions(std::initializer_list<QWidget*> controls, std::initializer_list<int> menuItems,
                              bool bVisible) {
    for (QWidget* control : controls)
        control->setVisible(bVisible);
    for (int n : menuItems)
        mnuS[n]->setVisible(bVisible);
}

// 60 is the separator above the two routine entries; it goes with them so that no two lines meet.
void frmSelector::HasRoutineEditOptions(bool bVisible) {
    ShowOptions({qvcmd[8], qvcmd[9]}, {60, 62, 64}, bVisible);
    // Kept as a flag for LayoutControls, since Qt reports the children of a dialog not yet shown
    // as not visible. Note that the other two flags say hidden, not shown.
    m_routineEditShown = bVisible;
    LayoutControls();
}

void frmSelector::HasWorksheetOptions(bool bVisible) {
    ShowOptions({qvlbl[4], qvcbol[1], qvcmd[5]}, {80, 90}, bVisible);
    m_worksheetHidden = !bVisible;
    LayoutControls();
}

void frmSelector::HasPreferredScheduleOptions(bool bVisible) {
    ShowOptions({qvlbl[6], qvcbol[2], qvcmd[4]}, {66, 70}, bVisible);
    m_preferredHidden = !bVisible;
    LayoutControls();
}

void frmSelector::HasArrivalDepartureOption(bool bVisible) {
    qvcmd[6]->setVisible(bVisible);
}

// Recomputes what can be pressed from the grid selection, the combos and the routine list, and
// sets the buttons together with their menu entries. Run it after a change to any of these. Clear
// and the arrival times also wait for a selected row, although they work on the whole schedule.
void frmSelector::UpdateButtonState() {
    const bool rowSelected = qvlv->SelectedItem() != nullptr;
    for (int i : {3, 1, 2, 6})
        qvcmd[i]->setEnabledState(rowSelected);
    for (int n : {15, 20, 30, 110})
        mnuS[n]->setEnabled(rowSelected);
    qvcmd[4]->setEnabledState(qvcbol[2]->ListCount() > 0);
    mnuS[70]->setEnabled(qvcmd[4]->isEnabled());
    qvcmd[5]->setEnabledState(qvcbol[1]->ListCount() > 0);
    mnuS[90]->setEnabled(qvcmd[5]->isEnabled());
    const bool routineChosen = qvlst[0]->ListIndex() >= 0;
    qvcmd[9]->setEnabledState(routineChosen);
    mnuS[64]->setEnabled(routineChosen);
}

// ---------------------------------------------------------------- layout

void frmSelector::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutControls();
}

void frmSelector::LayoutControls() {
    // Resizing can come before the controls exist, and a minimized window has no useful size.
    if (!qvlv || isMinimized())
        return;
    // At the smallest size, 9630 by 6585, the grid gets 9630 - 5760 = 3870 by 6585 - 2730 = 3855
    // twips and ends at 885 + 3855 = 4740; the arrival button follows 60 lower, centred under it.
    const int W = ToTwipsX(width());
    const int H = ToTwipsY(height());
    Place(fra, 120, 0, W - 342, H - 1170);
    Place(qvlv, 5160, 885, W - 5760, std::max(H - 2730, 300));
    Place(qvcmd[6], Left(qvlv) + Width(qvlv) / 2 - Width(qvcmd[6]) / 2, Bottom(qvlv) + 60);
    // The bottom row is laid from right to left, each button after Help measured from the one
    // placed before it, so these four placements cannot change places.
    Place(cmd[8], W - 1340, H - 1060);
    Place(cmd[6], Left(cmd[8]) - Width(cmd[8]) - 60, Top(cmd[8]));
    Place(cmd[5], Left(cmd[6]) - Width(cmd[5]) - 60, Top(cmd[6]));
    // Back stands beside OK, as OK beside Cancel, at every width.
    Place(cmd[9], Left(cmd[5]) - Width(cmd[9]) - 60, Top(cmd[5]));
    // R is the height taken by what is not the routine list. With the routine editing, preferred
    // and worksheet parts all shown it is 5420 + 360 = 5780, which leaves 6585 - 5780 = 805 for
    // the list at the smallest size; with none of the three it is 5420 - 1560 = 3860 and the list
    // gets 2725.
    int R = 5420;
    if (m_routineEditShown)
        R += 360;
    if (m_preferredHidden)
        R -= 780;
    if (m_worksheetHidden)
        R -= 780;
    Place(qvlst[0], 240, 1560, 3330, std::max(H - R, 300));
    // From here down each control hangs on the bottom of the one above, so the list must have its
    // new height first. y carries the next free top past the parts that are hidden.
    Place(qvlbl[2], Left(qvlbl[2]), Bottom(qvlst[0]) + 60);
    Place(txt, Left(txt), Bottom(qvlbl[2]) + 10);
    int y = Bottom(txt) + 30;
    if (m_routineEditShown) {
        Place(qvcmd[8], Left(qvcmd[8]), y);
        Place(qvcmd[9], Left(qvcmd[9]), y);
        y = Bottom(qvcmd[8]);
    }
    if (!m_preferredHidden) {
        Place(qvlbl[6], Left(qvlbl[6]), y);
        Place(qvcbol[2], Left(qvcbol[2]), Bottom(qvlbl[6]) + 60);
        Place(qvcmd[4], Left(qvcmd[4]), Top(qvcbol[2]) - 65);
        y = Bottom(qvcbol[2]) + 60;
    }
    if (!m_worksheetHidden) {
        Place(qvlbl[4], Left(qvlbl[4]), y);
        Place(qvcbol[1], Left(qvcbol[1]), Bottom(qvlbl[4]) + 60);
        Place(qvcmd[5], Left(qvcmd[5]), Top(qvcbol[1]) - 65);
    }
}

// ---------------------------------------------------------------- lists

void frmSelector::CategoryClick() {
    // Refills the routine list from the chosen category. Activate and ShowRoutineInList also call
    // it directly, when the records changed under a choice that may be the same.
    if (qvcbol[0]->ListIndex() < 0)
        return;
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    try {
        FillCategoryRoutineList(*qvlst[0], Text(*qvcbol[0]), &read);
    } catch (...) {
        modFileIO::LogCaught();
        read = modDataOps::ListRead::NotStarted;
    }
    if (read != modDataOps::ListRead::Complete) {
        // Neither a short list nor the last category's routines pass for this category's.
        qvlst[0]->Clear();
        if (m_listsFilling)
            m_categoryUnread = true;
        else
            ShowListsUnread();
    }
    if (qvlst[0]->ListCount() == 0)
        txt->setText(QString());
    UpdateButtonState();
}

void frmSelector::RoutineClick() {
    const int i = qvlst[0]->ListIndex();
    if (i < 0)
        return;
    const QString routine = qvlst[0]->List(i);
    try {
        dao::Recordset& rs = SessionRecordset(modMain::grcsRoutines);
        rs.FindFirst(kNameCriterion, {routine});
        if (!rs.NoMatch())
            txt->setText(vb::TextOf(rs.Get(QStringLiteral("Description"))));
    } catch (...) {
        // No other routine's description stands for this one.
        modFileIO::LogCaught();
        txt->setText(QString());
        modValidation::ShowUnableToRead(RoutineUnreadText(routine));
    }
    UpdateButtonState();
}

void frmSelector::ColumnClick(int column) {
    // One direction serves the whole grid: a click on any column flips it, so clicking Time and
    // then Routine sorts the first one way and the second the other.
    m_sortOrder = m_sortOrder == 0 ? 1 : 0;
    // Columns are counted from 1 here. Time goes by value through Sort; Routine, column 2, becomes
    // sort key 1.
    if (column <= 1) {
        Sort(m_sortOrder == 1);
        return;
    }
    qvlv->setSortKey(int16_t(column - 1));
    qvlv->setSortOrder(m_sortOrder);
    // Switched on to sort once and off again, so a row added later is not moved until Sort is
    // called.
    qvlv->setSorted(true);
    qvlv->setSorted(false);
}

// Orders by the time's value and not by its text, which would put "10:00 AM" before "9:00 AM".
void frmSelector::Sort(bool descending) {
    try {
        modDataOps::SortListViewByDate(*qvlv, 0, descending ? 1 : 0);
    } catch (...) {
        // A row whose time is no time leaves the order as it was.
        modFileIO::LogCaught();
    }
}

// Puts the row at the end, after the current count, and checks nothing: where duplicates matter
// the caller asks IsDuplicateEntry first, and it calls Sort after the last row.
void frmSelector::AppendRow(const QString& time, const QString& routine, const QString& assistant) {
    qvlv->AddEntry(time, qvlv->ListItemsCount() + 1, {routine, assistant});
}

void frmSelector::SelectRow(const QString& time, const QString& routine) {
    if (QTreeWidgetItem* item = qvlv->FindItem(time, routine))
        qvlv->setListIndex(int16_t(QvLV3::ItemIndex(item)));
}

// ---------------------------------------------------------------- result

QString frmSelector::GetRoutineStringFromSelector() {
    // One group of four fields per row, each field closed by a bar, in the grid's present order.
    // Two rows give for example "9:00 AM|Mail|Sort letters|Ann|1:00 PM|Filing||Bob|". The
    // description is not in the grid but looked up by routine name, and an empty grid gives an
    // empty string.
    QString schedule;
    for (int i = 1; i <= qvlv->ListItemsCount(); ++i) {
        const QTreeWidgetItem* row = qvlv->ListItem(i);
        const QString routine = QvLV3::SubItem(row, 1);
        schedule += QvLV3::SubItem(row, 0) + "|" + routine + "|" + GetRoutineDescription(routine) + "|" +
                    QvLV3::SubItem(row, 2) + "|";
    }
    return schedule;
}

// The reverse of GetRoutineStringFromSelector: the groups become rows, while their descriptions
// are dropped, to be looked up anew when the string is built. Rows already there stay and repeats
// are not filtered, so it suits an empty grid.
void frmSelector::SetWithValidRoutineString(const QString& strRoutines) {
    for (const ScheduleGroup& g : ReadScheduleGroups(strRoutines))
        AppendRow(g.Time, g.Routine, g.Assistant);
    Sort();
    if (qvlv->ListItemsCount() > 0)
        qvlv->setListIndex(1);
    UpdateButtonState();
}

// Adds an assistant's stored schedule to the rows already there. Three outcomes are kept apart:
// the read failed, no record exists, or a record was found, whose text may be empty and then adds
// nothing without a message.
void frmSelector::LoadDefaultRoutines(const QString& Atten) {
    std::optional<QString> routines;
    bool unread = false;
    try {
        // The name is bound to the ? and not written into the statement, so an apostrophe in it
        // does not break the query; COLLATE NOCASE makes the match ignore the case of plain
        // letters.
        const dao::RecordsetPtr rs =
            SessionDb().OpenRecordset(QStringLiteral("SELECT [Routines] FROM [Default Routines] WHERE [Name] = ? "
                                                     "COLLATE NOCASE"),
                                      dao::dbOpenForwardOnly, {Atten});
        if (!rs->IsEOF())
            routines = vb::TextOf(rs->Get(QStringLiteral("Routines")));
        rs->Close();
    } catch (...) {
        modFileIO::LogCaught();
        unread = true;
    }
    if (unread) {
        // A schedule that could not be read is not one that was never made.
        modValidation::ShowUnableToRead(QStringLiteral("preferred routine schedule"),
                                        {"The preferred routine schedule for " + Atten + "   ",
                                         "could not be read from your records."});
        repaint();
        return;
    }
    if (!routines) {
        vb::MsgBox(modValidation::MessageLines({"The preferred routine schedule for " + Atten + "   ",
                                                "has not been created. ", "",
                                                "Open Routine Manager and select the Preferred tab   ",
                                                "to create the preferred routine schedule.", ""}),
                   vb::vbOKOnly | vb::vbExclamation);
        repaint();
        return;
    }
    // Skipping the rows already present means that adding the same schedule twice changes nothing
    // the second time.
    for (const ScheduleGroup& g : ReadScheduleGroups(*routines))
        if (!IsDuplicateEntry(g.Time, g.Routine, g.Assistant))
            AppendRow(g.Time, g.Routine, g.Assistant);
    Sort();
    if (qvlv->ListItemsCount() > 0)
        qvlv->setListIndex(1);
    UpdateButtonState();
}

// Time, routine and assistant must all agree: the same routine at the same time for another
// assistant is a row of its own. AddSelection, EditSelection and the two merging commands rely on
// this to keep the rows distinct.
bool frmSelector::IsDuplicateEntry(const QString& time, const QString& routine, const QString& assistant) {
    for (int i = 1; i <= qvlv->ListItemsCount(); ++i) {
        const QTreeWidgetItem* row = qvlv->ListItem(i);
        if (SameText(QvLV3::SubItem(row, 0), time) && SameText(QvLV3::SubItem(row, 1), routine) &&
            SameText(QvLV3::SubItem(row, 2), assistant))
            return true;
    }
    return false;
}

// Shows the arrivals and departures that follow from the rows and asks whether to go on. It has
// three questions, for an empty schedule, one with an unknown time and a complete one; the answer
// No keeps the dialog open.
bool frmSelector::ConfirmSchedule() {
    const QString schedule = GetRoutineStringFromSelector();
    QString T = FormatScheduleByAssistant(QStringLiteral("All"), schedule);
    const bool empty = modValidation::IsBlank(T);
    // Only a visit without a known arrival or leaving time is incomplete: a
    // "?" in an assistant's name is not.
    bool incomplete = false;
    // The array has four entries per visit, the second and third being the arrival and leaving
    // times. For two visits the loop looks at entries 1 and 2, then at 5 and 6; k + 2 < size keeps
    // it inside an incomplete last group.
    const QStringList visits = FormatScheduleByAssistantArray(QStringLiteral("All"), schedule);
    for (int k = 0; k + 2 < visits.size(); k += 4)
        incomplete = incomplete || visits[k + 1] == kUnknownTime || visits[k + 2] == kUnknownTime;
    // Blank lines go first, otherwise they would be indented as lines of their own. "A", a blank
    // line and "B" end as two lines with four blanks before each, the first line getting its
    // blanks from the last of these statements.
    T.replace(kCrLf + kCrLf, kCrLf);
    T.replace(kCrLf, kCrLf + "    ");
    T = "    " + T + kCrLf;
    QString prompt;
    if (empty)
        prompt = modValidation::MessageLines({"Confirm schedule.", "", "You did not schedule any routines.   ", "",
                                              "Continue with an empty", "schedule?", ""});
    else if (incomplete)
        prompt = modValidation::MessageLines(
                     {"Confirm schedule.", "", "Incomplete schedule selection.  See the   ", "'?' symbol below.", ""}) +
                 T + modValidation::MessageLines({"Continue with this schedule anyway?", ""});
    else
        prompt = modValidation::MessageLines(
                     {"Confirm schedule.", "", "Continue with the schedule indicated   ", "below? ", ""}) +
                 T;
    // No is the starting value, so a box that could not be shown counts as a refusal.
    int answer = vb::vbNo;
    try {
        answer = vb::MsgBox(prompt, vb::vbYesNo | vb::vbQuestion, QStringLiteral("Confirm Schedule"));
    } catch (...) {
        modFileIO::LogCaught();
        answer = vb::vbNo;
    }
    repaint();
    return answer != vb::vbNo;
}

// ---------------------------------------------------------------- bottom buttons

void frmSelector::OK() {
    // Only a time span needs one of the three options and, with Add or Delete, at least one row.
    // Replace without rows is allowed after a warning, since it empties the span. A refusal
    // returns without closing the dialog.
    if (IsMode("Time Span")) {
        const bool rows = qvlv->ListItemsCount() > 0;
        if (!opt[0]->Value() && !opt[1]->Value() && !opt[2]->Value()) {
            vb::MsgBox(
                modValidation::MessageLines({"Incomplete selection.", "", "Select whether to add, replace, or   ",
                                             "delete from the current schedule.", ""}),
                vb::vbOKOnly | vb::vbExclamation);
            opt[0]->setFocus();
            return;
        }
        if (opt[0]->Value() && !rows) {
            vb::MsgBox(modValidation::MessageLines({"Invalid routine selection.", "", "Select routines for the time   ",
                                                    "period and try again.", ""}),
                       vb::vbOKOnly | vb::vbExclamation);
            qvlv->setFocus();
            return;
        }
        if (opt[2]->Value() && !rows) {
            vb::MsgBox(
                modValidation::MessageLines({"Invalid routine selection.", "", "Select routines to delete from  ",
                                             "the schedule for the time period and", "", "try again.", ""}),
                vb::vbOKOnly | vb::vbExclamation);
            qvlv->setFocus();
            return;
        }
        if (opt[1]->Value() && !rows &&
            vb::MsgBox(
                modValidation::MessageLines({"Confirm selection.", "", "Warning!  If you continue without selecting   ",
                                             "any routines, all routines will be", "deleted from the schedule for the",
                                             "time period.", ""}),
                vb::vbOKCancel | vb::vbQuestion) == vb::vbCancel) {
            qvlv->setFocus();
            return;
        }
    }
    repaint();
    // isVisibleTo asks whether the button is shown within the dialog, not whether the dialog is on
    // screen. With the arrival button hidden, the confirmation would be skipped.
    if (qvcmd[6]->isVisibleTo(this) && !ConfirmSchedule()) {
        qvlst[0]->setFocus();
        return;
    }
    qvlst[0]->setFocus();
    Hide(QStringLiteral("OK"));
}

// Response is set before done, because the caller reads it as soon as the modal wait ends. "Back"
// and "Cancel" both finish as Rejected, so the result code does not tell them apart, but Response
// does.
void frmSelector::Hide(const QString& response) {
    Response = response;
    if (response != "Back")
        qvlst[0]->setFocus();
    done(response == "OK" ? QDialog::Accepted : QDialog::Rejected);
}

void frmSelector::Help() {
    const bool master = modMain::gstrCurrentUser.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0;
    modHTMLHelp::ShowHelpTopic(modSchedule::MainWindowOr(parentWidget()), master ? "Quorv.chm" : "QuorvAtten.chm",
                               master ? "UsingOtherRoutineScheduler.htm" : "AttenUsingOtherRoutineScheduler.htm");
}

void frmSelector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

// Runs at each showing. It drops the last answer and, when the Routines table has no rows, builds
// the default library and refills the lists.
void frmSelector::Activate() {
    Response.clear();
    // Stays false when the count fails, so a table that cannot be read is not taken for an empty
    // one and no default library is built on it.
    bool emptyLibrary = false;
    try {
        emptyLibrary = CountRows("Routines") == 0;
    } catch (...) {
        // The lists' fill has said that the routines could not be read.
        modFileIO::LogCaught();
    }
    if (!emptyLibrary || m_libraryFailed)
        return;
    bool built = false;
    {
        vb::Hourglass busy;
        built = CreateDefaultRoutineLibrary();
        if (built) {
            try {
                // The session's recordset may have been opened before the new rows existed;
                // without the requery, lookups of descriptions could miss them.
                if (modMain::grcsRoutines)
                    modMain::grcsRoutines->Requery();
                modDataOps::ListRead routines = modDataOps::ListRead::Complete;
                modDataOps::ListRead categories = modDataOps::ListRead::Complete;
                FillRoutineList(*qvlst[0], std::nullopt, &routines);
                FillCategoryList(*qvcbol[0], kMasterList, &categories);
                if (routines != modDataOps::ListRead::Complete || categories != modDataOps::ListRead::Complete)
                    ShowListsUnread();
            } catch (...) {
                modFileIO::LogCaught();
                ShowListsUnread();
            }
            CategoryClick();
        }
    }
    // The boxes below come after the block so that the hourglass is gone while they wait.
    if (!built) {
        // Said once for this dialog; the lists stay empty and the dialog usable.
        m_libraryFailed = true;
        modFileIO::LogError(QStringLiteral("Error in Activate in frmSelector. The default routine library could not "
                                           "be built."));
        vb::MsgBox(DefaultLibraryFailedText(), vb::vbOKOnly | vb::vbCritical);
        return;
    }
    vb::MsgBox(modValidation::MessageLines({"Default Master Routines List and categories   ", "created.", "",
                                            "Select a routine and click Add to create ", "a routine schedule.", ""}),
               vb::vbOKOnly | vb::vbInformation);
}

void frmSelector::closeEvent(QCloseEvent* event) {
    // The close box drops the dialog unanswered: the caller finds no result.
    Response.clear();
    // With the rows gone, GetRoutineStringFromSelector gives an empty string to a caller that asks
    // for it anyway.
    qvlv->Reset();
    QDialog::closeEvent(event);
}

void frmSelector::keyPressEvent(QKeyEvent* event) {
    // OK is not the default button: Enter acts in the lists only.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    if (event->key() == Qt::Key_Escape) {
        // Answered here and not left to QDialog, whose Escape would reject without setting
        // Response.
        Hide(QStringLiteral("Cancel"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSelector::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu) {
        // Only the menu key pressed here: one a box used is not this window's.
        if (!event->isAutoRepeat() && modControls::PressedIn(event, this))
            ContextMenuKey();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool frmSelector::eventFilter(QObject* watched, QEvent* event) {
    // A click on the frame itself: no What's This target, the prepared menu.
    if (watched == fra && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_whatsThis = nullptr;
        const QPoint p = mouse->position().toPoint();
        ShowSelectorMenu(mouse->button() == Qt::RightButton ? 2 : 1,
                         QPoint(Left(fra) + ToTwipsX(p.x()), Top(fra) + ToTwipsY(p.y())));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        mnuSelectRoutines->popup(event->globalPosition().toPoint());
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- menu

void frmSelector::ShowSelectorMenu(int button, QPoint twips) {
    if (button != 2)
        return;
    const QString name = Text(*qvcbol[2]);
    mnuS[70]->setText(qvcbol[2]->ListIndex() >= 0 ? "Pre&ferred by " + name : QStringLiteral("Pre&ferred"));
    mnuS[90]->setEnabled(qvcmd[5]->isEnabled());
    // The What's This entry and the separator above it appear just for a target that has a help
    // number.
    const bool whatsThis = m_whatsThis && m_whatsThis->WhatsThisHelpId() > 0;
    mnuS[111]->setVisible(whatsThis);
    mnuS[112]->setVisible(whatsThis);
    mnuSelectRoutines->popup(mapToGlobal(TwipsRect(twips.x(), twips.y(), 0, 0).topLeft()));
}

void frmSelector::ContextMenuKey() {
    // The focus may sit on a widget inside a control, so the control that owns it is looked up;
    // without one the menu opens near the dialog's corner.
    QWidget* focus = focusWidget();
    QvControl* active = focus ? qobject_cast<QvControl*>(modControls::OwningControl(focus, this)) : nullptr;
    if (!active) {
        m_whatsThis = nullptr;
        ShowSelectorMenu(2, QPoint(120, 120));
        return;
    }
    const QString type = active->TypeName();
    if (type.compare(QLatin1String("qvText3"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("qvTextMultiline3"), Qt::CaseInsensitive) == 0)
        return;
    for (int i = 0; i < 5; ++i)
        if (active == qvcmd[i])
            return;
    m_whatsThis = active->WhatsThisHelpId() > 0 ? active : nullptr;
    // Positions count from the parent, so a control in the frame needs the frame's offset to reach
    // dialog coordinates.
    const QPoint at = active->parentWidget() == fra ? QPoint(Left(active) + Left(fra), Top(active) + Top(fra))
                                                    : QPoint(Left(active), Top(active));
    ShowSelectorMenu(2, at + QPoint(120, 120));
}

// ---------------------------------------------------------------- commands

void frmSelector::qvcmd_click(int index) {
    // The numbers are those of the button table; the menu and the list's keys come here as well.
    // The one try block spares the commands a handler of their own: what escapes them is logged
    // and reported, and the dialog stays open.
    try {
        switch (index) {
        case 0:
            AddSelection();
            break;
        case 1:
            DeleteSelection();
            break;
        case 2:
            ClearSchedule();
            break;
        case 3:
            EditSelection();
            break;
        case 4:
            AddPreferredSchedule();
            break;
        case 5:
            AddFromWorksheet();
            break;
        case 6:
            ShowArrivalDepartureTimes();
            break;
        case 7:
            Depart();
            break;
        case 8:
            CreateRoutine();
            break;
        case 9:
            EditSelectedRoutine();
            break;
        default:
            break;
        }
    } catch (...) {
        // A failing step ends the command; the dialog goes on.
        modFileIO::LogCaught();
        modValidation::ShowUnableToRead(QStringLiteral("records"), {"The records this command needs could not   ",
                                                                    "be read. Nothing was changed."});
    }
}

// Made on first use and kept, so it opens the next time with the choices it had, and its values
// can still be read after AskTime returns.
frmGetAssistantAndTime* frmSelector::TimeDialog() {
    if (!m_timeDialog)
        m_timeDialog = new frmGetAssistantAndTime(this);
    return m_timeDialog;
}

// Compares calendar days with the clock, not hours. A date text that cannot be read gives false,
// and then no time is refused as past.
bool frmSelector::OnDialogDate() const {
    const std::optional<vb::Date> day = vb::ParseDate(m_param1);
    return day && vb::DateDiff(QStringLiteral("d"), *day, vb::Now()) == 0;
}

// Both sides are minutes since midnight: at 2:05 PM, now is 845, so "2:00 PM" with 840 is earlier,
// while "2:05 PM" is not. A time that cannot be read is not called earlier.
bool frmSelector::EarlierThanNow(const QString& time) const {
    const std::optional<int> minutes = TimeTextMinutes(time);
    const QTime now = vb::Now().toQDateTime().time();
    return minutes && *minutes < now.hour() * 60 + now.minute();
}

// Proposes a time and an assistant before the dialog opens. With a row selected, "New" starts a
// quarter of an hour after it: "9:10 AM" gives 9:25, rounded up to 9:30, while "Edit" takes the
// row's own time. Without a row the remembered time is used, or now if there is none.
void frmSelector::PresetAssistantAndTime(const QString& mode) {
    frmGetAssistantAndTime* dialog = TimeDialog();
    const bool isNew = mode.compare(QLatin1String("New"), Qt::CaseInsensitive) == 0;
    const auto nowText = [] { return vb::FormatDate(vb::Now(), QStringLiteral("h:Nn AMPM")); };
    if (const QTreeWidgetItem* row = qvlv->SelectedItem()) {
        const QString time = QvLV3::SubItem(row, 0);
        if (const std::optional<int> minutes = TimeTextMinutes(time)) {
            const QString proposal = isNew ? RoundUpToQuarterHour(FormatMinutesAsTime(*minutes + 15)) : time;
            modUI::SelectListItemByText(*dialog->cbo[0], proposal);
            m_rememberedTime = proposal;
            modUI::SelectListItemByText(*dialog->cbo[1], QvLV3::SubItem(row, 2));
        }
    } else {
        if (modValidation::IsBlank(m_rememberedTime))
            m_rememberedTime = nowText();
        try {
            modUI::SelectListItemByText(*dialog->cbo[0], RoundUpToQuarterHour(m_rememberedTime));
        } catch (...) {
            // The time list keeps its choice.
            modFileIO::LogCaught();
        }
    }
    // A new entry for the session's day is not proposed in the past: a remembered time before now
    // is replaced by now, rounded up. A remembered time that cannot be read counts as 0, which is
    // midnight.
    const std::optional<vb::Date> day = vb::ParseDate(m_param1), session = vb::ParseDate(modMain::gstrToday);
    if (isNew && day && session && day->datePart() == session->datePart() &&
        TimeTextMinutes(m_rememberedTime).value_or(0) < TimeTextMinutes(nowText()).value_or(0)) {
        m_rememberedTime = RoundUpToQuarterHour(nowText());
        modUI::SelectListItemByText(*dialog->cbo[0], m_rememberedTime);
    }
}

// Loads, presets and shows the assistant-and-time dialog; true on its "OK".
bool frmSelector::AskTime(bool fixedAssistant, const QString& presetMode) {
    frmGetAssistantAndTime* dialog = nullptr;
    {
        vb::Hourglass busy;
        dialog = TimeDialog();
        try {
            PresetAssistantAndTime(presetMode);
        } catch (...) {
            // The dialog opens with the choices it had.
            modFileIO::LogCaught();
        }
        // The dialog is shared by the calls, so the assistant box is set on both paths and not
        // left as an earlier call had it.
        if (fixedAssistant)
            dialog->SetAssistant(m_atten, false);
        else
            dialog->cbo[1]->setEnabledState(true);
    }
    vb::ShowModal(dialog, this);
    repaint();
    return dialog->Response == "OK";
}

void frmSelector::RefuseEarlierThanNow() {
    vb::MsgBox(modValidation::MessageLines({"Invalid time selection.", "", "Routines cannot be scheduled earlier   ",
                                            "than now.", "", "Select a later time and try again.  ", ""}),
               vb::vbOKOnly | vb::vbExclamation);
    repaint();
}

// The fixed-assistant modes' box has one blank more on its sixth line.
void frmSelector::RefuseDuplicate(const QString& time, bool fixedAssistant) {
    vb::MsgBox(
        modValidation::MessageLines(
            {"Duplicate routine.", "", "The routine is already scheduled for   ", time + ".", "",
             fixedAssistant ? "Select a unique routine and time for   " : "Select a unique routine and time for  ",
             "each assistant and try again.", ""}),
        vb::vbOKOnly | vb::vbExclamation);
    repaint();
}

// Adds the chosen routine to the schedule. The checks run in this order: an assistant exists, the
// list has routines, one is chosen, the time dialog is answered with OK, the time is not past, and
// the row is not there yet. A failed check leaves the grid as it was.
void frmSelector::AddSelection() {
    if (CountRows("Assistants") == 0 && !PromptForNewAssistants())
        return;
    if (qvlst[0]->ListCount() == 0) {
        vb::MsgBox(modValidation::MessageLines({"Invalid selection.", "", "No routines to select.", "",
                                                "Create a routine from Routine Manager   ", "and try again.", ""}),
                   vb::vbOKOnly | vb::vbInformation);
        repaint();
        return;
    }
    const int chosen = qvlst[0]->ListIndex();
    if (chosen < 0 || modValidation::IsBlank(qvlst[0]->List(chosen))) {
        vb::Beep();
        qvlst[0]->setFocus();
        repaint();
        return;
    }
    const QString routine = qvlst[0]->List(chosen);
    const bool fixed = FixedAssistant();
    if (!AskTime(fixed, QStringLiteral("New")))
        return;
    frmGetAssistantAndTime* dialog = TimeDialog();
    const QString time = dialog->GetTime();
    const QString assistant = dialog->GetAssistant();
    // A fixed assistant's times may lie in the past, as in a journal entry.
    if (!fixed && OnDialogDate() && EarlierThanNow(time)) {
        RefuseEarlierThanNow();
        return;
    }
    if (IsDuplicateEntry(time, routine, assistant)) {
        RefuseDuplicate(time, fixed);
        return;
    }
    AppendRow(time, routine, assistant);
    Sort();
    qvlst[0]->setFocus();
    if (!fixed)
        SelectRow(time, routine);
    UpdateButtonState();
}

// A departure is added as a routine named kDeparture. The choice is cleared first so that a search
// without success does not leave the old routine chosen.
void frmSelector::Depart() {
    qvlst[0]->setListIndex(-1);
    modUI::SelectListItemByText(*qvlst[0], kDeparture);
    // The chosen text is compared as well as the index, in case the search settled on another
    // entry. A category's list may lack the departure; it is then added for this use and stays
    // until the list is filled again.
    if (qvlst[0]->ListIndex() < 0 || !SameText(qvlst[0]->List(qvlst[0]->ListIndex()), kDeparture)) {
        qvlst[0]->AddItem(kDeparture);
        qvlst[0]->setListIndex(qvlst[0]->ListCount() - 1);
    }
    AddSelection();
}

// Changes the time and assistant of the selected row; the routine itself stays. Reached from the
// Edit button, the menu and a double click in the grid.
void frmSelector::EditSelection() {
    if (CountRows("Assistants") == 0 && !PromptForNewAssistants())
        return;
    const QTreeWidgetItem* row = qvlv->SelectedItem();
    if (qvlv->ListItemsCount() == 0 || !row) {
        vb::MsgBox(modValidation::MessageLines(
                       {"Invalid routine selection.", "", "Select a routine to edit and try again.   ", ""}),
                   vb::vbOKOnly | vb::vbExclamation);
        qvlv->setFocus();
        return;
    }
    const QString oldTime = QvLV3::SubItem(row, 0);
    const QString routine = QvLV3::SubItem(row, 1);
    const QString oldAssistant = QvLV3::SubItem(row, 2);
    // A preferred schedule, a journal entry and an assistant's own day keep
    // their assistant, as Add does.
    const bool fixed = FixedAssistant();
    if (!AskTime(fixed, QStringLiteral("Edit")))
        return;
    frmGetAssistantAndTime* dialog = TimeDialog();
    const QString time = dialog->GetTime();
    const QString assistant = dialog->GetAssistant();
    // The past may be corrected in a journal entry or an assistant's day:
    // only planning refuses a time already gone.
    if ((IsMode("Schedule") || IsMode("Time Span")) && OnDialogDate() && EarlierThanNow(time)) {
        RefuseEarlierThanNow();
        return;
    }
    // An unchanged answer must end before the duplicate test, which would find the edited row
    // itself and refuse it. After this line a match means another row.
    if (SameText(assistant, oldAssistant) && SameText(time, oldTime))
        return;
    if (IsDuplicateEntry(time, routine, assistant)) {
        RefuseDuplicate(time, false);
        return;
    }
    QTreeWidgetItem* editable = qvlv->SelectedItem();
    editable->setText(0, time);
    editable->setText(2, assistant);
    Sort();
    qvlv->setFocus();
    // Sort may have moved the row, so it is looked up by its new time.
    SelectRow(time, routine);
    UpdateButtonState();
}

void frmSelector::DeleteSelection() {
    if (qvlv->ListItemsCount() == 0) {
        vb::MsgBox(modValidation::MessageLines(
                       {"Invalid selection.", "", "There are no routines on your schedule to delete.   ", ""}),
                   vb::vbOKOnly | vb::vbInformation);
        return;
    }
    // The question names "the selected routine": with none selected (the Delete
    // key after a Ctrl+click) there is nothing to ask about.
    if (!qvlv->SelectedItem()) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Routine"), qvlv);
        return;
    }
    if (vb::MsgBox(
            modValidation::MessageLines({"Confirm delete routine. ", "", "Continue and delete the selected routine?   ",
                                         "", "Note: The delete cannot be undone.", ""}),
            vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
        return;
    if (qvlv->SelectedItem())
        qvlv->RemoveItem(int(qvlv->ListIndex()));
    if (qvcmd[1]->isEnabled())
        qvcmd[1]->setFocus();
    UpdateButtonState();
}

void frmSelector::ClearSchedule() {
    if (qvlv->ListItemsCount() == 0) {
        vb::MsgBox(modValidation::MessageLines(
                       {"Invalid option.   ", "", "There are no routines on the schedule to delete.   ", ""}),
                   vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    if (vb::MsgBox(modValidation::MessageLines({"Confirm clear schedule.", "",
                                                "Continue to delete the entire selected schedule?   ", "",
                                                "Note: The delete cannot be undone.   ", ""}),
                   vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
        return;
    qvlv->Reset();
    qvlv->setFocus();
    UpdateButtonState();
}

void frmSelector::AddPreferredSchedule() {
    const QString name = Text(*qvcbol[2]);
    if (qvcbol[2]->ListIndex() < 0 || modValidation::IsBlank(name)) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"));
        return;
    }
    if (vb::MsgBox(
            modValidation::MessageLines({"Confirm add preferred routine schedule.   ", "",
                                         "Continue to add the preferred routine schedule for   ", name + "?", ""}),
            vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
        return;
    repaint();
    // The schedule is merged into the rows present, not put in their place; LoadDefaultRoutines
    // reports a missing or unreadable one itself.
    LoadDefaultRoutines(name);
    if (qvlst[0]->ListCount() > 0)
        qvlst[0]->setListIndex(0);
    qvlst[0]->setFocus();
    qvcmd[4]->setFocus();
    UpdateButtonState();
}

void frmSelector::AddFromWorksheet() {
    if (qvcbol[1]->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Worksheet"), qvcbol[1]);
        return;
    }
    // Weekday counts from 1 for Sunday, so a Wednesday is 4 and its name and schedule stand at
    // index 3 of their lists. Without a readable date the first day is taken.
    const std::optional<vb::Date> day = vb::ParseDate(m_param1);
    const int weekday = day ? vb::Weekday(*day) : 1;
    const QString weekdayName = modMain::gastrDayNames[size_t(weekday - 1)];
    if (vb::MsgBox(modValidation::MessageLines({"Confirm add from worksheet.", "",
                                                "Continue to add the worksheet's " + weekdayName + " routines   ",
                                                "to the schedule?", ""}),
                   vb::vbOKCancel | vb::vbQuestion) == vb::vbCancel)
        return;
    repaint();
    const int noted = qvlv->ListIndex();
    QString dayString;
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    try {
        const QStringList days = GetWorksheetDaySchedules(Text(*qvcbol[1]), &read);
        // The string for a day is picked by position, which holds only when all seven are there;
        // otherwise the day counts as blank.
        if (days.size() == 7)
            dayString = days[weekday - 1];
    } catch (...) {
        modFileIO::LogCaught();
        read = modDataOps::ListRead::NotStarted;
    }
    if (read != modDataOps::ListRead::Complete) {
        // A worksheet that could not be read is not a blank day: nothing is added.
        modValidation::ShowUnableToRead(QStringLiteral("worksheet"),
                                        {"The worksheet could not be read   ", "from your records."});
        return;
    }
    if (modValidation::IsBlank(dayString)) {
        vb::MsgBox(modValidation::MessageLines(
                       {"The worksheet did not have any routines   ", "scheduled for " + weekdayName + ".", "",
                        "To modify the worksheet, select Worksheets   ", "in Routine Manager.", ""}),
                   vb::vbOKOnly | vb::vbInformation);
        return;
    }
    for (const ScheduleGroup& g : ReadScheduleGroups(dayString))
        if (!IsDuplicateEntry(g.Time, g.Routine, g.Assistant))
            AppendRow(g.Time, g.Routine, g.Assistant);
    Sort();
    // The noted position is selected again, held within the row count, or the first row when there
    // was none. Sorting may have put a different row there.
    if (qvlv->ListItemsCount() > 0)
        qvlv->setListIndex(int16_t(noted > 0 ? std::min<int>(noted, qvlv->ListItemsCount()) : 1));
    UpdateButtonState();
}

void frmSelector::ShowArrivalDepartureTimes() {
    QString text;
    {
        vb::Hourglass busy;
        text = FormatScheduleByAssistant(QStringLiteral("All"), GetRoutineStringFromSelector());
    }
    modSchedule::ShowSchedulePreview(this, text);
    repaint();
}

void frmSelector::CreateRoutine() {
    const QString routine = NewRoutine(this);
    if (!modValidation::IsBlank(routine))
        ShowRoutineInList(routine);
}

void frmSelector::EditSelectedRoutine() {
    const int chosen = qvlst[0]->ListIndex();
    if (chosen < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Routine"), qvlst[0]);
        return;
    }
    const QString routine = EditRoutine(this, qvlst[0]->List(chosen));
    if (!modValidation::IsBlank(routine))
        ShowRoutineInList(routine);
}

// Brings a new or edited routine into view, in a category that contains it where one is known, and
// then offers to schedule it.
void frmSelector::ShowRoutineInList(const QString& routine) {
    // The category's routines and the routine's description: a library that cannot be read is said once.
    std::optional<modValidation::UnreadSaidOnce> once(std::in_place);
    QStringList categories;
    try {
        dao::Recordset& rs = SessionRecordset(modMain::grcsRoutines);
        // The routine may have been written a moment ago; the requery lets the search see it as it
        // is now.
        rs.Requery();
        rs.FindFirst(kNameCriterion, {routine});
        if (!rs.NoMatch())
            categories = ReadCategoryList(vb::TextOf(rs.Get(QStringLiteral("category"))));
    } catch (...) {
        // The routine is then looked for in the Master List.
        modFileIO::LogCaught();
    }
    const QString current = Text(*qvcbol[0]);
    bool belongs = false;
    for (const QString& c : categories)
        belongs = belongs || SameText(c, current);
    // The category on screen is kept if the routine is in it. Otherwise the routine's first
    // category is chosen, or the Master List when it has none.
    if (!belongs) {
        const QString first = categories.isEmpty() ? QString() : categories.first();
        modUI::SelectListItemByText(*qvcbol[0], modValidation::IsBlank(first) ? kMasterList : first);
    }
    // Called outright because the chosen category may be the same as before, and then no change
    // would refill the list.
    CategoryClick();
    modUI::SelectListItemByText(*qvlst[0], routine);
    RoutineClick();
    // Ended before the question, so a failure while scheduling is reported on its own.
    once.reset();
    UpdateButtonState();
    if (vb::MsgBox(QStringLiteral("Continue to schedule the routine?   "), vb::vbYesNo | vb::vbQuestion) == vb::vbYes)
        AddSelection();
}

bool frmSelector::PromptForNewAssistants() {
    vb::MsgBox(modValidation::MessageLines(
                   {"The program will now prompt you to add an   ", "attendant user to the program.   ", ""}),
               vb::vbOKOnly | vb::vbInformation);
    // The service may not be set. The result is taken from the table afterwards, not from the
    // loop, so leaving the loop without adding anyone gives false.
    if (modMain::Services().addAssistantsLoop)
        modMain::Services().addAssistantsLoop(modSchedule::MainWindowOr(this));
    return CountRows("Assistants") > 0;
}

namespace modSchedule {

// Lets an assistant plan a day and returns the answer with the schedule string, which is filled
// for "OK" alone. initializeForm comes first, so the rows are added to a grid already set up for
// the mode.
RoutinesAnswer ScheduleOwnDay(QWidget* owner, const QString& assistant, const QString& date) {
    frmSelector scheduler(owner);
    bool read = true;
    {
        vb::Hourglass busy;
        scheduler.initializeForm(QStringLiteral("Assistant"), assistant, date);
        read = FillDayRoutineList(*scheduler.qvlv, date, assistant, true);
        scheduler.UpdateButtonState();
    }
    if (!read) {
        // Her groups of the day are not known: scheduled from none, they would be lost.
        modValidation::ShowUnableToRead(modProbDomainScheduleRoutines::DayScheduleUnreadText());
        // Answered as a cancel without showing the dialog, so the caller gets no schedule to store
        // in place of the unread one.
        return {QStringLiteral("Cancel"), QString()};
    }
    vb::ShowModal(&scheduler, owner);
    RoutinesAnswer answer{scheduler.Response, QString()};
    if (answer.response == QLatin1String("OK")) {
        vb::Hourglass busy;
        answer.routines = scheduler.GetRoutineStringFromSelector();
    }
    return answer;
}

// Works on the routines passed in, not on those stored for the day; the date serves the proposed
// times and the worksheet's weekday.
RoutinesAnswer EditJournalRoutines(QWidget* owner, const QString& assistant, const QString& date,
                                   const QString& routines) {
    frmSelector scheduler(owner);
    {
        vb::Hourglass busy;
        scheduler.initializeForm(QStringLiteral("Journal Edit"), assistant, date);
        scheduler.SetWithValidRoutineString(routines);
        scheduler.UpdateButtonState();
    }
    vb::ShowModal(&scheduler, owner);
    vb::Hourglass busy;
    // The string comes along whatever the answer was: after "Cancel" it still holds the rows of
    // the grid, after the close box it is empty. The caller has to look at the response before
    // using it.
    return {scheduler.Response, scheduler.GetRoutineStringFromSelector()};
}

void ShowSchedulePreview(QWidget* owner, const QString& text) {
    frmScheduleForDay popup(owner);
    // Replaces the icon the constructor chose by user with the owner's, so the preview matches the
    // dialog it came from.
    popup.setWindowIcon(owner ? owner->windowIcon() : QIcon());
    popup.DisplayPreview(text);
    vb::ShowModal(&popup, owner);
}

} // namespace modSchedule
