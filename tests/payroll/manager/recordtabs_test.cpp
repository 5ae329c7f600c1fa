// The Payroll Manager's record tabs on a real data file: the journal and its
// viewer, the journal and statement pages, the time sheet tab's actions with
// the check they refresh, filing pages, and browsing the Financial documents.
#include "vbtest.h"
#include "controls/qvlist3.h"
#include "core/datafile.h"
#include "core/validation.h"
#include "payroll/manager/paymentmanagerfixture.h"

#include "documentcount.h"
#include "documents/doccommands.h"
#include "documents/docindex.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "core/textfiles.h"
#include "core/dataops.h"
#include "model/payroll/finstmnts.h"
#include "model/payroll/payrollrecords.h"
#include "model/payroll/timesheetlist.h"
#include "payroll/frmtransdetails.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/payrollforms.h"
#include "listcells.h"
#include "reportlisttest.h"

#include "buildpaths.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "textclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidgetItem>

using namespace modPaymentManager;

namespace {

class RecordTabs : public PaymentManagerFixture {
protected:
    void TearDown() override {
        modFileIO::SetFilePathAsker({});
        modProbDomainFinancial::TimeSheetEntryHooks().showEntry = {};
        PaymentManagerFixture::TearDown();
    }
    // A posted check paid on the day.
    void AddPaid(const QString& payee, const QString& day, bool isVoid = false) {
        AddPostedCheck(payee, day, Dollars(100), Dollars(80), kFederalList, vb::Currency(), isVoid);
    }
    // Journal rows as the tests list them; day and time as typed.
    struct JournalCheck {
        const char* day;
        const char* payee;
        int number;
        int64_t cents;
        bool isVoid;
    };
    template <size_t N> void InsertChecks(const JournalCheck (&checks)[N]) {
        for (const auto& c : checks)
            db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid, Void) "
                        "VALUES (?, ?, ?, ?, 1, ?)",
                        {vb::DateValue(c.day), c.payee, c.number, Cents(c.cents), c.isVoid});
    }
    QString Financial(const QString& name) const { return dataFolder() + "/Financial/" + name; }
    // Ann's time sheet of entries in and out at the times given, hours as typed (a
    // blank: Null); the fixture's three entries have no times.
    void AddTimedVisits() {
        const struct {
            const char* in;
            const char* out;
            const char* regular;
            const char* overtime;
        } visits[] = {{"1/11/24 22:15", "1/12/24 6:45", "8.5", ""},
                      {"1/12/24 7:05", "1/12/24 15:00", "", "7.9"},
                      {"1/14/24 12:00", "1/14/24 13:30", "1.25", "0.25"}};
        for (const auto& v : visits) {
            const auto hours = [](const char* h) { return *h ? vb::Variant(vb::Currency::parse(h).value()) : vb::Variant(); };
            db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, TimeOutDate, TimeOutTime, "
                        "RegHours, OTHours, PaidFor) VALUES ('Ann', ?, ?, ?, ?, ?, ?, ?, 0)",
                        {vb::DateValue(v.in).datePart(), vb::DateValue(v.in).datePart(), vb::DateValue(v.in),
                         vb::DateValue(v.out).datePart(), vb::DateValue(v.out), hours(v.regular), hours(v.overtime)});
        }
        Requery();
    }
    static QStringList Column(const QvLV3* lv, int column) {
        QStringList texts;
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            texts << lv->ListItem(i)->text(column);
        return texts;
    }
    static void Choose(QvCboList3* list, const QString& text) {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text)
                list->setListIndex(i);
    }
    void PutDocument(const QString& relative, const QString& type, const QString& text = "<p>page</p>") {
        ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/" + relative,
                                         modFileIO::GetDocumentMetaTags(type, "Ann", "1/5/2024") + "\r\n" + text));
    }
    // Every save-as question answered Cancel; the proposed names are kept.
    QStringList proposals;
    void RecordProposals() {
        modFileIO::SetFilePathAsker([this](const modFileIO::FilePathRequest& r) {
            proposals << r.proposedName;
            return modFileIO::FilePathAnswer{"Cancel", {}, {}, false};
        });
    }
};

} // namespace

TEST_F(RecordTabs, JournalListsAtLoadAndNarrowsByPayeeAndDays) {
    AddPaid("Ann", "1/5/24");
    AddPaid("Bob", "1/12/24", true);
    AddPaid("Ann", "12/29/23");
    frmMDIPaymentManager* w = Open();
    w->show();
    // The window lists this month after the load-time listing of every check.
    QvLV3* lv = w->qvlv[501];
    EXPECT_EQ(lv->ListItemsCount(), 2);
    EXPECT_EQ(w->FillTransactionJournal(lv, "", "", ""), 3);
    EXPECT_EQ(w->JournalSearchParams, "|||");
    EXPECT_EQ(Column(lv, 0), QStringList({"1/12/2024", "1/5/2024", "12/29/2023"}));
    EXPECT_EQ(Column(lv, 3), QStringList({"Bob", "Ann", "Ann"}));
    EXPECT_EQ(Column(lv, 4), QStringList({"Void", "", ""}));
    EXPECT_EQ(lv->ListIndex(), 1);
    EXPECT_TRUE(w->qvcmd[502]->isEnabled());

    // Blanks and case do not matter and are not kept; a one-day range holds that day.
    EXPECT_EQ(w->FillTransactionJournal(lv, "  ann ", " 1/5/24", "1/5/24 "), 1);
    EXPECT_EQ(w->JournalSearchParams, "ann|1/5/24|1/5/24|");
    EXPECT_EQ(w->FillTransactionJournal(lv, "Bob", "1/13/24", "1/31/24"), 0);
    EXPECT_FALSE(w->qvcmd[502]->isEnabled());
    EXPECT_EQ(lv->ListIndex(), -1);
    // A range that cannot be read leaves list and search as they were.
    EXPECT_EQ(w->FillTransactionJournal(lv, "Ann", "someday", "1/31/24"), 0);
    EXPECT_EQ(w->JournalSearchParams, "Bob|1/13/24|1/31/24|");

    // No selection: the warning and no viewer.
    w->qvcmd_click(2);
    w->ShowTransactionDetails(lv);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid transaction selection."));
    EXPECT_TRUE(modalDialogs.isEmpty());
}

