#include "controls/qvdt3.h"

#include "controls/refusalmsg.h"
#include "documents/fileio.h"
#include "platform/format.h"
#include "platform/vbdate.h"

#include <QCalendarWidget>
#include <QHash>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTextCharFormat>
#include <QTimer>
#include <QValidator>
#include <algorithm>

using namespace modControls;

namespace {

// VB picker formats in Qt's words: "tt" is AM/PM.
QString QtFormat(int32_t format, const QString& custom) {
    switch (format) {
    case 0: return QStringLiteral("dddd, MMMM d, yyyy");
    case 2: return QStringLiteral("h:mm:ss AP");
    case 3: {
        QString f = custom;
        f.replace(QStringLiteral("tt"), QStringLiteral("AP"));
        return f.isEmpty() ? QStringLiteral("M/d/yyyy") : f;
    }
    default: return QStringLiteral("M/d/yyyy");
    }
}

// The format letters of a date edit section, as the display formats write them.
QString SectionField(QDateTimeEdit::Section section, const QString& displayFormat) {
    auto longest = [&](QChar letter, int most) {
        for (int n = most; n > 1; --n)
            if (displayFormat.contains(QString(n, letter)))
                return QString(n, letter);
        return QString(letter);
    };
    switch (section) {
    case QDateTimeEdit::DaySection: return longest('d', 4);
    case QDateTimeEdit::MonthSection: return longest('M', 4);
    case QDateTimeEdit::YearSection: return longest('y', 4);
    case QDateTimeEdit::HourSection:
        return displayFormat.contains('H') ? longest('H', 2) : longest('h', 2);
    case QDateTimeEdit::MinuteSection: return longest('m', 2);
    case QDateTimeEdit::SecondSection: return longest('s', 2);
    case QDateTimeEdit::MSecSection: return QStringLiteral("zzz");
    case QDateTimeEdit::AmPmSection: return QStringLiteral("tt");
    default: return QString();
    }
}

// The date edit, as wide as the widest text its format gives over a year's
// days (the range's ends alone miss "Wednesday" and "September") beside its
// buttons, and as high as one line of its font with the style's frame.
class PickerEdit : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;

    QLineEdit* Field() const { return lineEdit(); }
    // Shows the given text in the field without the editor reading it as typing
    // (its validator would turn a day the month lacks into another day).
    void ShowText(const QString& text) {
        QLineEdit* field = lineEdit();
        const QSignalBlocker quiet(field);
        const QValidator* validator = field->validator();
        field->setValidator(nullptr);
        field->setText(text);
        field->setCursorPosition(int(text.size()));
        field->setValidator(validator);
    }
    // Shows the value again in place of whatever was typed.
    void ShowValue() { ShowText(textFromDateTime(dateTime())); }

    QSize sizeHint() const override {
        const QSize qt = QDateTimeEdit::sizeHint();
        const QString key = font().key() + QLatin1Char('|') + displayFormat();
        if (key != m_widestKey) {
            // Measured once per font and format in the process: every window
            // built again (a manager at each show) has pickers of the same few.
            static QHash<QString, int> measured;
            auto it = measured.constFind(key);
            if (it == measured.constEnd()) {
                const QFontMetrics fm(font());
                int widest = 0;
                for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
                    widest = std::max(widest, fm.horizontalAdvance(QLocale::c().toString(
                                                  QDateTime(d, QTime(12, 59, 59)), displayFormat())));
                it = measured.insert(key, widest);
            }
            m_widest = it.value();
            m_widestKey = key;
        }
        // The line edit's text lies 2 px in from each side; 2 px more for the caret.
        const int field = m_widest + 6;
        // What the style keeps beside the edit field: frame and buttons, as at a trial width.
        const QRect trial(0, 0, 400, qt.height());
        QRect edit;
        if (calendarPopup()) {
            QStyleOptionComboBox option;
            option.initFrom(this);
            option.rect = trial;
            option.editable = true;
            option.frame = true;
            option.subControls = QStyle::SC_ComboBoxEditField;
            edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        } else {
            QStyleOptionSpinBox option;
            initStyleOption(&option);
            option.rect = trial;
            edit = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
        }
        const int beside = edit.isValid() ? trial.width() - edit.width() : 0;
        return QSize(std::max(qt.width(), field + beside), std::max(qt.height(), minimumSizeHint().height()));
    }

private:
    mutable QString m_widestKey;
    mutable int m_widest = 0;
};

