#pragma once
// The shared skeleton of the program's own controls (qvCmd3, qvLabel3, qvChk3,
// qvOpt3, qvCbo3, qvCboList3, qvDT3, the text boxes, lists and list view, and
// the composite controls). Every such control derives from QvControl, which
// gives it:
//  - the container properties a window keeps for each control: TabIndex, Tag,
//    WhatsThisHelpId and the container's ToolTipText;
//  - the skeleton fields ObjectID (style class read by modUI::StyleForm),
//    ToolTipTextID and ShowWhatsThisMenu, each let reported through
//    PropertyChanged, and CaptionID, only read and stored;
//  - the hidden "&What's This?" menu (OpenWhatsThisMenu) and FireWhatsThis,
//    which works out the help point (edge or centre rule) and raises WhatsThis;
//  - MouseMoveOut (ends the rollover; nothing by default) and the window walk
//    modControls::EndRollovers that windows call to end every other rollover;
//  - the VB events with their arguments by reference (a window's handler that
//    changes KeyCode, KeyAscii or Button changes what the control does next),
//    and helpers that turn an inner widget's Qt events into them
//    (ForwardInnerKey, ForwardInnerMouse);
//  - the stored-property pattern: InitProperties (first placement),
//    ReadProperties / WriteProperties over a PropertyBag, where a value equal
//    to its default is left out.
// A derived control sets its type name and default class in the constructor,
// overrides what its own behaviour needs (WhatsThisPoint, AppsKeyMenuPos,
// MouseMoveOut, TakesTyping, the colour and font members) and calls the
// forwarding helpers from its event filter.
#include <QFont>
#include <QMenu>
#include <QPointF>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace modControls {

// ---- Colours: VB values &H00BBGGRR, or system colours &H800000nn. ----
QColor VbColorToQColor(long vbColor);
long QColorToVbColor(const QColor& color);
inline constexpr long vbWindowBackground = 0x80000005L;
inline constexpr long vbButtonFace = 0x8000000FL;
inline constexpr long vbGrayText = 0x80000011L;
inline constexpr long vbButtonText = 0x80000012L;

// ---- Twips: 1/1440 inch, turned into pixels at the screen's resolution. ----
double TwipsPerPixelX();
double TwipsPerPixelY();
// Tests pin the resolution and the screen size; 0 / an empty size go back to the real screen.
void SetScreenMetricsForTests(double twipsPerPixelX, double twipsPerPixelY, QSize screenPixels = QSize());
QSize ScreenSizePixels();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
float PixelsToTwipsX(double pixels);
float PixelsToTwipsY(double pixels);
// A place given in twips, in pixels; moving or sizing a widget by the twips
// values given (a missing one keeps the widget's own); a widget's place read back in twips.
QRect TwipsRect(int left, int top, int width, int height);
QRect TwipsRect(const QRect& twips);
void PlaceTwips(QWidget* w, std::optional<int> left, std::optional<int> top, std::optional<int> width = std::nullopt,
                std::optional<int> height = std::nullopt);
int TwipsLeft(const QWidget* w);
int TwipsTop(const QWidget* w);
int TwipsWidth(const QWidget* w);
int TwipsHeight(const QWidget* w);

// ---- VB key codes, shift and button masks. ----
int16_t VbKeyCode(int qtKey);  // 0 for keys without a VB code
int QtKeyFromVb(int16_t vbKeyCode);
int16_t VbShift(Qt::KeyboardModifiers modifiers);  // 1 Shift, 2 Ctrl, 4 Alt
int16_t VbButton(Qt::MouseButton button);          // 1 left, 2 right, 4 middle
int16_t VbButtons(Qt::MouseButtons buttons);
inline constexpr int16_t vbKeyBack = 8, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32, vbKeyLeft = 37,
                         vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyDelete = 46, vbKeyApps = 93,
                         vbKeyF2 = 113, vbKeyF12 = 123;
inline constexpr int16_t vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;

// An Alignment value (0 left, 1 right, 2 centred) as the horizontal Qt flag.
Qt::Alignment HorizontalAlignment(int vbAlignment);

// The font a name asks for: "Verdana" falls back to the platform's sans-serif.
void InstallFontSubstitutes();
// The inner boxes' design font: "Verdana" 8.25 point.
QFont VerdanaDesignFont();
// A key that an open menu, pop-up or drop-down used (Esc closing it) does
// nothing more: its release, which reaches the window after the pop-up has
// closed, is swallowed. Installed once for the application; every program
// control asks for it.
void GuardPopupKeys();
// A filter of every key installed after the guard takes keys before it, and one that
// claims a key (an access key) keeps it from the guard: it calls this once installed.
void KeepPopupKeyGuardFirst();
// Whether a menu, pop-up or drop-down is open and has the keys.
bool PopupOpen();
// Whether a key event belongs to a pop-up: one is open, or the event is the
// release of a key whose press closed it. Windows that act on a key leave it alone.
bool KeyUsedByPopup(const QKeyEvent* event);
// Whether the last press of a released key reached the control (or a widget
// inside it): a key acts only where it went down, never on a release left over
// from a press in another control or a dialog since closed.
bool PressedIn(const QKeyEvent* release, const QWidget* control);
// A caption written for the Wingdings font, turned into the Unicode arrows it shows.
QString WingdingsToUnicode(const QString& text);

} // namespace modControls

