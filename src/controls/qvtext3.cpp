/*
 * Wraps a QLineEdit and a QPlainTextEdit as a single-line and a multi-line text control, over a
 * shared base part that holds the length limit, alignment and stored entries. Input passes the
 * controls' event filters on its way to the inner box, and the box's textChanged signal then leads
 * to Change. The length limit binds the user only: the single-line box checks it in a validator
 * that m_byCode switches off, the multi-line box in its key filter and paste handler. When a
 * design is read, the text goes in before the selection that refers to it. Both destructors cut
 * the inner box's callbacks and filters first, since the box outlives their part of the object.
 */
#include "controls/qvtext3.h"

#include "core/validation.h"
#include "core/errorlog.h"
#include "platform/format.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <functional>
#include <limits>

using namespace modControls;

namespace {

// The font both inner boxes start with, until ApplyFont hands them another.
QFont DesignFont() {
    return QFont(QStringLiteral("Verdana"), 8);
}

// The mouse and click events both boxes raise from their inner box.
bool ForwardMouse(QvControl* self, QWidget* inner, QEvent* event, const std::function<int16_t(QMouseEvent*)>& fwd,
                  const std::function<void()>& click, const std::function<void()>& dblClick) {
    // The result of fwd is dropped and the function returns false, so the inner box still handles
    // the mouse event itself, placing the caret or extending the selection.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        fwd(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        fwd(m);
        // A click counts only for the left button released inside the box, so dragging out before
        // letting go raises none. Qt sends press, release, double-click, release for a double
        // click, which gives Click, DblClick, Click here.
        if (m->button() == Qt::LeftButton && inner->rect().contains(m->position().toPoint()))
            click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        dblClick();
        break;
    default:
        break;
    }
    (void)self;
    return false;
}

// Inner boxes that report focus changes after their own handling, which would
// otherwise move the caret over the selection made for the window.
template <class Base> class FocusReporting : public Base {
public:
    FocusReporting(QWidget* parent, std::function<void(bool)> after) : Base(parent), m_after(std::move(after)) {}
    // The owner is going: a focus change while it is destroyed reports to no one.
    void Disarm() { m_after = nullptr; }

protected:
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        // Empty once Disarm has run; calling an empty std::function would throw.
        if (m_after)
            m_after(true);
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        if (m_after)
            m_after(false);
    }

private:
    std::function<void(bool)> m_after;
};

// The length limit of the single-line box, applied to what the user types,
// pastes or drops only. A change made by code passes whole, and a text already
// longer than the limit can still be edited; only the growth past the limit is
// taken back out of what was just inserted (the characters before the caret).
class UserLengthLimit : public QValidator {
public:
    UserLengthLimit(QObject* parent, std::function<int()> limit, std::function<bool()> byCode,
                    std::function<QString()> before)
        : QValidator(parent), m_limit(std::move(limit)), m_byCode(std::move(byCode)), m_before(std::move(before)) {}

    // Runs inside QLineEdit on each change, before textChanged, with the text as it would become
    // and the caret behind the inserted part. It always answers Acceptable and shortens input in
    // place, so an overlong paste is kept in part instead of being refused as a whole.
    State validate(QString& input, int& pos) const override {
        const int limit = m_limit();
        if (limit <= 0 || m_byCode())
            return Acceptable;
        // A text that code made longer than the limit may keep its length but not grow: with limit
        // 5 and 8 characters present, 8 are allowed.
        const int allowed = qMax(limit, int(m_before().size()));
        const int excess = int(input.size()) - allowed;
        if (excess > 0) {
            // Example: limit 5, "abcd" with "xyz" pasted after "ab" gives "abxyzcd" with pos 5.
            // The excess is 2, so the characters at 3 and 4 go, leaving "abxcd" with the caret at
            // 3. The text behind the caret is never touched.
            const int from = qMax(0, pos - excess);
            input.remove(from, pos - from);
            pos = from;
        }
        return Acceptable;
    }

private:
    std::function<int()> m_limit;
    std::function<bool()> m_byCode;
    std::function<QString()> m_before;
};

// The multi-line box's inner box: a paste or a drop is cut to the room the
// length limit leaves (a selection being replaced makes room).
class LimitedPlainTextEdit : public QPlainTextEdit {
public:
    explicit LimitedPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}
    // Asked at each paste, so a later change of MaxLength counts at once. Unset or not above 0
    // means no limit.
    std::function<int()> limit;

