/*
 * Shows a month of schedule entries in a seven-column table and turns mouse and key events on it
 * into the control's signals. The entries live in m_grid, whose changed callback runs Rebuild;
 * that copies each grid row to the list row of the same index, so a row found by HitTest can be
 * looked up in the grid directly. Events reach eventFilter from two objects, the viewport for the
 * mouse and the list for keys and focus. Hovering over a blank cell or releasing the left button
 * stores a day in m_pointedDate, and a double click reports it through DateClick.
 */
#include "controls/aoschedule.h"

#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

using namespace modControls;
using modProbDomainScheduleRoutines::MonthGrid;

namespace {
// The order fixes the columns: index 0, Sunday, is the leftmost.
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr int32_t kDefaultObjectID = 13;

QString LongDate(const QDate& d) {
    return vb::Format(vb::Variant(vb::Date::fromQDate(d)), QStringLiteral("Long Date"));
}
} // namespace

aoSchedule::aoSchedule(QWidget* parent) : QvControl(QStringLiteral("aoSchedule"), kDefaultObjectID, false, parent) {
    m_lv = new QTableWidget(this);
    m_lv->setObjectName(QStringLiteral("lv"));
    m_lv->setColumnCount(7);
    m_lv->verticalHeader()->hide();
    m_lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lv->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lv->setShowGrid(false);
    m_lv->setWordWrap(false);
    m_lv->horizontalHeader()->setSectionsClickable(false);
    // Without mouse tracking Qt sends moves only while a button is held, and the tip could not
    // follow the pointer.
    m_lv->setMouseTracking(true);
    m_lv->viewport()->setMouseTracking(true);
    // Both objects need the filter: keys and focus changes go to the list itself, mouse events to
    // its viewport.
    m_lv->installEventFilter(this);
    m_lv->viewport()->installEventFilter(this);
    setFocusProxy(m_lv);
    setFocusPolicy(Qt::StrongFocus);
    // This callback is the one route from the grid to the list. It is set before InitMonth below,
    // so that a change reported while the first month is laid out reaches the list.
    m_grid.changed = [this] { Rebuild(); };
    if (QMenu* menu = WhatsThisMenu(); menu && !menu->actions().isEmpty())
        menu->actions().first()->setText(QStringLiteral("&What's This?"));
    AddHeadings();
    m_grid.InitMonth(vb::Now().toQDate());
}

// ---- Grid ----

void aoSchedule::InitMonth(const QString& anyDateOfMonth) { m_grid.InitMonth(anyDateOfMonth); }

void aoSchedule::AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime,
                               const QString& eTime, const QString& category) {
    m_grid.AddToSchedule(fDate, asst, sTime, eTime, category);
}

void aoSchedule::AddHeadings() {
    QStringList titles;
    for (const char* d : kDays)
        titles << QString::fromLatin1(d);
    m_lv->setHorizontalHeaderLabels(titles);
    // Each column gets a seventh of the viewport less 47 twips. At 15 twips to the pixel, a
    // viewport of 700 pixels is 10500 twips, so a column gets 1500 - 47 = 1453 twips, about 97
    // pixels. The floor of 8 pixels below keeps columns from vanishing, or going negative, in a
    // very narrow control.
    const double each = PixelsToTwipsX(m_lv->viewport()->width()) / 7.0 - 47;
    for (int c = 0; c < 7; ++c)
        m_lv->setColumnWidth(c, std::max(8, TwipsToPixelsX(each)));
}

// Discards the old items and creates new ones for every cell, so pointers to items must not be
// kept across a grid change. Rows of day numbers are set in bold, and the table takes ownership of
// each item passed to setItem.
void aoSchedule::Rebuild() {
    m_lv->clearContents();
    m_lv->setRowCount(m_grid.RowCount());
    for (int r = 0; r < m_grid.RowCount(); ++r) {
        const MonthGrid::Row& row = m_grid.RowAt(r);
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(row.cells[size_t(c)]);
            if (row.kind == MonthGrid::RowKind::Number) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_lv->setItem(r, c, item);
        }
    }
    if (m_lv->rowCount() > 0)
        m_lv->resizeRowsToContents();
}

