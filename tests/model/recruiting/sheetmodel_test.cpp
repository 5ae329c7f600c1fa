#include "model/recruiting/sheetlayout.h"
#include "model/recruiting/sheetmodel.h"
#include "model/recruiting/sheettexts.h"

#include <gtest/gtest.h>

using namespace modSheets;

namespace {

// A generator that gives the fractions in turn, then 0.5 for ever.
SheetModel::Random Fractions(std::vector<float> values) {
    auto shared = std::make_shared<std::vector<float>>(std::move(values));
    auto next = std::make_shared<size_t>(0);
    return [shared, next] { return *next < shared->size() ? (*shared)[(*next)++] : 0.5f; };
}

// Rows from short descriptions: "H Title", "S", "Q 1.  text", "? other"; keys are
// numbered so that tests can follow rows.
SheetModel Sheet(SheetKind kind, const QStringList& rows) {
    SheetModel m(kind);
    int n = 0;
    for (const QString& d : rows) {
        const QChar c = d.at(0);
        const QString text = d.size() > 2 ? d.mid(2) : QString();
        const QString word = c == 'H' ? "Heading" : c == 'S' ? "Space" : c == 'Q' ? "Question" : "Other";
        SheetRow row{text, word + QString::number(++n), {}};
        for (int k = 0; k < m.CellCount(); ++k)
            row.cells.append({QString(), "Cell" + QString::number(n) + "_" + QString::number(k)});
        m.InsertRow(m.RowCount() + 1, row);
    }
    return m;
}

// The rows back in the same short form.
QStringList Shape(const SheetModel& m) {
    QStringList out;
    for (int r = 1; r <= m.RowCount(); ++r) {
        const RowKind k = m.KindOf(r);
        const QString c = k == RowKind::Heading ? "H" : k == RowKind::Spacer ? "S" : k == RowKind::Question ? "Q" : "?";
        const QString text = m.Row(r).text;
        out << (k == RowKind::Spacer && text.trimmed().isEmpty() ? c : c + " " + text);
    }
    return out;
}

const QString kExample =
    "Availability|Heading0.705547510| |Space0.533424610| |Space0.579518610| |Space0.289562510|"
    " |Space0.301948010| |Space0.774740410| |Space0.014017810| |Space0.760723710|"
    "1.  Can you work weekends?|Question0.81449510|Yes|Yes0.709090210||No0.045353210|Notes|Notes0.414032410|"
    "*|*Interview of Rad Ize 5/3/07\r\n\r\nPrefers mornings.";

} // namespace

TEST(SheetString, TheWorkedExampleByteForByte) {
    SheetModel m(SheetKind::Interview, Fractions({0.7055475f}));
    EXPECT_EQ(m.MakeRowKey("Heading"), "Heading0.705547510");
    auto add = [&m](const QStringList& f) {
        m.InsertRow(m.RowCount() + 1, {f[0], f[1], {{f[2], f[3]}, {f[4], f[5]}, {f[6], f[7]}}});
    };
    add({"Availability", "Heading0.705547510", " ", "Space0.533424610", " ", "Space0.579518610", " ",
         "Space0.289562510"});
    add({" ", "Space0.301948010", " ", "Space0.774740410", " ", "Space0.014017810", " ", "Space0.760723710"});
    add({"1.  Can you work weekends?", "Question0.81449510", "Yes", "Yes0.709090210", "", "No0.045353210", "Notes",
         "Notes0.414032410"});
    m.TypeNotes("Interview of Rad Ize 5/3/07\r\n\r\nPrefers mornings.");
    EXPECT_EQ(m.GetSheet(), kExample);

    SheetModel back(SheetKind::Interview);
    back.SetSheet(kExample);
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.GetSheet(), kExample);
    EXPECT_FALSE(back.Modified);
}

