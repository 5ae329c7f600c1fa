#include "shell/assistantwindow.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"
#include "core/globals.h"
#include "core/statefiles.h"
#include "core/ui/styleform.h"
#include "documents/fileio.h"
#include "documents/htmlhelp.h"
#include "controls/qvchoice.h"
#include "controls/qvdt3.h"
#include "platform/ui/drawedge.h"
#include "platform/ui/popupmenu.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>

namespace modShell {

namespace {
int Px(int twips) {
    return modUI::TwipsRect(0, 0, twips, 0).width();
}
int PxV(int twips) {
    return modUI::TwipsRect(0, 0, 0, twips).height();
}
int TwipsX(int px) {
    return int(modControls::PixelsToTwipsX(px));
}
int TwipsY(int px) {
    return int(modControls::PixelsToTwipsY(px));
}
} // namespace

QvAssistantWindow::QvAssistantWindow(const QString& name, int moduleIndex, const FrameValues& values, QWidget* parent)
    : QvModuleWindow(name, moduleIndex, parent), m_values(values) {
    setWindowIcon(QIcon(modUI::LoadResPicture(values.iconId, true)));
    auto* help = new QvCmd3(this);
    help->setObjectName(QStringLiteral("qvcmd(%1)").arg(values.helpIndex));
    help->setObjectID(101); // a picture button: the styler loads its picture by id
    help->setPictureID(110);
    help->setPicture(modUI::LoadResPicture(110, false));
    help->setRolloverBevel(true);
    help->setContainerToolTipText(values.helpToolTip);
    help->setToolTip(values.helpToolTip);
    help->setShowWhatsThisMenu(true);
    qvcmd[values.helpIndex] = help;
    auto* title = new QvCmd3(this);
    title->setObjectName(QStringLiteral("qvcmd(%1)").arg(values.titleIndex));
    title->setCaption(values.titleCaption);
    title->setForeColor(255);
    title->setRolloverColor(255);
    title->setObjectID(101);
    title->setPictureID(113);
    title->setRolloverBevel(true);
    title->setContainerToolTipText(values.titleToolTip);
    title->setToolTip(values.titleToolTip);
    title->setShowWhatsThisMenu(true);
    qvcmd[values.titleIndex] = title;
    fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setMouseTracking(true);
    fra->installEventFilter(this);
    modControls::SetControlTabIndex(help, 0);
    modControls::SetControlTabIndex(title, 1);

    connect(help, &QvControl::Click, this, [this] {
        modHTMLHelp::ShowHelpTopic(this, QStringLiteral("QuorvAtten.chm"), HelpTopic());
    });
    connect(title, &QvControl::Click, this, [this] {
        WhatsThisTarget = nullptr;
        ShowPopup(2, qvcmd[m_values.titleIndex]->geometry().bottomLeft() + QPoint(0, 1));
    });
    m_popup = new QMenu(QStringLiteral("Popup"), this);
    m_popup->setObjectName(values.popupMenuName);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now))
            return;
        for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
            const QString text = StatusTextOf(w);
            if (text.isNull())
                continue;
            if (frmMDIMain* main = frmMDIMain::Instance())
                main->SetStatusMsg(text);
            return;
        }
    });
    // The layout's least size in the normal state.
    resize(modUI::TwipsRect(0, 0, 8200, 5885).size());
}

void QvAssistantWindow::BuildFrameMenus() {
    BuildSharedMenus(this, false);
    AddPopupItems(m_popup);
    m_separator = m_popup->addSeparator();
    m_whatsThis = m_popup->addAction(QStringLiteral("What's This?"));
    connect(m_whatsThis, &QAction::triggered, this, [this] {
        if (WhatsThisTarget)
            WhatsThisTarget->FireWhatsThis();
    });
    UpdateFont();
    WireWhatsThis();
}

void QvAssistantWindow::WireWhatsThis() {
    // Every program control answers its WhatsThis event (its own menu or the
    // popup's "What's This?") with its help text; controls added later are
    // wired when the window shows.
    for (QvControl* c : findChildren<QvControl*>()) {
        if (c->property("qvWhatsThisWired").toBool())
            continue;
        c->setProperty("qvWhatsThisWired", true);
        modControls::ShowHelpOnWhatsThis(c);
    }
}

void QvAssistantWindow::AddPopupSource(QvControl* control) {
    connect(control, &QvControl::MouseUp, this, [this, control](int16_t& button, int16_t&, float& x, float& y) {
        // A label without a caption offers no What's This.
        auto* label = qobject_cast<QvLabel3*>(control);
        WhatsThisTarget = label && label->Caption().trimmed().isEmpty() ? nullptr : control;
        // The event's point is in the control's twips.
        ShowPopup(button, control->mapTo(this, QPoint(modControls::TwipsToPixelsX(x), modControls::TwipsToPixelsY(y))));
    });
}