protected:
    void insertFromMimeData(const QMimeData* source) override {
        const int max = limit ? limit() : 0;
        // With no limit, a read-only box or data without text there is nothing to cut, and the
        // standard handling decides.
        if (max <= 0 || isReadOnly() || !source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QTextCursor c = textCursor();
        // The selection is about to be replaced and does not count. With limit 10, 9 characters
        // and 3 of them selected, 6 are kept and 4 may come in.
        const int kept = int(toPlainText().size()) - (c.selectionEnd() - c.selectionStart());
        const int room = max - kept;
        // Without room nothing is inserted and the selection stays, rather than being deleted for
        // an empty paste.
        if (room <= 0)
            return;
        // insertText replaces the selection of this cursor copy; setTextCursor then puts the box's
        // caret behind the inserted text.
        c.insertText(source->text().left(room));
        setTextCursor(c);
        ensureCursorVisible();
    }
};

} // namespace

// ================================================================ both boxes

void QvTextControl::SetBoxColors(QWidget* box, long enabledBack) {
    SetInnerColors(box, vbButtonText, enabledBack);
    // Disabled by its own Enabled or with its container, the box shows the button face.
    QPalette p = box->palette();
    // Only the Disabled colour group is changed, on the palette SetInnerColors left behind. Qt
    // picks the group by the box's effective state, so a container being disabled or enabled needs
    // no call here.
    p.setColor(QPalette::Disabled, QPalette::Base, VbColorToQColor(vbButtonFace));
    box->setPalette(p);
}

void QvTextControl::InitProperties() {
    QvControl::InitProperties();
    setBackColor(AmbientBackColor());
    m_foreColor = 0;
}

// A negative length becomes 0, which means no limit. The present text is not cut; both inner boxes
// ask for m_maxLength as input arrives, so the new limit holds from the next edit.
void QvTextControl::setMaxLength(int length) {
    m_maxLength = qMax(0, length);
    ReportChange(QStringLiteral("MaxLength"));
}

// Same clamp as setMaxLength, but without reporting a change, since the value comes from the
// stored design.
void QvTextControl::ReadMaxLength(const PropertyBag& bag) {
    m_maxLength = qMax(0, bag.ReadProperty("MaxLength", 0).toInt());
}

void QvTextControl::setAlignment(int16_t a) {
    m_alignment = a;
    ApplyAlignment();
    ReportChange(QStringLiteral("Alignment"));
}

// The caller passes enabled because the two boxes keep it in different places: QvText3 on the
// control itself, the multi-line box on its inner box only.
void QvTextControl::WriteEditEntries(PropertyBag& bag, bool enabled) const {
    const QFont f = Font();
    bag.WriteProperty("Enabled", enabled, true);
    bag.WriteProperty("Font", f, AmbientFont());
    WriteFontEntries(bag, f);
    bag.WriteProperty("Locked", Locked(), false);
    bag.WriteProperty("MaxLength", m_maxLength, 0);
}

void QvTextControl::WriteContentEntries(PropertyBag& bag) const {
    bag.WriteProperty("SelLength", SelLength(), 0);
    bag.WriteProperty("SelStart", SelStart(), 0);
    bag.WriteProperty("SelText", SelText(), QString());
    bag.WriteProperty("Text", Text(), QString());
    bag.WriteProperty("ToolTipText", ToolTipText(), QString());
}

void QvTextControl::WriteTailEntries(PropertyBag& bag) const {
    bag.WriteProperty("ForeColor", qlonglong(m_foreColor), qlonglong(0));
    bag.WriteProperty("Alignment", m_alignment, int16_t(0));
    WriteSkeleton(bag, false);
}

// ================================================================ qvText3