TEST(SheetString, RoundTripsOfBothKindsAndDamagedTails) {
    for (SheetKind kind : {SheetKind::Interview, SheetKind::Preferences}) {
        SheetModel m = Sheet(kind, {"H Food", "S", "Q 1.  Cooks", "Q 2.  Cleans"});
        m.Select(3);
        m.MarkKey(kind == SheetKind::Interview ? 'Y' : 'E');
        m.TypeNotes("a|b\r\nc *|* d");
        const QString sheet = m.GetSheet();
        SheetModel back(kind);
        back.SetSheet(sheet);
        EXPECT_EQ(back.GetSheet(), sheet);
        EXPECT_EQ(back.Notes(), "a|b\r\nc *|* d"); // only the first separator counts

        // A truncated tail and a group whose key repeats an earlier one (in other case) load no row.
        const int width = kind == SheetKind::Interview ? 8 : 10;
        QString rows = sheet.left(sheet.indexOf("*|*"));
        QStringList fields = rows.split('|');
        QStringList repeated = fields.mid(0, width);
        repeated[1] = repeated[1].toUpper();
        back.SetSheet(rows + repeated.join('|') + "|" + "tail|Question9|" + "*|*");
        EXPECT_EQ(back.RowCount(), 4) << int(kind);
    }
    SheetModel empty(SheetKind::Interview);
    EXPECT_EQ(empty.GetSheet(), " *|*");
    empty.SetSheet(" *|*");
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_EQ(empty.Notes(), "");
    // Nine fields before the separator are no row; without a separator, notes from the third character.
    SheetModel prefs(SheetKind::Preferences);
    prefs.SetSheet("a|Question1|||||||x|*|*n");
    EXPECT_EQ(prefs.RowCount(), 0);
    prefs.SetSheet("a|Question1|||||||x|y|*|*n");
    EXPECT_EQ(prefs.RowCount(), 1);
    prefs.SetSheet("abcdef");
    EXPECT_EQ(prefs.RowCount(), 0);
    EXPECT_EQ(prefs.Notes(), "cdef");
}

TEST(SheetString, KeysStayUniqueAgainstOtherCase) {
    SheetModel m(SheetKind::Interview, Fractions({0.25f, 0.25f, 0.125f}));
    m.InsertRow(1, {"q", "QUESTION0.2510", {}});
    const QString key = m.MakeRowKey("Question");
    EXPECT_EQ(key, "Question2.5"); // the clash takes ten times the next fraction, without "10"
    EXPECT_TRUE(key.startsWith("Question"));
}

TEST(SheetHtml, InterviewRowsShadingAndEscapedNotes) {
    SheetModel m = Sheet(SheetKind::Interview, {"H Work", "Q 1.  <b>Drives</b>", "Q 2.  Cooks", "S", "Q 3.  Lifts"});
    m.Select(2);
    m.MarkKey('Y');
    m.TypeNotes("Line <i>one</i>\r\n\r\nTwo");
    const QString crlf = "\r\n";
    EXPECT_EQ(m.OutputHTMLTableRows(),
              "<tr class=heading><td>Work</td><td class=center>&nbsp;</td><td class=center>&nbsp;</td>"
              "<td class=headingright>&nbsp;</td></tr>" + crlf +
              "<tr><td>1.  &lt;b&gt;Drives&lt;/b&gt;</td><td class=center>Yes</td><td class=center>&nbsp;</td>"
              "<td class=center>&nbsp;</td></tr>" + crlf +
              "<tr class=\"e\"><td>2.  Cooks</td><td class=center>&nbsp;</td><td class=center>&nbsp;</td>"
              "<td class=headingright>&nbsp;</td></tr>" + crlf +
              "<tr><td>3.  Lifts</td><td class=center>&nbsp;</td><td class=center>&nbsp;</td>"
              "<td class=center>&nbsp;</td></tr>" + crlf +
              "<tr><td>&nbsp;</td><td >&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>" + crlf +
              "<tr><td align=left colspan=4>Notes:  Line &lt;i&gt;one&lt;/i&gt;</p><p>Two</td></tr>" + crlf);
    m.TypeNotes("  ");
    EXPECT_TRUE(m.OutputHTMLTableRows().endsWith("<tr><td align=left colspan=4>Notes:  </td></tr>" + crlf));
}

