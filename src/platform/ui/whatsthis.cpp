/*
 * Shows one click-away text box at a time. ShowWhatsThisPopup closes the box still showing, builds
 * and sizes a new one, shifts it inside the screen's available area and records it in a shared
 * pointer before showing it. The constructor turns the VB colours and the font text into Qt's, and
 * a press of mouse or key closes the box.
 */
#include "platform/ui/whatsthis.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace vb {

namespace {
// The box deletes itself on close (WA_DeleteOnClose), so a plain pointer here would dangle; a
// QPointer turns null when the box is gone.
QPointer<WhatsThisPopup>& showing() {
    static QPointer<WhatsThisPopup> popup;
    return popup;
}

// VB colours hold red in the low byte: &HBBGGRR.
QColor vbColor(long value) {
    // For example &H102030 gives red &H30, green &H20 and blue &H10.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// "Verdana,8.5": the family, then the size in points; a size written with a
// decimal comma ("Verdana,8,5") reads the same.
QFont popupFont(const QString& text, const QFont& fallback) {
    QFont font = fallback;
    const QString family = text.section(',', 0, 0).trimmed();
    if (!family.isEmpty())
        font.setFamily(family);
    bool ok = false;
    // Taking everything after the first comma turns "8,5" into "8.5". A missing, unreadable or
    // non-positive size keeps the fallback's size.
    const double size = text.section(',', 1).trimmed().replace(',', '.').toDouble(&ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    return font;
}
} // namespace

WhatsThisPopup::WhatsThisPopup(const QString& text, long foreColor, long backColor)
    : WhatsThisPopup(text, PopupLook{foreColor, backColor, QString(), QMargins()}) {}

WhatsThisPopup::WhatsThisPopup(const QString& text, const PopupLook& look)
    : QLabel(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    const long foreColor = look.foreColor, backColor = look.backColor;
    setAttribute(Qt::WA_DeleteOnClose);
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setMaximumWidth(360);
    // Margins that are all zero count as not given and get the default of 6 pixels.
    if (look.margins.isNull()) {
        setMargin(6);
    } else {
        setMargin(0);
        setContentsMargins(look.margins);
    }
    if (!look.font.isEmpty())
        setFont(popupFont(look.font, font()));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colors = palette();
    // A negative colour means the tool tip colour of the palette, for the background here and for
    // the text below.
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
    ShowWhatsThisPopup(text, globalPos, PopupLook{foreColor, backColor, QString(), QMargins()});
}

void ShowWhatsThisPopup(const QString& text, const QPoint& globalPos, const PopupLook& look) {
    if (showing())
        showing()->close();
    auto* popup = new WhatsThisPopup(text, look);
    popup->adjustSize();
    QPoint at = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // The inner qMax keeps the upper bound from falling below the lower one when the box is
        // wider than the area; the left edge then wins. The next line does the same for the top.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup->width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - popup->height())));
    }
    popup->move(at);
    showing() = popup;
    popup->show();
}

} // namespace vb
