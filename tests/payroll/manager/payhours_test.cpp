// Hours and payment through the Payroll Manager: sequences of computing, paying
// and voiding checks with scripted dialogs, after each step of which every time
// sheet entry is paid by exactly one valid check or listed unpaid, and the hours
// of the checks from the time sheet plus the unpaid hours are the time sheet's.
#include "payroll/manager/paymentmanagerfixture.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/programrun.h"
#include "core/ui/listhelpers.h"
#include "model/payroll/paychecks.h"
#include "core/datastore.h"
#include "platform/format.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "support/olderfile.h"
#include "model/payroll/transaction.h"
#include "support/payrollinvariants.h"

#include <QPushButton>
#include <functional>

using namespace modPaymentManager;

namespace {

// One action of a scripted sequence. The text goes into the failure trace, so a failing
// expectation names the step it came from. The closure reads the fixture's window when it runs,
// not when the table is built, so it still works after an earlier step has closed the window and
// opened another.
struct Step {
    const char* what;
    std::function<void()> run;
};
// Steps that share one data file and run in order. Each starts from what the one before left
// behind, so removing or reordering a step changes the hours and check numbers expected further
// down.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Drives the real Payroll Manager window by setting its lists and text boxes and clicking its
// buttons, with dialogs and message boxes answered in advance. The helpers act on the fixture's
// current window, so a step that resets it must call OpenShown before it uses Compute, Pay or Void
// again.
class PayHours : public PaymentManagerFixture {
protected:
    void SetUp() override {
        PaymentManagerFixture::SetUp();
        // Fridays are pay days: last period 1/6-1/12, this one 1/13-1/19 (today is 1/17/24).
        SetTaxSetting("PayDates", "1/5/24|1/12/24|1/19/24|1/26/24|");
    }
    // Opens the window and chooses Ann, whose visits and checks these tests use. A new window has
    // lost that choice, so this is called after each reopening that is followed by work in the
    // window.
    frmMDIPaymentManager* OpenShown() {
        frmMDIPaymentManager* w = Open();
        w->qvcmd_click(1);
        w->show();
        modUI::SelectListItemByText(*w->qvcbol[100], "Ann");
        return w;
    }
    // Chooses the preset (again when it is already chosen) for a check of that number.
    void Compute(const QString& preset, const QString& number) {
        // Clearing the choice first makes the next line a real change of selection even when the
        // preset is the one already shown. Without it, choosing "Last Pay Period" twice could
        // leave the earlier computation standing.
        window->qvcbol[101]->setListIndex(-1);
        modUI::SelectListItemByText(*window->qvcbol[101], preset);
        window->qvtxt[100]->setText(number);
    }
    // "Manual": the Hours Editor answered with OK and these hours, or with Cancel.
    void Manual(const QString& number, std::optional<std::pair<QString, QString>> hours) {
        // The answer is registered before Compute, because choosing "Manual" is what brings up the
        // editor. A dialog of another type records a failure and is rejected, so the test goes on
        // instead of using a null editor.
        onModal([hours](QDialog* d) {
            auto* editor = dynamic_cast<frmGetHours*>(d);
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return int(QDialog::Rejected);
            // No value means Cancel: the second button is clicked and the typed hours stay
            // untouched. With a value, the pair is regular hours first, then overtime, as in 5 and
            // 0.
            if (!hours) {
                editor->cmd[1]->click();
                return int(QDialog::Rejected);
            }
            editor->qvtxt[0]->setText(hours->first);
            editor->qvtxt[1]->setText(hours->second);
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        Compute("Manual", number);
    }
    void Supplemental(const QString& name, const QString& amount) {
        onModal([name, amount](QDialog* d) {
            auto* editor = dynamic_cast<frmSelectSupplementalWage*>(d);
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return int(QDialog::Rejected);
            editor->qvcbo->setText(name);
            editor->qvtxt[1]->setText(amount);
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        // The confirmation is queued before the click, since the click runs the whole exchange,
        // editor and message box, before it returns.
        msgBoxes.answer(vb::vbYes);  // "Confirm add supplemental payment."
        window->qvcmd_click(100);
    }
    // Pays the shown check: no copy of the time sheet, then Yes. The prompts shown.
    QStringList Pay(bool fromTimeSheet) {
        // The number is taken before the click, so what is recorded below is the check that was on
        // screen when payment was asked for, whatever the window shows afterwards.
        const QString number = window->qvPayCheck->CheckNumber();
        msgBoxes.clear();
        msgBoxes.answers.clear();
        msgBoxes.answer({vb::vbNo, vb::vbYes});
        window->qvcmd_click(102);
        // Answers not used are dropped. A payment refused before its second question would
        // otherwise leave a Yes behind to answer some later message box.
        msgBoxes.answers.clear();
        // A check enters the set when it was really paid and its hours came from the time sheet.
        // Checks of typed hours or of a bonus alone are passed as false, since no entry stands
        // behind them and the invariant must not look for one.
        if (window->qvPayCheck->Paid() && fromTimeSheet)
            timeSheetChecks.insert(number.toInt());
        return msgBoxes.prompts();
    }
    void Void(const QString& number) {
        window->qvcbol[102]->setListIndex(-1);
        // The blank after the number keeps a short number from matching a longer one: "10 " does
        // not match an item that starts with "101 ".
        for (int i = 0; i < window->qvcbol[102]->ListCount(); ++i)
            if (window->qvcbol[102]->List(i).startsWith(number + " "))
                window->qvcbol[102]->setListIndex(i);
        // Makes sure the intended check is on screen before it is voided. A failed ASSERT leaves
        // just this helper, so the calling step carries on and the invariant check after it still
        // runs. The voided number stays in timeSheetChecks.
        ASSERT_EQ(window->qvPayCheck->CheckNumber(), number);
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        window->qvcmd_click(105);
        ASSERT_TRUE(window->qvPayCheck->Void());
    }
    // A second copy of the program on the same data file.
    void Elsewhere(const QString& sql, const dao::Params& params = {}) {
        // A connection of its own to the same file, closed again at once. The change is in the
        // file while the open window still holds what it computed earlier, which is the situation
        // the payment has to notice.
        const dao::DatabasePtr other = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        other->Execute(sql, params);
        other->Close();
    }
    // The Work Journal as files of the layout before PaymentId have it, rows kept.
    void ToOlderLayout() {
        // The fixture and the program each hold a reference to this recordset. Both are let go
        // before the column is dropped, and both are set again below, so neither keeps working on
        // the former layout.
        workJournal.reset();
        modMain::grcsWorkJournal.reset();
        quorvtest::DropPaymentIds(*db);
        ASSERT_FALSE(db->TableDefs("Work Journal").HasField("PaymentId"));
        workJournal = db->OpenRecordset("Work Journal");
        modMain::grcsWorkJournal = workJournal;
    }
    // Closes the data file and opens it as the program does, its upgrades included.
    bool Reopen() {
        window.reset();
        // The window went first because it works on these recordsets. They and the database
        // reference are released before the store is closed, so the open that follows starts
        // afresh and goes through its upgrade steps.
        for (auto* rs : {&master, &assistants, &workJournal, &taxSettings, &paymentJournal})
            rs->reset();
        db.reset();
        modMain::CloseDataStore();
        // The result is kept rather than asserted, so callers decide. If the program's open leaves
        // no database, the file is opened directly, and the recordsets and the program's globals
        // are restored either way. Later steps can then still query the file after a failed open.
        const bool opened = modMain::OpenDataStore();
        db = modMain::gdbMain;
        if (!db)
            db = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        OpenRecordsets();
        modMain::grcsWorkJournal = workJournal;
        modMain::grcsPaymentJournal = paymentJournal;
        modMain::grcsMaster = master;
        modMain::grcsTaxSettings = taxSettings;
        modMain::grcsAssistants = assistants;
        return opened;
    }
    // The file as an older copy of the program left it: no PaymentId; or with it
    // but not yet looked at for the entries paid without one.
    void AsOlderFile() {
        window.reset();
        ToOlderLayout();
    }
    void AsUpgradedBefore(const QString& entriesWithoutCheck) {
        window.reset();
        // The column stays, but the chosen entries lose their check while keeping their paid mark.
        // The condition is raw SQL on the stored text, so a date in it must be written year first,
        // as in '2024-01-05'.
        db->Execute("UPDATE [Work Journal] SET [PaymentId] = NULL WHERE " + entriesWithoutCheck);
        db->Execute("PRAGMA user_version = 1");
    }
    // The check number each entry records, "-" for none, "unpaid" for an unpaid one; by time in.
    QStringList PaidBy() {
        QStringList paid;
        // In the older layout the join compares with NULL, which matches no row, so each paid
        // entry comes out as "-". The same query thus serves both layouts, and a step can compare
        // the state before and after an upgrade.
        const QString check = db->TableDefs("Work Journal").HasField("PaymentId") ? "w.[PaymentId]" : "NULL";
        for (auto rs = db->OpenRecordset("SELECT w.[PaidFor], p.[check_number] FROM [Work Journal] AS w LEFT JOIN "
                                         "[Payment Journal] AS p ON p.[id] = " + check + " ORDER BY w.[TimeInDate]",
                                         dao::dbOpenForwardOnly);
             !rs->IsEOF(); rs->MoveNext())
            paid << (!vb::CBool(rs->Get("PaidFor"))         ? QString("unpaid")
                     : rs->Get("check_number").isNull() ? QString("-")
                                                        : vb::TextOf(rs->Get("check_number")));
        return paid;
    }
    QStringList LogLines() {
        // Empty parts are skipped because the text after the last line break would otherwise count
        // as one more line. The tests compare the number of lines, so they remove the log before
        // the part they measure.
        return quorvtest::ReadFile(dataFolder() + "/err.log").split("\r\n", Qt::SkipEmptyParts);
    }
    // The program reads today from two places, the clock and a global text. Both are set together;
    // with one left behind, a check could be dated on one day and its period chosen by another.
    void SetToday(const QDate& day) {
        vb::SetClockForTests(QDateTime(day, QTime(10, 0)));
        modMain::gstrToday = vb::FormatDate(vb::Date::fromQDate(day), "m/d/yy");
    }
    // The query must name its count "n", because the value is read by that name from the first
    // row.
    long Count(const QString& sql) { return vb::CLng(db->OpenRecordset(sql, dao::dbOpenForwardOnly)->Get("n")); }
    // Entries in the unpaid list of the window. Tests use it beside the stored paid marks to see
    // that the screen agrees with the file.
    int Listed() { return window->qvlv[300]->ListItemsCount(); }
    // The taxes of the check the window computed.
    QString clsTransactionTaxes() const {
        // The text is a run of name|withheld|owed by the employer| groups. For $2,000 below both
        // wage bases it contains "Soc. Sec.|124|124|" and "FUTA|0|12|". With no transaction it is
        // empty, so a search in it fails without a crash.
        return window->clsTrans ? window->clsTrans->GetWithholdingsAndLiabilities() : QString();
    }

    // Runs a sequence's steps on three unpaid visits of Ann and no check, checking
    // after each step that every entry is paid once or listed unpaid.
    void RunFromThreeVisits(const Sequence& sequence) {
        // Payments and entries both go, so the hours expected are exact: 4 + 4 + 3 = 11 regular
        // and 1 overtime. The first two visits fall in the last period, the third in the current
        // one. The window is opened after the rows exist.
        db->Execute("DELETE FROM [Payment Journal]");
        db->Execute("DELETE FROM [Work Journal]");
        AddVisit("Ann", "1/8/24 9:00", 4, 0);
        AddVisit("Ann", "1/10/24 9:00", 4, 1);
        AddVisit("Ann", "1/16/24 9:00", 3, 0);
        // Sequences use the same check numbers again, so a 101 left from the one before would be
        // taken for a time sheet check of this one.
        timeSheetChecks.clear();
        OpenShown();
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(step.what);
            step.run();
            // Checked after each step, including those that merely compute or are refused, so the
            // first step that loses an hour or pays it twice is the one reported.
            EXPECT_EQ(quorvtest::payroll::TimeSheetPaymentFaults(timeSheetChecks), QStringList());
        }
        window->hide();
    }

    // Numbers of the checks whose hours came from the time sheet. Pay adds to it,
    // RunFromThreeVisits empties it, and the invariant uses it to tell those checks from checks of
    // typed hours.
    QSet<int> timeSheetChecks;
};

} // namespace

TEST_F(PayHours, EveryEntryIsPaidOnceOrListedAfterEveryStep) {
    const QString unpaidChanged = modProbDomainFinancial::TimeSheetChangedMessage();
    const std::vector<Sequence> sequences = {
        {"each preset",
         {{"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
          {"pay it", [this] { EXPECT_TRUE(Pay(true).last().startsWith("Confirm pay check.")); }},
          {"This Pay Period", [this] { Compute("This Pay Period", "102"); }},
          {"pay it", [this] { Pay(true); }},
          {"a visit today", [this] { AddVisit("Ann", "1/17/24 8:00", 2, 0); }},
          {"All To Pay Date: nothing of the last period is left",
           [this] {
               Compute("All To Pay Date", "103");
               // This preset reaches to the end of the last period, 1/12. Check 101 has paid 1/8
               // and 1/10, and today's visit lies later, so no hours remain although an unpaid
               // entry exists.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 0.0f);
           }},
          {"All Unpaid", [this] { Compute("All Unpaid", "104"); }},
          {"pay it",
           [this] {
               Pay(true);
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 2.0f);
               EXPECT_EQ(Listed(), 0);
           }}}},
        {"Manual with OK pays typed hours and marks nothing",
         {{"Manual 5 and 0", [this] { Manual("101", std::pair{QString("5"), QString("0")}); }},
          {"pay it",
           [this] {
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 5.0f);
               Pay(false);
               EXPECT_TRUE(window->qvPayCheck->Paid());
               // The typed 5 hours are paid without touching the three visits, so "All Unpaid"
               // next still finds them and pays them with check 102.
               EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaidFor] <> 0"), 0);
           }},
          {"All Unpaid then", [this] { Compute("All Unpaid", "102"); }},
          {"pay it", [this] { Pay(true); }}}},
        {"Manual with Cancel keeps and pays the time sheet's hours",
         {{"All Unpaid", [this] { Compute("All Unpaid", "101"); }},
          {"Manual, Cancel",
           [this] {
               Manual("101", std::nullopt);
               // Cancel must leave the computed check as it was, 4 + 4 + 3 hours. Had it cleared
               // the hours or cut the link to the entries, the payment below would not mark three
               // of them.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 11.0f);
           }},
          {"pay it",
           [this] {
               Pay(true);
               EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaidFor] <> 0"), 3);
           }},
          {"the same hours are not offered again",
           [this] {
               Compute("All Unpaid", "102");
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 0.0f);
               // With no unpaid entry the check is empty, and an empty check is refused. It does
               // not become a payment of zero.
               EXPECT_TRUE(Pay(true).last().startsWith("Unable to pay check."));
           }}}},
        {"supplemental pay",
         {{"All Unpaid with a bonus",
           [this] {
               Compute("All Unpaid", "101");
               Supplemental("Bonus", "25");
           }},
          {"pay it", [this] { Pay(true); }},
          {"None with a bonus",
           [this] {
               AddVisit("Ann", "1/17/24 8:00", 2, 0);
               Compute("None", "102");
               Supplemental("Bonus", "10");
           }},
          {"pay it",
           [this] {
               Pay(false);
               // The bonus check takes no hours, so the new visit of 1/17 must still be listed.
               // This is why Pay is told that the check is not from the time sheet.
               EXPECT_EQ(Listed(), 1);
           }}}},
        {"two checks the same day with overlapping periods",
         {{"a forgotten visit", [this] { AddVisit("Ann", "1/3/24 9:00", 4, 0); }},
          {"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
          {"pay it", [this] { Pay(true); }},
          {"All To Pay Date", [this] { Compute("All To Pay Date", "102"); }},
          {"pay it", [this] {
               // The periods overlap, but 101 has already paid 1/8 and 1/10. What is left up to
               // 1/12 is the forgotten visit of 1/3 with its 4 hours.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 4.0f);
               Pay(true);
           }},
          {"void the first",
           [this] {
               Void("101");
               // Voiding 101 frees its own two entries. The 1/3 entry stays paid, since it belongs
               // to 102, although both checks carry the same date and 102's period also covers 1/8
               // and 1/10.
               EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaidFor] <> 0"), 1);
           }},
          {"All Unpaid pays its entries again", [this] { Compute("All Unpaid", "103"); }},
          {"pay it",
           [this] {
               // The two freed visits and the one of 1/16: 4 + 4 + 3. A total of 15 would mean
               // that the entry of 102 had been freed as well.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 11.0f);
               Pay(true);
           }}}},
        {"entries changed by a second copy between computing and paying",
         {{"All Unpaid", [this] { Compute("All Unpaid", "101"); }},
          {"the other copy adds a visit",
           [this] {
               // Written past the open window, which still shows 11 hours. The next payment has to
               // compare the file with what it computed, or it would pay 11 hours while 15 stand
               // unpaid.
               Elsewhere("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor) "
                           "VALUES ('Ann', ?, ?, ?, ?, ?)",
                           {vb::DateValue("1/12/24"), vb::DateValue("1/12/24 9:00"), Dollars(4), Dollars(0), false});
           }},
          {"paying posts nothing and shows the check anew",
           [this, unpaidChanged] {
               EXPECT_EQ(Pay(true).last(), unpaidChanged);
               EXPECT_FALSE(window->qvPayCheck->Paid());
               // The refusal also computes the check again: 11 + 4 = 15 hours. The user sees the
               // new figure before anything is paid, and no payment row has been written.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 15.0f);
               EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal]"), 0);
           }},
          {"the other copy changes the hours of a visit",
           [this] {
               Elsewhere("UPDATE [Work Journal] SET RegHours = ? WHERE [TimeInDate] = ?",
                           {Dollars(1), vb::DateValue("1/12/24 9:00")});
           }},
          {"refused again", [this, unpaidChanged] { EXPECT_EQ(Pay(true).last(), unpaidChanged); }},
          {"paid as shown",
           [this] {
               // The visit went from 4 hours to 1, so 15 became 12. Changed hours count as a
               // change just as an added entry does, and this time nothing has moved since the
               // check was shown, so it is paid.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 12.0f);
               EXPECT_TRUE(Pay(true).last().startsWith("Confirm pay check."));
               EXPECT_TRUE(window->qvPayCheck->Paid());
           }}}},
        {"void and pay again",
         {{"All Unpaid", [this] { Compute("All Unpaid", "101"); }},
          {"pay it", [this] { Pay(true); }},
          {"void it", [this] { Void("101"); }},
          {"All Unpaid", [this] { Compute("All Unpaid", "102"); }},
          {"pay it", [this] { Pay(true); }},
          {"void that too", [this] { Void("102"); }}}},
        {"an older data file with paid entries",
         {{"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
          {"pay it", [this] { Pay(true); }},
          {"the file as an older copy left it, opened again",
           [this] {
               window.reset();
               ToOlderLayout();
               // Calls the upgrade itself instead of reopening the file. It has to work out from
               // the stored data that check 101 paid the visits of 1/8 and 1/10, and the count of
               // 2 confirms it.
               EXPECT_TRUE(modDataSchema::AddPaymentIds(*db));
               Requery();
               EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaymentId] = "
                                 "(SELECT [id] FROM [Payment Journal] WHERE [check_number] = 101)"),
                         2);
               OpenShown();
           }},
          {"This Pay Period", [this] { Compute("This Pay Period", "102"); }},
          {"pay it", [this] { Pay(true); }},
          {"void the older check", [this] { Void("101"); }},
          {"pay its hours again", [this] { Compute("All Unpaid", "103"); }},
          {"pay it",
           [this] {
               // Voiding 101 could free these 8 hours because the upgrade had recorded which
               // entries were its own. The visit of 1/16 stays with check 102.
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 8.0f);
               Pay(true);
           }}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Each sequence starts from the fixture's three unpaid visits of Ann.
        window.reset();
        RunFromThreeVisits(sequence);
    }
}