// Each period pair of the manager typed as a person types it: the tab's button
// clicked, a click on a part of each box, the date typed, Tab. What the tab then
// uses is the period typed: the check computed for it (its hours and period),
// the journal listed, the statement drawn. A day the month lacks is refused with
// the box put back and the tab as it was; an end before the start takes the
// start's day.
TEST_F(RecordTabs, ThePeriodTypedIsThePeriodEachTabUses) {
    AddPaid("Ann", "12/29/23");
    AddPaid("Ann", "1/5/24");
    AddPaid("Ann", "1/12/24");
    frmMDIPaymentManager* w = Open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    const auto day = [](const QvDT3* box) { return vb::FormatDate(vb::CDate(box->Value()), "m/d/yyyy"); };
    struct Pane {
        int button, start, end;
        const char* period;  // typed into start and end, then the end's day retyped "11"
        std::function<QString()> used;  // what the tab shows of the period
        const char* usedFirst;
        const char* usedThen;
        const char* endBefore;  // the message of an end before the start
    };
    const Pane panes[] = {
        {1, 100, 101, "1/9/24|1/16/2024",
         [&] {
             return w->qvPayCheck->PeriodStartDate() + "-" + w->qvPayCheck->PeriodEndDate() + " " +
                    QString::number(w->qvPayCheck->RegHours()) + "+" + QString::number(w->qvPayCheck->OTHours());
         },
         "1/9/2024-1/16/2024 7+1", "1/9/2024-1/11/2024 4+1", "Invalid pay period."},
        {2, 500, 501, "1/1/24|1/31/2024", [&] { return Column(w->qvlv[501], 0).join(","); }, "1/12/2024,1/5/2024",
         "1/5/2024", "Invalid date selection."},
        {3, 200, 201, "1/1/24|1/31/2024",
         [&] {
             const QStringList p = w->StatementSearchParams.split('|');
             return vb::FormatDate(vb::DateValue(p.value(2)), "m/d/yyyy") + "-" +
                    vb::FormatDate(vb::DateValue(p.value(3)), "m/d/yyyy") + " " +
                    (quorvtest::ListText(*w->qvlv[200]).contains("200.00") ? "200" : "") +
                    (quorvtest::ListText(*w->qvlv[200]).contains("100.00") ? "100" : "");
         },
         "1/1/2024-1/31/2024 200", "1/1/2024-1/11/2024 100", "Invalid date selection."},
    };
    for (const Pane& p : panes) {
        SCOPED_TRACE(p.button);
        QTest::mouseClick(w->qvcmd[p.button], Qt::LeftButton, {}, w->qvcmd[p.button]->rect().center());
        QApplication::processEvents();
        if (p.button == 1)
            Choose(w->qvcbol[101], "All Unpaid");
        QvDT3* start = w->qvdt[p.start];
        QvDT3* end = w->qvdt[p.end];
        ASSERT_TRUE(start->isVisible());
        const QStringList period = QString(p.period).split('|');
        msgBoxes.clear();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(end, 0, period[1]));
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(start, 1, period[0]));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(p.used(), p.usedFirst);
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(end, 1, "11"));
        EXPECT_EQ(p.used(), p.usedThen);
        // Refused as typed: the box and the tab as they were.
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(end, 1, "32"));
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid date.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(day(end), "1/11/2024") << "the box is put back";
        EXPECT_EQ(p.used(), p.usedThen);
        // An end before the start: said, and the end takes the start's day.
        msgBoxes.clear();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(end, 2, "2023"));
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(p.endBefore)) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(day(end), day(start));
    }
}

// The Docs tab's month typed as a person types it, with the search by type and
// month chosen by the mouse: the documents listed are those of the month typed
// ("24" as 2024, a number in the month's part as that month). A month that is
// none is refused with the box put back and the list as it was.
TEST_F(RecordTabs, TheDocumentMonthTypedIsTheMonthListed) {
    for (const auto& [name, type, day] : {std::tuple{"dec", "ts", "12/10/2023"}, std::tuple{"jan", "ts", "1/5/2024"},
                                          std::tuple{"feb", "tj", "2/3/2024"}})
        ASSERT_TRUE(quorvtest::WriteFile(Financial(QString(name) + ".htm"),
                                         modFileIO::GetDocumentMetaTags(type, "Ann", day) + "\r\n<p>page</p>"));
    frmMDIPaymentManager* w = Open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton, {}, w->qvcmd[4]->rect().center());
    QAbstractButton* byType = w->qvopt[401]->InnerButton();
    QTest::mouseClick(byType, Qt::LeftButton, {}, byType->rect().center());
    QApplication::processEvents();
    Choose(w->qvcbol[400], "All Types");
    QvDT3* month = w->qvdt[400];
    ASSERT_TRUE(month->isVisible() && month->isEnabled());
    const auto listed = [&] { return Column(w->qvlv[400], 0).join(','); };
    quorvtest::ExpectMonthsTyped(month, msgBoxes, listed,
                                 {{0, "December 2023", "dec", false},
                                  {1, "24", "", false},
                                  {0, "1", "jan", false},
                                  {0, "Smarch", "jan", true},
                                  {0, "Feb 24", "feb", false}});
    EXPECT_EQ(month->Picker()->date().month(), 2);
    EXPECT_EQ(month->Picker()->date().year(), 2024);
}

// A journal whose query the data file refuses is said so; the list and the
// last search stay as they were, and the next search lists again.
TEST_F(RecordTabs, AJournalThatCannotBeListedIsSaidSo) {
    AddPaid("Ann", "1/12/24");
    AddPaid("Bob", "1/5/24");
    frmMDIPaymentManager* w = Open();
    w->show();
    QvLV3* lv = w->qvlv[501];
    ASSERT_EQ(w->FillTransactionJournal(lv, "", "", ""), 2);
    msgBoxes.clear();
    modMain::gdbMain->Execute("ALTER TABLE [Payment Journal] RENAME TO [Payment Journal Aside]");
    // Through the payee chooser, as the user asks for it.
    Choose(w->qvcbol[500], "Ann");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read transaction journal.\r\n\r\nThe checks could not be read from   \r\n"
                                  "your records.\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
    EXPECT_EQ(Column(lv, 3), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(w->JournalSearchParams, "|||");
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains("model/payroll/payrollrecords.cpp"));
    // The listed check's details: said unreadable, not "no longer in the journal", and no viewer opens.
    msgBoxes.clear();
    lv->setListIndex(1);
    w->ShowTransactionDetails(lv);
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read pay check.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_TRUE(modalDialogs.isEmpty());

    // Readable again: the next search lists and says nothing, and the details show.
    msgBoxes.clear();
    modMain::gdbMain->Execute("ALTER TABLE [Payment Journal Aside] RENAME TO [Payment Journal]");
    EXPECT_EQ(w->FillTransactionJournal(lv, "Ann", "", ""), 1);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(w->JournalSearchParams, "Ann|||");
    QString payee;
    onModal([&](QDialog* d) {
        if (auto* viewer = qobject_cast<frmTransDetails*>(d))
            payee = viewer->qvPayCheck->Payee();
        return int(QDialog::Accepted);
    });
    w->ShowTransactionDetails(lv);
    EXPECT_EQ(payee, "Ann");
    EXPECT_TRUE(msgBoxes.empty());
}

// A statement whose figures cannot be read is said once; the list stays empty,
// never the statement shown before nor one of $0.00, and no page is written or
// saved: the earlier page stays. Readable again, the statement comes back.
TEST_F(RecordTabs, AStatementThatCannotBeReadIsSaidAndWritesNoPage) {
    AddPaid("Ann", "1/5/24");
    frmMDIPaymentManager* w = Open();
    w->show();
    Choose(w->qvcbol[200], "Summary");
    const int rows = w->qvlv[200]->ListItemsCount();
    ASSERT_GT(rows, 3);
    w->qvcmd_click(203);
    const QString page = quorvtest::ReadFile(Financial("FinancialStatement.htm"));
    ASSERT_TRUE(page.contains("SUMMARY STATEMENT"));
    msgBoxes.clear();

    modMain::gdbMain->Execute("ALTER TABLE [Payment Journal] RENAME TO [Payment Journal Aside]");
    Choose(w->qvcbol[200], "Detailed");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read statement.\r\n\r\nThe figures of the statement could not   \r\n"
                                  "be read from your records.\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 0);
    msgBoxes.clear();
    w->qvcmd_click(203);
    RecordProposals();
    w->SaveStatementAsWebPage();
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to create web page."));
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Unable to create web page."));
    EXPECT_TRUE(proposals.isEmpty());
    EXPECT_EQ(quorvtest::ReadFile(Financial("FinancialStatement.htm")), page);

    msgBoxes.clear();
    modMain::gdbMain->Execute("ALTER TABLE [Payment Journal Aside] RENAME TO [Payment Journal]");
    Choose(w->qvcbol[200], "Summary");
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), rows);
    EXPECT_TRUE(msgBoxes.empty());
    w->qvcmd_click(203);
    EXPECT_TRUE(quorvtest::ReadFile(Financial("FinancialStatement.htm")).contains("SUMMARY STATEMENT"));
}

