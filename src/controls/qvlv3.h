#pragma once
// qvLV3: the report list view. Rows are numbered from 1. Headings are given as
// title, alignment and width-fraction triples; the fractions are kept so that
// the columns are re-fitted to the inner width after every added or removed row
// and every resize. A row added through AddEntry is selected and scrolled into
// view; a key that another row already has (compared without case) is dropped
// and the row is added without one. The rows can be written as HTML table rows.
#include "controls/columnfit.h"
#include "controls/qvframe.h"

#include <QHash>
#include <QMap>
#include <QTreeWidget>
#include <optional>
#include <vector>

class QvLV3 : public QvFrameControl {
    Q_OBJECT
public:
    struct Heading {
        QString title;
        int align = 0; // 0 left, 1 right, 2 centred
        double percent = 0;
    };

    explicit QvLV3(QWidget* parent = nullptr);
    ~QvLV3() override;

    // Replaces every column; the rows stay (Reset and RemoveItem remove them).
    // Triples after the first empty title are ignored.
    void AddHeadings(const QString& h1Title, double w1Percent, const QList<Heading>& more = {});
    // Adds a row with column 1 text, at the 1-based Index when given (1 = top), with the
    // texts of columns 2..10 in order and an optional key.
    void AddEntry(const QString& i1Text, std::optional<int> index = std::nullopt, const QStringList& moreTexts = {},
                  std::optional<QString> key = std::nullopt);
    // Rows added at the bottom as AddEntry adds them one at a time (keys already
    // taken dropped, the last row selected and scrolled into view), laid out once.
    struct Entry {
        QString text;
        QStringList moreTexts;
        std::optional<QString> key;
        // What the row stands for beside its key, shown nowhere (ItemTag).
        QString tag = {};
    };
    void AddEntries(const QList<Entry>& rows);
    // While a batch lives, the selection of and scroll to each row AddEntry adds
    // at the bottom of an unsorted list, and the column fit of every row it adds,
    // wait until the batch ends or the list is used otherwise, and happen once
    // for the last row: each of them lays out every row (the fit measures every
    // figure and date), and a fill of hundreds of rows paid that per row. The
    // list ends as the rows added one at a time leave it.
    class RowBatch {
    public:
        explicit RowBatch(QvLV3& lv) : m_lv(lv) { ++m_lv.m_batchDepth; }
        ~RowBatch();
        RowBatch(const RowBatch&) = delete;
        RowBatch& operator=(const RowBatch&) = delete;

    private:
        QvLV3& m_lv;
    };
    void Reset();
    // A sort the user asked for (a heading clicked): while one lives, the rows
    // are put in another order, whether in place or listed again, and the
    // order they were listed in is kept (ListedIndex). A fill outside one
    // (Reset, rows added) lists them anew; a sort a fill makes is part of it.
    class SortingRows {
    public:
        explicit SortingRows(QvLV3& lv) : m_lv(lv) {
            m_lv.NoteListedOrder();
            ++m_lv.m_sortingDepth;
        }
        ~SortingRows() { --m_lv.m_sortingDepth; }
        SortingRows(const SortingRows&) = delete;
        SortingRows& operator=(const SortingRows&) = delete;

    private:
        QvLV3& m_lv;
    };
    // Removes row Index (0 counts as 1 and is written back) and selects its neighbour.
    void RemoveItem(int16_t& index);
    void RemoveItem(int index) {
        int16_t i = int16_t(index);
        RemoveItem(i);
    }
    // The first row whose column 1 begins with col1; from there the first row one of
    // whose further columns begins with col2. Nothing: nullptr.
    QTreeWidgetItem* FindItem(const QString& strSearchCol1, const QString& strSearchCol2) const;
    QTreeWidgetItem* GetFirstVisible() const;
    void StartLabelEdit();
    QString OutputHTMLTableRows(bool classColNumber = false) const;
    void Refresh() override;

