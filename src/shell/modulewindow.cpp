#include "shell/modulewindow.h"

#include "controls/menukeys.h"
#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/resetmainwindow.h"
#include "core/ui/styleform.h"
#include "platform/ui/handlerscope.h"
#include "shell/frmmdimain.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolButton>

namespace modShell {

namespace {
const char* const kMasterNames[5] = {"frmMDISchedule", "frmMDIRoutineManager", "frmMDIPaymentManager",
                                     "frmMDIEmployees", "frmMDIRecruit"};
const char* const kAssistantNames[5] = {"frmMDIAssistantChecklist", "frmMDIAssistantSchedule",
                                        "frmMDIAssistantTimeSheet", "frmMDIAssistantContact",
                                        "frmMDIAssistantDocuments"};
const char* const kMasterCaptions[5] = {"Schedule Manager", "Routine Manager", "Payroll Manager", "Employee Manager",
                                        "Recruitment Manager"};
const char* const kAssistantCaptions[5] = {"Checklist", "Schedule", "Time Sheet", "Employee File", "Message Inbox"};
} // namespace

QString ModuleWindowName(bool master, int index) {
    if (index < 0 || index > 4)
        return QString();
    return QString::fromLatin1(master ? kMasterNames[index] : kAssistantNames[index]);
}

QString ModuleCaptionName(bool master, int index) {
    if (index < 0 || index > 4)
        return QString();
    return QString::fromLatin1(master ? kMasterCaptions[index] : kAssistantCaptions[index]);
}

QvModuleWindow::QvModuleWindow(const QString& name, int moduleIndex, QWidget* parent)
    : QWidget(parent), m_moduleIndex(moduleIndex), m_hotKeys(new clsLocIndepHotKeys(this)) {
    setObjectName(name);
    setMouseTracking(true);
    modControls::GuardPopupKeys(); // the key preview asks it which keys a pop-up used
    // Shown inside the main window, its panes keep Tab among their own controls.
    modControls::SetTabScope(this);
    installEventFilter(this);
    auto* box = new QToolButton(this);
    box->setObjectName(QStringLiteral("cmdCloseBox"));
    box->setText(QStringLiteral("\u00D7"));
    box->setToolTip(QStringLiteral("Close"));
    box->setAutoRaise(true);
    box->setFocusPolicy(Qt::NoFocus);
    connect(box, &QToolButton::clicked, this, [this] { CloseByUser(); });
    m_closeBox = box;
    PlaceCloseBox();
}

void QvModuleWindow::PlaceCloseBox() {
    if (!m_closeBox)
        return;
    const QSize size = m_closeBox->sizeHint();
    m_closeBox->setGeometry(width() - size.width(), 0, size.width(), size.height());
    m_closeBox->raise();
}

// A control that gives Esc a meaning of its own (the document search text
// clears the search) keeps the key; elsewhere Esc asks to close the window.
// property: the mark looked for, on the control or a widget around it.
bool QvModuleWindow::OwnsEscape(QObject* watched, const char* property) const {
    for (QObject* o = watched; o && o != this; o = o->parent()) {
        if (o->property(property).toBool())
            return true;
    }
    return false;
}

// A dialog the window opens over itself (its child, as its owner) is a window
// of its own: its keys are its own, its Esc its Cancel, and F2 to F12 never
// switch or close the window behind it.
// A drop-down (a list's, a calendar's) belongs to the window of its control.
bool QvModuleWindow::InOwnWindow(const QObject* watched) const {
    if (!watched->isWidgetType())
        return false;
    const QWidget* w = static_cast<const QWidget*>(watched)->window();
    while (w->windowType() == Qt::Popup && w->parentWidget())
        w = w->parentWidget()->window();
    return w == window();
}

void QvModuleWindow::PreviewKeysOf(QWidget* widget) {
    if (!InOwnWindow(widget))
        return;
    widget->installEventFilter(this);
    for (QWidget* w : widget->findChildren<QWidget*>())
        if (InOwnWindow(w))
            w->installEventFilter(this);
}

QvModuleWindow::~QvModuleWindow() {
    // The menu bar may have been lent to the main window's menu area.
    if (m_menuBar && m_menuBar->parent() != this)
        delete m_menuBar;
}

void QvModuleWindow::Unload(int unloadMode) {
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The window's own state first, so that the next window of this module reads it.
    SaveState();
    if (isVisible())
        modUI::ResetMainWindowOnClose(unloadMode);
    // The Master's managers tell the main window they are gone.
    if (!objectName().startsWith(QStringLiteral("frmMDIAssistant"))) {
        if (frmMDIMain* main = frmMDIMain::Instance()) {
            if (main->frmCur() == this)
                main->HideForm();
            main->SetStatusMsg(QStringLiteral("Ready"));
        }
    }
}

void QvModuleWindow::CloseByUser() {
    Unload(modUI::vbFormControlMenu);
    vb::DeleteWhenHandled(this);
}

void QvModuleWindow::showEvent(QShowEvent* event) {
    // Key preview: every control of the window hands its keys here first; the
    // controls added later are taken in as they come (eventFilter).
    PreviewKeysOf(this);
    PlaceCloseBox();
    QWidget::showEvent(event);
    if (frmMDIMain* main = frmMDIMain::Instance()) {
        main->UpdateViewMenuState(this);
        main->MDIForm_MouseMove(0, 0, 0, 0);
    }
}

void QvModuleWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
    PlaceCloseBox();
    m_resized = true;
}

