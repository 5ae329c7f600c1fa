/*
 * Wraps a Qt check box or radio button in a QvControl. The inner button holds the state, text,
 * font and enabled flag, while the wrapper holds the resting and rollover colours and the
 * alignment. Changes of state come back through the button's signals to OnInnerStateChanged, which
 * raises Click unless m_loading is set. Keys and mouse events pass through eventFilter before the
 * button sees them. SetInnerColor changes the colour shown, and m_foreColor keeps the one to
 * return to.
 */
#include "controls/qvchoice.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

using namespace modControls;

namespace {

// The user's click goes checked <-> unchecked; a greyed box becomes checked.
class InnerCheck : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// A click sets the button; only code clears it.
class InnerOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {
        // With auto-exclusion off, Qt's own version would toggle, so a second click would clear
        // the button. A set button stays as it is here, and as nothing is toggled no Click
        // follows.
        if (!isChecked())
            setChecked(true);
    }
};

} // namespace

QvChoice::QvChoice(const QString& type, int32_t objectID, bool isCheck, QWidget* parent)
    : QvControl(type, objectID, true, parent), m_isCheck(isCheck) {
    if (isCheck) {
        auto* chk = new InnerCheck(QStringLiteral("qvChk"), this);
        chk->setObjectName(QStringLiteral("chk"));
        // Qt counts a greyed box as checked, so toggled would miss the step from greyed to
        // checked; stateChanged reports it.
        connect(chk, &QCheckBox::stateChanged, this, [this] { OnInnerStateChanged(); });
        m_button = chk;
    } else {
        auto* opt = new InnerOption(QStringLiteral("qvOpt"), this);
        opt->setObjectName(QStringLiteral("opt"));
        opt->setAutoExclusive(false);
        // Being cleared is dropped here, so setValue(false) on a set option button raises no
        // Click.
        connect(opt, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OnInnerStateChanged();
        });
        m_button = opt;
    }
    m_button->setFont(VerdanaDesignFont());
    m_button->setMouseTracking(true);
    m_button->setContextMenuPolicy(Qt::PreventContextMenu);
    // The filter must be on the button, not on this widget: the button covers the whole control
    // and has the focus, so keys and mouse events go to it first.
    m_button->installEventFilter(this);
    // The control raises its own mouse events: a release the button leaves (the right
    // button's) must not go on to the frame around it, which would pop its menu too.
    m_button->setAttribute(Qt::WA_NoMousePropagation);
    setFocusProxy(m_button);
    setEdgeRule(true, 1440, 1080);
    if (isCheck)
        resize(TwipsToPixelsX(1995), TwipsToPixelsY(870));
    else
        resize(TwipsToPixelsX(2490), TwipsToPixelsY(585));
    // Comes after the button is made, because it writes the button's palette and checked state.
    // Called from a constructor, it runs QvChoice's version and no override of a derived class.
    InitProperties();
}

QvChk3::QvChk3(QWidget* parent) : QvChoice(QStringLiteral("qvChk3"), 2, true, parent) {}

QvOpt3::QvOpt3(QWidget* parent) : QvChoice(QStringLiteral("qvOpt3"), 10, false, parent) {}

int16_t QvChk3::CheckState() const {
    // The cast holds because QvChk3 passes true for isCheck, which makes m_button an InnerCheck.
    const Qt::CheckState s = static_cast<QCheckBox*>(m_button)->checkState();
    return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
}

void QvChoice::InitProperties() {
    QvControl::InitProperties();
    m_rollover = true;
    m_rolloverColor = 49344;
    setBackColor(AmbientBackColor());
    if (!m_isCheck) {
        m_loading = true;
        m_button->setChecked(false);
        m_loading = false;
    }
}

void QvChoice::OnInnerStateChanged() {
    // Reached by the user's click and by setValue alike, since both end in the button's signal.
    // For example, setValue(true) on a cleared qvOpt3 reports Value here, raises Click, and then
    // reports Value once more from setValue itself.
    if (m_loading)
        return;
    if (!m_isCheck) {
        // The button's own state is given back through Value, which reports it.
        ReportChange(QStringLiteral("Value"));
    }
    emit Click();
}

void QvChoice::resizeEvent(QResizeEvent*) { m_button->setGeometry(rect()); }

