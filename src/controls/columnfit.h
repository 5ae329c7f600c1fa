#pragma once
// The one rule every list with columns fits its columns by. Each column keeps
// its share of the list's width, except that a figure column (money, hours,
// counts) and a date or time column take at least the width of the widest value
// the list holds: a figure or a date is never cut. Their room comes from the
// word columns, each of which gives up to a few characters; a word longer than
// its column ends in "…", down to a lone "…" where that keeps the list from
// scrolling sideways. No column is narrower than its heading's first three
// characters and "…" (or the heading whole), whatever its values. When the list
// must scroll anyway, it scrolls with each figure and date whole and each word
// keeping a few characters.
#include <QList>
#include <QString>

class QAbstractItemView;
class QHeaderView;
class QTreeView;
class QTreeWidget;

namespace modControls {

enum class ColumnKind { Word, Figure, Date };

struct ColumnRoom {
    int share = 0;   // pixels the column's share of the width gives it
    ColumnKind kind = ColumnKind::Word;
    int widest = 0;  // pixels its widest value needs (figures and dates)
    int fewest = 0;  // pixels a few characters and "…" need (words; a figure's or date's heading)
    int least = 0;   // pixels a lone "…" needs: a word column is never narrower
    // Pixels the heading's first three characters and "…" need (or the heading
    // whole where narrower): no column is narrower, whatever its values; where
    // the headings and values do not fit, the list scrolls sideways.
    int heading = 0;
};

// The widths of the columns in a viewport `room` pixels wide.
QList<int> ColumnWidths(const QList<ColumnRoom>& columns, int room);

// The width a cell of the view needs to show the text whole.
int CellWidth(const QAbstractItemView* view, const QString& text);
// The width of the widest text column `column` of the tree's rows holds.
int WidestCellWidth(const QTreeWidget* view, int column);
// The width of a few characters and "…" in the view's font, and of "…" alone.
int FewCharactersWidth(const QAbstractItemView* view);
int EllipsisWidth(const QAbstractItemView* view);
// The width a section needs to show its heading's first three characters and
// "…", or the heading whole where that is narrower: a figure or date column is
// never narrower while its values are narrower still.
int HeadingFewCharactersWidth(const QTreeView* view, int column);

// The view's viewport width once it shows `rows` rows: its own width less the
// frame, and less the vertical scroll bar when the rows overflow its height.
int ViewportWidthFor(const QAbstractItemView* view, int rows);

// Fits the tree's columns: shares in pixels, one per column, and the kinds.
void FitTreeColumns(QTreeWidget* view, const QList<int>& shares, const QList<ColumnKind>& kinds);
// The same with each column's room given whole (a list with floors of its own),
// the room the rows and their bars leave counted as above; each column's heading
// floor is at least what its heading's three characters need.
void FitTreeColumns(QTreeWidget* view, const QList<ColumnRoom>& columns);

// A heading longer than its column ends in "…" (the style cuts it bare) and
// shows whole in a tool tip.
void ElideHeadings(QTreeView* view);
// Whether the header shortens the section's heading, and the heading whole.
bool HeadingCut(const QHeaderView* header, int section);
QString HeadingText(const QHeaderView* header, int section);
// A cell whose text the view shows cut short shows it whole in a tool tip; the
// headings are shortened as ElideHeadings does.
void ShowCutTextsInToolTips(QTreeView* view);

} // namespace modControls