// A stored property set: the form file of one control. Only values that differ
// from their defaults are kept; entries keep their order of writing.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);
    // Puts a value in as a stored window would hold it (tests, window loaders).
    void SetValue(const QString& name, const QVariant& value);
    bool Contains(const QString& name) const;
    QStringList Names() const;  // in writing order
    void Clear() { m_entries.clear(); }

private:
    QList<QPair<QString, QVariant>> m_entries;
};

class QvControl : public QWidget {
    Q_OBJECT
public:
    QvControl(const QString& typeName, int32_t defaultObjectID, bool defaultShowWhatsThisMenu, QWidget* parent);

    // The control's class name as the program's windows and the styler compare it ("qvCmd3"...).
    const QString& TypeName() const { return m_typeName; }
    int32_t DefaultObjectID() const { return m_defaultObjectID; }

    // Container properties.
    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int index) { m_tabIndex = index; }
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    long WhatsThisHelpId() const { return m_helpId; }
    void setWhatsThisHelpId(long id) { m_helpId = id; }
    QString ContainerToolTipText() const { return m_containerToolTip; }
    void setContainerToolTipText(const QString& text) { m_containerToolTip = text; }

    // Skeleton fields.
    bool ShowWhatsThisMenu() const { return m_showWhatsThisMenu; }
    void setShowWhatsThisMenu(bool on);
    int32_t ObjectID() const { return m_objectID; }
    void setObjectID(int32_t id);
    int32_t ToolTipTextID() const { return m_toolTipTextID; }
    void setToolTipTextID(int32_t id);
    int32_t CaptionID() const { return m_captionID; }

    // The What's This command: raises WhatsThis at the help point when the help id is above 0.
    void FireWhatsThis();
    // Opens the hidden menu at a point of the control (pixels) when the menu is switched on
    // and the help id is above 0; returns whether it opened.
    bool OpenWhatsThisMenu(QPoint localPixels);
    QMenu* WhatsThisMenu() const { return m_menu; }
    QPoint LastMenuPos() const { return m_lastMenuPos; }  // global pixels of the last opening

    // Ends the rollover; controls without one do nothing.
    virtual void MouseMoveOut() {}
    // Whether typed characters belong to this control while it is active (hot keys leave them).
    virtual bool TakesTyping() const { return false; }
    // Whether the control opens a menu of its own on the menu key and on Alt
    // alone: the window then opens none of its own for that key.
    virtual bool HasOwnMenuKeys() const { return false; }
    // The caption whose "&" letter is the control's hot key; "" for controls without one.
    virtual QString Caption() const { return QString(); }
    // The parts of the control that Tab visits in turn before it leaves the
    // control, in order; none: the control is one stop, whatever inside it has the focus.
    // A control with parts makes the first its focus proxy: code that focuses the
    // control lands where Tab enters it (modControls::FocusTaker).
    virtual QList<QWidget*> TabParts() const { return {}; }

    // Colours and font, as the styler and the windows set them. A member the
    // control lacks throws (the styler skips it).
    virtual long ForeColor() const { return m_foreColor; }
    virtual void setForeColor(long color);
    virtual long BackColor() const;
    virtual void setBackColor(long color);
    virtual long RolloverColor() const;
    virtual void setRolloverColor(long color);
    virtual QFont Font() const { return font(); }
    void setFontObject(const QFont& f) { ApplyFont(f, QStringLiteral("Font")); }
    QString FontName() const { return Font().family(); }
    void setFontName(const QString& name);
    float FontSize() const { return float(Font().pointSizeF()); }
    void setFontSize(float size);
    bool FontBold() const { return Font().bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return Font().italic(); }
    void setFontItalic(bool on);
    bool FontUnderline() const { return Font().underline(); }
    void setFontUnderline(bool on);
    virtual void Refresh() { update(); }

    // Stored properties.
    virtual void InitProperties();
    virtual void ReadProperties(const PropertyBag& bag);
    virtual void WriteProperties(PropertyBag& bag) const;

    // The hosting window's background colour and font.
    long AmbientBackColor() const;
    QFont AmbientFont() const;
    // The container's background colour changed: the surface follows it where the control's own rules say.
    virtual void AmbientBackColorChanged() {}