QvText3::QvText3(QWidget* parent) : QvTextControl(QStringLiteral("qvText3"), 14, false, parent) {
    m_txt = new FocusReporting<QLineEdit>(this, [this](bool gained) { SelectOnFocus(gained); });
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setFont(DesignFont());
    // The inner box never cuts text itself: the held MaxLength limits the user only.
    m_txt->setMaxLength(std::numeric_limits<int>::max());
    // The validator reads the limit, the code marker and the last text through callbacks, so it
    // need not be replaced when they change. m_lastText is still the text before the edit at that
    // moment, because OnTextChanged updates it only after the validator has run.
    m_txt->setValidator(new UserLengthLimit(
        m_txt, [this] { return m_maxLength; }, [this] { return m_byCode > 0; }, [this] { return m_lastText; }));
    connect(m_txt, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
    SetInner(m_txt);
    setFocusPolicy(Qt::StrongFocus);
    // Four pixels more than the inner box, which Layout places 2 pixels in from the top and left.
    resize(TwipsToPixelsX(1800), m_txt->sizeHint().height() + 4);
    // Comes last because it colours m_txt, which must exist by then.
    InitProperties();
}

// The inner box outlives this part of the object: destroying the surface takes
// the focus from it, which must reach none of this object's handlers.
QvText3::~QvText3() {
    static_cast<FocusReporting<QLineEdit>*>(m_txt)->Disarm();
    // The length limit reads this object's fields; the box checks it when it loses the focus.
    m_txt->setValidator(nullptr);
    m_txt->removeEventFilter(this);
    disconnect(m_txt, nullptr, this, nullptr);
}

void QvText3::InitProperties() {
    QvTextControl::InitProperties();
    m_formatText.clear();
    SetBoxColors(m_txt, vbWindowBackground);
}

QString QvText3::Text() const {
    return m_txt->text();
}

void QvText3::setText(const QString& text) {
    // An equal text causes no textChanged and so no Change, yet the property is still reported as
    // set.
    if (text != m_txt->text()) {
        // A counter rather than a flag: formatting in OnTextChanged raises and lowers it again
        // within this call, and a flag would be cleared too early.
        ++m_byCode;
        m_txt->setText(text); // raises the change handling through textChanged
        --m_byCode;
    }
    ReportChange(QStringLiteral("Text"));
}

// After each change: format once (a nested run for the formatted text raises its own
// Change), show the text as the tip unless it is a password, then raise Change.
void QvText3::OnTextChanged() {
    if (!m_formatting && !m_reading && !modValidation::IsBlank(m_formatText)) {
        QString formatted;
        bool ok = true;
        try {
            formatted = vb::Format(vb::Variant(m_txt->text()), m_formatText);
        } catch (...) {
            // A text the format cannot take is logged and stays as entered; Change is still raised
            // below.
            modFileIO::LogCaught();
            ok = false;
        }
        if (ok && formatted != m_txt->text()) {
            // Setting the text moves the caret to its end, so its index is put back, cut to the
            // new length. If the format turns a typed "3" into "3.00", the caret stays at 1, right
            // behind the 3.
            const int cursor = m_txt->cursorPosition();
            m_formatting = true;
            ++m_byCode;
            m_txt->setText(formatted);
            --m_byCode;
            m_formatting = false;
            m_txt->setCursorPosition(qMin(cursor, int(formatted.size())));
        }
    }
    // Kept after changes by code too: it is the text the next length check compares with, and
    // without it a long text set by code would be cut at the user's first edit.
    m_lastText = m_txt->text();
    if (!Secret())
        m_txt->setToolTip(m_txt->text());
    emit Change();
}

int QvText3::SelStart() const {
    // QLineEdit gives -1 as the selection start when nothing is selected, so the caret position
    // stands in.
    return m_txt->hasSelectedText() ? m_txt->selectionStart() : m_txt->cursorPosition();
}

void QvText3::setSelStart(int start) {
    // Moving the caret drops the selection, so SelStart must be set before SelLength.
    m_txt->setCursorPosition(qBound(0, start, int(m_txt->text().size())));
    ReportChange(QStringLiteral("SelStart"));
}

int QvText3::SelLength() const {
    return int(m_txt->selectedText().size());
}

void QvText3::setSelLength(int length) {
    const int start = SelStart();
    // Measured from SelStart and cut to the text: with 10 characters, start 7 and length 5, 3 are
    // selected. A negative length selects nothing.
    m_txt->setSelection(start, qBound(0, length, int(m_txt->text().size()) - start));
    ReportChange(QStringLiteral("SelLength"));
}

QString QvText3::SelText() const {
    return m_txt->selectedText();
}

void QvText3::setSelText(const QString& text) {
    // insert replaces the selection, or adds at the caret without one. Counted as a change by
    // code, it may pass MaxLength.
    ++m_byCode;
    m_txt->insert(text);
    --m_byCode;
    ReportChange(QStringLiteral("SelText"));
}


bool QvText3::Locked() const {
    return m_txt->isReadOnly();
}

void QvText3::setLocked(bool on) {
    m_txt->setReadOnly(on);
    ReportChange(QStringLiteral("Locked"));
}

void QvText3::setPasswordChar(const QString& ch) {
    // Only the first character counts; an empty string goes back to showing the text.
    m_passwordChar = ch.left(1);
    if (m_passwordChar.isEmpty()) {
        m_txt->setEchoMode(QLineEdit::Normal);
        m_txt->setStyleSheet(QString());
    } else {
        m_txt->setEchoMode(QLineEdit::Password);
        // The style sheet property takes the character's Unicode number, so "*" goes in as 42.
        m_txt->setStyleSheet(
            QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(m_passwordChar.at(0).unicode()));
    }
    ApplyTextTip();
    ReportChange(QStringLiteral("PasswordChar"));
}

void QvText3::setSecret(bool on) {
    // Affects the tip here, not the echo mode, which setPasswordChar governs.
    m_secret = on;
    ApplyTextTip();
}

// The text as the tip, or for a passcode no tip taken from the text.
void QvText3::ApplyTextTip() {
    // A tip that differs from the text, such as one stored with the design, is left alone.
    if (!Secret())
        m_txt->setToolTip(m_txt->text());
    else if (m_txt->toolTip() == m_txt->text())
        m_txt->setToolTip(QString());
}

void QvText3::ApplyAlignment() {
    m_txt->setAlignment(HorizontalAlignment(m_alignment) | Qt::AlignVCenter);
}

void QvText3::setFormatText(const QString& format) {
    // The text present is not reformatted; the format first applies at the next change.
    m_formatText = format;
    ReportChange(QStringLiteral("FormatText"));
}

void QvText3::setEnabledState(bool on) {
    setEnabled(on);
    m_txt->setEnabled(on);
    SetBoxColors(m_txt, vbWindowBackground);
    ReportChange(QStringLiteral("Enabled"));
}

void QvText3::ApplyFont(const QFont& f, const QString& reportName) {
    m_txt->setFont(f);
    // The inner box takes its height from its size hint, which depends on the font.
    Layout();
    ReportChange(reportName);
}

void QvText3::SelectOnFocus(bool gained) {
    if (gained) {
        if (!m_txt->text().isEmpty())
            m_txt->setSelection(0, int(m_txt->text().size()));
    } else {
        // Without the focus the box shows the beginning of a long text, and SelStart and SelLength
        // read 0 from then on.
        m_txt->deselect();
        m_txt->setCursorPosition(0);
    }
}

QRect QvText3::FocusFrameRect() const {
    // Follows the inner box and not the control, which may be taller, with the 2 pixels Layout
    // leaves on each side.
    return QRect(0, 0, m_txt->width() + 4, m_txt->height() + 4);
}

// The inner box keeps its own height.
void QvText3::Layout() {
    if (!m_txt)
        return;
    m_txt->setGeometry(2, 2, qMax(0, width() - 4), m_txt->sizeHint().height());
}

bool QvText3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txt) {
        // The base handling runs for its effects and its result is dropped; for keys the result of
        // ForwardInnerKey decides, where true keeps the key from the inner box.
        QvFrameControl::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            return ForwardInnerKey(m_txt, static_cast<QKeyEvent*>(event), false);
        return ForwardMouse(
            this, m_txt, event, [this](QMouseEvent* m) { return ForwardInnerMouse(m_txt, m); },
            [this] { emit Click(); }, [this] { emit DblClick(); });
    }
    return QvFrameControl::eventFilter(watched, event);
}