// The statement list and its page, as they are written byte for byte.
TEST_F(RecordTabs, StatementListAndPageAreWrittenByteForByte) {
    AddPaid("Ann", "1/5/24");
    AddPaid("O'Brien <Bo>", "1/12/24", true);
    frmMDIPaymentManager* w = Open();
    Choose(w->qvcbol[200], "Summary");
    ASSERT_GT(w->qvlv[200]->ListItemsCount(), 3);
    EXPECT_TRUE(quorvtest::SameAsFile(quorvtest::ListText(*w->qvlv[200]) +
                                          w->BuildStatementHtml("fs", "All Assistants", "1/17/2024 10:00:00 AM"),
                                      QUORV_SOURCE_DIR "/tests/payroll/manager/financialstatement.htm"));
    EXPECT_TRUE(msgBoxes.empty());
}

// The statement reached as a person does (its pane button clicked, a type chosen
// by a key): while the focus is outside the list, its selected title row shows its
// text, and every figure stands at the right of the Amount column; a click on a row
// highlights it, and the title shows again once the focus leaves.
TEST_F(RecordTabs, TheStatementsTitleShowsAndItsAmountsStandRight) {
    AddPaid("Ann", "1/5/24");
    AddPaid("Bob", "1/12/24");
    frmMDIPaymentManager* w = OpenActiveOnPane(3);
    ASSERT_NE(w, nullptr);
    QvLV3* statement = w->qvlv[200];
    QTreeWidget* view = statement->InnerView();
    const auto expectShown = [&](const std::string& when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        ASSERT_FALSE(view->hasFocus());
        ASSERT_GT(statement->ListItemsCount(), 3);
        const int selected = statement->ListIndex();
        ASSERT_GE(selected, 1);
        const quorvtest::CellInk shown = quorvtest::TextInCell(*statement, selected, 1);
        EXPECT_GT(shown.pixels, 15) << statement->ListItem(selected)->text(0).toStdString() << ": "
                                    << shown.describe();
        EXPECT_EQ(shown.highlight, 0) << shown.describe();
        int amounts = 0;
        for (int row = 1; row <= statement->ListItemsCount(); ++row) {
            QTreeWidgetItem* item = statement->ListItem(row);
            if (!item->text(1).startsWith('$') || !view->viewport()->rect().contains(view->visualItemRect(item)))
                continue;
            ++amounts;
            const quorvtest::CellInk figure = quorvtest::TextInCell(*statement, row, 2);
            EXPECT_LT(figure.right, 8) << statement->ListItem(row)->text(1).toStdString() << ": "
                                       << figure.describe();
            EXPECT_GT(figure.left, figure.right + 10) << figure.describe();
        }
        EXPECT_GT(amounts, 0);
    };
    const QString first = Chosen(w->qvcbol[200]);
    EXPECT_EQ(statement->ListIndex(), 1) << "the title row is selected";
    expectShown("the statement at load: " + first.toStdString());

    QComboBox* types = w->qvcbol[200]->InnerBox();
    types->setFocus(Qt::TabFocusReason);
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_NE(Chosen(w->qvcbol[200]), first);
    EXPECT_EQ(statement->ListIndex(), 1);
    expectShown("another type: " + Chosen(w->qvcbol[200]).toStdString());

    // A click on a row: it is highlighted with its text; Tab out of the list, the
    // row shows as the others.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(statement->ListItem(2)).center());
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    ASSERT_EQ(statement->ListIndex(), 2);
    const quorvtest::CellInk chosen =
        quorvtest::InkInCell(*statement, 2, 1, view->palette().color(QPalette::Active, QPalette::HighlightedText),
                             view->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_GT(chosen.highlight, 100) << chosen.describe();
    EXPECT_GT(chosen.pixels, 15) << chosen.describe();
    QTest::keyClick(view, Qt::Key_Tab);
    expectShown("Tab out of the list");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
}

TEST_F(RecordTabs, DetailsOpenTheSelectedCheckOrSayItIsGone) {
    AddPaid("Ann", "1/5/24");
    AddPaid("Bob", "1/12/24");
    frmMDIPaymentManager* w = Open();
    QvLV3* lv = w->qvlv[501];
    lv->setListIndex(2);
    const QString key = QvLV3::ItemKey(lv->SelectedItem());
    ASSERT_TRUE(key.startsWith("'"));
    QString payee;
    onModal([&](QDialog* d) {
        if (auto* viewer = qobject_cast<frmTransDetails*>(d))
            payee = viewer->qvPayCheck->Payee();
        return QDialog::Accepted;
    });
    w->qvcmd_click(502);
    EXPECT_EQ(payee, "Ann");

    db->Execute("DELETE FROM [Payment Journal] WHERE id = ?", {key.mid(1).toInt()});
    w->ShowTransactionDetails(lv);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to display check.\r\n\r\nThe transaction was not found.\r\n\r\n");
    EXPECT_EQ(modalDialogs.size(), 1);
}

TEST_F(RecordTabs, JournalAndStatementPagesAreWrittenAndShown) {
    AddPaid("Ann", "1/5/24");
    AddPaid("Bob", "1/12/24");
    frmMDIPaymentManager* w = Open();
    Choose(w->qvcbol[500], "Ann");
    EXPECT_EQ(w->qvlv[501]->ListItemsCount(), 1);
    w->qvcmd_click(500);
    const QString journal = quorvtest::ReadFile(Financial("TransactionJournal.htm"));
    EXPECT_TRUE(journal.contains("<h1>TRANSACTION JOURNAL<br><span class=subtext>Ann<br>1/1/24 to 1/31/24</span></h1>"))
        << journal.toStdString();
    EXPECT_TRUE(journal.contains("<td class=col4>Ann</td>"));
    EXPECT_FALSE(journal.contains("Bob"));
    EXPECT_FALSE(shellCalls.empty());

    w->qvcmd_click(203);
    const QString statement = quorvtest::ReadFile(Financial("FinancialStatement.htm"));
    EXPECT_TRUE(statement.contains("<h1>SUMMARY STATEMENT<span class=subtext><br>1/1/2024 TO 1/31/2024</span></h1>"))
        << statement.toStdString();
    // The statement's own title row is left for the heading.
    const QString table = statement.section("</th></tr>", 1);
    ASSERT_GT(w->qvlv[200]->ListItemsCount(), 3);
    const QString title = w->qvlv[200]->ListItem(1)->text(0).toHtmlEscaped().replace(" ", "&nbsp;");
    ASSERT_FALSE(title.isEmpty());
    EXPECT_FALSE(table.contains(title)) << table.toStdString();
    EXPECT_TRUE(table.startsWith("\r\n\r\n<tr class=\"e\">")) << table.toStdString();
    EXPECT_TRUE(msgBoxes.empty());
}

// The Transaction Journal page byte for byte (tests/payroll/manager/transactionjournal.htm):
// as listed, then in the list's order after each column is sorted one way and
// the other (ties, blanks, a void check, a name to escape).
TEST_F(RecordTabs, JournalPageIsWrittenInTheListedOrderByteForByte) {
    const JournalCheck checks[] = {{"1/5/24", "Ann", 102, 8000, false},    {"1/12/24", "Bob", 17, 123456, true},
                  {"1/12/24", "Ann", 103, 8000, false},   {"1/3/24", "O'Brien <Bo>", 9, 5, false},
                  {"1/16/24 15:30", "Bob", 16, 99999, false}, {"1/9/24", "ann", 1000, 123456, true}};
    InsertChecks(checks);
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, Paid) VALUES (?, 'Cy', 1)", {vb::DateValue("1/9/24")});
    frmMDIPaymentManager* w = Open();
    ASSERT_EQ(w->qvlv[501]->ListItemsCount(), 7);
    const QString date = "1/17/2024 10:00:00 AM";
    QString pages = w->BuildTransactionJournalHtml("tj", "All Assistants", date);
    for (int column = 1; column <= 5; ++column)
        for (int turn = 1; turn <= 2; ++turn) {
            w->qvlv_ColumnClick(501, column);
            pages += QString("\r\n==== column %1, click %2\r\n").arg(column).arg(turn) +
                     w->BuildTransactionJournalHtml("tj", "All Assistants", date).section("<table", 1);
        }
    const QString expected = QStringLiteral(QUORV_SOURCE_DIR "/tests/payroll/manager/transactionjournal.htm");
    const QString actual = quorvtest::RunOutputPath("transactionjournal.actual.htm");
    const bool same = pages.toUtf8() == quorvtest::ReadBytes(expected);
    if (!same)
        quorvtest::WriteFile(actual, pages);
    EXPECT_TRUE(same) << "the page differs from " << expected.toStdString() << "; written to " << actual.toStdString();
    EXPECT_TRUE(msgBoxes.empty());
}

