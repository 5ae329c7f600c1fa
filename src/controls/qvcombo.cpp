/*
 * Wraps an inner QComboBox as a control, in an editable and a drop-down list form. A change of
 * index, by the user or by code, runs through the currentIndexChanged handler connected in the
 * constructor, which turns it into a Click, undoes it or lets it pass in silence. Flags steer that
 * handler: m_quiet silences it, m_byCode lets code select lines that are no choice, and
 * m_pickFromList tells a repeated pick from a change. Keys and wheel turns reach eventFilter
 * before the box sees them. Code that changes items or selection must set the fitting flag first,
 * or stray Clicks go out.
 */
#include "controls/qvcombo.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

using namespace modControls;

namespace {

// One digit anywhere is enough, so "12.50" and "3rd" both count as figures.
bool IsFigure(QStringView word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// The inner box: it tells its owner before its list opens, and a closed list
// shows its line shortened where it is too long, the whole line as tool tip.
class InnerCombo : public QComboBox {
public:
    InnerCombo(QWidget* parent, std::function<void()> beforeOpen) : QComboBox(parent), m_beforeOpen(beforeOpen) {}
    void showPopup() override {
        // Must run before the base call, because it sets the minimum width with which the list
        // then opens.
        m_beforeOpen();
        QComboBox::showPopup();
    }
    int TextRoom() const {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // The style draws the line a pixel in from each side of the field.
        return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).width() - 2;
    }
    // An editable box gives its text whole, since its line edit scrolls by itself.
    QString ShownText() const {
        return isEditable() ? currentText() : LineShortened(currentText(), fontMetrics(), TextRoom());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The toolkit paints whatever needs no shortening; the rest of this method repeats its
        // painting with another text.
        if (isEditable() || ShownText() == currentText()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        // Replaced in the style option alone: the item keeps its whole text, which currentText()
        // still returns.
        opt.currentText = ShownText();
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
    bool event(QEvent* event) override {
        // While the line shows whole, the event falls through to the base class and the ordinary
        // tool tip property applies.
        if (event->type() == QEvent::ToolTip && !isEditable() && ShownText() != currentText()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
            return true;
        }
        return QComboBox::event(event);
    }

private:
    std::function<void()> m_beforeOpen;
};

} // namespace

// Tries cuts from the right and returns the first that fits, hence the longest. "Paid 1250 today"
// may become "Paid 1250 t…", then "Paid 1250…"; if that is too wide, the cuts inside 1250 are
// skipped and "Paid…" comes next.
QString modControls::LineShortened(const QString& line, const QFontMetrics& metrics, int room) {
    if (metrics.horizontalAdvance(line) <= room)
        return line;
    const QString ellipsis = QStringLiteral("…");
    // The longest start that fits with "…", cut between words or inside a word that is no figure.
    for (qsizetype cut = line.size() - 1; cut > 0; --cut) {
        // No space on either side means that the cut falls inside a word; a cut at a word's edge
        // needs no check.
        if (!line[cut].isSpace() && !line[cut - 1].isSpace()) {
            qsizetype start = cut, end = cut;
            while (start > 0 && !line[start - 1].isSpace())
                --start;
            while (end < line.size() && !line[end].isSpace())
                ++end;
            // The whole word is tested, not just the part before the cut, so a word with its digit
            // at the end is not split among its letters either.
            if (IsFigure(QStringView(line).mid(start, end - start)))
                continue;
        }
        const QString shown = line.left(cut).trimmed() + ellipsis;
        // A cut that leaves nothing but leading spaces would trim down to a bare "…"; it is passed
        // over.
        if (!shown.startsWith(ellipsis) && metrics.horizontalAdvance(shown) <= room)
            return shown;
    }
    // The last resort, returned even where the room is too narrow for it.
    return ellipsis;
}

QvComboBase::QvComboBase(const QString& type, int32_t objectID, bool editable, QWidget* parent)
    : QvControl(type, objectID, true, parent), m_editable(editable) {
    m_cbo = new InnerCombo(this, [this] {
        // Holds until the next change of index or pick; the activated handler reads it to
        // recognise the shown item picked again.
        m_pickFromList = true;
        WidenDropDown();
        emit DropDown();
    });
    m_cbo->setObjectName(QStringLiteral("cbo"));
    m_cbo->setEditable(editable);
    // What is typed stays as typed: the toolkit's completer would finish a
    // prefix with an item of any case (a name typed for a login, a payment
    // named anew). The open list and the arrow keys still choose an item.
    if (editable)
        m_cbo->setCompleter(nullptr);
    // Enter in the edit field must not add the typed text to the list.
    m_cbo->setInsertPolicy(QComboBox::NoInsert);
    m_cbo->setFont(VerdanaDesignFont());
    m_cbo->setContextMenuPolicy(Qt::PreventContextMenu);
    m_cbo->installEventFilter(this);
    m_cbo->setCurrentIndex(-1);
    // Focus given to the control goes on to the inner box, which handles the keys.
    setFocusProxy(m_cbo);
    setMouseTracking(true);
    connect(m_cbo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The toolkit sends currentIndexChanged before activated, so clearing the flag here keeps
        // one pick from raising two Clicks.
        m_pickFromList = false;
        // With item 2 shown and a separator picked at 3, m_shownIndex is still 2: the box goes
        // back to 2 and no Click runs. The quiet selection enters this handler again and passes
        // this test because m_quiet is set.
        if (!m_quiet && !m_byCode && index >= 0 && !IsChoice(index)) {
            // The user picked a line that is no choice: the previous one stays.
            SelectQuietly(m_shownIndex);
            return;
        }
        // Recorded for quiet changes too, so that a refused pick returns to the line really shown
        // before it.
        m_shownIndex = index;
        if (!m_quiet && index >= 0)
            OnInnerClick();
    });
    // The item shown picked again from the open list is a choice as well: its
    // Click runs again (a preset applied anew). A pick that changed the item
    // raised its Click above.
    connect(m_cbo, &QComboBox::activated, this, [this](int index) {
        const bool again = m_pickFromList;
        m_pickFromList = false;
        if (again && !m_quiet && index >= 0)
            OnInnerClick();
    });
    if (editable)
        connect(m_cbo->lineEdit(), &QLineEdit::textEdited, this, [this] {
            m_cbo->setToolTip(m_cbo->currentText());
            emit Change();
        });
    setEdgeRule(true, 720, 720);
    resize(TwipsToPixelsX(1800), TwipsToPixelsY(315));
    InitProperties();
}

QvCbo3::QvCbo3(QWidget* parent) : QvComboBase(QStringLiteral("qvCbo3"), 0, true, parent) {
    // Set after the base constructor, whose InitProperties call has just made it 0.
    m_foreColor = vbButtonText;
    SetInnerColors();
}

QvCboList3::QvCboList3(QWidget* parent) : QvComboBase(QStringLiteral("qvCboList3"), 1, false, parent) {}

void QvComboBase::InitProperties() {
    QvControl::InitProperties();
    setBackColor(AmbientBackColor());
    m_foreColor = 0;
    // Needed again although setBackColor has called it, since that call still used the former text
    // colour.
    SetInnerColors();
}

// Text colours are set for the active and inactive groups and left alone for the disabled one, so
// a disabled box keeps the palette's own disabled text. The background depends on the box's
// enabled state, so call this after that state has changed.
void QvComboBase::SetInnerColors() {
    QPalette p = m_cbo->palette();
    const QColor text = VbColorToQColor(m_foreColor);
    const QColor back = VbColorToQColor(m_cbo->isEnabled() ? vbWindowBackground : vbButtonFace);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Active, role, text), p.setColor(QPalette::Inactive, role, text);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    m_cbo->setPalette(p);
}

