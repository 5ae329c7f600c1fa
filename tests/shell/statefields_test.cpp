// Every value of every window state file. A value that names a row of a list
// (an assistant, a document, a folder, a routine, a record) is walked: the row
// chosen by the user's keys and clicks (in a report list after a sort by a
// heading), the window closed as showing another one closes it, the list
// changed (a row added that lists first, a row before it deactivated, that
// row renamed, a new session, the chosen row deleted) and the window opened
// again each time: it shows the same row, found by its name or key, or where
// the row is gone what it shows with nothing saved; and its command acts on
// the row it shows. Every other value of each file is named in the file's
// table with what it holds, and a list of the program's own fixed entries
// with why it is fixed: a file whose values the table does not name, one for
// one, fails.
#include "listwalk.h"
#include "textclick.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/statefiles.h"
#include "core/textfiles.h"
#include "core/ui/session.h"
#include "documents/fileio.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "model/payroll/timesheetlist.h"
#include "platform/settings.h"
#include "shell/managerwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest-spi.h>

#include <map>
#include <string_view>
#include <vector>

namespace {

using namespace registrywalk;

// ---- What the walk changes in a list between two openings ----

// A row that lists before the others, the same renamed to list after them,
// another row before the chosen one taken off the list (deactivated), and the
// chosen row gone. A change the list has no way to go through is null.
struct ListChanges {
    std::function<void()> addFirst;
    std::function<void()> renameAdded;
    std::function<void(const QString& chosen)> deactivateBefore;
    std::function<void(const QString& chosen)> remove;
};

dao::Database& Db() {
    return quorvtest::SessionDb();
}

// The assistants, active ones only or all of them. A row deleted from a list of
// every assistant goes from the file; from the active ones, it is deactivated.
ListChanges Assistants(bool activeOnly) {
    ListChanges c;
    c.addFirst = [] {
        Db().Execute(
            "INSERT INTO [Assistants] ([name], [first_name], [last_name], [Active], [country], [Withholdings]) "
            "VALUES ('Aaron', 'Aaron', 'Doe', 1, 'United States', ?)",
            {kFederalList});
    };
    c.renameAdded = [] {
        Db().Execute("UPDATE [Assistants] SET [name] = 'Zoe', [first_name] = 'Zoe' WHERE [name] = 'Aaron'");
    };
    c.deactivateBefore = [](const QString& chosen) {
        Db().Execute("UPDATE [Assistants] SET [Active] = 0 WHERE [name] = (SELECT [name] FROM [Assistants] WHERE "
                     "[Active] <> 0 AND [name] < ? COLLATE NOCASE ORDER BY [name] COLLATE NOCASE DESC LIMIT 1)",
                     {chosen});
    };
    c.remove = [activeOnly](const QString& chosen) {
        if (activeOnly)
            Db().Execute("UPDATE [Assistants] SET [Active] = 0 WHERE [name] = ?", {chosen});
        else
            Db().Execute("DELETE FROM [Assistants] WHERE [name] = ?", {chosen});
    };
    return c;
}

// The documents of a type in a folder of the data folder, by file name: one
// added is named and dated to list first by name and by date.
ListChanges Documents(const QString& folder, const QString& type) {
    ListChanges c;
    const auto path = [folder](const QString& name) { return modMain::gstrDataPath + "/" + folder + "/" + name; };
    c.addFirst = [path, type] { ASSERT_TRUE(WriteDocument(path("Aaa added.htm"), type, "2/1/2024")); };
    c.renameAdded = [path] { ASSERT_TRUE(QFile::rename(path("Aaa added.htm"), path("Zzz renamed.htm"))); };
    c.remove = [path](const QString& chosen) { ASSERT_TRUE(QFile::remove(path(chosen))) << chosen.toStdString(); };
    return c;
}

// The folders a documents pane lists after its own root folder: those of
// Employee Documents, by name.
ListChanges Folders() {
    ListChanges c;
    const auto path = [](const QString& name) { return modMain::gstrDataPath + "/Employee Documents/" + name; };
    c.addFirst = [path] { ASSERT_TRUE(QDir().mkpath(path("Aaa Folder"))); };
    c.renameAdded = [path] { ASSERT_TRUE(QDir().rename(path("Aaa Folder"), path("Zzz Folder"))); };
    c.remove = [path](const QString& chosen) { ASSERT_TRUE(QDir(path(chosen)).removeRecursively()); };
    return c;
}

// ---- The walked values ----

class StateFieldWalk;

// A value naming a row: the state file and the value's place in it, the
// window and who opens it, the pane that shows the list and the list's
// control, how the list changes, and what the window's command acts on.
struct Walked {
    QString file; // as the user's session names it
    int field;
    QString form;
    QString user;
    int pane;        // the manager's pane, -1 for a window of one
    QString control; // the list's object name in the window
    std::function<ListChanges()> changes;
    // The ticked entries rather than the chosen one.
    bool ticks = false;
    // Kept within a session only: a new session opens on what an opening
    // with nothing saved shows.
    bool sessionOnly = false;
    // The list's rows depend on another choice: gone, its row is the one the
    // listing chooses, which an opening with nothing saved need not show.
    bool dependent = false;
    // Before the row is chosen: what shows the list.
    std::function<void(StateFieldWalk&, QWidget* window)> prepare;
    // What the window's command acts on, named as the list names the row
    // (a drop-down's entry, a report list row's key or first column); null
    // where the row chosen is itself what the window shows.
    std::function<QString(StateFieldWalk&, QWidget* window)> actsOn;
    // How the user opens a window that is no module window, running the
    // walk's steps in it, and closes it; null for a module window.
    std::function<void(StateFieldWalk&, const std::function<void(QWidget*)>& inside)> open = {};
    // A value the window keeps for a list it does not show when it closes
    // (another mode's memory): what the user does after choosing the row and
    // before closing, and after opening again to see the list.
    std::function<void(StateFieldWalk&, QWidget* window)> leave = {};
    std::function<void(StateFieldWalk&, QWidget* window)> reveal = {};
    // Rows the value's list needs beside the household's.
    std::function<void(dao::Database&)> rows = {};

    QString Id() const { return file + " " + QString::number(field); }
};

const std::vector<Walked>& WalkedValues();

const Walked& WalkedValue(const QString& id) {
    for (const Walked& w : WalkedValues())
        if (w.Id() == id)
            return w;
    static const Walked none{};
    ADD_FAILURE() << "no walked value " << id.toStdString();
    return none;
}

// ---- The lists as the user sees and works them ----

// What a list shows chosen: the entry the user reads, and the name the walk
// finds it by in the data (a report list row's key, or its first column).
struct Entry {
    QString shown;
    QString name;
    bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* os) {
    *os << "\"" << e.shown.toStdString() << "\"";
}

Entry ShownEntry(QWidget* control, bool ticks) {
    if (ticks) {
        const auto* list = qobject_cast<QvListBase*>(control);
        QStringList ticked;
        for (int i = 0; list && i < list->ListCount(); ++i)
            if (list->Selected(i))
                ticked << list->List(i);
        return {ticked.join(" / "), ticked.value(ticked.size() - 1)};
    }
    if (auto* lv = qobject_cast<QvLV3*>(control)) {
        const QTreeWidgetItem* row = lv->SelectedItem();
        if (!row)
            return {"(none)", QString()};
        const QString key = QvLV3::ItemKey(row);
        return {RowText(row), key.isEmpty() ? row->text(0) : key};
    }
    if (auto* combo = qobject_cast<QvCboList3*>(control)) {
        const int i = combo->ListIndex();
        return i >= 0 ? Entry{combo->List(i), combo->List(i)} : Entry{"(none)", QString()};
    }
    if (auto* list = qobject_cast<QvListBase*>(control)) {
        const int i = list->ListIndex();
        return i >= 0 ? Entry{list->List(i), list->List(i)} : Entry{"(none)", QString()};
    }
    return {"(no list)", QString()};
}

QStringList ListedEntries(QWidget* control) {
    QStringList entries;
    if (auto* lv = qobject_cast<QvLV3*>(control))
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            entries << RowText(lv->ListItem(i));
    else if (auto* combo = qobject_cast<QvCboList3*>(control))
        for (int i = 0; i < combo->ListCount(); ++i)
            entries << combo->List(i);
    else if (auto* list = qobject_cast<QvListBase*>(control))
        for (int i = 0; i < list->ListCount(); ++i)
            entries << list->List(i);
    return entries;
}

int ShownPlace(QWidget* control) {
    if (auto* lv = qobject_cast<QvLV3*>(control))
        return lv->ListIndex() - 1;
    if (auto* combo = qobject_cast<QvCboList3*>(control))
        return combo->ListIndex();
    if (auto* list = qobject_cast<QvListBase*>(control))
        return list->ListIndex();
    return -1;
}

// The entry at a place (from 0) chosen as the user chooses it: a drop-down by
// the keyboard, a row by a click on it, a check-box list's entry by a click
// on its box when the list keeps its ticks.
void ChooseByEvents(QWidget* control, int place, bool tick) {
    if (auto* combo = qobject_cast<QvCboList3*>(control)) {
        QComboBox* box = combo->InnerBox();
        box->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < box->count() && box->currentIndex() != place; ++i) {
            QTest::keyClick(box, box->currentIndex() < place ? Qt::Key_Down : Qt::Key_Up);
            QApplication::processEvents();
        }
        return;
    }
    if (auto* check = qobject_cast<QvListCheck3*>(control)) {
        quorvtest::ClickListItem(check, place, tick);
        QApplication::processEvents();
        return;
    }
    QAbstractItemView* view = nullptr;
    QModelIndex index;
    if (auto* lv = qobject_cast<QvLV3*>(control)) {
        view = lv->InnerView();
        index = view->model()->index(place, 0);
    } else if (auto* list = qobject_cast<QvListBase*>(control)) {
        view = list->InnerList();
        index = view->model()->index(place, 0);
    }
    ASSERT_NE(view, nullptr) << control->objectName().toStdString();
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QApplication::processEvents();
}

