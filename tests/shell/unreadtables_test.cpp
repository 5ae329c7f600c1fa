// Every window the program registers, on a session's data file, with each
// table of the file renamed away in turn: opening the window, and each of its
// reading actions (choosing an assistant, a day, a contact, a statement type, a
// paid check, an evaluation factor, a category, a routine or a worksheet),
// either says "Unable to read" once and shows no data in place of what could
// not be read (no short list, no list, card or check shown before), or, when
// the window does not read that table, says nothing and shows what it shows
// with every table there. Neither writes to the file, and the same opening or
// action reads again once the table is back. The windows an assistant sees run
// in her session as well as in the Master's. Two tests a window, so that ctest
// spreads the windows over the cores.
#include "vbtest.h"

#include "assistant/frmmdiassistantchecklist.h"
#include "assistant/frmmdiassistantcontact.h"
#include "assistant/frmmdiassistantschedule.h"
#include "assistant/frmmdiassistanttimesheet.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/seedrows.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "employees/frmevaluation.h"
#include "employees/frmmdiemployees.h"
#include "model/payroll/payrolltestfixture.h"
#include "model/routines/worksheetgrid.h"
#include "model/routines/worksheetstore.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/format.h"
#include "platform/vbdate.h"
#include "recruiting/window/frmmdirecruit.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/frmselector.h"
#include "schedule/scheduleforms.h"
#include "shell/managerwindow.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

const QDate kToday(2024, 3, 13);
const QString kNotOpened = "(the window did not open)";
// A month grid: its days stay, whatever could be read of their schedule.
const QString kGrid = "grid ";

QString G(const QString& time, const QString& routine, const QString& assistant) {
    return time + "|" + routine + "||" + assistant + "|";
}

// What the user sees of a report list: its rows, columns joined.
QStringList Rows(const QvLV3* lv) {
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
QStringList Lists(const QWidget* window) {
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

bool IsEmptyList(const QString& line) {
    return line.endsWith('=');
}

// The lists a window shows otherwise than expected, each as expected then shown.
std::string Differing(const QStringList& shown, const QStringList& expected) {
    if (shown.size() != expected.size())
        return ("shown:\n" + shown.join('\n') + "\nexpected:\n" + expected.join('\n')).toStdString();
    QStringList lines;
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i] != expected[i])
            lines << "expected " + expected[i] << "   shown " + shown[i];
    return lines.join('\n').toStdString();
}

