// Every window the program registers, on a session's data file, with a word
// stored in one typed column (a number, yes/no, money or date column) of every
// row of a table at a time: the window opens, and each of its reading actions
// reads, or says once that it could not read, and what it shows of that column
// is what it shows with the column whole, or empty, or the word itself; never a
// plausible value in its place (0, $0.00, No, a valid check, a clear box, a
// preset date or choice). The word stays stored after the window was opened,
// after its reading actions and, for an editor, after its OK.
#include "registryreaders.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "payroll/taxsettings/frmtaxsettings.h"
#include "platform/dao/dao.h"
#include "shell/frmuserinfo.h"

#include <QPushButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <algorithm>

namespace {

using namespace registrywalk;

const QString kWord = "garbled";

// A column that holds values of one type other than text.
struct TypedColumn {
    QString table, name;
};

// What the user sees of a window, by the widget that shows it: each entry of a
// list, each row of a report list or grid, each box's text, each check box's
// state ("" while greyed), each label's caption. Indexed by the widget's place
// in the window so that one opening compares with another.
using Shown = QList<std::pair<QString, QStringList>>;

QString StateText(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return "[x]";
    case Qt::Unchecked:
        return "[ ]";
    default:
        return "";
    }
}

// Where a widget lies in its window, by its ancestors' names (or kind and
// place, for an unnamed one), so that a frame raised over its siblings in one
// opening and not in another keeps its widgets' places.
QString PlaceOf(const QWidget* w, const QWidget* window) {
    QStringList path;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        path.prepend(!p->objectName().isEmpty() ? p->objectName()
                                                : QString("%1@%2,%3")
                                                      .arg(p->metaObject()->className())
                                                      .arg(p->geometry().x())
                                                      .arg(p->geometry().y()));
    return path.join('/');
}

Shown ShownOf(const QWidget* window) {
    if (!window)
        return {{kNotOpened, {}}};
    struct Entry {
        QString place, name;
        QStringList lines;
    };
    QList<Entry> entries;
    auto add = [&](const QWidget* w, const QStringList& lines) {
        entries.append({PlaceOf(w, window), QString(w->metaObject()->className()) + " " + w->objectName(), lines});
    };
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        add(combo, items);
    }
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        add(list, items);
    }
    for (const QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < tree->topLevelItem(i)->columnCount(); ++c)
                columns << tree->topLevelItem(i)->text(c);
            rows << columns.join('\t');
        }
        add(tree, rows);
    }
    for (const QTableWidget* grid : window->findChildren<QTableWidget*>()) {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << cells.join('\t');
        }
        add(grid, rows);
    }
    // A combo's own line edit repeats its entry; the others are boxes and date boxes.
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!qobject_cast<const QComboBox*>(box->parentWidget()))
            add(box, {box->text()});
    for (const QTextEdit* box : window->findChildren<QTextEdit*>())
        add(box, box->toPlainText().split('\n'));
    for (const QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        add(box, box->toPlainText().split('\n'));
    for (const QCheckBox* box : window->findChildren<QCheckBox*>())
        add(box, {StateText(box)});
    for (const QvLabel3* label : window->findChildren<QvLabel3*>())
        add(label, label->Caption().split('\n'));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.place < b.place; });
    Shown shown;
    for (const Entry& e : entries)
        shown.append({QString::number(shown.size()) + " " + e.name, e.lines});
    return shown;
}

// Whether a text shows what `before` showed, with the part that came from the
// damaged column empty or the stored word: the words before and after the
// differing part are the same, and the differing part holds no other text. A
// count in brackets is a part of its own ("Results (2):" may show "Results:"),
// and so is a part before a comma ("Rate: $12.50, ..." may show "Rate: , ...").
bool ShowsNoOtherPart(const QString& line, const QString& before) {
    if (line == before)
        return true;
    static const QRegularExpression blank("[ \\t\\r():,]");
    const QStringList now = line.split(blank), was = before.split(blank);
    qsizetype head = 0;
    while (head < now.size() && head < was.size() && now[head] == was[head])
        ++head;
    qsizetype tail = 0;
    while (tail < now.size() - head && tail < was.size() - head &&
           now[now.size() - 1 - tail] == was[was.size() - 1 - tail])
        ++tail;
    for (qsizetype i = head; i < now.size() - tail; ++i)
        if (!now[i].isEmpty() && now[i] != kWord)
            return false;
    return true;
}