void QvComboBase::SelectQuietly(int index) {
    m_quiet = true;
    m_cbo->setCurrentIndex(index);
    m_quiet = false;
}

// Click still goes out when the index changes. The former flag is put back rather than cleared,
// because a Click handler may select by code again while the outer selection is still running.
void QvComboBase::SelectByCode(int index) {
    const bool was = std::exchange(m_byCode, true);
    m_cbo->setCurrentIndex(index);
    m_byCode = was;
}

// An index outside the list, -1 included, counts as a choice, so clearing the selection is not
// refused.
bool QvComboBase::IsChoice(int index) const {
    return !m_isChoice || index < 0 || index >= m_cbo->count() || m_isChoice(m_cbo->itemText(index));
}

// True means the event is used up and the box must not see it. Without a rule, or while the list
// is open, the box handles its keys and wheel itself.
bool QvComboBase::StepToChoice(QEvent* event) {
    if (!m_isChoice || m_cbo->view()->isVisible())
        return false;
    const int count = m_cbo->count();
    int from = m_cbo->currentIndex();
    int step = 0;
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A purely sideways wheel turn has no vertical part and is left to the box.
        if (delta == 0)
            return false;
        // One step for each wheel event, however large its delta; a turn away from the user goes
        // up the list.
        step = delta > 0 ? -1 : 1;
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Leaves combinations such as Alt+Down, which opens the list, to the box.
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            step = 1;
            break;
        case Qt::Key_Home:
            // Starts one place before the list so that the loop looks at item 0 first; End
            // likewise starts one place past the last item.
            from = -1, step = 1;
            break;
        case Qt::Key_End:
            from = count, step = -1;
            break;
        default:
            return false;
        }
    } else {
        return false;
    }
    // Accepted even if no further choice is found, so that a wheel turn at the end of the list
    // does not go on to scroll a parent.
    event->accept();
    // With choices at 0 and 2 and a blank line at 1, Down from 0 passes over 1 and selects 2; Down
    // from 2 finds nothing and the selection stays.
    for (int i = from + step; i >= 0 && i < count; i += step)
        if (IsChoice(i)) {
            if (i != m_cbo->currentIndex())
                m_cbo->setCurrentIndex(i);
            break;
        }
    return true;
}

