#include "controls/qvlist3.h"

#include "controls/singleselection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>
#include <utility>

using namespace modControls;

namespace {
constexpr int ItemDataRole = Qt::UserRole + 1;

// The inner list, whose horizontal scroll range is the fitted extent (as wide
// as the longest item plus a margin) rather than what the view measures itself.
class ExtentListWidget : public SpaceSelects<QListWidget> {
public:
    ExtentListWidget(QWidget* parent, std::function<int()> extent)
        : SpaceSelects<QListWidget>(parent), m_extent(std::move(extent)) {
        m_settle.setSingleShot(true);
        QObject::connect(&m_settle, &QTimer::timeout, this, [this] {
            if (!m_held && currentIndex().isValid())
                QListWidget::scrollTo(currentIndex(), EnsureVisible);
        });
    }
    void ApplyExtent() { updateGeometries(); }

    // A row shown in part stays where it is from the press on it to the release,
    // so that the view reads the row pressed under each of the click's events (the
    // release ticks a box, a second press opens the row). The current row scrolls
    // whole into view once a double click can no longer follow.
    void HoldRows(int pressed) {
        m_held = true;
        m_pressed = pressed;
        m_settle.stop();
    }
    // Whether the row is the one pressed while the rows are held.
    bool HeldOn(int row) const { return m_held && row == m_pressed; }
    void ReleaseRows() {
        if (!std::exchange(m_held, false))
            return;
        m_settle.start(QApplication::doubleClickInterval());
    }
    // The height of one row at the list's font, whatever the list holds now:
    // the delegate measures a sample item as it measures the list's own.
    int RowHeight(bool checkBox) const {
        QStandardItemModel sample;
        auto* item = new QStandardItem(QStringLiteral("Wednesday"));
        if (checkBox) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        }
        sample.appendRow(item);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegate()->sizeHint(option, sample.index(0, 0)).height() + 2 * spacing();
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (m_held)
            return; // the current row is scrolled into view as the click ends
        QListWidget::scrollTo(index, hint);
    }

protected:
    // As the platform's list box, a press with Ctrl or Shift held chooses the row
    // as a plain press does: only choosing another row takes the selection off.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
        if (event && selectionMode() == SingleSelection &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove)) {
            const auto* m = static_cast<const QMouseEvent*>(event);
            const QMouseEvent plain(m->type(), m->position(), m->scenePosition(), m->globalPosition(), m->button(),
                                    m->buttons(), m->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier),
                                    m->pointingDevice());
            return SpaceSelects<QListWidget>::selectionCommand(index, &plain);
        }
        return SpaceSelects<QListWidget>::selectionCommand(index, event);
    }

    void updateGeometries() override {
        QListWidget::updateGeometries();
        const int extent = m_extent();
        if (extent <= 0)
            return;
        // The bar shows exactly when the extent is wider than the view. Left to the
        // view, it would show the bar for an item wider than the extent, this range
        // would hide it again, and each change of the view's height would ask anew,
        // without end.
        const Qt::ScrollBarPolicy policy =
            extent > viewport()->width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (horizontalScrollBarPolicy() != policy)
            setHorizontalScrollBarPolicy(policy);
        QScrollBar* bar = horizontalScrollBar();
        bar->setPageStep(viewport()->width());
        bar->setRange(0, qMax(0, extent - viewport()->width()));
    }

private:
    std::function<int()> m_extent;
    QTimer m_settle;
    bool m_held = false;
    int m_pressed = -1;
};

// A check-box list selects nothing (an item's check mark is its selected state):
// its current item, which the window's row commands act on, is drawn highlighted,
// with the focus or without it.
class CurrentItemDelegate : public QStyledItemDelegate {
public:
    explicit CurrentItemDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index == m_view->currentIndex())
            option->state |= QStyle::State_Selected;
    }

private:
    QAbstractItemView* m_view;
};
} // namespace