signals:
    void PropertyChanged(const QString& name);
    void WhatsThis(float& xScreenPixel, float& yScreenPixel);
    void Click();
    void DblClick();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void Change();
    void DropDown();

protected:
    void ReportChange(const QString& name) { emit PropertyChanged(name); }
    // Puts a font on the control (the inner widget) and reports the change by name;
    // controls re-lay themselves out here as their own rules say.
    virtual void ApplyFont(const QFont& f, const QString& reportName);
    // Margins of the edge rule in twips (right and below M, above N); the centre rule when off.
    void setEdgeRule(bool on, int marginBelow = 720, int liftAbove = 720);
    // The help point in screen pixels.
    virtual QPointF WhatsThisPoint() const;
    virtual void RaiseWhatsThis(float x, float y);
    // The point, in pixels of the control, where the Apps key opens the menu.
    virtual QPoint AppsKeyMenuPos() const;
    // The skeleton's share of ReadProperties / WriteProperties.
    void ReadSkeleton(const PropertyBag& bag, bool withCaptionID);
    void WriteSkeleton(PropertyBag& bag, bool withCaptionID) const;
    // The five single font entries, written with the ambient font's attributes as defaults.
    void WriteFontEntries(PropertyBag& bag, const QFont& f) const;

    // Turns a key event of an inner widget into KeyDown / KeyPress / KeyUp; returns true
    // when the window's handler swallowed the key (KeyCode or KeyAscii set to 0). After
    // KeyUp the Apps key opens the menu at AppsKeyMenuPos when wanted.
    bool ForwardInnerKey(QWidget* inner, QKeyEvent* event, bool appsKeyMenu = true);
    // Raises MouseDown / MouseMove / MouseUp for an inner widget's mouse event with X and Y
    // in twips of the control; Button comes back as the window left it.
    int16_t ForwardInnerMouse(QWidget* inner, QMouseEvent* event);
    bool m_forwardingKey = false;
    bool eventFilter(QObject* watched, QEvent* event) override;

    long m_foreColor = 0;

private:
    QString m_typeName;
    int32_t m_defaultObjectID;
    bool m_defaultShowMenu;
    int m_tabIndex = 0;
    QString m_tag;
    long m_helpId = 0;
    QString m_containerToolTip;
    bool m_showWhatsThisMenu;
    int32_t m_objectID;
    int32_t m_toolTipTextID = 0;
    int32_t m_captionID = 0;
    bool m_edgeRule = true;
    int m_marginBelow = 720;
    int m_liftAbove = 720;
    QMenu* m_menu = nullptr;
    QPoint m_lastMenuPos;
};

namespace modControls {

// The controls of a window in the window's creation order: program controls (not
// their inner widgets) and the platform's controls, inside frames and pages too.
QList<QWidget*> WindowControls(QWidget* window);
// Type names as the program compares them: a program control's own, else "Label",
// "CommandButton", "Frame", "TabStrip", "Calendar", "Line", "CheckBox", "OptionButton",
// "TextBox", "ComboBox", "ListBox" or the Qt class name.
QString ControlTypeName(const QWidget* widget);
// TabIndex and Tag: a program control's own; a platform widget's dynamic properties
// "TabIndex" and "Tag". No TabIndex for widgets that never take the focus and have none set.
std::optional<int> ControlTabIndex(const QWidget* widget);
QString ControlTag(const QWidget* widget);
void SetControlTabIndex(QWidget* widget, int index);
// The program control a widget belongs to (itself or an ancestor), else the widget itself.
QWidget* OwningControl(QWidget* widget, QWidget* window);
// The window that hosts a control, where its neighbours in the tab order are
// sought: its window, or the module window shown inside the main window that
// holds it (a Tab scope of its own); the main window's bars are no part of it.
QWidget* HostingWindow(QWidget* control);
// Ends the rollover of every program control of the window but the spared one
// (compared by TabIndex), as each window does on mouse moves.
void EndRollovers(QWidget* window, const QWidget* spare);
// Mouse moves over the widgets end the rollovers: a move over a program control
// (its MouseMove) spares that control; a move over any other of the widgets (a
// frame, the window itself, through mouse tracking) spares what spareFor gives
// for it, the widget itself when spareFor is empty. Errors in the walk are ignored.
void EndRolloversOnMouseMove(QWidget* window, const QList<QWidget*>& widgets,
                             std::function<const QWidget*(const QWidget*)> spareFor = {});
// Puts the toolkit's focus chain in the order of the controls' TabIndex values: it
// chooses the control a window gives the focus to as it opens. The Tab key itself
// goes by controls/tabkeys.h.
void ApplyTabOrder(QWidget* window);
// Answers a control's WhatsThis with the help pop-up, as the windows do.
void ShowHelpOnWhatsThis(QvControl* control);

} // namespace modControls