void QvModuleWindow::mouseMoveEvent(QMouseEvent* event) {
    modControls::EndRollovers(this, nullptr);
    frmMDIMain* main = frmMDIMain::Instance();
    if (main)
        main->FraUpdate(main->pic[0]);
    // The first move after a resize repaints the window, then the main window's bars.
    if (m_resized) {
        m_resized = false;
        Refresh();
        if (main)
            main->Refresh();
    }
    QWidget::mouseMoveEvent(event);
}

bool QvModuleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            PreviewKeysOf(static_cast<QWidget*>(child));
    }
    // A widget that became part of a dialog after it was taken in (a dialog
    // made a window later, a control moved into one) is left to that dialog.
    if (watched != this && !InOwnWindow(watched))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        // A menu's Alt key, before the control's own keys and access keys.
        if (frmMDIMain* main = frmMDIMain::Instance(); main && main->MenuKeyCheck(static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        frmMDIMain* main = frmMDIMain::Instance();
        // A key an open menu or drop-down uses (Esc closing it) is the pop-up's alone.
        if (!main || key->isAutoRepeat() || modControls::KeyUsedByPopup(key))
            return QWidget::eventFilter(watched, event);
        const int16_t code = modControls::VbKeyCode(key->key());
        if (event->type() == QEvent::KeyPress && code == modControls::vbKeyEscape) {
            // Keys go to the focus widget first; what it leaves propagates to
            // its parents, which must not ask to close either.
            QWidget* focus = QApplication::focusWidget();
            if (OwnsEscape(watched) || OwnsEscape(focus))
                return QWidget::eventFilter(watched, event);
            // A control whose Esc follows the window's: asked once, where the
            // key was pressed; the control gets the key only when the window stays.
            const bool thenControl = OwnsEscape(focus, modControls::kEscapeAfterWindowProperty);
            if (thenControl && watched != focus)
                return QWidget::eventFilter(watched, event);
            const QPointer<QvModuleWindow> self(this);
            main->EscapeForm();
            if (thenControl && self && !m_unloaded)
                return QWidget::eventFilter(watched, event);
            return true;
        }
        // F2..F12 are the main window's: no control acts on their press (a list
        // dropping down on F4 would take the release that switches).
        if (event->type() == QEvent::KeyPress && code >= modControls::vbKeyF2 && code <= modControls::vbKeyF12)
            return true;
        if (event->type() == QEvent::KeyRelease && code >= modControls::vbKeyF2 && code <= modControls::vbKeyF12) {
            // Pressed in a box or a dialog since closed, the key is not the main window's.
            if (modControls::PressedIn(key, main))
                main->HandleFunctionKeyCheck(code);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace modShell
