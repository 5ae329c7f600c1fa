/*
 * Carries a VB-style control model on top of Qt widgets: colours, twips, key codes and button
 * masks are converted at the border, so the windows' handlers see VB values while Qt does the
 * drawing and input. A derived control passes its inner widget's events to the forwarding helpers,
 * which raise signals with arguments by reference, then read those arguments back to decide what
 * the inner widget receives. Stored properties go through a PropertyBag that drops values equal to
 * their defaults, so reading and writing must agree on each default. The window walks at the end
 * build on one recursive search that stops at program controls, and they serve rollovers and tab
 * order. The pinned screen metrics are shared state that affects all twips conversions and the
 * help point.
 */
#include "controls/qvcontrol.h"

#include "controls/tabkeys.h"

#include "core/startup.h"
#include "documents/htmlhelp.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <stdexcept>

namespace modControls {

namespace {
// 0 means not pinned: the conversions then ask the primary screen on each call, so a changed
// resolution is picked up without any reset.
double g_tppX = 0, g_tppY = 0;
// A default-constructed QSize is -1 by -1 and so not valid, which is how ScreenSizePixels knows
// that nothing has been pinned.
QSize g_screen;

// Maps the low byte of a system colour to a palette role. The group is a second result because
// grey text has no role of its own: it is the Text role in the Disabled group. Indexes not listed
// fall back to the Window role.
QPalette::ColorRole SystemRole(int index, QPalette::ColorGroup* group) {
    *group = QPalette::Active;
    switch (index) {
    case 5: return QPalette::Base;          // window background
    case 8: return QPalette::Text;          // window text
    case 0xF: return QPalette::Button;      // button face
    case 0x10: return QPalette::Dark;       // button shadow
    case 0x11: *group = QPalette::Disabled; return QPalette::Text;  // grey text
    case 0x12: return QPalette::ButtonText; // button text
    case 0x14: return QPalette::Light;      // highlight edge
    case 0xD: return QPalette::Highlight;
    case 0xE: return QPalette::HighlightedText;
    case 0x18: return QPalette::ToolTipBase;
    case 0x17: return QPalette::ToolTipText;
    default: return QPalette::Window;
    }
}
} // namespace

QColor VbColorToQColor(long vbColor) {
    const auto v = static_cast<uint32_t>(vbColor);
    // The top bit marks a system colour, and the low byte is then an index instead of red.
    // 0x80000011 gives index 0x11, the disabled text colour of the application palette at the time
    // of the call.
    if (v & 0x80000000u) {
        QPalette::ColorGroup group;
        const QPalette::ColorRole role = SystemRole(int(v & 0xFF), &group);
        return QApplication::palette().color(group, role);
    }
    // Red sits in the lowest byte, the reverse of the usual RRGGBB order: 0x00563412 becomes red
    // 0x12, green 0x34, blue 0x56.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The result is always a plain colour with the top bit clear. A system colour sent through
// VbColorToQColor and back therefore returns as the RGB value it had at that moment, and no longer
// follows the palette. Alpha is dropped.
long QColorToVbColor(const QColor& color) {
    return long(color.red()) | (long(color.green()) << 8) | (long(color.blue()) << 16);
}

double TwipsPerPixelX() {
    if (g_tppX > 0)
        return g_tppX;
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen, or with one that reports no usable resolution, 96 dpi is assumed, giving
    // 1440 / 96 = 15 twips per pixel. The second check also keeps the division away from zero.
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

double TwipsPerPixelY() {
    if (g_tppY > 0)
        return g_tppY;
    QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

void SetScreenMetricsForTests(double twipsPerPixelX, double twipsPerPixelY, QSize screenPixels) {
    g_tppX = twipsPerPixelX;
    g_tppY = twipsPerPixelY;
    g_screen = screenPixels;
}

QSize ScreenSizePixels() {
    if (g_screen.isValid())
        return g_screen;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

// Rounds to the nearest pixel, halves away from zero: at 15 twips per pixel, 100 twips is 6.67 and
// becomes 7.
int TwipsToPixelsX(double twips) { return int(std::lround(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(double twips) { return int(std::lround(twips / TwipsPerPixelY())); }
float PixelsToTwipsX(double pixels) { return float(pixels * TwipsPerPixelX()); }
float PixelsToTwipsY(double pixels) { return float(pixels * TwipsPerPixelY()); }

// Qt's codes for A to Z and 0 to 9 equal the character codes, which are also the VB codes, so they
// pass unchanged. F1 to F16 form a run in both systems: F5 is 112 + 4 = 116.
int16_t VbKeyCode(int k) {
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return int16_t(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16)
        return int16_t(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return 8;
    // Shift+Tab arrives from Qt as Key_Backtab. Both give 9, and a handler tells them apart by the
    // Shift argument.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;
    default: return 0;
    }
}

// Width and height are rounded on their own, not derived from a rounded right edge. At 15 twips
// per pixel a left of 100 and a width of 100 give 7 and 7, so equal twips widths come out as equal
// pixel widths wherever the widget stands.
QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}
QRect TwipsRect(const QRect& twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

void PlaceTwips(QWidget* w, std::optional<int> left, std::optional<int> top, std::optional<int> width,
                std::optional<int> height) {
    if (!w)
        return;
    // Changes are gathered in a copy of the geometry and set in one go, so the widget moves and
    // resizes once. moveLeft and moveTop keep the size, while setWidth and setHeight keep the top
    // left corner. Negative sizes are held at 0.
    QRect g = w->geometry();
    if (left)
        g.moveLeft(TwipsToPixelsX(*left));
    if (top)
        g.moveTop(TwipsToPixelsY(*top));
    if (width)
        g.setWidth(std::max(0, TwipsToPixelsX(*width)));
    if (height)
        g.setHeight(std::max(0, TwipsToPixelsY(*height)));
    w->setGeometry(g);
}
int TwipsLeft(const QWidget* w) { return int(PixelsToTwipsX(w->x())); }
int TwipsTop(const QWidget* w) { return int(PixelsToTwipsY(w->y())); }
int TwipsWidth(const QWidget* w) { return int(PixelsToTwipsX(w->width())); }
int TwipsHeight(const QWidget* w) { return int(PixelsToTwipsY(w->height())); }

// Not a full inverse of VbKeyCode: 9 comes back as Tab, never Backtab, 13 as Return, never the
// keypad's Enter, and the codes for Shift, Ctrl, Alt, Pause and Caps Lock give Key_unknown.
// ForwardInnerKey uses it to build the key a handler asked for.
int QtKeyFromVb(int16_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return code;
    if (code >= 112 && code <= 127)
        return Qt::Key_F1 + (code - 112);
    switch (code) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    case 93: return Qt::Key_Menu;
    default: return Qt::Key_unknown;
    }
}

int16_t VbShift(Qt::KeyboardModifiers m) {
    int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// One button, the one that caused a press or release. Buttons beyond the first three give 0.
int16_t VbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// A mask of the buttons held down, for mouse moves: left and right together give 1 + 2 = 3, and no
// button gives 0.
int16_t VbButtons(Qt::MouseButtons b) {
    int16_t r = 0;
    if (b & Qt::LeftButton) r |= 1;
    if (b & Qt::RightButton) r |= 2;
    if (b & Qt::MiddleButton) r |= 4;
    return r;
}

QFont VerdanaDesignFont() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}

void InstallFontSubstitutes() {
    // The substitution table belongs to the whole application and each QvControl constructor calls
    // this function, so the flag makes later calls do nothing.
    static bool done = false;
    if (done)
        return;
    done = true;
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Noto Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Wingdings"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2"),
                                QStringLiteral("Sans Serif")});
}

// Replaces character for character, so the length stays the same: 0xE8 becomes the hollow right
// arrow U+21E8. Characters without an entry pass through unchanged, which lets ordinary text in
// the caption survive.
QString WingdingsToUnicode(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0xD7: out += QChar(0x25C0); break;  // left arrowhead
        case 0xD8: out += QChar(0x25B6); break;  // right arrowhead
        case 0xD9: out += QChar(0x25B2); break;  // up arrowhead
        case 0xDA: out += QChar(0x25BC); break;  // down arrowhead
        case 0xDF: out += QChar(0x2190); break;  // arrows
        case 0xE0: out += QChar(0x2192); break;
        case 0xE1: out += QChar(0x2191); break;
        case 0xE2: out += QChar(0x2193); break;
        case 0xE3: out += QChar(0x2196); break;
        case 0xE4: out += QChar(0x2197); break;
        case 0xE5: out += QChar(0x2199); break;
        case 0xE6: out += QChar(0x2198); break;
        case 0xE7: case 0xEF: out += QChar(0x21E6); break;  // hollow arrows
        case 0xE8: case 0xF0: out += QChar(0x21E8); break;
        case 0xE9: case 0xF1: out += QChar(0x21E7); break;
        case 0xEA: case 0xF2: out += QChar(0x21E9); break;
        default: out += c;
        }
    }
    return out;
}

Qt::Alignment HorizontalAlignment(int vbAlignment) {
    switch (vbAlignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace modControls

using namespace modControls;

// ---------------------------------------------------------------- PropertyBag

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    for (const auto& e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return e.second;
    return defaultValue;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    // The old entry goes first, even when nothing is written after it: writing 5 with default 3
    // and then 3 with default 3 must leave no entry, or the stale 5 would be read back. A
    // rewritten property therefore moves to the end. Both writers keep names unique, so one
    // removal is enough.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            m_entries.removeAt(i);
            break;
        }
    if (value == defaultValue)
        return;
    m_entries.append({name, value});
}

// Unlike WriteProperty, this keeps a value that equals its default and replaces an existing one in
// place, so the order of names does not change.
void PropertyBag::SetValue(const QString& name, const QVariant& value) {
    for (auto& e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    m_entries.append({name, value});
}

// False also for a property that was written with its default value, because such an entry is not
// kept.
bool PropertyBag::Contains(const QString& name) const {
    for (const auto& e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList PropertyBag::Names() const {
    QStringList r;
    for (const auto& e : m_entries)
        r << e.first;
    return r;
}

// ---------------------------------------------------------------- QvControl

QvControl::QvControl(const QString& typeName, int32_t defaultObjectID, bool defaultShowWhatsThisMenu, QWidget* parent)
    : QWidget(parent), m_typeName(typeName), m_defaultObjectID(defaultObjectID),
      m_defaultShowMenu(defaultShowWhatsThisMenu), m_showWhatsThisMenu(defaultShowWhatsThisMenu),
      m_objectID(defaultObjectID) {
    InstallFontSubstitutes();
    GuardPopupKeys();
    setObjectName(typeName);
    // Right clicks belong to the control's own What's This menu, never to the window's.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The menu is a child of the control and is deleted with it. Its item leads straight to
    // FireWhatsThis, the same path that code uses to ask for help.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuWhatMain"));
    QAction* item = m_menu->addAction(QStringLiteral("&What's This?"));
    item->setObjectName(QStringLiteral("mnuWhat"));
    connect(item, &QAction::triggered, this, &QvControl::FireWhatsThis);
    // The parent is watched for palette changes, which arrive in eventFilter and become
    // AmbientBackColorChanged.
    if (parent)
        parent->installEventFilter(this);
}

// Watches without consuming, so the parent still handles its own palette change. A derived control
// that overrides this for its inner widget has to pass the remaining events on here, or it stops
// hearing about the container's colour.
bool QvControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::PaletteChange)
        AmbientBackColorChanged();
    return QWidget::eventFilter(watched, event);
}

// Like the other reporting setters, this raises PropertyChanged even when the value stays the
// same. The loading functions assign the fields directly and raise nothing.
void QvControl::setShowWhatsThisMenu(bool on) {
    m_showWhatsThisMenu = on;
    ReportChange(QStringLiteral("ShowWhatsThisMenu"));
}

void QvControl::setObjectID(int32_t id) {
    m_objectID = id;
    ReportChange(QStringLiteral("ObjectID"));
}

void QvControl::setToolTipTextID(int32_t id) {
    m_toolTipTextID = id;
    ReportChange(QStringLiteral("ToolTipTextID"));
}

void QvControl::setEdgeRule(bool on, int marginBelow, int liftAbove) {
    m_edgeRule = on;
    m_marginBelow = marginBelow;
    m_liftAbove = liftAbove;
}

// Picks the point below the control's centre, and moves it when it would come too near the
// screen's right or bottom edge. At 15 twips per pixel 720 twips are 48 pixels: on a screen 1920
// wide, a control from 1800 to 1880 reaches 1880 + 48 = 1928, so x becomes 1800 - 48 = 1752
// instead of the middle, 1840. With the edge rule off, the result is simply the control's centre.
QPointF QvControl::WhatsThisPoint() const {
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const double L = tl.x(), T = tl.y(), R = L + width(), B = T + height();
    if (!m_edgeRule)
        return QPointF(float(L + (R - L) / 2), float(T + (B - T) / 2));
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const QSize screen = ScreenSizePixels();
    const double screenW = screen.width(), screenH = screen.height();
    float x, y;
    if (float(R + 720 / tx) >= screenW)
        x = float(L - 720 / tx);
    else
        x = float(L + (R - L) / 2);
    // The two margins are separate: the one below decides whether there is room, the lift sets how
    // far above the control's top the point goes when there is not.
    if (float(B + m_marginBelow / ty) >= screenH)
        y = float(T - m_liftAbove / ty);
    else
        y = float(B);
    return QPointF(x, y);
}

// The parameters are this function's own copies, so a handler may change them through the signal's
// references without affecting the caller.
void QvControl::RaiseWhatsThis(float x, float y) { emit WhatsThis(x, y); }

// The switch for the menu is not consulted here: with ShowWhatsThisMenu off, code can still ask
// for help as long as the help id is above 0.
void QvControl::FireWhatsThis() {
    if (m_helpId <= 0)
        return;
    const QPointF p = WhatsThisPoint();
    RaiseWhatsThis(float(p.x()), float(p.y()));
}

bool QvControl::OpenWhatsThisMenu(QPoint localPixels) {
    if (!m_showWhatsThisMenu || m_helpId <= 0)
        return false;
    m_lastMenuPos = mapToGlobal(localPixels);
    // popup returns at once, without waiting for a choice. A true result means the menu was
    // opened, and WhatsThis follows later if the item is picked.
    m_menu->popup(m_lastMenuPos);
    return true;
}

QPoint QvControl::AppsKeyMenuPos() const { return QPoint(TwipsToPixelsX(120), TwipsToPixelsY(120)); }

void QvControl::setForeColor(long color) {
    m_foreColor = color;
    ReportChange(QStringLiteral("ForeColor"));
}

// Read from the palette, not from a stored value, so a system colour given to setBackColor comes
// back as the RGB colour it stood for.
long QvControl::BackColor() const { return QColorToVbColor(palette().color(QPalette::Window)); }

void QvControl::setBackColor(long color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, VbColorToQColor(color));
    setPalette(p);
    // Qt does not paint a child widget's background by itself. Without this the new Window colour
    // would sit in the palette and the parent would still show through.
    setAutoFillBackground(true);
    ReportChange(QStringLiteral("BackColor"));
}

long QvControl::RolloverColor() const { throw std::logic_error("the control has no RolloverColor"); }

void QvControl::setRolloverColor(long) { throw std::logic_error("the control has no RolloverColor"); }

// All the font setters end here. A control that draws its text in an inner widget overrides this
// together with Font, so that the setters read and change the same font.
void QvControl::ApplyFont(const QFont& f, const QString& reportName) {
    QWidget::setFont(f);
    ReportChange(reportName);
}

// The single-attribute setters take the whole current font, change one attribute and put it back,
// so the other attributes survive. The report carries the name of that attribute, not "Font".
void QvControl::setFontName(const QString& name) {
    QFont f = Font();
    f.setFamily(name);
    ApplyFont(f, QStringLiteral("FontName"));
}

void QvControl::setFontSize(float size) {
    // Qt accepts only point sizes above zero. A font measured in pixels reports -1 as its point
    // size, so copying such a size from another control leaves this font as it is.
    if (size <= 0)
        return;
    QFont f = Font();
    f.setPointSizeF(size);
    ApplyFont(f, QStringLiteral("FontSize"));
}

void QvControl::setFontBold(bool on) {
    QFont f = Font();
    f.setBold(on);
    ApplyFont(f, QStringLiteral("FontBold"));
}

void QvControl::setFontItalic(bool on) {
    QFont f = Font();
    f.setItalic(on);
    ApplyFont(f, QStringLiteral("FontItalic"));
}

void QvControl::setFontUnderline(bool on) {
    QFont f = Font();
    f.setUnderline(on);
    ApplyFont(f, QStringLiteral("FontUnderline"));
}

long QvControl::AmbientBackColor() const {
    const QWidget* p = parentWidget();
    // Uses the role the parent really paints its background with, which need not be Window.
    // Without a parent the answer is the system button face, still as a system colour.
    return p ? QColorToVbColor(p->palette().color(p->backgroundRole())) : vbButtonFace;
}

QFont QvControl::AmbientFont() const {
    const QWidget* p = parentWidget();
    return p ? p->font() : QApplication::font();
}

void QvControl::InitProperties() {
    m_showWhatsThisMenu = m_defaultShowMenu;
    m_objectID = m_defaultObjectID;
    m_toolTipTextID = 0;
    m_captionID = 0;
}

// The defaults here must stay the same as in WriteSkeleton, since a value equal to its default is
// not in the bag. When withCaptionID is false, CaptionID keeps its current value.
void QvControl::ReadSkeleton(const PropertyBag& bag, bool withCaptionID) {
    m_showWhatsThisMenu = bag.ReadProperty(QStringLiteral("ShowWhatsThisMenu"), m_defaultShowMenu).toBool();
    m_objectID = bag.ReadProperty(QStringLiteral("ObjectID"), m_defaultObjectID).toInt();
    m_toolTipTextID = bag.ReadProperty(QStringLiteral("ToolTipTextID"), 0).toInt();
    if (withCaptionID)
        m_captionID = bag.ReadProperty(QStringLiteral("CaptionID"), 0).toInt();
}

void QvControl::WriteSkeleton(PropertyBag& bag, bool withCaptionID) const {
    bag.WriteProperty(QStringLiteral("ShowWhatsThisMenu"), m_showWhatsThisMenu, m_defaultShowMenu);
    bag.WriteProperty(QStringLiteral("ObjectID"), m_objectID, m_defaultObjectID);
    bag.WriteProperty(QStringLiteral("ToolTipTextID"), m_toolTipTextID, 0);
    if (withCaptionID)
        bag.WriteProperty(QStringLiteral("CaptionID"), m_captionID, 0);
}

void QvControl::WriteFontEntries(PropertyBag& bag, const QFont& f) const {
    // The container's font supplies the defaults, so attributes the control shares with its
    // container are not stored. The same control can thus write different entries in different
    // containers.
    const QFont ambient = AmbientFont();
    bag.WriteProperty(QStringLiteral("FontBold"), f.bold(), ambient.bold());
    bag.WriteProperty(QStringLiteral("FontItalic"), f.italic(), ambient.italic());
    bag.WriteProperty(QStringLiteral("FontName"), f.family(), ambient.family());
    bag.WriteProperty(QStringLiteral("FontSize"), f.pointSizeF(), ambient.pointSizeF());
    bag.WriteProperty(QStringLiteral("FontUnderline"), f.underline(), ambient.underline());
}

void QvControl::ReadProperties(const PropertyBag& bag) { ReadSkeleton(bag, true); }

void QvControl::WriteProperties(PropertyBag& bag) const { WriteSkeleton(bag, true); }

// Runs a key press through KeyDown and then KeyPress, and a release through KeyUp. True tells the
// caller's event filter to stop the original event, because it was cancelled, must not type
// anything, or was already replaced by a substitute. False lets the inner widget handle it as
// usual.
bool QvControl::ForwardInnerKey(QWidget* inner, QKeyEvent* e, bool appsKeyMenu) {
    // The substitute sent below passes through the inner widget's event filter again. Letting it
    // through untouched keeps the signals from being raised a second time for one key.
    if (m_forwardingKey)
        return false;
    if (e->type() == QEvent::KeyPress) {
        const int16_t original = VbKeyCode(e->key());
        int16_t code = original;
        int16_t shift = VbShift(e->modifiers());
        emit KeyDown(code, shift);
        // Zero counts as a cancel only if the key had a code to begin with. Keys without a VB code
        // start at 0 and must still reach the inner widget.
        if (original != 0 && code == 0)
            return true;
        const QString text = e->text();
        // Alt and a letter is an access key, never a character: no KeyPress, nothing typed.
        if ((e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier && text.size() == 1 &&
            text.at(0).isPrint())
            return true;
        // Stays 0 for keys that produce no character, such as arrows, and for Ctrl combinations;
        // no KeyPress is raised for them. Return, Escape and Backspace are set by key, not by the
        // event's text.
        int16_t ascii = 0;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ascii = 13;
        else if (e->key() == Qt::Key_Escape)
            ascii = 27;
        else if (e->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (text.size() == 1 && text.at(0).unicode() >= 32 && !(e->modifiers() & Qt::ControlModifier))
            ascii = int16_t(text.at(0).unicode());
        int16_t changed = ascii;
        if (ascii != 0) {
            emit KeyPress(changed);
            if (changed == 0)
                return true;
        }
        // A handler can change the key in two ways. Changing KeyCode from 38 to 40 sends Down in
        // place of Up. Changing KeyAscii from 97 to 65 sends the text "A" with key code 65, so the
        // box types a capital.
        if (changed != ascii || code != original) {
            // The window changed the key: the inner widget gets the new one instead.
            int key = code != original ? QtKeyFromVb(code) : e->key();
            QString newText = changed != ascii ? QString(QChar(char16_t(changed))) : text;
            // For letters and digits the key code follows the new character, and this wins over a
            // changed KeyCode. For others, such as a comma turned into a point, the key code stays
            // and the new text carries the change.
            if (changed != ascii && QChar(char16_t(changed)).isLetterOrNumber())
                key = QChar(char16_t(changed)).toUpper().unicode();
            QKeyEvent substitute(QEvent::KeyPress, key, e->modifiers(), newText, e->isAutoRepeat());
            // sendEvent returns after the inner widget has handled the event, so the flag covers
            // exactly that time and the event can live on the stack.
            m_forwardingKey = true;
            QCoreApplication::sendEvent(inner, &substitute);
            m_forwardingKey = false;
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::KeyRelease) {
        // The release of a key pressed elsewhere (the Enter that closed a dialog) is not this control's.
        if (e->isAutoRepeat() || !modControls::PressedIn(e, this))
            return false;
        const int16_t original = VbKeyCode(e->key());
        int16_t code = original;
        int16_t shift = VbShift(e->modifiers());
        emit KeyUp(code, shift);
        // Tested after the handler has run: setting KeyCode to 0 in KeyUp keeps the menu closed.
        // Other changes to a release's code are not passed on to the inner widget.
        if (appsKeyMenu && code == vbKeyApps)
            OpenWhatsThisMenu(AppsKeyMenuPos());
        return original != 0 && code == 0;
    }
    return false;
}

// The inner widget must lie inside this control for the mapping to work. With the inner box at (2,
// 2) and the pointer at (10, 5) in it, the control's point is (12, 7), reported as 180 and 105 at
// 15 twips per pixel. The caller gets the button back and can act on a handler's change; changes
// to shift, x and y are dropped.
int16_t QvControl::ForwardInnerMouse(QWidget* inner, QMouseEvent* e) {
    const QPoint p = inner->mapTo(this, e->position().toPoint());
    float x = PixelsToTwipsX(p.x()), y = PixelsToTwipsY(p.y());
    int16_t shift = VbShift(e->modifiers());
    int16_t button;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        button = VbButton(e->button());
        emit MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseMove:
        // A move has no button of its own, so it reports the mask of held buttons, while press and
        // release report the one that changed.
        button = VbButtons(e->buttons());
        emit MouseMove(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        button = VbButton(e->button());
        emit MouseUp(button, shift, x, y);
        break;
    // Other mouse events, a double click among them, raise no signal here and return 0.
    default:
        button = 0;
    }
    return button;
}

// ---------------------------------------------------------------- window walks

namespace modControls {

namespace {

// Widgets that count as one control although Qt builds them from several. The walk lists them but
// does not enter, so the edit box inside a combo box or the viewport of a list never appears as a
// control.
bool IsLeafPlatformControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w);
}

// Depth first, a container before its contents. Children that are windows themselves, such as
// dialogs, are left out with all they hold. A program control is listed but not entered, so its
// inner widgets stay private to it.
void Collect(QWidget* parent, QList<QWidget*>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || qobject_cast<QMenu*>(w))
            continue;
        // A tab widget's own bar is the tab strip itself.
        if (qobject_cast<QTabBar*>(w) && qobject_cast<QTabWidget*>(parent))
            continue;
        out << w;
        if (qobject_cast<QvControl*>(w) || IsLeafPlatformControl(w))
            continue;
        Collect(w, out);
    }
}

} // namespace

QList<QWidget*> WindowControls(QWidget* window) {
    QList<QWidget*> out;
    if (window)
        Collect(window, out);
    return out;
}

// The order of the tests matters. A "TypeName" property set on the widget wins over everything,
// and the class tests go from special to general: a QLabel or a QListView is also a QFrame, so the
// frame test has to come late. A frame that is no plain line ends with its Qt class name.
QString ControlTypeName(const QWidget* w) {
    if (!w)
        return QString();
    const QVariant declared = w->property("TypeName");
    if (declared.isValid())
        return declared.toString();
    if (auto* c = qobject_cast<const QvControl*>(w))
        return c->TypeName();
    if (qobject_cast<const QTabWidget*>(w) || qobject_cast<const QTabBar*>(w))
        return QStringLiteral("TabStrip");
    if (qobject_cast<const QGroupBox*>(w))
        return QStringLiteral("Frame");
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return QStringLiteral("CommandButton");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton*>(w))
        return QStringLiteral("OptionButton");
    if (qobject_cast<const QLabel*>(w))
        return QStringLiteral("Label");
    if (qobject_cast<const QCalendarWidget*>(w))
        return QStringLiteral("Calendar");
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QComboBox*>(w))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QListView*>(w))
        return QStringLiteral("ListBox");
    if (auto* f = qobject_cast<const QFrame*>(w))
        if (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
            return QStringLiteral("Line");
    return QString::fromLatin1(w->metaObject()->className());
}

// A program control always has an index, 0 if none was set. For other widgets an unset property
// gives no value at all, which callers must keep apart from index 0. A null widget also gives
// none.
std::optional<int> ControlTabIndex(const QWidget* w) {
    if (auto* c = qobject_cast<const QvControl*>(w))
        return c->TabIndex();
    const QVariant v = w ? w->property("TabIndex") : QVariant();
    if (v.isValid())
        return v.toInt();
    return std::nullopt;
}

void SetControlTabIndex(QWidget* w, int index) {
    if (auto* c = qobject_cast<QvControl*>(w))
        c->setTabIndex(index);
    else if (w)
        w->setProperty("TabIndex", index);
}

QString ControlTag(const QWidget* w) {
    if (auto* c = qobject_cast<const QvControl*>(w))
        return c->Tag();
    return w ? w->property("Tag").toString() : QString();
}

// Climbs from the widget and stops before the window, so the nearest enclosing program control is
// found. A box placed directly on the window has none and is returned itself.
QWidget* OwningControl(QWidget* widget, QWidget* window) {
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (qobject_cast<QvControl*>(w))
            return w;
    return widget;
}

QWidget* HostingWindow(QWidget* control) {
    // A widget without a parent is always a window in Qt, so past this check parentWidget is not
    // null.
    if (!control || control->isWindow())
        return control;
    return TabScope(control->parentWidget());
}

// The listed types are the ones asked to end their rollover; other program controls are passed
// over. A null spare, or one without a TabIndex, spares nobody. Since the comparison is by index,
// all controls that share the spared index are left alone.
void EndRollovers(QWidget* window, const QWidget* spare) {
    static const QStringList kTypes = {"qvCbo3", "qvCboList3", "qvChk3", "qvCmd3", "qvDT3", "qvLabel3",
                                       "qvList3", "qvLV3", "qvOpt3", "qvText3", "qvTextMultiline3"};
    const std::optional<int> spared = spare ? ControlTabIndex(spare) : std::nullopt;
    for (QWidget* w : WindowControls(window)) {
        auto* c = qobject_cast<QvControl*>(w);
        if (!c || !kTypes.contains(c->TypeName(), Qt::CaseInsensitive))
            continue;
        if (spared && c->TabIndex() == *spared)
            continue;
        c->MouseMoveOut();
    }
}

namespace {
// Mouse moves over plain widgets (frames, the window) end the rollovers.
class RolloverMoveWatcher : public QObject {
public:
    RolloverMoveWatcher(QWidget* window, std::function<const QWidget*(const QWidget*)> spareFor)
        : QObject(window), m_window(window), m_spareFor(std::move(spareFor)) {}
    void EndOthers(const QWidget* spare) {
        modMain::TryStep([&] { EndRollovers(m_window, spare); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const auto* w = qobject_cast<const QWidget*>(watched);
            EndOthers(m_spareFor ? m_spareFor(w) : w);
        }
        // The move is only observed; returning true here would keep it from the widget.
        return false;
    }

private:
    QWidget* m_window;
    std::function<const QWidget*(const QWidget*)> m_spareFor;
};
} // namespace

void EndRolloversOnMouseMove(QWidget* window, const QList<QWidget*>& widgets,
                             std::function<const QWidget*(const QWidget*)> spareFor) {
    auto* watcher = new RolloverMoveWatcher(window, std::move(spareFor));
    for (QWidget* w : widgets) {
        if (auto* control = qobject_cast<QvControl*>(w)) {
            // Program controls report moves through their own signal, which also covers moves over
            // their inner widgets when these are forwarded. The watcher is the connection's
            // context, so the connection ends when the watcher is deleted.
            QObject::connect(control, &QvControl::MouseMove, watcher,
                             [watcher, control](int16_t&, int16_t&, float&, float&) { watcher->EndOthers(control); });
            continue;
        }
        // Without tracking, Qt sends moves only while a button is held, and a rollover would stay
        // lit as the pointer passes over a frame.
        w->setMouseTracking(true);
        w->installEventFilter(watcher);
    }
}

// Works on the controls and indexes present at the time of the call, so it has to run after both
// are in place and again if they change. Widgets without an index or that refuse the focus are
// left out.
void ApplyTabOrder(QWidget* window) {
    QList<QPair<int, QWidget*>> order;
    for (QWidget* w : WindowControls(window))
        if (const auto t = ControlTabIndex(w); t && w->focusPolicy() != Qt::NoFocus)
            order.append({*t, w});
    // The stable sort keeps controls with equal indexes in the order of the window walk.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Ordered by the widgets that take the focus for them: given a control whose
    // focus goes to an inner box, the toolkit splits its focus chain into rings
    // Tab never leaves (two boxes of a page taking turns, OK out of reach).
    const auto taker = [](QWidget* w) {
        while (QWidget* proxy = w->focusProxy())
            w = proxy;
        return w;
    };
    // Each call places one widget after the other, so the pairs must run from front to back to
    // form one chain: A then B, then B then C.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(taker(order[i - 1].second), taker(order[i].second));
}

void ShowHelpOnWhatsThis(QvControl* control) {
    // Once per control: a second connection would show the text twice.
    if (!control || control->property("qvWhatsThisWired").toBool())
        return;
    control->setProperty("qvWhatsThisWired", true);
    // The help id is read when the signal arrives, not now, so an id set after this call still
    // counts.
    QObject::connect(control, &QvControl::WhatsThis, control, [control](float& x, float& y) {
        modHTMLHelp::ShowWhatsThisPopup(control->window(), control->WhatsThisHelpId(), x, y);
    });
}

} // namespace modControls
