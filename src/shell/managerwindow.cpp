/*
 * Builds a window with a bar of buttons over a stack of frames, one pane shown at a time, and
 * restores its state from a list of text values. A pane, its button in qvcmd and its entry in
 * m_panes share one index, so BuildPaneBar has to run before AddPane, and FinishBuilding after the
 * controls exist. Button clicks and routed menu items meet in qvcmd_click, which switches panes,
 * opens help or runs a command. Right clicks and the menu key meet in ShowPaneMenu, with
 * WhatsThisTarget carrying the control they concern. StateReader's getters throw on a bad value,
 * and Run turns that into an outcome.
 */
#include "shell/managerwindow.h"

#include "controls/buttonsinview.h"
#include "controls/inputfit.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/folders.h"
#include "core/statefiles.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/resetmainwindow.h"
#include "core/ui/styleform.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/htmlhelp.h"
#include "platform/ui/drawedge.h"
#include "platform/ui/popupmenu.h"
#include "platform/vbdate.h"
#include "shell/activecontrol.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <stdexcept>
#include <QPair>

namespace modShell {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

// ---- Area ----

ManagerArea ComputeManagerArea(int widthTwips, int heightTwips, int heightOffset) {
    // Sizes are in twips. W and H size the pane frames, while innerW and innerH are what
    // LayoutPanes receives and have higher floors, so a pane's contents can be laid out larger
    // than its frame. With a width of 5400, a height of 3000 and an offset of 1500, W is 5100 and
    // H is 1500, but innerW is 5462 and innerH is 4000.
    ManagerArea a;
    a.W = widthTwips - 300;
    a.H = heightTwips - heightOffset;
    if (a.H < 360)
        a.H = 360;
    if (a.W < 4752)
        a.W = 5112;
    a.innerW = std::max(a.W, 5462);
    a.innerH = std::max(a.H, 4000);
    return a;
}

// ---- State reader ----

namespace {
// Thrown by the StateReader getters to abandon a restore at the first bad value; Run catches it,
// so the restore steps need no checks of their own.
struct StateValueUnreadable : std::runtime_error {
    StateValueUnreadable() : std::runtime_error("a value of the window state file cannot be read") {}
};
} // namespace

// Tells a state that was never filled in from a damaged one: no values, or exactly two where one
// is empty and the other is "-1", in either order. Two empty values, or "-1" twice, do not count.
bool StateReader::IsNoState(const QStringList& v) {
    if (v.isEmpty())
        return true;
    return v.size() == 2 && ((v[0].isEmpty() && v[1] == QLatin1String("-1")) ||
                             (v[0] == QLatin1String("-1") && v[1].isEmpty()));
}

// The bounds check behind the getters that require a value: an index outside the list ends the
// restore instead of reading past the end.
const QString& StateReader::At(int index) const {
    if (index < 0 || index >= m_values.size())
        throw StateValueUnreadable{};
    return m_values[index];
}

QString StateReader::Text(int index) const { return At(index); }

// For values that a shorter state line may lack: a missing one gives nullopt instead of throwing.
// An empty last value counts as missing too, but an empty one further in counts as written. With
// the values "3", "" and "", index 1 gives an empty string, while indexes 2 and 3 give nullopt.
std::optional<QString> StateReader::Added(int index) const {
    const bool written =
        index >= 0 && (index < m_values.size() - 1 || (index == m_values.size() - 1 && !m_values.last().isEmpty()));
    return written ? std::optional<QString>(m_values[index]) : std::nullopt;
}

// Surrounding spaces are accepted, so " 12 " gives 12; an empty or non-numeric value throws
// instead of passing for 0.
int StateReader::Int(int index) const {
    bool ok = false;
    const int n = At(index).trimmed().toInt(&ok);
    if (!ok)
        throw StateValueUnreadable{};
    return n;
}

// Takes the words in either case and the numbers -1 and 0. Other text throws, "1" included, so a
// value shifted from another position is not taken for a flag.
bool StateReader::Bool(int index) const {
    const QString t = At(index).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1"))
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
        return false;
    throw StateValueUnreadable{};
}

// Throws when the text does not parse, so use it where a bad date should stop the restore, and
// ReadableDate where the caller can go on without one.
QDate StateReader::Date(int index) const {
    const auto d = vb::ParseDate(At(index).trimmed());
    if (!d)
        throw StateValueUnreadable{};
    return d->toQDate();
}

// Forgives an unparsable or invalid date with nullopt, but still throws through At when the index
// itself is missing.
std::optional<QDate> StateReader::ReadableDate(int index) const {
    const auto d = vb::ParseDate(At(index).trimmed());
    if (!d || !d->toQDate().isValid())
        return std::nullopt;
    return d->toQDate();
}

// Runs the restore steps under one guard. Steps done before a throw are not undone, so after
// Stopped the window may be partly restored. NoState leaves the window and the file untouched.
StateReader::Outcome StateReader::Run(const std::function<void(StateReader&)>& steps, QWidget* window,
                                      int minimumCount, int expectedCount) {
    // minimumCount lets longer lists through; expectedCount demands an exact length and is ignored
    // when it is 0 or less. With a minimum of 2 and an expected count of 5, a list of 4 values is
    // refused before a step runs.
    if (IsNoState(m_values) || m_values.size() < minimumCount ||
        (expectedCount > 0 && m_values.size() != expectedCount))
        return Outcome::NoState;
    try {
        steps(*this);
        return Outcome::Restored;
    } catch (const StateValueUnreadable& caught) {
        modFileIO::LogCaught(caught);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    // The file that stopped the restore is deleted, so the next start does not meet the same bad
    // value again.
    modUI::DeleteStateFile(m_file);
    // A step may have set a busy cursor before it threw, and its own reset would then have been
    // skipped.
    if (window)
        window->unsetCursor();
    return Outcome::Stopped;
}

// Month first and without leading zeros, whatever the system locale. An invalid date gives an
// empty text, which StateReader::Date would refuse, so read it back with ReadableDate.
QString StateDateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
}

// A missing list is written as "-1", which StateReader::Int reads back as an ordinary number.
QString StateRowText(const QvLV3* list) {
    return QString::number(list ? int(list->ListedIndex()) : -1);
}

// ---- Window ----


QvManagerWindow::QvManagerWindow(const QString& name, int moduleIndex, Config config, QWidget* parent)
    : QvModuleWindow(name, moduleIndex, parent), m_config(std::move(config)) {
    // The config parameter has been moved from by now, so the body must read m_config.
    resize(TwipsToPixelsX(kManagerMinWidth), TwipsToPixelsY(kManagerMinHeight));
    if (m_config.iconId)
        setWindowIcon(QIcon(modUI::LoadResPicture(m_config.iconId, true)));
    // The signal reports focus moves of the whole application, so FocusChanged has to sort out
    // those that concern this window.
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

// Creates the header button, the caption label and the pane and help buttons. Pane button i is
// registered under index i, the number SelectPane expects, so the order of paneButtons fixes the
// pane numbers. The pane and help buttons start at x 0, and Form_Resize spreads them out later.
void QvManagerWindow::BuildPaneBar(const QString& headerCaption, const QString& headerTip,
                                   const QList<QPair<QString, QString>>& paneButtons, const QString& helpTip) {
    auto* header = new QvCmd3(this);
    header->setObjectName(QStringLiteral("qvcmd(%1)").arg(m_config.headerIndex));
    header->setCaption(headerCaption);
    header->setToolTip(headerTip);
    header->setFontBold(true);
    header->setObjectID(101); // a picture button: the styler loads its picture by id
    header->setPictureID(113);
    header->setPictureAlignment(4);
    header->setPicture(modUI::LoadResPicture(113, true));
    header->setGeometry(0, TwipsToPixelsY(75), TwipsToPixelsX(2220), TwipsToPixelsY(345));
    RouteButton(m_config.headerIndex, header);

    auto* caption = new QvLabel3(this);
    caption->setObjectName(QStringLiteral("qvlbl(0)"));
    caption->setAutoSize(true);
    caption->setFontBold(true);
    caption->setCaption(m_config.initialCaption);
    caption->move(TwipsToPixelsX(2240), TwipsToPixelsY(80));
    // Slot 0 is reserved for the caption: SelectPane writes the pane's caption there and
    // UpdateFont changes its font.
    qvlbl[0] = caption;

    for (int i = 0; i < paneButtons.size(); ++i) {
        auto* b = new QvCmd3(this);
        b->setObjectName(QStringLiteral("qvcmd(%1)").arg(i));
        b->setOptionButton(true);
        b->setCaption(paneButtons[i].first);
        b->setToolTip(paneButtons[i].second);
        b->setGeometry(0, TwipsToPixelsY(550), TwipsToPixelsX(1575), TwipsToPixelsY(300));
        RouteButton(i, b);
    }
    auto* help = new QvCmd3(this);
    help->setObjectName(QStringLiteral("qvcmd(%1)").arg(m_config.helpIndex));
    help->setToolTip(helpTip);
    help->setObjectID(101);
    help->setPictureID(110);
    help->setPicture(modUI::LoadResPicture(110, false));
    help->setGeometry(0, TwipsToPixelsY(555), TwipsToPixelsX(345), TwipsToPixelsY(300));
    RouteButton(m_config.helpIndex, help);
}

// Gives button i the tab index first + i, up to and including the help button. Missing buttons
// leave gaps instead of shifting the rest: with first 10 and a help index of 4, button 3 gets 13
// whether or not button 2 exists.
void QvManagerWindow::NumberPaneBar(int first) {
    for (int i = 0; i <= m_config.helpIndex; ++i)
        if (auto it = qvcmd.find(i); it != qvcmd.end() && it->second)
            it->second->setTabIndex(first + i);
}

// The shared menus are built before the module menu is looked up by object name in the menu bar.
// The result is null when there is no menu bar or no menu of that name, and the module menu is
// then left unset.
QMenu* QvManagerWindow::BuildMasterFrame(const QString& headerCaption, const QString& headerTip,
                                         const QList<QPair<QString, QString>>& paneButtons, const QString& helpTip,
                                         MenuArray* moduleItems, const QString& moduleMenuName) {
    setFont(QFont(QStringLiteral("Verdana"), 8));
    BuildSharedMenus(this, true);
    BuildPaneBar(headerCaption, headerTip, paneButtons, helpTip);
    QMenu* menu = MenuBar() ? MenuBar()->findChild<QMenu*>(moduleMenuName) : nullptr;
    if (menu)
        setModuleMenu(moduleItems, menu);
    return menu;
}

// Stores the pane at its index, which must not be negative. Panes may be added in any order: a gap
// is filled with default entries until its own call comes. The button has to exist already, or its
// picture is skipped.
void QvManagerWindow::AddPane(int index, const Pane& pane) {
    if (index >= int(m_panes.size()))
        m_panes.resize(index + 1);
    m_panes[index] = pane;
    if (auto it = qvcmd.find(index); it != qvcmd.end() && it->second && pane.pictureId) {
        it->second->setPictureID(pane.pictureId);
        it->second->setPictureAlignment(3);
        it->second->setPicture(modUI::LoadResPicture(pane.pictureId, false));
    }
    // A bar whose pane buttons show pictures styles all of them as picture
    // buttons, one without a picture too: the plain buttons' class would give
    // it a face and a frame, and it would look pressed beside the others.
    const bool pictureBar =
        std::any_of(m_panes.begin(), m_panes.end(), [](const Pane& p) { return p.pictureId != 0; });
    // The loop covers the whole bar and not just this pane, because the first picture may arrive
    // with a later call, after plain buttons have been added.
    for (int i = 0; pictureBar && i < int(m_panes.size()); ++i)
        if (auto it = qvcmd.find(i); it != qvcmd.end() && it->second)
            it->second->setObjectID(101);
    // The frame starts hidden, so no pane is on view until SelectPane shows one.
    if (pane.frame) {
        fra[index] = pane.frame;
        pane.frame->hide();
        AddFrame(pane.frame);
    }
}

// The property marks a frame already taken in, so one shared by several panes is listed once.
void QvManagerWindow::AddFrame(QWidget* frame) {
    if (!frame || frame->property("qvFrameWatched").toBool())
        return;
    frame->setProperty("qvFrameWatched", true);
    frame->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held, and rollovers would not
    // end when the pointer passes over the bare frame.
    frame->setMouseTracking(true);
    m_frames.emplace_back(frame);
}

bool QvManagerWindow::IsFrame(const QWidget* control) const {
    if (!control)
        return false;
    // Looks in both places: fra holds the pane frames by index, and m_frames also holds those
    // passed to AddFrame directly. A deleted frame's QPointer is null and cannot match, since
    // control is not null here.
    for (const auto& [i, f] : fra)
        if (f == control)
            return true;
    return std::any_of(m_frames.begin(), m_frames.end(), [control](const QPointer<QWidget>& f) { return f == control; });
}

// Returns the number of panes when none is shown, which callers test with p < size. isHidden is
// used because isVisible would be false for each pane while the window itself is not on screen.
// Panes sharing a frame answer with the lowest index.
int QvManagerWindow::ShownPane() const {
    for (int i = 0; i < int(m_panes.size()); ++i)
        if (m_panes[i].frame && !m_panes[i].frame->isHidden())
            return i;
    return int(m_panes.size());
}

QMenu* QvManagerWindow::PaneMenu() const {
    const int p = ShownPane();
    return p < int(m_panes.size()) ? m_panes[p].menu : nullptr;
}

// Makes p the current pane: focus is moved first, then the other panes are put away, then p is
// shown and the button, menu tick, help context and caption follow. An index out of range changes
// nothing.
void QvManagerWindow::SelectPane(int p) {
    if (p < 0 || p >= int(m_panes.size()))
        return;
    const auto check = [this](int item, bool on) {
        if (m_moduleMenu && item >= 0)
            if (auto it = m_moduleMenu->find(item); it != m_moduleMenu->end() && it->second) {
                it->second->setCheckable(true);
                it->second->setChecked(on);
            }
    };
    // A frame that pane p shares with another is left out of the list: it will be shown again, so
    // focus inside it may stay.
    std::vector<QWidget*> hiding;
    for (int i = 0; i < int(m_panes.size()); ++i)
        if (i != p && m_panes[i].frame != m_panes[p].frame)
            hiding.push_back(m_panes[i].frame);
    FocusPaneButtonBeforeHiding(hiding, p);
    for (int i = 0; i < int(m_panes.size()); ++i) {
        if (i == p)
            continue;
        // This also hides a frame shared with pane p, so the show() for p has to come after the
        // loop.
        if (m_panes[i].frame)
            m_panes[i].frame->hide();
        if (auto it = qvcmd.find(i); it != qvcmd.end() && it->second->Value())
            it->second->setValue(false);
        check(m_panes[i].menuItem, false);
    }
    if (m_panes[p].frame)
        m_panes[p].frame->show();
    if (auto it = qvcmd.find(p); it != qvcmd.end())
        it->second->setValue(true);
    check(m_panes[p].menuItem, true);
    // Help contexts are consecutive from the base: with a base of 500, pane 2 gets 502. Reordering
    // panes therefore changes their help.
    setProperty("HelpContextID", m_config.helpContextBase + p);
    if (auto it = qvlbl.find(0); it != qvlbl.end())
        it->second->setCaption(m_panes[p].caption);
}

void QvManagerWindow::FocusPaneButtonBeforeHiding(const std::vector<QWidget*>& hiding, int pane) {
    // A pane hidden with the focus would hand it on to the next control of the main
    // window (its Schedule button): the new pane's button takes it first.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    for (QWidget* frame : hiding)
        if (frame && frame->isVisible() && frame->isAncestorOf(focus)) {
            // If the button is missing, hidden or disabled, focus is left where it is and Qt moves
            // it on when the frame is hidden.
            if (auto it = qvcmd.find(pane); it != qvcmd.end() && it->second->isVisible() && it->second->isEnabled())
                it->second->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// The one dispatcher for buttons and menu items. Pane indexes come first, so a command registered
// under one is not reached: with three panes, 0 to 2 select a pane. The help and header indexes
// have built-in actions that a registered command replaces. An index without a command does
// nothing.
void QvManagerWindow::qvcmd_click(int index) {
    if (index >= 0 && index < int(m_panes.size())) {
        SelectPane(index);
        return;
    }
    if (index == m_config.helpIndex && !HasCommand(index)) {
        ShowPaneHelp();
        return;
    }
    if (index == m_config.headerIndex && !HasCommand(index)) {
        PopModuleMenu();
        return;
    }
    if (auto it = m_commands.find(index); it != m_commands.end() && it->second)
        it->second();
}

void QvManagerWindow::PopModuleMenu() {
    // The header menu concerns no control, and a target left from an earlier right click would
    // bring the What's This items back.
    WhatsThisTarget = nullptr;
    if (auto it = qvcmd.find(m_config.headerIndex); it != qvcmd.end() && m_moduleMenuWidget) {
        const QRect g = it->second->geometry();
        // The 2 is the right button's number, passed so that ShowPaneMenu does not turn the call
        // away. QRect::bottom() is the last row inside the button: at y 5 and 23 high it is 27,
        // and the menu opens at 28.
        ShowPaneMenu(m_moduleMenuWidget, 2,
                     QPointF(modControls::PixelsToTwipsX(g.left()), modControls::PixelsToTwipsY(g.bottom() + 1)));
    }
}

// Registers the button and wires what buttons share: dispatch by index, status text, rollovers and
// the pane menu. Using an index again replaces the earlier entry in qvcmd.
void QvManagerWindow::RouteButton(int index, QvCmd3* button) {
    qvcmd[index] = button;
    modControls::ShowHelpOnWhatsThis(button);
    connect(button, &QvControl::Click, this, [this, index] { qvcmd_click(index); });
    // The status entry can outlive the button, hence the guarded pointer. The tip is read when
    // focus arrives, so a later change of the tool tip shows in the status bar too.
    QPointer<QvCmd3> b(button);
    SetStatusText(button, [b] { return b ? b->toolTip() : QString(); });
    connect(button, &QvControl::MouseMove, this,
            [this, button](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(button); });
    connect(button, &QvControl::MouseUp, this, [this, button](int16_t& btn, int16_t&, float& x, float& y) {
        // Tested at the time of the click, because the panes that decide what counts as a bar
        // button may be added after this wiring. Bar buttons do not open the pane menu.
        if (!IsBarButton(button))
            ControlMouseUp(button, btn, x, y);
    });
}

// Places are in twips within the parent. A negative tab leaves the control's tab index alone, so 0
// is a real position here.
void QvManagerWindow::AddButtons(QWidget* parent, std::initializer_list<ButtonSpec> buttons) {
    for (const ButtonSpec& b : buttons) {
        auto* cmd = new QvCmd3(parent);
        cmd->setObjectName(QStringLiteral("qvcmd(%1)").arg(b.index));
        cmd->setCaption(QString::fromUtf8(b.caption));
        cmd->setToolTip(QString::fromUtf8(b.tip));
        if (m_config.buttonRolloverBevel)
            cmd->setRolloverBevel(true);
        cmd->setGeometry(TwipsRect(b.place));
        cmd->setWhatsThisHelpId(b.help);
        if (b.tab >= 0)
            cmd->setTabIndex(b.tab);
        RouteButton(b.index, cmd);
    }
}

// The place is in twips within the parent. Index 0 would replace the bar's caption label in qvlbl.
QvLabel3* QvManagerWindow::AddLabel(QWidget* parent, int index, const QString& caption, QPoint twips, long help) {
    auto* l = new QvLabel3(parent);
    l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
    l->setAutoSize(true);
    l->setCaption(caption);
    l->move(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
    l->setWhatsThisHelpId(help);
    connect(l, &QvControl::Click, this, [this, l] { EndOtherRollovers(l); });
    // The pane menu, which offers What's This for the label, is the only one.
    l->setShowWhatsThisMenu(false);
    connect(l, &QvControl::MouseUp, this,
            [this, l](int16_t& b, int16_t&, float& x, float& y) { ControlMouseUp(l, b, x, y); });
    qvlbl[index] = l;
    return l;
}

QvOpt3* QvManagerWindow::AddPaneOption(QWidget* pane, int index, const QString& caption, const QString& tip,
                                       QRect twips, long help, int tabIndex) {
    auto* o = new QvOpt3(pane);
    o->setObjectName(QStringLiteral("qvopt(%1)").arg(index));
    o->setCaption(caption);
    o->setToolTipText(tip);
    o->setGeometry(TwipsRect(twips));
    o->setWhatsThisHelpId(help);
    if (tabIndex >= 0)
        o->setTabIndex(tabIndex);
    SetStatusText(o, tip);
    // The pane menu opened by ControlMouseUp carries the What's This item, so the option's own
    // menu is turned off to avoid two.
    o->setShowWhatsThisMenu(false);
    connect(o, &QvControl::MouseUp, this,
            [this, o](int16_t& b, int16_t&, float& x, float& y) { ControlMouseUp(o, b, x, y); });
    qvopt[index] = o;
    return o;
}

// Sends the item through the same dispatcher as the button of that index, so both do the same
// thing. A null item is ignored.
void QvManagerWindow::RouteMenuItem(QAction* item, int index) {
    if (item)
        connect(item, &QAction::triggered, this, [this, index] { qvcmd_click(index); });
}

// Looks the control up by pointer and then judges its index: a pane button, help, the header, or
// one listed in barOrder. Command buttons inside the panes are not bar buttons.
bool QvManagerWindow::IsBarButton(const QWidget* control) const {
    for (const auto& [index, b] : qvcmd)
        if (b == control)
            return index < int(m_panes.size()) || index == m_config.helpIndex || index == m_config.headerIndex ||
                   std::find(m_config.barOrder.begin(), m_config.barOrder.end(), index) != m_config.barOrder.end();
    return false;
}

void QvManagerWindow::StyleWithHotKeys() {
    modUI::StyleForm(this, LocIndepHK());
    if (LocIndepHK())
        LocIndepHK()->Attach(this);
}

// ---- Layout ----

void QvManagerWindow::Form_Resize() {
    if (isMinimized())
        return;
    // The placement table works from the places it gives; the inputs its font
    // needs higher grow afterwards, moving what lies below them, and the buttons
    // a pane too small for them leaves out of view come back into it.
    modControls::TakeBackButtonsInView(this);
    modControls::TakeBackInputFit(this);
    // Only a window of its own can be in the normal state; inside the main window it fills the work area.
    if (isWindow() && !isMaximized() && !isFullScreen()) {
        const int minW = TwipsToPixelsX(kManagerMinWidth), minH = TwipsToPixelsY(kManagerMinHeight);
        if (width() < minW || height() < minH)
            resize(std::max(width(), minW), std::max(height(), minH));
    }
    const ManagerArea a = ComputeManagerArea(int(modControls::PixelsToTwipsX(width())),
                                             int(modControls::PixelsToTwipsY(height())), m_config.heightOffset);
    // The frames lie on top of each other in one rectangle; which one is seen depends on
    // SelectPane alone.
    for (const Pane& p : m_panes)
        if (p.frame)
            p.frame->setGeometry(TwipsToPixelsX(60), TwipsToPixelsY(1040), TwipsToPixelsX(a.W), TwipsToPixelsY(a.H));
    int left = TwipsToPixelsX(180);
    // barOrder sets the left-to-right order when given, otherwise the panes' own order does; help
    // goes last in both cases.
    std::vector<int> bar = m_config.barOrder;
    if (bar.empty())
        for (int k = 0; k < int(m_panes.size()); ++k)
            bar.push_back(k);
    bar.push_back(m_config.helpIndex);
    for (int index : bar) {
        auto it = qvcmd.find(index);
        if (it == qvcmd.end())
            continue;
        // Places follow from the actual widths. Apart from pixel rounding, buttons 1575 twips wide
        // start at 180, 1875 and 3570. The vertical place from BuildPaneBar is kept, and a hidden
        // button still takes up its room.
        it->second->move(left, it->second->y());
        left += it->second->width() + TwipsToPixelsX(120);
    }
    // The panes place their contents before the next two calls correct them; swapping the order
    // would overwrite the corrections.
    LayoutPanes(a.innerW, a.innerH);
    modControls::FitPlacedInputs(this);
    for (const Pane& p : m_panes)
        if (p.frame)
            modControls::KeepButtonsInView(p.frame);
    update();
    // Lets the next mouse move repaint once more through EndOtherRollovers.
    RolloverCleared = false;
}

void QvManagerWindow::UpdateFont() {
    // The header takes the background of the main window's fra0, the colour paintEvent uses for
    // the band behind it.
    if (auto it = qvcmd.find(m_config.headerIndex); it != qvcmd.end()) {
        it->second->setFontSize(8.5f);
        if (frmMDIMain* main = frmMDIMain::Instance(); main && main->fra0)
            it->second->setBackColor(modControls::QColorToVbColor(main->fra0->palette().color(QPalette::Window)));
    }
    if (auto it = qvlbl.find(0); it != qvlbl.end() && m_config.captionFixedFont) {
        it->second->setFontSize(8.5f);
        it->second->setCaption(it->second->Caption());  // sizes itself to the new font
    }
}

void QvManagerWindow::paintEvent(QPaintEvent* event) {
    QvModuleWindow::paintEvent(event);
    QPainter p(this);
    const int w = width(), h = height();
    const int y1 = TwipsToPixelsY(500), y2 = TwipsToPixelsY(920);
    vb::DrawEdge(p, 0, y1, w, y2, vb::BDR_SUNKENINNER, vb::BF_TOP | vb::BF_BOTTOM | vb::BF_SOFT);
    if (auto it = qvcmd.find(m_config.helpIndex); it != qvcmd.end()) {
        const QRect g = it->second->geometry();
        // The raised frame runs from the left edge to 120 twips past the help button, so it
        // encloses the bar only because Form_Resize places help last.
        vb::DrawEdge(p, 1, y1 + 1, g.right() + 1 + TwipsToPixelsX(120), y2 - 1, vb::BDR_RAISEDINNER, vb::BF_RECT);
    }
    vb::DrawEdge(p, 4, y1 + 4, 7, y2 - 4, vb::BDR_RAISEDINNER, vb::BF_RECT);
    // The same order as in Form_Resize but without help, so a separator stands 3 pixels to the
    // right of each listed button.
    std::vector<int> bar = m_config.barOrder;
    if (bar.empty())
        for (int i = 0; i < int(m_panes.size()); ++i)
            bar.push_back(i);
    for (int i : bar)
        if (auto it = qvcmd.find(i); it != qvcmd.end()) {
            const int x = it->second->geometry().right() + 1 + 3;
            vb::DrawEdge(p, x, y1 + 4, x + 2, y2 - 4, vb::BDR_SUNKENOUTER, vb::BF_RECT);
        }
    vb::DrawEdge(p, TwipsToPixelsX(30), TwipsToPixelsY(990), w - TwipsToPixelsX(180), h - TwipsToPixelsY(630),
                 vb::BDR_SUNKENOUTER | vb::BDR_RAISEDINNER, vb::BF_RECT);
    frmMDIMain* main = frmMDIMain::Instance();
    // Without a main window or its fra0, the band is a slightly darker shade of this window's own
    // background.
    QColor band = palette().color(QPalette::Window).darker(110);
    if (main && main->fra0)
        band = main->fra0->palette().color(QPalette::Window);
    p.fillRect(QRect(QPoint(0, TwipsToPixelsY(60)), QPoint(w - TwipsToPixelsX(200), TwipsToPixelsY(400))), band);
    if (main) {
        // The picture of the window's own left-bar button (Schedule 0, Routines 1, ...).
        if (auto it = main->qvcmd.find(ModuleIndex());
            it != main->qvcmd.end() && it->second && !it->second->Picture().isNull()) {
            const int size = 16;
            // Centres the picture in the band, which runs from 60 to 400 twips and is 340 high. At
            // 15 twips per pixel, 16 pixels are 240 twips, so it starts at 60 + 50 = 110.
            const int y = TwipsToPixelsY(60 + (340 - modControls::PixelsToTwipsY(size)) / 2);
            p.drawPixmap(QRect(w - TwipsToPixelsX(520), y, size, size), it->second->Picture());
        }
    }
}

// ---- Activation, focus, status ----

void QvManagerWindow::Activate() {
    // A window already replaced (an activation queued before it went) leaves the focus where it is.
    if (FocusTabIndex != 0 && isVisible()) {
        for (QWidget* c : modControls::WindowControls(this)) {
            if (modControls::ControlTypeName(c) == QLatin1String("Calendar"))
                continue;
            // A frame or a label shares the numbers but takes no focus: the control of that number does.
            const auto tab = modControls::ControlTabIndex(c);
            // A composite control may hand focus to an inner widget, so the focus policy is tested
            // on that one, while number, enabled state and visibility are tested on the control.
            QWidget* taker = modControls::FocusTaker(c);
            if (tab && *tab == FocusTabIndex && c->isEnabled() && c->isVisibleTo(this) &&
                taker->focusPolicy() != Qt::NoFocus) {
                taker->setFocus();
                break;
            }
        }
        // Cleared even when no control matched, so a later activation does not pull focus away
        // from the user. While the window is hidden the request is kept, and showEvent brings it
        // back here.
        FocusTabIndex = 0;
    }
    if (m_moduleMenu)
        for (int i = 0; i < int(m_panes.size()); ++i)
            if (auto it = m_moduleMenu->find(m_panes[i].menuItem); it != m_moduleMenu->end() && it->second)
                if (auto b = qvcmd.find(i); b != qvcmd.end()) {
                    it->second->setCheckable(true);
                    // The ticks are copied from the buttons, since the module menu may have been
                    // changed while this window was not in front.
                    it->second->setChecked(b->second->Value());
                }
    if (frmMDIMain* main = frmMDIMain::Instance()) {
        main->UpdateViewMenuState(this);
        main->MDIForm_MouseMove(0, 0, 0, 0);
    }
}

void QvManagerWindow::showEvent(QShowEvent* event) {
    QvModuleWindow::showEvent(event);
    // Controls added after the window was built answer What's This too.
    WireWhatsThis();
    Activate();
}

void QvManagerWindow::changeEvent(QEvent* event) {
    QvModuleWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        // Back from one of the program's own dialogs or boxes, the window was the
        // one in front behind it all along: no new activation, whose first-run
        // questions would follow every dialog they open.
        if (active && !m_wasActive && isVisible() && !m_behindDialog)
            Activate();
        // m_behindDialog is set on losing activation and read on regaining it, so this update must
        // stay below the test that reads it.
        if (active != m_wasActive)
            m_behindDialog = !active && QApplication::activeModalWidget();
        m_wasActive = active;
    }
}

void QvManagerWindow::EndOtherRollovers(const QWidget* control) {
    modControls::EndRollovers(this, control);
    // The flag limits the repaint of this window and the main window to the first move; without it
    // each mouse move would repaint both.
    if (!RolloverCleared) {
        update();
        if (frmMDIMain* main = frmMDIMain::Instance())
            main->Refresh();
        RolloverCleared = true;
    }
}

// A control can pass through here more than once, from FinishBuilding and from each show, and
// buttons were already wired by RouteButton.
void QvManagerWindow::WireWhatsThis() {
    for (QWidget* w : modControls::WindowControls(this))
        if (auto* c = qobject_cast<QvControl*>(w))
            modControls::ShowHelpOnWhatsThis(c);
}

// Call it once, after the controls and their tab indexes are in place: a second call would connect
// the list handlers again, and controls added later miss the tab order.
void QvManagerWindow::FinishBuilding() {
    WireWhatsThis();
    for (QWidget* w : modControls::WindowControls(this)) {
        auto* c = qobject_cast<QvControl*>(w);
        if (c && (c->TypeName() == QLatin1String("qvLV3") || c->TypeName() == QLatin1String("qvListCheck3")))
            connect(c, &QvControl::MouseMove, this,
                    [this, c](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(c); });
    }
    modControls::ApplyTabOrder(this);
}

void QvManagerWindow::mouseMoveEvent(QMouseEvent* event) {
    EndOtherRollovers(MouseMoveSpare());
    if (frmMDIMain* main = frmMDIMain::Instance())
        main->FraUpdate(main->pic[0]);
    QWidget::mouseMoveEvent(event);
}

// The function is called when the control gets focus, not here, so the text can follow the
// window's state. A second call for the same control replaces the first.
void QvManagerWindow::SetStatusText(QWidget* control, std::function<QString()> text, bool endRollovers) {
    if (control)
        m_status[control] = {std::move(text), endRollovers};
}

void QvManagerWindow::SetStatusText(QWidget* control, const QString& text, bool endRollovers) {
    SetStatusText(control, [text] { return text; }, endRollovers);
}

namespace {
// The window's property that keeps the TabIndex of its active control.
const char* const kActiveControlTab = "qvActiveControlTab";
} // namespace

QString ActiveControlTabText(const QWidget* window, const QString& none) {
    // none is returned when no tab index is recorded, so the caller chooses what the state file
    // holds in that case.
    const QVariant tab = window ? window->property(kActiveControlTab) : QVariant();
    return tab.isValid() ? QString::number(tab.toInt()) : none;
}

void QvManagerWindow::FocusChanged(QWidget* now) {
    if (!now || !isAncestorOf(now)) {
        // A message box, a dialog or another program took the focus from this window.
        if (!now || now->window() != window())
            m_focusAway = true;
        return;
    }
    // The focus coming back to the control that had it when that box closes is no
    // new focus: the status text the command left stays.
    const bool returned = m_focusAway && now == m_lastFocus;
    // The return was judged from the old values of both members, so they may be overwritten only
    // now.
    m_focusAway = false;
    m_lastFocus = now;
    // Kept by its TabIndex: a box inside a control (a grid's cell editor) may be gone by the time it is written.
    const auto tab = modControls::ControlTabIndex(modControls::OwningControl(now, this));
    // An invalid QVariant removes the dynamic property, and ActiveControlTabText then answers with
    // its none text instead of an outdated number.
    setProperty(kActiveControlTab, tab ? QVariant(*tab) : QVariant());
    if (returned)
        return;
    // The entry of the widget or of the nearest control that holds it.
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        auto it = m_status.find(w);
        if (it == m_status.end()) {
            const QString text = StatusTextOf(w);
            // Null means this widget has nothing to say and the search goes on to its parent. An
            // empty but non-null text ends the search and is sent to the status bar.
            if (text.isNull())
                continue;
            if (frmMDIMain* main = frmMDIMain::Instance())
                main->SetStatusMsg(text);
            return;
        }
        if (it->second.first)
            if (frmMDIMain* main = frmMDIMain::Instance())
                main->SetStatusMsg(it->second.first());
        if (it->second.second)
            EndOtherRollovers(w);
        // The nearest entry settles the matter, even one without a text function; an outer
        // control's text does not replace it.
        return;
    }
}

// ---- Pop-up menus ----

long QvManagerWindow::HelpIdOf(const QWidget* control) {
    // 0 stands for no help: it comes from a null control and from a plain widget without the
    // property.
    if (!control)
        return 0;
    if (auto* c = qobject_cast<const QvControl*>(control))
        return c->WhatsThisHelpId();
    return control->property("WhatsThisHelpId").toLongLong();
}

void QvManagerWindow::SetHelpId(QWidget* control, long id) {
    if (auto* c = qobject_cast<QvControl*>(control))
        c->setWhatsThisHelpId(id);
    else if (control)
        control->setProperty("WhatsThisHelpId", qlonglong(id));
}

// Register a menu once: a second call replaces its links but adds another connection to the What's
// This item, which would then act twice.
void QvManagerWindow::RegisterPaneMenu(QMenu* menu, std::vector<MenuLink> links, QAction* whatsThisSeparator,
                                       QAction* whatsThisItem) {
    m_menus[menu] = {std::move(links), whatsThisSeparator, whatsThisItem};
    if (whatsThisItem)
        connect(whatsThisItem, &QAction::triggered, this, [this] { ShowWhatsThisOfControl(); });
}

// Brings the menu in line with the buttons just before it opens, so code that enables or renames a
// button need not touch the menu. A menu that was not registered is shown as it is.
void QvManagerWindow::PrepareMenu(QMenu* menu, bool showWhatsThis) {
    auto it = m_menus.find(menu);
    if (it == m_menus.end())
        return;
    for (const MenuLink& link : it->second.links) {
        auto b = qvcmd.find(link.button);
        if (!link.item || b == qvcmd.end())
            continue;
        link.item->setEnabled(b->second->isEnabled());
        if (link.caption)
            link.item->setText(b->second->Caption());
    }
    if (it->second.separator)
        it->second.separator->setVisible(showWhatsThis);
    if (it->second.whatsThis)
        it->second.whatsThis->setVisible(showWhatsThis);
}

// Takes a point in twips relative to this window and turns it into screen pixels. Buttons other
// than the right one, and a null menu, are ignored.
void QvManagerWindow::ShowPaneMenu(QMenu* menu, int button, QPointF twips) {
    if (button != modControls::vbRightButton || !menu)
        return;
    // Comes before PrepareMenu so that button changes made in this hook still reach the menu
    // items.
    BeforePaneMenu(menu);
    // A target alone is not enough: the What's This items show only when it also has a help id
    // above 0.
    PrepareMenu(menu, WhatsThisTarget && HelpIdOf(WhatsThisTarget) > 0);
    const QPoint local(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
    vb::PopupMenu(menu, mapToGlobal(local));
}

int QvManagerWindow::MenuOffset(const QWidget* control) const {
    const QString type = modControls::ControlTypeName(control);
    const Config::MenuOffsets& o = m_config.menuOffsets;
    if (type == QLatin1String("qvLV3") || type == QLatin1String("qvList3"))
        return o.list;
    if (type == QLatin1String("qvOpt3"))
        return o.option;
    if (type == QLatin1String("qvDT3"))
        return o.picker;
    if (type == QLatin1String("qvCmd3"))
        return o.button;
    if (type == QLatin1String("qvLabel3"))
        return o.label;
    return o.other;
}

// x and y are twips within the control and are moved to the window's origin. At 15 twips per
// pixel, a control at pixel (40, 20) clicked at (150, 45) with an offset of 60 opens the menu at
// (810, 405).
void QvManagerWindow::ControlMouseUp(QWidget* control, int16_t button, float x, float y) {
    if (button != modControls::vbRightButton || !control)
        return;
    const QString type = modControls::ControlTypeName(control);
    int extra = 0;
    if (IsFrame(control)) {
        WhatsThisTarget = nullptr;
    } else {
        const bool always = type == QLatin1String("qvLV3") || type == QLatin1String("qvList3") ||
                            type == QLatin1String("qvLabel3") || type == QLatin1String("qvOpt3");
        // Pickers, buttons and the rest offer What's This only with a help text.
        WhatsThisTarget = always || HelpIdOf(control) > 0 ? control : nullptr;
        extra = MenuOffset(control);
    }
    const QPoint origin = control->mapTo(this, QPoint(0, 0));
    ShowPaneMenu(PaneMenu(), modControls::vbRightButton,
                 QPointF(modControls::PixelsToTwipsX(origin.x()) + x + extra,
                         modControls::PixelsToTwipsY(origin.y()) + y + extra));
}

bool QvManagerWindow::AppsKeyIgnores(const QWidget* control) const {
    // A control with a menu of its own (the worksheet grid, a sheet being edited)
    // opened it on the key's press: one key, one menu.
    if (auto* own = qobject_cast<const QvControl*>(control); own && own->HasOwnMenuKeys())
        return true;
    const QString type = modControls::ControlTypeName(control);
    // These keep the key for themselves; for bar buttons this matches the right click, which opens
    // no pane menu in RouteButton.
    return type == QLatin1String("qvText3") || type == QLatin1String("qvTextMultiline3") || IsBarButton(control);
}

void QvManagerWindow::AppsKey(QWidget* focused) {
    // Focus often sits on a widget inside a control, so it is traced to the owner; focus outside
    // this window counts as no control.
    QWidget* c = focused && isAncestorOf(focused) ? modControls::OwningControl(focused, this) : nullptr;
    // A platform control (the calendar) is the widget that carries the help id, not its inner part.
    if (c && !qobject_cast<QvControl*>(c))
        for (QWidget* w = c; w && w != this; w = w->parentWidget())
            if (w->property("WhatsThisHelpId").isValid()) {
                c = w;
                break;
            }
    if (c == this)
        c = nullptr;
    // The menu opens near the window's corner when no control has focus, otherwise 120 twips in
    // from the control's own corner, without the offsets of MenuOffset.
    QPointF at(120, 120);
    if (c) {
        if (AppsKeyIgnores(c))
            return;
        WhatsThisTarget = HelpIdOf(c) > 0 ? c : nullptr;
        // The pane frames share one origin, so the control's place in the window serves.
        const QPoint origin = c->mapTo(this, QPoint(0, 0));
        at = QPointF(modControls::PixelsToTwipsX(origin.x()) + 120, modControls::PixelsToTwipsY(origin.y()) + 120);
    } else {
        WhatsThisTarget = nullptr;
    }
    ShowPaneMenu(PaneMenu(), modControls::vbRightButton, at);
}

void QvManagerWindow::ShowWhatsThisOfControl() {
    // The target chosen when the menu opened; it is null if the menu was opened for a frame or for
    // the window itself.
    QWidget* c = WhatsThisTarget;
    if (!c)
        return;
    if (auto* control = qobject_cast<QvControl*>(c)) {
        control->FireWhatsThis();
        return;
    }
    // A platform widget (the calendar): the pop-up at its centre.
    const QPoint centre = c->mapToGlobal(c->rect().center());
    modHTMLHelp::ShowWhatsThisPopup(this, HelpIdOf(c), float(centre.x()), float(centre.y()));
}

bool QvManagerWindow::AppsKeyReleased(const QEvent* event) const {
    if (event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Holding the key down produces repeated releases, which are skipped so that one press gives
    // one menu.
    return key->key() == Qt::Key_Menu && !key->isAutoRepeat() && !modControls::KeyUsedByPopup(key) &&
           modControls::PressedIn(key, this);
}

bool QvManagerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (AppsKeyReleased(event)) {
        AppsKey(QApplication::focusWidget());
        // Consumed, so the same release does not travel on and open a second menu.
        return true;
    }
    // The type test has to come first, because the cast is valid only for widgets.
    if (watched->isWidgetType() && IsFrame(static_cast<QWidget*>(watched))) {
        auto* f = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            ControlMouseUp(f, modControls::VbButton(m->button()), modControls::PixelsToTwipsX(m->position().x()),
                           modControls::PixelsToTwipsY(m->position().y()));
            // Releases of each mouse button over a frame stop here, although ControlMouseUp acts
            // on the right one alone. Moves are passed on.
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            EndOtherRollovers(f);
    }
    return QvModuleWindow::eventFilter(watched, event);
}

// ---- Help ----

void QvManagerWindow::ShowPaneHelp() {
    const int p = ShownPane();
    // With no pane on view, p equals the number of panes and the general topic is used.
    const QString page = p < int(m_panes.size()) ? m_panes[p].helpTopic : m_config.noPaneHelpTopic;
    modHTMLHelp::ShowHelpTopic(this, m_config.helpFile, page);
}

// ---- State file ----

bool QvManagerWindow::WriteStateFile(const QStringList& values) const {
    const QString name = StateFileName();
    if (name.isEmpty())
        return false;
    return modFileIO::WriteTextFile(modUI::MakeStateLine(values), modMain::gstrDataPath + QLatin1Char('/') + name);
}

// Expects the pane in value 0 and the tab index of the focused control in value 1. Meant to run
// inside StateReader::Run, because Int and qvcmd.at can throw.
int QvManagerWindow::RestorePaneAndFocus(StateReader& s, int count) {
    int pane = s.Int(0);
    // The dispatcher's index after the panes is the help button, not a pane.
    if (pane < 0 || pane >= count)
        pane = 0;
    qvcmd_click(pane);
    qvcmd.at(pane)->setValue(true);
    // Only noted here; Activate moves the focus once the window is visible.
    FocusTabIndex = s.Int(1);
    return pane;
}

void QvManagerWindow::SaveState() {
    // Runs before the values are collected, so changes it makes to the window are part of the
    // saved state.
    QueryUnload(modUI::vbFormCode);
    WriteStateFile(StateValues());
}

} // namespace modShell
