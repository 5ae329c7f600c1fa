// QuorvDovrick.tmp: the line the window writes and what the restore applies.
#include "payroll/manager/paymentmanagerfixture.h"

#include "core/ui/listhelpers.h"
#include "platform/format.h"
#include "support/reportlisttest.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTest>

using namespace modPaymentManager;

namespace {
class PaymentManagerState : public PaymentManagerFixture {
protected:
    QStringList Written() {
        window->show();
        window->SaveState();
        QString line = quorvtest::ReadFile(StatePath());
        EXPECT_TRUE(line.endsWith('|'));
        line.chop(1);
        return line.split('|');
    }
};
} // namespace

TEST_F(PaymentManagerState, DocumentsTabWithATextSearch) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(4);
    w->documents->SetMode(QvDocumentsPane::ByText);
    w->qvtxt[400]->setText("wage");
    const QStringList v = Written();
    ASSERT_EQ(v.size(), 34);
    EXPECT_EQ(v[0], "4");
    EXPECT_EQ(v[13], " ");
    EXPECT_EQ(v[20], " ");
    EXPECT_EQ(v.mid(25, 3), QStringList({"False", "False", "True"}));
    EXPECT_EQ(v[30], "-1");
    EXPECT_EQ(v[31], "wage");
}

TEST_F(PaymentManagerState, ManualCheckHoursRoundTrip) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    modUI::SelectListItemByText(*w->qvcbol[101], "Manual");  // hidden: no Hours Editor
    w->RecomputeCheckHours(12.5f, 0.0f);
    const QStringList v = Written();
    ASSERT_EQ(v.size(), 36);
    EXPECT_EQ(v[34], "12.5");
    EXPECT_EQ(v[35], "0");
    window.reset();
    frmMDIPaymentManager* again = Open();
    EXPECT_FALSE(again->fra[1]->isHidden());
    EXPECT_TRUE(again->qvcmd[1]->Value());
    EXPECT_EQ(Chosen(again->qvcbol[101]), "Manual");
    EXPECT_FLOAT_EQ(again->qvPayCheck->RegHours(), 12.5f);
    EXPECT_TRUE(quorvtest::FileExists(StatePath()));
}

TEST_F(PaymentManagerState, RestoresTabsAndChoices) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(3);
    w->qvcbol[202]->setListIndex(2);  // Bob
    w->qvcbol[300]->setListIndex(1);
    const QStringList v = Written();
    window.reset();
    frmMDIPaymentManager* again = Open();
    EXPECT_FALSE(again->fra[3]->isHidden());
    EXPECT_EQ(again->qvlbl[0]->Caption(), "-   Financial Statements");
    EXPECT_EQ(Chosen(again->qvcbol[202]), "Bob");
    EXPECT_EQ(Chosen(again->qvcbol[300]), "Bob");
    EXPECT_EQ(again->FocusTabIndex, v[1].toInt());
}

TEST_F(PaymentManagerState, OddFilesRestoreWhatTheyCan) {
    // "5" (no tab shown) opens Time Sheets and never reaches the help command.
    frmMDIPaymentManager* w = Open();
    QStringList v = Written();
    v[0] = "5";
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), v.join('|') + '|'));
    window.reset();
    w = Open();
    EXPECT_FALSE(w->fra[0]->isHidden());
    EXPECT_TRUE(helpCalls.empty());
    // A file cut short: applied up to the cut, then deleted.
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "2|7|1|0|"));
    window.reset();
    w = Open();
    EXPECT_FALSE(w->fra[2]->isHidden());
    EXPECT_EQ(Chosen(w->qvcbol[100]), "Bob");
    EXPECT_FALSE(quorvtest::FileExists(StatePath()));
    // Nothing to restore: nothing applied, nothing deleted.
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "-1|"));
    window.reset();
    w = Open();
    EXPECT_FALSE(w->fra[0]->isHidden());
    EXPECT_TRUE(quorvtest::FileExists(StatePath()));
}