// The same for a line; a row of a list is taken cell by cell, so that a cell
// that sums the damaged one (a row's total) may be empty too.
bool ShowsNoOtherValue(const QString& line, const QString& before) {
    const QStringList cells = line.split('\t'), was = before.split('\t');
    if (cells.size() < 2 || cells.size() != was.size())
        return ShowsNoOtherPart(line, before);
    for (qsizetype i = 0; i < cells.size(); ++i)
        if (!ShowsNoOtherPart(cells[i], was[i]))
            return false;
    return true;
}

// The lines a window shows otherwise than with the column whole, as they were
// and as they are now. A list whose length changed is matched line by line
// against any line it showed before.
QStringList OtherValues(const Shown& shown, const Shown& before) {
    QStringList faults;
    if (shown.size() != before.size() || (!shown.isEmpty() && shown[0].first == kNotOpened))
        return faults;
    for (qsizetype w = 0; w < shown.size(); ++w) {
        const auto& [name, lines] = shown[w];
        const QStringList& was = before[w].second;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            bool fine = false;
            if (lines.size() == was.size())
                fine = ShowsNoOtherValue(lines[i], was[i]);
            else
                for (const QString& line : was)
                    fine = fine || ShowsNoOtherValue(lines[i], line);
            if (!fine)
                faults << name + ": " + (lines.size() == was.size() ? "was \"" + was[i] + "\", " : QString()) +
                              "shows \"" + lines[i] + "\"";
        }
    }
    return faults;
}

// The typed columns of the tables that hold rows (the row id aside: it takes no word).
QList<TypedColumn> TypedColumnsOf(const QStringList& tables) {
    QList<TypedColumn> columns;
    for (const QString& table : tables) {
        if (quorvtest::SessionDb().Scalar("SELECT count(*) FROM [" + table + "]").toLong() == 0)
            continue;
        for (const dao::FieldDef& field : quorvtest::SessionDb().TableDefs(table).Fields()) {
            if (field.autoNumber || field.type == 0 || field.type == dao::dbText || field.type == dao::dbMemo)
                continue;
            columns.append({table, field.name});
        }
    }
    return columns;
}
// Stores the word in the column of every row; false when the file refuses it.
bool Damage(const TypedColumn& c) {
    quorvtest::SessionDb().Execute("DROP TABLE IF EXISTS temp.[Kept For The Test]");
    quorvtest::SessionDb().Execute("CREATE TEMP TABLE [Kept For The Test] AS SELECT rowid AS [at], [" + c.name +
                              "] AS [value] FROM [" + c.table + "]");
    try {
        quorvtest::SessionDb().Execute("UPDATE [" + c.table + "] SET [" + c.name + "] = ?", {kWord});
    } catch (const std::exception& e) {
        ADD_FAILURE() << "could not store a word in " << c.table.toStdString() << "." << c.name.toStdString()
                      << ": " << e.what();
        return false;
    }
    return true;
}
qint64 WordsStored(const TypedColumn& c) {
    return qint64(
        quorvtest::SessionDb().Scalar("SELECT count(*) FROM [" + c.table + "] WHERE [" + c.name + "] = ?", {kWord})
            .toDouble());
}
void Restore(const TypedColumn& c) {
    quorvtest::SessionDb().Execute("UPDATE [" + c.table + "] SET [" + c.name +
                              "] = (SELECT [value] FROM temp.[Kept For The Test] WHERE [at] = [" + c.table +
                              "].rowid)");
    quorvtest::SessionDb().Execute("DROP TABLE temp.[Kept For The Test]");
}

class WrongTypes : public RegistryWalk {
protected:
    QList<TypedColumn> TypedColumns() { return TypedColumnsOf(tables); }
    // An editor's OK, confirmed: what would store the values it shows.
    std::function<void(QWidget*)> SaveOf(const QString& form) {
        if (form == "frmTaxSettings")
            return [](QWidget* w) { static_cast<frmTaxSettings*>(w)->cmd[0]->click(); };
        if (form == "frmUserInfo")
            return [](QWidget* w) { static_cast<frmUserInfo*>(w)->ClickOK(); };
        return {};
    }
};