// rowAt gives -1 when no row lies at the top edge, as in an empty list; callers then get 0 and can
// do arithmetic on it.
int aoSchedule::FirstVisibleRow() const {
    const int r = m_lv->rowAt(0);
    return r < 0 ? 0 : r;
}

// A row outside the list is clamped to the nearest end. EnsureVisible scrolls no further than
// needed, so asking for a row already in full view moves nothing.
void aoSchedule::MakeRowVisible(int row) {
    if (m_lv->rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_lv->rowCount() - 1);
    m_lv->scrollToItem(m_lv->item(row, 0), QAbstractItemView::EnsureVisible);
}

// ---- Pointer ----

std::pair<int, int> aoSchedule::HitTest(QPoint p) const {
    const int row = m_lv->rowAt(p.y());
    int sum = 0, column = -1;
    const int x = p.x() + m_lv->horizontalScrollBar()->value();
    // Adds up widths until the sum passes x. With columns of 97 pixels, the bar at 0 and x = 200,
    // the sums are 97, 194 and 291, which gives column 2. A point to the right of the last column
    // keeps -1.
    for (int c = 0; c < 7; ++c) {
        sum += m_lv->columnWidth(c);
        if (sum > x) {
            column = c;
            break;
        }
    }
    return {row, column};
}

// Over a day number the tip is that day's long date, over an entry the entry's own text, and
// outside the cells a fixed title. Over a blank cell it is the day's date, and the call also
// stores that day in m_pointedDate, so this is more than a plain query.
QString aoSchedule::GetHoverText(QPoint viewportPos) {
    const auto [row, column] = HitTest(viewportPos);
    const QString none = QStringLiteral("Monthly Schedule");
    if (row < 0 || column < 0)
        return none;
    const QString text = m_grid.Cell(row, column);
    if (text != QLatin1String(" ") && !text.trimmed().isEmpty()) {
        if (m_grid.RowAt(row).kind == MonthGrid::RowKind::Number) {
            const QDate d = m_grid.CellDate(row, column);
            if (d.isValid())
                return LongDate(d);
        }
        return text;
    }
    m_pointedDate = m_grid.CellDate(row, column);
    return m_pointedDate.isValid() ? LongDate(m_pointedDate) : none;
}

