#include "controls/qvlv3.h"

#include "controls/singleselection.h"

#include <QStyle>

#include "core/dataops.h"
#include "core/validation.h"
#include "documents/html.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyledItemDelegate>
#include <utility>
#include <cmath>

using namespace modControls;

namespace {

constexpr int KeyRole = Qt::UserRole + 1;
constexpr int TagRole = Qt::UserRole + 2;

// A row of the list. The list's own sort (Sorted, by SortKey) orders a
// column's texts without regard to case, by the user's locale, as every text
// comparison of the program's list sorts does: "alpha" before "Beta".
class Row : public QTreeWidgetItem {
public:
    bool operator<(const QTreeWidgetItem& other) const override {
        const QTreeWidget* view = treeWidget();
        const int column = view ? view->sortColumn() : 0;
        return modDataOps::CompareTextsNoCase(text(column), other.text(column)) < 0;
    }
};

long AmbientForeColor(const QWidget* control) {
    const QWidget* p = control->parentWidget();
    return p ? QColorToVbColor(p->palette().color(p->foregroundRole())) : vbButtonText;
}

// Draws each cell as the style draws it, then, with grid lines on, the cell's
// right and bottom edges. A style sheet's item border would make the style
// sheet draw the cells, and it draws a selected row without its texts.
// Every cell stands as its column's heading does, unless the row sets its own
// alignment; a hidden selection draws the selected row as any other while the
// list lacks the focus, in the list's own text colour.
class GridLineDelegate : public QStyledItemDelegate {
public:
    explicit GridLineDelegate(QTreeWidget* view) : QStyledItemDelegate(view), m_view(view) {}
    void setGridLines(bool on) { m_gridLines = on; }
    void setHideSelection(bool on) { m_hideSelection = on; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!m_gridLines)
            return;
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(Qt::TextAlignmentRole).isValid()) {
            const QVariant heading = m_view->headerItem()->data(index.column(), Qt::TextAlignmentRole);
            if (heading.isValid())
                option->displayAlignment = (Qt::Alignment(heading.toInt()) & Qt::AlignHorizontal_Mask) |
                                           (option->displayAlignment & Qt::AlignVertical_Mask);
        }
        if (m_hideSelection && !m_view->hasFocus())
            option->state &= ~QStyle::State_Selected;
    }

private:
    QTreeWidget* m_view;
    bool m_gridLines = false;
    bool m_hideSelection = false;  // the control sets it from its own HideSelection
};

} // namespace

// The inner list view: an edit of a row's first column asks the control first.
class QvLV3Inner : public SpaceSelects<QTreeWidget> {
public:
    explicit QvLV3Inner(QvLV3* owner) : SpaceSelects<QTreeWidget>(owner), m_owner(owner) {}

    // The owner is being destroyed: no more edits through it.
    void Orphan() { m_owner = nullptr; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (!m_owner)
            return false;
        if (!index.isValid() || index.column() != 0 || state() == EditingState)
            return QTreeWidget::edit(index, trigger, event);
        if (trigger != AllEditTriggers && !(editTriggers() & trigger))
            return false;
        if (!m_owner->BeginEdit())
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }

private:
    QvLV3* m_owner;
};

