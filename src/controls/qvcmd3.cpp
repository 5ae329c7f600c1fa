/*
 * Draws and runs a push button with no inner widget, one that can also stay down as an option
 * button. Setters and event handlers change fields and call Repaint, which works out the bevel
 * from the pressed, focus and option state and schedules a paint. paintEvent then draws from those
 * fields, with PictureRect and CaptionPieces giving the layout. Hovering sets the bevel through
 * DrawBevel, and the next Repaint works it out afresh. WidthRule widens the button when its
 * caption needs it, and the first show fixes OptionButton.
 */
#include "controls/qvcmd3.h"

#include "platform/vberror.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <cmath>

using namespace modControls;

namespace {

// In the default rounding mode 32.5 gives 32 and 25.5 gives 26, which decides the pixel when an
// odd space is halved.
double Round(double v) { return std::nearbyint(v); }  // halves to even

bool IsBlank(const QString& s) { return s.trimmed().isEmpty(); }

const QColor kBevelLight(255, 255, 255);
const QColor kBevelDark(92, 92, 92);
// At rest a command button shows a thin light frame, so that it reads as a
// button and not as a label, without the bevel's dark edge.
const QColor kRestFrame(176, 176, 176);
const QColor kDisabledCaption(128, 128, 128);

} // namespace

QvCmd3::QvCmd3(QWidget* parent) : QvControl(QStringLiteral("qvCmd3"), 18, false, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt then does not clear the background before a paint, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setEdgeRule(true, 1440, 1080);
    resize(TwipsToPixelsX(1215), TwipsToPixelsY(375));
    InitProperties();
}

void QvCmd3::InitProperties() {
    QvControl::InitProperties();
    QWidget::setFont(AmbientFont());
    m_rolloverColor = 0;
    m_rolloverActive = true;
    m_value = false;
    m_optionButton = false;
    m_caption.clear();
    m_pictureID = 0;
    m_rolloverBevel = false;
    m_pictureAlignment = 0;
    m_foreColor = 0;
}

void QvCmd3::showEvent(QShowEvent* event) {
    // Set at the first show and not cleared again in this class; from then on setOptionButton
    // throws.
    m_userMode = true;
    QvControl::showEvent(event);
}

// ---- drawing

void QvCmd3::Repaint() {
    // The later test wins. A held button is sunken whatever else holds, then an option button that
    // is on, then focus raises it, and otherwise it is flat. Without RolloverBevel the result is
    // flat in every case, and only the shift of picture and caption shows the press.
    const bool down = m_optionButton && m_value;
    Bevel look = down ? Bevel::Sunken : (m_hasFocus ? Bevel::Raised : Bevel::Flat);
    if (m_pressed == 1)
        look = Bevel::Sunken;
    m_bevel = m_rolloverBevel ? look : Bevel::Flat;
    update();
}

void QvCmd3::DrawBevel(Bevel look) {
    // Keeps m_bevel at the Flat that Repaint gives when RolloverBevel is off, so hovering cannot
    // raise such a button.
    if (!m_rolloverBevel)
        return;
    m_bevel = look;
    update();
}

QFont QvCmd3::DrawingFont() const { return font(); }

QString QvCmd3::ShownCaption() const {
    // Only what is measured and drawn is converted. m_caption stays as it was set, and
    // SetAccessKey and WriteProperties use that form.
    if (font().family().compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0)
        return WingdingsToUnicode(m_caption);
    return m_caption;
}

QColor QvCmd3::CaptionColor() const {
    // Disabled comes before the rollover colours. ForeColor and RolloverColor count for the
    // caption only while RolloverActive is on; otherwise the palette's text colour is used.
    if (!isEnabled())
        return kDisabledCaption;
    if (!m_rolloverActive)
        return palette().color(QPalette::ButtonText);
    return VbColorToQColor(m_inRollover ? m_rolloverColor : m_foreColor);
}