void QvComboBase::OnInnerClick() {
    // Tells RemoveItem that its selection has already raised the Click.
    m_clickRaised = true;
    m_cbo->setToolTip(m_cbo->currentText());
    emit Click();
}

// While locked, the pick is replaced by the index setListIndex last recorded, quietly and without
// Click. m_clickRaised stays unset on that path, and RemoveItem relies on this.
void QvCboList3::OnInnerClick() {
    m_cbo->setToolTip(m_cbo->currentText());
    if (m_locked) {
        if (m_cbo->currentIndex() != m_storedListIndex && m_storedListIndex >= -1 && m_storedListIndex < ListCount())
            SelectQuietly(m_storedListIndex);
        return;
    }
    m_clickRaised = true;
    emit Click();
}

long QvComboBase::BackColor() const { return QColorToVbColor(palette().color(QPalette::Window)); }

void QvComboBase::setBackColor(long color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, VbColorToQColor(color));
    setPalette(p);
    // A child widget does not fill its own background by default, so the colour would not show
    // without this.
    setAutoFillBackground(true);
    SetInnerColors();  // the surface's palette must not recolour the box
    ReportChange(QStringLiteral("BackColor"));
}

void QvComboBase::setEnabledState(bool on) {
    setEnabled(on);
    m_cbo->setEnabled(on);
    // Comes after the box's state has changed, as its background is chosen from that state.
    SetInnerColors();
    ReportChange(QStringLiteral("Enabled"));
}

void QvComboBase::ApplyFont(const QFont& f, const QString& reportName) {
    m_cbo->setFont(f);
    // The box's height comes from its size hint, which follows the font, so a change to a single
    // font property lays it out again.
    if (reportName != QLatin1String("Font"))
        Layout();
    ReportChange(reportName);
}

// A negative index adds nothing and one past the end appends: with 3 items, index 7 inserts at 3.
void QvComboBase::AddItem(const QString& item, std::optional<int> index) {
    const int count = m_cbo->count();
    if (index && *index < 0)
        return;
    InsertItems((!index || *index > count) ? count : *index, {item});
}

void QvComboBase::AddItems(const QStringList& items) {
    if (!items.isEmpty())
        InsertItems(m_cbo->count(), items);
}

void QvComboBase::InsertItems(int at, const QStringList& items) {
    const int before = m_cbo->currentIndex();
    // Kept because clearing the selection below also empties the edit field.
    const QString text = m_editable ? m_cbo->currentText() : QString();
    // Inserting above the selected item shifts its index, which would otherwise count as a new
    // choice and raise Click.
    m_quiet = true;
    m_cbo->insertItems(at, items);
    // The inner box would select its first item by itself; the program's lists start unselected.
    if (before < 0 && m_cbo->currentIndex() >= 0) {
        m_cbo->setCurrentIndex(-1);
        if (m_editable)
            m_cbo->setEditText(text);
    }
    m_quiet = false;
}

void QvComboBase::setAppearance(int16_t a) {
    m_appearance = a;
    m_cbo->setFrame(a != 0);
    ReportChange(QStringLiteral("Appearance"));
}