// The journal's list, its page and its sorting are made from one column table:
// column by column, the list's heading, width and alignment, the page's heading
// cell and cell style, and the order a click on the heading gives follow the
// table's entry, and after every sort the page's rows are the list's rows.
TEST_F(RecordTabs, TheJournalListPageAndSortingFollowTheOneColumnTable) {
    const JournalCheck checks[] = {{"1/5/24", "Bob", 102, 8000, false},
                  {"1/12/24 9:00", "ann", 17, 123456, true},
                  {"1/3/24", "Ann", 9, 99999, false},
                  {"1/9/24", "Cy", 1000, 5, true}};
    InsertChecks(checks);
    frmMDIPaymentManager* w = Open();
    QvLV3* lv = w->qvlv[501];
    ASSERT_EQ(w->FillTransactionJournal(lv, "", "", ""), 4);
    const modReports::Columns& columns = modPayrollRecords::TransactionJournalColumns();
    ASSERT_EQ(lv->ColumnCount(), columns.size());
    const auto page = [w] { return w->BuildTransactionJournalHtml("tj", "All Assistants", "1/17/2024"); };
    const QString first = page();
    const QTreeWidgetItem* header = lv->InnerView()->headerItem();
    QString headingRow = "<tr>";
    for (int i = 0; i < columns.size(); ++i) {
        const modReports::Column& c = columns[i];
        SCOPED_TRACE(c.heading.toStdString());
        EXPECT_EQ(header->text(i), c.heading);
        EXPECT_EQ(lv->WidthFractions()[size_t(i)], c.listWidth);
        const Qt::Alignment listed = Qt::Alignment(header->textAlignment(i)) & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(listed, i == 0                             ? Qt::AlignLeft
                          : c.listAlign == modReports::Align::Right ? Qt::AlignRight
                          : c.listAlign == modReports::Align::Centre ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft);
        headingRow += (c.pageAttributes.isEmpty() ? QString("<th>") : "<th " + c.pageAttributes + ">") + c.heading + "</th>";
        const QString rule = QString("table.paymentjournal td.col%1{").arg(i + 1);
        switch (c.pageAlign) {
        case modReports::Align::Left: EXPECT_FALSE(first.contains(rule)); break;
        case modReports::Align::Right: EXPECT_TRUE(first.contains(rule + "text-align:right;}")); break;
        case modReports::Align::Centre: EXPECT_TRUE(first.contains(rule + "text-align:center;}")); break;
        }

        // A click on the heading sorts by the column's kind, one way and then the other.
        for (const bool descending : {true, false}) {
            w->qvlv_ColumnClick(501, i + 1);
            const QStringList texts = Column(lv, i);
            for (int k = 1; k < texts.size(); ++k) {
                const int order = c.sort == modReports::SortKind::Date     ? modDataOps::CompareDateTexts(texts[k - 1], texts[k])
                                  : c.sort == modReports::SortKind::Number ? modDataOps::CompareNumberTexts(texts[k - 1], texts[k])
                                                                           : texts[k - 1].compare(texts[k]);
                EXPECT_TRUE(descending ? order >= 0 : order <= 0) << texts.join("|").toStdString();
            }
            EXPECT_TRUE(page().contains("</tr>\r\n" + lv->OutputHTMLTableRows(true) + "</table>"));
        }
    }
    EXPECT_TRUE(first.contains("<table class=paymentjournal cellspacing=0>\r\n" + headingRow + "</tr>\r\n<tr>"))
        << first.toStdString();
    // Checks equal in Void keep the order they had: the first click on Void ordered
    // them by Payee, the heading sorted before, the same way (down); the second
    // turns only Void round.
    EXPECT_EQ(Column(lv, 4), QStringList({"", "", "Void", "Void"}));
    EXPECT_EQ(Column(lv, 3), QStringList({"Bob", "Ann", "ann", "Cy"}));
    EXPECT_TRUE(msgBoxes.empty());
}

// The time sheet tab's list at load and after each heading click, one way and
// the other, with the page of each order, as they are written byte for byte.
TEST_F(RecordTabs, TimeSheetListSortingAndPageAreWrittenByteForByte) {
    AddTimedVisits();
    frmMDIPaymentManager* w = Open();
    QvLV3* lv = w->qvlv[300];
    ASSERT_EQ(lv->ListItemsCount(), 6);
    const QString text =
        quorvtest::ListTextAtEachColumnClick(*lv, [lv] { return modProbDomainFinancial::TimeSheetPage("ts", "Ann", lv); });
    EXPECT_TRUE(quorvtest::SameAsFile(text, QUORV_SOURCE_DIR "/tests/payroll/manager/timesheet.htm"));
    EXPECT_TRUE(msgBoxes.empty());
}