// ---- The walk ----

class StateFieldWalk : public ListWalk {
public:
    const Walked& Value() const { return WalkedValue(GetParam()); }
    QString Form() const override { return Value().form; }
    QString User() const override { return Value().user; }

    // The file a command opened last, by its name; "" for none.
    QString Opened(QWidget* button) {
        shellCalls.clear();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
        return shellCalls.empty() ? QString() : QFileInfo(shellCalls.last().arguments.value(0)).fileName();
    }

protected:
    void AddRows() override {
        ListWalk::AddRows();
        // A third of each list a value names, to choose the last of.
        AddAssistant("Cal", Cents(1250), Cents(1875), kFederalList);
        db->Execute("UPDATE [Assistants] SET [first_name] = [name], [last_name] = 'Doe' WHERE [name] = 'Cal'");
        AddVisit("Cal", "3/11/24 13:00", 3, 0);
        AddPostedCheck("Cal", "3/11/24", Cents(30000), Cents(27000), "FIT|5|0|");
        db->Execute("UPDATE [Payment Journal] SET [check_number] = [id] + 100");
        for (const char* timeIn : {"3/6/24 9:00", "3/8/24 9:00"})
            AddVisit("Ann", timeIn, 2, 0);
        // Three of each: worksheets, routines of a category, preferred routines,
        // contacts, preferences, interview sheets, completed interviews.
        db->Execute(
            "INSERT INTO [Routines] ([name], [Description], [category]) VALUES ('Snack', 'Snack text', 'Meals|')");
        db->Execute("INSERT INTO [Contacts] ([first_name], [last_name]) VALUES ('Gina', 'Hart')");
        for (const char* table : {"Preferences", "Interview Sheets", "Interviews"})
            db->Execute(QString("INSERT INTO [%1] ([name]) VALUES ('Days'), ('Nights'), ('Weekends')").arg(table));
        db->Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Evening')");
        // Today's routines, Ann's three of them for her checklist, and routines
        // done on her other visits for the searches.
        db->Execute("UPDATE [Routine Schedule] SET [Routines] = ? WHERE [Date] = ?",
                    {G("8:00 AM", "Breakfast", "Bob") + G("10:00 AM", "Walk", "Ann") + G("12:00 PM", "Lunch", "Ann") +
                         G("3:00 PM", "Snack", "Ann"),
                     vb::Date::fromQDate(kToday)});
        db->Execute("UPDATE [Work Journal] SET [Routines] = ? WHERE [name] = 'Ann' AND ifnull([Routines], '') = ''",
                    {G("9:00 AM", "Walk", "Ann") + G("11:00 AM", "Lunch", "Ann")});
        db->Execute("UPDATE [Work Journal] SET [Routines] = ? WHERE [name] = 'Bob' AND [Date] = ?",
                    {G("12:00 PM", "Lunch", "Bob"), vb::Date::fromQDate(kToday.addDays(-2))});
        db->Execute("UPDATE [Work Journal] SET [Routines] = ? WHERE [name] = 'Ann' AND [Date] = ?",
                    {G("8:00 AM", "Breakfast", "Ann") + G("12:00 PM", "Lunch", "Ann"),
                     vb::Date::fromQDate(kToday.addDays(-1))});
        db->Execute("UPDATE [Default Routines] SET [Routines] = ? WHERE [Name] = 'Ann'",
                    {G("8:00 AM", "Breakfast", "Ann") + G("10:00 AM", "Walk", "Ann") + G("12:00 PM", "Lunch", "Ann")});
        if (const auto& rows = Value().rows)
            rows(*db);
    }

public:
    QWidget* ShowModuleWindow(int index) { return ShowModule(index); }
    QWidget* MainButton(int index) { return main->qvcmd.at(index); }
    // A dialog a click opens modally, `inside` run in it while it shows.
    void OpenModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& inside) {
        dropModalHandlers();
        onModal([&](QDialog* d) {
            Activate(d);
            inside(d);
            return int(QDialog::Rejected);
        });
        trigger();
        QApplication::processEvents();
        EXPECT_EQ(dropModalHandlers(), 0u) << "the dialog did not open";
    }

protected:
    void SessionOpened() override {
        // Three documents of each kind the windows list apart in each window's
        // folder, dated in another order than their names.
        WriteWindowDocuments(dataFolder(), User(), {"ms", "pc", "ts", "tm", "ev", "el", "jd", "ja"});
        // Folders of Employee Documents beside the assistants' own, the last one listed.
        for (const QString& folder : {"Bank", "Zed Letters"})
            ASSERT_TRUE(QDir().mkpath(dataFolder() + "/Employee Documents/" + folder));
        ListWalk::SessionOpened();
        // An assistant may see the others' schedules too, and search their
        // routine history: her search lists them all.
        modMain::gudtOptions.option_2 = true;
        modMain::gudtOptions.option_3 = true;
        // A third worksheet beside the household's two.
        modWorksheetGrid::WorksheetGridModel empty;
        modWorksheets::WeekStrings days;
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = empty.DayString(d);
        ASSERT_EQ(modWorksheets::WriteWorksheet("Gamma", days, true), std::nullopt);
    }

    // Runs `inside` in the value's window as the user opens it, on the value's
    // pane with its list, and closes the window as the user does (a module
    // window by showing another one, which writes its state file); false when
    // the window or its list did not show.
    bool Visit(const std::function<void(QWidget* window, QWidget* list)>& inside) {
        bool ran = false;
        const auto shown = [&](QWidget* window) {
            if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window);
                manager && Value().pane >= 0 && manager->ShownPane() != Value().pane) {
                QTest::mouseClick(manager->qvcmd.at(Value().pane), Qt::LeftButton);
                QApplication::processEvents();
            }
            if (std::exchange(m_prepare, false) && Value().prepare)
                Value().prepare(*this, window);
            QWidget* list = List(window);
            if (!list || !list->isVisible()) {
                ADD_FAILURE() << "the list " << Value().control.toStdString() << " is not shown";
                return;
            }
            ran = true;
            inside(window, list);
        };
        if (Value().open) {
            Value().open(*this, shown);
            dropModalHandlers();
            return ran;
        }
        const int index = ModuleIndex();
        if (index < 0) {
            ADD_FAILURE() << Form().toStdString() << " is no module window and has no way to open";
            return false;
        }
        if (QWidget* window = ShowModule(index))
            shown(window);
        CloseByShowingAnother();
        dropModalHandlers();
        return ran;
    }
    // The session ended and the user's next one started, later in the day.
    void NewSession() {
        quorvtest::EndSession();
        vb::SetClockForTests(QDateTime(kToday, QTime(11, 0)));
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
        modMain::SetEndProgramHandler([](int) {});
        const auto options = modMain::gudtOptions;
        main = StartUserSession(User(), "3/13/2024 11:00 AM");
        ASSERT_NE(main, nullptr);
        modMain::gudtOptions.option_2 = options.option_2;
        modMain::gudtOptions.option_3 = options.option_3;
        modMain::gudtOptions.option_5 = options.option_5;
        modMain::gudtOptions.option_6 = options.option_6;
        msgBoxes.clear();
    }
    QWidget* List(QWidget* window) {
        QWidget* found = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>(Value().control))
            if (!found || w->isVisible())
                found = w;
        return found;
    }

    // The walk of one value, its failures as they come.
    void WalkValue();
    // The next visit readies the window as the user does after an opening
    // that brought nothing back.
    void PrepareAgain() { m_prepare = true; }

