#pragma once
// The program's registered windows on a session's data file of two
// assistants, their visits, checks, time sheets, routines and contacts: the
// fixture that opens each as the Master does, and what the user sees of its
// lists, for the tests that walk the whole registry.
#include "vbtest.h"

#include "assistant/frmmdiassistanttimesheet.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/seedrows.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "model/payroll/payrolltestfixture.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/format.h"
#include "platform/vbdate.h"
#include "recruiting/window/frmmdirecruit.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/scheduleforms.h"
#include "shell/managerwindow.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"
#include "sessionguard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace registrywalk {

inline const QDate kToday(2024, 3, 13);
inline const QString kNotOpened = "(the window did not open)";
// A month grid: its days stay, whatever could be read of their schedule.
inline const QString kGrid = "grid ";

inline QString G(const QString& time, const QString& routine, const QString& assistant) {
    return time + "|" + routine + "||" + assistant + "|";
}

// What the user sees of a report list: its rows, columns joined.
inline QStringList Rows(const QvLV3* lv) {
    QStringList rows;
    for (int i = 1; i <= lv->ListItemsCount(); ++i) {
        const QTreeWidgetItem* item = lv->ListItem(i);
        QStringList columns;
        for (int c = 0; c < item->columnCount(); ++c)
            columns << item->text(c);
        rows << columns.join('|');
    }
    return rows;
}

// What the user sees of every list of a window: each combo, list, report list
// and grid on its own line, named, with its entries ("" for an empty one), in
// the order the window holds them.
inline QStringList Lists(const QWidget* window) {
    if (!window)
        return {kNotOpened};
    QStringList shown;
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        shown << combo->objectName() + "=" + items.join('/');
    }
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        shown << list->objectName() + "=" + items.join('/');
    }
    for (const QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        QStringList items;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < tree->topLevelItem(i)->columnCount(); ++c)
                columns << tree->topLevelItem(i)->text(c);
            items << columns.join(':');
        }
        shown << tree->objectName() + "=" + items.join('/');
    }
    for (const QTableWidget* grid : window->findChildren<QTableWidget*>()) {
        QStringList items;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const QTableWidgetItem* item = grid->item(r, c); item && !item->text().isEmpty())
                    items << item->text();
        shown << kGrid + grid->objectName() + "=" + items.join('/');
    }
    return shown;
}

inline bool IsEmptyList(const QString& line) {
    return line.endsWith('=');
}

// The lists a window shows otherwise than expected, each as expected then shown.
inline std::string Differing(const QStringList& shown, const QStringList& expected) {
    if (shown.size() != expected.size())
        return ("shown:\n" + shown.join('\n') + "\nexpected:\n" + expected.join('\n')).toStdString();
    QStringList lines;
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i] != expected[i])
            lines << "expected " + expected[i] << "   shown " + shown[i];
    return lines.join('\n').toStdString();
}