// Changes only the colour shown and leaves m_foreColor alone, so that a rollover can be undone.
// The Disabled colour group is left out, so a disabled caption keeps the palette's own disabled
// colour. Both text roles are set, so the result does not hang on which one the style draws with.
void QvChoice::SetInnerColor(long color) {
    m_innerColor = color;
    QPalette p = m_button->palette();
    const QColor c = VbColorToQColor(color);
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    p.setColor(QPalette::Active, QPalette::ButtonText, c);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, c);
    m_button->setPalette(p);
}

// The button's palette is the store of the background here, not a field. setBackColor sets the
// role without naming a group, which fills all groups, so the colour reads back the same while the
// button is disabled.
long QvChoice::BackColor() const { return QColorToVbColor(m_button->palette().color(QPalette::Window)); }

void QvChoice::setBackColor(long color) {
    QPalette p = m_button->palette();
    p.setColor(QPalette::Window, VbColorToQColor(color));
    p.setColor(QPalette::Button, VbColorToQColor(color));
    m_button->setPalette(p);
    // Without this a child widget lets its parent's background show through, and the Window colour
    // would not be painted.
    m_button->setAutoFillBackground(true);
    ReportChange(QStringLiteral("BackColor"));
}

void QvChoice::setForeColor(long color) {
    m_foreColor = color;
    // A disabled button only remembers the colour, and InnerForeColor stays as it was.
    if (m_button->isEnabled())
        SetInnerColor(color);
    ReportChange(QStringLiteral("ForeColor"));
}

bool QvChoice::Enabled() const { return m_button->isEnabled(); }

void QvChoice::setEnabledState(bool on) {
    m_button->setEnabled(on);
    ReportChange(QStringLiteral("Enabled"));
}

QFont QvChoice::Font() const { return m_button->font(); }

void QvChoice::ApplyFont(const QFont& f, const QString& reportName) {
    m_button->setFont(f);
    ReportChange(reportName);
}

void QvChoice::Refresh() { m_button->update(); }

void QvChoice::setAlignment(int16_t alignment) {
    m_alignment = alignment;
    // Right to left mirrors the button, which puts the box or circle to the right of the caption.
    // Only 1 does this; other values are stored but lay out left to right.
    m_button->setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    ReportChange(QStringLiteral("Alignment"));
}

QString QvChoice::Caption() const { return m_button->text(); }

void QvChoice::setCaption(const QString& text) {
    m_button->setText(text);
    ReportChange(QStringLiteral("Caption"));
}

bool QvChoice::Value() const {
    // isChecked() is also true for a greyed box, so the state is compared instead and a greyed box
    // gives false.
    if (m_isCheck)
        return static_cast<QCheckBox*>(m_button)->checkState() == Qt::Checked;
    return m_button->isChecked();
}

void QvChoice::setValue(bool on) {
    // Code can set checked or unchecked here but not greyed. Setting the state the button already
    // has sends no signal, so no Click is raised, though Value is still reported.
    if (m_isCheck)
        static_cast<QCheckBox*>(m_button)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        m_button->setChecked(on);
    ReportChange(QStringLiteral("Value"));
}

void QvChoice::setRollover(bool on) {
    m_rollover = on;
    ReportChange(QStringLiteral("Rollover"));
}

void QvChoice::setRolloverColor(long color) {
    m_rolloverColor = color;
    ReportChange(QStringLiteral("RolloverColor"));
}

void QvChoice::MouseMoveOut() {
    if (m_rollover)
        SetInnerColor(m_foreColor);
}

QString QvChoice::ToolTipText() const { return m_button->toolTip(); }

void QvChoice::setToolTipText(const QString& text) {
    m_button->setToolTip(text);
    // The check box passes its tip on to the container too, and WriteProperties stores that copy
    // for it.
    if (m_isCheck)
        setContainerToolTipText(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

QPoint QvChoice::AppsKeyMenuPos() const {
    if (m_isCheck)
        return QvControl::AppsKeyMenuPos();
    // The option button opens its menu at its centre: one of 166 by 39 pixels gives (83, 19).
    return QPoint(width() / 2, height() / 2);
}

bool QvChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_button)
        return QvControl::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A true result from ForwardInnerKey keeps the key from the button. The mouse cases return
        // false, so the button still handles the event, and does so after the forwarding: a
        // release is forwarded before the Click it causes.
        return ForwardInnerKey(m_button, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        ForwardInnerMouse(m_button, static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        ForwardInnerMouse(m_button, static_cast<QMouseEvent*>(event));
        if (m_rollover)
            SetInnerColor(m_rolloverColor);
        return false;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // The event's position is in the button's coordinates, while the menu is opened by this
        // control, so it is mapped first.
        const QPoint at = m_button->mapTo(this, me->position().toPoint());
        const int16_t button = ForwardInnerMouse(m_button, me);
        // The test is on the button ForwardInnerMouse gives back, not on the event's own.
        if (button == vbRightButton && ShowWhatsThisMenu())
            OpenWhatsThisMenu(at);
        return false;
    }
    default:
        return false;
    }
}