void QvText3::ReadProperties(const PropertyBag& bag) {
    setBackColor(bag.ReadProperty("BackColor", qlonglong(vbWindowBackground)).toLongLong());
    setEnabledState(bag.ReadProperty("Enabled", true).toBool());
    ReadInnerFont(bag);
    m_txt->setReadOnly(bag.ReadProperty("Locked", false).toBool());
    ReadMaxLength(bag);
    m_passwordChar.clear();
    const QString pw = bag.ReadProperty("PasswordChar", QString()).toString();
    if (!pw.isEmpty())
        setPasswordChar(pw);
    // The stored text is not formatted while the design is read.
    m_reading = true;
    // Marked as code so that a stored text longer than the MaxLength just read stays whole.
    ++m_byCode;
    m_txt->setText(bag.ReadProperty("Text", QString()).toString());
    --m_byCode;
    m_reading = false;
    // The selection is applied after the text, since its positions refer to it.
    const int selStart = bag.ReadProperty("SelStart", 0).toInt();
    const int selLength = bag.ReadProperty("SelLength", 0).toInt();
    if (selLength > 0)
        m_txt->setSelection(selStart, selLength);
    else
        m_txt->setCursorPosition(selStart);
    const QString selText = bag.ReadProperty("SelText", QString()).toString();
    // SelText replaces the selection just made. For a design written with "abcdef", start 2,
    // length 3 and "cde", that puts "cde" over itself: the text stays the same and the caret ends
    // at 5.
    if (!selText.isEmpty()) {
        ++m_byCode;
        m_txt->insert(selText);
        --m_byCode;
    }
    const QString tip = bag.ReadProperty("ToolTipText", QString()).toString();
    // The change handling may have made the text the tip, so the stored tip replaces it even when
    // empty. With a password character an empty one changes nothing.
    if (!tip.isEmpty() || m_passwordChar.isEmpty())
        m_txt->setToolTip(tip);
    // Taken over only after Text and SelText are in, so the stored format does not alter them.
    m_formatText = bag.ReadProperty("FormatText", QString()).toString();
    m_foreColor = bag.ReadProperty("ForeColor", 0).toLongLong();
    m_alignment = int16_t(bag.ReadProperty("Alignment", 0).toInt());
    ApplyAlignment();
    ReadSkeleton(bag, false);
    Layout();
}