TEST(SheetHtml, WorksheetHeaderShadingAndNotesParagraphs) {
    SheetModel m = Sheet(SheetKind::Preferences, {"H Habits", "S", "Q 1.  Non-smoker", "Q 2.  Drives", "Q 3.  Pets"});
    const QString crlf = "\r\n";
    QString html = m.OutputHTMLTableRows();
    EXPECT_TRUE(html.startsWith("<tr><th>Preference</th><th>Essential</th><th>Important</th><th>Nice</th>"
                                "<th>Notes</th></tr>" + crlf + "<tr class=heading><td>Habits</td>"));
    EXPECT_TRUE(html.contains("<tr class=\"e\"><td>2.  Drives</td><td class=center>&nbsp;</td><td class=center>&nbsp;"
                              "</td><td class=center>&nbsp;</td><td class=headingright>&nbsp;</td></tr>"));
    EXPECT_TRUE(html.contains("<tr><td>3.  Pets</td>"));
    EXPECT_TRUE(html.endsWith("<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>" +
                              crlf + "<tr><td colspan=5>Notes: </td></tr>" + crlf));
    m.TypeNotes("One line <p>");
    EXPECT_TRUE(m.OutputHTMLTableRows().endsWith("<tr><td colspan=5>Notes: <p>One line &lt;p&gt;</p></td></tr>" + crlf));
    m.TypeNotes("A\r\n\r\nB");
    EXPECT_TRUE(m.OutputHTMLTableRows().endsWith("<tr><td colspan=5>Notes: <p>A</p><p>B</p></td></tr>" + crlf));
}

TEST(SheetFormat, AutoFormatCases) {
    struct Case {
        QStringList before, after;
    } cases[] = {
        // A number alone goes, an empty question stays, a heading in row 3 gets spacers.
        {{"Q 1.", "Q ", "Q y", "H Food", "Q x"}, {"Q ", "Q 1.  y", "S", "H Food", "S", "Q 2.  x"}},
        // A spacer above a heading in row 2 goes; a heading in row 2 below a question gets none.
        {{"S", "H Food", "S", "Q a"}, {"H Food", "S", "Q 1.  a"}},
        {{"Q a", "H Food", "Q b"}, {"Q 1.  a", "H Food", "Q 2.  b"}},
        // A blank heading between questions: spacers come first, then the heading goes.
        {{"Q a", "Q b", "H  ", "Q c"}, {"Q 1.  a", "Q 2.  b", "S", "S", "Q 3.  c"}},
        // A second spacer below a heading goes; numbering runs across sections.
        {{"H A", "S", "Q 7. a", "S", "H B", "S", "S", "Q 12. b"}, {"H A", "S", "Q 1.  a", "S", "H B", "S", "Q 2.  b"}},
        // Only digits, ".", then a blank or the end are a number; a row typed without
        // one gets its number in front and keeps every character typed.
        {{"Q Mr. Smith's rules", "Q 3.5 hours of rest", "Q 12 b", "Q 4.xyz", "Q  9.  nine"},
         {"Q 1.  Mr. Smith's rules", "Q 2.  3.5 hours of rest", "Q 3.  12 b", "Q 4.  4.xyz", "Q 5.  nine"}},
        // "100." has four characters: it stays and takes no number.
        {{"Q 12.", "Q 100."}, {"Q 100."}},
        // Rows of no kind are left alone.
        {{"? 1.", "Q b"}, {"? 1.", "Q 1.  b"}},
    };
    for (SheetKind kind : {SheetKind::Interview, SheetKind::Preferences})
        for (const Case& c : cases) {
            SheetModel m = Sheet(kind, c.before);
            m.AutoFormat();
            EXPECT_EQ(Shape(m), c.after) << c.before.join(" / ").toStdString();
            EXPECT_TRUE(m.Modified);
        }
}

TEST(SheetEdit, InsertRenumbersFromTheSelectedQuestion) {
    SheetModel m = Sheet(SheetKind::Interview, {"H A", "S", "Q 1.  a", "Q 2.  b", "Q 3.  c", "S", "H B", "S", "Q 4.   d"});
    m.Select(5);
    EXPECT_EQ(m.InsertQuestion(), EditStart::EnterRight);
    EXPECT_EQ(Shape(m), QStringList({"H A", "S", "Q 1.  a", "Q 2.  b", "Q 3. ", "Q 4.  c", "S", "H B", "S",
                                     "Q 5.   d"}));
    EXPECT_EQ(m.Selected(), 5);
    EXPECT_EQ(m.Undo().caption, "Insert Question");

    // No number anywhere: the new row is ". " and the numbering starts at 0.
    SheetModel bare = Sheet(SheetKind::Preferences, {"Q a", "Q b"});
    bare.Select(2);
    bare.InsertQuestion();
    EXPECT_EQ(Shape(bare), QStringList({"Q a", "Q . ", "Q 0. b"}));
    EXPECT_EQ(bare.Undo().caption, "Insert Preference");
}