// A whole value typed over the whole text of a box. The editor's own typing
// works part by part: over a whole selection it fits the typed digits into the
// parts it keeps and so stores another value than the one typed. So the keys
// typed over the whole text are kept as typed and read when the box is left
// (Tab, Enter, a click, the focus going elsewhere): a value the box can show
// is taken, anything else is refused with a message and the box keeps its
// value. Escape puts the value back. Typing into one selected part, the arrow
// keys and a locked box's undo are the editor's and the box's as before. It
// watches the keys before the box passes them on, so a window reads a value
// typed over when the box is left.
class TypeOver : public QObject {
public:
    explicit TypeOver(QvDT3* box) : QObject(box), m_box(box) { box->Picker()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: return Key(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress: Leave(true); return false;
        default: return false;
        }
    }

private:
    PickerEdit* Picker() const { return static_cast<PickerEdit*>(m_box->Picker()); }

    // True when the key is used up here.
    bool Key(QKeyEvent* key) {
        if (m_typing) {
            switch (key->key()) {
            case Qt::Key_Escape:
                m_typing = false;
                Picker()->ShowValue();
                Picker()->selectAll();
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (!Leave(false))
                    return true;
                // Tab leaves the box from its last part, Shift+Tab from its first.
                if (key->key() == Qt::Key_Tab)
                    Picker()->setCurrentSectionIndex(Picker()->sectionCount() - 1);
                else if (key->key() == Qt::Key_Backtab)
                    Picker()->setCurrentSectionIndex(0);
                return false;
            default: break;
            }
        }
        if (m_box->Locked())
            return false;  // a locked box undoes every change as it comes
        const QString text = key->text();
        const bool character = text.size() == 1 && text.at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!m_typing) {
            QLineEdit* field = Picker()->Field();
            const QString shown = field ? field->text() : QString();
            if (!character || shown.isEmpty() || field->selectionStart() != 0 ||
                field->selectedText().size() != shown.size())
                return false;
            m_typing = true;
            m_typed.clear();
        }
        switch (key->key()) {
        case Qt::Key_Backspace: m_typed.chop(1); break;
        case Qt::Key_Delete: m_typed.clear(); break;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;  // no parts to move in while typing a whole value
        default:
            if (!character)
                return false;
            m_typed += text;
            break;
        }
        Picker()->ShowText(m_typed);
        return true;
    }

    // True when nothing typed was pending or the typed value was taken; false when
    // it was refused: the message now, or once the focus has moved on.
    bool Leave(bool messageLater) {
        if (!m_typing)
            return true;
        m_typing = false;
        const QDateTime typed = Typed(m_typed);
        PickerEdit* picker = Picker();
        if (typed.isValid() && typed >= picker->minimumDateTime() && typed <= picker->maximumDateTime()) {
            picker->setDateTime(typed);
            picker->ShowValue();
            return true;
        }
        picker->ShowValue();
        const auto refuse = [box = QPointer<QvDT3>(m_box), kind = KindName()] {
            if (box)
                TellInvalidValue(box->window(), kind, box);
        };
        if (messageLater)
            QTimer::singleShot(0, this, refuse);
        else
            refuse();
        return false;
    }

    // The value the text names in the parts the box shows, the other parts kept
    // from the box's value; invalid when it names none.
    QDateTime Typed(const QString& typed) const {
        const QString text = typed.simplified();
        if (text.isEmpty())
            return {};
        const PickerEdit* picker = Picker();
        const QDateTimeEdit::Sections shown = picker->displayedSections();
        const bool dateShown = (shown & QDateTimeEdit::DateSections_Mask) != 0;
        const bool timeShown = (shown & QDateTimeEdit::TimeSections_Mask) != 0;
        QDateTime parsed = QLocale::c().toDateTime(text, picker->displayFormat());
        if (!parsed.isValid() || parsed.date().year() < 100) {
            // The program's other ways of writing one ("4/2/90", "April 2, 1990", "9:30 pm"),
            // as long as the text names the kind of value the box shows.
            parsed = QDateTime();
            static const QRegularExpression monthName(QStringLiteral("[A-Za-z]{3}"));
            static const QRegularExpression timeMark(QStringLiteral(":|\\d\\s*[ap]m?$"),
                                                     QRegularExpression::CaseInsensitiveOption);
            const bool namesDate = text.contains('/') || text.contains('-') || text.contains(monthName);
            const bool namesTime = text.contains(timeMark);
            if ((dateShown && namesDate) || (!dateShown && timeShown && namesTime))
                if (const auto d = vb::ParseDate(text))
                    parsed = d->toQDateTime();
        }
        if (!parsed.isValid())
            return {};
        const QDateTime current = picker->dateTime();
        const auto part = [shown](QDateTimeEdit::Section section, int typedPart, int kept) {
            return (shown & section) != 0 ? typedPart : kept;
        };
        const int year = part(QDateTimeEdit::YearSection, parsed.date().year(), current.date().year());
        const int month = part(QDateTimeEdit::MonthSection, parsed.date().month(), current.date().month());
        const int day = part(QDateTimeEdit::DaySection, parsed.date().day(), current.date().day());
        const QDate date(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
        const bool hours = (shown & (QDateTimeEdit::HourSection | QDateTimeEdit::AmPmSection)) != 0;
        const QTime time(hours ? parsed.time().hour() : current.time().hour(),
                         part(QDateTimeEdit::MinuteSection, parsed.time().minute(), current.time().minute()),
                         part(QDateTimeEdit::SecondSection, parsed.time().second(), current.time().second()));
        return QDateTime(date, time);
    }

    // The value in the user's words, as the refusal names it.
    QString KindName() const {
        const QDateTimeEdit::Sections shown = Picker()->displayedSections();
        if ((shown & QDateTimeEdit::DaySection) != 0)
            return QStringLiteral("Date");
        if ((shown & QDateTimeEdit::MonthSection) != 0)
            return QStringLiteral("Month");
        if ((shown & QDateTimeEdit::YearSection) != 0)
            return QStringLiteral("Year");
        return QStringLiteral("Time");
    }

    QvDT3* m_box;
    bool m_typing = false;
    QString m_typed;
};

