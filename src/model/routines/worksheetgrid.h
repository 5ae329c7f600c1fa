#pragma once
// The needs-assessment worksheet grid without its window: seven day columns of
// rows (a shown text and a hidden key whose kind word tells what the row is),
// the worksheet day string they are stored as, the structural edits (visits,
// routine rows, the Delete edits), the in-place commits, the one-step undo, the
// day clipboard and the validation of days and of the whole worksheet. The
// grid control only shows this model and routes keys, clicks and editors to it.
#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace modWorksheetGrid {

// The grid's texts by resource id (row texts, menu captions, undo captions,
// messages). Stored day strings depend on them, so they are compiled in.
QString WorksheetString(int id);
// A worksheet message with its markup expanded: "|0" the day's name, "|1" two
// line breaks, "|2" one.
QString LoadWorksheetMessage(int id, const QString& day);
// The empty-worksheet message (no resource of its own).
QString EmptyWorksheetMessage();

// Day name to index: "Sunday".."Saturday" without regard to case; -1 for none.
int DayIndex(const QString& sDay);
QString DayName(int day); // resource 300 + day

struct GridRow {
    QString text;
    QString key;
    bool operator==(const GridRow&) const = default;
};

// Whether a key holds a kind word (without regard to case; "Routine" also
// matches routine rows).
bool KeyIs(const QString& key, const QString& kind);

struct UndoRecord {
    QString day, dayString, row, caption;
    bool operator==(const UndoRecord&) const = default;
};

// The first fault of a day: the message's resource id and the 1-based row to
// select; id 0 means the day is valid.
struct DayFault {
    int resourceId = 0;
    int row = 0;
    bool valid() const { return resourceId == 0; }
};

// The two cell items of the pop-up menu for a selected row; empty when hidden.
struct CellMenu {
    QString item80;
    QString item90;
};

class WorksheetGridModel {
public:
    static constexpr int kDays = 7;
    WorksheetGridModel(); // every day holds its Add Visit row

    // Rows (1-based).
    int RowCount(int day) const;
    GridRow Row(int day, int row) const; // an empty row outside the column
    const QList<GridRow>& Rows(int day) const;
    int RowOfKey(int day, const QString& key) const; // 0 when absent
    // The selected row, 0 when none.
    int Selected(int day) const;
    void Select(int day, int row); // outside the column: none

    // The worksheet day string of a day; "" for an unknown day name.
    QString OutputBarDelimitedString(const QString& sDay) const;
    QString DayString(int day) const;
    // Replaces a day's rows by those of a day string (an unknown name changes
    // nothing); a pair whose key the day already holds is passed over. No row
    // is selected; changed flag, undo, clipboard and history stay.
    void InitializeWithBarDelimitedString(const QString& sDay, const QString& dayString);
    void FillDay(int day, const QString& dayString);
    // Sets row index of the named day (Sunday for an unknown name), or appends
    // when index is above the row count; index below 1 changes nothing. A key
    // another row holds is refused (the row keeps its key; nothing is appended).
    void SetItemText(const QString& sDay, int index, const QString& text, const QString& key);
    // The worksheet as HTML table rows, every text escaped.
    QString OutputHTMLTableRows() const;

    // A new key of that kind word, unique in the day column without regard to case.
    QString MakeUniqueKey(int day, const QString& kind);

    // Mode "First" (reset the day to one visit), "Insert..." (a visit before the
    // selected visit separator) or "End" (append at the selected Add Visit row).
    void InsertVisit(int day, const QString& mode);
    // Commits an in-place edit into the row of that key: an assistant choice, a
    // routine choice, or the picker's time for a start or end time. Sets the
    // changed flag and the undo record. Returns the row's new index (the row may
    // have moved), 0 when the key is gone.
    int CommitEdit(int day, const QString& rowKey, const std::optional<QString>& choice, const QTime& pickerTime);
    // Writes an assistant into a row and selects it; an edit commit of its own
    // (undo "Select Assistant", changed flag). A row outside the column changes nothing.
    bool SetAttendant(int day, int row, const QString& name);
    // The Delete edit on the day's selected row; true when it changed a row.
    bool DeleteEdit(int day);

    // The day commands of the pop-up menu.
    void CopyDay(int day);
    void PasteDay(int day);
    void ClearDay(int day);
    void ResetDay(int day) { InsertVisit(day, QStringLiteral("First")); }
    void ResetWorksheet(); // after the confirmation
    void ClearWorksheet(); // after the confirmation
    void NewWorkSheet();
    // Gives the undo record's day its old rows back; false when there was nothing.
    bool Undo();

    // Validation.
    DayFault ValidateDay(int day) const;
    bool IsWorksheetValid() const;
    // Any day whose row count is not 1 holds a visit.
    bool HasVisit() const;

    // The pop-up menu's cell items for the day's selected row.
    CellMenu CellMenuFor(int day) const;

    // State.
    bool HasChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    const UndoRecord& UndoState() const { return m_undo; }
    QString UndoCaption() const; // "Undo ..." or "Can't Undo"
    bool CanUndo() const { return !m_undo.dayString.isEmpty(); }
    const QString& Clipboard() const { return m_clipboard; }
    int CurrentDay() const { return m_currentDay; }
    void SetCurrentDay(int day);
    std::array<int16_t, kDays> GetLeftRightNavHistory() const { return m_history; }
    void SetLeftRightNavHistory(const QList<int16_t>& hist);
    int History(int day) const { return m_history.at(size_t(day)); }
    void SetHistory(int day, int row);

private:
    bool ValidDay(int day) const { return day >= 0 && day < kDays; }
    void UndoPoint(int day, const QString& caption, std::optional<int> rowIndex = std::nullopt);
    void InsertRow(int day, int at, const QString& text, const QString& kind);
    QList<GridRow>& Col(int day) { return m_days[size_t(day)]; }
    bool HasKey(int day, const QString& key) const;

    std::array<QList<GridRow>, kDays> m_days;
    std::array<int, kDays> m_selected{};
    std::array<int16_t, kDays> m_history{1, 1, 1, 1, 1, 1, 1};
    UndoRecord m_undo;
    QString m_clipboard;
    int m_currentDay = 0;
    bool m_changed = false;
};

// Reads a start or end text ("h:mm AM/PM") as a time of day.
std::optional<QTime> ReadTimeOfDay(const QString& text);
// The picker's time as the grid writes it: "h:mm AM/PM".
QString TimeText(const QTime& time);

} // namespace modWorksheetGrid