// Chooses the entry of a list or combo of the program's controls.
template <class L> void Choose(L* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            list->setListIndex(i);
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

// The entries of a list or combo of the program's controls.
template <class L> QStringList Entries(const L* list) {
    QStringList entries;
    for (int i = 0; i < list->ListCount(); ++i)
        entries << list->List(i);
    return entries;
}

template <class W> W* As(QWidget* w) {
    return static_cast<W*>(w);
}

class RegistryWalk : public PayrollDataFixture, public ::testing::WithParamInterface<QString> {
protected:
    // Who is logged on and which window opens: the Master and the parameter,
    // unless a walk reads them otherwise from its parameter.
    virtual QString User() const { return "Master"; }
    virtual QString Form() const { return GetParam(); }
    // Rows a walk adds to the file before the session opens it, and what it
    // does once the session has it open.
    virtual void AddRows() {}
    virtual void SessionOpened() {}

    void SetUp() override {
        PayrollDataFixture::SetUp();
        InstallTemplate();
        // The default rows a new data file holds, which first visits copy.
        for (const modDataSchema::TableSchema& table : modDataSchema::Tables())
            modDataSchema::InsertSeedRows(*db, table.name);
        db->Execute("UPDATE [Master] SET [option_4] = ?", {true});
        for (const QString& name : {QString("Ann"), QString("Bob")}) {
            AddAssistant(name, Cents(1250), Cents(1875), kFederalList);
            AddVisit(name, "3/4/24 9:00", name == "Ann" ? 4 : 3, 0);
            AddVisit(name, "3/11/24 9:00", name == "Ann" ? 5 : 2, 1);
        }
        AddPostedCheck("Ann", "3/1/24", Cents(50000), Cents(45000), "FIT|10|0|Soc. Sec.|31|31|Medicare|7.25|7.25|");
        AddPostedCheck("Bob", "3/8/24", Cents(30000), Cents(27000), "FIT|5|0|Soc. Sec.|18.6|18.6|");
        db->Execute("UPDATE [Payment Journal] SET [check_number] = [id] + 100");
        for (const char* routine : {"Breakfast", "Lunch", "Walk"})
            db->Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, '|')",
                        {QString(routine), QString(routine) + " text"});
        const QList<std::pair<int, QString>> plans = {
            {-2, G("8:00 AM", "Breakfast", "Ann") + G("12:00 PM", "Lunch", "Bob")},
            {-1, G("9:00 AM", "Walk", "Bob") + G("12:00 PM", "Lunch", "Ann")},
            {0, G("8:00 AM", "Breakfast", "Bob") + G("10:00 AM", "Walk", "Ann")},
            {1, G("8:00 AM", "Lunch", "Ann") + G("1:00 PM", "Walk", "Bob")},
        };
        for (const auto& [offset, plan] : plans)
            db->Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                        {vb::Date::fromQDate(kToday.addDays(offset)), plan});
        db->Execute("UPDATE [Work Journal] SET [Routines] = ? WHERE [name] = 'Ann'",
                    {G("8:00 AM", "Breakfast", "Ann")});
        db->Execute("INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [Routines], [PaidFor]) "
                    "VALUES ('Bob', ?, ?, ?, 1)",
                    {vb::Date::fromQDate(kToday.addDays(-1)), vb::Date::fromQDate(kToday.addDays(-1)),
                     G("9:00 AM", "Walk", "Bob")});
        for (const auto& [first, last] : {std::pair{"Carla", "Diaz"}, std::pair{"Evan", "Fisher"}})
            db->Execute("INSERT INTO [Contacts] ([first_name], [last_name], [notes]) VALUES (?, ?, ?)",
                        {QString(first), QString(last), QString("Notes of ") + first});
        AddRows();
        // The session holds the file alone, as the program does.
        for (auto* rs : {&master, &assistants, &workJournal, &taxSettings, &paymentJournal})
            rs->reset();
        db->Close();
        db.reset();

        vb::SetClockForTests(QDateTime(kToday, QTime(10, 0)));
        modMain::SetSessionDate();
        modMain::gstrInceptionDate = "1/1/24";
        modMain::gstrCurrentUser = User();
        modMain::gudtOptions.option_4 = true;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modMain::gbMainLoading = false;
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
        ASSERT_TRUE(modMain::OpenDataStore());
        SessionOpened();
        for (const dao::RecordsetPtr rs =
                 quorvtest::SessionDb().OpenRecordset("SELECT [name] FROM sqlite_master WHERE [type] = 'table' AND [name] "
                                                      "NOT LIKE 'sqlite%' ORDER BY [name]",
                                                      dao::dbOpenForwardOnly);
             !rs->IsEOF(); rs->MoveNext())
            tables << vb::TextOf(rs->Get("name"));
    }
    void TearDown() override;

    // The window shown, or none when it said why it could not open.
    std::unique_ptr<QWidget> Open() {
        std::unique_ptr<QWidget> window(modShell::RegisteredForm(Form())(nullptr));
        if (!window)
            return window;
        window->show();
        QApplication::processEvents();
        return window;
    }
    void Rename(const QString& from, const QString& to) {
        quorvtest::SessionDb().Execute("ALTER TABLE [" + from + "] RENAME TO [" + to + "]");
    }
    qint64 Changes() { return qint64(quorvtest::SessionDb().Scalar("SELECT total_changes()").toDouble()); }
    // The "Unable to read" boxes shown since the last clear, and whether any other box was.
    int Unread() const {
        int n = 0;
        for (const QString& prompt : msgBoxes.prompts())
            n += prompt.startsWith("Unable to read") ? 1 : 0;
        return n;
    }
    QString Others() const {
        QStringList others;
        for (const QString& prompt : msgBoxes.prompts())
            if (!prompt.startsWith("Unable to read"))
                others << prompt.left(60);
        return others.join(" / ");
    }

    // The tables of the file, by name.
    QStringList tables;
};

inline std::vector<QString> RegisteredNames() {
    modProgram::InstallSessionHooks();
    const QStringList names = modShell::RegisteredFormNames();
    return {names.begin(), names.end()};
}

} // namespace registrywalk