// Files an older copy of the program wrote: the entries it marked paid record no
// check. The open records the check of each (also in a file upgraded before, by
// what its entries hold), and the next void and check pay every hour once.
TEST_F(PayHours, AnOlderFilesPaidEntriesGetTheirChecksAtOpen) {
    // Two valid checks of one day with overlapping periods: 101 pays the 1/8 and
    // 1/10 visits, 102 a forgotten one of 1/3.
    const std::vector<Step> overlapping = {
        {"a forgotten visit", [this] { AddVisit("Ann", "1/3/24 9:00", 4, 0); }},
        {"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
        {"pay it", [this] { Pay(true); }},
        {"All To Pay Date", [this] { Compute("All To Pay Date", "102"); }},
        {"pay it the same day", [this] { Pay(true); }}};
    // Then 101 voided: its hours and the unpaid visit's are paid by 103.
    const std::vector<Step> payTheFirstAgain = {
        {"void the first", [this] { Void("101"); }},
        {"All Unpaid pays its entries again",
         [this] {
             Compute("All Unpaid", "103");
             EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 11.0f);
             EXPECT_FLOAT_EQ(window->qvPayCheck->OTHours(), 1.0f);
         }},
        {"pay it",
         [this] {
             Pay(true);
             // In order of time in: 1/3 stays with 102, while 1/8, 1/10 and 1/16 are now all with
             // 103. Check 101 no longer appears, so each hour has one valid check.
             EXPECT_EQ(PaidBy(), QStringList({"102", "103", "103", "103"}));
         }}};
    // Puts one way of opening the older file between the shared beginning and the shared ending.
    // The sequences built with it differ in that step alone and must end with the same entries
    // paid by the same checks.
    const auto around = [&](const Step& opened) {
        std::vector<Step> steps = overlapping;
        steps.push_back(opened);
        steps.insert(steps.end(), payTheFirstAgain.begin(), payTheFirstAgain.end());
        return steps;
    };
    const std::vector<Sequence> sequences = {
        {"two valid checks of one day with overlapping periods, upgraded at this open",
         around({"the file as an older copy left it, opened",
           [this] {
               AsOlderFile();
               EXPECT_EQ(PaidBy(), QStringList({"-", "-", "-", "unpaid"}));
               ASSERT_TRUE(Reopen());
               // The visit of 1/3 lies before 101's period, so it belongs to 102 and uses up its 4
               // hours. 1/8 and 1/10 lie in both periods, but together they make 8 regular hours
               // and 1 overtime, which is just what 101 paid.
               EXPECT_EQ(PaidBy(), QStringList({"102", "101", "101", "unpaid"}));
               const QStringList log = LogLines();
               ASSERT_EQ(log.size(), 3) << log.join("\n").toStdString();
               EXPECT_TRUE(log[0].endsWith(": paid by check 102.")) << log[0].toStdString();
               EXPECT_TRUE(log[1].contains("(1/8/2024, paid 1/17/2024): paid by check 101, the one division of the "
                                           "hours of checks 101, 102 that fits."))
                   << log[1].toStdString();
               OpenShown();
           }})},
        {"the same file upgraded before, its overlapping entries left without a check",
         {{"a forgotten visit", [this] { AddVisit("Ann", "1/3/24 9:00", 4, 0); }},
          {"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
          {"pay it", [this] { Pay(true); }},
          {"All To Pay Date", [this] { Compute("All To Pay Date", "102"); }},
          {"pay it the same day", [this] { Pay(true); }},
          {"the file as the earlier upgrade left it, opened",
           [this] {
               // Clears the check of 1/8 and 1/10 and leaves 102 on the 1/3 visit. The visit of
               // 1/16 also meets the condition, but it is unpaid and had none to lose.
               AsUpgradedBefore("[TimeInDate] > '2024-01-05'");
               EXPECT_EQ(PaidBy(), QStringList({"102", "-", "-", "unpaid"}));
               ASSERT_TRUE(Reopen());
               EXPECT_EQ(PaidBy(), QStringList({"102", "101", "101", "unpaid"}));
               // One line for each entry that was given its check. The visit of 1/3 still had its
               // own and is not logged.
               EXPECT_EQ(LogLines().size(), 2);
               // The next open finds nothing to look at.
               ASSERT_TRUE(Reopen());
               EXPECT_EQ(LogLines().size(), 2);
               // By the entries, not the file's mark: an entry that lost its check since is looked at again.
               db->Execute("UPDATE [Work Journal] SET [PaymentId] = NULL WHERE [TimeInDate] < '2024-01-05'");
               ASSERT_TRUE(Reopen());
               EXPECT_EQ(PaidBy(), QStringList({"102", "101", "101", "unpaid"}));
               EXPECT_EQ(LogLines().size(), 3);
               OpenShown();
           }},
          {"void the first", [this] { Void("101"); }},
          {"All Unpaid", [this] { Compute("All Unpaid", "103"); }},
          {"pay it",
           [this] {
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 11.0f);
               Pay(true);
           }}}},
        {"entries only a void check of their day covers",
         {{"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
          {"pay it", [this] { Pay(true); }},
          {"the next day",
           [this] {
               window.reset();
               SetToday(QDate(2024, 1, 18));
               OpenShown();
           }},
          {"This Pay Period", [this] { Compute("This Pay Period", "102"); }},
          {"pay it", [this] { Pay(true); }},
          {"the file as an older copy left it after voiding 101, opened",
           [this] {
               // The void mark is written by SQL because voiding through the window would also
               // free the entries. An older copy did not, and that leftover state is what the open
               // has to sort out.
               AsOlderFile();
               // The older void marked the check and left its entries paid.
               db->Execute("UPDATE [Payment Journal] SET [Void] = 1 WHERE [check_number] = 101");
               ASSERT_TRUE(Reopen());
               // Entries are matched with checks of the day they were paid. 1/8 and 1/10 were paid
               // on 1/17, where the one check is the void 101, so they become unpaid. 1/16 was
               // paid on 1/18 by the valid 102.
               EXPECT_EQ(PaidBy(), QStringList({"unpaid", "unpaid", "102"}));
               const QStringList log = LogLines();
               ASSERT_EQ(log.size(), 3) << log.join("\n").toStdString();
               EXPECT_TRUE(log[0].endsWith(": unpaid again, only void check 101 of that day covers it."))
                   << log[0].toStdString();
               OpenShown();
               EXPECT_EQ(Listed(), 2);
           }},
          {"void 102", [this] { Void("102"); }},
          {"All Unpaid", [this] { Compute("All Unpaid", "103"); }},
          {"pay it",
           [this] {
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 11.0f);
               Pay(true);
               EXPECT_EQ(PaidBy(), QStringList({"103", "103", "103"}));
           }}}},
        {"a void check of the day covers them, a valid check of that day does not",
         {{"Last Pay Period", [this] { Compute("Last Pay Period", "101"); }},
          {"pay it", [this] { Pay(true); }},
          {"This Pay Period", [this] { Compute("This Pay Period", "102"); }},
          {"pay it the same day", [this] { Pay(true); }},
          {"the file as an older copy left it after voiding 101, opened",
           [this] {
               AsOlderFile();
               db->Execute("UPDATE [Payment Journal] SET [Void] = 1 WHERE [check_number] = 101");
               ASSERT_TRUE(Reopen());
               // Check 102 is valid and of the same day, but its period, 1/13 to 1/19, does not
               // contain 1/8 or 1/10. Sharing the day is not enough to keep an entry paid.
               EXPECT_EQ(PaidBy(), QStringList({"unpaid", "unpaid", "102"}));
               OpenShown();
               EXPECT_EQ(Listed(), 2);
           }},
          {"All Unpaid offers their hours again",
           [this] {
               Compute("All Unpaid", "103");
               EXPECT_FLOAT_EQ(window->qvPayCheck->RegHours(), 8.0f);
               EXPECT_FLOAT_EQ(window->qvPayCheck->OTHours(), 1.0f);
           }},
          {"pay it",
           [this] {
               Pay(true);
               EXPECT_EQ(PaidBy(), QStringList({"103", "103", "102"}));
           }}}},
        {"a file marked as looked at, whose entries an older copy paid since",
         around({"the older copy's checks record no entry; opened",
                 [this] {
                     window.reset();
                     db->Execute("UPDATE [Work Journal] SET [PaymentId] = NULL");
                     // Shows that the file still counts as looked at although no entry records a
                     // check any more. The open must therefore go by the entries; going by the
                     // mark alone, it would leave all three without a check.
                     EXPECT_TRUE(modDataSchema::PaymentsRepaired(*db));
                     ASSERT_TRUE(Reopen());
                     EXPECT_EQ(PaidBy(), QStringList({"102", "101", "101", "unpaid"}));
                     EXPECT_EQ(LogLines().size(), 3);
                     OpenShown();
                 }})},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        window.reset();
        // A sequence that stopped while the file was in the older layout would leave it so for the
        // next one. Reopening brings the column back before new visits are added.
        if (!db->TableDefs("Work Journal").HasField("PaymentId"))
            Reopen();
        // One of the sequences moves the clock to 1/18. Set back here, "Last Pay Period" again
        // means 1/6 to 1/12.
        SetToday(QDate(2024, 1, 17));
        QFile::remove(dataFolder() + "/err.log");
        RunFromThreeVisits(sequence);
    }
}