QvLV3::QvLV3(QWidget* parent) : QvFrameControl(QStringLiteral("qvLV3"), 9, true, parent) {
    m_lv = new QvLV3Inner(this);
    m_lv->setObjectName(QStringLiteral("lv"));
    m_lv->setItemDelegate(new GridLineDelegate(m_lv));
    m_lv->setRootIsDecorated(false);
    m_lv->setItemsExpandable(false);
    m_lv->setUniformRowHeights(true);
    m_lv->setSelectionMode(QAbstractItemView::SingleSelection);
    // No window renames a row through the list itself (its rows stand for
    // files and records): a click on the selected row opens no editor.
    m_lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lv->setContextMenuPolicy(Qt::PreventContextMenu);
    m_lv->header()->setStretchLastSection(false);
    m_lv->header()->setMinimumSectionSize(0);
    m_lv->header()->setSectionsMovable(false);
    m_lv->header()->setSectionsClickable(true);
    modControls::ElideHeadings(m_lv);
    m_lv->setColumnCount(1); // rows need a column before any headings
    m_lv->headerItem()->setText(0, QString());
    m_lv->setMouseTracking(true);
    m_lv->viewport()->setMouseTracking(true);
    m_lv->viewport()->installEventFilter(this);
    m_ownFont = font();
    connect(m_lv->header(), &QHeaderView::sectionClicked, this, [this](int section) { emit ColumnClick(section + 1); });
    // A column the user drags to a width keeps it (Refit); every other width is the fit's.
    connect(m_lv->header(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (m_fitting)
            return;
        m_heldWidths[section] = width;
        m_heldFor = {m_lv->size(), m_lv->font()};
    });
    connect(m_lv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { emit ItemClick(item); });
    connect(m_lv, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    connect(m_lv, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && m_editing)
            EndEdit(item, m_editOldText);
        else if (item->flags() & Qt::ItemIsUserCheckable)
            emit ItemCheck(item);
    });
    connect(m_lv->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_editing = false; });
    QAbstractItemModel* rows = m_lv->model();
    const auto forgetKeys = [this] {
        m_keysKnown = false;
        m_keys.clear();
    };
    connect(rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    KeysAdded(first, last);
            });
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, forgetKeys);
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, forgetKeys);
    connect(rows, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetKeys);
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [forgetKeys](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(KeyRole))
                    forgetKeys();
            });
    SetInner(m_lv);
    resize(TwipsToPixelsX(4800), TwipsToPixelsY(3600));
    InitProperties();
}

// The inner list outlives this part of the object: destroying it closes an open
// editor and moves the focus, which must reach none of this object's handlers.
QvLV3::~QvLV3() {
    m_editing = false;
    m_lv->viewport()->removeEventFilter(this);
    m_lv->removeEventFilter(this);
    disconnect(m_lv->itemDelegate(), nullptr, this, nullptr);
    disconnect(m_lv->header(), nullptr, this, nullptr);
    disconnect(m_lv, nullptr, this, nullptr);
    disconnect(m_lv->model(), nullptr, this, nullptr);
    static_cast<QvLV3Inner*>(m_lv)->Orphan();
}

void QvLV3::InitProperties() {
    QvControl::InitProperties();
    setBackColor(AmbientBackColor());
    // The default hides the selection as setting it does.
    setHideSelection(true);
}

// ---------------------------------------------------------------- headings and rows

void QvLV3::AddHeadings(const QString& h1Title, double w1Percent, const QList<Heading>& more) {
    SyncInnerGeometry();
    const QScopedValueRollback fitting(m_fitting, true);
    m_fractions.clear();
    m_kinds.clear();  // new columns show words until told otherwise
    m_heldWidths.clear();
    QList<Heading> all{{h1Title, 0, w1Percent}};
    for (const Heading& h : more) {
        if (h.title.isEmpty() || all.size() >= 10)
            break;
        all << h;
    }
    m_lv->setColumnCount(int(all.size()));
    auto* headerItem = m_lv->headerItem();
    for (int i = 0; i < all.size(); ++i) {
        headerItem->setText(i, all[i].title);
        headerItem->setTextAlignment(i, HorizontalAlignment(i == 0 ? 0 : all[i].align) | Qt::AlignVCenter);
        m_fractions.push_back(all[i].percent);
    }
    Refit();
}

void QvLV3::AddEntry(const QString& i1Text, std::optional<int> index, const QStringList& moreTexts,
                     std::optional<QString> key) {
    const bool deferred = m_batchDepth > 0 && !index && !m_sorted;
    // A row placed at once settles the row a batch held back first; the column
    // fit of a batch waits for its end whatever the rows' places.
    if (!deferred && m_pendingRow)
        FlushRows();
    QTreeWidgetItem* item = nullptr;
    const int count = m_lv->topLevelItemCount();
    if (!index || (*index >= 1 && *index <= count + 1)) {
        item = new Row;
        item->setText(0, i1Text);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setToolTip(0, i1Text);
        if (key && !ItemByKey(*key))
            item->setData(0, KeyRole, *key);
        if (index)
            m_lv->insertTopLevelItem(*index - 1, item);
        else
            m_lv->addTopLevelItem(item);
        if (deferred)
            m_pendingRow = item;
        else
            ShowRow(item, true);  // a held-back row was settled above
    }
    if (item) {
        for (int k = 2; k <= moreTexts.size() + 1 && k <= m_lv->columnCount(); ++k)
            item->setText(k - 1, moreTexts.at(k - 2));
        RowsListed({item});
    }
    if (m_batchDepth > 0)
        m_pendingRefit = true;
    else
        Refit();
    if (!item)
        return;
    if (m_sorted)
        SortNow();
}