const long kCalendarDefaults[5] = {vbWindowBackground, vbButtonText, vbButtonFace, vbButtonText, vbGrayText};
const char* const kCalendarNames[5] = {"CalendarBackColor", "CalendarForeColor", "CalendarTitleBackColor",
                                       "CalendarTitleForeColor", "CalendarTrailingForeColor"};

} // namespace

QvDT3::QvDT3(QWidget* parent) : QvControl(QStringLiteral("qvDT3"), 4, true, parent) {
    for (int i = 0; i < 5; ++i)
        m_calendar[i] = kCalendarDefaults[i];
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("dtCheck"));
    m_check->setChecked(true);
    m_check->hide();
    m_dt = new PickerEdit(this);
    m_dt->setObjectName(QStringLiteral("dt"));
    m_dt->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    m_dt->setCalendarPopup(true);
    m_dt->setContextMenuPolicy(Qt::PreventContextMenu);
    m_dt->setMouseTracking(true);
    m_dt->installEventFilter(this);
    m_dt->setDateTime(vb::Now().toQDateTime());
    ApplyDisplayFormat();
    setFocusProxy(m_dt);
    connect(m_dt, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPickerChange(); });
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_dt->setEnabled(on && isEnabled());
        if (!m_settingChecked)
            OnPickerChange();
    });
    new TypeOver(this);  // after the box's own filter, so it sees the keys first
    // The drop-down calendar is made when it is first opened (eventFilter):
    // a window has many pickers whose calendars are never opened.
    setEdgeRule(true, 1440, 1080);
    resize(TwipsToPixelsX(1815), TwipsToPixelsY(375));
    InitProperties();
    FitToPicker();
}

void QvDT3::InitProperties() {
    QvControl::InitProperties();
    // A new picker holds its container's text colour.
    const QWidget* container = parentWidget();
    m_foreColor = container ? QColorToVbColor(container->palette().color(container->foregroundRole())) : 0;
    m_dt->setFont(AmbientFont());
    setBackColor(AmbientBackColor());
    m_locked = false;
    m_valueText.clear();
}