// A December period paid in January near the wage bases: the check counts against the
// year it is paid in, however it was computed, and the year's statements agree with it.
TEST_F(PayHours, ADecemberPeriodPaidInJanuaryCountsInJanuarysYear) {
    SetTaxSetting("PayDates", "12/8/23|12/15/23|12/22/23|12/29/23|1/5/24|1/12/24|1/19/24|1/26/24|");
    const auto at = [](int year, int month, int day) {
        vb::SetClockForTests(QDateTime(QDate(year, month, day), QTime(10, 0)));
        modMain::gstrToday = vb::FormatDate(vb::Today(), "m/d/yy");
    };
    const auto taxes = [this] { return clsTransactionTaxes(); };
    const auto rows = [this] { return Count("SELECT Count(*) AS n FROM [Payment Journal]"); };
    const std::vector<Step> steps = {
        {"2023's wages, $132,000, by two checks of typed hours",
         [&] {
             at(2023, 12, 15);
             OpenShown();
             for (const char* number : {"201", "202"}) {
                 // 5,280 hours at $12.50 are $66,000, so the two checks together make the $132,000
                 // of 2023.
                 Manual(number, std::pair{QString("5280"), QString("0")});
                 EXPECT_TRUE(Pay(false).last().startsWith("Confirm pay check."));
                 EXPECT_TRUE(window->qvPayCheck->Paid());
             }
         }},
        {"a week of visits at the year's end, $2,000",
         [&] {
             AddVisit("Ann", "12/26/23 9:00", 80, 0);
             AddVisit("Ann", "12/28/23 9:00", 80, 0);
         }},
        {"Last Pay Period computed on 12/30/23 is capped by 2023's wages",
         [&] {
             at(2023, 12, 30);
             Compute("Last Pay Period", "203");
             EXPECT_EQ(vb::DateValue(Text(window->qvdt[100])), vb::DateValue("12/23/23"));
             // Two visits of 80 hours at $12.50.
             EXPECT_EQ(window->qvPayCheck->GrossPay(), Dollars(2000));
             // The Social Security base here is $132,900, and 2023's wages have used $132,000 of
             // it. The remaining $900 at 6.2% give 55.80 for each side. FUTA's base is long used
             // up, so it is 0.
             EXPECT_TRUE(taxes().contains("Soc. Sec.|55.8|55.8|")) << taxes().toStdString();
             EXPECT_TRUE(taxes().contains("FUTA|0|0|")) << taxes().toStdString();
         }},
        {"No to \"Confirm pay check.\" posts nothing",
         [&] {
             msgBoxes.clear();
             // The first No declines the copy of the time sheet; the second answers the
             // confirmation itself.
             msgBoxes.answer({vb::vbNo, vb::vbNo});
             window->qvcmd_click(102);
             EXPECT_TRUE(msgBoxes.prompts().last().startsWith("Confirm pay check."));
             EXPECT_FALSE(window->qvPayCheck->Paid());
             EXPECT_EQ(rows(), 2);
         }},
        {"paid on 1/2/24: refused and computed for 2024",
         [&] {
             at(2024, 1, 2);
             // The same check, now paid in January, falls under 2024, where Ann has no wages yet.
             // It is refused and computed again: $2,000 at 6.2% are 124, and at 0.6% are 12 for
             // FUTA, in place of December's 55.80 and 0.
             EXPECT_EQ(Pay(true).last(), *modProbDomainFinancial::ComputedAgainMessage(
                                             modProbDomainFinancial::PostOutcome::YearChanged));
             EXPECT_FALSE(window->qvPayCheck->Paid());
             EXPECT_EQ(rows(), 2);
             EXPECT_TRUE(taxes().contains("Soc. Sec.|124|124|")) << taxes().toStdString();
             EXPECT_TRUE(taxes().contains("FUTA|0|12|")) << taxes().toStdString();
         }},
        {"a payment whose marks fail half-way posts nothing",
         [&] {
             // Makes the marking of entries fail in the middle of a payment. If the payment row
             // were written outside the same transaction, it would stay behind and the count below
             // would be 3. A temporary trigger belongs to this connection and does not enter the
             // file.
             db->Execute("CREATE TEMP TRIGGER [fails] BEFORE UPDATE ON [Work Journal] "
                         "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
             EXPECT_EQ(Pay(true).last(), modProbDomainFinancial::PayFailedMessage());
             db->Execute("DROP TRIGGER [fails]");
             EXPECT_FALSE(window->qvPayCheck->Paid());
             EXPECT_EQ(rows(), 2);
         }},
        {"another copy posts a check of Ann and voids it: each refused as it was, and computed again",
         [&] {
             Elsewhere("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, "
                       "gross_regular, gross_overtime, gross_pay, net_pay, withholding_liability_data, eic_pay, Paid, "
                       "Void) VALUES (?, 'Ann', 89, ?, ?, ?, 0, ?, ?, 'Soc. Sec.|6.2|6.2|FUTA|0|0.6|', 0, 1, 0)",
                       {vb::Today(), vb::Today() - 6, vb::Today(), Dollars(100), Dollars(100), Dollars(100)});
             EXPECT_TRUE(Pay(true).last().contains("Another check of this assistant was posted after this one"));
             // The other copy's $100 plus this check's $2,000. After that check is voided the
             // total has to return to $2,000, so both posting and voiding must be noticed.
             EXPECT_EQ(window->qvPayCheck->GrossYTD(), Dollars(2100));
             Elsewhere("UPDATE [Payment Journal] SET [Void] = 1 WHERE [check_number] = 89");
             EXPECT_EQ(Pay(true).last(),
                       "Unable to pay check.\r\n\r\nAnother check of this assistant was voided after this one was "
                       "computed. The check has been computed again.\r\n\r\nReview the check and try again.\r\n");
             EXPECT_FALSE(window->qvPayCheck->Paid());
             EXPECT_EQ(window->qvPayCheck->GrossYTD(), Dollars(2000));
             EXPECT_TRUE(taxes().contains("Soc. Sec.|124|124|")) << taxes().toStdString();
             // The void row leaves again: the year's records below are as they were.
             Elsewhere("DELETE FROM [Payment Journal] WHERE [check_number] = 89");
             EXPECT_EQ(rows(), 2);
         }},
        {"another copy posts a check of Ann: refused and computed again",
         [&] {
             // This check, unlike number 89 above, stays in the file. The later totals count on
             // it: one more payment row, $100 of wages, $6.20 of Social Security for each side and
             // $0.60 of FUTA.
             Elsewhere("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, "
                       "gross_regular, gross_overtime, gross_pay, net_pay, withholding_liability_data, eic_pay, Paid, "
                       "Void) VALUES (?, 'Ann', 90, ?, ?, ?, 0, ?, ?, 'Soc. Sec.|6.2|6.2|FUTA|0|0.6|', 0, 1, 0)",
                       {vb::Today(), vb::Today() - 6, vb::Today(), Dollars(100), Dollars(100), Dollars(100)});
             EXPECT_EQ(Pay(true).last(), *modProbDomainFinancial::ComputedAgainMessage(
                                             modProbDomainFinancial::PostOutcome::YearToDateChanged));
             EXPECT_FALSE(window->qvPayCheck->Paid());
             EXPECT_EQ(rows(), 3);
             EXPECT_EQ(window->qvPayCheck->GrossYTD(), Dollars(2100));
         }},
        {"the year's checks cannot be read: the check is not computed, and is said so",
         [&] {
             // In SQLite a temporary view hides a table of the same name for this connection.
             // Reading the year's checks then finds none of the needed columns and fails, while
             // the real table is left as it is.
             db->Execute("CREATE TEMP VIEW [Payment Journal] AS SELECT 1 AS [nothing]");
             msgBoxes.clear();
             Compute("Last Pay Period", "203");
             const QStringList prompts = msgBoxes.prompts();
             // Dropped before anything is expected, since the counts below read the same name. The
             // prompts were copied beforehand.
             db->Execute("DROP VIEW temp.[Payment Journal]");
             Requery();
             EXPECT_TRUE(prompts.join("|").contains("Check not computed.")) << prompts.join("|").toStdString();
             EXPECT_TRUE(ReadFile(dataFolder() + "/err.log").contains("Unable to compute the check of Ann"));
             EXPECT_FALSE(window->clsTrans->IsComputed());
             EXPECT_TRUE(Pay(true).last().startsWith("Unable to pay check."));
             EXPECT_EQ(rows(), 3);
             // The payment just above was refused because the check was not computed, so it has to
             // be computed anew now that the records can be read.
             Compute("Last Pay Period", "203");
             EXPECT_TRUE(window->clsTrans->IsComputed());
         }},
        {"paid",
         [&] {
             EXPECT_TRUE(Pay(true).last().startsWith("Confirm pay check."));
             EXPECT_TRUE(window->qvPayCheck->Paid());
             // Checks 201 and 202 of 2023, 90 from the other copy, and 203.
             EXPECT_EQ(rows(), 4);
             EXPECT_EQ(Listed(), 3);  // January's visits
         }},
        {"2024's checks, Detailed statement, Schedule H and 941 agree",
         [&] {
             // By payment date 2024 holds check 203 and check 90. Social Security, both sides: 2 x
             // 124 + 2 x 6.20 = 260.40. FUTA: 12 + 0.60 = 12.60. The checks themselves and the
             // forms must give the same figures, and the $132,000 paid in 2023 must not be among
             // them.
             const QMap<QString, QString> figures = quorvtest::payroll::TaxFigures("Ann", "1/1/24", "12/31/24");
             for (const char* shown : {"Detailed Soc. Sec.", "Schedule H Soc. Sec.", "941 Soc. Sec."})
                 EXPECT_EQ(figures.value(shown).toStdString(), "$260.40") << shown;
             for (const char* shown : {"checks FUTA", "Detailed FUTA", "Schedule H FUTA"})
                 EXPECT_EQ(figures.value(shown).toStdString(), "$12.60") << shown;
             EXPECT_EQ(figures.value("checks Soc. Sec.").toStdString(), "$260.40");
         }},
    };
    // Here the wage base check joins the time sheet check after each step, so a tax computed
    // against the wrong year is reported where it arises.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        const QStringList faults =
            quorvtest::payroll::TimeSheetPaymentFaults(timeSheetChecks) + quorvtest::payroll::WageBaseFaults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

// An entry the open looked at and left paid with no check is not looked at again,
// nor logged, while it keeps its payment; paid again on another day, it is.
TEST_F(PayHours, AnEntryLeftPaidWithoutACheckIsLookedAtOnce) {
    db->Execute("DELETE FROM [Work Journal]");
    AddVisit("Ann", "1/8/24 9:00", 4, 0);
    AddVisit("Ann", "1/10/24 9:00", 4, 1);
    AddVisit("Ann", "1/16/24 9:00", 3, 0);
    OpenShown();
    // Pays the visits of 1/8 and 1/10 on 1/17. The visit of 1/16 stays unpaid until it is marked
    // by hand below.
    Compute("Last Pay Period", "101");
    Pay(true);
    window.reset();
    // What an older copy of the program did on the file after it was marked: its
    // check 101 records no entry, and it marked the 1/16 visit paid on a day of no check.
    db->Execute("UPDATE [Work Journal] SET [PaymentId] = NULL");
    db->Execute("UPDATE [Work Journal] SET [PaidFor] = 1, [PaymentDate] = ? WHERE [TimeInDate] = ?",
                {vb::DateValue("1/15/24"), vb::DateValue("1/16/24 9:00")});
    ASSERT_TRUE(modDataSchema::PaymentsRepaired(*db));
    QFile::remove(dataFolder() + "/err.log");
    // The log is not removed between the opens. The first writes three lines, and the count must
    // still be three after the second and third.
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(Reopen());
        EXPECT_EQ(PaidBy(), QStringList({"101", "101", "-"}));
        const QStringList log = LogLines();
        ASSERT_EQ(log.size(), 3) << log.join("\n").toStdString();
        EXPECT_EQ(log.filter(": paid by check 101.").size(), 2);
        EXPECT_EQ(log.filter(": left paid, no check recorded (no check of that day).").size(), 1);
    }
    // The older copy pays it again, on the day of check 101, which does not cover it.
    db->Execute("UPDATE [Work Journal] SET [PaymentDate] = ? WHERE [TimeInDate] = ?",
                {vb::DateValue("1/17/24"), vb::DateValue("1/16/24 9:00")});
    // Opened twice for one new line. The changed payment date makes the entry worth another look,
    // and the second open must remember that look as it did the first.
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(Reopen());
    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), 4) << log.join("\n").toStdString();
    EXPECT_TRUE(log[3].endsWith("(no valid check of that day covers it).")) << log[3].toStdString();
    // Unpaid by hand, it is no longer listed, and nothing is logged.
    db->Execute("UPDATE [Work Journal] SET [PaidFor] = 0 WHERE [TimeInDate] = ?", {vb::DateValue("1/16/24 9:00")});
    ASSERT_TRUE(Reopen());
    // The table remembers entries left paid without a check. Once the entry is unpaid its row must
    // go, or a later payment of it could be mistaken for the one already looked at.
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Unrecorded Payments]"), 0);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(LogLines().size(), 4);
    EXPECT_EQ(quorvtest::payroll::TimeSheetPaymentFaults({101}), QStringList());
}

