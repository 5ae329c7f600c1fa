#include "controls/columnfit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <numeric>
#include <cmath>

namespace modControls {

namespace {

bool Measured(ColumnKind kind) {
    return kind != ColumnKind::Word;
}

// Takes up to `over` pixels from the columns, each giving at most its slack,
// in proportion to it; returns what could not be taken.
int TakeFrom(QList<int>& widths, const QList<int>& slack, int over) {
    long long total = 0;
    for (int s : slack)
        total += s;
    if (over <= 0 || total <= 0)
        return over;
    const int wanted = int(std::min<long long>(over, total));
    int taken = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const int part = int(wanted * (long long)slack[i] / total);
        widths[i] -= part;
        taken += part;
    }
    // What rounding left is taken a pixel at a time from the columns that still have slack.
    for (int i = 0; taken < wanted && i < widths.size(); ++i) {
        const int given = int(wanted * (long long)slack[i] / total);
        if (slack[i] > given) {
            --widths[i];
            ++taken;
        }
    }
    return over - taken;
}

int Sum(const QList<int>& widths) {
    int sum = 0;
    for (int w : widths)
        sum += w;
    return sum;
}

// The widths by the shares, the figures and dates widened to their widest
// values and the words giving way as the header says.
QList<int> SharedWidths(const QList<ColumnRoom>& columns, int room) {
    // No step takes a column below its heading's three characters and "…".
    const auto atLeast = [&](int i, int floor) { return std::max(floor, columns[i].heading); };
    QList<int> widths;
    int sum = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnRoom& c = columns[i];
        const int w = std::max(0, atLeast(i, Measured(c.kind) ? std::max(c.share, c.widest) : c.share));
        widths << w;
        sum += w;
    }
    int over = sum - room;
    if (over <= 0)
        return widths;
    // First the words give up to a few characters each...
    QList<int> slack;
    for (int i = 0; i < columns.size(); ++i)
        slack << (Measured(columns[i].kind)
                      ? 0
                      : std::max(0, widths[i] - atLeast(i, std::min(columns[i].share, columns[i].fewest))));
    over = TakeFrom(widths, slack, over);
    // ...then the figures and dates their share beyond their widest value (never
    // narrower than a few characters while the list holds no value).
    slack.clear();
    for (int i = 0; i < columns.size(); ++i)
        slack << (Measured(columns[i].kind)
                      ? std::max(0, widths[i] - atLeast(i, std::max(columns[i].widest,
                                                                     std::min(columns[i].share, columns[i].fewest))))
                      : 0);
    over = TakeFrom(widths, slack, over);
    // ...and at last the words down to "…" when that keeps the list from
    // scrolling. A list that scrolls anyway leaves each word its few characters:
    // a lone "…" would say nothing and save no scrolling.
    slack.clear();
    long long total = 0;
    for (int i = 0; i < columns.size(); ++i) {
        slack << (Measured(columns[i].kind)
                      ? 0
                      : std::max(0, widths[i] - atLeast(i, std::min(columns[i].share, columns[i].least))));
        total += slack.last();
    }
    if (over <= total) {
        TakeFrom(widths, slack, over);
        return widths;
    }
    // A list that scrolls anyway gives each word its few characters also where
    // its share is less: a narrower word would save no scrolling.
    for (int i = 0; i < columns.size(); ++i)
        if (!Measured(columns[i].kind))
            widths[i] = std::max(widths[i], columns[i].fewest);
    return widths;
}

// A word cut short where the list has room for it takes that room: first what
// the columns leave of the list, then what a column holds beyond its widest
// value (and its heading's floor), in proportion to it. Only a column whose
// widest value is known gives or takes; the list gets no wider.
void GiveUnusedRoomToCutWords(const QList<ColumnRoom>& columns, QList<int>& widths, int room) {
    QList<int> need, spare;
    long long needed = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnRoom& c = columns[i];
        const bool known = Measured(c.kind) || c.widest > 0;
        need << (!Measured(c.kind) && known ? std::max(0, c.widest - widths[i]) : 0);
        spare << (known ? std::max(0, widths[i] - std::max(c.widest, c.heading)) : 0);
        needed += need.last();
    }
    if (needed == 0)
        return;
    const int free = std::max(0, room - Sum(widths));
    const int wanted = int(std::min<long long>(needed, free + std::accumulate(spare.cbegin(), spare.cend(), 0LL)));
    const int fromSpare = std::max(0, wanted - free);
    const int notTaken = TakeFrom(widths, spare, fromSpare);
    const int gained = wanted - notTaken;
    // Given in proportion to what each word lacks, what rounding leaves a pixel at a time.
    int given = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const int part = int(gained * (long long)need[i] / needed);
        widths[i] += part;
        given += part;
    }
    for (int i = 0; given < gained && i < widths.size(); ++i)
        if (need[i] > int(gained * (long long)need[i] / needed)) {
            ++widths[i];
            ++given;
        }
}

} // namespace