// The statement and the time sheet tab are made from a column table each, as
// the journal is: their lists, their pages and the time sheet's sorting.
TEST_F(RecordTabs, TheStatementAndTimeSheetListsPagesAndSortingFollowTheirColumnTables) {
    AddPaid("Ann", "1/5/24");
    AddTimedVisits();
    frmMDIPaymentManager* w = Open();
    Choose(w->qvcbol[200], "Summary");
    const auto statement = [w] { return w->BuildStatementHtml("fs", "All Assistants", "1/17/2024"); };
    const quorvtest::ReportListCase cases[] = {
        // The statement does not sort; its lines are the statement's own.
        {"statement", w->qvlv[200], modFinStmnts::StatementColumns(), "financialstatement", statement, {}},
        {"time sheet", w->qvlv[300], modProbDomainFinancial::TimeSheetColumns(), "timesheet",
         [w] { return modProbDomainFinancial::TimeSheetPage("ts", "Ann", w->qvlv[300]); },
         [w](int column) { w->qvlv_ColumnClick(300, column); }},
    };
    for (const auto& c : cases)
        quorvtest::ExpectFollowsColumns(c);
    // The statement's cell rules come before its own rule that leaves the rows unshaded.
    const QString page = statement();
    EXPECT_LT(page.indexOf("table.financialstatement td.col2{"), page.indexOf("table.financialstatement tr.e td{"));
    // A time sheet row's total is made of two fields: 1.25 + 0.25, a Null as none.
    QStringList sums;
    for (int r = 1; r <= w->qvlv[300]->ListItemsCount(); ++r) {
        const QTreeWidgetItem* row = w->qvlv[300]->ListItem(r);
        sums << row->text(3) + "+" + row->text(4) + "=" + row->text(5);
    }
    EXPECT_TRUE(sums.contains("1.25+0.25=1.50")) << sums.join(' ').toStdString();
    EXPECT_TRUE(sums.contains("0.00+7.90=7.90")) << sums.join(' ').toStdString();
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(RecordTabs, EditingAnEntryRelistsKeepsTheRowAndRefreshesThePayeesCheck) {
    frmMDIPaymentManager* w = Open();
    QvLV3* lv = w->qvlv[300];
    ASSERT_EQ(lv->ListItemsCount(), 3);
    ASSERT_EQ(w->qvPayCheck->Payee(), "Ann");
    // A mark on the check that only a recomputation takes away.
    const float kMark = 999;
    w->qvPayCheck->setRegHours(kMark);
    QString opened;
    modProbDomainFinancial::TimeSheetEntryHooks().showEntry = [&](QWidget*, const QString& mode, const QString& id) {
        opened = mode + " " + id;
        return QString("OK");
    };
    lv->setListIndex(2);
    const QString id = QvLV3::ItemKey(lv->SelectedItem()).mid(1);
    // Viewing neither relists nor touches the check.
    w->OpenTimeSheetEntry("View", lv);
    EXPECT_EQ(opened, "View " + id);
    EXPECT_EQ(w->qvPayCheck->RegHours(), kMark);

    w->OpenTimeSheetEntry("Edit", lv);
    EXPECT_EQ(opened, "Edit " + id);
    EXPECT_EQ(lv->ListIndex(), 2);
    EXPECT_NE(w->qvPayCheck->RegHours(), kMark);
    EXPECT_TRUE(msgBoxes.empty());

    // With supplemental pay the Master is asked; No keeps the check as it is.
    w->qvPayCheck->setRegHours(kMark);
    w->qvPayCheck->setHasSuppPay(true);
    msgBoxes.answer(vb::vbNo);
    w->OpenTimeSheetEntry("Edit", lv);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Confirm update pay check.\r\n\r\nThe time sheet changes may effect the   \r\nthe current check "
              "stub.\r\n\r\nDo you want to update the check stub and   \r\ndiscard the supplemental pay?\r\n\r\n");
    EXPECT_TRUE(w->qvPayCheck->HasSuppPay());
    EXPECT_EQ(w->qvPayCheck->RegHours(), kMark);

    // A check already paid is left alone.
    w->qvPayCheck->setHasSuppPay(false);
    w->qvPayCheck->setPaid(true);
    w->OpenTimeSheetEntry("Edit", lv);
    EXPECT_EQ(w->qvPayCheck->RegHours(), kMark);
    EXPECT_EQ(msgBoxes.size(), 1u);
}

TEST_F(RecordTabs, DeletingRefreshesOnlyWhenAnEntryOfThePayeeWent) {
    frmMDIPaymentManager* w = Open();
    QvLV3* lv = w->qvlv[300];
    const float kMark = 999;
    w->qvPayCheck->setRegHours(kMark);
    // Declined: nothing deleted, the check kept with its supplemental pay, unasked.
    w->qvPayCheck->setHasSuppPay(true);
    msgBoxes.answer(vb::vbNo);
    lv->setListIndex(1);
    w->qvcmd_click(307);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(lv->ListItemsCount(), 3);
    EXPECT_TRUE(w->qvPayCheck->HasSuppPay());
    EXPECT_EQ(w->qvPayCheck->RegHours(), kMark);

    // Deleted, with supplemental pay: asked, and Yes recomputes without it.
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    w->qvcmd_click(307);
    ASSERT_EQ(msgBoxes.size(), 3u);
    EXPECT_TRUE(msgBoxes[2].prompt.startsWith("Confirm update pay check."));
    EXPECT_EQ(lv->ListItemsCount(), 2);
    EXPECT_FALSE(w->qvPayCheck->HasSuppPay());
    EXPECT_NE(w->qvPayCheck->RegHours(), kMark);

    // The last entries go: the entry buttons are off.
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    lv->setListIndex(1);
    w->qvcmd_click(307);
    lv->setListIndex(1);
    w->qvcmd_click(307);
    EXPECT_EQ(lv->ListItemsCount(), 0);
    for (int i : {305, 306, 307})
        EXPECT_FALSE(w->qvcmd[i]->isEnabled()) << i;
}

// An entry deleted with the Delete key: the list and its hours are those of the
// time sheet listed again; No deletes nothing and keeps them.
TEST_F(RecordTabs, AnEntryDeletedWithTheDeleteKeyRelistsTheTimeSheetAndItsHours) {
    frmMDIPaymentManager* w = Open();
    w->show();
    w->qvcmd_click(0);
    QApplication::processEvents();
    QvLV3* lv = w->qvlv[300];
    ASSERT_EQ(lv->ListItemsCount(), 3);
    const QString hours = w->qvlbl[301]->Caption();
    ASSERT_FALSE(hours.isEmpty());
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer);
        msgBoxes.clear();
        msgBoxes.answer(answer);
        lv->setListIndex(1);
        lv->InnerView()->setFocus();
        QTest::keyClick(lv->InnerView(), Qt::Key_Delete);
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(lv->ListItemsCount(), answer == vb::vbYes ? 2 : 3);
        EXPECT_EQ(w->qvlbl[301]->Caption() == hours, answer == vb::vbNo) << w->qvlbl[301]->Caption().toStdString();
    }
    EXPECT_EQ(vb::CLng(db->Scalar("SELECT count(*) FROM [Work Journal]")), 2);
    const QString shown = w->qvlbl[301]->Caption();
    const QStringList rows = Column(lv, 0);
    msgBoxes.clear();
    Choose(w->qvcbol[300], "Ann");
    w->qvcbol_Click(300);
    EXPECT_EQ(w->qvlbl[301]->Caption(), shown);
    EXPECT_EQ(Column(lv, 0), rows);
    EXPECT_TRUE(msgBoxes.empty());
}