void QvLV3::AddEntries(const QList<Entry>& rows) {
    FlushRows();
    if (rows.isEmpty())
        return;
    // Keys compare without case, as ItemByKey compares them.
    QSet<QString> keys;
    for (int i = 0; i < m_lv->topLevelItemCount(); ++i)
        if (const QVariant k = m_lv->topLevelItem(i)->data(0, KeyRole); k.isValid())
            keys.insert(k.toString().toCaseFolded());
    const int columns = m_lv->columnCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const Entry& r : rows) {
        auto* item = new Row;
        item->setText(0, r.text);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setToolTip(0, r.text);
        if (r.key) {
            const QString folded = r.key->toCaseFolded();
            if (!keys.contains(folded)) {
                keys.insert(folded);
                item->setData(0, KeyRole, *r.key);
            }
        }
        if (!r.tag.isEmpty())
            item->setData(0, TagRole, r.tag);
        for (int k = 2; k <= r.moreTexts.size() + 1 && k <= columns; ++k)
            item->setText(k - 1, r.moreTexts.at(k - 2));
        items << item;
    }
    m_lv->addTopLevelItems(items);
    RowsListed(items);
    SelectRow(items.last(), true);
    Refit();
    if (m_sorted)
        SortNow();
}

QvLV3::RowBatch::~RowBatch() {
    if (--m_lv.m_batchDepth == 0)
        m_lv.FlushRows();
}

// The selection of and scroll to the last row added, and the column fit, that a
// batch held back: each of them lays out every row.
void QvLV3::FlushRows() {
    QTreeWidgetItem* item = std::exchange(m_pendingRow, nullptr);
    const bool refit = std::exchange(m_pendingRefit, false);
    if (item) {
        // One at a time, the last row was scrolled to with the columns fitted
        // to the rows before it and the scroll bars settled on them (a scroll
        // bar takes height): two passes, the second fitting the horizontal bar
        // to the width the vertical one leaves.
        if (refit) {
            Refit(m_lv->topLevelItemCount() - 1);
            m_lv->doItemsLayout();
            m_lv->doItemsLayout();
        }
        m_lv->setCurrentItem(item);
        item->setSelected(true);
        m_lv->scrollToItem(item);
    }
    if (refit)
        Refit();
}

void QvLV3::Reset() {
    FlushRows();
    m_lv->clear();
    if (m_sortingDepth == 0)
        m_listed.reset();
}

void QvLV3::RemoveItem(int16_t& index) {
    FlushRows();
    int k = index;
    if (k == 0) {
        k = 1;
        index = 1;
    }
    if (k >= 1 && k <= m_lv->topLevelItemCount()) {
        if (m_listed && m_sortingDepth == 0) {
            const QTreeWidgetItem* gone = ListItem(k);
            if (const int at = ListedPlace(RowIdentity(gone), Occurrence(gone)); at >= 0)
                m_listed->removeAt(at);
        }
        delete m_lv->takeTopLevelItem(k - 1);
    }
    const int n = m_lv->topLevelItemCount();
    if (k >= 1 && k <= n - 1)
        SelectRow(ListItem(k), true);
    else if (n == 1)
        SelectRow(ListItem(1), true);
    else if (n == 0)
        m_lv->setCurrentItem(nullptr);
    else if (QTreeWidgetItem* before = ListItem(k - 1))
        SelectRow(before, false);
    Refit();
}

QTreeWidgetItem* QvLV3::FindItem(const QString& strSearchCol1, const QString& strSearchCol2) const {
    const int count = m_lv->topLevelItemCount();
    int first = -1;
    for (int i = 0; i < count && first < 0; ++i)
        if (m_lv->topLevelItem(i)->text(0).startsWith(strSearchCol1, Qt::CaseInsensitive))
            first = i;
    if (first < 0)
        return nullptr;
    for (int i = first; i < count; ++i) {
        QTreeWidgetItem* item = m_lv->topLevelItem(i);
        for (int c = 1; c < item->columnCount(); ++c)
            if (item->text(c).startsWith(strSearchCol2, Qt::CaseInsensitive))
                return item;
    }
    return nullptr;
}

