#include "controls/qvdt3.h"
#include "controls/tabkeys.h"

#include "controls/qvcalendar.h"
#include "controls/refusalmsg.h"
#include "core/errorlog.h"
#include "platform/datetyping.h"
#include "platform/format.h"
#include "platform/vbdate.h"

#include <QCalendarWidget>
#include <QHash>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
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
    // The caret goes to caret, and what lies between anchor and caret is selected.
    void ShowText(const QString& text, int anchor = -1, int caret = -1) {
        QLineEdit* field = lineEdit();
        const QSignalBlocker quiet(field);
        const QValidator* validator = field->validator();
        field->setValidator(nullptr);
        field->setText(text);
        if (caret < 0)
            anchor = caret = int(text.size());
        if (anchor != caret)
            field->setSelection(anchor, caret - anchor);
        else
            field->setCursorPosition(caret);
        field->setValidator(validator);
    }
    // Shows the value again in place of whatever was typed.
    void ShowValue() { ShowText(textFromDateTime(dateTime())); }

    // Opens the drop-down calendar as a press on its arrow does: the editor has
    // no call of its own for it, and this way the calendar is placed, dated and
    // closed again as the mouse's is.
    void OpenCalendar() {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QDateTimeEdit::mousePressEvent(&press);
    }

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

} // namespace

// What a person types into a box, kept as typed (vb::DateTyping, which also
// reads the value). The editor's own typing works part by part and fits the
// digits into the parts it keeps, so a whole date typed from its first part
// became another date. The text is read when the typing ends: at Tab, Enter,
// any key or shortcut that is not typing (an access key, a function key, a
// menu's key), a mouse press anywhere, or the focus going elsewhere; so a
// button run by any of them reads the value typed. A value the box can show is
// taken; anything else is refused with the kind's message and the box keeps
// its value. Escape puts the value back. Up and Down before typing and a
// locked box's undo are the editor's and the box's as before. As the
// platform's picker: a click or a double-click selects the part under the
// mouse, Left and Right go to the part before and after, and Tab and
// Shift+Tab leave the box. It watches the keys before the box passes them on
// to the window.
class QvDT3::Typing : public QObject {
public:
    // The picker and its text are kept apart from the box: their last events,
    // as the box is destroyed, reach the watch when the box is no longer whole.
    explicit Typing(QvDT3* box)
        : QObject(box), m_box(box), m_picker(static_cast<PickerEdit*>(box->Picker())), m_field(m_picker->Field()),
          m_presses(this) {
        m_picker->installEventFilter(this);
        if (m_field)
            m_field->installEventFilter(this);  // the clicks on the text
    }
    bool Active() const { return m_typing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_picker) {
            // A click leaves the caret where it fell (a drag, its selection):
            // the part it fell in is selected, as the platform's picker does.
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_typing)
                SelectPartOfField();
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress: return Key(static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride: return Override(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut: {
            const bool byPress = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            if (!Leave(true) && byPress)
                m_refusedByPress = true;  // the press that moved the focus is not the button's
            return false;
        }
        default: return false;
        }
    }

private:
    // Watches the presses of the mouse anywhere while the box is typed in: the
    // typed value is read before the press reaches its control, and a refused
    // one keeps the press from it.
    class PressWatch : public QObject {
    public:
        explicit PressWatch(Typing* owner) : m_owner(owner) {}
        void Arm() {
            if (!m_armed && qApp)
                qApp->installEventFilter(this);
            m_armed = true;
        }
        void Disarm() {
            if (m_armed && qApp)
                qApp->removeEventFilter(this);
            m_armed = false;
        }
        ~PressWatch() override { Disarm(); }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if ((event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) ||
                !watched->isWidgetType())
                return false;
            return m_owner->Press();
        }