QRect QvCmd3::FocusRect() const {
    const double W = width(), H = height();
    // A QRect made from two points includes both corners, hence the - 1. At width 81 it runs from
    // 2 to 78, which is 77 wide, or W - 4.
    return QRect(QPoint(2, 2), QPoint(int(Round(W - 2)) - 1, int(Round(H - 2)) - 1));
}

QRect QvCmd3::PictureRect() const {
    if (m_picture.isNull())
        return QRect();
    const double W = width(), H = height();
    // 1 while the left button holds the control down and 0 otherwise, so picture and caption move
    // one pixel right and down together.
    const int p = m_pressed;
    // Alignment 0 stretches the picture over the face less 4 pixels a side, 2 draws it at its own
    // size, and 1, 3 and 4 scale it to a fixed box. At width 81, alignment 1 starts at Round(32.5)
    // = 32 and alignment 4 at 61. An unknown alignment gives an empty rectangle, which paintEvent
    // skips, as it does when the button is too small for alignment 0.
    switch (m_pictureAlignment) {
    case 0: return QRect(4 + p, 4 + p, int(Round(W - 8)), int(Round(H - 8)));
    case 1: return QRect(int(Round((W - 16) / 2)) + p, 4 + p, 16, 16);  // above the caption, on the face
    case 2: return QRect(int(Round((W - 42) / 2 + 6)) + p, 5 + p, m_picture.width(), m_picture.height());
    case 3: return QRect(4 + p, int(Round((H - 14) / 2)) + p, 16, 13);
    case 4: return QRect(int(Round(W - 20)) + p, int(Round((H - 16) / 2)) + p, 16, 16);  // at the right edge
    default: return QRect(0, 0, 0, 0);
    }
}

// Splits the caption at its first "&" so that the access letter can be underlined by itself:
// "Sa&ve" gives "Sa", "v" underlined, and "e". Each piece holds the top left point of its text,
// not the baseline.
QList<QvCmd3::CaptionPiece> QvCmd3::CaptionPieces() const {
    QList<CaptionPiece> pieces;
    const QString caption = ShownCaption();
    if (IsBlank(caption))
        return pieces;
    const QFontMetricsF fm(DrawingFont());
    QString stripped = caption;
    // Measured without the marks, so that "Sa&ve" is centred by the width of "Save".
    stripped.remove('&');
    const double cx = fm.horizontalAdvance(stripped), cy = fm.height();
    const double W = width(), H = height();
    double x = 0, y = 0;
    // With a caption 40 wide and 13 high on a button of 81 by 25, alignment 0 gives x =
    // Round(20.5) = 20 and y = 5. Alignment 3 starts at 28, clear of the picture that ends at 20.
    // Alignment 4 ends the text at 57, four pixels before its picture at 61.
    switch (m_pictureAlignment) {
    case 0: x = Round((W - cx) / 2); y = Round((H - cy) / 2 - 1); break;
    case 1: x = Round((W - cx) / 2); y = Round(H - cy - 3); break;
    case 2: x = Round((W - cx) / 2); y = Round(H - cy - 5); break;
    case 3: x = 28; y = Round((H - cy) / 2 - 1); break;
    case 4: x = Round(W - 24 - cx); y = Round((H - cy) / 2); break;
    default: break;
    }
    const double p = m_pressed;
    const int amp = caption.indexOf('&');
    if (amp < 0) {
        // With no access letter the font's own underline counts; in a split caption only the
        // letter is underlined, whatever the font says.
        pieces.append({caption, QPointF(x + p, y + p), DrawingFont().underline()});
        return pieces;
    }
    const QString head = caption.left(amp);
    const QString key = caption.mid(amp + 1, 1);
    const QString tail = caption.mid(amp + 2);
    if (!IsBlank(head)) {
        pieces.append({head, QPointF(x + p, y + p), false});
        x += fm.horizontalAdvance(head);
    }
    pieces.append({key, QPointF(x + p, y + p), true});
    if (!IsBlank(tail)) {
        x += fm.horizontalAdvance(key);
        pieces.append({tail, QPointF(x + p, y + p), false});
    }
    return pieces;
}