// Time Sheets, the selected entry Ctrl+clicked (no entry selected then),
// "Det&ails" clicked: the selection message, and the focus is not put in the
// list; it stays on Details, whose next Space says so again.
TEST_F(RecordTabs, DetailsWithNoEntrySelectedLeavesTheFocusOutOfTheList) {
    frmMDIPaymentManager* w = OpenActiveOnPane(0);
    ASSERT_NE(w, nullptr);
    QvLV3* lv = w->qvlv[300];
    ASSERT_EQ(lv->ListItemsCount(), 3);
    QTreeWidget* view = lv->InnerView();
    QTreeWidgetItem* selected = lv->SelectedItem();
    ASSERT_NE(selected, nullptr);
    const QPoint at = view->visualItemRect(selected).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    QApplication::processEvents();
    ASSERT_EQ(lv->SelectedItem(), nullptr) << "the Ctrl+click left an entry selected";
    QWidget* details = w->qvcmd[305];
    QTest::mouseClick(details, Qt::LeftButton, {}, details->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(msgBoxes[0].prompt, modValidation::InvalidSelectionText("Time Sheet Entry"));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_FALSE(focus && (focus == lv || lv->isAncestorOf(focus))) << "the message put the focus in the list";
    EXPECT_TRUE(focus && (focus == details || details->isAncestorOf(focus)))
        << "the focus went to " << (focus ? focus->metaObject()->className() : "nothing");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(lv->SelectedItem(), nullptr);
}

TEST_F(RecordTabs, DeletingAnotherAssistantsEntryLeavesTheCheck) {
    AddVisit("Bob", "1/11/24 9:00", 5, 0);
    frmMDIPaymentManager* w = Open();
    Choose(w->qvcbol[300], "Bob");
    ASSERT_EQ(w->qvlv[300]->ListItemsCount(), 1);
    w->qvPayCheck->setHasSuppPay(true);
    w->qvPayCheck->setRegHours(999);
    msgBoxes.answer(vb::vbYes);
    w->qvlv[300]->setListIndex(1);
    w->qvcmd_click(307);
    EXPECT_EQ(msgBoxes.size(), 1u);  // only the delete's own question
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 0);
    EXPECT_EQ(w->qvPayCheck->Payee(), "Ann");
    EXPECT_TRUE(w->qvPayCheck->HasSuppPay());
    EXPECT_EQ(w->qvPayCheck->RegHours(), 999);
}

TEST_F(RecordTabs, FilingProposesSubjectLabelAndDate) {
    frmMDIPaymentManager* w = Open();
    RecordProposals();
    w->qvcmd_click(501);
    w->qvcmd_click(202);
    w->qvcmd_click(301);
    w->qvcbol[300]->Clear();
    w->qvcmd_click(301);
    EXPECT_EQ(proposals, QStringList({"All Assistants Trans Journal 1 17 24", "Summary Statement 1 17 24",
                                      "Ann Time Sheet 1 17 24", "Time Sheet 1 17 24"}));

    // An unpaid check is not filed; the warning shows while the window does.
    w->show();
    w->qvcmd_click(104);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to file pay check."));
    EXPECT_EQ(proposals.size(), 4);
    // A paid check proposes its own date, whatever today is.
    w->qvPayCheck->setPaid(true);
    w->qvPayCheck->setCheckDate("1/5/27");
    w->qvcmd_click(104);
    EXPECT_EQ(proposals.last(), "Ann check stub for 1 5 27");
}

TEST_F(RecordTabs, FiledTimeSheetGoesIntoFinancialAndItsList) {
    frmMDIPaymentManager* w = Open();
    modFileIO::SetFilePathAsker([](const modFileIO::FilePathRequest&) {
        return modFileIO::FilePathAnswer{"OK", "Financial", "Ann sheet", false};
    });
    const int filed = w->qvlv[301]->ListItemsCount();
    w->qvcmd_click(301);
    const QString page = quorvtest::ReadFile(Financial("Ann sheet.htm"));
    EXPECT_EQ(modFileIO::ParseDocumentMetaTags(page).typeCode, "ts");
    EXPECT_EQ(modFileIO::ParseDocumentMetaTags(page).assistant, "Ann");
    EXPECT_EQ(w->qvlv[301]->ListItemsCount(), filed + 1);
    // The documents tab shows it too.
    EXPECT_NE(w->qvlv[400]->ItemByKey("Ann sheet.htm"), nullptr);
}

TEST_F(RecordTabs, BrowsingWritesTheIndexBesideTheFirstDocument) {
    PutDocument("Financial/a.htm", "tj");
    PutDocument("Financial/b.htm", "fs");
    PutDocument("Financial/c.htm", "ts");
    PutDocument("Employee Documents/Private Ann/note.htm", "ts");
    frmMDIPaymentManager* w = Open();
    QvLV3* docs = w->qvlv[400];
    w->DoPreviousDocumentSearch();
    ASSERT_EQ(docs->ListItemsCount(), 3);
    docs->setListIndex(2);
    w->qvcmd_click(407);
    const QString index = quorvtest::ReadFile(Financial("doc-index.htm"));
    for (const char* n : {"<td>1. </td>", "<td>2. </td>", "<td>3. </td>"})
        EXPECT_TRUE(index.contains(n)) << n;
    EXPECT_TRUE(index.contains("<title>Financial Documents Index</title>"));
    const QString frame = quorvtest::ReadFile(Financial("default.htm"));
    EXPECT_TRUE(frame.contains("<title>Financial Documents</title>"));
    EXPECT_TRUE(frame.contains("<frame name=body id='body' frameborder=0 src='" +
                               QvLV3::ItemKey(docs->ListItem(1)) + "'>"))
        << frame.toStdString();
    EXPECT_EQ(docs->ListIndex(), 2);

    // An assistant's folder gets its own pages.
    for (int i = 0; i < w->qvlst->ListCount(); ++i)
        if (w->qvlst->List(i) == "Private Ann")
            w->qvlst->setListIndex(i);
    ASSERT_EQ(docs->ListItemsCount(), 1);
    w->qvcmd_click(407);
    EXPECT_TRUE(quorvtest::FileExists(dataFolder() + "/Employee Documents/Private Ann/default.htm"));
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Employee Documents/Private Ann/doc-index.htm").contains("note"));
    EXPECT_FALSE(quorvtest::ReadFile(Financial("doc-index.htm")).contains("note"));
    EXPECT_TRUE(msgBoxes.empty());

    // No folder chosen: the invalid-selection warning, and nothing written.
    QFile::remove(Financial("doc-index.htm"));
    w->show();
    w->qvcmd_click(4);
    w->qvlst->setListIndex(-1);
    ASSERT_GT(docs->ListItemsCount(), 0);
    w->qvcmd_click(407);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid folder selection.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_FALSE(quorvtest::FileExists(Financial("doc-index.htm")));
}