template <class L> void Choose(L* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            list->setListIndex(i);
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

template <class L> QStringList Entries(const L* list) {
    QStringList entries;
    for (int i = 0; i < list->ListCount(); ++i)
        entries << list->List(i);
    return entries;
}

// What the Personal & Payroll card shows: its labels, notes and ticked taxes
// that are not blank.
QStringList Card(IAssistantPanelHost& host) {
    QStringList card;
    for (int i : {100, 102, 103, 104, 106})
        card << host.PanelLabel(i)->Caption();
    card << host.PanelNotes()->Text();
    const QvListCheck3* taxes = host.PanelTaxes();
    for (int i = 0; i < taxes->ListCount(); ++i)
        if (taxes->Selected(i))
            card << taxes->List(i);
    card.removeAll(QString());
    return card;
}

QStringList Text(const QString& text) {
    return text.isEmpty() ? QStringList() : QStringList{text};
}

// A session: the window, and who is logged on.
struct Run {
    QString form;
    QString user = "Master";
};

// The windows an assistant sees in her own workspace.
const QStringList kAssistantWindows = {"frmMDIAssistantChecklist", "frmMDIAssistantSchedule",
                                       "frmMDIAssistantTimeSheet", "frmMDIAssistantContact",
                                       "frmMDIAssistantDocuments", "frmWriteMemo"};

// A reading action of a window: `other` shows something else first (with
// every table there), `act` is what the user does, `shown` what the user then
// sees of its result ("" or no rows when nothing is shown). With `parts` the
// result is a fixed row of parts read from different tables: each part that
// could not be read shows nothing, the others what they show.
struct Reader {
    QString name;
    std::function<void(QWidget*)> other;
    std::function<void(QWidget*)> act;
    std::function<QStringList(QWidget*)> shown;
    bool parts = false;
};

template <class W> W* As(QWidget* w) {
    return static_cast<W*>(w);
}

class UnreadTables : public PayrollDataFixture, public ::testing::WithParamInterface<Run> {
protected:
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
        // Two categories, a preferred schedule each, factors, the cards' own lines.
        db->Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Meals'), ('Outdoors')");
        db->Execute("UPDATE [Routines] SET [category] = 'Meals|' WHERE [name] IN ('Breakfast', 'Lunch')");
        db->Execute("UPDATE [Routines] SET [category] = 'Outdoors|' WHERE [name] = 'Walk'");
        db->Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES ('Punctuality', 'Arrives on time.', 0), "
                    "('Care', 'Works gently.', 1), ('Employee Comments', NULL, 2), ('Employer Signature', NULL, 3), "
                    "('Employee Signature', NULL, 4)");
        db->Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Ann', ?), ('Bob', ?)",
                    {G("8:00 AM", "Breakfast", "Ann"), G("9:00 AM", "Walk", "Bob") + G("12:00 PM", "Lunch", "Bob")});
        db->Execute("UPDATE [Assistants] SET [first_name] = [name], [last_name] = 'Doe', [annotations] = 'Notes of ' || "
                    "[name], [country] = 'United States', [social_security_number] = '123-45-0' || rowid");
        // The session holds the file alone, as the program does.
        for (auto* rs : {&master, &assistants, &workJournal, &taxSettings, &paymentJournal})
            rs->reset();
        db->Close();
        db.reset();

        vb::SetClockForTests(QDateTime(kToday, QTime(10, 0)));
        modMain::SetSessionDate();
        modMain::gstrInceptionDate = "1/1/24";
        modMain::gstrCurrentUser = GetParam().user;
        modMain::gudtOptions.option_4 = true;
        // An assistant may see the others' files, her own notes and the others' schedules.
        modMain::gudtOptions.option_5 = true;
        modMain::gudtOptions.option_6 = true;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modMain::gbMainLoading = false;
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
        ASSERT_TRUE(modMain::OpenDataStore());
        modMain::gstrCurrentUser = GetParam().user;
        // Two worksheets, the second with a visit on Monday.
        modWorksheetGrid::WorksheetGridModel empty;
        modWorksheets::WeekStrings days;
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = empty.DayString(d);
        ASSERT_EQ(modWorksheets::WriteWorksheet("Alpha", days, true), std::nullopt);
        days[1] = "Start Time|Space1|8:00 AM|Start Time1|Add visit...|Add Visit1|";
        ASSERT_EQ(modWorksheets::WriteWorksheet("Beta", days, true), std::nullopt);
        for (const dao::RecordsetPtr rs =
                 modMain::gdbMain->OpenRecordset("SELECT [name] FROM sqlite_master WHERE [type] = 'table' AND [name] "
                                                 "NOT LIKE 'sqlite%' ORDER BY [name]",
                                                 dao::dbOpenForwardOnly);
             !rs->IsEOF(); rs->MoveNext())
            tables << vb::TextOf(rs->Get("name"));
    }
    void TearDown() override {
        dropModalHandlers();
        if (modMain::gdbMain)
            modMain::CloseDataStore();
        modShell::ResetServices();
        PayrollDataFixture::TearDown();
    }

    // The window shown, or none when it said why it could not open.
    std::unique_ptr<QWidget> Open() {
        std::unique_ptr<QWidget> window(modShell::RegisteredForm(GetParam().form)(nullptr));
        if (!window)
            return window;
        window->show();
        QApplication::processEvents();
        return window;
    }
    void Rename(const QString& from, const QString& to) {
        modMain::gdbMain->Execute("ALTER TABLE [" + from + "] RENAME TO [" + to + "]");
    }
    qint64 Changes() { return qint64(modMain::gdbMain->Scalar("SELECT total_changes()").toDouble()); }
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

    QList<Reader> ReadersOf(const QString& form, const QString& user) {
        using modPaymentManager::frmMDIPaymentManager;
        if (form == "frmMDIPaymentManager") {
            auto check = [](QWidget* w) {
                const auto* pc = As<frmMDIPaymentManager>(w)->qvPayCheck;
                const QString payee = pc->Payee();
                return payee.isEmpty() ? QStringList() : QStringList{payee, vb::FormatCurrency(pc->NetPay())};
            };
            auto sheet = [](QWidget* w) {
                auto* m = As<frmMDIPaymentManager>(w);
                QStringList rows = Rows(m->qvlv[300]);
                if (!m->qvlbl[301]->Caption().isEmpty())
                    rows << m->qvlbl[301]->Caption();
                return rows;
            };
            return {
                {"paid check", [](QWidget* w) { As<frmMDIPaymentManager>(w)->qvcbol[102]->setListIndex(1); },
                 [](QWidget* w) { As<frmMDIPaymentManager>(w)->qvcbol[102]->setListIndex(0); }, check},
                {"time sheet assistant", [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[300], "Bob"); },
                 [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[300], "Ann"); }, sheet},
                {"statement type", [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Detailed"); },
                 [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Summary"); },
                 [](QWidget* w) { return Rows(As<frmMDIPaymentManager>(w)->qvlv[200]); }},
                // The statement chooser refilled (after a check is posted or voided): an
                // entry it showed before stands for the list shown before.
                {"statement types",
                 [](QWidget* w) {
                     // No type chosen: the refill builds no statement.
                     auto* types = As<frmMDIPaymentManager>(w)->qvcbol[200];
                     types->setListIndex(-1);
                     types->AddItem("(shown before)");
                 },
                 [](QWidget* w) { As<frmMDIPaymentManager>(w)->UpdateFinancialStatements(); },
                 [](QWidget* w) {
                     const QvCboList3* types = As<frmMDIPaymentManager>(w)->qvcbol[200];
                     QStringList entries;
                     for (int i = 0; i < types->ListCount(); ++i)
                         entries << types->List(i);
                     return entries;
                 }},
                {"tax-form worksheet", [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Summary"); },
                 [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Form 941"); },
                 [](QWidget* w) { return Rows(As<frmMDIPaymentManager>(w)->qvlv[200]); }},
            };
        }
        if (form == "frmMDISchedule") {
            auto day = [](const QDate& d) {
                return [d](QWidget* w) { As<modSchedule::frmMDISchedule>(w)->calSchedule->setSelectedDate(d); };
            };
            auto rows = [](QWidget* w) { return Rows(As<modSchedule::frmMDISchedule>(w)->qvlv[100]); };
            return {
                {"past day", day(kToday.addDays(-2)), day(kToday.addDays(-1)), rows},
                {"today", day(kToday.addDays(-1)), day(kToday), rows},
                {"coming day", day(kToday), day(kToday.addDays(1)), rows},
            };
        }
        if (form == "frmScheduleForDay") {
            // The Day Schedule pop-up: its text, or nothing when it did not open.
            auto popup = [this](const QDate& d) {
                return [this, d](QWidget* w) {
                    w->setProperty("popupText", QString());
                    onModal([w](QDialog* dialog) {
                        if (auto* day = qobject_cast<frmScheduleForDay*>(dialog))
                            w->setProperty("popupText", day->Text());
                        return int(QDialog::Accepted);
                    });
                    modSchedule::ShowScheduleForDate(nullptr, "All Assistants",
                                                     vb::FormatDate(vb::Date::fromQDate(d), "m/d/yyyy"));
                    // A pop-up that did not open leaves its answer unused.
                    dropModalHandlers();
                };
            };
            return {{"day", popup(kToday.addDays(1)), popup(kToday), [](QWidget* w) {
                         const QString text = w->property("popupText").toString();
                         return text.isEmpty() ? QStringList() : QStringList{text};
                     }}};
        }
        if (form == "frmMDIRecruit") {
            auto choose = [](int index) {
                return
                    [index](QWidget* w) { As<modRecruiting::frmMDIRecruit>(w)->qvlstnochk[100]->setListIndex(index); };
            };
            return {{"contact", choose(1), choose(0), [](QWidget* w) {
                         const QString card = As<modRecruiting::frmMDIRecruit>(w)->qvtxtm[101]->Text();
                         return card.isEmpty() ? QStringList() : QStringList{card};
                     }}};
        }
        if (form == "frmMDIAssistantTimeSheet") {
            // An assistant sees her own time sheet only.
            if (user != "Master")
                return {};
            auto choose = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmMDIAssistantTimeSheet>(w)->qvcbol, name); };
            };
            return {{"assistant", choose("Bob"), choose("Ann"),
                     [](QWidget* w) { return Rows(As<frmMDIAssistantTimeSheet>(w)->qvlv); }}};
        }
        if (form == "frmMDIAssistantContact") {
            using W = frmMDIAssistantContact;
            auto choose = [](const QString& name) { return [name](QWidget* w) { Choose(As<W>(w)->qvcbol, name); }; };
            return {{"assistant", choose("Bob"), choose("Ann"), [](QWidget* w) { return Card(*As<W>(w)); }}};
        }
        if (form == "frmMDIEmployees") {
            using W = modEmployees::frmMDIEmployees;
            auto choose = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<W>(w)->qvcbol[100], name); };
            };
            auto factor = [](int index) { return [index](QWidget* w) { As<W>(w)->qvlstchk[300]->setListIndex(index); }; };
            // The Taxes item chosen on the card shows its details.
            auto tax = [](const QString& name) {
                return [name](QWidget* w) {
                    QvListCheck3* taxes = As<W>(w)->qvlstchk[100];
                    Choose(taxes, name);
                    emit taxes->LockedClick();
                };
            };
            return {
                {"assistant", choose("Bob"), choose("Ann"), [](QWidget* w) { return Card(*As<W>(w)); }},
                {"tax", tax("Medicare"), tax("FIT"),
                 [](QWidget* w) { return Text(As<W>(w)->qvlbl[104]->Caption()); }},
                {"evaluation factor", factor(1), factor(0),
                 [](QWidget* w) { return Text(As<W>(w)->qvtxtm[300]->Text()); }},
            };
        }
        if (form == "frmSelector") {
            auto category = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmSelector>(w)->qvcbol[0], name); };
            };
            return {
                {"category", category("Master List"), category("Meals"),
                 [](QWidget* w) { return Entries(As<frmSelector>(w)->qvlst[0]); }},
                // Another routine of the whole list, then Walk.
                {"routine",
                 [](QWidget* w) {
                     auto* selector = As<frmSelector>(w);
                     Choose(selector->qvcbol[0], "Master List");
                     Choose(selector->qvlst[0], "Lunch");
                 },
                 [](QWidget* w) { Choose(As<frmSelector>(w)->qvlst[0], "Walk"); },
                 [](QWidget* w) { return Text(As<frmSelector>(w)->txt->Text()); }},
            };
        }
        if (form == "frmEvaluation") {
            // The wizard's steps of two ticked factors, each showing its guidelines.
            auto step = [](int index) {
                return [index](QWidget* w) {
                    auto* wizard = As<frmEvaluation>(w);
                    if (wizard->qvlst->ListCount() == 0) {
                        QvListCheck3 factors;
                        for (const QString& name : {QString("Punctuality"), QString("Care")}) {
                            factors.AddItem(name);
                            factors.setSelected(factors.ListCount() - 1, true);
                        }
                        wizard->LoadFactors(factors);
                    }
                    wizard->SelectStep(index);
                };
            };
            return {{"factor", step(2), step(1), [](QWidget* w) { return Text(As<frmEvaluation>(w)->qvtxtm[0]->Text()); }}};
        }
        if (form == "frmMDIAssistantChecklist") {
            // The Master has no routines of her own to check.
            if (user == "Master")
                return {};
            using W = frmMDIAssistantChecklist;
            // The list, and the instructions of its first item from the routine library.
            return {{"category", [](QWidget* w) { Choose(As<W>(w)->qvcbol, "Meals"); },
                     [](QWidget* w) { Choose(As<W>(w)->qvcbol, "All Categories"); },
                     [](QWidget* w) {
                         const QStringList items = Entries(As<W>(w)->qvlstchk);
                         const QString text = As<W>(w)->qvtxtm->Text();
                         return items.isEmpty() && text.isEmpty() ? QStringList() : QStringList{items.join('/'), text};
                     },
                     true}};
        }
        if (form == "frmMDIAssistantSchedule") {
            using W = frmMDIAssistantSchedule;
            auto day = [](const QDate& d) { return [d](QWidget* w) { As<W>(w)->SetCalendarDate(d); }; };
            auto rows = [](QWidget* w) { return Rows(As<W>(w)->qvlv[100]); };
            return {
                {"past day", day(kToday.addDays(-2)), day(kToday.addDays(-1)), rows},
                {"coming day", day(kToday), day(kToday.addDays(1)), rows},
            };
        }
        if (form == "frmMDIRoutineManager") {
            using W = modRoutines::frmMDIRoutineManager;
            auto combo = [](int index, const QString& text) {
                return [index, text](QWidget* w) { Choose(As<W>(w)->qvcbol[index], text); };
            };
            auto list = [](int index, const QString& text) {
                return [index, text](QWidget* w) { Choose(As<W>(w)->qvlst[index], text); };
            };
            auto monday = [](QWidget* w) {
                const auto* grid = qobject_cast<aoWrkSht*>(As<W>(w)->qvWrkSht);
                QStringList rows;
                for (int i = 1; i <= grid->Model().RowCount(1); ++i)
                    rows << grid->Model().Row(1, i).text;
                return rows;
            };
            return {
                {"routine", list(100, "Lunch"), list(100, "Breakfast"),
                 [](QWidget* w) { return Text(As<W>(w)->qvtxtm[100]->Text()); }},
                {"category", combo(200, "Outdoors"), combo(200, "Meals"),
                 [](QWidget* w) { return Entries(As<W>(w)->qvlst[200]); }},
                {"preferred schedule", combo(300, "Ann"), combo(300, "Bob"),
                 [](QWidget* w) { return Entries(As<W>(w)->qvlst[300]); }},
                {"worksheet", combo(400, "Alpha"), combo(400, "Beta"), monday},
                {"journal", combo(600, "Bob"), combo(600, "Ann"),
                 [](QWidget* w) { return Rows(As<W>(w)->qvlv[600]); }},
            };
        }
        return {};
    }

    QStringList tables;
};