private:
    bool m_prepare = true;
};

void StateFieldWalk::WalkValue() {
    const Walked& value = Value();
    const ListChanges changes = value.changes ? value.changes() : ListChanges{};
    const auto actsOn = [&](QWidget* window, const Entry& shown) {
        if (value.actsOn)
            EXPECT_EQ(value.actsOn(*this, window), shown.name) << "the command acts on another row than the one shown";
    };
    // The list as the user sees it again after an opening.
    const auto seen = [&](QWidget* window, QWidget* list) {
        if (value.reveal) {
            value.reveal(*this, window);
            list = List(window);
        }
        return list;
    };
    const auto stateFile = [&] {
        return "\nstate: " + quorvtest::ReadFile(modMain::gstrDataPath + "/" + value.file).toStdString();
    };
    // A report list sorted by a heading until a row stands elsewhere than it
    // was listed, then the last entry chosen, or the one before it where the
    // last is chosen already; a check-box list's last entry ticked.
    Entry chosen;
    const bool visited = Visit([&](QWidget* window, QWidget* list) {
        if (auto* lv = qobject_cast<QvLV3*>(list)) {
            const QStringList listed = ListedEntries(lv);
            for (int column = 1; column <= lv->ColumnCount() && ListedEntries(lv) == listed; ++column)
                for (int click = 0; click < 2 && ListedEntries(lv) == listed; ++click)
                    ClickHeading(lv, column);
        }
        const QStringList entries = ListedEntries(list);
        ASSERT_GE(entries.size(), 3) << entries.join(" / ").toStdString();
        // The last entry that reads as no other, other than the one shown.
        int place = -1;
        for (int i = int(entries.size()) - 1; i >= 0 && place < 0; --i)
            if (!entries[i].trimmed().isEmpty() && entries.count(entries[i]) == 1 &&
                (value.ticks || i != ShownPlace(list)))
                place = i;
        ASSERT_GE(place, 0) << entries.join(" / ").toStdString();
        ChooseByEvents(list, place, value.ticks);
        chosen = ShownEntry(list, value.ticks);
        ASSERT_FALSE(chosen.name.isEmpty()) << entries.join(" / ").toStdString();
        actsOn(window, chosen);
        if (value.leave)
            value.leave(*this, window);
    });
    ASSERT_TRUE(visited) << "the window or its list did not show";
    ASSERT_FALSE(chosen.name.isEmpty());

    // Each change between a closing and the next opening, the chosen row kept.
    const std::vector<std::pair<const char*, std::function<void()>>> kept = {
        {"nothing changed", [] {}},
        {"a row added that lists first", changes.addFirst},
        {"a row before it deactivated",
         changes.deactivateBefore ? [&] { changes.deactivateBefore(chosen.name); } : std::function<void()>()},
        {"the row added renamed", changes.renameAdded},
        {"a new session", [this] { NewSession(); }},
    };
    for (const auto& [what, change] : kept) {
        if (!change)
            continue;
        SCOPED_TRACE(what);
        change();
        const bool newSession = std::string_view(what) == "a new session";
        Entry shown;
        const bool again = Visit([&](QWidget* window, QWidget* list) {
            list = seen(window, list);
            shown = ShownEntry(list, value.ticks);
            if (!value.sessionOnly || !newSession)
                EXPECT_EQ(shown, chosen) << "listed: " << ListedEntries(list).join(" / ").toStdString()
                                         << stateFile();
            actsOn(window, shown);
        });
        ASSERT_TRUE(again) << "the window or its list did not show";
        if (value.sessionOnly && newSession) {
            const std::string state = stateFile();
            modUI::DeleteStateFile(value.file);
            PrepareAgain();
            const bool fresh = Visit([&](QWidget* window, QWidget* list) {
                EXPECT_EQ(shown, ShownEntry(seen(window, list), value.ticks))
                    << "as an opening with nothing saved in a new session shows it" << state;
            });
            ASSERT_TRUE(fresh) << "the window or its list did not show";
        }
    }
    if (!changes.remove)
        return;
    // The chosen row gone: what an opening with nothing saved shows.
    SCOPED_TRACE("the chosen row deleted");
    changes.remove(chosen.name);
    Entry shown;
    const bool gone = Visit([&](QWidget* window, QWidget* list) {
        list = seen(window, list);
        shown = ShownEntry(list, value.ticks);
        EXPECT_NE(shown, chosen) << stateFile();
        actsOn(window, shown);
    });
    ASSERT_TRUE(gone) << "the window or its list did not show";
    if (value.dependent || value.ticks)
        return;
    modUI::DeleteStateFile(value.file);
    PrepareAgain();
    const bool fresh = Visit([&](QWidget* window, QWidget* list) {
        EXPECT_EQ(shown, ShownEntry(seen(window, list), value.ticks)) << "as an opening with nothing saved shows it";
    });
    ASSERT_TRUE(fresh) << "the window or its list did not show";
}

TEST_P(StateFieldWalk, AWindowComesBackOnTheRowItWasLeftOnByName) { WalkValue(); }

std::vector<QString> WalkedIds() {
    std::vector<QString> ids;
    for (const Walked& w : WalkedValues())
        ids.push_back(w.Id());
    return ids;
}

std::string WalkedName(const ::testing::TestParamInfo<QString>& info) {
    QString name = info.param;
    name.replace(".tmp", "").replace(' ', '_');
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Value, StateFieldWalk, ::testing::ValuesIn(WalkedIds()), WalkedName);

// ---- The table of values ----

// A manager's button.
QWidget* Button(QWidget* window, int index) {
    return static_cast<modShell::QvManagerWindow*>(window)->qvcmd.at(index);
}

// A check posted on a day for an assistant, numbered after the others.
void PostCheck(const QString& payee, const QString& day) {
    Db().Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, "
                 "gross_regular, gross_overtime, gross_pay, net_pay, withholding_liability_data, "
                 "supplemental_pay_data, eic_pay, Paid, Void) VALUES (?, ?, (SELECT max([check_number]) + 1 FROM "
                 "[Payment Journal]), ?, ?, ?, 0, ?, ?, 'FIT|5|0|', '', 0, 1, 0)",
                 {vb::DateValue(day), payee, vb::DateValue(day) - 6, vb::DateValue(day), Cents(20000), Cents(20000),
                  Cents(18000)});
}

// A visit of an assistant, unpaid.
void AddVisitOf(const QString& name, const QString& timeIn) {
    Db().Execute("INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [RegHours], [OTHours], [PaidFor]) "
                 "VALUES (?, ?, ?, 2, 0, 0)",
                 {name, vb::DateValue(timeIn).datePart(), vb::DateValue(timeIn)});
}

// The paid checks by their lines ("103 3/11/2024 $270.00 Cal"): one posted
// today lists first.
ListChanges PaidChecks() {
    ListChanges c;
    c.addFirst = [] { PostCheck("Ann", "3/12/24"); };
    c.remove = [](const QString& line) {
        Db().Execute("DELETE FROM [Payment Journal] WHERE [check_number] = ?", {line.section(' ', 0, 0).toInt()});
    };
    return c;
}

