/*
 * Gives the assistant's manager windows their common frame: a help button, a title button that
 * pops a menu, and one content frame below them. The window's name picks a set of FrameValues,
 * which the constructor turns into the base class's configuration and keeps for the later methods.
 * BuildFrameMenus fills and registers the menus and needs the popup made by the constructor. Right
 * clicks and the Apps key are judged by the same values, with WhatsThisTarget holding the control
 * that help is wanted for. Form_Resize places the frame, and StateValues and RestoreState depend
 * on one field order.
 */
#include "shell/assistantwindow.h"

#include "controls/inputfit.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "core/statefiles.h"
#include "core/ui/styleform.h"
#include "shell/activecontrol.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>

namespace modShell {

// Picks the settings by window name, ignoring case. A field that a branch leaves out keeps its
// default from FrameValues, and a name that matches no branch gets the defaults throughout, so a
// new window needs a branch here for its caption, icon and state file.
FrameValues AssistantFrameValues(const QString& windowName) {
    FrameValues v;
    const auto is = [&windowName](const char* name) {
        return windowName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("frmMDIAssistantChecklist")) {
        v.titleCaption = QStringLiteral("Routine &Checklist");
        v.titleWidth = 2130;
        v.titleToolTip = QStringLiteral("Routine Checklist Options");
        v.helpToolTip = QStringLiteral("Help Using the Routine Checklist");
        v.helpTopic = QStringLiteral("AttenUsingRoutineChecklist.htm");
        v.iconId = 1005;
        v.stateBaseName = QStringLiteral("QuorvChecklist");
        v.popupButtonLimit = 7;
        // This limit is separate from the popup limit. With 100, AppsKeyIgnores answers true for
        // button 42; with the 7 of the schedule window it would answer false.
        v.appsKeyButtonLimit = 100;
        v.clearTargetOnFraMouseUp = true;
        v.popupMenuName = QStringLiteral("mnuChecklistPopupMenu");
        v.labelZeroFixedFont = true;
    } else if (is("frmMDIAssistantSchedule")) {
        v.titleCaption = QStringLiteral("&Schedule Manager");
        v.titleWidth = 2235;
        v.titleToolTip = QStringLiteral("Schedule Manager Options");
        v.helpToolTip = QStringLiteral("Help Using Schedule Manager");
        v.iconId = 1006;
        v.stateBaseName = QStringLiteral("QuorvScheduleMgrAsst");
        v.popupButtonLimit = 7;
        v.appsKeyButtonLimit = 7;
        v.clearTargetOnFraMouseUp = true;
        // Both numbers are keys into qvcmd, so the window's other buttons must not use 3 or 4.
        v.helpIndex = 3;
        v.titleIndex = 4;
        // Lets SaveState write this window's state even while it is hidden.
        v.saveOnlyWhileVisible = false;
        v.labelZeroFixedFont = true;
        v.helpContextBase = 20007;
    } else if (is("frmMDIAssistantTimeSheet")) {
        v.titleCaption = QStringLiteral("&Time Sheet Manager");
        v.titleWidth = 2235;
        v.titleToolTip = QStringLiteral("Time Sheet Manager Options");
        v.helpToolTip = QStringLiteral("Help Using Time Sheet Manager");
        v.helpTopic = QStringLiteral("AttenUsingTimeSheets.htm");
        v.iconId = 1007;
        v.stateBaseName = QStringLiteral("QuorvTimeSheetMgr");
        v.popupButtonLimit = 8;
        // A click on the frame leaves the last What's This target in place here; the other windows
        // in this list clear it.
        v.clearTargetOnFraMouseUp = false;
        v.popupMenuName = QStringLiteral("mnuTimeSheetPopupMenu");
    } else if (is("frmMDIAssistantContact")) {
        v.titleCaption = QStringLiteral("&Employee File Manager");
        v.titleWidth = 2370;
        v.titleToolTip = QStringLiteral("Employee File Manager Options");
        v.helpToolTip = QStringLiteral("Help Using Employee File Manager");
        v.helpTopic = QStringLiteral("AttenUsingFile.htm");
        v.iconId = 1004;
        v.stateBaseName = QStringLiteral("QuorvEmployeeFileMgr");
        v.popupButtonLimit = 7;
        v.appsKeyButtonLimit = 7;
        v.clearTargetOnFraMouseUp = true;
        v.popupMenuName = QStringLiteral("mnuEmployeeFilePopupMenu");
    } else if (is("frmMDIAssistantDocuments")) {
        v.titleCaption = QStringLiteral("&Message Inbox");
        v.titleWidth = 1785;
        v.titleToolTip = QStringLiteral("Message Inbox Options");
        v.helpToolTip = QStringLiteral("Help Using the Message Inbox");
        v.helpTopic = QStringLiteral("AttenUsingInbox.htm");
        v.iconId = 1009;
        v.stateBaseName = QStringLiteral("QuorvMessageInbox");
        // Becomes the first state field when no control has had the focus. RestoreState reads that
        // field as a number, so it has to be a numeric text.
        v.noFocusStateValue = QStringLiteral("1");
        v.popupButtonLimit = 7;
        // Controls of these types are ignored for the Apps key by type name, before the button
        // limits are looked at.
        v.appsKeyTextTypes = {QStringLiteral("qvText3"), QStringLiteral("qvTextMultiline3")};
        v.clearTargetOnFraMouseUp = true;
        v.popupMenuName = QStringLiteral("mnuInboxPopupMenu");
    }
    return v;
}

namespace {
// Works from the values alone because it is called while the base class is being constructed,
// before m_values exists. The height offset and the help file are the same whatever the window.
QvManagerWindow::Config ManagerConfig(const FrameValues& v) {
    QvManagerWindow::Config c;
    c.helpContextBase = v.helpContextBase;
    c.heightOffset = 1730;
    c.headerIndex = v.titleIndex;
    c.helpIndex = v.helpIndex;
    c.helpFile = QStringLiteral("QuorvAtten.chm");
    c.noPaneHelpTopic = v.helpTopic;
    c.iconId = v.iconId;
    c.captionFixedFont = v.labelZeroFixedFont;
    return c;
}
} // namespace

// The values are looked up once and passed on, so the base configuration and m_values come from
// the same set.
QvAssistantWindow::QvAssistantWindow(const QString& name, int moduleIndex, QWidget* parent)
    : QvAssistantWindow(name, moduleIndex, AssistantFrameValues(name), parent) {}

// C++ constructs the base before the members, which is why the configuration is made from the
// parameter and not from m_values. Form_Resize finds the two buttons again in qvcmd by the indexes
// kept in the values.
QvAssistantWindow::QvAssistantWindow(const QString& name, int moduleIndex, const FrameValues& values, QWidget* parent)
    : QvManagerWindow(name, moduleIndex, ManagerConfig(values), parent), m_values(values) {
    auto* help = new QvCmd3(this);
    help->setObjectName(QStringLiteral("qvcmd(%1)").arg(values.helpIndex));
    help->setObjectID(101); // a picture button: the styler loads its picture by id
    help->setPictureID(110);
    help->setPicture(modUI::LoadResPicture(110, false));
    help->setRolloverBevel(true);
    help->setContainerToolTipText(values.helpToolTip);
    // Needed besides the container's tip, because StatusTextOf falls back on the button's
    // toolTip().
    help->setToolTip(values.helpToolTip);
    help->setShowWhatsThisMenu(true);
    qvcmd[values.helpIndex] = help;
    auto* title = new QvCmd3(this);
    title->setObjectName(QStringLiteral("qvcmd(%1)").arg(values.titleIndex));
    title->setCaption(values.titleCaption);
    title->setFontBold(true);
    title->setForeColor(255);
    title->setRolloverColor(255);
    // A title of the band: the styler gives it the scheme's band colours (red on
    // white in the standard scheme) and leaves its size to UpdateFont.
    title->setObjectID(2001);
    title->setPictureID(113);
    title->setPicture(modUI::LoadResPicture(113, true));
    title->setRolloverBevel(true);
    title->setContainerToolTipText(values.titleToolTip);
    title->setToolTip(values.titleToolTip);
    title->setShowWhatsThisMenu(true);
    qvcmd[values.titleIndex] = title;
    fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fra"));
    AddFrame(fra);
    modControls::SetControlTabIndex(help, 0);
    modControls::SetControlTabIndex(title, 1);

    connect(help, &QvControl::Click, this, [this] { ShowPaneHelp(); });
    connect(title, &QvControl::Click, this, [this] { PopModuleMenu(); });
    // A window without a menu name gets no popup of its own; BuildFrameMenus and PaneMenu test
    // m_popup for that case.
    if (!values.popupMenuName.isEmpty()) {
        m_popup = new QMenu(QStringLiteral("Popup"), this);
        m_popup->setObjectName(values.popupMenuName);
    }
}

// Meant to run once for a window: a second call would add the popup's items, separator and What's
// This? entry again.
void QvAssistantWindow::BuildFrameMenus() {
    BuildSharedMenus(this, false);
    if (m_popup) {
        // The window's own items are added first so that the separator and What's This? end up
        // below them. Both are passed on to RegisterPaneMenu, so they must exist before it is
        // called.
        AddPopupItems(m_popup);
        m_separator = m_popup->addSeparator();
        m_whatsThis = m_popup->addAction(QStringLiteral("What's This?"));
        RegisterPaneMenu(m_popup, {}, m_separator, m_whatsThis);
        // The title button pops the window's own menu.
        setModuleMenu(nullptr, m_popup);
    }
    // Styled as it loads, with its hot keys, whether it is the first window of a
    // log-in or one switched to; the styler waits while the main window loads,
    // which then styles the window it shows.
    StyleWithHotKeys();
    // Follows the styling because the styler does not set the title's size.
    UpdateFont();
    WireWhatsThis();
}

QMenu* QvAssistantWindow::PaneMenu() const {
    return m_popup ? m_popup : QvManagerWindow::PaneMenu();
}

void QvAssistantWindow::BeforePaneMenu(QMenu*) {
    UpdatePopupItems();
}

// Call it once for a control. A second call would connect MouseUp again, and one click would then
// be handled twice.
void QvAssistantWindow::AddPopupSource(QvControl* control) {
    // The window's menu, which offers What's This for the control, is the only one.
    control->setShowWhatsThisMenu(false);
    connect(control, &QvControl::MouseUp, this, [this, control](int16_t& button, int16_t&, float& x, float& y) {
        ControlMouseUp(control, button, x, y);
    });
}

// The What's This target is settled before the menu is shown, since the menu may offer help for
// it. A frame clears the target on any button, if the values say so, while another control changes
// it only on a right click.
void QvAssistantWindow::ControlMouseUp(QWidget* control, int16_t button, float x, float y) {
    if (!control)
        return;
    if (IsFrame(control)) {
        if (m_values.clearTargetOnFraMouseUp)
            WhatsThisTarget = nullptr;
    } else if (button == modControls::vbRightButton) {
        // A label without a caption offers no What's This.
        auto* label = qobject_cast<QvLabel3*>(control);
        WhatsThisTarget = label && label->Caption().trimmed().isEmpty() ? nullptr : control;
    }
    // The click arrives in twips relative to the control, but the control's origin is in pixels,
    // so the origin is converted before adding. At 15 twips to the pixel, an origin of 20, 10 and
    // a click at 45, 30 give 345, 180 in the window. mapTo() needs the control to be inside this
    // window, at any depth.
    const QPoint origin = control->mapTo(this, QPoint(0, 0));
    ShowPaneMenu(PaneMenu(), button,
                 QPointF(modControls::PixelsToTwipsX(origin.x()) + x, modControls::PixelsToTwipsY(origin.y()) + y));
}

bool QvAssistantWindow::AppsKeyIgnores(const QWidget* control) const {
    if (m_values.appsKeyTextTypes.contains(modControls::ControlTypeName(control), Qt::CaseInsensitive))
        return true;
    // A negative Apps key limit means that none was given and the popup limit counts instead; 0 is
    // a limit in its own right.
    const int limit = m_values.appsKeyButtonLimit >= 0 ? m_values.appsKeyButtonLimit : m_values.popupButtonLimit;
    // The button is matched by pointer, and the limit itself is excluded: with 7, button 6 is
    // ignored and button 7 is not. A control that is not in qvcmd is not ignored.
    for (const auto& [index, button] : qvcmd)
        if (button == control)
            return index < limit;
    return false;
}

// A StatusText property wins even when it is empty, because only its presence is tested. A null
// control fails the casts below and goes on to the base class.
QString QvAssistantWindow::StatusTextOf(QWidget* control) const {
    const QVariant text = control ? control->property("StatusText") : QVariant();
    if (text.isValid())
        return text.toString();
    // A missing tip is turned into an empty string that is not null. The button's answer is final
    // and does not fall through to the base class.
    if (auto* button = qobject_cast<QvCmd3*>(control))
        return button->toolTip().isNull() ? QStringLiteral("") : button->toolTip();
    if (auto* choice = qobject_cast<QvChoice*>(control))
        return choice->ToolTipText().isNull() ? QStringLiteral("") : choice->ToolTipText();
    if (auto* picker = qobject_cast<QvDT3*>(control))
        return picker->ToolTipText().isNull() ? QStringLiteral("") : picker->ToolTipText();
    return QvManagerWindow::StatusTextOf(control);
}

QString QvAssistantWindow::StateFileName() const {
    return modUI::GetUserStateFileName(m_values.stateBaseName);
}

// The tab index has to stay first, because RestoreState reads it from field 0. ApplyOwnState is
// given the whole list, so the window's own values begin at field 1.
QStringList QvAssistantWindow::StateValues() const {
    return QStringList{modShell::ActiveControlTabText(this, m_values.noFocusStateValue)} + OwnStateValues();
}

// When the save is skipped for a hidden window, the What's This target is kept as well; it is
// cleared only after the state has been handed to the base class.
void QvAssistantWindow::SaveState() {
    if (m_values.saveOnlyWhileVisible && !isVisible())
        return;
    QvManagerWindow::SaveState();
    WhatsThisTarget = nullptr;
}

// The focus index is read before the window's own fields are applied, and both steps run inside
// the reader, which is also given the file's name.
void QvAssistantWindow::RestoreState() {
    const QStringList fields = modUI::ReadStateFile(StateFileName());
    StateReader(fields, StateFileName()).Run(
        [this, &fields](StateReader& r) {
            FocusTabIndex = r.Int(0);
            ApplyOwnState(fields);
        },
        this);
    // Takes off one override cursor after the reading. Qt does nothing here if none is set.
    QApplication::restoreOverrideCursor();
}

void QvAssistantWindow::Form_Resize() {
    if (isMinimized())
        return;
    modControls::TakeBackInputFit(this); // as the managers do: place, then fit the inputs
    // Only a window of its own can be in the normal state; inside the main window it fills the work area.
    if (isWindow() && !isMaximized() && !isFullScreen()) {
        // The least size is converted from twips to pixels and only the side that is too short
        // grows. This comes before the area is computed, so the layout below uses the enlarged
        // size.
        const QSize least = TwipsRect(0, 0, kManagerMinWidth, kManagerMinHeight).size();
        if (width() < least.width() || height() < least.height())
            resize(std::max(width(), least.width()), std::max(height(), least.height()));
    }
    const ManagerArea a = ComputeManagerArea(TwipsWidth(this), TwipsHeight(this), config().heightOffset);
    fra->setGeometry(TwipsRect(60, 1040, a.W, a.H));
    qvcmd[m_values.titleIndex]->setGeometry(TwipsRect(0, 75, m_values.titleWidth, 345));
    // The button is placed from the right: with a.W at 9000 its left edge is 8295 and its right
    // edge 8640, leaving 360 twips free.
    qvcmd[m_values.helpIndex]->setGeometry(TwipsRect(a.W - 345 - 360, 555, 345, 300));
    LayoutContent(a.innerW, a.innerH);
    update();
    RolloverCleared = false;
    AfterLayout(a.innerH);
    // Comes last because the fitting starts from the placed positions. The next resize takes it
    // back before placing anything again, so adjustments do not add up.
    modControls::FitPlacedInputs(this);
}

} // namespace modShell