void QvCmd3::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double W = width(), H = height();
    // The drawing order matters: background, focus line, picture, caption, and the frame or bevel
    // last so that nothing covers the edge.
    painter.fillRect(rect(), VbColorToQColor(m_backColor));
    if (m_hasFocus) {
        // The focus line takes ForeColor, except that a ForeColor of 255 gets a black line.
        QPen pen(m_foreColor == 255 ? QColor(Qt::black) : VbColorToQColor(m_foreColor), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(FocusRect());
    }
    if (!m_picture.isNull()) {
        const QRect r = PictureRect();
        if (!r.isEmpty()) {
            // A disabled button's picture is dimmed as its caption is greyed.
            painter.setOpacity(isEnabled() ? 1.0 : 0.35);
            painter.drawPixmap(r, m_picture);
            painter.setOpacity(1.0);
        }
    }
    painter.setPen(CaptionColor());
    for (const CaptionPiece& piece : CaptionPieces()) {
        QFont f = DrawingFont();
        f.setUnderline(piece.underlined);
        painter.setFont(f);
        // drawText wants the baseline, so the ascent is added to the piece's top.
        painter.drawText(QPointF(piece.at.x(), piece.at.y() + QFontMetricsF(f).ascent()), piece.text);
    }
    // The left bar's and tool bars' picture buttons stay flat, as bar items do.
    const bool barButton = ObjectID() == 100 || ObjectID() == 101 || ObjectID() == 2001;
    if (m_bevel == Bevel::Flat && !barButton) {
        painter.setPen(QPen(kRestFrame, 1));
        painter.setBrush(Qt::NoBrush);
        // The half pixel puts the one-pixel pen on the centres of the outermost pixels, 0 and W -
        // 1, so the frame is not cut off.
        painter.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    }
    if (m_bevel != Bevel::Flat) {
        const QColor topLeft = m_bevel == Bevel::Raised ? kBevelLight : kBevelDark;
        const QColor bottomRight = m_bevel == Bevel::Raised ? kBevelDark : kBevelLight;
        // These lines run along the widget's very edge, so half of the two-pixel pen falls outside
        // and is clipped. The bottom and right lines come second and so own the corners they share
        // with the others.
        painter.setPen(QPen(topLeft, 2));
        painter.drawLine(QPointF(0, 0), QPointF(W, 0));
        painter.drawLine(QPointF(0, 0), QPointF(0, H));
        painter.setPen(QPen(bottomRight, 2));
        painter.drawLine(QPointF(W, 0), QPointF(W, H));
        painter.drawLine(QPointF(0, H), QPointF(W, H));
    }
}

// ---- properties

void QvCmd3::setBackColor(long color) {
    m_backColor = color;
    Repaint();
    ReportChange(QStringLiteral("BackColor"));
}

void QvCmd3::setEnabledState(bool on) {
    setEnabled(on);
    m_hasFocus = false;
    Repaint();
    ReportChange(QStringLiteral("Enabled"));
}

void QvCmd3::ApplyFont(const QFont& f, const QString& reportName) {
    QWidget::setFont(f);
    // A new font can make the caption wider, so the width is settled before the repaint.
    WidthRule();
    Repaint();
    ReportChange(reportName);
}

void QvCmd3::setForeColor(long color) {
    m_foreColor = color;
    Repaint();
    ReportChange(QStringLiteral("ForeColor"));
}

void QvCmd3::setRolloverColor(long color) {
    m_rolloverColor = color;
    ReportChange(QStringLiteral("RolloverColor"));
}

void QvCmd3::setRolloverActive(bool on) {
    m_rolloverActive = on;
    ReportChange(QStringLiteral("RolloverActive"));
}

void QvCmd3::setPicture(const QPixmap& picture) {
    m_picture = picture;
    Repaint();
    ReportChange(QStringLiteral("Picture"));
}

void QvCmd3::setValue(bool on) {
    // An ordinary button has no value to set, so the call does nothing and reports nothing. No
    // Click is raised from here; the mouse and key handlers raise it themselves after calling
    // this.
    if (!m_optionButton)
        return;
    m_value = on;
    m_pressed = 0;
    DrawBevel(on ? Bevel::Sunken : (m_hasFocus ? Bevel::Raised : Bevel::Flat));
    ReportChange(QStringLiteral("Value"));
}