// The journal's checks by their keys ("'3").
ListChanges JournalChecks() {
    ListChanges c;
    c.addFirst = [] { PostCheck("Ann", "3/12/24"); };
    c.remove = [](const QString& key) {
        Db().Execute("DELETE FROM [Payment Journal] WHERE [id] = ?", {QString(key).remove('\'').toInt()});
    };
    return c;
}

// An assistant's unpaid visits by their keys: one of today lists first.
ListChanges Visits(const QString& assistant) {
    ListChanges c;
    c.addFirst = [assistant] { AddVisitOf(assistant, "3/12/24 15:00"); };
    c.remove = [](const QString& key) {
        const std::optional<int32_t> id = modProbDomainFinancial::TimeSheetEntryId(key);
        ASSERT_TRUE(id) << key.toStdString();
        Db().Execute("DELETE FROM [Work Journal] WHERE [ID] = ?", {*id});
    };
    return c;
}

// Training topics or evaluation factors, in the order the user gave them: one
// added takes the first place.
ListChanges OrderedRows(const QString& table, const QString& type) {
    ListChanges c;
    const QString kind = type.isEmpty() ? QString() : " AND [Type] = '" + type + "'";
    c.addFirst = [table, type] {
        Db().Execute("UPDATE [" + table + "] SET [Index] = [Index] + 1");
        if (type.isEmpty())
            Db().Execute("INSERT INTO [" + table + "] ([F1], [f2], [Index]) VALUES ('Aaa added', 'Added.', 0)");
        else
            Db().Execute("INSERT INTO [" + table +
                             "] ([F1], [f2], [Type], [Index]) VALUES ('Aaa added', 'Added.', ?, 0)",
                         {type});
    };
    c.renameAdded = [table] {
        Db().Execute("UPDATE [" + table + "] SET [F1] = 'Zzz renamed' WHERE [F1] = 'Aaa added'");
    };
    // A training section of an assistant's preferred routines goes with them.
    c.remove = [table](const QString& name) {
        const QString preferred = "Preferred Routines For ";
        if (name.startsWith(preferred))
            Db().Execute("DELETE FROM [Default Routines] WHERE [Name] = ?", {name.mid(preferred.size())});
        else
            Db().Execute("DELETE FROM [" + table + "] WHERE [F1] = ?", {name});
    };
    return c;
}

// Rows of a table listed by a name column in name order: one added lists
// first. `more` gives the added row's other columns.
ListChanges NamedRows(const QString& table, const QString& column, const QString& more = QString(),
                      const QString& moreValues = QString()) {
    ListChanges c;
    c.addFirst = [=] {
        Db().Execute("INSERT INTO [" + table + "] ([" + column + "]" + more + ") VALUES ('Aaa added'" + moreValues +
                     ")");
    };
    c.renameAdded = [=] {
        Db().Execute("UPDATE [" + table + "] SET [" + column + "] = 'Zzz renamed' WHERE [" + column +
                     "] = 'Aaa added'");
    };
    c.remove = [=](const QString& name) {
        Db().Execute("DELETE FROM [" + table + "] WHERE [" + column + "] = ? COLLATE NOCASE", {name});
    };
    return c;
}

// A job document's items, in the order the user gave them: one added takes
// the first place.
ListChanges JobItems(const QString& table, const QString& column) {
    ListChanges c = NamedRows(table, column);
    c.addFirst = [=] {
        Db().Execute("UPDATE [" + table + "] SET [Index] = [Index] + 1");
        Db().Execute("INSERT INTO [" + table + "] ([" + column + "], [Index]) VALUES ('Aaa added', 0)");
    };
    return c;
}

// The contacts, listed "Last, First".
ListChanges Contacts() {
    ListChanges c;
    c.addFirst = [] { Db().Execute("INSERT INTO [Contacts] ([first_name], [last_name]) VALUES ('Abe', 'Aaa')"); };
    c.renameAdded = [] { Db().Execute("UPDATE [Contacts] SET [last_name] = 'Zzz' WHERE [last_name] = 'Aaa'"); };
    c.remove = [](const QString& shown) {
        Db().Execute("DELETE FROM [Contacts] WHERE [last_name] = ? OR [first_name] || ' ' || [last_name] = ?",
                     {shown.section(',', 0, 0).trimmed(), shown});
    };
    return c;
}

// Worksheets, in name order.
ListChanges Worksheets() {
    ListChanges c;
    c.addFirst = [] {
        modWorksheetGrid::WorksheetGridModel empty;
        modWorksheets::WeekStrings days;
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = empty.DayString(d);
        ASSERT_EQ(modWorksheets::WriteWorksheet("Aaa added", days, true), std::nullopt);
    };
    c.renameAdded = [] { Db().Execute("UPDATE [Worksheets] SET [Name] = 'Zzz renamed' WHERE [Name] = 'Aaa added'"); };
    c.remove = [](const QString& name) { Db().Execute("DELETE FROM [Worksheets] WHERE [Name] = ?", {name}); };
    return c;
}

// The assistant whose card the window shows.
QString CardName(QWidget* window, const QString& label) {
    const auto* card = window->findChild<QvLabel3*>(label);
    return card ? card->Caption().section('\r', 0, 0).section(": ", 1) : QString("(no card)");
}

void ClickCaption(QWidget* window, const QString& caption) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && QString(b->text()).remove('&') == caption) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QApplication::processEvents();
            return;
        }
    for (QvCmd3* b : window->findChildren<QvCmd3*>())
        if (b->isVisible() && QString(b->Caption()).remove('&') == caption) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

