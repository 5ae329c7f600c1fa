/*
 * Wraps one inner widget in a surface that draws its own focus rectangle. Until SetInner supplies
 * that widget, Layout does nothing, and Font and ToolTipText fall back to the surface's font and
 * an empty string. From then on the event filter turns the inner widget's focus events into
 * m_focusFlag, which paintEvent reads, and each resize runs Layout again.
 */
#include "controls/qvframe.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>

using namespace modControls;

QvFrameControl::QvFrameControl(const QString& typeName, int32_t objectID, bool showMenu, QWidget* parent)
    : QvControl(typeName, objectID, showMenu, parent) {
    setEdgeRule(false);
    // Without the fill, the parent's background would show in the margin instead of the Window
    // colour that setBackColor puts in the palette.
    setAutoFillBackground(true);
}

void QvFrameControl::SetInner(QWidget* inner) {
    m_inner = inner;
    inner->installEventFilter(this);
    setFocusProxy(inner);
    setFocusPolicy(Qt::StrongFocus);
    Layout();
}

long QvFrameControl::BackColor() const {
    return QColorToVbColor(palette().color(QPalette::Window));
}

void QvFrameControl::setBackColor(long color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, VbColorToQColor(color));
    setPalette(p);
    ReportChange(QStringLiteral("BackColor"));
}

QFont QvFrameControl::Font() const {
    return m_inner ? m_inner->font() : font();
}

QString QvFrameControl::ToolTipText() const {
    return m_inner ? m_inner->toolTip() : QString();
}

void QvFrameControl::setToolTipText(const QString& text) {
    if (m_inner)
        m_inner->setToolTip(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

namespace {

// The inner widget's colours in every palette group; a base colour only when given.
void SetInnerPalette(QWidget* w, long text, std::optional<long> base) {
    // Starting from the widget's own palette keeps its other roles. All three groups are set so
    // the colours stay the same when the widget is disabled or its window inactive.
    QPalette p = w->palette();
    const QColor t = VbColorToQColor(text);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, t);
        p.setColor(group, QPalette::WindowText, t);
        if (base)
            p.setColor(group, QPalette::Base, VbColorToQColor(*base));
    }
    w->setPalette(p);
}

} // namespace

void QvFrameControl::SetInnerColors(QWidget* w, long text, long base) {
    SetInnerPalette(w, text, base);
}

void QvFrameControl::SetInnerTextColor(QWidget* w, long text) {
    SetInnerPalette(w, text, std::nullopt);
}

void QvFrameControl::ApplyBorderStyle(QFrame* box, int style) {
    box->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void QvFrameControl::ReadInnerFont(const PropertyBag& bag) {
    const QVariant font = bag.ReadProperty("Font", AmbientFont());
    if (m_inner && font.canConvert<QFont>())
        m_inner->setFont(font.value<QFont>());
}

void QvFrameControl::Layout() {
    if (!m_inner)
        return;
    // A 100 by 30 surface gives an inner widget of 96 by 26; below 4 pixels the size stops at 0
    // instead of going negative.
    m_inner->setGeometry(2, 2, qMax(0, width() - 4), qMax(0, height() - 4));
    update();
}

bool QvFrameControl::eventFilter(QObject* watched, QEvent* event) {
    if (m_inner && watched == m_inner) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            m_focusFlag = event->type() == QEvent::FocusIn;
            FocusChanged(m_focusFlag);
            update();
        }
        // False lets the inner widget still handle its own focus event.
        return false;
    }
    return QvControl::eventFilter(watched, event);
}

void QvFrameControl::resizeEvent(QResizeEvent*) {
    Layout();
}

void QvFrameControl::paintEvent(QPaintEvent*) {
    if (!m_focusFlag)
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so a 100-pixel
    // surface needs 99 to keep the right and bottom edges visible.
    p.drawRect(FocusFrameRect().adjusted(0, 0, -1, -1));
}