void QvAssistantWindow::ShowPopup(int button, const QPoint& at) {
    if (button != 2)
        return;
    const bool whatsThis = WhatsThisTarget && WhatsThisTarget->WhatsThisHelpId() > 0;
    UpdatePopupItems();
    m_separator->setVisible(whatsThis);
    m_whatsThis->setVisible(whatsThis);
    vb::PopupMenu(m_popup, mapToGlobal(at));
}

void QvAssistantWindow::KeyboardPopup() {
    QWidget* focus = QApplication::focusWidget();
    AppsKey(focus && isAncestorOf(focus) ? focus : nullptr);
}

void QvAssistantWindow::AppsKey(QWidget* focus) {
    QWidget* control = focus ? modControls::OwningControl(focus, this) : nullptr;
    QPoint at(Px(120), PxV(120));
    if (control) {
        auto* qv = qobject_cast<QvControl*>(control);
        const QString type = modControls::ControlTypeName(control);
        if (m_values.appsKeyTextTypes.contains(type, Qt::CaseInsensitive))
            return;
        const int limit = m_values.appsKeyButtonLimit >= 0 ? m_values.appsKeyButtonLimit : m_values.popupButtonLimit;
        for (const auto& [index, button] : qvcmd)
            if (button == control && index < limit)
                return;
        WhatsThisTarget = qv && qv->WhatsThisHelpId() > 0 ? qv : nullptr;
        at = control->mapTo(this, QPoint(0, 0));
        // A control inside a frame (fra, a pane or a frame nested in one): 120 twips into it.
        if (control->parentWidget() != this)
            at += QPoint(Px(120), PxV(120));
    } else {
        WhatsThisTarget = nullptr;
    }
    ShowPopup(2, at);
}

void QvAssistantWindow::RestoreFocus() {
    if (FocusTabIndex != 0) {
        for (QWidget* w : findChildren<QWidget*>()) {
            const QString type = modControls::ControlTypeName(w);
            if (type.compare(QLatin1String("Menu"), Qt::CaseInsensitive) == 0 ||
                type.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0 ||
                type.compare(QLatin1String("Calendar"), Qt::CaseInsensitive) == 0)
                continue;
            if (modControls::ControlTabIndex(w) == FocusTabIndex && w->isEnabled() && w->isVisible()) {
                w->setFocus();
                break;
            }
        }
    }
    FocusTabIndex = 0;
}

QString QvAssistantWindow::StatusTextOf(QWidget* control) const {
    const QVariant text = control ? control->property("StatusText") : QVariant();
    if (text.isValid())
        return text.toString();
    // Buttons, options and date pickers show their tool tips.
    if (auto* button = qobject_cast<QvCmd3*>(control))
        return button->toolTip().isNull() ? QStringLiteral("") : button->toolTip();
    if (auto* choice = qobject_cast<QvChoice*>(control))
        return choice->ToolTipText().isNull() ? QStringLiteral("") : choice->ToolTipText();
    if (auto* picker = qobject_cast<QvDT3*>(control))
        return picker->ToolTipText().isNull() ? QStringLiteral("") : picker->ToolTipText();
    return QString();
}

void QvAssistantWindow::ResetRollovers(QWidget* kept) {
    modControls::EndRollovers(this, kept);
    if (m_rolloverRepainted)
        return;
    m_rolloverRepainted = true;
    Refresh();
    if (frmMDIMain* main = frmMDIMain::Instance())
        main->Refresh();
}

QString QvAssistantWindow::StateFileName() const {
    return modUI::GetUserStateFileName(m_values.stateBaseName);
}

void QvAssistantWindow::RestoreState() {
    const QStringList fields = modUI::ReadStateFile(StateFileName());
    if (fields.size() < 3)
        return;
    try {
        bool ok = false;
        const int focus = fields[0].toInt(&ok);
        if (!ok)
            throw std::runtime_error("focus value");
        FocusTabIndex = focus;
        ApplyOwnState(fields);
    } catch (...) {
        modUI::DeleteStateFile(StateFileName());
    }
    QApplication::restoreOverrideCursor();
}

void QvAssistantWindow::SaveState() {
    if (m_values.saveOnlyWhileVisible && !isVisible())
        return;
    QString first = m_values.noFocusStateValue;
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        if (const auto tab = modControls::ControlTabIndex(modControls::OwningControl(focus, this)))
            first = QString::number(*tab);
    modFileIO::WriteTextFile(modUI::MakeStateLine(QStringList{first} + OwnStateValues()),
                             modMain::gstrDataPath + QLatin1Char('/') + StateFileName());
    WhatsThisTarget = nullptr;
}