std::vector<Run> RegisteredNames() {
    modProgram::InstallSessionHooks();
    std::vector<Run> runs;
    for (const QString& name : modShell::RegisteredFormNames())
        runs.push_back({name});
    return runs;
}

std::vector<Run> AssistantRuns() {
    std::vector<Run> runs;
    for (const QString& name : kAssistantWindows)
        runs.push_back({name, "Ann"});
    return runs;
}

// Reads still open: these windows show a short or empty list without saying
// the failed read (window, then table, or window|reading action|table). Each is
// left out of the checks below until it is mended; the list only shrinks.
const QSet<QString> kNotYetSaid = {
    "frmMDIEmployees|Assistants",            // the training sections drop "Preferred Routines For ..."
    "frmSelector|Routine Categories",        // the category list shows "Master List" alone
    "frmTimeSpan|Worksheets",                // the worksheet list shows empty
    "frmSelector|routine|Routines",
    "frmMDIRoutineManager|category|Routines",
    "frmMDIRoutineManager|preferred schedule|Routines",
    "frmMDIRoutineManager|worksheet|Worksheets",
    "frmMDIRoutineManager|journal",          // the reading action shows nothing to compare yet
};

// A table the opening reads says so once, and every list shows what it shows
// with the table there or nothing; a table it does not read changes nothing.
TEST_P(UnreadTables, OpeningWithEachTableAwaySaysUnableToReadOnceOrShowsWhatItShows) {
    const QString aside = "Aside For The Test";
    // The first opening may file what a first visit files; the second shows
    // what every later one does.
    Open();
    msgBoxes.clear();
    const QStringList opened = Lists(Open().get());
    ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    ASSERT_EQ(Differing(Lists(Open().get()), opened), "") << "two openings with every table there show the same";
    QStringList said;
    for (const QString& table : tables) {
        if (kNotYetSaid.contains(GetParam().form + "|" + table))
            continue;
        SCOPED_TRACE(("open with " + table + " away").toStdString());
        msgBoxes.clear();
        const qint64 before = Changes();
        Rename(table, aside);
        const QStringList shown = Lists(Open().get());
        EXPECT_EQ(Changes(), before);
        Rename(aside, table);
        EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(Others(), "");
        if (Unread() == 0) {
            EXPECT_EQ(Differing(shown, opened), "");
            continue;
        }
        said << table;
        if (shown != QStringList{kNotOpened}) {
            ASSERT_EQ(shown.size(), opened.size());
        }
        for (int i = 0; i < shown.size() && shown.size() == opened.size(); ++i)
            EXPECT_TRUE(shown[i] == opened[i] || IsEmptyList(shown[i]) || shown[i].startsWith(kGrid))
                << "expected " << opened[i].toStdString() << "\n   shown " << shown[i].toStdString();
        // Back: the next opening reads it, and says nothing.
        msgBoxes.clear();
        EXPECT_EQ(Differing(Lists(Open().get()), opened), "");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    }
    // Which tables the opening reads (said when away), for the test report.
    RecordProperty("SaidAtOpen", said.join(", ").toStdString());
}