// A check dated in another form the data layer reads counts in its year in the year
// to date and on the tax forms; a stored text that reads as no date is not read.
TEST_F(PayHours, ACheckDateInAnotherReadableFormCountsInItsYear) {
    // A payment date as it may stand in the file, and whether it can be read as a date. The
    // readable ones all mean 1/5/2024; in the day number 45296.375 the fraction is 9:00 in the
    // morning.
    struct Case {
        const char* what;
        vb::Variant stored;
        bool isDate;
    };
    const std::vector<Case> cases = {
        {"a date and time as typed", QString("1/5/2024 9:00 AM"), true},
        {"a short year", QString("1/5/24"), true},
        {"a day number", 45296.375, true},
        {"no date, though its letters fall in 2024", QString("2024-02-30"), false},
        {"no date: an hour out of range", QString("2024-01-05 25:00:00"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        db->Execute("DELETE FROM [Payment Journal]");
        db->Execute("DELETE FROM [Work Journal]");
        QFile::remove(dataFolder() + "/err.log");
        // $132,900 paid on 1/5/24: Ann's wages reach the Social Security base, past FUTA's.
        AddPostedCheck("Ann", "1/5/24", Dollars(132900), Dollars(120000), "Soc. Sec.|8239.8|8239.8|FUTA|0|42|");
        db->Execute("UPDATE [Payment Journal] SET [Date] = ?", {c.stored});
        AddVisit("Ann", "1/8/24 9:00", 4, 0);  // $50
        // The first open rewrites a readable date and logs it. The second must find nothing left
        // to rewrite, so the count stays at one; for a text that is no date it stays at none.
        for (int open = 0; open < 2; ++open) {
            ASSERT_TRUE(Reopen());
            // A stored text that is no date is also noted as a damaged value; that note is not the rewrite's.
            QStringList log = LogLines();
            log.removeIf([](const QString& line) { return line.contains("is not of its type."); });
            ASSERT_EQ(log.size(), c.isDate ? 1 : 0) << log.join("\n").toStdString();
            if (c.isDate)
                EXPECT_EQ(log[0], QString("Check 1 of Ann: its date \"%1\" rewritten as 1/5/2024.")
                                      .arg(c.stored.varType() == vb::vbDouble ? "45296.375" : c.stored.toString()));
        }
        OpenShown();
        msgBoxes.clear();
        Compute("Last Pay Period", "101");
        const QString taxes = clsTransactionTaxes();
        if (!c.isDate) {
            // A check of the payee whose date is no date may be of this year: the year to
            // date is not summed without it, and no check is computed or paid.
            ASSERT_EQ(msgBoxes.prompts().size(), 1);
            EXPECT_TRUE(msgBoxes.prompts()[0].startsWith("Unable to read pay records."));
            EXPECT_EQ(taxes, "");
            Pay(true);
            EXPECT_FALSE(window->qvPayCheck->Paid());
            // Just the check posted at the start is there, and the visit is still unpaid: the
            // refused payment left no trace in either table.
            EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal]"), 1);
            EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaidFor] = 1"), 0);
            continue;
        }
        // The earlier $132,900 count in 2024, so both bases are used up and the $50 of this check
        // are taxed with neither. Had the date been overlooked, this would show 3.10 of Social
        // Security for each side.
        EXPECT_TRUE(taxes.contains("Soc. Sec.|0|0|")) << taxes.toStdString();
        EXPECT_TRUE(taxes.contains("FUTA|0|0|")) << taxes.toStdString();
        EXPECT_TRUE(Pay(true).last().startsWith("Confirm pay check."));
        EXPECT_EQ(quorvtest::payroll::TimeSheetPaymentFaults({101}), QStringList());
        EXPECT_EQ(quorvtest::payroll::WageBaseFaults(), QStringList());
        const QMap<QString, QString> figures = quorvtest::payroll::TaxFigures("Ann", "1/1/24", "12/31/24");
        // The wages stop at the base: $132,900 and $50 were paid, but $132,900 are reported.
        EXPECT_EQ(figures.value("Schedule H Soc. Sec. wages").toStdString(), "$132,900.00");
        EXPECT_EQ(figures.value("941 Soc. Sec. wages").toStdString(), "$132,900.00");
    }

    // The dates are written in one transaction: a write that fails leaves every one as it was.
    window.reset();
    db->Execute("DELETE FROM [Payment Journal]");
    AddPostedCheck("Ann", "1/5/24", Dollars(100), Dollars(90), "Soc. Sec.|6.2|6.2|FUTA|0|0.6|");
    AddPostedCheck("Ann", "1/12/24", Dollars(100), Dollars(90), "Soc. Sec.|6.2|6.2|FUTA|0|0.6|");
    // Gives each check its own number and a readable date in a form that the open rewrites.
    db->Execute("UPDATE [Payment Journal] SET [check_number] = [id], [Date] = ?", {QString("1/12/2024")});
    // The trigger fails for the row with the highest id alone, so the other row can be written
    // first and must then be undone. It is not a temporary one, because Reopen closes this
    // connection and a temporary trigger would be gone by the time of the rewrite.
    db->Execute("CREATE TRIGGER [fails] BEFORE UPDATE ON [Payment Journal] WHEN NEW.[id] = "
                "(SELECT Max([id]) FROM [Payment Journal]) BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    QFile::remove(dataFolder() + "/err.log");
    ASSERT_TRUE(Reopen());
    // Both still hold the typed form, and the open itself succeeded: a rewrite that fails is
    // logged and does not keep the file from opening.
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal] WHERE [Date] = '1/12/2024'"), 2);
    EXPECT_TRUE(ReadFile(dataFolder() + "/err.log").contains("the disk is full"));
    db->Execute("DROP TRIGGER [fails]");
    QFile::remove(dataFolder() + "/err.log");
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal] WHERE [Date] = '2024-01-12 00:00:00'"), 2);
    EXPECT_EQ(LogLines().size(), 2);
}