QList<int> ColumnWidths(const QList<ColumnRoom>& columns, int room) {
    QList<int> widths = SharedWidths(columns, room);
    GiveUnusedRoomToCutWords(columns, widths, room);
    return widths;
}

int CellWidth(const QAbstractItemView* view, const QString& text) {
    // A cell's text lies a focus margin and a pixel in from each side of its column.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The text is laid out in fractions of a pixel: a whole pixel short elides it.
    return int(std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text))) + 2 * margin;
}

int WidestCellWidth(const QTreeWidget* view, int column) {
    const QFontMetricsF fm(view->font());
    qreal widest = 0;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(view->topLevelItem(i)->text(column)));
    return widest == 0 ? 0 : int(std::ceil(widest)) + CellWidth(view, QString());
}

int FewCharactersWidth(const QAbstractItemView* view) {
    return CellWidth(view, QStringLiteral("Mmm\u2026"));
}

int EllipsisWidth(const QAbstractItemView* view) {
    return CellWidth(view, QStringLiteral("\u2026"));
}

int HeadingFewCharactersWidth(const QTreeView* view, int column) {
    const QHeaderView* header = view->header();
    if (view->isHeaderHidden() || column < 0 || column >= header->count())
        return 0;
    const QString text = HeadingText(header, column);
    if (text.isEmpty())
        return 0;
    // The margins the style leaves around a section's label, as HeadingCut finds its room.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.orientation = header->orientation();
    option.text = text;
    constexpr int wide = 1000;
    option.rect = QRect(0, 0, wide, std::max(1, header->height()));
    const int margins = wide - header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
    const QFontMetricsF fm(header->font());
    const qreal shown = std::min(fm.horizontalAdvance(text), fm.horizontalAdvance(text.left(3) + QChar(0x2026)));
    // A pixel more: the label is shortened by whole-pixel metrics.
    return int(std::ceil(shown)) + 1 + std::max(0, margins);
}