void QvCmd3::setOptionButton(bool on) {
    if (m_userMode)
        throw vb::VBError(382, QStringLiteral("Set not supported at run time"));
    m_optionButton = on;
    ReportChange(QStringLiteral("OptionButton"));
}

void QvCmd3::setCaption(const QString& text) {
    m_caption = text;
    // Both this and WidthRule read m_caption, so it has to be stored first.
    SetAccessKey();
    WidthRule();
    Repaint();
    ReportChange(QStringLiteral("Caption"));
}

void QvCmd3::setPictureID(int32_t id) {
    m_pictureID = id;
    ReportChange(QStringLiteral("PictureID"));
}

void QvCmd3::setRolloverBevel(bool on) {
    m_rolloverBevel = on;
    Repaint();
    ReportChange(QStringLiteral("RolloverBevel"));
}

void QvCmd3::setPictureAlignment(int32_t alignment) {
    m_pictureAlignment = alignment;
    WidthRule();
    Repaint();
    ReportChange(QStringLiteral("PictureAlignment"));
}

// The key after the first "&" moves the focus here with Alt; a blank caption keeps the old key.
void QvCmd3::SetAccessKey() {
    if (IsBlank(m_caption))
        return;
    const int amp = m_caption.indexOf('&');
    // A caption with no "&", or with nothing after it, leaves the earlier key in place as well.
    if (amp < 0 || amp + 1 >= m_caption.size())
        return;
    const QChar key = m_caption.at(amp + 1).toUpper();
    // The letter is compared in upper case, so going from "&Save" to "&save" keeps the existing
    // shortcut.
    if (key == m_accessKey)
        return;
    m_accessKey = key;
    // The old shortcut has to go, or its letter would still bring the focus here.
    delete m_shortcut;
    m_shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), this);
    m_shortcut->setContext(Qt::WindowShortcut);
    connect(m_shortcut, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled())
            setFocus(Qt::ShortcutFocusReason);
    });
    // A letter several buttons share reaches each of them in turn, one a press.
    connect(m_shortcut, &QShortcut::activatedAmbiguously, this, [this] {
        if (isVisible() && isEnabled())
            setFocus(Qt::ShortcutFocusReason);
    });
}

// The button widens to its caption (never narrows) when the picture leaves the caption the face.
void QvCmd3::WidthRule() {
    if (m_pictureAlignment != 0 && m_pictureAlignment != 2)
        return;
    // The 30 twips taken off let the caption be a little wider than the button. At 15 twips a
    // pixel, a caption of 100 pixels is 1500 twips and asks for 1470, or 98 pixels. ShownCaption
    // still holds its "&", so that is measured too.
    const double t = PixelsToTwipsX(QFontMetricsF(DrawingFont()).horizontalAdvance(ShownCaption()));
    if (t - 30 > PixelsToTwipsX(width())) {
        const int w = TwipsToPixelsX(t - 30);
        // resize leads back here through resizeEvent. Resizing only when the button really gets
        // wider brings that to an end.
        if (w > width())
            resize(w, height());
    }
}

// Applies the rule to sizes set from outside too: a button made narrower than its caption allows
// widens again.
void QvCmd3::resizeEvent(QResizeEvent*) { WidthRule(); }

// ---- mouse and keys

void QvCmd3::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = 1;
        Repaint();
    }
}