void QvDT3::ApplyDisplayFormat() {
    m_dt->setDisplayFormat(QtFormat(m_format, m_customFormat));
    m_dt->setCalendarPopup(!m_upDown);
    ApplyCalendarColors();
    // Each part is sized by the platform's editor; the window is asked all the same.
    for (int i = 0; i < m_dt->sectionCount(); ++i) {
        const QString field = SectionField(m_dt->sectionAt(i), m_dt->displayFormat());
        int16_t size = int16_t(m_dt->sectionText(m_dt->sectionAt(i)).size());
        emit FormatSize(field, size);
    }
}

QString QvDT3::CurrentCallbackField() const {
    return SectionField(m_dt->currentSection(), m_dt->displayFormat());
}

QStringList QvDT3::CallbackFields() const {
    QStringList fields;
    for (int i = 0; i < m_dt->sectionCount(); ++i)
        fields << SectionField(m_dt->sectionAt(i), m_dt->displayFormat());
    return fields;
}

QSize QvDT3::minimumSizeHint() const {
    const QSize picker = m_dt->sizeHint();
    const int check = m_checkBox ? m_check->sizeHint().width() : 0;
    return QSize(picker.width() + check + 4, picker.height() + 4);
}

QSize QvDT3::sizeHint() const { return minimumSizeHint().expandedTo(QSize(TwipsToPixelsX(1815), TwipsToPixelsY(375))); }

// A layout that places the control learns its new least size.
void QvDT3::FitToPicker() { updateGeometry(); }

void QvDT3::Layout() {
    // The picker lies 2 px in; a place too low for that and a whole line of its
    // font gives the line the margin above and below first.
    const int inset = std::clamp((height() - m_dt->minimumSizeHint().height()) / 2, 0, 2);
    QRect r = rect().adjusted(2, inset, -2, -inset);
    if (m_checkBox) {
        const int w = m_check->sizeHint().width();
        m_check->setGeometry(r.x(), r.y(), w, r.height());
        r.setLeft(r.x() + w);
    }
    m_dt->setGeometry(r);
    update();
}

void QvDT3::resizeEvent(QResizeEvent*) { Layout(); }

