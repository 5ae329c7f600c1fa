/*
 * Holds the rows, notes, selection and single undo step of a question sheet, reads and writes them
 * as one "|"-separated string, renders them as HTML table rows and carries out menu and key
 * commands. Row positions count from 1, and selection 0 means no row. A row's kind is read from a
 * word in its key. Editing commands such as InsertQuestion and DeleteRow record undo first, then
 * change the rows through InsertAt and RemoveAt, which keep the selection on its row. AutoFormat
 * afterwards repairs spacers and numbers for the commands that call it.
 */
#include "model/recruiting/sheetmodel.h"

#include "core/validation.h"
#include "documents/html.h"
#include "model/recruiting/sheettexts.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace modSheets {

namespace {
const QString kSpace = QStringLiteral("Space");
const QString kSeparator = QStringLiteral("*|*");
const QString kCrLf = QStringLiteral("\r\n");

QString QuestionWord() { return SheetText(29); }
QString HeadingWord() { return SheetText(35); }

bool Contains(const QString& key, const QString& word) { return key.contains(word, Qt::CaseInsensitive); }
bool Begins(const QString& key, const QString& word) { return key.startsWith(word, Qt::CaseInsensitive); }

// The HTML of one cell: "&nbsp;" for a blank text.
QString Cell(const QString& text) {
    return modValidation::IsBlank(text) ? QStringLiteral("&nbsp;") : modHTML::TextToHtml(text);
}

// The length of the number a row starts with: blanks, digits and ".", then a
// blank or the end of the text. 0 for a row typed without its number, such as
// "Mr. Smith's rules" or "3.5 hours of rest": the numbering cuts nothing of those.
qsizetype NumberPrefixLength(const QString& text) {
    static const QRegularExpression prefix(QStringLiteral("^\\s*\\d+\\.(?=\\s|$)"));
    const QRegularExpressionMatch m = prefix.match(text);
    return m.hasMatch() ? m.capturedLength() : 0;
}

// The number a move leaves on its row: blanks, digits and ".", whatever follows
// the point ("3.Cleans", which a move itself makes), so that a move and its
// reverse give back the rows.
qsizetype MovedNumberLength(const QString& text) {
    static const QRegularExpression prefix(QStringLiteral("^\\s*\\d+\\."));
    const QRegularExpressionMatch m = prefix.match(text);
    return m.hasMatch() ? m.capturedLength() : 0;
}

// The whole number a row's prefix stands for.
std::optional<long long> PrefixNumber(const QString& text) {
    const qsizetype length = NumberPrefixLength(text);
    if (length == 0)
        return std::nullopt;
    bool ok = false;
    // The prefix ends in its point, so one character is cut before the conversion: "12. Why" has a
    // prefix of 3 and gives 12. More digits than a long long holds give no number.
    const long long n = text.left(length - 1).trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

// The safety bound of the formatting pass: no sheet needs more restarts than this.
constexpr int kMaxFormatSteps = 1000000;
} // namespace

std::optional<double> ReadNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

// A "|" closes each field of the sheet string, so a bar inside a typed text would shift the fields
// after it when the rows are loaded again.
QString WithoutBars(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('|'));
    return out;
}

SheetModel::SheetModel(SheetKind kind, Random random) : m_kind(kind), m_random(std::move(random)) {
    if (!m_random)
        m_random = [] { return float(QRandomGenerator::global()->generateDouble()); };
}

// The word may stand anywhere in the key, case ignored, and the first match wins: question,
// heading, then spacer. A position outside the sheet gives None, so callers can ask about a
// neighbour that may not exist.
RowKind SheetModel::KindOf(int pos) const {
    if (!HasRow(pos))
        return RowKind::None;
    const QString& key = Row(pos).key;
    if (Contains(key, QuestionWord()))
        return RowKind::Question;
    if (Contains(key, HeadingWord()))
        return RowKind::Heading;
    if (Contains(key, kSpace))
        return RowKind::Spacer;
    return RowKind::None;
}

void SheetModel::Select(int pos) { m_selected = HasRow(pos) ? pos : 0; }

void SheetModel::SetRowText(int pos, const QString& text) {
    if (!HasRow(pos))
        return;
    m_rows[pos - 1].text = WithoutBars(text);
    Modified = true;
}

void SheetModel::InsertRow(int pos, const SheetRow& row) { InsertAt(pos, row); }

void SheetModel::TypeNotes(const QString& notes) {
    if (notes == m_notes)
        return;
    m_notes = notes;
    Modified = true;
}

// ---- Rows ----