TEST_F(PaymentManagerState, TheSearchBoxRefusesTheSeparator) {
    frmMDIPaymentManager* w = Open();
    w->documents->SetMode(QvDocumentsPane::ByText);
    int16_t bar = '|';
    emit w->qvtxt[400]->KeyPress(bar);
    EXPECT_EQ(bar, 0);
    w->qvtxt[400]->setText("a|b");  // typed by code, the line still keeps its places
    const QStringList v = Written();
    EXPECT_EQ(v.size(), 34);
}

TEST_F(PaymentManagerState, AHiddenWindowWritesNothing) {
    Open();
    window->SaveState();
    EXPECT_FALSE(quorvtest::FileExists(StatePath()));
}

// A pay period preset left on one pay day and restored on the next gives the
// period of the day the window opens, as choosing it then does, and the check
// of that period; "Manual" keeps the dates it was left with.
TEST_F(PaymentManagerState, APresetRestoredOnTheNextPayDayGivesThatDaysPeriod) {
    SetTaxSetting("PayDates", "1/5/24|1/19/24|2/2/24|2/16/24|");
    AddVisit("Ann", "1/24/24 9:00", 6, 0);
    const auto day = [](const QvDT3* dt) { return vb::FormatDate(vb::CDate(dt->Value()), "m/d/yyyy"); };
    const QDateTime leftOn(QDate(2024, 1, 17), QTime(10, 0)), backOn(QDate(2024, 2, 2), QTime(10, 0));
    struct Case {
        const char* preset;
        const char* start;  // the period on the day it is restored
        const char* end;
        float regular;
    } cases[] = {{"This Pay Period", "1/20/2024", "2/2/2024", 6},
                 {"Last Pay Period", "1/6/2024", "1/19/2024", 11},
                 {"None", "2/2/2024", "2/2/2024", 0},
                 {"Manual", nullptr, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        vb::SetClockForTests(leftOn);
        window.reset();
        frmMDIPaymentManager* w = Open();
        w->qvcmd_click(1);
        modUI::SelectListItemByText(*w->qvcbol[100], "Ann");
        modUI::SelectListItemByText(*w->qvcbol[101], c.preset);  // hidden: "Manual" asks for no hours
        ASSERT_EQ(Chosen(w->qvcbol[101]), c.preset);
        const QString leftStart = day(w->qvdt[100]), leftEnd = day(w->qvdt[101]);
        Written();
        vb::SetClockForTests(backOn);
        window.reset();
        w = Open();
        EXPECT_EQ(Chosen(w->qvcbol[101]), c.preset);
        EXPECT_EQ(w->qvPayCheck->Payee(), "Ann");
        if (!c.start) {
            EXPECT_EQ(day(w->qvdt[100]), leftStart);
            EXPECT_EQ(day(w->qvdt[101]), leftEnd);
            continue;
        }
        EXPECT_EQ(day(w->qvdt[100]), c.start);
        EXPECT_EQ(day(w->qvdt[101]), c.end);
        EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), c.regular);
    }
}