TEST(SheetEdit, AddQuestionAndHeadings) {
    SheetModel m = Sheet(SheetKind::Interview, {"H A", "S", "Q 1.  a", "Q 2.  b", "Q 3.  c", "Q 4.  d"});
    m.Select(1); // from the heading's menu: still appended at the end
    EXPECT_EQ(m.RunMenuItem(SheetMenu::HeadingMenu, 40), EditStart::EnterRight);
    EXPECT_EQ(m.Row(7).text, "5.  ");
    EXPECT_EQ(m.Selected(), 7);
    EXPECT_EQ(m.Undo().caption, "Add Question...");

    SheetModel p = Sheet(SheetKind::Preferences, {"Q 1.  a"});
    p.RunMenuItem(SheetMenu::QuestionMenu, 10);
    EXPECT_EQ(p.Row(2).text, "2. ");
    EXPECT_EQ(p.Undo().caption, "Add Preference...");

    // Insert Heading on row 1: no spacer above.
    SheetModel h = Sheet(SheetKind::Interview, {"Q 1.  a", "Q 2.  b"});
    h.Select(1);
    EXPECT_EQ(h.InsertHeading(), EditStart::EnterRight);
    EXPECT_EQ(Shape(h), QStringList({"H New Heading", "S", "Q 1.  a", "Q 2.  b"}));
    EXPECT_EQ(h.Selected(), 1);
    h.Select(4);
    h.InsertHeading();
    EXPECT_EQ(Shape(h), QStringList({"H New Heading", "S", "Q 1.  a", "S", "H New Heading", "S", "Q 2.  b"}));
    EXPECT_EQ(h.Selected(), 5);
    EXPECT_EQ(h.Undo().caption, "Insert Heading...");
}

TEST(SheetEdit, AddHeadingPositionsAndUndo) {
    SheetModel m(SheetKind::Interview);
    EXPECT_EQ(m.AddHeading("Start"), EditStart::EnterRight);
    EXPECT_EQ(Shape(m), QStringList({"H Start", "S"}));
    // Made on an empty sheet: nothing to undo.
    EXPECT_FALSE(m.PrepareMenu(false).items.at(5).enabled);
    EXPECT_EQ(m.PrepareMenu(false).items.at(5).caption, "Can't Undo");

    SheetModel q = Sheet(SheetKind::Interview, {"Q 1.  a", "Q 2.  b", "Q 3.  c", "Q 4.  d"});
    q.AddHeading("Mid|dle", 4);
    EXPECT_EQ(Shape(q), QStringList({"Q 1.  a", "Q 2.  b", "Q 3.  c", "S", "H Middle", "S", "Q 4.  d"}));
    EXPECT_EQ(q.Selected(), 5);
    EXPECT_EQ(q.PrepareMenu(false).items.at(5).caption, "Undo Add Heading");
    q.UndoLast();
    EXPECT_EQ(Shape(q), QStringList({"Q 1.  a", "Q 2.  b", "Q 3.  c", "Q 4.  d"}));
    EXPECT_EQ(q.PrepareMenu(false).items.at(5).caption, "Can't Undo");

    // One row and no position: the heading goes above it.
    SheetModel one = Sheet(SheetKind::Preferences, {"Q 1.  a"});
    one.AddHeading("Top");
    EXPECT_EQ(Shape(one), QStringList({"H Top", "S", "Q 1.  a"}));
    EXPECT_EQ(one.Undo().index, "0");
    one.AddPreference("b|c");
    EXPECT_EQ(Shape(one), QStringList({"H Top", "S", "Q 1.  a", "Q 2.  bc"}));
}