void SheetModel::InsertAt(int pos, const SheetRow& row) {
    if (pos < 1 || pos > RowCount() + 1)
        return;
    m_rows.insert(pos - 1, row);
    // The selection follows its row: with row 4 selected, an insertion at 1 to 4 moves it to 5. A
    // command that wants the new row selected must call Select after inserting.
    if (m_selected >= pos)
        ++m_selected;
}

void SheetModel::RemoveAt(int pos) {
    if (!HasRow(pos))
        return;
    m_rows.removeAt(pos - 1);
    // Removing the selected row leaves nothing selected instead of passing the selection to a
    // neighbour.
    if (m_selected == pos)
        m_selected = 0;
    else if (m_selected > pos)
        --m_selected;
}

QStringList SheetModel::ItemCellWords() const {
    if (m_kind == SheetKind::Interview)
        return {SheetText(30), SheetText(31), SheetText(32)};
    return {SheetText(30), SheetText(31), SheetText(32), SheetText(32)};
}

// The row is returned, not inserted. Its key is checked against the rows already in the sheet, so
// insert one row before making the next, or two new rows could share a key. An empty word gives a
// cell without a key.
SheetRow SheetModel::MakeRow(const QString& text, const QString& keyWord, const QString& cellText,
                             const QStringList& cellWords) {
    SheetRow row;
    row.text = text;
    row.key = MakeRowKey(keyWord);
    for (const QString& word : cellWords)
        row.cells.append({cellText, word.isEmpty() ? QString() : MakeRowKey(word)});
    return row;
}

SheetRow SheetModel::MakeSpacer(const QString& text) {
    return MakeRow(text, kSpace, text, QStringList(CellCount(), kSpace));
}

QString SheetModel::MakeRowKey(const QString& word) {
    // The word, a fraction as a single writes it, and "10"; on a clash with a row
    // key (case ignored) the word and ten times another fraction, until none clashes.
    QString key = word + QString::number(double(m_random()), 'g', 7) + QStringLiteral("10");
    // A new key must also be compared with the rows already passed, so the scan starts over after
    // a clash. With a fraction of 0.5 the word "Space" gives "Space0.510", and after a clash
    // "Space5". The attempts have no limit, so the random function must vary its results.
    for (bool unique = false; !unique;) {
        unique = true;
        for (const SheetRow& row : m_rows)
            if (row.key.compare(key, Qt::CaseInsensitive) == 0) {
                key = word + QString::number(double(m_random() * 10.0f), 'g', 7);
                unique = false;
            }
    }
    return key;
}

// ---- Sheet string ----

QString SheetModel::GetRowsString() const {
    // An empty sheet is written as one blank; LoadRows finds no "|" in it and reads back no rows.
    if (m_rows.isEmpty())
        return QStringLiteral(" ");
    QString out;
    for (const SheetRow& row : m_rows) {
        out += row.text + QLatin1Char('|') + row.key + QLatin1Char('|');
        for (int c = 0; c < CellCount(); ++c) {
            // Missing cells are written as empty ones, because LoadRows counts a fixed number of
            // fields per row.
            const SheetCell cell = c < row.cells.size() ? row.cells[c] : SheetCell();
            out += cell.text + QLatin1Char('|') + cell.key + QLatin1Char('|');
        }
    }
    return out;
}

// Replaces the rows and clears the selection. Notes, undo buffer and Modified stay as they are, so
// a caller for whom the load is a change must set the flag itself.
void SheetModel::LoadRows(const QString& rows) {
    m_rows.clear();
    m_selected = 0;
    if (rows.isEmpty())
        return;
    // Only fields closed by their "|" count: what follows the last one is an unfinished field.
    QStringList fields = rows.split(QLatin1Char('|'));
    fields.removeLast();
    // A row takes its text, its key and two fields per cell, which makes 8 with three cells. Of 17
    // closed fields the loop then reads rows at 0 and 8 and leaves the field at 16, since 16 + 7
    // is not below 17.
    const int width = 2 + 2 * CellCount();
    for (int k = 0; k + width - 1 < fields.size(); k += width) {
        SheetRow row{fields[k], fields[k + 1], {}};
        // A stored row whose key repeats an earlier one would break every lookup by key.
        bool repeated = false;
        for (const SheetRow& earlier : m_rows)
            repeated = repeated || earlier.key.compare(row.key, Qt::CaseInsensitive) == 0;
        // The row is dropped as a whole, while k still advances by width, so the next row is read
        // from its proper place.
        if (repeated)
            continue;
        for (int c = 0; c < CellCount(); ++c)
            row.cells.append({fields[k + 2 + 2 * c], fields[k + 3 + 2 * c]});
        m_rows.append(row);
    }
}