// Both browse buttons, clicked, write the index and the frame page character
// for character as the Financial Documents tab lays them out: a line end
// after the index's DOCTYPE line, none after the frame page's, rows numbered
// "1. " and the body frame naming the first document by its file name.
TEST_F(RecordTabs, BrowsePagesAreWrittenCharacterForCharacter) {
    const quorvtest::FixedClock clock; // the pages' creation time, compared below
    PutDocument("Financial/a.htm", "tj");
    PutDocument("Financial/b.htm", "fs");
    frmMDIPaymentManager* w = Open();
    w->show();
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton, {}, w->qvcmd[4]->rect().center());
    QvLV3* list = w->qvlv[400];
    ASSERT_EQ(list->ListItemsCount(), 2);
    const QString crlf = "\r\n", folder = dataFolder() + "/Financial/";
    const QString styles = modHTML::GetDocumentStyleSheet("financialindex");
    const QString afterDoctype = "<html><head>" + crlf + modFileIO::GetHtmlMetaTags() + crlf;
    const QString index = modFileIO::GetHtmlDoctype() + crlf + afterDoctype + "<title>Financial Documents Index</title>" +
                          crlf + styles + crlf + "</head>" + crlf +
                          quorvtest::IndexPageBody(list, folder, "financialindex", "Financial Documents Index", ". ");
    const QString frames = modFileIO::GetHtmlDoctype() + afterDoctype + "<title>Financial Documents</title>" + crlf +
                           styles + crlf + "</head>" + crlf + "<frameset cols='20%, 80%, *'>" + crlf +
                           "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                           "<frame name=body id='body' frameborder=0 src='" + QvLV3::ItemKey(list->ListItem(1)) +
                           "'>" + crlf + "</frameset></html>";
    quorvtest::ExpectBrowsePages({w->qvcmd[407], w->qvcmd[403]}, folder, index, frames);
}

// After every document command the count above the Financial Documents names
// the documents listed: five listed, the fifth deleted with the Delete key and
// Yes leaves four and says so; a move to an assistant's folder, a copy into
// the same folder, and a filed check stub deleted on its own tab likewise.
TEST_F(RecordTabs, TheDocumentCountNamesTheDocumentsListedAfterEachCommand) {
    // Listed by date: the filed check stub third, out of the deletes' way.
    const std::pair<const char*, const char*> filed[] = {{"a", "tj"},    {"b", "tj"}, {"stub", "pc"},
                                                         {"c", "tj"},    {"d", "tj"}, {"e", "tj"}};
    int day = 2;
    for (const auto& [name, type] : filed)
        ASSERT_TRUE(quorvtest::WriteFile(Financial(QString(name) + ".htm"),
                                         modFileIO::GetDocumentMetaTags(type, "Ann", QString("1/%1/2024").arg(day++)) +
                                             "\r\n<p>page</p>"));
    PutDocument("Employee Documents/Private Ann/note.htm", "ts");
    frmMDIPaymentManager* w = Open();
    w->show();
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton, {}, w->qvcmd[4]->rect().center());
    QvLV3* docs = w->qvlv[400];
    QvLabel3* count = w->qvlbl[400];
    ASSERT_EQ(docs->ListItemsCount(), 6);
    EXPECT_EQ(count->Caption(), quorvtest::DocumentCount(6));
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(docs, count, msgBoxes);
    ASSERT_EQ(docs->ListItemsCount(), 4);

    // Rename/Send: cancelled, nothing changes; moved away, the row goes; copied
    // under a new name, one comes.
    std::deque<modFileIO::FilePathAnswer> answers{
        {"Cancel", {}, {}, false}, {"OK", "Private Ann", "moved", false}, {"OK", "Financial", "copy", true}};
    modFileIO::SetFilePathAsker([&](const modFileIO::FilePathRequest&) {
        const modFileIO::FilePathAnswer a = answers.front();
        answers.pop_front();
        return a;
    });
    for (const int rowsAfter : {4, 3, 4}) {
        SCOPED_TRACE(rowsAfter);
        docs->setListIndex(int16_t(QvLV3::ItemKey(docs->ListItem(1)) == "stub.htm" ? 2 : 1));
        QTest::mouseClick(w->qvcmd[408], Qt::LeftButton, {}, w->qvcmd[408]->rect().center());
        EXPECT_EQ(docs->ListItemsCount(), rowsAfter);
        EXPECT_EQ(count->Caption(), quorvtest::DocumentCount(rowsAfter));
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(quorvtest::FileExists(dataFolder() + "/Employee Documents/Private Ann/moved.htm"));

    // The filed check stub deleted on the Check Stubs tab leaves the documents too.
    ASSERT_NE(docs->ItemByKey("stub.htm"), nullptr);
    QvLV3* stubs = w->qvlv[100];
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton, {}, w->qvcmd[1]->rect().center());
    ASSERT_TRUE(stubs->isVisible());
    ASSERT_EQ(stubs->ListItemsCount(), 1);
    stubs->setListIndex(1);
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    stubs->InnerView()->setFocus();
    QTest::keyClick(stubs->InnerView(), Qt::Key_Delete);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(stubs->ListItemsCount(), 0);
    EXPECT_EQ(docs->ItemByKey("stub.htm"), nullptr);
    EXPECT_EQ(count->Caption(), quorvtest::DocumentCount(docs->ListItemsCount()));
}