// Left with no assistant chosen, the preset restored the next pay day gives that
// day's period to the assistant then chosen from the keyboard, and her check is
// paid for it.
TEST_F(PaymentManagerState, TheAssistantChosenAfterARestoreGetsTheDaysPeriod) {
    SetTaxSetting("PayDates", "1/5/24|1/19/24|2/2/24|2/16/24|");
    AddVisit("Ann", "1/24/24 9:00", 6, 0);
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    modUI::SelectListItemByText(*w->qvcbol[101], "This Pay Period");
    w->qvcbol[100]->setListIndex(-1);
    QStringList v = Written();
    ASSERT_EQ(v[2], "-1");
    vb::SetClockForTests(QDateTime(QDate(2024, 2, 2), QTime(10, 0)));
    window.reset();
    w = Open();
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(Chosen(w->qvcbol[101]), "This Pay Period");
    ASSERT_EQ(w->qvcbol[100]->ListIndex(), -1);
    w->qvcbol[100]->InnerBox()->setFocus();
    QTest::keyClick(w->qvcbol[100]->InnerBox(), Qt::Key_Down);
    ASSERT_EQ(Chosen(w->qvcbol[100]), "Ann");
    EXPECT_EQ(Text(w->qvdt[100]), vb::TextOf(vb::Variant(vb::DateValue("1/20/24"))));
    EXPECT_EQ(Text(w->qvdt[101]), vb::TextOf(vb::Variant(vb::DateValue("2/2/24"))));
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 6.0f);
    w->qvtxt[100]->setText("301");
    msgBoxes.answer({vb::vbNo, vb::vbYes});  // "Save time sheet?" No, "Confirm pay check." Yes
    QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
    ASSERT_TRUE(w->qvPayCheck->Paid()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(vb::CLng(db->Scalar("SELECT count(*) FROM [Work Journal] WHERE [PaidFor] <> 0")), 1);
    EXPECT_EQ(vb::FormatDate(vb::CDate(db->Scalar("SELECT [end_period] FROM [Payment Journal]")), "m/d/yyyy"),
              "2/2/2024");
}

// A restore reads again only the views whose choices it changes: those it leaves
// as the load chose them show what the load read, which is the file of the day the
// window opens (a visit and a check added since the state was written included),
// the same as a window opened with nothing to restore.
TEST_F(PaymentManagerState, ViewsLeftAsTheLoadChoseThemShowTheFileOfToday) {
    AddPostedCheck("Ann", "1/12/24", Cents(10000), Cents(9000), QString());
    Open();
    Written();
    window.reset();
    AddVisit("Ann", "1/17/24 8:00", 1, 0);
    AddPostedCheck("Bob", "1/16/24", Cents(20000), Cents(18000), QString());
    const auto views = [](frmMDIPaymentManager* w) {
        return QStringList{Chosen(w->qvcbol[100]), Text(w->qvdt[100]), Text(w->qvdt[101]),
                           QString::number(double(w->qvPayCheck->RegHours())), quorvtest::ListText(*w->qvlv[501]),
                           quorvtest::ListText(*w->qvlv[200]), quorvtest::ListText(*w->qvlv[300])};
    };
    const QStringList restored = views(Open());
    EXPECT_TRUE(restored[4].contains("Bob")) << restored[4].toStdString();
    QFile::remove(StatePath());
    window.reset();
    EXPECT_EQ(restored, views(Open()));
    // A state that changes the statement's range reads the statement of that range.
    QStringList v = Written();
    v[16] = "-1";
    v[18] = "1/1/2024";
    v[19] = "1/13/2024";
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), v.join('|') + '|'));
    window.reset();
    frmMDIPaymentManager* w = Open();
    EXPECT_EQ(Text(w->qvdt[201]), vb::TextOf(vb::Variant(vb::DateValue("1/13/24"))));
    const QString shorter = quorvtest::ListText(*w->qvlv[200]);
    EXPECT_NE(shorter, restored[5]);
}