QTreeWidgetItem* QvLV3::GetFirstVisible() const {
    const_cast<QvLV3*>(this)->FlushRows();
    if (m_lv->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* item = m_lv->itemAt(QPoint(1, 1));
    return item ? item : m_lv->topLevelItem(0);
}

void QvLV3::StartLabelEdit() {
    if (QTreeWidgetItem* item = SelectedItem())
        m_lv->editItem(item, 0);
}

bool QvLV3::BeginEdit() {
    int16_t cancel = 0;
    emit BeforeLabelEdit(cancel);
    if (cancel != 0)
        return false;
    QTreeWidgetItem* item = m_lv->currentItem();
    m_editOldText = item ? item->text(0) : QString();
    m_editing = true;
    return true;
}

void QvLV3::EndEdit(QTreeWidgetItem* item, const QString& oldText) {
    m_editing = false;
    int16_t cancel = 0;
    QString newString = item->text(0);
    emit AfterLabelEdit(cancel, newString);
    const QSignalBlocker block(m_lv);
    // A renamed row keeps its place in the listed order under its new name.
    std::optional<std::pair<QString, int>> listedAs;
    if (m_listed) {
        const QString now = item->text(0);
        item->setText(0, oldText);
        listedAs = std::pair{RowIdentity(item), Occurrence(item)};
        item->setText(0, now);
    }
    if (cancel != 0)
        item->setText(0, oldText);
    else if (newString != item->text(0))
        item->setText(0, newString);
    if (listedAs)
        if (const int at = ListedPlace(listedAs->first, listedAs->second); at >= 0)
            (*m_listed)[at] = RowIdentity(item);
}

void QvLV3::Refresh() {
    m_lv->viewport()->update();
}

// Every second row carries class "e"; cell text is escaped and converted by TextToHtml.
QString QvLV3::OutputHTMLTableRows(bool classColNumber) const {
    QList<QStringList> rows;
    const int count = m_lv->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* item = m_lv->topLevelItem(i);
        QStringList cells{item->text(0)};
        for (int j = 1; j <= SubItemCount(item); ++j)
            cells.append(item->text(j));
        rows.append(cells);
    }
    return modHTML::TableRowsHtml(rows, classColNumber);
}

// ---------------------------------------------------------------- rows

int QvLV3::ListItemsCount() const {
    return m_lv->topLevelItemCount();
}

QTreeWidgetItem* QvLV3::ListItem(int index) const {
    if (index < 1 || index > m_lv->topLevelItemCount())
        return nullptr;
    return m_lv->topLevelItem(index - 1);
}