TEST(SheetEdit, DeleteCases) {
    struct Case {
        SheetKind kind;
        QStringList rows;
        int selected;
        QStringList after;
        int selectedAfter;
    } cases[] = {
        // The only question of the first section takes its section; numbers stay.
        {SheetKind::Interview, {"H A", "S", "Q 1.  a", "S", "H B", "S", "Q 2.  b"}, 3, {"H B", "S", "Q 2.  b"}, 1},
        // The only question of a middle section takes its heading and spacers.
        {SheetKind::Preferences,
         {"H A", "S", "Q 1.  a", "S", "H B", "S", "Q 2.  b", "S", "H C", "S", "Q 3.  c"},
         7,
         {"H A", "S", "Q 1.  a", "S", "H C", "S", "Q 2.  c"},
         5},
        // The only question of the last section: the heading and spacer stay.
        {SheetKind::Interview, {"H A", "S", "Q 1.  a", "S", "H B", "S", "Q 2.  b"}, 7,
         {"H A", "S", "Q 1.  a", "S", "H B", "S"}, 6},
        // Three rows: the interview keeps its heading, the worksheet empties.
        {SheetKind::Interview, {"H A", "S", "Q 1.  a"}, 3, {"H A", "S"}, 1},
        {SheetKind::Preferences, {"H A", "S", "Q 1.  a"}, 3, {}, 0},
        // A heading in the middle: its questions join the section above.
        {SheetKind::Interview, {"H A", "S", "Q 1.  a", "S", "H B", "S", "Q 2.  b"}, 5,
         {"H A", "S", "Q 1.  a", "Q 2.  b"}, 4},
        // The heading in row 1 takes the row below it.
        {SheetKind::Preferences, {"H A", "S", "Q 1.  a"}, 1, {"Q 1.  a"}, 1},
        // A question right beside a heading is never deleted with it.
        {SheetKind::Interview, {"Q 1.  a", "H B", "Q 2.  b"}, 2, {"Q 1.  a", "Q 2.  b"}, 1},
        {SheetKind::Preferences, {"H A", "Q 1.  a", "S", "H B"}, 1, {"Q 1.  a", "S", "H B"}, 1},
        // A lone heading stays; a spacer is never removed.
        {SheetKind::Interview, {"H A"}, 1, {"H A"}, 1},
        {SheetKind::Interview, {"Q 1.  a", "S", "H B", "S", "Q 2.  b"}, 2, {"Q 1.  a", "S", "H B", "S", "Q 2.  b"}, 2},
        // A plain question: the nearest row above that is no spacer is selected.
        {SheetKind::Interview, {"H A", "S", "Q 1.  a", "Q 2.  b", "Q 3.  c", "Q 4.  d"}, 4,
         {"H A", "S", "Q 1.  a", "Q 2.  c", "Q 3.  d"}, 3},
        {SheetKind::Interview, {"H A", "S", "Q 1.  a", "Q 2.  b"}, 4, {"H A", "S", "Q 1.  a"}, 3},
        // Rows typed without their number are numbered, not cut.
        {SheetKind::Interview, {"Q 1.  a", "Q Mr. Smith's rules", "Q 3.5 hours of rest"}, 1,
         {"Q 1.  Mr. Smith's rules", "Q 2.  3.5 hours of rest"}, 1},
        {SheetKind::Preferences, {"Q 1.  a", "Q Mr. Smith's rules", "Q 3.5 hours of rest"}, 1,
         {"Q 1.  Mr. Smith's rules", "Q 2.  3.5 hours of rest"}, 1},
    };
    for (const Case& c : cases) {
        SheetModel m = Sheet(c.kind, c.rows);
        m.Select(c.selected);
        m.DeleteRow();
        EXPECT_EQ(Shape(m), c.after) << c.rows.join(" / ").toStdString() << " @" << c.selected;
        EXPECT_EQ(m.Selected(), c.selectedAfter) << c.rows.join(" / ").toStdString();
        EXPECT_EQ(m.Undo().caption, c.kind == SheetKind::Interview ? "Delete Question" : "Delete Preference");
        EXPECT_TRUE(m.Modified);
    }
}

TEST(SheetEdit, UndoAfterDeleteRestoresRowsKeysAndSelectionButNotNotes) {
    SheetModel m = Sheet(SheetKind::Interview, {"H A", "S", "Q 1.  a", "Q 2.  b"});
    m.Select(4);
    m.MarkKey('N');
    const QString rows = m.GetRowsString();
    m.DeleteRow();
    m.TypeNotes("kept");
    EXPECT_EQ(m.PrepareMenu(false).items.at(5).caption, "Undo Delete Question");
    m.UndoLast();
    EXPECT_EQ(m.GetRowsString(), rows);
    EXPECT_EQ(m.Selected(), 4);
    EXPECT_EQ(m.Notes(), "kept");
    EXPECT_FALSE(m.PrepareMenu(false).items.at(5).enabled);

    // Clear, then Undo: rows come back, the notes do not.
    m.ClearSheet();
    EXPECT_EQ(m.GetSheet(), " *|*");
    m.UndoLast();
    EXPECT_EQ(m.RowCount(), 4);
    EXPECT_EQ(m.Notes(), "");
}