bool aoSchedule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lv->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_lv->setToolTip(GetHoverText(e->position().toPoint()));
            ForwardInnerMouse(m_lv->viewport(), e);
            break;
        }
        case QEvent::MouseButtonPress:
            ForwardInnerMouse(m_lv->viewport(), static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            const int16_t button = VbButton(e->button());
            // The first release of a double click arrives before the double click itself, so the
            // day stored here is the one DateClick reports. Releasing another button clears it,
            // and a double click then raises DblClick alone.
            if (button == vbLeftButton) {
                const auto [row, column] = HitTest(e->position().toPoint());
                if (row >= 0 && column >= 0)
                    m_pointedDate = m_grid.CellDate(row, column);
            } else {
                m_pointedDate = QDate();
            }
            if (button == vbRightButton && ShowWhatsThisMenu() && WhatsThisHelpId() > 0)
                OpenWhatsThisMenu(m_lv->viewport()->mapTo(this, e->position().toPoint()));
            ForwardInnerMouse(m_lv->viewport(), e);
            emit Click();
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (m_pointedDate.isValid())
                emit DateClick(m_pointedDate);
            emit DblClick();
            return true;
        case QEvent::Resize:
            // A grid resized while hidden learns its viewport's width only when it shows.
            AddHeadings();
            break;
        default:
            break;
        }
        return QvControl::eventFilter(watched, event);
    }
    if (watched == m_lv) {
        // Called for each event of the list, not just for key releases, because a key pressed
        // between Alt going down and coming up must keep the menu closed.
        const bool altAlone = m_altKey.Released(event, ShowWhatsThisMenu() && WhatsThisHelpId() > 0);
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            int16_t code = VbKeyCode(e->key());
            int16_t shift = VbShift(e->modifiers());
            emit KeyDown(code, shift);
            // With fewer than two rows there is nothing to scroll, and ScrollFor measures row 0,
            // so it needs at least one.
            if (m_grid.RowCount() >= 2)
                ScrollFor(code);
            // Characters below 32, such as Enter (13) or Escape (27), raise KeyDown but no
            // KeyPress; "a" (97) raises both.
            if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32) {
                int16_t ascii = int16_t(e->text().at(0).unicode());
                emit KeyPress(ascii);
            }
            return true;  // the grid scrolls only by the rules above
        }
        // Releases sent by auto-repeat are swallowed, so a held key raises KeyUp once, when it is
        // let go.
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            // Alt opens the menu only when released with no key between (Alt and a letter is an access key).
            if (e->isAutoRepeat() || !PressedIn(e, this))
                return true;
            int16_t code = VbKeyCode(e->key());
            int16_t shift = VbShift(e->modifiers());
            emit KeyUp(code, shift);
            if ((altAlone || e->key() == Qt::Key_Menu) && ShowWhatsThisMenu() && WhatsThisHelpId() > 0)
                OpenWhatsThisMenu(QPoint(TwipsToPixelsX(120), TwipsToPixelsY(120)));
            return true;
        }
        case QEvent::FocusIn:
            m_hasFocus = true;
            if (m_lv->rowCount() > 0) {
                // The closing row becomes the selected one without scrolling to it: the
                // click that gave the focus points at the day under the pointer.
                const int top = m_lv->verticalScrollBar()->value();
                const int left = m_lv->horizontalScrollBar()->value();
                m_lv->selectRow(m_lv->rowCount() - 1);
                m_lv->verticalScrollBar()->setValue(top);
                m_lv->horizontalScrollBar()->setValue(left);
            }
            update();
            break;
        case QEvent::FocusOut:
            m_hasFocus = false;
            update();
            break;
        default:
            break;
        }
    }
    return QvControl::eventFilter(watched, event);
}

// Works out a target row from the first visible row and the number of rows that fit, then leaves
// the scrolling to MakeRowVisible. The height of row 0 stands for all rows: a viewport of 205
// pixels with rows of 20 counts as 10 rows. The minimum of 1 prevents a division by zero.
void aoSchedule::ScrollFor(int16_t keyCode) {
    const int first = FirstVisibleRow();  // 0-based
    const int rowHeight = std::max(1, m_lv->rowHeight(0));
    const int rows = int(std::lround(double(m_lv->viewport()->height()) / rowHeight));
    const int count = m_lv->rowCount();
    switch (keyCode) {
    case 33: MakeRowVisible(first - rows > 0 ? first - rows : 0); break;
    case 34: MakeRowVisible(count > first + rows ? first + rows : count - 1); break;
    case 35: MakeRowVisible(count - 1); break;
    case 36: MakeRowVisible(0); break;
    case vbKeyUp: MakeRowVisible(first >= 1 ? first - 1 : 0); break;
    // With 20 rows in the list and 10 fitting, first = 6 compares 18 > 17 and asks for row 16,
    // while first = 7 compares 18 > 18 and goes to the last row, 19.
    case vbKeyDown:
        // Counted from 1 as rows are: when only the last entry line and the
        // closing row would stay below, Down shows the end.
        MakeRowVisible(count - 2 > first + 1 + rows ? first + rows : count - 1);
        break;
    default: break;
    }
}

// ---- Layout and painting ----

void aoSchedule::resizeEvent(QResizeEvent* event) {
    QvControl::resizeEvent(event);
    // The margin of 2 pixels on each side leaves room for the focus frame from paintEvent, which
    // the list would otherwise cover. The geometry must be set before AddHeadings, which measures
    // the viewport.
    m_lv->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
    AddHeadings();
    update();
}