QvListBase::QvListBase(const QString& type, int32_t objectID, bool checkBoxes, QWidget* parent)
    : QvFrameControl(type, objectID, true, parent), m_checkBoxes(checkBoxes) {
    m_lst = new ExtentListWidget(this, [this] { return m_extent; });
    m_lst->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lst->setObjectName(QStringLiteral("lst"));
    m_lst->setFont(QFont(QStringLiteral("Verdana"), checkBoxes ? 7 : 8));
    if (checkBoxes)
        m_lst->setFont([] {
            QFont f(QStringLiteral("Verdana"));
            f.setPointSizeF(7.5);
            return f;
        }());
    m_lst->setSelectionMode(checkBoxes ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    if (checkBoxes)
        m_lst->setItemDelegate(new CurrentItemDelegate(m_lst));
    m_lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lst->setContextMenuPolicy(Qt::PreventContextMenu);
    m_lst->setMouseTracking(true);
    m_lst->viewport()->setMouseTracking(true);
    m_lst->viewport()->installEventFilter(this);
    // The list raises its own mouse events: a release the view leaves (below the last
    // row) must not go on to the frame around the list, which would pop its menu too.
    m_lst->viewport()->setAttribute(Qt::WA_NoMousePropagation);
    // Click tells the window of a row chosen: in a list box a row selected, which the
    // row made current as the list takes the focus is not; in a check-box list the
    // current row.
    if (checkBoxes)
        connect(m_lst, &QListWidget::currentRowChanged, this, [this](int row) {
            if (!m_quiet && row >= 0)
                OnInnerClick();
        });
    else
        connect(m_lst, &QListWidget::itemSelectionChanged, this, [this] {
            if (!m_quiet && ListIndex() >= 0)
                OnInnerClick();
        });
    connect(m_lst, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    SetInner(m_lst);
    resize(TwipsToPixelsX(4800), TwipsToPixelsY(checkBoxes ? 1605 : 3600));
}

QvList3::QvList3(QWidget* parent) : QvListBase(QStringLiteral("qvList3"), 7, false, parent) {
    InitProperties();
}

QvListCheck3::QvListCheck3(QWidget* parent) : QvListBase(QStringLiteral("qvListCheck3"), 8, true, parent) {
    connect(m_lst, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnCheckChanged(item); });
    InitProperties();
}

void QvListBase::InitProperties() {
    QvControl::InitProperties();
    setBackColor(AmbientBackColor());
    SetBaseColor();
}

void QvListCheck3::InitProperties() {
    QvListBase::InitProperties();
    m_locked = false;
}

// ---------------------------------------------------------------- items

void QvListBase::AddItem(const QString& item, std::optional<int> index) {
    if (index && *index < 0)
        return;
    auto* it = new QListWidgetItem(item);
    if (m_checkBoxes) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    const int at = (!index || *index > m_lst->count()) ? m_lst->count() : *index;
    m_quiet = true;
    const bool guard = m_checkBoxes;
    if (guard)
        m_lst->blockSignals(true);
    m_lst->insertItem(at, it);
    if (guard)
        m_lst->blockSignals(false);
    m_quiet = false;
    FitExtent();
}

void QvListBase::Clear() {
    m_quiet = true;
    m_lst->clear();
    m_quiet = false;
    FitExtent();
    ReportChange(QStringLiteral("List"));
}

int QvListBase::ListIndex() const {
    if (m_checkBoxes)
        return m_lst->currentRow();
    const QList<QListWidgetItem*> selected = m_lst->selectedItems();
    return selected.isEmpty() ? -1 : m_lst->row(selected.first());
}

QString QvListBase::List(int index) const {
    const QListWidgetItem* it = m_lst->item(index);
    return it ? it->text() : QString();
}

void QvListBase::setList(int index, const QString& text) {
    if (QListWidgetItem* it = m_lst->item(index)) {
        const QSignalBlocker block(m_lst);
        it->setText(text);
        FitExtent();
    }
    ReportChange(QStringLiteral("List"));
}

void QvListBase::setListIndex(int index) {
    if (index >= -1 && index <= m_lst->count() - 1)
        m_lst->setCurrentRow(index);
    ReportChange(QStringLiteral("ListIndex"));
}

void QvListCheck3::setListIndex(int index) {
    if (index <= m_lst->count() - 1 && index >= -1)
        m_lst->setCurrentRow(index);
    ReportChange(QStringLiteral("ListIndex"));
}

void QvListBase::OnInnerClick() {
    m_clicked = true;
    emit Click();
}

void QvListCheck3::OnInnerClick() {
    if (m_locked && m_guard)
        return;
    QvListBase::OnInnerClick();
}

// The neighbour becomes current and one Click tells the window; an emptied list raises none.
void QvListBase::RemoveItem(int index) {
    m_clicked = false;
    if (index >= 0 && index < m_lst->count()) {
        m_quiet = true;
        delete m_lst->takeItem(index);
        m_quiet = false;
    }
    if (index >= 0 && index <= m_data.size() - 1)
        m_data.removeAt(index);
    const int count = m_lst->count();
    if (index >= 0 && index <= count - 1)
        m_lst->setCurrentRow(index);
    else if (count != 0) {
        if (index - 1 >= 0 && index - 1 < count)
            m_lst->setCurrentRow(index - 1);
    } else
        m_lst->setCurrentRow(-1);
    if (m_lst->currentRow() != -1 && !m_clicked)
        OnInnerClick();
    m_clicked = false;
    FitExtent();
}

int QvListBase::SelCount() const {
    int n = 0;
    for (int i = 0; i < m_lst->count(); ++i)
        n += Selected(i) ? 1 : 0;
    return n;
}

bool QvListBase::Selected(int index) const {
    const QListWidgetItem* it = m_lst->item(index);
    if (!it)
        return false;
    return m_checkBoxes ? it->checkState() == Qt::Checked : it->isSelected();
}

void QvListBase::setSelected(int index, bool on) {
    if (QListWidgetItem* it = m_lst->item(index))
        it->setSelected(on);
    ReportChange(QStringLiteral("Selected"));
}

void QvListCheck3::setSelected(int index, bool on) {
    QListWidgetItem* it = m_lst->item(index);
    if (it) {
        if (m_locked) {
            m_guard = true;
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            m_guard = false;
        } else {
            // The inner list reports a change made by code: it reaches the window as ItemCheck.
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    ReportChange(QStringLiteral("Selected"));
}

void QvListCheck3::OnCheckChanged(QListWidgetItem* item) {
    if (!m_locked) {
        int16_t row = int16_t(m_lst->row(item));
        emit ItemCheck(row);
        return;
    }
    if (m_guard)
        return;
    // The user changed a check mark of a locked list: undo it, silently.
    m_guard = true;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_guard = false;
}

QString QvListBase::Text() const {
    return List(ListIndex());
}

// The item with that text becomes current.
void QvListBase::setText(const QString& text) {
    for (int i = 0; i < m_lst->count(); ++i)
        if (m_lst->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
            m_lst->setCurrentRow(i);
            break;
        }
    ReportChange(QStringLiteral("Text"));
}

QString QvListBase::GetStrItemData(int index) const {
    return index >= 0 && index < m_data.size() ? m_data.at(index) : QString();
}

void QvListBase::AddStrItemData(const QString& item, std::optional<int> index) {
    if (!index)
        m_data.append(item);
    else if (*index >= 0 && *index <= m_data.size())
        m_data.insert(*index, item);
}

long QvList3::ItemData(int index) const {
    const QListWidgetItem* it = m_lst->item(index);
    return it ? long(it->data(ItemDataRole).toLongLong()) : 0;
}

void QvList3::setItemData(int index, long value) {
    if (QListWidgetItem* it = m_lst->item(index))
        it->setData(ItemDataRole, qlonglong(value));
    ReportChange(QStringLiteral("ItemData"));
}

// ---------------------------------------------------------------- extent

int QvListBase::HeightForRows(int rows) const {
    const auto* list = static_cast<const ExtentListWidget*>(m_lst);
    // The inner list lies 2 px in from each side (QvFrameControl::Layout). A row is
    // as high as the letters of its font: below the last a strip of the list's
    // own background keeps them off the frame.
    constexpr int kClearBelow = 2;
    int height = 4 + 2 * list->frameWidth() + rows * list->RowHeight(m_checkBoxes) + kClearBelow;
    // The horizontal bar shows where the extent is wider than the view (ExtentListWidget),
    // also for a list not shown yet.
    if (m_extent > width() - 4 - 2 * list->frameWidth())
        height += list->horizontalScrollBar()->sizeHint().height();
    return height;
}

// The item with the most characters (the first of equals) decides the scroll extent;
// a width of 0 keeps the extent set before.
void QvListBase::FitExtent() {
    QString longest;
    for (int i = 0; i < m_lst->count(); ++i) {
        const QString t = m_lst->item(i)->text();
        if (t.size() > longest.size())
            longest = t;
    }
    const int width = longest.isEmpty() ? 0 : QFontMetrics(m_lst->font()).horizontalAdvance(longest);
    if (width == 0)
        return;
    m_extent = width + 4;
    static_cast<ExtentListWidget*>(m_lst)->ApplyExtent();
}

// ---------------------------------------------------------------- appearance

void QvListBase::SetBaseColor() {
    QPalette p = m_lst->palette();
    const QColor base = VbColorToQColor(m_lst->isEnabled() ? vbWindowBackground : vbButtonFace);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, base);
    m_lst->setPalette(p);
}

void QvListBase::setEnabledState(bool on) {
    m_lst->setEnabled(on);
    SetBaseColor();
    ReportChange(QStringLiteral("Enabled"));
}

void QvListBase::setAppearance(int16_t a) {
    m_appearance = a;
    m_lst->setFrameShadow(a == 0 ? QFrame::Plain : QFrame::Sunken);
    ReportChange(QStringLiteral("Appearance"));
}

long QvListBase::ForeColor() const {
    return QColorToVbColor(m_lst->palette().color(QPalette::Active, QPalette::Text));
}

void QvListBase::setForeColor(long color) {
    if (m_lst->isEnabled())
        SetInnerTextColor(m_lst, color);
    ReportChange(QStringLiteral("ForeColor"));
}

void QvListCheck3::setForeColor(long color) {
    m_heldColor = color;
    QvListBase::setForeColor(color);
}

void QvListCheck3::FocusChanged(bool) {
    if (ForeColor() != QColorToVbColor(VbColorToQColor(m_heldColor)))
        SetInnerTextColor(m_lst, m_heldColor);
}

void QvListBase::ApplyFont(const QFont& f, const QString& reportName) {
    m_lst->setFont(f);
    FitExtent();
    ReportChange(reportName);
}

void QvListCheck3::ApplyFont(const QFont& f, const QString& reportName) {
    m_guard = true;
    QvListBase::ApplyFont(f, reportName);
    m_guard = false;
}

void QvListCheck3::setLocked(bool on) {
    m_locked = on;
    ReportChange(QStringLiteral("Locked"));
}

void QvList3::MouseMoveOut() {
    if (m_focusFlag)
        update();
}

// ---------------------------------------------------------------- events

bool QvListBase::OnKey(QKeyEvent* event) {
    return ForwardInnerKey(m_lst, event);
}

bool QvListCheck3::OnKey(QKeyEvent* event) {
    if (!m_locked)
        return QvListBase::OnKey(event);
    if (event->type() == QEvent::KeyPress) {
        const int key = event->key();
        // A key the window swallowed or replaced (KeyCode or KeyAscii changed) is
        // done with: the replacement has already come through here itself.
        if (ForwardInnerKey(m_lst, event, false))
            return true;
        // The space bar would tick the current item and Enter would reach the list.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        return false;
    }
    if (event->isAutoRepeat())
        return false;
    m_guard = false;
    const int16_t code = VbKeyCode(event->key());
    if ((code == vbKeyDown || code == vbKeyUp) && ListIndex() != -1)
        emit LockedClick();
    if (code == vbKeyApps)
        OpenWhatsThisMenu(AppsKeyMenuPos());
    return false;
}

void QvListCheck3::AfterMouseUp(int16_t button) {
    if (m_locked && button == vbLeftButton && ListIndex() != -1)
        emit LockedClick();
}

bool QvListBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lst) {
        QvFrameControl::eventFilter(watched, event);
        // A click whose release the list does not see ends with the focus leaving
        // (a box or a window opened by it took the focus) or with a modal window
        // opening over the list's: Qt drops the release of a press made in a
        // window that a modal one blocked since, even once that one has closed.
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide ||
            event->type() == QEvent::WindowBlocked)
            static_cast<ExtentListWidget*>(m_lst)->ReleaseRows();
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const bool kept = OnKey(static_cast<QKeyEvent*>(event));
            if (event->type() == QEvent::KeyRelease)
                update();
            return kept;
        }
        return false;
    }
    if (watched == m_lst->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            ForwardInnerMouse(m_lst->viewport(), m);
            // As the platform's list box, only the left button chooses: a right click
            // leaves the row its menu's commands act on where it was.
            if (m->button() != Qt::LeftButton)
                return true;
            // The item pressed becomes current first, with its one Click, wherever it is
            // pressed: the view leaves the current item alone for a press on a check box.
            QListWidgetItem* it = m_lst->itemAt(m->position().toPoint());
            // A press below the last row chooses nothing: the row selected stays.
            if (!it)
                return true;
            static_cast<ExtentListWidget*>(m_lst)->HoldRows(m_lst->row(it));
            if ((it->flags() & Qt::ItemIsEnabled) && m_lst->currentItem() != it)
                m_lst->setCurrentItem(it);
            break;
        }
        case QEvent::MouseButtonDblClick: {
            // The view would take a second press of another button, or one below
            // the rows, as a choice.
            auto* m = static_cast<QMouseEvent*>(event);
            const QListWidgetItem* it = m_lst->itemAt(m->position().toPoint());
            if (m->button() != Qt::LeftButton || !it)
                return true;
            static_cast<ExtentListWidget*>(m_lst)->HoldRows(m_lst->row(it));
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            ForwardInnerMouse(m_lst->viewport(), m);
            const QListWidgetItem* it = m_lst->itemAt(m->position().toPoint());
            m_lst->setToolTip(it ? it->text() : QString());
            // The pointer trembling on the row pressed, near the list's edge, would
            // start the view scrolling as a drag beyond the edge does. A drag back
            // onto it from another row goes to the view, which chooses it again.
            if ((m->buttons() & Qt::LeftButton) && it && m_lst->currentItem() == it &&
                static_cast<ExtentListWidget*>(m_lst)->HeldOn(m_lst->row(it)))
                return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint at = m_lst->viewport()->mapTo(this, m->position().toPoint());
            // Let the list finish the click (a check box toggles on release) before the window hears of it.
            m_lst->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(m_lst->viewport(), event);
            m_lst->viewport()->installEventFilter(this);
            if (m->button() == Qt::LeftButton)
                static_cast<ExtentListWidget*>(m_lst)->ReleaseRows();
            const int16_t button = ForwardInnerMouse(m_lst->viewport(), m);
            AfterMouseUp(button);
            if (button == vbRightButton)
                OpenWhatsThisMenu(at);
            update();
            return true;
        }
        default:
            break;
        }
        return false;
    }
    return QvFrameControl::eventFilter(watched, event);
}