TEST(SheetEdit, MovesExchangeTextsAndMarksAcrossHeadings) {
    SheetModel m = Sheet(SheetKind::Preferences, {"Q 1. Non-smoker", "H B", "S", "Q 2. Drives"});
    m.Select(1);
    m.MarkKey('E');
    m.MarkKey('A');
    m.Select(4);
    m.MarkKey('N');
    const QString key1 = m.Row(1).key, cellKey = m.Row(4).cells[2].key;
    m.MoveQuestionUp();
    EXPECT_EQ(Shape(m), QStringList({"Q 1. Drives", "H B", "S", "Q 2. Non-smoker"}));
    EXPECT_EQ(m.Row(1).cells[2].text, "X");
    EXPECT_EQ(m.Row(4).cells[0].text, "X");
    EXPECT_EQ(m.Row(4).cells[3].text, "X");
    EXPECT_EQ(m.Row(1).key, key1);
    EXPECT_EQ(m.Row(4).cells[2].key, cellKey);
    EXPECT_EQ(m.Selected(), 1);
    EXPECT_EQ(m.Undo().caption, "Move Up");

    // "3. Cooks" above "Cleans": the prefix stays, the text after the point travels.
    SheetModel c = Sheet(SheetKind::Preferences, {"Q 3. Cooks", "Q Cleans"});
    c.Select(2);
    c.MoveQuestionUp();
    EXPECT_EQ(Shape(c), QStringList({"Q 3.Cleans", "Q  Cooks"}));
    // A row typed without its number travels whole; "Mr." is no number prefix.
    SheetModel mr = Sheet(SheetKind::Interview, {"Q 1.  Cooks", "Q Mr. Smith's rules"});
    mr.Select(2);
    mr.MoveQuestionUp();
    EXPECT_EQ(Shape(mr), QStringList({"Q 1.Mr. Smith's rules", "Q   Cooks"}));

    // Nothing below: nothing moves, yet the step is recorded.
    SheetModel d = Sheet(SheetKind::Interview, {"Q 1.  a", "S"});
    d.Select(1);
    d.MoveQuestionDown();
    EXPECT_EQ(Shape(d), QStringList({"Q 1.  a", "S"}));
    EXPECT_EQ(d.Undo().caption, "Move Down");
    EXPECT_TRUE(d.Modified);
    // Nothing selected: nothing at all.
    SheetModel e = Sheet(SheetKind::Interview, {"Q 1.  a", "Q 2.  b"});
    e.MoveQuestionUp();
    EXPECT_FALSE(e.Modified);
    EXPECT_EQ(e.Undo().caption, "");
}

TEST(SheetMarks, KeysByKindAndModified) {
    SheetModel m = Sheet(SheetKind::Interview, {"H A", "S", "Q 1.  a"});
    m.Select(3);
    EXPECT_TRUE(m.MarkKey('Y'));
    EXPECT_EQ(m.Row(3).cells[0].text, "Yes");
    EXPECT_TRUE(m.Modified);
    m.MarkKey('N');
    EXPECT_EQ(m.Row(3).cells[0].text, "");
    EXPECT_EQ(m.Row(3).cells[1].text, "No");
    m.MarkKey('O');
    EXPECT_EQ(m.Row(3).cells[1].text, "No");
    EXPECT_EQ(m.Row(3).cells[2].text, "Notes");
    // "yes" in any case counts as marked.
    SheetModel loaded(SheetKind::Interview);
    loaded.SetSheet("q|Question1|yes|k1||k2||k3|*|*");
    loaded.Select(1);
    loaded.MarkKey('Y');
    EXPECT_EQ(loaded.Row(1).cells[0].text, "");
    // Headings take only C.
    m.Select(1);
    EXPECT_FALSE(m.MarkKey('Y'));
    EXPECT_TRUE(m.MarkKey('C'));

    SheetModel p = Sheet(SheetKind::Preferences, {"H A", "S", "Q 1.  a"});
    p.Select(3);
    p.MarkKey('I');
    p.MarkKey('E');
    EXPECT_EQ(p.Row(3).cells[0].text, "X");
    EXPECT_EQ(p.Row(3).cells[1].text, "");
    p.Select(1);
    EXPECT_TRUE(p.MarkKey('A')); // a heading takes a Notes mark
    EXPECT_EQ(p.Row(1).cells[3].text, "X");
    EXPECT_FALSE(p.MarkKey('E'));
    p.Select(2);
    EXPECT_FALSE(p.MarkKey('O'));
}