void aoSchedule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), VbColorToQColor(AmbientBackColor()));
    if (m_hasFocus) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // The outline extends one pixel past the rectangle's width and height, so it is shrunk by
        // 1 to keep the right and bottom lines inside the control.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QPointF aoSchedule::WhatsThisPoint() const {
    const QPoint c = mapToGlobal(rect().center());
    return QPointF(c);
}

// Repaints what the list already holds; the cells are not read from the grid again.
void aoSchedule::Refresh() { m_lv->viewport()->update(); }

// ---- Properties ----

long aoSchedule::BackColor() const { return QColorToVbColor(m_lv->palette().color(QPalette::Base)); }

// The list's palette is the only place this colour is kept, and BackColor reads it back from
// there.
void aoSchedule::setBackColor(long color) {
    QPalette pal = m_lv->palette();
    pal.setColor(QPalette::Base, VbColorToQColor(color));
    m_lv->setPalette(pal);
    update();
    ReportChange(QStringLiteral("BackColor"));
}

void aoSchedule::setForeColor(long color) {
    // The value is kept even while the list is disabled and its palette is left alone, because
    // ForeColor and WriteProperties answer from this field.
    m_foreColorValue = color;
    if (m_lv->isEnabled()) {
        QPalette pal = m_lv->palette();
        pal.setColor(QPalette::Text, VbColorToQColor(color));
        m_lv->setPalette(pal);
    }
    ReportChange(QStringLiteral("ForeColor"));
}

void aoSchedule::setEnabledState(bool on) {
    setEnabled(on);
    ReportChange(QStringLiteral("Enabled"));
}

QString aoSchedule::ToolTipText() const { return m_lv->toolTip(); }

void aoSchedule::setToolTipText(const QString& text) {
    m_lv->setToolTip(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

// These values match the fallbacks in ReadProperties, so a new control and one read from an empty
// bag agree on them. The month is not a stored property and starts at today's.
void aoSchedule::InitProperties() {
    QvControl::InitProperties();
    setBackColor(AmbientBackColor());
    m_grid.InitMonth(vb::Now().toQDate());
    setShowWhatsThisMenu(false);
    setToolTipTextID(0);
    setObjectID(kDefaultObjectID);
}

void aoSchedule::ReadProperties(const PropertyBag& bag) {
    setBackColor(bag.ReadProperty(QStringLiteral("BackColor"), qlonglong(AmbientBackColor())).toLongLong());
    setForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), 0).toLongLong());
    // Enabled is applied after ForeColor, because setForeColor changes the palette only while the
    // list is enabled; the other order would keep the colour just read out of it.
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_lv->setToolTip(bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString());
    setShowWhatsThisMenu(bag.ReadProperty(QStringLiteral("ShowWhatsThisMenu"), false).toBool());
    setToolTipTextID(bag.ReadProperty(QStringLiteral("ToolTipTextID"), 0).toInt());
    setObjectID(bag.ReadProperty(QStringLiteral("ObjectID"), kDefaultObjectID).toInt());
}

// The third argument is the property's default and must stay equal to the one in ReadProperties.
// If a bag leaves out a value that equals its default, reading falls back on that method's own.
void aoSchedule::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BackColor"), qlonglong(BackColor()), qlonglong(AmbientBackColor()));
    bag.WriteProperty(QStringLiteral("ForeColor"), qlonglong(m_foreColorValue), qlonglong(0));
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
    bag.WriteProperty(QStringLiteral("ToolTipText"), m_lv->toolTip(), QString());
    bag.WriteProperty(QStringLiteral("ShowWhatsThisMenu"), ShowWhatsThisMenu(), false);
    bag.WriteProperty(QStringLiteral("ToolTipTextID"), ToolTipTextID(), 0);
    bag.WriteProperty(QStringLiteral("ObjectID"), ObjectID(), kDefaultObjectID);
}