// ---------------------------------------------------------------- stored properties

void QvListBase::ReadCommon(const PropertyBag& bag, bool check) {
    auto readFont = [&] { ReadInnerFont(bag); };
    auto readFore = [&] { SetInnerTextColor(m_lst, bag.ReadProperty("ForeColor", qlonglong(vbButtonText)).toLongLong()); };
    auto readAppearance = [&] {
        m_appearance = int16_t(bag.ReadProperty("Appearance", 1).toInt());
        m_lst->setFrameShadow(m_appearance == 0 ? QFrame::Plain : QFrame::Sunken);
    };
    auto readTip = [&] { m_lst->setToolTip(bag.ReadProperty("ToolTipText", QString()).toString()); };
    auto readEnabled = [&] { setEnabledState(bag.ReadProperty("Enabled", true).toBool()); };
    setBackColor(bag.ReadProperty("BackColor", qlonglong(AmbientBackColor())).toLongLong());
    if (!check) {
        readFore();
        readEnabled();
        readFont();
        readAppearance();
        readTip();
    } else {
        readFont();
        readAppearance();
        readFore();
        readTip();
        static_cast<QvListCheck3*>(this)->setLocked(bag.ReadProperty("Locked", false).toBool());
        readEnabled();
    }
    ReadSkeleton(bag, false);
}