    private:
        Typing* m_owner;
        bool m_armed = false;
    };

    PickerEdit* Picker() const { return m_picker; }

    // True when the press is kept from its control.
    bool Press() {
        bool keep = false;
        if (m_typing)
            keep = !Leave(true);
        else if (m_refusedByPress)
            keep = true;
        m_refusedByPress = false;
        m_presses.Disarm();
        return keep;
    }

    static bool ModifierOnly(const QKeyEvent* key) {
        switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_unknown: return true;
        default: return false;
        }
    }
    static bool Command(const QKeyEvent* key) {
        return (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    }
    // A printable character typed without Ctrl, Alt or Meta.
    static bool Character(const QKeyEvent* key) {
        const QString text = key->text();
        return text.size() == 1 && text.at(0).isPrint() && !Command(key);
    }
    static bool Erase(const QKeyEvent* key) {
        return (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) && !Command(key);
    }
    // The keys that edit the text while it is typed.
    static bool Edits(const QKeyEvent* key) {
        if (Character(key) || Erase(key) || key->matches(QKeySequence::SelectAll))
            return true;
        if (Command(key))
            return false;
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
        }
    }

    // A key that may be a shortcut: while typing, the typing keys are the box's;
    // any other ends the typing first, and a refused value keeps the shortcut
    // from running.
    bool Override(QKeyEvent* key) {
        if (!m_typing || ModifierOnly(key))
            return false;
        if (Edits(key)) {
            key->accept();
            return true;
        }
        if (Leave(false))
            return false;
        key->accept();
        m_swallowKey = key->key();
        return true;
    }

    // True when the key is used up here.
    bool Key(QKeyEvent* key) {
        if (m_swallowKey) {
            const bool same = key->key() == m_swallowKey;
            m_swallowKey = 0;
            if (same)
                return true;
        }
        if (ModifierOnly(key))
            return false;
        if (!m_typing) {
            if (!Command(key) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                LeaveByTab(key);
                return false;
            }
            if (!Command(key) && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) &&
                !(key->modifiers() & Qt::ShiftModifier)) {
                const int index = Picker()->currentSectionIndex() + (key->key() == Qt::Key_Right ? 1 : -1);
                SelectSection(std::clamp(index, 0, std::max(0, Picker()->sectionCount() - 1)));
                return true;
            }
            if (m_box->Locked())
                return false;  // a locked box undoes every change as it comes
            if (!(Character(key) || Erase(key)) || !Start())
                return false;
        }
        if (!Edits(key)) {
            // Any other key ends the typing before it goes on.
            return !Leave(false);
        }
        if (key->matches(QKeySequence::SelectAll)) {
            m_typed.SelectAll();
            Show();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Escape:
            SetTyping(false);
            m_presses.Disarm();
            Picker()->ShowValue();
            Picker()->selectAll();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The typed value is checked first: a refused one keeps the focus here.
            if (!Leave(false) || modControls::FocusNextControl(Picker(), !Back(key)))
                return true;
            LeaveByTab(key);
            return false;
        case Qt::Key_Backspace: m_typed.EraseBack(); break;
        case Qt::Key_Delete: m_typed.EraseForward(); break;
        case Qt::Key_Left: m_typed.PartBefore(); break;
        case Qt::Key_Right: m_typed.PartAfter(); break;
        case Qt::Key_Home: m_typed.Home(); break;
        case Qt::Key_End: m_typed.End(); break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;  // no part to step while a value is being typed
        default: m_typed.Type(key->text().at(0)); break;
        }
        Show();
        return true;
    }

    bool Start() {
        QLineEdit* field = Picker()->Field();
        if (!field || field->text().isEmpty())
            return false;
        int anchor = field->cursorPosition(), caret = anchor;
        if (field->hasSelectedText()) {
            anchor = field->selectionStart();
            caret = anchor + int(field->selectedText().size());
        }
        m_typed.Begin(field->text(), anchor, caret);
        SetTyping(true);
        m_refusedByPress = false;
        m_presses.Arm();
        return true;
    }

    // While a value is typed, Escape puts it back: a module window's Escape
    // waits (it reads this property of the focus widget and its parents).
    void SetTyping(bool on) {
        m_typing = on;
        Picker()->setProperty("quorvOwnsEscape", on);
        Picker()->setProperty(modControls::kOwnsTabProperty, on);
    }

    // Tab and Shift+Tab leave the box whatever part they start from: the editor
    // goes from its last part to the next control, from its first to the one before.
    static bool Back(const QKeyEvent* key) {
        return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    }
    void LeaveByTab(const QKeyEvent* key) {
        Picker()->setCurrentSectionIndex(Back(key) ? 0 : std::max(0, Picker()->sectionCount() - 1));
    }

    // The part of the shown text that the caret (or a selection within one part) lies in, selected.
    void SelectPartOfField() {
        QLineEdit* field = Picker()->Field();
        if (!field || field->text().isEmpty() || Picker()->sectionCount() <= 0)
            return;
        const QString text = field->text();
        int from = field->cursorPosition(), to = from;
        if (field->hasSelectedText()) {
            from = field->selectionStart();
            to = from + int(field->selectedText().size());
        }
        const int part = vb::DateTextPartAt(text, from);
        if (part != vb::DateTextPartAt(text, std::max(from, to - 1)) && to > from)
            return;  // a selection over several parts is the user's
        SelectSection(std::clamp(part, 0, Picker()->sectionCount() - 1));
    }

    void Show() { Picker()->ShowText(m_typed.Text(), m_typed.Anchor(), m_typed.Caret()); }

    // The part becomes the current one, its text selected.
    void SelectSection(int index) {
        Picker()->setCurrentSectionIndex(index);
        Picker()->setSelectedSection(Picker()->sectionAt(index));
    }

    // The box as the typing rules read it.
    vb::DateBox Box() const {
        const PickerEdit* picker = Picker();
        vb::DateBox box;
        box.format = picker->displayFormat();
        for (int i = 0; i < picker->sectionCount(); ++i)
            box.parts.append(PartOf(picker->sectionAt(i)));
        box.value = picker->dateTime();
        box.least = picker->minimumDateTime();
        box.most = picker->maximumDateTime();
        return box;
    }
    static vb::DateBoxPart PartOf(QDateTimeEdit::Section section) {
        switch (section) {
        case QDateTimeEdit::DaySection: return vb::DateBoxPart::Day;
        case QDateTimeEdit::MonthSection: return vb::DateBoxPart::Month;
        case QDateTimeEdit::YearSection: return vb::DateBoxPart::Year;
        case QDateTimeEdit::HourSection: return vb::DateBoxPart::Hour;
        case QDateTimeEdit::MinuteSection: return vb::DateBoxPart::Minute;
        case QDateTimeEdit::SecondSection: return vb::DateBoxPart::Second;
        case QDateTimeEdit::MSecSection: return vb::DateBoxPart::MSec;
        case QDateTimeEdit::AmPmSection: return vb::DateBoxPart::AmPm;
        default: return vb::DateBoxPart::Day;  // none other is shown
        }
    }

    // True when nothing typed was pending or the typed value was taken; false when
    // it was refused: the message now, or once the focus has moved on; or when
    // the window's Change answered the value by putting another in its place (a
    // span that ends before it starts, told and set back): the key or press that
    // ended the typing has then done its part and goes no further.
    bool Leave(bool messageLater) {
        if (!m_typing)
            return true;
        SetTyping(false);
        if (!m_refusedByPress)
            m_presses.Disarm();
        PickerEdit* picker = Picker();
        const vb::DateBox shown = Box();
        const int last = std::max(0, picker->sectionCount() - 1);
        if (const QDateTime typed = m_typed.Value(shown); typed.isValid()) {
            // The box shows its value with the part typed in selected, as after Tab to it:
            // a command that leaves it the focus finds it ready for the next value.
            const int setBefore = m_box->m_valuesSet;
            picker->setDateTime(typed);
            picker->ShowValue();
            SelectSection(std::clamp(m_typed.PartTypedIn(), 0, last));
            return m_box->m_valuesSet == setBefore;
        }
        // Refused: the box is as it was when the typing began, its selection too.
        picker->ShowValue();
        SelectSection(std::clamp(m_typed.PartAtStart(), 0, last));
        if (m_typed.BeganOverAll())
            picker->selectAll();
        const auto refuse = [box = QPointer<QvDT3>(m_box), kind = shown.KindName()] {
            if (box)
                TellInvalidValue(box->window(), kind, box);
        };
        if (messageLater) {
            m_presses.Arm();  // the press that ended the typing, if one did, is kept from its control
            QTimer::singleShot(0, this, refuse);
        } else {
            refuse();
        }
        return false;
    }

    QvDT3* m_box;
    PickerEdit* m_picker;
    QLineEdit* m_field;
    PressWatch m_presses;
    bool m_typing = false;
    bool m_refusedByPress = false;
    int m_swallowKey = 0;  // the press of a key whose shortcut a refusal kept
    vb::DateTyping m_typed;
};

