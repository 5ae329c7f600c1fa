#pragma once
// One model for the two sheet controls: the interview sheet (questions with
// Yes, No and Notes marks) and the preferences worksheet (preferences rated
// Essential, Important or Nice, with a Notes mark). Both hold rows of headings,
// spacers and numbered items plus a notes text, store them as one sheet string,
// publish them as HTML table rows and share the editing commands and the
// one-step undo. Where the two controls differ, each kind keeps its own rule.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace modSheets {

enum class SheetKind { Interview, Preferences };
enum class RowKind { None, Question, Heading, Spacer };

struct SheetCell {
    QString text;
    QString key;
};

struct SheetRow {
    QString text;
    QString key;
    QList<SheetCell> cells;
};

// The one-level undo buffer.
struct UndoRecord {
    QString caption; // the name of the change, without "&"
    QString rows;    // the rows part before the change
    QString index;   // the 1-based position selected before the change
};

// What a command asks its control to do once it has returned: nothing, or open
// the selected row's text for editing with the caret at its end.
enum class EditStart { None, EnterRight };

// A popup menu as the next right-button release would show it.
struct SheetMenu {
    enum Which { NoMenu, QuestionMenu, HeadingMenu };
    struct Item {
        bool visible = true;
        bool enabled = true;
        QString caption; // with its "&"
    };
    Which which = NoMenu;
    std::map<int, Item> items; // by the item index of the menu shown; separators are absent
};

// Decimal reading of a number as the row numbering uses it: blanks around, an
// optional sign, at most one decimal point; nothing for any other text.
std::optional<double> ReadNumber(const QString& text);
// The text with every "|" dropped: no row text may hold the sheet string's separator.
QString WithoutBars(const QString& text);

class SheetModel {
public:
    using Random = std::function<float()>; // a fraction in [0, 1)

    explicit SheetModel(SheetKind kind, Random random = {});

    SheetKind Kind() const { return m_kind; }
    int CellCount() const { return m_kind == SheetKind::Interview ? 3 : 4; }

    // ---- Rows (positions 1 to RowCount) ----
    int RowCount() const { return int(m_rows.size()); }
    const SheetRow& Row(int pos) const { return m_rows.at(pos - 1); }
    bool HasRow(int pos) const { return pos >= 1 && pos <= RowCount(); }
    // By the key: "Question", "Heading" or "Space" anywhere in it, case ignored, in that order.
    RowKind KindOf(int pos) const;
    int Selected() const { return m_selected; } // 0: none
    void Select(int pos);
    // The end of an in-place edit: the typed text, without "|"; sets Modified.
    void SetRowText(int pos, const QString& text);
    // Appends or inserts a row as it is (tests and hosts that build sheets).
    void InsertRow(int pos, const SheetRow& row);

    QString Notes() const { return m_notes; }
    // The user's typing in the notes box: sets Modified when the text changes.
    void TypeNotes(const QString& notes);
    // Where the caret of the notes box goes after WriteNote (0-based), if anywhere.
    std::optional<int> NotesCaret() const { return m_caret; }

    bool Modified = false;
    const UndoRecord& Undo() const { return m_undo; }

    // ---- Sheet string ----
    QString MakeRowKey(const QString& word);
    QString GetRowsString() const;
    void LoadRows(const QString& rows);
    void SetSheet(const QString& sheet);
    QString GetSheet() const;
    QString OutputHTMLTableRows() const;

    // ---- Members the hosts call ----
    void ClearSheet();
    EditStart AddHeading(const QString& heading, std::optional<int> position = std::nullopt);
    // Preferences only: a numbered preference row, formatted; no undo step.
    void AddPreference(const QString& preference, std::optional<int> position = std::nullopt);
    void ClearUndoBuffer();
    // Interview only: the "Interview of" line and an empty line before the notes.
    void SetIntervieweeNameAndDate(const QString& name, const QString& today);

    // ---- Editing commands ----
    void AutoFormat(); // the formatting pass, which ends by renumbering
    void RenumberQuestions();
    QString RenumberFrom(int pos);
    QString CountQuestions() const;
    bool HasQuestionAbove(int pos) const;
    void UndoLast();
    EditStart AddQuestion();
    EditStart EditQuestion();
    EditStart InsertQuestion();
    void DeleteRow();
    void MoveQuestionUp();
    void MoveQuestionDown();
    EditStart InsertHeading();
    void AutoFormatCommand();
    EditStart EditHeading();

    // ---- Marks and notes ----
    // A letter command on the selected row (codes of the upper-case letters): the
    // interview's Y, N, O and C, the worksheet's E, I, N, A, O and C. True when it
    // acted, so that the control refits its columns.
    bool MarkKey(int code);
    // The W key: marks the selected row's Notes cell and finds or writes its entry.
    bool WriteNote();
    // Where a click on the row puts the notes caret: after its entry's colon and blank.
    std::optional<int> NoteCaretForRow(int pos) const;
    static QString StripNumber(const QString& text);

    // ---- Menus ----
    SheetMenu PrepareMenu(bool whatsThis) const;
    // Runs a chosen item; 90 and 60 (What's This) are the control's own.
    EditStart RunMenuItem(SheetMenu::Which menu, int index);

private:
    SheetRow MakeRow(const QString& text, const QString& keyWord, const QString& cellText,
                     const QStringList& cellWords);
    SheetRow MakeSpacer(const QString& text);
    QStringList ItemCellWords() const; // the cell key words of a new item or heading
    void InsertAt(int pos, const SheetRow& row);
    void RemoveAt(int pos);
    void RecordUndo(int captionId);
    EditStart MoveQuestion(bool up);
    bool IsMarked(int pos, int cell) const;
    void Toggle(int pos, int cell);
    QString MarkText(int cell) const;

    SheetKind m_kind;
    Random m_random;
    QList<SheetRow> m_rows;
    int m_selected = 0;
    QString m_notes;
    std::optional<int> m_caret;
    UndoRecord m_undo;
};

} // namespace modSheets