const std::vector<Walked>& WalkedValues() {
    using modPaymentManager::frmMDIPaymentManager;
    const auto opens = [](int command) {
        return [command](StateFieldWalk& walk, QWidget* window) { return walk.Opened(Button(window, command)); };
    };
    const auto payee = [](StateFieldWalk&, QWidget* w) { return As<frmMDIPaymentManager>(w)->qvPayCheck->Payee(); };
    // The paid check's line whose number the check shown carries.
    const auto paidLine = [](StateFieldWalk&, QWidget* w) {
        auto* m = As<frmMDIPaymentManager>(w);
        for (int i = 0; i < m->qvcbol[102]->ListCount(); ++i)
            if (m->qvcbol[102]->List(i).section(' ', 0, 0) == m->qvPayCheck->CheckNumber())
                return m->qvcbol[102]->List(i);
        return m->qvPayCheck->Paid() || m->qvPayCheck->Void()
                   ? QString("(check %1 not listed)").arg(m->qvPayCheck->CheckNumber())
                   : QString();
    };
    const auto card = [](StateFieldWalk&, QWidget* w) { return CardName(w, "qvlbl(103)"); };
    const auto click = [](int command) {
        return [command](StateFieldWalk&, QWidget* w) {
            QTest::mouseClick(Button(w, command), Qt::LeftButton);
            QApplication::processEvents();
        };
    };
    const auto jobMode = [](int command, bool tick) {
        return [command, tick](StateFieldWalk& walk, QWidget* w) {
            QTest::mouseClick(Button(w, command), Qt::LeftButton);
            QApplication::processEvents();
            if (tick)
                quorvtest::ClickListItem(w->findChild<QvListCheck3*>("qvlstchk(500)"), 0, true);
            (void)walk;
        };
    };
    // The Time Span Editor as the Schedule Manager's Plan Time Span opens it,
    // left by Cancel; from a worksheet.
    const auto timeSpan = [](StateFieldWalk& walk, const std::function<void(QWidget*)>& inside) {
        walk.OpenModal([&walk] { QTest::mouseClick(Button(walk.ShowModuleWindow(0), 102), Qt::LeftButton); },
                       [&](QWidget* d) {
                           inside(d);
                           ClickCaption(d, "Cancel");
                       });
    };
    const auto fromWorksheet = [](StateFieldWalk&, QWidget* d) {
        auto* box = d->findChild<QWidget*>("qvchk")->findChild<QAbstractButton*>();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(d->findChild<QWidget*>("qvcbol(0)")->isEnabled()) << "no worksheet to choose";
    };
    // The Memo Inbox as its button on the main window opens it, left by Done.
    const auto memoInbox = [](StateFieldWalk& walk, const std::function<void(QWidget*)>& inside) {
        walk.OpenModal([&walk] { QTest::mouseClick(walk.MainButton(9), Qt::LeftButton); },
                       [&](QWidget* d) {
                           inside(d);
                           ClickCaption(d, "Done");
                       });
    };
    const auto docs = [](const char* folder, const char* type) { return [=] { return Documents(folder, type); }; };
    const auto assistants = [](bool active) { return [active] { return Assistants(active); }; };
    static const std::vector<Walked> values = {
        // The Payroll Manager.
        {.file = "QuorvDovrick.tmp",
         .field = 2,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(100)",
         .changes = assistants(true),
         .actsOn = payee},
        {.file = "QuorvDovrick.tmp",
         .field = 7,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(102)",
         .changes = PaidChecks,
         .actsOn = paidLine},
        {.file = "QuorvDovrick.tmp",
         .field = 8,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 1,
         .control = "qvlv(100)",
         .changes = docs("Financial", "pc"),
         .actsOn = opens(106)},
        {.file = "QuorvDovrick.tmp",
         .field = 9,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 2,
         .control = "qvcbol(500)",
         .changes = assistants(false)},
        {.file = "QuorvDovrick.tmp",
         .field = 14,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 2,
         .control = "qvlv(501)",
         .changes = JournalChecks,
         .dependent = true},
        {.file = "QuorvDovrick.tmp",
         .field = 15,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 3,
         .control = "qvcbol(200)"},
        {.file = "QuorvDovrick.tmp",
         .field = 17,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 3,
         .control = "qvcbol(202)",
         .changes = assistants(false)},
        {.file = "QuorvDovrick.tmp",
         .field = 21,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 3,
         .control = "qvlv(200)",
         .changes =
             [] {
                 ListChanges c;
                 c.addFirst = [] { PostCheck("Ann", "3/12/24"); };
                 return c;
             },
         .dependent = true},
        {.file = "QuorvDovrick.tmp",
         .field = 22,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 0,
         .control = "qvcbol(300)",
         .changes = assistants(true)},
        {.file = "QuorvDovrick.tmp",
         .field = 23,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 0,
         .control = "qvlv(301)",
         .changes = docs("Financial", "ts"),
         .actsOn = opens(302)},
        {.file = "QuorvDovrick.tmp",
         .field = 24,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 0,
         .control = "qvlv(300)",
         .changes = [] { return Visits("Ann"); },
         .dependent = true},
        {.file = "QuorvDovrick.tmp",
         .field = 30,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 4,
         .control = "qvlv(400)",
         .changes = docs("Financial", "ms"),
         .dependent = true,
         .actsOn = opens(404)},
        {.file = "QuorvDovrick.tmp",
         .field = 33,
         .form = "frmMDIPaymentManager",
         .user = "Master",
         .pane = 4,
         .control = "qvlst",
         .changes = Folders},
        // The Employee Manager.
        {.file = "QuorvHinlow.tmp",
         .field = 2,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 0,
         .control = "qvcbol(100)",
         .changes = assistants(true),
         .actsOn = card},
        {.file = "QuorvHinlow.tmp",
         .field = 5,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 1,
         .control = "qvlstchk(200)",
         .changes = [] { return OrderedRows("Training", "Topic"); },
         .ticks = true},
        {.file = "QuorvHinlow.tmp",
         .field = 6,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(200)",
         .changes = [] { return OrderedRows("Training", "Instruction"); },
         .rows =
             [](dao::Database& db) {
                 db.Execute("INSERT INTO [Training] ([F1], [f2], [Type], [Index]) VALUES ('Bathing', 'Gently.', "
                            "'Instruction', 0), ('Lifting', 'With care.', 'Instruction', 1), ('Meals', 'Warm.', "
                            "'Instruction', 2)");
             }},
        {.file = "QuorvHinlow.tmp",
         .field = 7,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 1,
         .control = "qvlv(200)",
         .changes = docs("Employee Documents", "tm"),
         .actsOn = opens(208)},
        {.file = "QuorvHinlow.tmp",
         .field = 8,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 2,
         .control = "qvlstchk(300)",
         .changes = [] { return OrderedRows("Evaluations", ""); },
         .ticks = true},
        {.file = "QuorvHinlow.tmp",
         .field = 9,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 2,
         .control = "qvlstchk(300)",
         .changes = [] { return OrderedRows("Evaluations", ""); }},
        {.file = "QuorvHinlow.tmp",
         .field = 10,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 2,
         .control = "qvlv(301)",
         .changes = docs("Employee Documents", "ev"),
         .actsOn = opens(307)},
        {.file = "QuorvHinlow.tmp",
         .field = 14,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 2,
         .control = "qvcbol(302)",
         .changes = assistants(false)},
        {.file = "QuorvHinlow.tmp",
         .field = 23,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 3,
         .control = "qvlv(400)",
         .changes =
             [] {
                 // A line "Doe, Cal" goes with its assistant.
                 ListChanges c = Assistants(false);
                 c.remove = [](const QString& line) {
                     Db().Execute("DELETE FROM [Assistants] WHERE [last_name] || ', ' || [first_name] = ?", {line});
                 };
                 return c;
             },
         .dependent = true,
         .prepare = [](StateFieldWalk&,
                       QWidget* w) { ChooseByEvents(w->findChild<QWidget*>("qvcbol(400)"), 0, false); }},
        {.file = "QuorvHinlow.tmp",
         .field = 24,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 3,
         .control = "qvlv(401)",
         .changes = docs("Employee Documents", "el"),
         .actsOn = opens(402)},
        {.file = "QuorvHinlow.tmp",
         .field = 30,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 4,
         .control = "qvlv(500)",
         .changes = docs("Employee Documents", "ms"),
         .dependent = true,
         .actsOn = opens(504)},
        {.file = "QuorvHinlow.tmp",
         .field = 33,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 1,
         .control = "qvlstchk(200)",
         .changes = [] { return OrderedRows("Training", "Topic"); }},
        {.file = "QuorvHinlow.tmp",
         .field = 35,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 2,
         .control = "qvlv(300)",
         .dependent = true},
        {.file = "QuorvHinlow.tmp",
         .field = 36,
         .form = "frmMDIEmployees",
         .user = "Master",
         .pane = 4,
         .control = "qvlst",
         .changes = Folders},
        // The Routine Manager.
        {.file = "QuorvTessaly.tmp",
         .field = 2,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 4,
         .control = "qvcbol(400)",
         .changes = Worksheets},
        {.file = "QuorvTessaly.tmp",
         .field = 3,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 1,
         .control = "qvlst(100)",
         .changes = [] { return NamedRows("Routines", "name", ", [category]", ", '|'"); }},
        {.file = "QuorvTessaly.tmp",
         .field = 5,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 2,
         .control = "qvcbol(200)",
         .changes = [] { return NamedRows("Routine Categories", "name"); }},
        {.file = "QuorvTessaly.tmp",
         .field = 6,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 2,
         .control = "qvlst(200)",
         .changes = [] { return NamedRows("Routines", "name", ", [category]", ", 'Meals|'"); },
         .dependent = true,
         .prepare =
             [](StateFieldWalk&, QWidget* w) {
                 auto* categories = w->findChild<QvCboList3*>("qvcbol(200)");
                 for (int i = 0; i < categories->ListCount(); ++i)
                     if (categories->List(i) == "Meals")
                         ChooseByEvents(categories, i, false);
             }},
        {.file = "QuorvTessaly.tmp",
         .field = 8,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 3,
         .control = "qvcbol(300)",
         .changes = assistants(true)},
        {.file = "QuorvTessaly.tmp",
         .field = 9,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 3,
         .control = "qvlst(300)",
         .changes =
             [] {
                 ListChanges c;
                 c.addFirst = [] {
                     Db().Execute("UPDATE [Default Routines] SET [Routines] = ? || [Routines] WHERE [Name] = 'Ann'",
                                  {G("6:00 AM", "Walk", "Ann")});
                 };
                 return c;
             },
         .dependent = true},
        {.file = "QuorvTessaly.tmp",
         .field = 11,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 0,
         .control = "qvcbol(600)",
         .changes = assistants(false)},
        {.file = "QuorvTessaly.tmp",
         .field = 13,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 0,
         .control = "qvlv(600)",
         .changes =
             [] {
                 ListChanges c;
                 c.addFirst = [] { AddVisitOf("Ann", "3/12/24 15:00"); };
                 return c;
             },
         .dependent = true,
         .prepare =
             [](StateFieldWalk&, QWidget* w) {
                 auto* period = w->findChild<QvCboList3*>("qvcbol(601)");
                 for (int i = 0; i < period->ListCount(); ++i)
                     if (period->List(i) == "This Month")
                         ChooseByEvents(period, i, false);
             }},
        {.file = "QuorvTessaly.tmp",
         .field = 20,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 5,
         .control = "qvlv(500)",
         .changes = docs("Routines", "ms"),
         .dependent = true,
         .actsOn = opens(504)},
        {.file = "QuorvTessaly.tmp",
         .field = 25,
         .form = "frmMDIRoutineManager",
         .user = "Master",
         .pane = 5,
         .control = "qvlst(500)",
         .changes = Folders},
        // The Recruitment Manager.
        {.file = "QuorvRecruitMgr.tmp",
         .field = 2,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 0,
         .control = "qvlstnochk(100)",
         .changes = Contacts},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 4,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(200)",
         .changes = [] { return NamedRows("Preferences", "name"); }},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 7,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlstchk(500)",
         .changes = [] { return JobItems("Job Description", "Heading"); },
         .ticks = true,
         .prepare = click(4)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 8,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlstchk(500)",
         .changes = [] { return JobItems("Job Application", "Item"); },
         .ticks = true,
         .prepare = click(5)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 9,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlstchk(500)",
         .changes = [] { return JobItems("Job Description", "Heading"); },
         .prepare = jobMode(4, true),
         .leave = jobMode(5, false),
         .reveal = jobMode(4, false)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 10,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlv(500)",
         .changes = docs("Recruitment", "jd"),
         .prepare = jobMode(4, false),
         .leave = jobMode(5, false),
         .reveal = jobMode(4, false)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 11,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlstchk(500)",
         .changes = [] { return JobItems("Job Application", "Item"); },
         .prepare = jobMode(5, true),
         .leave = jobMode(4, false),
         .reveal = jobMode(5, false)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 12,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlv(500)",
         .changes = docs("Recruitment", "ja"),
         .prepare = jobMode(5, false),
         .leave = jobMode(4, false),
         .reveal = jobMode(5, false)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 13,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlstchk(500)",
         .changes = [] { return JobItems("Job Description", "Heading"); },
         .prepare = jobMode(4, true)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 14,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 4,
         .control = "qvlv(500)",
         .changes = docs("Recruitment", "jd"),
         .prepare = click(4)},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 15,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 2,
         .control = "qvcbol(300)",
         .changes = [] { return NamedRows("Interview Sheets", "name"); }},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 16,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 2,
         .control = "qvcbol(301)",
         .changes = [] { return NamedRows("Interviews", "name"); }},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 17,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 3,
         .control = "qvlst",
         .changes = Folders},
        {.file = "QuorvRecruitMgr.tmp",
         .field = 24,
         .form = "frmMDIRecruit",
         .user = "Master",
         .pane = 3,
         .control = "qvlv(400)",
         .changes = docs("Recruitment", "ms"),
         .dependent = true,
         .actsOn = opens(404)},
        // The Time Span Editor of the Schedule Manager.
        {.file = "QuorvTimeSpan.tmp",
         .field = 10,
         .form = "frmTimeSpan",
         .user = "Master",
         .pane = -1,
         .control = "qvcbol(0)",
         .changes = Worksheets,
         .prepare = fromWorksheet,
         .open = timeSpan},
        // The Schedule Manager.
        {.file = "QuorvZarvell.tmp",
         .field = 3,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 0,
         .control = "qvlv(100)",
         .dependent = true},
        {.file = "QuorvZarvell.tmp",
         .field = 4,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(300)",
         .changes = [] { return NamedRows("Routines", "name", ", [category]", ", '|'"); }},
        {.file = "QuorvZarvell.tmp",
         .field = 7,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(320)",
         .changes = assistants(false),
         .prepare = click(303)},
        {.file = "QuorvZarvell.tmp",
         .field = 10,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 1,
         .control = "qvlv(200)",
         .dependent = true,
         .prepare = click(300)},
        {.file = "QuorvZarvell.tmp",
         .field = 11,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 2,
         .control = "qvcbol(200)",
         .changes = assistants(true)},
        {.file = "QuorvZarvell.tmp",
         .field = 18,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 3,
         .control = "qvlv(400)",
         .changes = docs("Schedule", "ms"),
         .dependent = true,
         .actsOn = opens(400)},
        {.file = "QuorvZarvell.tmp",
         .field = 20,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 1,
         .control = "qvcbol(300)",
         .changes = [] { return NamedRows("Routines", "name", ", [category]", ", '|'"); },
         .leave = click(300),
         .reveal = [](StateFieldWalk&, QWidget*) {}},
        {.file = "QuorvZarvell.tmp",
         .field = 23,
         .form = "frmMDISchedule",
         .user = "Master",
         .pane = 3,
         .control = "qvlst",
         .changes = Folders},
        // Ann's own windows.
        {.file = "AnnQuorvChecklist.tmp",
         .field = 1,
         .form = "frmMDIAssistantChecklist",
         .user = "Ann",
         .pane = -1,
         .control = "qvlstchk",
         // A visit begins with nothing ticked: ticks of an earlier session
         // would be routines never done in this one.
         .ticks = true,
         .sessionOnly = true},
        {.file = "AnnQuorvChecklist.tmp",
         .field = 2,
         .form = "frmMDIAssistantChecklist",
         .user = "Ann",
         .pane = -1,
         .control = "qvlstchk",
         // A new session starts her visit on the checklist's first routine;
         // opened later in a session it comes back by name (the checklist's
         // own tests open it so).
         .sessionOnly = true},
        {.file = "AnnQuorvScheduleMgrAsst.tmp",
         .field = 3,
         .form = "frmMDIAssistantSchedule",
         .user = "Ann",
         .pane = 1,
         .control = "qvlv(100)",
         .dependent = true},
        {.file = "AnnQuorvScheduleMgrAsst.tmp",
         .field = 4,
         .form = "frmMDIAssistantSchedule",
         .user = "Ann",
         .pane = 0,
         .control = "qvcbol(200)",
         .changes = assistants(true)},
        {.file = "AnnQuorvScheduleMgrAsst.tmp",
         .field = 6,
         .form = "frmMDIAssistantSchedule",
         .user = "Ann",
         .pane = 2,
         .control = "qvcbol(300)",
         .changes = [] { return NamedRows("Routines", "name", ", [category]", ", '|'"); }},
        {.file = "AnnQuorvScheduleMgrAsst.tmp",
         .field = 9,
         .form = "frmMDIAssistantSchedule",
         .user = "Ann",
         .pane = 2,
         .control = "qvcbol(320)",
         .changes = assistants(false),
         .prepare = click(303)},
        {.file = "AnnQuorvScheduleMgrAsst.tmp",
         .field = 12,
         .form = "frmMDIAssistantSchedule",
         .user = "Ann",
         .pane = 2,
         .control = "qvlv(300)",
         .dependent = true,
         // Only an advanced search is kept and run again: her quick search
         // lists nothing when the window opens again. This month's, which
         // holds her visits.
         .prepare =
             [click](StateFieldWalk& walk, QWidget* w) {
                 click(303)(walk, w);
                 auto* range = w->findChild<QvCboList3*>("qvcbol(330)");
                 ASSERT_NE(range, nullptr);
                 ASSERT_TRUE(quorvtest::ChooseByKeys(range, "This Month"));
                 click(300)(walk, w);
             }},
        {.file = "AnnQuorvScheduleMgrAsst.tmp",
         .field = 13,
         .form = "frmMDIAssistantSchedule",
         .user = "Ann",
         .pane = 2,
         .control = "qvcbol(300)",
         .changes = [] { return NamedRows("Routines", "name", ", [category]", ", '|'"); },
         .leave = click(300)},
        {.file = "AnnQuorvTimeSheetMgr.tmp",
         .field = 1,
         .form = "frmMDIAssistantTimeSheet",
         .user = "Ann",
         .pane = -1,
         .control = "qvcbol(300)",
         .changes = assistants(true)},
        {.file = "AnnQuorvTimeSheetMgr.tmp",
         .field = 2,
         .form = "frmMDIAssistantTimeSheet",
         .user = "Ann",
         .pane = -1,
         .control = "qvlv(300)",
         .changes = [] { return Visits("Ann"); },
         .dependent = true},
        {.file = "AnnQuorvEmployeeFileMgr.tmp",
         .field = 1,
         .form = "frmMDIAssistantContact",
         .user = "Ann",
         .pane = -1,
         .control = "qvcbol(100)",
         .changes = assistants(false),
         .actsOn = card},
        {.file = "AnnQuorvEmployeeFileMgr.tmp",
         .field = 2,
         .form = "frmMDIAssistantContact",
         .user = "Ann",
         .pane = -1,
         .control = "qvlstchk(100)",
         .changes =
             [] {
                 ListChanges c;
                 c.addFirst = [] {
                     Db().Execute("UPDATE [Tax Settings] SET [SITRate] = 2");
                     modMain::grcsTaxSettings->Requery();
                 };
                 return c;
             },
         .prepare =
             [](StateFieldWalk&, QWidget* w) {
                 auto* tabs = w->findChild<QTabBar*>("ts");
                 QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                 QApplication::processEvents();
             },
         .rows =
             [](dao::Database& db) {
                 db.Execute("UPDATE [Tax Settings] SET [OtherWithholdings] = 'Zed Tax|1|1|1|1|1|1|1|1|'");
             }},
        {.file = "AnnQuorvMessageInbox.tmp",
         .field = 6,
         .form = "frmMDIAssistantDocuments",
         .user = "Ann",
         .pane = -1,
         .control = "qvlv(400)",
         .changes = docs("Employee Documents/Ann Inbox", "ms"),
         .dependent = true,
         .actsOn = opens(400)},
        // The Memo Inbox.
        {.file = "QuorvMemoInbox.tmp",
         .field = 6,
         .form = "frmInbox",
         .user = "Master",
         .pane = -1,
         .control = "qvlv(400)",
         .changes = docs("My Inbox", "ms"),
         .dependent = true,
         .open = memoInbox},
        {.file = "QuorvMemoInbox.tmp",
         .field = 9,
         .form = "frmInbox",
         .user = "Master",
         .pane = -1,
         .control = "qvlst",
         .changes = Folders,
         .open = memoInbox},
    };
    return values;
}