namespace {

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
    static_cast<PickerEdit*>(m_dt)->Field()->installEventFilter(this);
    m_dt->setDateTime(vb::Now().toQDateTime());
    ApplyDisplayFormat();
    setFocusProxy(m_dt);
    connect(m_dt, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPickerChange(); });
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_dt->setEnabled(on && isEnabled());
        if (!m_settingChecked)
            OnPickerChange();
    });
    m_typing = new Typing(this);  // after the box's own filter, so it sees the keys first
    // The drop-down calendar is made when it is first opened (eventFilter):
    // a window has many pickers whose calendars are never opened.
    setEdgeRule(true, 1440, 1080);
    resize(TwipsToPixelsX(1815), TwipsToPixelsY(375));
    InitProperties();
    FitToPicker();
}

// The drop-down calendar may be mid-date when the field goes.
QvDT3::~QvDT3() {
    modControls::EndTypedDates(m_dt);
}

bool QvDT3::ValueBeingTyped() const { return m_typing && m_typing->Active(); }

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
    // The calendar's own red for Saturday and Sunday would stand on the heading band
    // in place of its text colour (a red band hides them): every day is drawn alike.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        cal->setWeekdayTextFormat(day, QTextCharFormat());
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
    // Left blank for a stored value that could not be read (modValidation::ShowAsUnread):
    // it stands on its least date, shown as no text, until a date is picked, typed or set.
    if (property("Blank").toBool() && m_dt->dateTime() == m_dt->minimumDateTime())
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
    ++m_valuesSet;
    setProperty("Blank", QVariant());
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
    if (m_calendarPopup && event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        (watched == m_calendarPopup || m_calendarPopup->isAncestorOf(static_cast<QWidget*>(watched)))) {
        // Alt+Up closes the open calendar with the day it shows, as Alt+Down opened it;
        // Esc closes it with the date the picker had then (the arrows move the date as they go).
        const auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = ke->modifiers() & ~Qt::KeypadModifier;
        const bool altUp = ke->key() == Qt::Key_Up && modifiers == Qt::AltModifier;
        const bool escape = ke->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
        if (!altUp && !escape)
            return false;
        m_calendarPopup->close();
        if (escape && m_dateAtDropDown.isValid() && m_dt->dateTime() != m_dateAtDropDown)
            m_dt->setDateTime(m_dateAtDropDown);
        return true;
    }
    if (m_calendarPopup && watched == m_calendarPopup && watched != window()) {
        if (event->type() == QEvent::Show) {
            m_dateAtDropDown = m_dt->dateTime();
            emit DropDown();
        } else if (event->type() == QEvent::Hide)
            update();
        return false;
    }
    // Over the date's text the picker's field takes the mouse: the right button's
    // release there is the picker's, as over the rest of it.
    if (QLineEdit* field = static_cast<PickerEdit*>(m_dt)->Field(); watched == field) {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::RightButton)
            return false;
        QMouseEvent onPicker(QEvent::MouseButtonRelease, field->mapTo(m_dt, me->position().toPoint()),
                             me->globalPosition(), me->button(), me->buttons(), me->modifiers());
        eventFilter(m_dt, &onPicker);
        return true;
    }
    if (watched != m_dt)
        return QvControl::eventFilter(watched, event);
    // A press (of the mouse, or of a key that opens the drop-down) comes before
    // the drop-down calendar opens: it is made here, with its colours.
    if (!m_calendarPopup && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        if (QCalendarWidget* cal = m_dt->calendarWidget()) {
            m_calendarPopup = cal->window();
            m_calendarPopup->installEventFilter(this);
            // Alt+Up is read before the part of the calendar that has the focus takes it as Up.
            for (QWidget* part : m_calendarPopup->findChildren<QWidget*>())
                part->installEventFilter(this);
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
        // Alt+Down opens the calendar of a picker that drops one down (a locked one too:
        // it still shows its month); a picker with spin buttons steps its part by it.
        if (ke->key() == Qt::Key_Down && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
            m_dt->calendarPopup()) {
            static_cast<PickerEdit*>(m_dt)->OpenCalendar();
            update();
            return true;
        }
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
        if (ke->isAutoRepeat() || !PressedIn(ke, this))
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
