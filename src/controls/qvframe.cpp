#include "controls/qvframe.h"

#include <QEvent>
#include <QPainter>

using namespace modControls;

QvFrameControl::QvFrameControl(const QString& typeName, int32_t objectID, bool showMenu, QWidget* parent)
    : QvControl(typeName, objectID, showMenu, parent) {
    setEdgeRule(false);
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

void QvFrameControl::SetInnerColors(QWidget* w, long text, long base) {
    QPalette p = w->palette();
    const QColor t = VbColorToQColor(text), b = VbColorToQColor(base);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, t);
        p.setColor(group, QPalette::WindowText, t);
        p.setColor(group, QPalette::Base, b);
    }
    w->setPalette(p);
}

void QvFrameControl::Layout() {
    if (!m_inner)
        return;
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
    p.drawRect(FocusFrameRect().adjusted(0, 0, -1, -1));
}