// Qt sends a double click in place of the second press, so without this the second of two quick
// clicks would not look pressed.
void QvCmd3::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void QvCmd3::mouseMoveEvent(QMouseEvent* event) {
    // An option button that is on stays sunken under the mouse.
    if (!(m_optionButton && m_value))
        DrawBevel(Bevel::Raised);
    // The flag limits the colour repaint to the first move over the button; MouseMoveOut clears
    // it.
    if (m_rolloverActive && !m_inRollover) {
        m_inRollover = true;
        update();
    }
    int16_t button = VbButtons(event->buttons()), shift = VbShift(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    emit MouseMove(button, shift, x, y);
}

void QvCmd3::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Qt keeps sending the mouse to the widget it was pressed on, so a release can arrive with
        // a position outside the button.
        const bool over = rect().contains(event->position().toPoint());
        m_pressed = 0;
        // Released outside the button: the user took the press back.
        if (over && m_optionButton)
            setValue(!m_value);
        Repaint();
        // Click comes last, so a handler finds the new Value and a button no longer pressed.
        if (over)
            emit Click();
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    // With the menu on, the right button opens it and MouseUp is not raised.
    if (ShowWhatsThisMenu()) {
        OpenWhatsThisMenu(event->position().toPoint());
        return;
    }
    int16_t button = vbRightButton, shift = VbShift(event->modifiers());
    // The position goes out in twips here, while MouseMove passes pixels.
    float x = PixelsToTwipsX(event->position().x()), y = PixelsToTwipsY(event->position().y());
    emit MouseUp(button, shift, x, y);
}

void QvCmd3::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    // Esc is no button's: it goes on to the window, whose Cancel it runs.
    if (k == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Enter and Space act on the press, and an option button changes Value before Click goes out.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
        if (m_optionButton)
            setValue(!m_value);
        emit Click();
    }
    event->accept();
}

void QvCmd3::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A key pressed elsewhere (the Enter that closed a dialog) does nothing here.
    if (event->isAutoRepeat() || !PressedIn(event, this))
        return;
    const int16_t code = VbKeyCode(event->key());
    switch (code) {
    // These keys did their work on the press, so their release raises no KeyUp; nor do the arrow
    // keys, which move the focus.
    case vbKeyReturn:
    case vbKeySpace:
        if (!(m_optionButton && m_value)) {
            m_pressed = 0;
            Repaint();
        }
        return;
    case vbKeyLeft:
    case vbKeyUp:
        FocusNeighbour(-1);
        return;
    case vbKeyRight:
    case vbKeyDown:
        FocusNeighbour(1);
        return;
    case vbKeyApps:
        if (ShowWhatsThisMenu()) {
            OpenWhatsThisMenu(AppsKeyMenuPos());
            return;
        }
        // Without the menu, the Apps key is passed on as an ordinary KeyUp.
        break;
    default:
        break;
    }
    int16_t keyCode = code, shift = VbShift(event->modifiers());
    emit KeyUp(keyCode, shift);
}

// Only the control with the neighbouring TabIndex is tried, and only a visible, enabled qvCmd3 takes the focus.
// The neighbour is one of the button's own window: a module window in the main window's work area is its own.
void QvCmd3::FocusNeighbour(int delta) {
    // From TabIndex 3, Left or Up looks for 2 and Right or Down for 4. At 0 or below there is no
    // way back, so the search is not begun.
    const int target = TabIndex() + delta;
    if (delta < 0 && TabIndex() <= 0)
        return;
    for (QWidget* w : WindowControls(HostingWindow(this))) {
        const std::optional<int> t = ControlTabIndex(w);
        if (!t || *t != target)
            continue;
        auto* cmd = qobject_cast<QvCmd3*>(w);
        if (cmd && cmd->isVisible() && cmd->isEnabled())
            cmd->setFocus(Qt::OtherFocusReason);
        // The search ends at the first control with that index, even when it cannot take the
        // focus, so nothing beyond it is tried.
        return;
    }
}

void QvCmd3::focusInEvent(QFocusEvent*) {
    m_hasFocus = true;
    Repaint();
}

void QvCmd3::focusOutEvent(QFocusEvent*) {
    m_hasFocus = false;
    Repaint();
}

void QvCmd3::MouseMoveOut() {
    if (m_rolloverActive && m_inRollover) {
        m_inRollover = false;
        update();
    }
    // With the focus the bevel is left alone, since a focused button is raised anyway; without it
    // the button goes back to its resting look.
    if (!m_hasFocus)
        DrawBevel(m_optionButton && m_value ? Bevel::Sunken : Bevel::Flat);
}