TEST(SheetMarks, WriteNoteTwiceKeepsOneEntry) {
    SheetModel m = Sheet(SheetKind::Interview, {"Q 12.  Can you drive?"});
    m.Select(1);
    m.TypeNotes("Interview of Ann");
    m.WriteNote();
    EXPECT_EQ(m.Notes(), "Interview of Ann\r\n\r\nCan you drive?: ");
    EXPECT_EQ(*m.NotesCaret(), m.Notes().size() - 1);
    EXPECT_EQ(m.Row(1).cells[2].text, "Notes");
    m.TypeNotes(m.Notes() + "yes, daily");
    m.WriteNote();
    EXPECT_EQ(m.Notes().count("Can you drive?"), 1);
    EXPECT_EQ(*m.NotesCaret(), m.Notes().indexOf("yes, daily"));
    EXPECT_EQ(m.NoteCaretForRow(1), m.NotesCaret());

    SheetModel p = Sheet(SheetKind::Preferences, {"Q 1.  Non-smoker"});
    p.Select(1);
    p.WriteNote();
    EXPECT_EQ(p.Notes(), "Non-smoker:  ");
    EXPECT_EQ(*p.NotesCaret(), 12);
    EXPECT_EQ(p.Row(1).cells[3].text, "X");
}

TEST(SheetMenus, EnablingByRowKind) {
    auto enabled = [](const SheetMenu& m) {
        QList<int> on;
        for (const auto& [index, item] : m.items)
            if (item.enabled)
                on << index;
        return on;
    };
    // Empty interview list: only Add and Add Heading (and What's This).
    SheetModel m(SheetKind::Interview);
    SheetMenu menu = m.PrepareMenu(true);
    EXPECT_EQ(menu.which, SheetMenu::QuestionMenu);
    EXPECT_EQ(enabled(menu), QList<int>({10, 58, 90}));
    EXPECT_FALSE(m.PrepareMenu(false).items.at(90).visible);

    SheetModel s = Sheet(SheetKind::Interview, {"H A", "S", "Q 1.  a", "Q 2.  b"});
    s.Select(2);
    EXPECT_EQ(enabled(s.PrepareMenu(false)), QList<int>({10, 58, 60, 70, 90}));
    s.Select(3); // first question of the first section
    EXPECT_EQ(enabled(s.PrepareMenu(false)), QList<int>({10, 20, 30, 40, 55, 58, 70, 90}));
    s.Select(4);
    EXPECT_EQ(enabled(s.PrepareMenu(false)), QList<int>({10, 20, 30, 40, 50, 58, 60, 70, 90}));
    s.Select(1);
    EXPECT_EQ(s.PrepareMenu(false).which, SheetMenu::HeadingMenu);
    EXPECT_EQ(s.PrepareMenu(false).items.at(40).caption, "&Add Question...");

    // The worksheet opens no menu on a spacer; its heading menu adds a preference.
    SheetModel p = Sheet(SheetKind::Preferences, {"H A", "S", "Q 1.  a"});
    p.Select(2);
    EXPECT_EQ(p.PrepareMenu(true).which, SheetMenu::NoMenu);
    p.Select(1);
    EXPECT_EQ(p.PrepareMenu(true).items.at(40).caption, "Add &Preference...");
    p.Select(3);
    EXPECT_EQ(p.PrepareMenu(true).items.at(30).caption, "&Insert...");
    p.EditQuestion();
    EXPECT_EQ(p.PrepareMenu(true).items.at(5).caption, "Undo Edit Preference");
}