// ---- Every value of every state file ----

// What a value holds: a row of a list, walked above under the file's name and
// the value's place; an entry of a list the program fills with its own fixed
// entries, which no row added, removed, renamed or sorted moves; or something
// that names no row (a pane, the focus, a date, a text, a flag, a size).
struct Holds {
    enum Kind { Row, Fixed, Other, NameOf } kind;
    const char* what;
    int of = -1; // for a name: the value holding the same entry's place, walked
};
Holds Row(const char* what) {
    return {Holds::Row, what};
}
Holds Fixed(const char* what) {
    return {Holds::Fixed, what};
}
Holds Other(const char* what) {
    return {Holds::Other, what};
}
// The name of the entry another value holds the place of: written after the
// file's older values, it finds that entry again; walked with that value.
Holds NameOf(int of, const char* what) {
    return {Holds::NameOf, what, of};
}

// A state file as one user's session names it, the window that writes it,
// and each of its values. The last `optional` values are written only in
// some states.
struct StateFile {
    QString name;
    QString form;
    QString user;
    std::vector<Holds> values;
    int optional = 0;
};

const std::vector<StateFile>& StateFiles() {
    const auto mainWindow = [](const char* file, const char* user) {
        return StateFile{file,
                         "frmMDIMain",
                         user,
                         {Fixed("the module window shown: one of the main window's five buttons"),
                          Other("the focused control's tab index"), Other("the font size"),
                          Fixed("the colour scheme: one of the program's three"), Other("the left edge"),
                          Other("the top edge"), Other("the width"), Other("the height"),
                          Other("minimised, maximised or neither"), Other("the Normal font or not")}};
    };
    const Holds preset = Fixed("a period preset: the program's own list of periods");
    const Holds type = Fixed("a document type: the program's own list of types");
    const Holds focus = Other("the focused control's tab index");
    const Holds pane = Other("the pane shown");
    const Holds blank = Other("a blank");
    static const std::vector<StateFile> files = {
        mainWindow("Quorv.tmp", "Master"),
        mainWindow("AnnQuorv.tmp", "Ann"),
        {"QuorvDovrick.tmp",
         "frmMDIPaymentManager",
         "Master",
         {pane,
          focus,
          Row("Check Stubs' assistant"),
          preset,
          Other("the period's start"),
          Other("the period's end"),
          Other("the check number typed"),
          Row("the paid check"),
          Row("the filed check stub"),
          Row("the journal's assistant"),
          preset,
          Other("the journal's start"),
          Other("the journal's end"),
          blank,
          Row("the journal's transaction"),
          Row("the statement type"),
          preset,
          Row("the statement's assistant"),
          Other("the statement's start"),
          Other("the statement's end"),
          blank,
          Row("the statement's line"),
          Row("the time sheet's assistant"),
          Row("the filed time sheet"),
          Row("the time sheet's visit"),
          Other("All Documents"),
          Other("Search By Type & Date"),
          Other("Search for Text"),
          Other("the document month"),
          type,
          Row("the document"),
          Other("the text to find"),
          Other("the last document search, its folder and type by name"),
          Row("the document folder"),
          Other("a Manual check's regular hours"),
          Other("a Manual check's overtime hours")},
         2},
        {"QuorvHinlow.tmp",
         "frmMDIEmployees",
         "Master",
         {pane,
          focus,
          Row("the active assistant"),
          Other("the tab shown"),
          blank,
          Row("the training sections ticked"),
          Row("the special instruction"),
          Row("the filed training manual"),
          Row("the evaluation factors ticked"),
          Row("the evaluation factor"),
          Row("the filed evaluation"),
          blank,
          blank,
          blank,
          Row("the evaluated assistant"),
          Other("the evaluation's start"),
          Other("the evaluation's end"),
          blank,
          Other("whether the taxes list was filling"),
          blank,
          blank,
          blank,
          Fixed("the kind of employee list: the program's own kinds"),
          Row("the employee list's line"),
          Row("the filed employee list"),
          Other("All Documents"),
          Other("Search By Type & Date"),
          Other("Search for Text"),
          Other("the document month"),
          type,
          Row("the document"),
          Other("the text to find"),
          Other("the last document search, its folder and type by name"),
          Row("the training section"),
          Other("the last evaluation, its assistant by name"),
          Row("the evaluation's line"),
          Row("the document folder"),
          preset}},
        {"AnnQuorvEmployeeFileMgr.tmp",
         "frmMDIAssistantContact",
         "Ann",
         {focus, Row("the assistant whose file shows"), Row("the withholding"), Other("the tab shown")}},
        {"QuorvTessaly.tmp",
         "frmMDIRoutineManager",
         "Master",
         {pane,
          focus,
          Row("the worksheet"),
          Row("the master list's routine"),
          blank,
          Row("the category"),
          Row("the category's routine"),
          blank,
          Row("the assistant of the preferred routines"),
          Row("the preferred routine"),
          blank,
          Row("the journal's assistant"),
          preset,
          Row("the journal's visit"),
          blank,
          Other("All Documents"),
          Other("Search By Type & Date"),
          Other("Search for Text"),
          Other("the document month"),
          type,
          Row("the document"),
          Other("the text to find"),
          Other("the last document search, its folder and type by name"),
          Other("the journal's start"),
          Other("the journal's end"),
          Row("the document folder")}},
        {"QuorvRecruitMgr.tmp",
         "frmMDIRecruit",
         "Master",
         {pane,
          focus,
          Row("the contact"),
          blank,
          Row("the employer preferences worksheet"),
          blank,
          Other("job descriptions or job applications shown"),
          Row("the job description's sections ticked"),
          Row("the job application's items ticked"),
          Row("the job description's section"),
          Row("the filed job description"),
          Row("the job application's item"),
          Row("the filed job application"),
          Row("the section or item shown"),
          Row("the filed job document shown"),
          Row("the interview sheet"),
          Row("the completed interview"),
          Row("the document folder"),
          Other("the sheet the interview pane shows, by name"),
          Other("All Documents"),
          Other("Search By Type & Date"),
          Other("Search for Text"),
          Other("the document month"),
          type,
          Row("the document"),
          Other("the text to find"),
          Other("the last document search, its folder and type by name"),
          Other("whether a job description is written as a flyer")}},
        {"QuorvZarvell.tmp",
         "frmMDISchedule",
         "Master",
         {pane,
          focus,
          Other("the calendar's day"),
          Row("the day's routine"),
          Row("the search's routine"),
          Fixed("the search's completion: the program's own choices"),
          Other("the advanced search shown"),
          Row("the search's assistant"),
          Other("the search's start"),
          Other("the search's end"),
          Row("the search's result"),
          Row("the month's assistant"),
          Other("the month"),
          Other("All Documents"),
          Other("Search By Type & Date"),
          Other("Search for Text"),
          Other("the document month"),
          type,
          Row("the document"),
          Other("the text to find"),
          Row("the last search run, its routine and assistant"),
          Other("the search's report title"),
          Other("the last document search, its folder and type by name"),
          Row("the document folder"),
          preset,
          NameOf(4, "the search's routine by name"),
          NameOf(7, "the search's assistant by name"),
          NameOf(11, "the month's assistant by name")}},
        {"AnnQuorvChecklist.tmp",
         "frmMDIAssistantChecklist",
         "Ann",
         {focus, Row("the routines ticked"), Row("the routine shown"), NameOf(2, "the routine shown by name")}},
        {"AnnQuorvScheduleMgrAsst.tmp",
         "frmMDIAssistantSchedule",
         "Ann",
         {focus, pane, Other("the calendar's day"), Row("the day's routine"), Row("the month's assistant"),
          Other("the month"), Row("the search's routine"), Fixed("the search's completion: the program's own choices"),
          Other("the advanced search shown"), Row("the search's assistant"), Other("the search's start"),
          Other("the search's end"), Row("the search's result"), Row("the last search run, its routine and assistant"),
          Other("the search's report subtitle"), preset, NameOf(4, "the month's assistant by name"),
          NameOf(6, "the search's routine by name"), NameOf(9, "the search's assistant by name")}},
        {"AnnQuorvTimeSheetMgr.tmp",
         "frmMDIAssistantTimeSheet",
         "Ann",
         {focus, Row("the assistant"), Row("the visit")}},
        {"AnnQuorvMessageInbox.tmp",
         "frmMDIAssistantDocuments",
         "Ann",
         {focus, Other("All Documents"), Other("Search By Type & Date"), Other("Search for Text"),
          Other("the document month"), type, Row("the message"), Other("the text to find"),
          Other("the last search, its type by name")}},
        {"QuorvMemoInbox.tmp",
         "frmInbox",
         "Master",
         {focus, Other("All Documents"), Other("Search By Type & Date"), Other("Search for Text"),
          Other("the document month"), type, Row("the memo"), Other("the text to find"),
          Other("the last document search, its folder and type by name"), Row("the inbox folder"),
          Other("the window's width"), Other("the window's height")}},
        {"QuorvNessaryImport.tmp",
         "frmNessaryImport",
         "Master",
         {Other("the user name typed"), Fixed("Available or Wanted: the program's own two"),
          Fixed("Available or Wanted: the program's own two"),
          Fixed("the country: the program's own list of countries"),
          Fixed("the state: the program's own list of states"), Other("the region typed"), Other("an option"),
          Other("its text"), Other("an option"), Other("its text"), Other("an option"), Other("its text"),
          Other("an option"), Other("its text")}},
        {"QuorvUserSettings.tmp",
         "frmUserInfo",
         "Master",
         {Other("the tab shown"), Fixed("the document type: the program's own list of types")}},
        {"QuorvTaxSettings.tmp", "frmTaxSettings", "Master", {Other("the tab shown")}},
        {"QuorvFedTaxes.tmp", "frmFederalTaxes", "Master", {Other("the tab shown")}},
        {"QuorvPayrollBackup.tmp",
         "frmBackupPayroll",
         "Master",
         {Other("the focused control"), Fixed("the period preset: the program's own list of periods"),
          Other("the start"), Other("the end"), Other("append or replace")}},
        {"QuorvInterview.tmp",
         "frmInterview",
         "Master",
         {Other("the left edge"), Other("the top edge"), Other("the width"), Other("the height")}},
        {"QuorvTimeSpan.tmp",
         "frmTimeSpan",
         "Master",
         {Fixed("the period preset: the program's own list of periods"), Other("the start"), Other("the end"),
          Other("every day"), Other("some days"), Other("every week"), Other("every other week"),
          Other("the days left out, by name"), Other("the days planned, by name"), Other("from a worksheet"),
          Row("the worksheet"), Other("replace"), Other("add")}},
    };
    return files;
}