void QvAssistantWindow::UpdateFont() {
    QvCmd3* title = qvcmd[m_values.titleIndex];
    QFont f = title->font();
    f.setPointSizeF(8.5);
    f.setBold(true);
    title->setFont(f);
    if (m_values.labelZeroFixedFont)
        if (auto* label = findChild<QvLabel3*>(QStringLiteral("qvlbl(0)"), Qt::FindDirectChildrenOnly))
            label->setFontSize(8.5F);
    if (frmMDIMain* main = frmMDIMain::Instance())
        if (main->fra0)
            title->setBackColor(long(main->fra0->palette().color(QPalette::Window).rgb() & 0xFFFFFF));
}

void QvAssistantWindow::Form_Resize() {
    if (isMinimized())
        return;
    // Only a window of its own can be in the normal state; inside the main window it fills the work area.
    if (isWindow() && !isMaximized() && !isFullScreen()) {
        const QSize least = modUI::TwipsRect(0, 0, 8200, 5885).size();
        if (width() < least.width() || height() < least.height())
            resize(std::max(width(), least.width()), std::max(height(), least.height()));
    }
    int w = TwipsX(width()) - 300;
    int h = TwipsY(height()) - 1730;
    if (h < 360)
        h = 360;
    if (w < 4752)
        w = 5112;
    fra->setGeometry(modUI::TwipsRect(60, 1040, w, h));
    qvcmd[m_values.titleIndex]->setGeometry(modUI::TwipsRect(0, 75, m_values.titleWidth, 345));
    qvcmd[m_values.helpIndex]->setGeometry(modUI::TwipsRect(w - 345 - 360, 555, 345, 300));
    if (h < 4000)
        h = 4000;
    if (w - 5102 < 360)
        w = 5462;
    LayoutContent(w, h);
    update();
    m_rolloverRepainted = false;
    AfterLayout(h);
}

bool QvAssistantWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        WireWhatsThis();
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        RestoreFocus();
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
        KeyboardPopup();
        return true;
    }
    return QvModuleWindow::event(event);
}

void QvAssistantWindow::mouseMoveEvent(QMouseEvent* event) {
    ResetRollovers(WindowMoveKeeps());
    if (frmMDIMain* main = frmMDIMain::Instance())
        main->FraUpdate(main->pic[0]);
    QWidget::mouseMoveEvent(event);
}

void QvAssistantWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu) {
        KeyboardPopup();
        return;
    }
    QvModuleWindow::keyReleaseEvent(event);
}

bool QvAssistantWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
        KeyboardPopup();
        return true;
    }
    if (watched == fra && event->type() == QEvent::MouseMove)
        ResetRollovers(fra);
    if (watched == fra && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_values.clearTargetOnFraMouseUp)
            WhatsThisTarget = nullptr;
        ShowPopup(mouse->button() == Qt::RightButton ? 2 : 1, fra->pos() + mouse->position().toPoint());
    }
    return QvModuleWindow::eventFilter(watched, event);
}

void QvAssistantWindow::paintEvent(QPaintEvent* event) {
    QvModuleWindow::paintEvent(event);
    QPainter p(this);
    QColor band = palette().color(QPalette::Window).darker(110);
    frmMDIMain* main = frmMDIMain::Instance();
    if (main && main->fra0)
        band = main->fra0->palette().color(QPalette::Window);
    p.fillRect(QRect(QPoint(0, PxV(60)), QPoint(width() - Px(200), PxV(400))), band);
    if (main && main->qvcmd.count(ModuleIndex())) {
        const QPixmap picture = main->qvcmd[ModuleIndex()]->Picture();
        if (!picture.isNull())
            p.drawPixmap(width() - Px(520), (PxV(340) - 16) / 2 + PxV(60), 16, 16, picture);
    }
    const int t = PxV(500), b = PxV(920);
    vb::DrawEdge(p, 0, t, width(), b, vb::BDR_SUNKENINNER, vb::BF_SOFT | vb::BF_TOP | vb::BF_BOTTOM);
    const QRect help = qvcmd[m_values.helpIndex]->geometry();
    vb::DrawEdge(p, 1, t + 1, help.right() + 1 + Px(120), b - 1, vb::BDR_RAISEDINNER, vb::BF_RECT);
    vb::DrawEdge(p, 4, t + 4, 7, b - 4, vb::BDR_RAISEDINNER, vb::BF_RECT);
    vb::DrawEdge(p, Px(30), PxV(990), width() - Px(180), height() - PxV(630), vb::BDR_SUNKENOUTER | vb::BDR_RAISEDINNER,
                 vb::BF_RECT);
    PaintBands(p);
}

} // namespace modShell