// A Ctrl+click on a folder chooses it as a plain click does, and one on the
// folder chosen leaves it chosen: its document is listed, and Browse writes
// that folder's pages without a word of an invalid selection.
TEST_F(RecordTabs, ACtrlClickOnAFolderChoosesItAndNeverTakesTheChoiceOff) {
    PutDocument("Financial/a.htm", "tj");
    PutDocument("Employee Documents/Private Ann/note.htm", "ts");
    frmMDIPaymentManager* w = OpenActiveOnPane(4);
    ASSERT_NE(w, nullptr);
    QvList3* folders = w->qvlst;
    QvLV3* docs = w->qvlv[400];
    ASSERT_TRUE(folders->isVisible());
    ASSERT_EQ(folders->List(folders->ListIndex()), "Financial");
    QListWidget* inner = folders->InnerList();
    const QListWidgetItem* ann = inner->findItems("Private Ann", Qt::MatchExactly).value(0);
    ASSERT_TRUE(ann);
    inner->scrollToItem(ann);
    const QPoint at = inner->visualItemRect(ann).center();
    for (const char* press : {"a Ctrl+click on the folder", "a Ctrl+click on the folder chosen"}) {
        SCOPED_TRACE(press);
        QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        QApplication::processEvents();
        EXPECT_EQ(folders->ListIndex(), inner->row(ann));
        EXPECT_EQ(inner->selectedItems(), QList<QListWidgetItem*>{const_cast<QListWidgetItem*>(ann)});
        EXPECT_EQ(docs->ListItemsCount(), 1);
    }
    docs->setListIndex(1);
    QTest::mouseClick(w->qvcmd[407], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(quorvtest::FileExists(dataFolder() + "/Employee Documents/Private Ann/doc-index.htm"));
}

TEST_F(RecordTabs, BrowseFolderPutsATextSearchBackAndRepeatingKeepsTheRow) {
    PutDocument("Financial/a.htm", "tj", "<p>alpha</p>");
    PutDocument("Financial/b.htm", "fs", "<p>beta</p>");
    PutDocument("Financial/c.htm", "ts", "<p>alpha beta</p>");
    frmMDIPaymentManager* w = Open();
    QvLV3* docs = w->qvlv[400];
    w->qvopt[402]->setValue(true);
    w->qvtxt[400]->setText("alpha");
    w->qvcmd_click(401);
    ASSERT_EQ(docs->ListItemsCount(), 2);
    docs->setListIndex(2);

    w->qvcmd_click(403);
    // Every document was browsed; the text search is back with its row.
    EXPECT_EQ(quorvtest::ReadFile(Financial("doc-index.htm")).count("</a></td></tr>"), 3);
    EXPECT_TRUE(w->qvopt[402]->Value());
    EXPECT_EQ(docs->ListItemsCount(), 2);
    EXPECT_EQ(docs->ListIndex(), 2);
    ASSERT_TRUE(w->DocumentSearchParams.has_value());
    EXPECT_EQ(w->DocumentSearchParams->findText, "alpha");

    // A new matching document: the same listing again, the same row selected.
    PutDocument("Financial/d.htm", "tj", "<p>alpha</p>");
    w->DoPreviousDocumentSearch();
    EXPECT_EQ(docs->ListItemsCount(), 3);
    EXPECT_EQ(docs->ListIndex(), 2);
}

TEST_F(RecordTabs, JournalRowsShowTheirTextsAfterARestart) {
    AddPaid("Ann", "1/5/24");
    AddPaid("Bob", "1/12/24", true);
    AddPaid("Ann", "1/15/24");
    const auto rows = [](const QvLV3* lv) {
        QStringList texts;
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            for (int c = 0; c < 5; ++c)
                texts << lv->ListItem(i)->text(c);
        return texts;
    };
    frmMDIPaymentManager* w = Open();
    w->show();
    w->qvcmd_click(2);
    const QStringList before = rows(w->qvlv[501]);
    ASSERT_EQ(w->qvlv[501]->ListItemsCount(), 3);
    w->SaveState();
    window.reset();
    // The next session opens on the journal.
    frmMDIPaymentManager* again = Open();
    again->show();
    QvLV3* lv = again->qvlv[501];
    ASSERT_EQ(lv->ListItemsCount(), 3);
    EXPECT_EQ(rows(lv), before);
    for (int i = 1; i <= lv->ListItemsCount(); ++i) {
        SCOPED_TRACE(i);
        QTreeWidgetItem* item = lv->ListItem(i);
        EXPECT_FALSE(item->isHidden());
        EXPECT_FALSE(item->text(0).isEmpty());
        EXPECT_FALSE(item->text(1).isEmpty());
        EXPECT_FALSE(item->text(3).isEmpty());
        // Drawn in the list's place, not scrolled under its top.
        const QRect drawn = item->treeWidget()->visualItemRect(item);
        EXPECT_GT(drawn.height(), 0);
        EXPECT_GE(drawn.top(), 0);
    }
}

TEST_F(RecordTabs, TimeSheetTabListsSelectsTheNewestAndNeverShowsAnotherAssistantsHours) {
    frmMDIPaymentManager* w = Open();
    w->show();
    w->qvcmd_click(0);
    Choose(w->qvcbol[300], "Ann");
    QvLV3* lv = w->qvlv[300];
    ASSERT_EQ(lv->ListItemsCount(), 3);
    // The newest entry (first row) is the one Edit and Delete act on.
    EXPECT_EQ(lv->ListIndex(), 1);
    EXPECT_EQ(lv->SelectedItem(), lv->ListItem(1));
    EXPECT_EQ(lv->ListItem(1)->text(0), "1/16/2024");
    const QString annHours = w->qvlbl[301]->Caption();
    EXPECT_EQ(annHours, "Reg.: 11.00  O.T.: 1.00  Total: 12.00");

    // A blank assistant changes neither the list nor the label.
    EXPECT_FALSE(modProbDomainFinancial::FillUnpaidTimeSheet(w, lv, "  ", w->qvlbl[301]));
    EXPECT_EQ(lv->ListItemsCount(), 3);
    EXPECT_EQ(w->qvlbl[301]->Caption(), annHours);

    // The page opened from the list is a time sheet page.
    shellCalls.clear();
    w->qvcmd_click(300);
    const QString page = quorvtest::ReadFile(Financial("TimeSheet.htm"));
    EXPECT_EQ(modFileIO::ParseDocumentMetaTags(page).typeCode, "ts");
    EXPECT_EQ(modFileIO::ParseDocumentMetaTags(page).assistant, "Ann");

    // A lookup that fails is said, and leaves no list and not Ann's hours under
    // Bob's name: never an empty time sheet of an assistant who looks paid up.
    msgBoxes.clear();
    db->Execute("ALTER TABLE [Work Journal] RENAME TO [Work Journal Away]");
    Choose(w->qvcbol[300], "Bob");
    EXPECT_EQ(lv->ListItemsCount(), 0);
    EXPECT_EQ(w->qvlbl[301]->Caption(), "");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read time sheet.\r\n\r\nThe time sheet of Bob could not be   \r\n"
                                  "read from your records.\r\n\r\n");
    db->Execute("ALTER TABLE [Work Journal Away] RENAME TO [Work Journal]");
    msgBoxes.clear();
    Choose(w->qvcbol[300], "Ann");
    EXPECT_EQ(lv->ListItemsCount(), 3);
    EXPECT_TRUE(msgBoxes.empty());
}

// A check's amount, date or void mark stored as a word: the statement is not summed
// without it nor with it as 0; it is said once, lists nothing and writes no page, and
// the word stays. Once the value is back the statement lists as before.
TEST_F(RecordTabs, AStatementWithACheckValueStoredAsAWordIsSaidAndListsNothing) {
    AddPaid("Ann", "1/5/24");
    AddPaid("Ann", "1/12/24");
    frmMDIPaymentManager* w = Open();
    w->show();
    Choose(w->qvcbol[200], "Summary");
    QStringList before;
    for (int i = 0; i < w->qvlv[200]->ListItemsCount(); ++i)
        before << w->qvlv[200]->ListItem(i + 1)->text(0) + "\t" + w->qvlv[200]->ListItem(i + 1)->text(1);
    ASSERT_GT(before.size(), 3);
    w->qvcmd_click(203);
    const QString page = quorvtest::ReadFile(Financial("FinancialStatement.htm"));
    for (const char* column : {"Date", "Void", "gross_pay", "gross_regular", "net_pay"}) {
        SCOPED_TRACE(column);
        const QString c = QString("[%1]").arg(column);
        const vb::Variant kept = modMain::gdbMain->Scalar("SELECT " + c + " FROM [Payment Journal] WHERE [id] = "
                                                          "(SELECT Max([id]) FROM [Payment Journal])");
        modMain::gdbMain->Execute("UPDATE [Payment Journal] SET " + c +
                                  " = 'garbled' WHERE [id] = (SELECT Max([id]) FROM [Payment Journal])");
        msgBoxes.clear();
        Choose(w->qvcbol[200], "Detailed");
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read statement."));
        EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 0);
        msgBoxes.clear();
        w->qvcmd_click(203);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to create web page."));
        EXPECT_EQ(quorvtest::ReadFile(Financial("FinancialStatement.htm")), page);
        EXPECT_EQ(vb::CLng(modMain::gdbMain->Scalar("SELECT Count(*) FROM [Payment Journal] WHERE " + c +
                                                     " = 'garbled'")),
                  1);
        modMain::gdbMain->Execute("UPDATE [Payment Journal] SET " + c +
                                      " = ? WHERE [id] = (SELECT Max([id]) FROM [Payment Journal])",
                                  {kept});
        msgBoxes.clear();
        Choose(w->qvcbol[200], "Summary");
        EXPECT_TRUE(msgBoxes.empty());
        QStringList after;
        for (int i = 0; i < w->qvlv[200]->ListItemsCount(); ++i)
            after << w->qvlv[200]->ListItem(i + 1)->text(0) + "\t" + w->qvlv[200]->ListItem(i + 1)->text(1);
        EXPECT_EQ(after, before);
    }
}