class StateFileValues : public SessionWalk {
protected:
    const StateFile& File() const {
        for (const StateFile& f : StateFiles())
            if (f.name == GetParam())
                return f;
        static const StateFile none{};
        return none;
    }
    QString Form() const override { return File().form; }
    QString User() const override { return File().user; }
};

// The window writes its file as the user leaves it, with the values its table
// names, one for one; each row it names is walked.
TEST_P(StateFileValues, EachValueIsWalkedOrSaysWhatItHolds) {
    const StateFile& file = File();
    modUI::DeleteStateFile(file.name);
    if (file.form == "frmMDIMain") {
        main->SaveState();
    } else if (const int index = ModuleIndex(); index >= 0) {
        ASSERT_NE(ShowModule(index), nullptr);
        ShowModule(index == 0 ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        ASSERT_TRUE(WithFormShown([](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            QApplication::processEvents();
        }));
    }
    const QString text = quorvtest::ReadFile(modMain::gstrDataPath + "/" + file.name);
    ASSERT_FALSE(text.isEmpty()) << "the window wrote no " << file.name.toStdString();
    const qsizetype count = text.count(file.name == modUI::kTimeSpanStateFile ? '`' : '|');
    EXPECT_GE(count, qsizetype(file.values.size()) - file.optional) << text.toStdString();
    EXPECT_LE(count, qsizetype(file.values.size())) << "a value the table does not name: " << text.toStdString();
    QStringList unwalked;
    for (size_t i = 0; i < file.values.size(); ++i) {
        const Holds& value = file.values[i];
        const int walked = value.kind == Holds::NameOf ? value.of : int(i);
        if ((value.kind == Holds::Row ||
             (value.kind == Holds::NameOf && file.values.at(size_t(walked)).kind == Holds::Row)) &&
            std::none_of(WalkedValues().begin(), WalkedValues().end(),
                         [&](const Walked& w) { return w.file == file.name && w.field == walked; }))
            unwalked << QString::number(i) + " " + value.what;
        EXPECT_TRUE(value.kind != Holds::NameOf || file.values.at(size_t(walked)).kind == Holds::Row)
            << i << " names the entry of a value that holds no row";
    }
    EXPECT_TRUE(unwalked.isEmpty()) << "rows named but not walked:\n" << unwalked.join("\n").toStdString();
}

std::vector<QString> StateFileNames() {
    std::vector<QString> names;
    for (const StateFile& f : StateFiles())
        names.push_back(f.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(File, StateFileValues, ::testing::ValuesIn(StateFileNames()), WalkedName);

// Every walked value is a row of its file's table.
TEST(StateFieldTable, EachWalkedValueIsARowOfItsFile) {
    for (const Walked& w : WalkedValues()) {
        const auto file = std::find_if(StateFiles().begin(), StateFiles().end(),
                                       [&](const StateFile& f) { return f.name == w.file; });
        ASSERT_NE(file, StateFiles().end()) << w.Id().toStdString();
        ASSERT_LT(size_t(w.field), file->values.size()) << w.Id().toStdString();
        EXPECT_EQ(file->values[size_t(w.field)].kind, Holds::Row) << w.Id().toStdString();
    }
}

} // namespace