void SheetModel::SetSheet(const QString& sheet) {
    // The first separator counts, so in a text written by GetSheet one typed into the notes stays
    // part of them.
    const qsizetype p = sheet.indexOf(kSeparator);
    m_rows.clear();
    m_selected = 0;
    // Without the separator there are no rows, and the notes start at the third character.
    m_notes = p < 0 ? sheet.mid(2) : sheet.mid(p + kSeparator.size());
    if (p >= 0)
        LoadRows(sheet.left(p));
}

QString SheetModel::GetSheet() const { return GetRowsString() + kSeparator + m_notes; }

QString SheetModel::OutputHTMLTableRows() const {
    QString out;
    if (m_kind == SheetKind::Preferences)
        out += QStringLiteral("<tr><th>Preference</th><th>Essential</th><th>Important</th><th>Nice</th><th>Notes</th></tr>") +
               kCrLf;
    // The stripes restart under each heading: the first row below it is plain, the second shaded,
    // the third plain. Spacers are skipped before the count and do not disturb it.
    int shade = 1;
    for (const SheetRow& row : m_rows) {
        QString cls;
        if (Begins(row.key, kSpace))
            continue;
        if (Begins(row.key, HeadingWord())) {
            cls = QStringLiteral(" class=heading");
            shade = 1;
        } else {
            if (shade % 2 == 0)
                cls = QStringLiteral(" class=\"e\"");
            ++shade;
        }
        out += QStringLiteral("<tr") + cls + QStringLiteral("><td>") + Cell(row.text) + QStringLiteral("</td>");
        for (int c = 0; c < CellCount(); ++c) {
            const QString text = c < row.cells.size() ? row.cells[c].text : QString();
            const bool last = c == CellCount() - 1;
            out += (last && !cls.isEmpty() ? QStringLiteral("<td class=headingright>") : QStringLiteral("<td class=center>")) +
                   Cell(text) + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>") + kCrLf;
    }
    if (m_kind == SheetKind::Interview) {
        out += QStringLiteral("<tr><td>&nbsp;</td><td >&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>") + kCrLf;
        // Paragraph marks go in between the escaped paragraphs, so typed markup shows as typed.
        QStringList paragraphs;
        for (const QString& part : m_notes.split(kCrLf + kCrLf))
            paragraphs << modHTML::TextToHtml(part);
        const QString notes = modValidation::IsBlank(m_notes) ? QString() : paragraphs.join(QStringLiteral("</p><p>"));
        out += QStringLiteral("<tr><td align=left colspan=4>Notes:  ") + notes + QStringLiteral("</td></tr>") + kCrLf;
    } else {
        out += QStringLiteral("<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>") +
               kCrLf;
        QString notes = modHTML::TextToHtml(m_notes);
        if (!modValidation::IsBlank(notes) && !notes.contains(QLatin1String("<p>")))
            notes = QStringLiteral("<p>") + notes + QStringLiteral("</p>");
        out += QStringLiteral("<tr><td colspan=5>") + SheetText(32) + SheetText(26) + QLatin1Char(' ') + notes +
               QStringLiteral("</td></tr>") + kCrLf;
    }
    return out;
}

// ---- Members the hosts call ----

void SheetModel::RecordUndo(int captionId) {
    // Call this before the change: it takes the rows as they stand and overwrites the previous
    // step, so there is one step back at most. The notes are not recorded.
    m_undo.rows = GetRowsString();
    m_undo.caption = WithoutAmpersands(SheetText(captionId));
    // Without a selection the worksheet stores "0", which selects nothing on undo. The interview,
    // and caption 18 in either kind, then leave the stored index as it was.
    if (m_selected > 0)
        m_undo.index = QString::number(m_selected);
    else if (m_kind == SheetKind::Preferences && captionId != 18)
        m_undo.index = QStringLiteral("0");
}

void SheetModel::ClearSheet() {
    RecordUndo(18);
    m_rows.clear();
    m_selected = 0;
    m_notes.clear();
    m_caret.reset();
    Modified = true;
}

EditStart SheetModel::AddHeading(const QString& heading, std::optional<int> position) {
    RecordUndo(11);
    // Without a position the heading goes to the end, but in a sheet of one row it goes before
    // that row. Any place except the first gets a spacer in front: with 5 rows the spacer lands at
    // 6, the heading at 7 and a second spacer at 8.
    int p = position ? *position : (RowCount() == 1 ? 1 : RowCount() + 1);
    int h = 1;
    if (p != 1) {
        InsertAt(p, MakeSpacer(QStringLiteral(" ")));
        h = p + 1;
    }
    InsertAt(h, MakeRow(WithoutBars(heading), HeadingWord(), QStringLiteral(" "), QStringList(CellCount(), kSpace)));
    InsertAt(h + 1, MakeSpacer(QStringLiteral(" ")));
    AutoFormat();
    Modified = true;
    if (!HasRow(h))
        return EditStart::None;
    Select(h);
    return EditStart::EnterRight;
}

void SheetModel::AddPreference(const QString& preference, std::optional<int> position) {
    const int p = position ? *position : (RowCount() == 1 ? 1 : RowCount() + 1);
    // This number is provisional, since AutoFormat renumbers the questions before the method
    // returns.
    SheetRow row{QString::number(RowCount() + 1) + QStringLiteral(". ") + WithoutBars(preference),
                 MakeRowKey(QuestionWord()),
                 QList<SheetCell>(CellCount())};
    InsertAt(p, row);
    AutoFormat();
    Modified = true;
}

void SheetModel::ClearUndoBuffer() {
    // A blank rows text is what switches undo off in UndoLast and in PrepareMenu, so clearing it
    // is enough.
    m_undo.rows.clear();
    Modified = true;
}

void SheetModel::SetIntervieweeNameAndDate(const QString& name, const QString& today) {
    m_notes = SheetText(27) + QLatin1Char(' ') + name + QLatin1Char(' ') + today + kCrLf + kCrLf + m_notes;
}

// ---- Editing commands ----

void SheetModel::AutoFormat() {
    Modified = true;
    // Each pass repairs the first broken rule from the top and starts again at row 1, because an
    // insertion or removal shifts the positions below it. Two questions, a heading and a third
    // question take two repairs: a spacer goes in at 3, then one at 5, and the third pass finds
    // nothing to do.
    for (int steps = 0; steps < kMaxFormatSteps; ++steps) {
        bool changed = false;
        for (int r = 1; r <= RowCount() && !changed; ++r) {
            const RowKind kind = KindOf(r);
            if (kind == RowKind::Heading) {
                // A spacer alone above a heading at row 2 is dropped, so that the sheet opens with
                // the heading. The rules that add spacers begin at row 3, so a heading in row 1 or
                // 2 gets none here.
                if (r == 2 && KindOf(1) == RowKind::Spacer) {
                    RemoveAt(1);
                    changed = true;
                } else if (r >= 3 && KindOf(r - 1) != RowKind::Spacer) {
                    InsertAt(r, MakeSpacer(QString()));
                    changed = true;
                } else if (r >= 3 && HasRow(r + 1) && KindOf(r + 1) != RowKind::Spacer) {
                    InsertAt(r + 1, MakeSpacer(QString()));
                    changed = true;
                } else if (r >= 3 && HasRow(r + 2) && KindOf(r + 2) == RowKind::Spacer) {
                    RemoveAt(r + 2);
                    changed = true;
                } else if (modValidation::IsBlank(Row(r).text)) {
                    // Selecting the row first makes RemoveAt end with no selection, which tells
                    // EditHeading that there is no heading left to edit.
                    Select(r);
                    RemoveAt(r);
                    changed = true;
                }
            } else if (kind == RowKind::Question) {
                // A question that holds nothing but its number and its point.
                const QString& text = Row(r).text;
                // The limits fit numbers of one or two digits: "12." has three characters and its
                // first two read as 12, so the row goes.
                if (text.trimmed().size() <= 3 && ReadNumber(text.left(2))) {
                    RemoveAt(r);
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }
    // Numbering comes last, when no more questions will be removed; done earlier, it could leave
    // gaps.
    RenumberQuestions();
}

void SheetModel::RenumberQuestions() {
    // The numbers run on across headings. A question with nothing after its number keeps its text
    // and uses up no number. The old prefix is cut and the rest trimmed, so "7. Why?" as the first
    // question becomes 1, SheetText(23), two blanks and "Why?".
    int n = 1;
    for (int r = 1; r <= RowCount(); ++r) {
        if (KindOf(r) != RowKind::Question)
            continue;
        QString s = Row(r).text.trimmed();
        s = s.mid(NumberPrefixLength(s)).trimmed();
        if (modValidation::IsBlank(s))
            continue;
        m_rows[r - 1].text = QString::number(n) + SheetText(23) + QStringLiteral("  ") + s;
        ++n;
    }
}

QString SheetModel::RenumberFrom(int pos) {
    if (!HasRow(pos))
        return QString();
    // The search starts at the row itself and goes up, then down if nothing was found. With "3. A"
    // at pos and "4. B" below, 3 is found, the two rows are renumbered 4 and 5, and "3" is
    // returned for the row InsertQuestion is about to add. An empty result means that no number
    // was found.
    std::optional<long long> found;
    for (int i = pos; i >= 1 && !found; --i)
        found = PrefixNumber(Row(i).text);
    for (int i = pos; i <= RowCount() && !found; ++i)
        found = PrefixNumber(Row(i).text);
    long long next = found ? *found + 1 : 0;
    for (int i = pos; i <= RowCount(); ++i) {
        if (KindOf(i) != RowKind::Question)
            continue;
        const QString& text = Row(i).text;
        const qsizetype prefix = NumberPrefixLength(text);
        // A row without its number gets one in front, with a blank between.
        const QString rest = prefix > 0 ? text.mid(prefix) : QLatin1Char(' ') + text;
        if (modValidation::IsBlank(rest))
            continue;
        m_rows[i - 1].text = QString::number(next) + SheetText(23) + rest;
        ++next;
    }
    return found ? QString::number(*found) : QString();
}

QString SheetModel::CountQuestions() const {
    int n = 0;
    for (int r = 1; r <= RowCount(); ++r)
        n += KindOf(r) == RowKind::Question ? 1 : 0;
    return QString::number(n);
}

bool SheetModel::HasQuestionAbove(int pos) const {
    for (int r = pos - 1; r >= 1; --r)
        if (KindOf(r) == RowKind::Question)
            return true;
    return false;
}

void SheetModel::UndoLast() {
    if (modValidation::IsBlank(m_undo.rows))
        return;
    // Loading clears the selection, so the stored index is applied afterwards; "0" or a position
    // beyond the rows leaves nothing selected. The buffer is emptied once it has been read, so a
    // second undo in a row does nothing.
    LoadRows(m_undo.rows);
    m_undo.rows.clear();
    m_undo.caption.clear();
    bool ok = false;
    const int index = m_undo.index.toInt(&ok);
    if (ok && RowCount() > 0 && HasRow(index))
        Select(index);
    Modified = true;
}

EditStart SheetModel::AddQuestion() {
    const bool interview = m_kind == SheetKind::Interview;
    RecordUndo(interview ? 16 : 200);
    InsertAt(RowCount() + 1, MakeRow(QString(), QuestionWord(), QString(), ItemCellWords()));
    Select(RowCount());
    // Counted after the insertion, so the new row is included: behind four questions it gets 5.
    m_rows.last().text = CountQuestions() + SheetText(23) + (interview ? QStringLiteral("  ") : QStringLiteral(" "));
    Modified = true;
    return EditStart::EnterRight;
}

EditStart SheetModel::EditQuestion() {
    RecordUndo(m_kind == SheetKind::Interview ? 20 : 202);
    Modified = true;
    return m_selected > 0 ? EditStart::EnterRight : EditStart::None;
}

EditStart SheetModel::InsertQuestion() {
    const int p = m_selected;
    if (p == 0)
        return EditStart::None;
    RecordUndo(m_kind == SheetKind::Interview ? 25 : 205);
    SheetRow row = MakeRow(QString(), QuestionWord(), QString(), ItemCellWords());
    // This must run before the insertion: it raises the numbers from p on by one and hands back
    // the number the new row takes.
    row.text = RenumberFrom(p) + SheetText(23) + QLatin1Char(' ');
    InsertAt(p, row);
    // The insertion moved the selection to p + 1 along with the old row, so it is set back to the
    // new one.
    Select(p);
    Modified = true;
    return EditStart::EnterRight;
}

void SheetModel::DeleteRow() {
    const int p = m_selected;
    if (p == 0)
        return;
    RecordUndo(m_kind == SheetKind::Interview ? 24 : 204);
    Modified = true;
    const int n = RowCount();
    const RowKind kind = KindOf(p);
    auto is = [this](int pos, RowKind k) { return HasRow(pos) && KindOf(pos) == k; };
    // A row of any other kind, such as a spacer, is not removed; just the formatting pass runs for
    // it.
    if (kind == RowKind::Heading) {
        // The heading goes with the spacers around it; a neighbour that is no spacer
        // (a question right beside it) stays. A lone heading stays.
        if (p == 1 && n >= 2) {
            if (is(2, RowKind::Spacer))
                RemoveAt(2);
            RemoveAt(1);
            Select(1);
        } else if (p >= 2) {
            // Removing from the highest position down keeps the lower ones valid. In question,
            // spacer, heading, spacer, question with p = 3, rows 4, 3 and 2 go, and the selection
            // lands on the last question, now at 2.
            if (is(p + 1, RowKind::Spacer))
                RemoveAt(p + 1);
            RemoveAt(p);
            if (is(p - 1, RowKind::Spacer))
                RemoveAt(p - 1);
            Select(p - 1);
        }
    } else if (kind == RowKind::Question) {
        // True for a question at 3 under a heading at 1 and a spacer at 2. If a spacer follows at
        // 4, the question is the only one of its section, and all four rows go, so that no empty
        // section stays behind.
        const bool firstSection = n >= 3 && is(1, RowKind::Heading) && is(2, RowKind::Spacer) && p == 3;
        if (firstSection && n == 3) {
            // The interview keeps its heading; the worksheet loses all three rows.
            if (m_kind == SheetKind::Interview) {
                RemoveAt(3);
                Select(1);
            } else {
                m_rows.clear();
                m_selected = 0;
            }
            return;
        }
        if (firstSection && is(4, RowKind::Spacer)) {
            for (int i = 0; i < 4; ++i)
                RemoveAt(1);
            Select(1);
            return;
        }
        // The same for a later section with a single question between two headings. With the
        // question at 6, rows 4 to 7 go by removing position 4 four times, and the next heading
        // moves up to 4 and is selected.
        if (n > 5 && p >= 4 && p <= n - 3 && is(p - 1, RowKind::Spacer) && is(p + 1, RowKind::Spacer) &&
            is(p - 2, RowKind::Heading) && is(p + 2, RowKind::Heading)) {
            for (int i = 0; i < 4; ++i)
                RemoveAt(p - 2);
            Select(p - 2);
        } else {
            RemoveAt(p);
            if (RowCount() > 0) {
                if (p == 1)
                    Select(1);
                else if (p >= RowCount())
                    Select(RowCount());
                else {
                    int above = p - 1;
                    // Finds the nearest row above that is not a spacer; if there are just spacers
                    // above, the row directly above is taken.
                    for (int r = p - 1; r >= 1; --r)
                        if (KindOf(r) != RowKind::Spacer) {
                            above = r;
                            break;
                        }
                    Select(above);
                }
            }
        }
    }
    AutoFormat();
}

EditStart SheetModel::MoveQuestion(bool up) {
    const int p = m_selected;
    if (p == 0)
        return EditStart::None;
    Modified = true;
    RecordUndo(up ? 9 : 10);
    // The partner is the nearest question in that direction, so a move can jump over headings and
    // spacers into another section. Without a partner no texts are swapped; the undo step is
    // already recorded by then.
    int target = 0;
    if (up) {
        for (int r = p - 1; r >= 1 && !target; --r)
            target = KindOf(r) == RowKind::Question ? r : 0;
    } else {
        for (int r = p + 1; r <= RowCount() && !target; ++r)
            target = KindOf(r) == RowKind::Question ? r : 0;
    }
    if (!target)
        return EditStart::None;
    // The number prefix (up to and with the first ".") and the cell keys stay with the
    // position; the text after the prefix and the cell texts travel.
    auto split = [](const QString& text) {
        const qsizetype prefix = MovedNumberLength(text);
        return std::pair{text.left(prefix), text.mid(prefix)};
    };
    SheetRow& a = m_rows[p - 1];
    SheetRow& b = m_rows[target - 1];
    // Both texts are split into copies before either row is overwritten. Moving "2. B" up past "1.
    // A" leaves "1. B" above "2. A", so the numbers stay in order without renumbering.
    const auto [aNumber, aRest] = split(a.text);
    const auto [bNumber, bRest] = split(b.text);
    a.text = aNumber + bRest;
    b.text = bNumber + aRest;
    for (int c = 0; c < CellCount() && c < a.cells.size() && c < b.cells.size(); ++c)
        std::swap(a.cells[c].text, b.cells[c].text);
    Select(target);
    return EditStart::None;
}

void SheetModel::MoveQuestionUp() { MoveQuestion(true); }
void SheetModel::MoveQuestionDown() { MoveQuestion(false); }

EditStart SheetModel::InsertHeading() {
    int r = m_selected;
    if (r == 0)
        return EditStart::None;
    RecordUndo(12);
    // From row 4 this puts a spacer at 4, the heading at 5 and a spacer at 6, with the old row 4
    // now at 7; the last Select returns to the heading. At row 1 no spacer goes in front.
    if (r != 1) {
        InsertAt(r, MakeSpacer(QString()));
        Select(r);
        ++r;
    }
    InsertAt(r, MakeRow(SheetText(21), HeadingWord(), QString(), ItemCellWords()));
    Select(r);
    ++r;
    InsertAt(r, MakeSpacer(QString()));
    Select(r);
    Modified = true;
    Select(r - 1);
    return EditStart::EnterRight;
}

void SheetModel::AutoFormatCommand() {
    RecordUndo(13);
    AutoFormat();
    Modified = true;
}

EditStart SheetModel::EditHeading() {
    const int p = m_selected;
    RecordUndo(14);
    // The kind is read before AutoFormat, which may shift or remove the row. The selection follows
    // the row through these changes and is 0 when the heading was blank and has been removed.
    const bool heading = KindOf(p) == RowKind::Heading;
    AutoFormat();
    return heading && m_selected > 0 ? EditStart::EnterRight : EditStart::None;
}

// ---- Marks and notes ----

QString SheetModel::MarkText(int cell) const {
    if (m_kind == SheetKind::Preferences)
        return QStringLiteral("X");
    return SheetText(30 + cell);
}

bool SheetModel::IsMarked(int pos, int cell) const {
    const SheetRow& row = Row(pos);
    // Just the mark itself counts, case ignored. A cell with another text is unmarked, so Toggle
    // writes the mark over it.
    return cell < row.cells.size() && row.cells[cell].text.compare(MarkText(cell), Qt::CaseInsensitive) == 0;
}

void SheetModel::Toggle(int pos, int cell) {
    // pos must be an existing row, as it is not checked here; MarkKey does that before it calls.
    SheetRow& row = m_rows[pos - 1];
    while (row.cells.size() <= cell)
        row.cells.append(SheetCell());
    row.cells[cell].text = IsMarked(pos, cell) ? QString() : MarkText(cell);
}

bool SheetModel::MarkKey(int code) {
    const int p = m_selected;
    if (!HasRow(p))
        return false;
    const RowKind kind = KindOf(p);
    auto clear = [this, p](std::initializer_list<int> cells) {
        for (int c : cells)
            if (c < m_rows[p - 1].cells.size())
                m_rows[p - 1].cells[c].text.clear();
    };
    bool acted = false;
    // Clearing works on every kind of row, headings and spacers included. The codes are capital
    // letters, and a small letter does not match.
    if (code == 'C') {
        clear({0, 1, 2, 3});
        acted = true;
    } else if (m_kind == SheetKind::Interview) {
        if (kind == RowKind::Question && (code == 'Y' || code == 'N' || code == 'O')) {
            const int cell = code == 'Y' ? 0 : code == 'N' ? 1 : 2;
            // Y and N exclude each other: with cell 0 marked, N marks cell 1 and empties cell 0. O
            // toggles cell 2 and leaves both alone. The same key pressed again takes its mark off.
            Toggle(p, cell);
            if (cell < 2)
                clear({1 - cell});
            acted = true;
        }
    } else {
        if (kind == RowKind::Question && (code == 'E' || code == 'I' || code == 'N')) {
            const int cell = code == 'E' ? 0 : code == 'I' ? 1 : 2;
            Toggle(p, cell);
            for (int c = 0; c < 3; ++c)
                if (c != cell)
                    clear({c});
            acted = true;
        } else if (kind != RowKind::Spacer && (code == 'A' || code == 'O')) {
            Toggle(p, 3);
            acted = true;
        }
    }
    // An answer mark is a change the user makes: it is saved like any other.
    if (acted)
        Modified = true;
    return acted;
}

QString SheetModel::StripNumber(const QString& text) {
    const qsizetype prefix = NumberPrefixLength(text);
    if (prefix == 0)
        return text.contains(QLatin1Char('.')) ? text.trimmed() : text;
    return text.mid(prefix).trimmed();
}

std::optional<int> SheetModel::NoteCaretForRow(int pos) const {
    if (!HasRow(pos))
        return std::nullopt;
    const QString head = StripNumber(Row(pos).text);
    // The first place in the notes with the row's text and the colon, case ignored, counts as its
    // note. The caret goes two characters past the text, behind the colon and one blank: "Salary"
    // found at 10 gives 18. The limit to the length of the notes matters when the colon ends them.
    const qsizetype at = m_notes.indexOf(head + SheetText(26), 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    return int(std::min<qsizetype>(at + head.size() + 2, m_notes.size()));
}

bool SheetModel::WriteNote() {
    const int p = m_selected;
    if (!HasRow(p))
        return false;
    Modified = true;
    SheetRow& row = m_rows[p - 1];
    const int notesCell = CellCount() - 1;
    while (row.cells.size() <= notesCell)
        row.cells.append(SheetCell());
    // The mark is set and not toggled, so returning to an existing note does not take it off.
    row.cells[notesCell].text = MarkText(notesCell);
    if (const std::optional<int> caret = NoteCaretForRow(p)) {
        m_caret = caret;
        return true;
    }
    if (!modValidation::IsBlank(m_notes))
        m_notes += kCrLf + kCrLf;
    // The interview writes one blank after the colon, the worksheet two; the caret
    // goes before the last blank either way.
    m_notes += StripNumber(row.text) + SheetText(26) +
               (m_kind == SheetKind::Interview ? QStringLiteral(" ") : QStringLiteral("  "));
    // In empty notes a row "Salary" makes eight characters in the interview, with the caret at 7
    // right after the colon, and nine in the worksheet, with the caret at 8 after one blank.
    m_caret = int(m_notes.size()) - 1;
    return true;
}

// ---- Menus ----

SheetMenu SheetModel::PrepareMenu(bool whatsThis) const {
    const bool interview = m_kind == SheetKind::Interview;
    // The item numbers must agree with those in RunMenuItem, and their meaning depends on the
    // menu: 40 adds a question in the heading menu and deletes the row in the question menu.
    SheetMenu menu;
    const bool noRow = RowCount() == 0 || m_selected == 0;
    const RowKind kind = noRow ? RowKind::None : KindOf(m_selected);

    SheetMenu::Item undo;
    undo.enabled = !modValidation::IsBlank(m_undo.rows);
    undo.caption = undo.enabled ? SheetText(34) + QLatin1Char(' ') + QString(m_undo.caption).remove(QStringLiteral("..."))
                                : SheetText(28);

    if (!noRow && kind == RowKind::Heading) {
        menu.which = SheetMenu::HeadingMenu;
        menu.items[5] = undo;
        menu.items[10].caption = SheetText(14);
        menu.items[20].caption = SheetText(15);
        menu.items[40].caption = SheetText(interview ? 16 : 200);
        menu.items[60].caption = SheetText(0);
        menu.items[60].visible = whatsThis;
        return menu;
    }
    // A spacer row has a menu in the interview only; a row of no kind in neither.
    if (!noRow && (kind == RowKind::None || (kind == RowKind::Spacer && !interview)))
        return menu;

    menu.which = SheetMenu::QuestionMenu;
    menu.items[5] = undo;
    const std::pair<int, int> captions[] = {{10, 5},  {20, 6},  {30, interview ? 4 : 7}, {40, 8}, {50, 9},
                                            {55, 10}, {58, 11}, {60, 12},                {70, 13}, {90, 0}};
    for (const auto& [index, id] : captions)
        menu.items[index].caption = SheetText(id);
    menu.items[90].visible = whatsThis;
    // These items work on the selected row or the rows around it. Items 10 and 58 append at the
    // end, so they are not disabled without a selection.
    for (int index : {20, 30, 40, 60, 70})
        menu.items[index].enabled = !noRow;
    if (noRow) {
        menu.items[50].enabled = menu.items[55].enabled = false;
        return menu;
    }
    const int r = m_selected;
    const int n = RowCount();
    if (kind == RowKind::Spacer) {
        for (int index : {20, 30, 40, 50, 55})
            menu.items[index].enabled = false;
        return menu;
    }
    // Below a spacer this is not offered, because InsertHeading would put a second spacer directly
    // under the first.
    menu.items[60].enabled = r == 1 || KindOf(r - 1) != RowKind::Spacer;
    bool up = true;
    bool down = true;
    if (n < 2)
        up = down = false;
    else if (r == n)
        down = false;
    else if (r == 1)
        up = false;
    // Moving up needs a question somewhere above, since the rows there may be headings and spacers
    // alone. Moving down asks just for a row that is not the last; MoveQuestion swaps nothing when
    // no question follows.
    menu.items[50].enabled = up && HasQuestionAbove(r);
    menu.items[55].enabled = down;
    return menu;
}

EditStart SheetModel::RunMenuItem(SheetMenu::Which menu, int index) {
    // Whether an item is enabled is not checked here. The commands handle a missing selection
    // themselves, and an unknown number does nothing.
    if (menu == SheetMenu::HeadingMenu) {
        switch (index) {
        case 5: UndoLast(); return EditStart::None;
        case 10: return EditHeading();
        case 20: DeleteRow(); return EditStart::None;
        case 40: return AddQuestion();
        default: return EditStart::None;
        }
    }
    if (menu != SheetMenu::QuestionMenu)
        return EditStart::None;
    switch (index) {
    case 5: UndoLast(); return EditStart::None;
    case 10: return AddQuestion();
    case 20: return EditQuestion();
    case 30: return InsertQuestion();
    case 40: DeleteRow(); return EditStart::None;
    case 50: MoveQuestionUp(); return EditStart::None;
    case 55: MoveQuestionDown(); return EditStart::None;
    // The position is passed outright so that the heading goes to the end even in a sheet of one
    // row, where AddHeading would by default put it in front.
    case 58: return AddHeading(SheetText(21), RowCount() + 1);
    case 60: return InsertHeading();
    case 70: AutoFormatCommand(); return EditStart::None;
    default: return EditStart::None;
    }
}

} // namespace modSheets