void QvText3::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("BackColor", qlonglong(BackColor()), qlonglong(vbWindowBackground));
    WriteEditEntries(bag, isEnabled());
    bag.WriteProperty("PasswordChar", m_passwordChar, QString());
    WriteContentEntries(bag);
    bag.WriteProperty("FormatText", m_formatText, QVariant()); // every design holds it
    WriteTailEntries(bag);
}

// ================================================================ qvTextMultiline3

QvTextMultiline3::QvTextMultiline3(QWidget* parent)
    : QvTextControl(QStringLiteral("qvTextMultiline3"), 15, false, parent) {
    auto* inner = new FocusReporting<LimitedPlainTextEdit>(this, [this](bool gained) { SelectOnFocus(gained); });
    // Set through the derived pointer, as m_txt is used as a plain QPlainTextEdit from here on.
    inner->limit = [this] { return m_maxLength; };
    m_txt = inner;
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setFont(DesignFont());
    m_txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txt->setTabChangesFocus(true);
    connect(m_txt, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
    // In a scrolling text box the mouse events go to the viewport and the keys to the box itself,
    // so both are filtered.
    m_txt->viewport()->installEventFilter(this);
    SetInner(m_txt);
    resize(TwipsToPixelsX(3000), TwipsToPixelsY(1200));
    InitProperties();
}

QvTextMultiline3::~QvTextMultiline3() {
    // Same reason as in ~QvText3. The cast must name exactly the type the constructor created.
    static_cast<FocusReporting<LimitedPlainTextEdit>*>(m_txt)->Disarm();
    m_txt->viewport()->removeEventFilter(this);
    m_txt->removeEventFilter(this);
    disconnect(m_txt, nullptr, this, nullptr);
}

void QvTextMultiline3::InitProperties() {
    QvTextControl::InitProperties();
    ApplyInnerBack();
}

void QvTextMultiline3::ApplyInnerBack() {
    SetBoxColors(m_txt, m_textBackColor);
}

namespace {
// The box holds bare line feeds; its text goes out with CR LF line ends, as
// every page and record built from typed text expects them.
QString WithCrLf(const QString& shown) {
    return QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
// Only CR LF pairs are changed; a lone CR stays. Text set or inserted by code passes through here,
// so that WithCrLf does not double the CR on the way out.
QString WithLineFeeds(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

QString QvTextMultiline3::Text() const {
    return WithCrLf(m_txt->toPlainText());
}

void QvTextMultiline3::setText(const QString& text) {
    const QString shown = WithLineFeeds(text);
    // Compared in the box's own form, as a text with CR LF would never equal it. Skipping an equal
    // text also keeps the caret and the undo history, which setPlainText resets.
    if (shown != m_txt->toPlainText())
        m_txt->setPlainText(shown);
    ReportChange(QStringLiteral("Text"));
}

int QvTextMultiline3::SelStart() const {
    // Positions count a line end as one character, while Text gives two: in "ab", line end, "cd"
    // the c is at 3 here but at 4 in Text.
    return m_txt->textCursor().selectionStart();
}

void QvTextMultiline3::setSelStart(int start) {
    QTextCursor c = m_txt->textCursor();
    c.setPosition(qBound(0, start, int(m_txt->toPlainText().size())));
    m_txt->setTextCursor(c);
    ReportChange(QStringLiteral("SelStart"));
}

int QvTextMultiline3::SelLength() const {
    const QTextCursor c = m_txt->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void QvTextMultiline3::setSelLength(int length) {
    QTextCursor c = m_txt->textCursor();
    const int start = c.selectionStart();
    // Drops the old selection and sets the anchor at its start; the next call moves only the
    // caret. With 10 characters, start 7 and length 5, it stops at 10, and a negative length
    // selects nothing.
    c.setPosition(start);
    c.setPosition(qBound(start, start + length, int(m_txt->toPlainText().size())), QTextCursor::KeepAnchor);
    m_txt->setTextCursor(c);
    ReportChange(QStringLiteral("SelLength"));
}

QString QvTextMultiline3::SelText() const {
    // QTextCursor marks paragraph ends in a selection with U+2029, turned here into the line ends
    // Text uses. SelLength still counts each as one.
    return m_txt->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n"));
}

void QvTextMultiline3::setSelText(const QString& text) {
    // The cursor is a copy, but an insertion through it changes the document, replacing the
    // selection. MaxLength is not applied.
    m_txt->textCursor().insertText(WithLineFeeds(text));
    ReportChange(QStringLiteral("SelText"));
}

bool QvTextMultiline3::Locked() const {
    return m_txt->isReadOnly();
}

void QvTextMultiline3::setLocked(bool on) {
    m_txt->setReadOnly(on);
    // Read-only mode by itself leaves selection by mouse only, so the keyboard is added. Unlocking
    // needs no counterpart, since setReadOnly(false) restores the editing flags.
    if (on)
        m_txt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ReportChange(QStringLiteral("Locked"));
}

void QvTextMultiline3::ApplyAlignment() {
    // Works on a copy of the option that is written back, so other settings such as wrapping are
    // kept.
    QTextOption option = m_txt->document()->defaultTextOption();
    option.setAlignment(HorizontalAlignment(m_alignment));
    m_txt->document()->setDefaultTextOption(option);
}

void QvTextMultiline3::setBorderStyle(int16_t style) {
    m_borderStyle = style;
    ApplyBorderStyle(m_txt, style);
    ReportChange(QStringLiteral("BorderStyle"));
}

void QvTextMultiline3::setTextBackColor(long color) {
    m_textBackColor = color;
    // Shown at once, enabled or not; a box enabled now shows the face once disabled.
    if (m_txt->isEnabled())
        SetBoxColors(m_txt, color);
    else
        SetInnerColors(m_txt, vbButtonText, color);
    ReportChange(QStringLiteral("TextBackColor"));
}

bool QvTextMultiline3::Enabled() const {
    return m_txt->isEnabled();
}

void QvTextMultiline3::setEnabledState(bool on) {
    // Only the inner box is switched, unlike QvText3, which switches the control as well; Enabled
    // therefore asks the inner box.
    m_txt->setEnabled(on);
    ApplyInnerBack();
    ReportChange(QStringLiteral("Enabled"));
}

void QvTextMultiline3::ApplyFont(const QFont& f, const QString& reportName) {
    m_txt->setFont(f);
    ReportChange(reportName);
}

void QvTextMultiline3::MouseMoveOut() {
    if (!m_focusFlag)
        update();
}

void QvTextMultiline3::SelectOnFocus(bool gained) {
    QTextCursor c = m_txt->textCursor();
    if (gained && !m_txt->toPlainText().isEmpty()) {
        // Anchor at the start and caret at the end select everything. The cursor is a copy, so the
        // box follows only at setTextCursor below.
        c.setPosition(0);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    } else if (!gained) {
        c.setPosition(0);
    }
    m_txt->setTextCursor(c);
}

bool QvTextMultiline3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txt) {
        QvFrameControl::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (ForwardInnerKey(m_txt, k, false))
                return true;
            // The length limit holds for typing; a selection being replaced makes room.
            if (event->type() == QEvent::KeyPress && m_maxLength > 0 && !m_txt->isReadOnly()) {
                // Control characters such as Backspace (8) fall below 32 and pass, as do keys
                // without text such as the arrows. Return and Enter are named because their text
                // is a control character too, though they add a line end.
                const bool adds = (!k->text().isEmpty() && k->text().at(0).unicode() >= 32) ||
                                  k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
                // With limit 5 the fifth character still passes and the sixth key is swallowed.
                // ForwardInnerKey has already seen the key, so only its insertion is lost. Pastes
                // are cut in LimitedPlainTextEdit instead.
                if (adds && SelLength() == 0 && m_txt->toPlainText().size() >= m_maxLength)
                    return true;
            }
            return false;
        }
        return false;
    }
    if (watched == m_txt->viewport())
        return ForwardMouse(
            this, m_txt->viewport(), event, [this](QMouseEvent* m) { return ForwardInnerMouse(m_txt->viewport(), m); },
            [this] { emit Click(); }, [this] { emit DblClick(); });
    return QvFrameControl::eventFilter(watched, event);
}

void QvTextMultiline3::ReadProperties(const PropertyBag& bag) {
    setBackColor(bag.ReadProperty("BackColor", qlonglong(vbWindowBackground)).toLongLong());
    // Comes before Enabled: setEnabledState colours the box again from this value, so a design
    // stored as disabled shows the button face.
    setTextBackColor(bag.ReadProperty("TextBackColor", qlonglong(vbWindowBackground)).toLongLong());
    setEnabledState(bag.ReadProperty("Enabled", true).toBool());
    m_borderStyle = int16_t(bag.ReadProperty("BorderStyle", 1).toInt());
    ApplyBorderStyle(m_txt, m_borderStyle);
    ReadInnerFont(bag);
    setLocked(bag.ReadProperty("Locked", false).toBool());
    ReadMaxLength(bag);
    const int selLength = bag.ReadProperty("SelLength", 0).toInt();
    const int selStart = bag.ReadProperty("SelStart", 0).toInt();
    const QString selText = bag.ReadProperty("SelText", QString()).toString();
    // Neither MaxLength nor Locked, both set above, holds this back, as they act on the user's
    // input only.
    m_txt->setPlainText(WithLineFeeds(bag.ReadProperty("Text", QString()).toString()));
    if (selLength > 0 || selStart > 0) {
        // Start before length: setSelStart clears the selection, and setSelLength measures from
        // the caret it leaves.
        setSelStart(selStart);
        setSelLength(selLength);
    }
    if (!selText.isEmpty())
        m_txt->textCursor().insertText(selText);
    m_txt->setToolTip(bag.ReadProperty("ToolTipText", QString()).toString());
    m_foreColor = bag.ReadProperty("ForeColor", 0).toLongLong();
    setAlignment(int16_t(bag.ReadProperty("Alignment", 0).toInt()));
    ReadSkeleton(bag, false);
}

void QvTextMultiline3::WriteProperties(PropertyBag& bag) const {
    // The defaults given here must stay equal to those in ReadProperties, or an entry left out as
    // default would read back as another value.
    bag.WriteProperty("BackColor", qlonglong(BackColor()), qlonglong(vbWindowBackground));
    bag.WriteProperty("TextBackColor", qlonglong(m_textBackColor), qlonglong(vbWindowBackground));
    bag.WriteProperty("BorderStyle", m_borderStyle, int16_t(1));
    WriteEditEntries(bag, m_txt->isEnabled());
    WriteContentEntries(bag);
    WriteTailEntries(bag);
}