void QvList3::ReadProperties(const PropertyBag& bag) {
    ReadCommon(bag, false);
}

void QvListCheck3::ReadProperties(const PropertyBag& bag) {
    ReadCommon(bag, true);
}

static void WriteListCommon(const QvListBase* c, PropertyBag& bag, long ambientBack, const QFont& ambientFont) {
    const QListWidget* lst = c->InnerList();
    bag.WriteProperty("BackColor", qlonglong(c->BackColor()), qlonglong(ambientBack));
    bag.WriteProperty("Enabled", lst->isEnabled(), true);
    bag.WriteProperty("Font", lst->font(), ambientFont);
    bag.WriteProperty("Appearance", c->Appearance(), int16_t(1));
}

void QvList3::WriteProperties(PropertyBag& bag) const {
    WriteListCommon(this, bag, AmbientBackColor(), AmbientFont());
    WriteFontEntries(bag, m_lst->font());
    bag.WriteProperty("ForeColor", qlonglong(ForeColor()), qlonglong(vbButtonText));
    bag.WriteProperty("ToolTipText", m_lst->toolTip(), QString());
    bag.WriteProperty("ShowWhatsThisMenu", ShowWhatsThisMenu(), true);
    bag.WriteProperty("ToolTipTextID", ToolTipTextID(), 0);
    bag.WriteProperty("ObjectID", ObjectID(), 7);
}

void QvListCheck3::WriteProperties(PropertyBag& bag) const {
    WriteListCommon(this, bag, AmbientBackColor(), AmbientFont());
    WriteFontEntries(bag, m_lst->font());
    bag.WriteProperty("ForeColor", qlonglong(ForeColor()), qlonglong(vbButtonText));
    bag.WriteProperty("ToolTipText", m_lst->toolTip(), QString());
    bag.WriteProperty("Locked", m_locked, false);
    bag.WriteProperty("ShowWhatsThisMenu", ShowWhatsThisMenu(), true);
    bag.WriteProperty("ObjectID", ObjectID(), 8);
    bag.WriteProperty("ToolTipTextID", ToolTipTextID(), 0);
}