TEST(SheetNumbers, StripAndReadNumbers) {
    EXPECT_EQ(SheetModel::StripNumber("12.  Can you cook?"), "Can you cook?");
    EXPECT_EQ(SheetModel::StripNumber(" Mr. Smith "), "Mr. Smith");
    EXPECT_EQ(SheetModel::StripNumber("3.5 hours of rest"), "3.5 hours of rest");
    EXPECT_EQ(SheetModel::StripNumber("7."), "");
    EXPECT_EQ(SheetModel::StripNumber(" plain "), " plain ");
    EXPECT_TRUE(ReadNumber("7."));
    EXPECT_TRUE(ReadNumber(" 3"));
    EXPECT_TRUE(ReadNumber("-2.5"));
    EXPECT_FALSE(ReadNumber(""));
    EXPECT_FALSE(ReadNumber("."));
    EXPECT_FALSE(ReadNumber("1a"));
    EXPECT_EQ(WithoutAmpersands(SheetText(13)), "AutoFormat");
}

TEST(SheetModified, HostCallsLeaveItAlone) {
    SheetModel m(SheetKind::Interview);
    m.SetSheet(kExample);
    m.SetIntervieweeNameAndDate("Ann", "5/3/07");
    EXPECT_FALSE(m.Modified);
    EXPECT_TRUE(m.Notes().startsWith("Interview of Ann 5/3/07\r\n\r\nInterview of Rad Ize"));
    m.TypeNotes(m.Notes() + "x");
    EXPECT_TRUE(m.Modified);
    m.Modified = false;
    m.ClearUndoBuffer();
    EXPECT_TRUE(m.Modified);
    m.Select(3);
    m.Modified = false;
    m.SetRowText(3, "1.  a|b");
    EXPECT_EQ(m.Row(3).text, "1.  ab");
    EXPECT_TRUE(m.Modified);
}

TEST(SheetLayoutRules, WorksheetAtItsSizesAndTheSmallGuards) {
    // 4800 x 4000 at 15 twips a pixel.
    auto l = LayoutSheet(SheetKind::Preferences, 4800, 4000, 4770, 15, QRect());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->list, QRect(30, 30, 4770 - 60, 2800));
    EXPECT_EQ(*l->notes, QRect(30, 3120, 4770 - 60, 860));
    EXPECT_EQ(*l->label, QPoint(60, 2880));
    EXPECT_EQ(SheetColumnWidths(SheetKind::Preferences, 4800, false), QList<int>({2240, 590, 590, 590, 590}));
    EXPECT_EQ(SheetColumnWidths(SheetKind::Preferences, 4800, true), QList<int>({2240, 535, 535, 535, 535}));
    // Too low for a notes box of 480: a single line under a shorter list.
    auto low = LayoutSheet(SheetKind::Preferences, 4800, 2000, 4770, 15, QRect());
    EXPECT_EQ(low->list.height(), 1425);
    EXPECT_EQ(*low->notes, QRect(30, 1700, 4710, 180));
    EXPECT_FALSE(LayoutSheet(SheetKind::Preferences, 2419, 4000, 2400, 15, QRect()));
    EXPECT_FALSE(LayoutSheet(SheetKind::Interview, 4000, 479, 4000, 15, QRect()));
}

TEST(SheetLayoutRules, InterviewLayoutColumnsAndOverflow) {
    auto l = LayoutSheet(SheetKind::Interview, 4740, 3945, 4740, 15, QRect());
    EXPECT_EQ(l->list, QRect(30, 30, 4650, 2761));
    EXPECT_EQ(*l->notes, QRect(30, 3041, 4650, 844));
    EXPECT_EQ(*l->label, QPoint(60, 2801));
    auto low = LayoutSheet(SheetKind::Interview, 4740, 1500, 4740, 15, QRect());
    EXPECT_EQ(low->list.height(), 925);
    EXPECT_EQ(*low->notes, QRect(30, 1200, 4650, 180));
    EXPECT_EQ(SheetColumnWidths(SheetKind::Interview, 6000, false), QList<int>({2840, 990, 990, 990}));
    EXPECT_EQ(SheetColumnWidths(SheetKind::Interview, 6000, true), QList<int>({2840, 913, 913, 913}));
    EXPECT_EQ(SheetListOverflows(1, 10, 300), 0);
    EXPECT_EQ(SheetListOverflows(3, 1259, 300), 240);
    EXPECT_EQ(SheetListOverflows(3, 1260, 300), 0);
}