void QvChoice::ReadProperties(const PropertyBag& bag) {
    // Held until the end, so that restoring a stored state raises no Click.
    m_loading = true;
    setBackColor(bag.ReadProperty("BackColor", qlonglong(AmbientBackColor())).toLongLong());
    SetInnerColor(bag.ReadProperty("ForeColor", qlonglong(vbButtonText)).toLongLong());
    // The caption starts at its resting colour. setForeColor would not do here, as it leaves the
    // shown colour alone on a disabled button.
    m_foreColor = m_innerColor;
    if (m_isCheck)
        m_button->setEnabled(bag.ReadProperty("Enabled", true).toBool());
    m_button->setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
    m_alignment = int16_t(bag.ReadProperty("Alignment", 0).toInt());
    m_button->setLayoutDirection(m_alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    m_button->setText(bag.ReadProperty("Caption", m_isCheck ? "qvChk3" : "qvOpt3").toString());
    if (m_isCheck) {
        // The check box stores a number, 0, 1 or 2, and any other number loads as unchecked; the
        // option button stores a plain true or false.
        const int state = bag.ReadProperty("Value", 0).toInt();
        static_cast<QCheckBox*>(m_button)->setCheckState(state == 1   ? Qt::Checked
                                                         : state == 2 ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked);
    } else {
        m_button->setChecked(bag.ReadProperty("Value", false).toBool());
    }
    m_rollover = bag.ReadProperty("Rollover", true).toBool();
    m_rolloverColor = bag.ReadProperty("RolloverColor", 49344).toLongLong();
    // Goes through the setter so that the check box's container gets the tip as well.
    setToolTipText(bag.ReadProperty("ToolTipText", QString()).toString());
    ReadSkeleton(bag, true);
    if (!m_isCheck)
        m_button->setEnabled(bag.ReadProperty("Enabled", true).toBool());
    m_loading = false;
}

void QvChoice::WriteProperties(PropertyBag& bag) const {
    const QFont ambient = AmbientFont();
    const QFont f = m_button->font();
    // The last argument of an entry repeats the default ReadProperties uses for the same name;
    // change the two together.
    bag.WriteProperty("BackColor", qlonglong(BackColor()), qlonglong(AmbientBackColor()));
    // Saved from m_foreColor, not from the colour shown, so saving while the mouse is over the
    // control does not store the rollover colour.
    bag.WriteProperty("ForeColor", qlonglong(m_foreColor), qlonglong(vbButtonText));
    bag.WriteProperty("Enabled", m_button->isEnabled(), true);
    bag.WriteProperty("Font", f, ambient);
    bag.WriteProperty("Alignment", m_alignment, 0);
    bag.WriteProperty("Caption", m_button->text(), m_isCheck ? "qvChk3" : "qvOpt3");
    WriteFontEntries(bag, f);
    // CheckState is stored rather than Value, which would turn a greyed box (2) into false. The
    // cast holds because only QvChk3 is built with m_isCheck true.
    if (m_isCheck)
        bag.WriteProperty("Value", static_cast<const QvChk3*>(this)->CheckState(), 0);
    else
        bag.WriteProperty("Value", m_button->isChecked(), false);
    bag.WriteProperty("Rollover", m_rollover, true);
    bag.WriteProperty("RolloverColor", qlonglong(m_rolloverColor), 49344);
    bag.WriteProperty("ToolTipText", m_isCheck ? ContainerToolTipText() : m_button->toolTip(), QString());
    bag.WriteProperty("ShowWhatsThisMenu", ShowWhatsThisMenu(), true);
    if (m_isCheck) {
        bag.WriteProperty("CaptionID", CaptionID(), 0);
        bag.WriteProperty("ToolTipTextID", ToolTipTextID(), 0);
        bag.WriteProperty("ObjectID", ObjectID(), DefaultObjectID());
    } else {
        bag.WriteProperty("ToolTipTextID", ToolTipTextID(), 0);
        bag.WriteProperty("ObjectID", ObjectID(), DefaultObjectID());
        bag.WriteProperty("CaptionID", CaptionID(), 0);
    }
}