TEST_P(WrongTypes, AWordInATypedColumnShowsEmptyAndStaysStored) {
    const QString form = GetParam();
    Open();
    msgBoxes.clear();
    const Shown whole = ShownOf(Open().get());
    ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    ASSERT_EQ(OtherValues(ShownOf(Open().get()), whole).join("\n"), "") << "two openings show the same";
    const auto save = SaveOf(form);
    QStringList read;
    for (const TypedColumn& column : TypedColumns()) {
        const std::string where = (column.table + "." + column.name).toStdString();
        SCOPED_TRACE(where);
        if (!Damage(column))
            continue;
        const qint64 words = WordsStored(column);
        msgBoxes.clear();
        {
            std::unique_ptr<QWidget> window = Open();
            const Shown shown = ShownOf(window.get());
            EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_EQ(Others(), "");
            const QStringList faults = OtherValues(shown, whole);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            if (Unread() > 0 || shown != whole)
                read << QString::fromStdString(where);
            if (window && save) {
                // OK refuses the empty boxes, or stores none of them.
                msgBoxes.clear();
                msgBoxes.answer(vb::vbYes);
                save(window.get());
                msgBoxes.answers.clear();
                dropModalHandlers();
            }
        }
        EXPECT_EQ(WordsStored(column), words) << "a value was stored in place of the word";
        Restore(column);
    }
    // The columns the window shows, for the test report.
    RecordProperty("Shows", read.join(", ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Registered, WrongTypes, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });


// The same with the window's reading actions: each action run with the word
// stored shows what it shows with the column whole, or that part empty, or the
// word; it says at most once that it could not read, and the word stays.
class WrongTypesRead : public ReadingWalk {};

// What a reading action shows, a line at a time: a text of several lines (a
// viewer's) line by line, a report list's row ("a|b") cell by cell.
QStringList Lines(const QStringList& shown) {
    static const QRegularExpression lineBreak("\r?\n");
    QStringList lines;
    for (const QString& text : shown)
        for (const QString& line : text.split(lineBreak))
            lines << QString(line).replace('|', '\t');
    return lines;
}

TEST_P(WrongTypesRead, AWordInATypedColumnShowsEmptyInEveryReadingAction) {
    const QList<Reader> readers = ReadersOf(Form(), User());
    if (readers.isEmpty())
        GTEST_SKIP() << "no reading action";
    std::unique_ptr<QWidget> window = Open();
    if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get()))
        manager->resize(1000, 700);
    const QList<TypedColumn> columns = TypedColumnsOf(tables);
    QStringList read;
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name.toStdString());
        msgBoxes.clear();
        reader.other(window.get());
        reader.act(window.get());
        const QStringList whole = Lines(reader.shown(window.get()));
        ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        ASSERT_FALSE(whole.isEmpty());
        for (const TypedColumn& column : columns) {
            const std::string where = (column.table + "." + column.name).toStdString();
            SCOPED_TRACE(where);
            reader.other(window.get());
            if (!Damage(column))
                continue;
            const qint64 words = WordsStored(column);
            msgBoxes.clear();
            reader.act(window.get());
            const QStringList shown = Lines(reader.shown(window.get()));
            EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_EQ(Others(), "") << msgBoxes.prompts().join("\n").toStdString();
            const QStringList faults = OtherValues({{"shown", shown}}, {{"shown", whole}});
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            if (Unread() > 0 || shown != whole)
                read << reader.name + ": " + QString::fromStdString(where);
            EXPECT_EQ(WordsStored(column), words) << "a value was stored in place of the word";
            Restore(column);
        }
        // Whole again: the action shows what it showed.
        reader.other(window.get());
        msgBoxes.clear();
        reader.act(window.get());
        EXPECT_EQ(Lines(reader.shown(window.get())).join("\n"), whole.join("\n"));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    }
    // The columns the reading actions show, for the test report.
    RecordProperty("Shows", read.join(", ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Registered, WrongTypesRead, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
INSTANTIATE_TEST_SUITE_P(AssistantSession, WrongTypesRead, ::testing::ValuesIn(AssistantRuns()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return QString(info.param).replace(kAs, "_").toStdString();
                         });

} // namespace