TEST_P(UnreadTables, EachTableAwaySaysUnableToReadOnceOrChangesNothing) {
    const QString aside = "Aside For The Test";
    const QList<Reader> readers = ReadersOf(GetParam().form, GetParam().user);
    if (readers.isEmpty())
        GTEST_SKIP() << "no reading action";
    std::unique_ptr<QWidget> window = Open();
    if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get()))
        manager->resize(1000, 700);
    for (const Reader& reader : readers) {
        if (kNotYetSaid.contains(GetParam().form + "|" + reader.name))
            continue;
        SCOPED_TRACE(reader.name.toStdString());
        msgBoxes.clear();
        reader.other(window.get());
        const QStringList other = reader.shown(window.get());
        reader.act(window.get());
        const QStringList expected = reader.shown(window.get());
        ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_NE(other, expected) << "the other choice must show something else";
        for (const QString& table : tables) {
            if (kNotYetSaid.contains(GetParam().form + "|" + reader.name + "|" + table))
                continue;
            SCOPED_TRACE((table + " away").toStdString());
            reader.other(window.get());
            msgBoxes.clear();
            const qint64 before = Changes();
            Rename(table, aside);
            reader.act(window.get());
            const QStringList shown = reader.shown(window.get());
            EXPECT_EQ(Changes(), before);
            Rename(aside, table);
            EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_EQ(Others(), "");
            if (Unread() == 0) {
                EXPECT_EQ(shown.join("\n"), expected.join("\n"));
            } else if (reader.parts && !shown.isEmpty()) {
                ASSERT_EQ(shown.size(), expected.size());
                EXPECT_TRUE(shown.contains(QString())) << shown.join("\n").toStdString();
                for (int i = 0; i < shown.size(); ++i)
                    EXPECT_TRUE(shown[i] == expected[i] || shown[i].isEmpty()) << shown[i].toStdString();
            } else {
                EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
            }
            // Back: the same action reads again, and says nothing.
            reader.other(window.get());
            msgBoxes.clear();
            reader.act(window.get());
            EXPECT_EQ(reader.shown(window.get()).join("\n"), expected.join("\n"));
            EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        }
    }

}

INSTANTIATE_TEST_SUITE_P(Registered, UnreadTables, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<Run>& info) { return info.param.form.toStdString(); });
INSTANTIATE_TEST_SUITE_P(AssistantSession, UnreadTables, ::testing::ValuesIn(AssistantRuns()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return (info.param.form + "_" + info.param.user).toStdString();
                         });

} // namespace