    // Rows and columns.
    int ListItemsCount() const;
    // Typed letters move between rows only when there is more than one.
    bool TakesTyping() const override { return ListItemsCount() > 1; }
    QTreeWidgetItem* ListItem(int index) const; // 1-based; nullptr outside
    QTreeWidgetItem* SelectedItem() const;
    int16_t ListIndex() const;
    void setListIndex(int16_t v);
    // The selected row's place (1-based, -1 none) in the order the rows were
    // listed in before the user sorted them by a heading: where the list's next
    // filling puts it, so the place a window remembers names the same row.
    int16_t ListedIndex() const;
    static int ItemIndex(const QTreeWidgetItem* item); // 1-based position in its list
    static QString ItemKey(const QTreeWidgetItem* item);
    static QString ItemTag(const QTreeWidgetItem* item); // the Entry's tag; empty for none
    QTreeWidgetItem* ItemByKey(const QString& key) const;
    static QString SubItem(const QTreeWidgetItem* item, int k); // column k + 1
    static int SubItemCount(const QTreeWidgetItem* item);
    int ColumnCount() const;
    float ColumnWidthTwips(int column) const; // 1-based
    const std::vector<double>& WidthFractions() const { return m_fractions; }
    // What each column shows (words when not given): a figure or date column is
    // never narrower than its widest value, the words giving way (columnfit.h).
    void setColumnKinds(const QList<modControls::ColumnKind>& kinds);
    const QList<modControls::ColumnKind>& ColumnKinds() const { return m_kinds; }
    // The widest text a figure or date column can hold (a date, clock time, hours,
    // an amount): the column keeps its width while the list holds narrower
    // values or none. Empty: no least. A word column keeps no least.
    void setLeastColumnTexts(const QStringList& texts);
    // The width a cell needs to show the text whole in the list's font (pixels).
    int CellWidthFor(const QString& text) const;
    QTreeWidget* InnerView() const { return m_lv; }

    // Properties.
    long BackColor() const override;
    long ForeColor() const override { return m_storedForeColor; }
    void setForeColor(long color) override;
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int Appearance() const { return m_appearance; }
    void setAppearance(int a);
    bool FlatScrollBar() const { return m_flatScrollBar; }
    void setFlatScrollBar(bool on);
    bool FullRowSelect() const { return m_lv->allColumnsShowFocus(); }
    void setFullRowSelect(bool on);
    bool GridLines() const { return m_gridLines; }
    void setGridLines(bool on);
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool on);
    int LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(int mode);
    bool LabelWrap() const { return m_lv->wordWrap(); }
    void setLabelWrap(bool on);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on);
    int16_t SortKey() const { return m_sortKey; }
    void setSortKey(int16_t key);
    int SortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);
    // The control's own font, which the title minimum of AddHeadings is measured with.
    QFont OwnFont() const { return m_ownFont; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

signals:
    void AfterLabelEdit(int16_t& Cancel, QString& NewString);
    void BeforeLabelEdit(int16_t& Cancel);
    void ColumnClick(int columnIndex); // 1-based
    void ItemCheck(QTreeWidgetItem* item);
    void ItemClick(QTreeWidgetItem* item);

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    void Layout() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class QvLV3Inner;
    void Refit(std::optional<int> rowsCounted = std::nullopt);
    void SyncInnerGeometry();
    void SelectRow(QTreeWidgetItem* item, bool scroll);
    void ShowRow(QTreeWidgetItem* item, bool scroll);  // SelectRow without settling a batch
    void FlushRows();
    void SortNow();
    // What tells a row from the others in the listed order: its key, else its texts.
    static QString RowIdentity(const QTreeWidgetItem* item);
    // Which of the rows of its identity the row is, counted from the top.
    int Occurrence(const QTreeWidgetItem* item) const;
    // The place (0-based) in the listed order of the nth row of that identity; -1 for none.
    int ListedPlace(const QString& id, int nth) const;
    void NoteListedOrder();
    void RowsListed(const QList<QTreeWidgetItem*>& items);
    QString CellTextAt(QPoint viewportPos) const;
    bool BeginEdit();
    void EndEdit(QTreeWidgetItem* item, const QString& oldText);

    QTreeWidget* m_lv;
    std::vector<double> m_fractions{-1.0};
    QStringList m_leastTexts;
    QList<modControls::ColumnKind> m_kinds;
    int LeastColumnWidth(int column) const;  // pixels; 0 without a least text
    // The widths the user dragged columns to, by column, and the list's size
    // and font they were given for.
    QMap<int, int> m_heldWidths;
    std::pair<QSize, QFont> m_heldFor;
    bool m_fitting = false;
    QFont m_ownFont;
    long m_storedForeColor = 0;
    bool m_enabledFlag = false;
    int m_borderStyle = 1;
    int m_appearance = 0;
    bool m_flatScrollBar = false;
    bool m_gridLines = false;
    bool m_hideSelection = true;
    int m_labelEdit = 1;  // manual: StartLabelEdit alone opens the editor
    bool m_sorted = false;
    int16_t m_sortKey = 0;
    int m_sortOrder = 0;
    bool m_editing = false;
    QString m_editOldText;
    // The rows by key, without case, found in constant time; rebuilt when
    // rows go, their order changes or a key changes.
    mutable QHash<QString, QTreeWidgetItem*> m_keys;
    mutable bool m_keysKnown = false;
    void KeysAdded(int first, int last);
    int m_batchDepth = 0;
    // The rows' identities in the order they were listed, noted when the user
    // first sorted them; none while the rows stand as listed.
    std::optional<QStringList> m_listed;
    int m_sortingDepth = 0;
    QTreeWidgetItem* m_pendingRow = nullptr;
    bool m_pendingRefit = false;
};