namespace {

// Whether `rows` rows of the view overflow its height less `less` pixels (a
// sideways bar's): then the vertical scroll bar shows.
bool RowsOverflow(const QAbstractItemView* view, int rows, int less) {
    const auto* tree = qobject_cast<const QTreeView*>(view);
    const QTreeWidget* widget = qobject_cast<const QTreeWidget*>(view);
    if (rows <= 0 || !tree || !widget || widget->topLevelItemCount() == 0 ||
        view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return false;
    int rowHeight = widget->visualItemRect(widget->topLevelItem(0)).height();
    if (rowHeight <= 0)
        rowHeight = QFontMetrics(view->font()).height() + 2;
    const QHeaderView* header = tree->header();
    const int headerHeight = tree->isHeaderHidden() ? 0 : std::max(header->height(), header->sizeHint().height());
    return rows * rowHeight > view->height() - 2 * view->frameWidth() - headerHeight - less;
}

int ScrollBarExtent(const QAbstractScrollArea* view) {
    return view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
}

} // namespace

int ViewportWidthFor(const QAbstractItemView* view, int rows) {
    int width = view->width() - 2 * view->frameWidth();
    if (RowsOverflow(view, rows, 0))
        width -= ScrollBarExtent(view);
    return std::max(0, width);
}

void FitTreeColumns(QTreeWidget* view, const QList<int>& shares, const QList<ColumnKind>& kinds) {
    QList<ColumnRoom> columns;
    const int few = FewCharactersWidth(view), least = EllipsisWidth(view);
    for (int c = 0; c < view->columnCount() && c < shares.size(); ++c) {
        const ColumnKind kind = kinds.value(c, ColumnKind::Word);
        columns << (kind == ColumnKind::Word
                        ? ColumnRoom{shares[c], kind, 0, few, least}
                        : ColumnRoom{shares[c], kind, WidestCellWidth(view, c), HeadingFewCharactersWidth(view, c), least});
    }
    FitTreeColumns(view, columns);
}

void FitTreeColumns(QTreeWidget* view, const QList<ColumnRoom>& given) {
    QList<ColumnRoom> columns = given;
    for (int c = 0; c < columns.size(); ++c)
        columns[c].heading = std::max(columns[c].heading, HeadingFewCharactersWidth(view, c));
    const int rows = view->topLevelItemCount();
    const int bar = ScrollBarExtent(view);
    int room = ViewportWidthFor(view, rows);
    QList<int> widths = ColumnWidths(columns, room);
    // Columns wider than the room bring the sideways bar, which takes its height
    // from the rows: where they then overflow, the vertical bar takes its width.
    bool vertical = RowsOverflow(view, rows, 0);
    if (!vertical && Sum(widths) > room && RowsOverflow(view, rows, bar)) {
        vertical = true;
        room = std::max(0, room - bar);
        widths = ColumnWidths(columns, room);
    }
    for (int c = 0; c < widths.size(); ++c)
        view->setColumnWidth(c, widths[c]);
    // The view may still show a bar its last layout needed (another font, other
    // rows), held up by the other: the sideways bar takes the height the rows
    // need, the vertical bar the width the columns need. Laid out anew without
    // either, it takes only the bars these columns and rows need.
    // (Once: a fit that the new layout's resizes bring about keeps the bars it finds.)
    static bool layingOut = false;
    const bool sideways = Sum(widths) > room;
    if (!layingOut && view->isVisible() &&
        (view->verticalScrollBar()->isVisible() != vertical || view->horizontalScrollBar()->isVisible() != sideways)) {
        layingOut = true;
        const Qt::ScrollBarPolicy across = view->horizontalScrollBarPolicy(), down = view->verticalScrollBarPolicy();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(across);
        view->setVerticalScrollBarPolicy(down);
        layingOut = false;
    }
}

namespace {

// Shows in a tool tip the whole of a text cut short where the pointer rests on
// the widget: `cut` gives the text and its place, or no text where none is cut.
class CutTextTips : public QObject {
public:
    using Cut = std::function<std::pair<QString, QRect>(QPoint)>;
    CutTextTips(QWidget* widget, Cut cut) : QObject(widget), m_widget(widget), m_cut(std::move(cut)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const auto [text, place] = m_cut(help->pos());
        if (text.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), text, m_widget, place);
        return true;
    }

private:
    QWidget* m_widget;
    Cut m_cut;
};

// Draws a heading's label shortened with "…" to the room its section leaves it.
class ElidedHeadingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderLabel)
            if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
                QStyleOptionHeader shortened(*header);
                int room = header->rect.width();
                if (!header->icon.isNull())
                    room -= proxy()->pixelMetric(PM_SmallIconSize, header, widget) +
                            proxy()->pixelMetric(PM_HeaderMargin, header, widget);
                shortened.text = header->fontMetrics.elidedText(header->text, Qt::ElideRight, std::max(0, room));
                QProxyStyle::drawControl(element, &shortened, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

QString HeadingText(const QHeaderView* header, int section) {
    return header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
}

bool HeadingCut(const QHeaderView* header, int section) {
    if (section < 0 || section >= header->count() || header->isSectionHidden(section))
        return false;
    // The room the style leaves the label of a section this wide, as CE_Header lays it out.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.orientation = header->orientation();
    option.text = HeadingText(header, section);
    option.rect = QRect(0, 0, header->sectionSize(section), header->height());
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                   : QStyleOptionHeader::SortUp;
    int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
    const QVariant icon = header->model()->headerData(section, header->orientation(), Qt::DecorationRole);
    if (icon.isValid() && !icon.isNull())
        room -= header->style()->pixelMetric(QStyle::PM_SmallIconSize, &option, header) +
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    // Cut as the label is drawn: the text laid out in fractions of a pixel, a
    // fraction over the room shortens it.
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight, std::max(0, room)) != option.text;
}

void ElideHeadings(QTreeView* view) {
    QHeaderView* header = view->header();
    if (dynamic_cast<ElidedHeadingStyle*>(header->style()))
        return;
    auto* style = new ElidedHeadingStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(header);
    header->setStyle(style);
    // The whole heading of a section the header shortens, as a cut cell shows its text.
    header->viewport()->installEventFilter(new CutTextTips(header->viewport(), [header](QPoint at) {
        const int section = header->logicalIndexAt(at);
        if (section < 0 || !HeadingCut(header, section) ||
            header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).isValid())
            return std::pair{QString(), QRect()};
        return std::pair{HeadingText(header, section), QRect(header->sectionViewportPosition(section), 0,
                                                             header->sectionSize(section), header->viewport()->height())};
    }));
}

void ShowCutTextsInToolTips(QTreeView* view) {
    view->setTextElideMode(Qt::ElideRight);
    view->viewport()->installEventFilter(new CutTextTips(view->viewport(), [view](QPoint at) {
        const QModelIndex index = view->indexAt(at);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid() ||
            CellWidth(view, text) <= view->visualRect(index).width())
            return std::pair{QString(), QRect()};
        return std::pair{text, view->visualRect(index)};
    }));
    ElideHeadings(view);
}

} // namespace modControls