void QvComboBase::Clear() {
    const QString text = m_editable ? m_cbo->currentText() : QString();
    m_quiet = true;
    m_cbo->clear();
    m_quiet = false;
    (void)text;
}

void QvComboBase::setList(int index, const QString& text) {
    if (index < 0 || index >= m_cbo->count())
        return;
    m_cbo->setItemText(index, text);
    ReportChange(QStringLiteral("List"));
}

// An index outside the list leaves the selection as it is, yet the change is still reported.
// Selecting the item already shown raises no Click.
void QvComboBase::setListIndex(int index) {
    if (index >= -1 && index < m_cbo->count())
        SelectByCode(index);
    ReportChange(QStringLiteral("ListIndex"));
}

void QvCboList3::setListIndex(int index) {
    if (m_locked) {
        // The lock is lifted for the selection, since OnInnerClick would otherwise undo it and
        // raise no Click; setLocked puts it back and reports it.
        m_locked = false;
        if (index >= -1 && index < m_cbo->count())
            SelectByCode(index);
        setLocked(true);
    } else if (index < ListCount() && index >= -1) {
        SelectByCode(index);
    }
    // Recorded for an unlocked list too, so that a later lock has an index to return to.
    m_storedListIndex = int16_t(index);
    ReportChange(QStringLiteral("ListIndex"));
}

void QvCboList3::setLocked(bool on) {
    m_locked = on;
    ReportChange(QStringLiteral("Locked"));
}

// Each call raises one Change, even when the text is the same as before.
void QvCbo3::setText(const QString& text) {
    m_cbo->setEditText(text);
    m_cbo->setToolTip(text);
    emit Change();
    ReportChange(QStringLiteral("Text"));
}

// The neighbour is selected and announced by exactly one Click; an emptied list raises none.
void QvComboBase::RemoveItem(int index) {
    m_clickRaised = false;
    if (index >= 0 && index < m_cbo->count()) {
        const QString text = m_editable ? m_cbo->currentText() : QString();
        // The toolkit moves the selection itself when the current item goes; that move must not
        // raise a Click of its own.
        m_quiet = true;
        m_cbo->removeItem(index);
        if (m_editable && m_cbo->count() == 0)
            m_cbo->setEditText(text);  // the edit field keeps what it showed
        m_quiet = false;
    }
    const int count = m_cbo->count();
    // With items A, B and C, removing 1 selects 1, now C. Removing 2 leaves two items, so the
    // branch below selects 1, now the last.
    if (index >= 0 && index <= count - 1)
        SelectByCode(index);
    else if (count != 0 && index - 1 >= 0 && index - 1 < count)
        SelectByCode(index - 1);
    else if (count == 0 && !m_editable)
        SelectQuietly(-1);
    // Exactly one Click whenever an item ends selected, locked or not: a locked
    // list's own click raised nothing above.
    if (m_cbo->currentIndex() != -1 && !m_clickRaised) {
        m_clickRaised = true;
        m_cbo->setToolTip(m_cbo->currentText());
        emit Click();
    }
    m_clickRaised = false;
}