// The Journal and Statements presets left on one month and restored in the next
// give that next month's periods, as Check Stubs' do: the Journal lists the checks
// paid since, not the month the window was left on.
TEST_F(PaymentManagerState, TheJournalAndStatementPresetsRestoredNextMonthGiveThatMonth) {
    AddPostedCheck("Ann", "12/20/26", Cents(10000), Cents(9000), QString());
    vb::SetClockForTests(QDateTime(QDate(2026, 12, 25), QTime(16, 0)));
    frmMDIPaymentManager* w = Open();
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(Chosen(w->qvcbol[501]), "This Month");
    // Statements: one step down the presets, from "This Month" to "Last Month", by the keyboard.
    w->qvcmd_click(3);
    QApplication::processEvents();
    ASSERT_EQ(Chosen(w->qvcbol[201]), "This Month");
    w->qvcbol[201]->InnerBox()->setFocus();
    QTest::keyClick(w->qvcbol[201]->InnerBox(), Qt::Key_Down);
    ASSERT_EQ(Chosen(w->qvcbol[201]), "Last Month");
    EXPECT_EQ(Text(w->qvdt[200]), vb::TextOf(vb::Variant(vb::DateValue("11/1/26"))));
    const QString journalLeft = quorvtest::ListText(*w->qvlv[501]);
    ASSERT_TRUE(journalLeft.contains("Ann")) << journalLeft.toStdString();
    Written();
    window.reset();
    AddPostedCheck("Bob", "1/5/27", Cents(20000), Cents(18000), QString());
    vb::SetClockForTests(QDateTime(QDate(2027, 1, 8), QTime(9, 0)));
    w = Open();
    EXPECT_EQ(Chosen(w->qvcbol[501]), "This Month");
    EXPECT_EQ(Text(w->qvdt[500]), vb::TextOf(vb::Variant(vb::DateValue("1/1/27"))));
    EXPECT_EQ(Text(w->qvdt[501]), vb::TextOf(vb::Variant(vb::DateValue("1/31/27"))));
    const QString journal = quorvtest::ListText(*w->qvlv[501]);
    EXPECT_TRUE(journal.contains("Bob")) << journal.toStdString();
    EXPECT_FALSE(journal.contains("Ann")) << journal.toStdString();
    EXPECT_EQ(Chosen(w->qvcbol[201]), "Last Month");
    EXPECT_EQ(Text(w->qvdt[200]), vb::TextOf(vb::Variant(vb::DateValue("12/1/26"))));
    EXPECT_EQ(Text(w->qvdt[201]), vb::TextOf(vb::Variant(vb::DateValue("12/31/26"))));
    // A statement's dates picked by hand under no preset stay as they were left.
    w->show();
    QApplication::processEvents();
    w->qvcbol[201]->setListIndex(-1);
    w->qvdt[200]->setValue(vb::Variant(vb::DateValue("12/3/26")));
    w->qvdt[201]->setValue(vb::Variant(vb::DateValue("12/9/26")));
    Written();
    window.reset();
    vb::SetClockForTests(QDateTime(QDate(2027, 2, 10), QTime(9, 0)));
    w = Open();
    EXPECT_EQ(w->qvcbol[201]->ListIndex(), -1);
    EXPECT_EQ(Text(w->qvdt[200]), vb::TextOf(vb::Variant(vb::DateValue("12/3/26"))));
    EXPECT_EQ(Text(w->qvdt[201]), vb::TextOf(vb::Variant(vb::DateValue("12/9/26"))));
    EXPECT_EQ(Text(w->qvdt[501]), vb::TextOf(vb::Variant(vb::DateValue("2/28/27"))));
}

// The control named in the state is the window's own that last had the focus,
// even when a box or another window took the focus before the state was written
// (the Esc question does): clicked into the statement list, the list is named,
// and the next opening gives it the focus back.
TEST_F(PaymentManagerState, TheControlNamedIsTheLastOfItsOwnToHaveTheFocus) {
    frmMDIPaymentManager* w = OpenActiveOnPane(3);
    ASSERT_NE(w, nullptr);
    QTreeWidget* view = w->qvlv[200]->InnerView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QApplication::processEvents();
    ASSERT_TRUE(w->qvlv[200]->isAncestorOf(QApplication::focusWidget()) || w->qvlv[200] == QApplication::focusWidget());
    const QString listTab = QString::number(w->qvlv[200]->TabIndex());

    QWidget other;
    auto* box = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    box->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(w->isAncestorOf(QApplication::focusWidget()));

    const QStringList v = Written();
    ASSERT_GT(v.size(), 1);
    EXPECT_EQ(v[1], listTab);
    window.reset();
    frmMDIPaymentManager* again = Open();
    EXPECT_EQ(QString::number(again->FocusTabIndex), listTab);
}