// ---- stored properties: loading puts values in directly, so nothing is reported or redrawn.

void QvCmd3::ReadProperties(const PropertyBag& bag) {
    const QFont ambient = AmbientFont();
    m_backColor = bag.ReadProperty("BackColor", qlonglong(vbButtonFace)).toLongLong();
    setEnabled(bag.ReadProperty("Enabled", true).toBool());
    QFont f = bag.ReadProperty("Font", ambient).value<QFont>();
    // The separate font entries are laid over the Font value, with the ambient font's as their
    // defaults, so they have the last word.
    f.setBold(bag.ReadProperty("FontBold", ambient.bold()).toBool());
    f.setItalic(bag.ReadProperty("FontItalic", ambient.italic()).toBool());
    f.setFamily(bag.ReadProperty("FontName", ambient.family()).toString());
    const double size = bag.ReadProperty("FontSize", ambient.pointSizeF()).toDouble();
    // A font sized in pixels gives -1 as its point size, which Qt does not accept, so the size
    // from Font is then kept.
    if (size > 0)
        f.setPointSizeF(size);
    f.setUnderline(bag.ReadProperty("FontUnderline", ambient.underline()).toBool());
    QWidget::setFont(f);
    m_foreColor = bag.ReadProperty("ForeColor", qlonglong(vbButtonText)).toLongLong();
    m_picture = bag.ReadProperty("Picture", QPixmap()).value<QPixmap>();
    m_rolloverColor = bag.ReadProperty("RolloverColor", 0).toLongLong();
    m_rolloverActive = bag.ReadProperty("RolloverActive", true).toBool();
    ReadSkeleton(bag, true);
    // Set directly, because setValue would drop it while m_optionButton is still false, and
    // setOptionButton throws once the button has been shown.
    m_value = bag.ReadProperty("Value", false).toBool();
    m_optionButton = bag.ReadProperty("OptionButton", false).toBool();
    m_caption = bag.ReadProperty("Caption", QString()).toString();
    // Needs the caption just loaded, from which it takes the letter and makes the shortcut.
    SetAccessKey();
    m_pictureID = bag.ReadProperty("PictureID", 0).toInt();
    m_rolloverBevel = bag.ReadProperty("RolloverBevel", false).toBool();
    m_pictureAlignment = bag.ReadProperty("PictureAlignment", 0).toInt();
}

void QvCmd3::WriteProperties(PropertyBag& bag) const {
    const QFont ambient = AmbientFont();
    const QFont f = font();
    // The defaults given here match those in ReadProperties for the entries read there, and have
    // to change with them.
    bag.WriteProperty("BackColor", qlonglong(m_backColor), qlonglong(vbButtonFace));
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("Font", f, ambient);
    WriteFontEntries(bag, f);
    bag.WriteProperty("ForeColor", qlonglong(m_foreColor), qlonglong(vbButtonText));
    // A button with no picture writes no entry, and ReadProperties then falls back to an empty
    // pixmap.
    if (!m_picture.isNull())
        bag.WriteProperty("Picture", m_picture, QVariant());
    bag.WriteProperty("RolloverColor", qlonglong(m_rolloverColor), 0);
    bag.WriteProperty("RolloverActive", m_rolloverActive, true);
    bag.WriteProperty("ObjectID", ObjectID(), 18);
    bag.WriteProperty("CaptionID", CaptionID(), 0);
    bag.WriteProperty("ToolTipTextID", ToolTipTextID(), 0);
    bag.WriteProperty("Value", m_value, false);
    bag.WriteProperty("OptionButton", m_optionButton, false);
    bag.WriteProperty("Caption", m_caption, QString());
    bag.WriteProperty("PictureID", m_pictureID, 0);
    bag.WriteProperty("RolloverBevel", m_rolloverBevel, false);
    bag.WriteProperty("PictureAlignment", m_pictureAlignment, 0);
    bag.WriteProperty("ShowWhatsThisMenu", ShowWhatsThisMenu(), false);
}
