#include "platform/ui/whatsthis.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace vb {

namespace {
QPointer<WhatsThisPopup>& showing() {
    static QPointer<WhatsThisPopup> popup;
    return popup;
}

// VB colours hold red in the low byte: &HBBGGRR.
QColor vbColor(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
} // namespace

WhatsThisPopup::WhatsThisPopup(const QString& text, long foreColor, long backColor)
    : QLabel(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setMaximumWidth(360);
    setMargin(6);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, backColor < 0 ? palette().color(QPalette::ToolTipBase) : vbColor(backColor));
    colors.setColor(QPalette::WindowText, foreColor < 0 ? palette().color(QPalette::ToolTipText) : vbColor(foreColor));
    setPalette(colors);
    setAutoFillBackground(true);
}

WhatsThisPopup* WhatsThisPopup::current() {
    return showing();
}

void WhatsThisPopup::mousePressEvent(QMouseEvent*) {
    close();
}

void WhatsThisPopup::keyPressEvent(QKeyEvent*) {
    close();
}

void ShowWhatsThisPopup(const QString& text, const QPoint& globalPos, long foreColor, long backColor) {
    if (showing())
        showing()->close();
    auto* popup = new WhatsThisPopup(text, foreColor, backColor);
    popup->adjustSize();
    QPoint at = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup->width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - popup->height())));
    }
    popup->move(at);
    showing() = popup;
    popup->show();
}

} // namespace vb