// A value a check is computed from stored as a word (a rate, hours, a paid mark, a
// visit's day, an earlier check's amount, date or void mark) is said once as not
// read; the check is not computed with a 0 in its place and cannot be paid. Once
// the value is back, the check computes to the cent and is paid.
TEST_F(PayHours, AValueStoredAsAWordComputesNoCheckUntilItIsBack) {
    OpenShown();
    Compute("Current Pay Period", "100");
    // The visit of 1/16, 3 hours at $12.50. With this check paid there is an earlier payment to
    // damage, and 1/8 and 1/10 remain as the unpaid visits.
    ASSERT_EQ(window->qvPayCheck->GrossPay(), Cents(3750));
    Pay(true);
    ASSERT_TRUE(window->qvPayCheck->Paid());
    const auto rows = [this] { return Count("SELECT Count(*) AS n FROM [Payment Journal]"); };
    // Each row names one stored value the next check depends on and the rows to damage: Ann's
    // rates, her unpaid visits, or the earlier check 100.
    const struct {
        const char *table, *column, *where;
    } damaged[] = {
        {"Assistants", "regular_hourly_rate", "[name] = 'Ann'"},
        {"Assistants", "overtime_hourly_rate", "[name] = 'Ann'"},
        {"Work Journal", "RegHours", "[PaidFor] = 0"},
        {"Work Journal", "OTHours", "[PaidFor] = 0"},
        {"Work Journal", "PaidFor", "[PaidFor] = 0"},
        {"Work Journal", "TimeInDate", "[PaidFor] = 0"},
        {"Payment Journal", "Date", "[check_number] = 100"},
        {"Payment Journal", "Void", "[check_number] = 100"},
        {"Payment Journal", "Paid", "[check_number] = 100"},
        {"Payment Journal", "gross_pay", "[check_number] = 100"},
        {"Payment Journal", "eic_pay", "[check_number] = 100"},
        {"Payment Journal", "gross_regular", "[check_number] = 100"},
        {"Payment Journal", "gross_overtime", "[check_number] = 100"},
        {"Payment Journal", "net_pay", "[check_number] = 100"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(QString("%1.%2").arg(d.table, d.column).toStdString());
        const QString table = QString("[%1]").arg(d.table), column = QString("[%1]").arg(d.column);
        // The values are kept by row id because the condition may stop matching once the damage is
        // done: a paid mark that reads 'garbled' is no longer 0. Restoring by the same condition
        // would miss those rows.
        db->Execute("CREATE TEMP TABLE [Kept] AS SELECT rowid AS [at], " + column + " AS [v] FROM " + table +
                    " WHERE " + d.where);
        db->Execute("UPDATE " + table + " SET " + column + " = 'garbled' WHERE " + d.where);
        const auto words = [&] { return Count("SELECT Count(*) AS n FROM " + table + " WHERE " + column + " = 'garbled'"); };
        const long stored = words();
        // Guards against a condition that matches nothing, with which the case would pass without
        // having damaged anything.
        ASSERT_GT(stored, 0);
        msgBoxes.clear();
        Compute("Last Pay Period", "101");
        const QStringList said = msgBoxes.prompts();
        ASSERT_EQ(said.size(), 1) << said.join("\n").toStdString();
        EXPECT_TRUE(said[0].startsWith("Unable to read pay records.")) << said[0].toStdString();
        // The window must show an empty check. An amount or payee left from the computation before
        // would look like a check that could be paid.
        EXPECT_TRUE(window->qvPayCheck->GrossPay().isZero());
        EXPECT_TRUE(window->qvPayCheck->Payee().isEmpty());
        Pay(true);
        EXPECT_FALSE(window->qvPayCheck->Paid());
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaidFor] = 1"), 1);
        // Neither computing nor the refused payment may write over the damaged value, for instance
        // with a 0; it has to remain to be found and put right.
        EXPECT_EQ(words(), stored);
        db->Execute("UPDATE " + table + " SET " + column + " = (SELECT [v] FROM temp.[Kept] WHERE [at] = " + table +
                    ".rowid) WHERE rowid IN (SELECT [at] FROM temp.[Kept])");
        db->Execute("DROP TABLE temp.[Kept]");
        // Back, the next check computes from it: 8 hours at $12.50 and 1 at $18.75.
        msgBoxes.clear();
        Compute("Last Pay Period", "101");
        EXPECT_EQ(msgBoxes.prompts(), QStringList());
        // 8 x 12.50 + 18.75 = 118.75. Reaching the same cents after each case also shows that the
        // damage before it has been fully undone.
        EXPECT_EQ(window->qvPayCheck->GrossPay(), Cents(11875));
    }
    Pay(true);
    EXPECT_TRUE(window->qvPayCheck->Paid());
    EXPECT_EQ(rows(), 2);
    // One visit from check 100 and two from check 101, paid after the last case has been restored.
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaidFor] = 1"), 3);
    EXPECT_EQ(quorvtest::payroll::TimeSheetPaymentFaults({100, 101}), QStringList());
}