void QvDT3::paintEvent(QPaintEvent*) {
    if (!m_hasFocus)
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

long QvDT3::BackColor() const { return QColorToVbColor(palette().color(QPalette::Window)); }

void QvDT3::setBackColor(long color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, VbColorToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
    ReportChange(QStringLiteral("BackColor"));
}

void QvDT3::setForeColor(long color) {
    m_foreColor = color;
    ReportChange(QStringLiteral("ForeColor"));
}

void QvDT3::setEnabledState(bool on) {
    setEnabled(on);
    m_dt->setEnabled(on && (!m_checkBox || m_check->isChecked()));
    ReportChange(QStringLiteral("Enabled"));
}

QFont QvDT3::Font() const { return m_dt->font(); }

void QvDT3::ApplyFont(const QFont& f, const QString& reportName) {
    m_dt->setFont(f);
    FitToPicker();
    Layout();
    ReportChange(reportName);
}

void QvDT3::SetCalendarColor(int which, long color, const char* name) {
    m_calendar[which] = color;
    ApplyCalendarColors();
    ReportChange(QString::fromLatin1(name));
}

void QvDT3::ApplyCalendarColors() {
    // Not made yet: the colours are given when it is.
    QCalendarWidget* cal = m_calendarPopup ? m_dt->calendarWidget() : nullptr;
    if (!cal)
        return;
    QPalette p = cal->palette();
    p.setColor(QPalette::Base, VbColorToQColor(m_calendar[0]));
    p.setColor(QPalette::Text, VbColorToQColor(m_calendar[1]));
    p.setColor(QPalette::Highlight, VbColorToQColor(m_calendar[2]));
    p.setColor(QPalette::HighlightedText, VbColorToQColor(m_calendar[3]));
    cal->setPalette(p);
    QTextCharFormat header;
    header.setBackground(VbColorToQColor(m_calendar[2]));
    header.setForeground(VbColorToQColor(m_calendar[3]));
    cal->setHeaderTextFormat(header);
}

void QvDT3::setCheckBox(bool on) {
    m_checkBox = on;
    m_check->setVisible(on);
    if (!on) {
        m_settingChecked = true;
        m_check->setChecked(true);
        m_settingChecked = false;
    }
    m_dt->setEnabled(isEnabled() && (!on || m_check->isChecked()));
    FitToPicker();
    Layout();
    ReportChange(QStringLiteral("CheckBox"));
}

void QvDT3::setCustomFormat(const QString& format) {
    m_customFormat = format;
    ApplyDisplayFormat();
    FitToPicker();
    ReportChange(QStringLiteral("CustomFormat"));
}

void QvDT3::setDateFormat(int32_t format) {
    m_format = format;
    ApplyDisplayFormat();
    FitToPicker();
    Layout();
    ReportChange(QStringLiteral("DateFormat"));
}

QString QvDT3::ToolTipText() const { return m_dt->toolTip(); }

void QvDT3::setToolTipText(const QString& text) {
    m_dt->setToolTip(text);
    setContainerToolTipText(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

void QvDT3::setUpDown(bool on) {
    m_upDown = on;
    ApplyDisplayFormat();
    FitToPicker();
    Layout();
    ReportChange(QStringLiteral("UpDown"));
}

vb::Variant QvDT3::Value() const {
    if (m_checkBox && !m_check->isChecked())
        return vb::Variant::null();
    return vb::Variant(vb::Date::fromQDateTime(m_dt->dateTime()));
}

bool QvDT3::GiveToPicker(const vb::Variant& value) {
    if (value.isNull()) {
        if (!m_checkBox)
            return false;  // Null needs the check box
        m_check->setChecked(false);
        return true;
    }
    vb::Date d;
    try {
        d = vb::CDate(value);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return false;  // names no date: the picker keeps its date
    }
    const QDateTime dt = d.toQDateTime();
    if (!dt.isValid())
        return false;
    if (m_checkBox && !m_check->isChecked()) {
        m_settingChecked = true;
        m_check->setChecked(true);
        m_settingChecked = false;
    }
    m_dt->setDateTime(dt);
    return true;
}

void QvDT3::setValue(const vb::Variant& value) {
    const bool wasLocked = m_locked;
    m_locked = false;
    GiveToPicker(value);
    if (!value.isNull()) {
        if (value.varType() == vb::vbString)
            m_valueText = value.toString();
        else
            try {
                m_valueText = vb::FormatDateTime(vb::CDate(value), vb::vbGeneralDate);
            } catch (const std::exception& caught) {
                modFileIO::LogCaught(caught);
            }
    }
    m_locked = wasLocked;
    ReportChange(QStringLiteral("Value"));
}

void QvDT3::setLocked(bool on) {
    m_locked = on;
    ReportChange(QStringLiteral("Locked"));
}

// The picker's change: passed on, or undone while Locked (the undo's own change report is ignored).
void QvDT3::OnPickerChange() {
    if (m_undoing)
        return;
    if (!m_locked) {
        // The user's pick is the value from now on: what a lock holds and what is read back.
        if (!m_checkBox || m_check->isChecked())
            m_valueText = vb::FormatDateTime(vb::Date::fromQDateTime(m_dt->dateTime()), vb::vbGeneralDate);
        emit Change();
    } else {
        if (m_valueText.trimmed().isEmpty())
            m_valueText = vb::FormatDateTime(vb::Now(), vb::vbGeneralDate);
        m_undoing = true;
        GiveToPicker(vb::Variant(m_valueText));
        m_undoing = false;
    }
    update();
}

bool QvDT3::eventFilter(QObject* watched, QEvent* event) {
    if (m_calendarPopup && watched == m_calendarPopup && watched != window()) {
        if (event->type() == QEvent::Show)
            emit DropDown();
        else if (event->type() == QEvent::Hide)
            update();
        return false;
    }
    if (watched != m_dt)
        return QvControl::eventFilter(watched, event);
    // A press (of the mouse, or of a key that opens the drop-down) comes before
    // the drop-down calendar opens: it is made here, with its colours.
    if (!m_calendarPopup && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        if (QCalendarWidget* cal = m_dt->calendarWidget()) {
            m_calendarPopup = cal->window();
            m_calendarPopup->installEventFilter(this);
            ApplyCalendarColors();
        }
    switch (event->type()) {
    case QEvent::FocusIn:
        m_hasFocus = true;
        update();
        return false;
    case QEvent::FocusOut:
        m_hasFocus = false;
        update();
        return false;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ForwardInnerKey(m_dt, ke, false))
            return true;
        if (m_forwardingKey)
            return false;
        const vb::Date before = vb::Date::fromQDateTime(m_dt->dateTime());
        vb::Date answer = before;
        emit CallbackKeyDown(VbKeyCode(ke->key()), VbShift(ke->modifiers()), CurrentCallbackField(), answer);
        update();
        if (answer.serial() != before.serial()) {
            m_dt->setDateTime(answer.toQDateTime());
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->isAutoRepeat())
            return false;
        int16_t code = VbKeyCode(ke->key()), shift = VbShift(ke->modifiers());
        emit KeyUp(code, shift);
        if (code == vbKeyApps && ShowWhatsThisMenu())
            OpenWhatsThisMenu(AppsKeyMenuPos());
        if (code == vbKeyEscape || code == vbKeyReturn)
            update();
        return false;
    }
    case QEvent::MouseButtonPress:
        ForwardInnerMouse(m_dt, static_cast<QMouseEvent*>(event));
        update();
        return false;
    case QEvent::MouseMove:
        ForwardInnerMouse(m_dt, static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            if (ShowWhatsThisMenu())
                OpenWhatsThisMenu(m_dt->mapTo(this, me->position().toPoint()));
            else
                ForwardInnerMouse(m_dt, me);
        } else if (me->button() == Qt::LeftButton) {
            emit Click();
            update();
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        update();
        return false;
    default:
        return false;
    }
}

void QvDT3::ReadProperties(const PropertyBag& bag) {
    setBackColor(bag.ReadProperty("BackColor", qlonglong(AmbientBackColor())).toLongLong());
    m_foreColor = bag.ReadProperty("ForeColor", 0).toLongLong();
    setEnabledState(bag.ReadProperty("Enabled", true).toBool());
    m_dt->setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
    for (int i = 0; i < 5; ++i)
        m_calendar[i] = bag.ReadProperty(kCalendarNames[i], qlonglong(kCalendarDefaults[i])).toLongLong();
    m_checkBox = bag.ReadProperty("CheckBox", false).toBool();
    m_check->setVisible(m_checkBox);
    m_customFormat = bag.ReadProperty("CustomFormat", QString()).toString();
    m_format = bag.ReadProperty("DateFormat", 1).toInt();
    ApplyDisplayFormat();
    setToolTipText(bag.ReadProperty("ToolTipText", QString()).toString());
    m_upDown = bag.ReadProperty("UpDown", false).toBool();
    ApplyDisplayFormat();
    const QVariant v = bag.ReadProperty("Value", vb::Now().toQDateTime());
    m_undoing = true;  // loading is no user's change
    if (v.isNull() && m_checkBox)
        m_check->setChecked(false);
    else
        m_dt->setDateTime(v.toDateTime());
    m_undoing = false;
    m_locked = bag.ReadProperty("Locked", false).toBool();
    ReadSkeleton(bag, false);
    FitToPicker();
    Layout();
}

void QvDT3::WriteProperties(PropertyBag& bag) const {
    const QFont ambient = AmbientFont();
    const QFont f = m_dt->font();
    bag.WriteProperty("BackColor", qlonglong(BackColor()), qlonglong(AmbientBackColor()));
    bag.WriteProperty("ForeColor", qlonglong(m_foreColor), 0);
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("Font", f, ambient);
    for (int i = 0; i < 5; ++i)
        bag.WriteProperty(kCalendarNames[i], qlonglong(m_calendar[i]), qlonglong(kCalendarDefaults[i]));
    bag.WriteProperty("CheckBox", m_checkBox, false);
    bag.WriteProperty("CustomFormat", m_customFormat, QString());
    WriteFontEntries(bag, f);
    bag.WriteProperty("DateFormat", m_format, 1);
    bag.WriteProperty("ToolTipText", ContainerToolTipText(), QString());
    bag.WriteProperty("UpDown", m_upDown, false);
    const QVariant value = (m_checkBox && !m_check->isChecked()) ? QVariant() : QVariant(m_dt->dateTime());
    bag.WriteProperty("Value", value, vb::Now().toQDateTime());
    bag.WriteProperty("Locked", m_locked, false);
    WriteSkeleton(bag, false);
}