QTreeWidgetItem* QvLV3::SelectedItem() const {
    const_cast<QvLV3*>(this)->FlushRows();
    const QList<QTreeWidgetItem*> selected = m_lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int16_t QvLV3::ListIndex() const {
    QTreeWidgetItem* item = SelectedItem();
    return item ? int16_t(ItemIndex(item)) : int16_t(-1);
}

void QvLV3::setListIndex(int16_t v) {
    FlushRows();
    const int count = m_lv->topLevelItemCount();
    if (v == 0) {
        if (count > 0)
            SelectRow(ListItem(1), true);
    } else if (v == -1) {
        m_lv->clearSelection();
        m_lv->setCurrentItem(nullptr);
    } else if (v >= 1 && v <= count) {
        SelectRow(ListItem(v), true);
    }
}

int16_t QvLV3::ListedIndex() const {
    const QTreeWidgetItem* item = SelectedItem();
    if (!item || !m_listed || m_sorted)
        return ListIndex();
    const int at = ListedPlace(RowIdentity(item), Occurrence(item));
    return at >= 0 ? int16_t(at + 1) : ListIndex();
}

int QvLV3::ListedPlace(const QString& id, int nth) const {
    for (int i = 0, seen = 0; i < m_listed->size(); ++i)
        if (m_listed->at(i) == id && seen++ == nth)
            return i;
    return -1;
}

QString QvLV3::RowIdentity(const QTreeWidgetItem* item) {
    if (const QString key = ItemKey(item); !key.isEmpty())
        return QStringLiteral("k") + key.toCaseFolded();
    QStringList texts{ItemTag(item)};
    for (int c = 0; c < item->columnCount(); ++c)
        texts << item->text(c);
    return QStringLiteral("t") + texts.join(QChar(0x1f));
}

int QvLV3::Occurrence(const QTreeWidgetItem* item) const {
    const QString id = RowIdentity(item);
    int nth = 0;
    for (int i = 0, n = m_lv->topLevelItemCount(); i < n; ++i) {
        const QTreeWidgetItem* row = m_lv->topLevelItem(i);
        if (row == item)
            break;
        nth += RowIdentity(row) == id ? 1 : 0;
    }
    return nth;
}

void QvLV3::NoteListedOrder() {
    if (m_listed || m_lv->topLevelItemCount() == 0)
        return;
    QStringList ids;
    for (int i = 0, n = m_lv->topLevelItemCount(); i < n; ++i)
        ids << RowIdentity(m_lv->topLevelItem(i));
    m_listed = ids;
}

// Rows added while the user's order stands come after those listed before;
// rows a sort lists again are already there.
void QvLV3::RowsListed(const QList<QTreeWidgetItem*>& items) {
    if (!m_listed || m_sortingDepth > 0)
        return;
    for (const QTreeWidgetItem* item : items)
        *m_listed << RowIdentity(item);
}

int QvLV3::ItemIndex(const QTreeWidgetItem* item) {
    if (!item || !item->treeWidget())
        return 0;
    return item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
}

QString QvLV3::ItemKey(const QTreeWidgetItem* item) {
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString QvLV3::ItemTag(const QTreeWidgetItem* item) {
    return item ? item->data(0, TagRole).toString() : QString();
}

// The first row of each key is the one found.
QTreeWidgetItem* QvLV3::ItemByKey(const QString& key) const {
    if (!m_keysKnown) {
        m_keys.clear();
        m_keysKnown = true;
        const_cast<QvLV3*>(this)->KeysAdded(0, m_lv->topLevelItemCount() - 1);
    }
    return m_keys.value(key.toCaseFolded());
}

// Rows placed from first to last: their keys are known, unless a row above
// them already has one of them (the first row of a key is the one found).
void QvLV3::KeysAdded(int first, int last) {
    if (!m_keysKnown)
        return;
    const bool atEnd = last == m_lv->topLevelItemCount() - 1;
    for (int i = first; i <= last; ++i) {
        QTreeWidgetItem* item = m_lv->topLevelItem(i);
        const QVariant k = item->data(0, KeyRole);
        if (!k.isValid())
            continue;
        const QString folded = k.toString().toCaseFolded();
        if (!m_keys.contains(folded)) {
            m_keys.insert(folded, item);
        } else if (!atEnd) {
            // Placed above the row that had the key: found again when asked.
            m_keysKnown = false;
            m_keys.clear();
            return;
        }
    }
}

QString QvLV3::SubItem(const QTreeWidgetItem* item, int k) {
    return item ? item->text(k) : QString();
}

int QvLV3::SubItemCount(const QTreeWidgetItem* item) {
    return item ? qMax(0, item->columnCount() - 1) : 0;
}

int QvLV3::ColumnCount() const {
    return m_lv->columnCount();
}

float QvLV3::ColumnWidthTwips(int column) const {
    const_cast<QvLV3*>(this)->FlushRows();
    if (column < 1 || column > m_lv->columnCount())
        return 0;
    return PixelsToTwipsX(m_lv->columnWidth(column - 1));
}

void QvLV3::SelectRow(QTreeWidgetItem* item, bool scroll) {
    FlushRows();
    ShowRow(item, scroll);
}

void QvLV3::ShowRow(QTreeWidgetItem* item, bool scroll) {
    if (!item)
        return;
    m_lv->setCurrentItem(item);
    item->setSelected(true);
    if (scroll)
        m_lv->scrollToItem(item);
}

void QvLV3::SortNow() {
    FlushRows();
    if (m_sortKey >= 0 && m_sortKey < qMax(1, m_lv->columnCount()))
        m_lv->sortItems(m_sortKey, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---------------------------------------------------------------- layout

// Each column takes its fraction of the inner width; when the rows overflow the
// height, 280 twips in all are left for the scroll bar. Figure and date columns
// then widen to their widest value, the words giving way (columnfit.h). A
// column the user sized keeps that width through fills and sorts (a figure or
// date column still never narrower than its widest value) until the list
// changes size or font; the other columns fit the room it leaves.
void QvLV3::Refit(std::optional<int> rowsCounted) {
    SyncInnerGeometry();
    if (!m_heldWidths.isEmpty() && m_heldFor != std::pair{m_lv->size(), m_lv->font()})
        m_heldWidths.clear();
    const int rows = rowsCounted.value_or(m_lv->topLevelItemCount());
    int allowance = 0;
    if (rows > 0) {
        const double rowHeight = PixelsToTwipsY(m_lv->visualItemRect(m_lv->topLevelItem(0)).height());
        if (PixelsToTwipsY(m_lv->height()) < (rows + 1) * rowHeight)
            allowance = 240;
    }
    const int n = m_lv->columnCount();
    if (n == 0 || m_fractions.empty() || m_fractions.front() == -1.0)
        return;
    const double innerWidth = PixelsToTwipsX(m_lv->width());
    const int few = modControls::FewCharactersWidth(m_lv), least = modControls::EllipsisWidth(m_lv);
    QList<modControls::ColumnRoom> columns;
    for (int i = 0; i < n && i < int(m_fractions.size()); ++i) {
        double width = innerWidth * m_fractions[size_t(i)];
        if (allowance != 0)
            width = qMax(0.0, width - 280.0 / n);
        const modControls::ColumnKind kind = m_kinds.value(i, modControls::ColumnKind::Word);
        // A word's widest value too: a cut word takes the room another column leaves unused.
        const int widest = kind == modControls::ColumnKind::Word
                               ? modControls::WidestCellWidth(m_lv, i)
                               : std::max(modControls::WidestCellWidth(m_lv, i), LeastColumnWidth(i));
        const int heading = modControls::HeadingFewCharactersWidth(m_lv, i);
        if (const auto held = m_heldWidths.constFind(i); held != m_heldWidths.cend()) {
            // Held as a figure is: its width neither given up nor widened beyond it
            // (a word the user cut stays cut).
            const int keep = kind == modControls::ColumnKind::Word ? *held : std::max(*held, widest);
            columns << modControls::ColumnRoom{keep, modControls::ColumnKind::Figure, keep, few, least, heading};
            continue;
        }
        columns << modControls::ColumnRoom{TwipsToPixelsX(float(width)), kind, widest,
                                           kind == modControls::ColumnKind::Word ? few : heading, least, heading};
    }
    const QList<int> widths = modControls::ColumnWidths(columns, modControls::ViewportWidthFor(m_lv, rows));
    const QScopedValueRollback fitting(m_fitting, true);
    for (int i = 0; i < widths.size(); ++i)
        m_lv->setColumnWidth(i, widths[i]);
}

void QvLV3::setColumnKinds(const QList<modControls::ColumnKind>& kinds) {
    m_kinds = kinds;
    Refit();
}

void QvLV3::setLeastColumnTexts(const QStringList& texts) {
    m_leastTexts = texts;
    Refit();
}

// A cell's text lies a focus margin and a pixel in from each side of its column.
int QvLV3::CellWidthFor(const QString& text) const {
    return modControls::CellWidth(m_lv, text);
}

int QvLV3::LeastColumnWidth(int column) const {
    if (column < 0 || column >= m_leastTexts.size() || m_leastTexts[column].isEmpty())
        return 0;
    return CellWidthFor(m_leastTexts[column]);
}

// A hidden control gets its resize events only when shown; windows fill their
// lists before that, so the inner geometry is brought up to date on demand.
void QvLV3::SyncInnerGeometry() {
    const QRect wanted(2, 2, qMax(0, width() - 4), qMax(0, height() - 4));
    if (m_lv->geometry() != wanted)
        m_lv->setGeometry(wanted);
}

void QvLV3::Layout() {
    if (!m_lv)
        return;
    FlushRows();
    SyncInnerGeometry();
    Refit();
    update();
}

// The text of the cell under a point of the viewport: the row found near the left
// edge, the column by the running sum of whole-twip widths.
QString QvLV3::CellTextAt(QPoint viewportPos) const {
    const QTreeWidgetItem* item = m_lv->itemAt(QPoint(TwipsToPixelsX(45), viewportPos.y()));
    if (!item)
        return QString();
    const double x = PixelsToTwipsX(viewportPos.x() + m_lv->horizontalScrollBar()->value());
    double sum = 0;
    for (int c = 0; c < m_lv->columnCount(); ++c) {
        sum = std::nearbyint(sum + PixelsToTwipsX(m_lv->columnWidth(c)));
        if (sum > 32767)
            return QString();
        if (sum > x) {
            const QString text = item->text(c);
            return text == QLatin1String(" ") ? QString() : text;
        }
    }
    return QString();
}

bool QvLV3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lv) {
        QvFrameControl::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            SelectCurrentRowOnSpace(m_lv, event);
            return ForwardInnerKey(m_lv, static_cast<QKeyEvent*>(event));
        }
        return false;
    }
    if (watched == m_lv->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            m_lv->setToolTip(CellTextAt(m->position().toPoint()).trimmed());
            ForwardInnerMouse(m_lv->viewport(), m);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) {
                if (ShowWhatsThisMenu())
                    OpenWhatsThisMenu(m_lv->viewport()->mapTo(this, m->position().toPoint()));
                else
                    ForwardInnerMouse(m_lv->viewport(), m);
                // The release is used up by the menu it opened: the view would select
                // the row under the pointer again after the command chosen moved,
                // removed or cleared the selection.
                return true;
            } else if (m->button() == Qt::LeftButton) {
                emit Click();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
    return QvFrameControl::eventFilter(watched, event);
}

// ---------------------------------------------------------------- properties

long QvLV3::BackColor() const {
    return QColorToVbColor(m_lv->palette().color(QPalette::Base));
}

void QvLV3::setForeColor(long color) {
    m_storedForeColor = color;
    if (m_enabledFlag)
        SetInnerTextColor(m_lv, color);
    ReportChange(QStringLiteral("ForeColor"));
}

void QvLV3::setEnabledState(bool on) {
    m_enabledFlag = on;
    SetInnerTextColor(m_lv, on ? vbButtonText : vbGrayText);
    setEnabled(on);
    ReportChange(QStringLiteral("Enabled"));
}

// Font sets only the inner font; the single attributes set the own font as well.
void QvLV3::ApplyFont(const QFont& f, const QString& reportName) {
    if (reportName == QLatin1String("Font")) {
        m_lv->setFont(f);
    } else {
        QFont own = m_ownFont, inner = m_lv->font();
        if (reportName == QLatin1String("FontName"))
            own.setFamily(f.family()), inner.setFamily(f.family());
        else if (reportName == QLatin1String("FontSize"))
            own.setPointSizeF(f.pointSizeF()), inner.setPointSizeF(f.pointSizeF());
        else if (reportName == QLatin1String("FontBold"))
            own.setBold(f.bold()), inner.setBold(f.bold());
        else if (reportName == QLatin1String("FontItalic"))
            own.setItalic(f.italic()), inner.setItalic(f.italic());
        else if (reportName == QLatin1String("FontUnderline"))
            own.setUnderline(f.underline()), inner.setUnderline(f.underline());
        m_ownFont = own;
        m_lv->setFont(inner);
        m_lv->viewport()->update();
    }
    Refit();  // the widest values' widths follow the font
    ReportChange(reportName);
}

void QvLV3::setBorderStyle(int style) {
    m_borderStyle = style;
    ApplyBorderStyle(m_lv, style);
    ReportChange(QStringLiteral("BorderStyle"));
}

void QvLV3::setAppearance(int a) {
    m_appearance = a;
    ReportChange(QStringLiteral("Appearance"));
}

void QvLV3::setFlatScrollBar(bool on) {
    m_flatScrollBar = on;
    ReportChange(QStringLiteral("FlatScrollBar"));
}

void QvLV3::setFullRowSelect(bool on) {
    m_lv->setAllColumnsShowFocus(on);
    m_lv->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    ReportChange(QStringLiteral("FullRowSelect"));
}

void QvLV3::setGridLines(bool on) {
    m_gridLines = on;
    if (auto* grid = dynamic_cast<GridLineDelegate*>(m_lv->itemDelegate()))
        grid->setGridLines(on);
    m_lv->viewport()->update();
    ReportChange(QStringLiteral("GridLines"));
}

void QvLV3::setHideSelection(bool on) {
    m_hideSelection = on;
    if (auto* cells = dynamic_cast<GridLineDelegate*>(m_lv->itemDelegate()))
        cells->setHideSelection(on);
    QPalette p = m_lv->palette();
    const QColor highlight = p.color(QPalette::Active, QPalette::Highlight);
    p.setColor(QPalette::Inactive, QPalette::Highlight, on ? QColor(Qt::transparent) : highlight);
    m_lv->setPalette(p);
    ReportChange(QStringLiteral("HideSelection"));
}

void QvLV3::setLabelEdit(int mode) {
    m_labelEdit = mode;
    m_lv->setEditTriggers(mode == 0 ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
    ReportChange(QStringLiteral("LabelEdit"));
}

void QvLV3::setLabelWrap(bool on) {
    m_lv->setWordWrap(on);
    ReportChange(QStringLiteral("LabelWrap"));
}

void QvLV3::setSorted(bool on) {
    m_sorted = on;
    if (on)
        SortNow();
    ReportChange(QStringLiteral("Sorted"));
}

void QvLV3::setSortKey(int16_t key) {
    m_sortKey = key;
    if (m_sorted)
        SortNow();
    ReportChange(QStringLiteral("SortKey"));
}

void QvLV3::setSortOrder(int order) {
    m_sortOrder = order;
    if (m_sorted)
        SortNow();
    ReportChange(QStringLiteral("SortOrder"));
}

void QvLV3::ReadProperties(const PropertyBag& bag) {
    setForeColor(bag.ReadProperty("ForeColor", qlonglong(AmbientForeColor(this))).toLongLong());
    ReadInnerFont(bag);
    setBorderStyle(bag.ReadProperty("BorderStyle", 1).toInt());
    setAppearance(bag.ReadProperty("Appearance", 0).toInt());
    setFlatScrollBar(bag.ReadProperty("FlatScrollBar", false).toBool());
    setFullRowSelect(bag.ReadProperty("FullRowSelect", false).toBool());
    setGridLines(bag.ReadProperty("GridLines", false).toBool());
    setHideSelection(bag.ReadProperty("HideSelection", true).toBool());
    setLabelEdit(bag.ReadProperty("LabelEdit", 1).toInt());
    setLabelWrap(bag.ReadProperty("LabelWrap", true).toBool());
    setSorted(bag.ReadProperty("Sorted", false).toBool());
    setSortKey(int16_t(bag.ReadProperty("SortKey", 0).toInt()));
    setSortOrder(bag.ReadProperty("SortOrder", 0).toInt());
    setToolTipText(bag.ReadProperty("ToolTipText", QString()).toString());
    setShowWhatsThisMenu(bag.ReadProperty("ShowWhatsThisMenu", true).toBool());
    QvFrameControl::setBackColor(AmbientBackColor());
    setEnabledState(bag.ReadProperty("Enabled", true).toBool());
    setToolTipTextID(bag.ReadProperty("ToolTipTextID", 0).toInt());
    setObjectID(bag.ReadProperty("ObjectID", 9).toInt());
}

void QvLV3::WriteProperties(PropertyBag& bag) const {
    const QFont f = m_lv->font();
    bag.WriteProperty("ForeColor", qlonglong(QColorToVbColor(m_lv->palette().color(QPalette::Active, QPalette::Text))),
                      qlonglong(AmbientForeColor(this)));
    bag.WriteProperty("Enabled", m_enabledFlag, true);
    bag.WriteProperty("Font", f, AmbientFont());
    bag.WriteProperty("BorderStyle", m_borderStyle, 1);
    bag.WriteProperty("Appearance", m_appearance, 0);
    bag.WriteProperty("BackColor", qlonglong(QvFrameControl::BackColor()), qlonglong(AmbientBackColor()));
    bag.WriteProperty("FlatScrollBar", m_flatScrollBar, false);
    WriteFontEntries(bag, f);
    bag.WriteProperty("FullRowSelect", FullRowSelect(), false);
    bag.WriteProperty("GridLines", m_gridLines, false);
    bag.WriteProperty("HideSelection", m_hideSelection, true);
    bag.WriteProperty("LabelEdit", m_labelEdit, 1);
    bag.WriteProperty("LabelWrap", LabelWrap(), true);
    bag.WriteProperty("Sorted", m_sorted, false);
    bag.WriteProperty("SortKey", m_sortKey, int16_t(0));
    bag.WriteProperty("SortOrder", m_sortOrder, 0);
    bag.WriteProperty("ToolTipText", m_lv->toolTip(), QString());
    WriteSkeleton(bag, false);
}