void QvComboBase::setToolTipText(const QString& text) {
    m_cbo->setToolTip(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

void QvComboBase::setForeColor(long color) {
    m_foreColor = color;
    // While disabled the colour is only stored; setEnabledState applies it when the box is enabled
    // again.
    if (m_cbo->isEnabled())
        SetInnerColors();
    ReportChange(QStringLiteral("ForeColor"));
}

// The box takes its natural height at the top whatever the control's height; any surface left
// below belongs to the control, whose own mouse handlers serve it.
void QvComboBase::Layout() { m_cbo->setGeometry(0, 0, width(), m_cbo->sizeHint().height()); }

void QvComboBase::resizeEvent(QResizeEvent*) { Layout(); }

// The cast holds because the constructor creates m_cbo as an InnerCombo, a type known to this file
// alone.
QString QvComboBase::ShownText() const { return static_cast<const InnerCombo*>(m_cbo)->ShownText(); }

int QvComboBase::TextRoom() const { return static_cast<const InnerCombo*>(m_cbo)->TextRoom(); }

// The longest item by characters decides; the list never exceeds the screen.
void QvComboBase::WidenDropDown() {
    int best = 0;
    QString longest;
    for (int i = 0; i < m_cbo->count(); ++i) {
        const QString t = m_cbo->itemText(i);
        // Of several items with equally many characters the first is kept; that one item is then
        // measured in pixels.
        if (t.size() > best) {
            best = int(t.size());
            longest = t;
        }
    }
    int w = longest.isEmpty() ? 0 : QFontMetrics(m_cbo->font()).horizontalAdvance(longest);
    // With no text to measure, the width from the last opening stays.
    if (w == 0)
        return;
    w += 2;
    const int scroll = m_cbo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_cbo);
    // A text 200 pixels wide with a 17-pixel scroll bar gives 200 + 2 + 17 + 4 = 223.
    if (scroll != 0)
        w += scroll + 4;
    const QScreen* screen = m_cbo->screen();
    // Without a screen this is 0, which switches the limit below off.
    const int full = screen ? screen->availableGeometry().width() : 0;
    if (full != 0 && w > full)
        w = full;
    m_droppedWidth = w;
    m_cbo->view()->setMinimumWidth(w);
}

bool QvComboBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cbo) {
        // StepToChoice gets a key only if ForwardInnerKey returned false; a true from either keeps
        // the key from the box.
        if (event->type() == QEvent::KeyPress)
            return ForwardInnerKey(m_cbo, static_cast<QKeyEvent*>(event)) || StepToChoice(event);
        if (event->type() == QEvent::KeyRelease)
            return ForwardInnerKey(m_cbo, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::Wheel)
            return StepToChoice(event);
        // Announced without being used up, so the box still handles the double click.
        if (event->type() == QEvent::MouseButtonDblClick)
            emit DblClick();
        return false;
    }
    return QvControl::eventFilter(watched, event);
}

void QvComboBase::mousePressEvent(QMouseEvent* event) { ForwardInnerMouse(this, event); }

void QvComboBase::mouseMoveEvent(QMouseEvent* event) { ForwardInnerMouse(this, event); }

void QvComboBase::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int16_t button = ForwardInnerMouse(this, event);
    if (button == vbRightButton && ShowWhatsThisMenu())
        OpenWhatsThisMenu(at);
    // On the editable form a left click released on the control's own surface counts as a Click;
    // one dragged outside before release does not.
    if (m_editable && event->button() == Qt::LeftButton && rect().contains(at))
        QvComboBase::OnInnerClick();
}

void QvComboBase::ReadProperties(const PropertyBag& bag) {
    setBackColor(bag.ReadProperty("BackColor", qlonglong(AmbientBackColor())).toLongLong());
    setEnabledState(bag.ReadProperty("Enabled", true).toBool());
    m_cbo->setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
    m_appearance = int16_t(bag.ReadProperty("Appearance", 0).toInt());
    m_cbo->setFrame(m_appearance != 0);
    // The selection comes before Locked, Text and ToolTipText: a lock would undo it, and it
    // overwrites both the edit field and the tool tip, so the stored values have to follow it.
    const int index = bag.ReadProperty("ListIndex", -1).toInt();
    if (index >= -1 && index < m_cbo->count())
        SelectByCode(index);
    if (!m_editable)
        m_locked = bag.ReadProperty("Locked", false).toBool();
    if (m_editable)
        m_cbo->setEditText(bag.ReadProperty("Text", QString()).toString());
    m_cbo->setToolTip(bag.ReadProperty("ToolTipText", QString()).toString());
    m_foreColor = bag.ReadProperty("ForeColor", qlonglong(vbButtonText)).toLongLong();
    ReadSkeleton(bag, false);
}

// The defaults given here are the same as in ReadProperties; change them in both places together,
// or a stored control reads back differently.
void QvComboBase::WriteProperties(PropertyBag& bag) const {
    const QFont ambient = AmbientFont();
    const QFont f = m_cbo->font();
    bag.WriteProperty("BackColor", qlonglong(BackColor()), qlonglong(AmbientBackColor()));
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("Font", f, ambient);
    bag.WriteProperty("Appearance", m_appearance, 0);
    WriteFontEntries(bag, f);
    bag.WriteProperty("ListIndex", m_cbo->currentIndex(), -1);
    if (m_editable)
        bag.WriteProperty("Text", m_cbo->currentText(), QString());
    bag.WriteProperty("ToolTipText", m_cbo->toolTip(), QString());
    bag.WriteProperty("ForeColor", qlonglong(m_foreColor), qlonglong(vbButtonText));
    if (!m_editable)
        bag.WriteProperty("Locked", m_locked, false);
    WriteSkeleton(bag, false);
}
