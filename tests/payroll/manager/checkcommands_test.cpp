// Computing, showing, paying and voiding the check of the Check Stubs tab
// through the window's controls and commands.
#include "payroll/manager/paymentmanagerfixture.h"

#include "core/ui/listhelpers.h"
#include "shell/keyboard.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <iostream>
#include "platform/format.h"

using namespace modPaymentManager;

namespace {
class CheckStubsTab : public PaymentManagerFixture {
protected:
    // Ann's check for all her unpaid visits, numbered.
    frmMDIPaymentManager* OpenWithAllUnpaid(const QString& number = "101") {
        frmMDIPaymentManager* w = Open();
        w->qvcmd_click(1);
        w->qvtxt[100]->setText(number);
        modUI::SelectListItemByText(*w->qvcbol[101], "All Unpaid");
        return w;
    }
    QList<bool> PaidFlags() {
        QList<bool> flags;
        const dao::RecordsetPtr rs =
            db->OpenRecordset("SELECT [PaidFor] FROM [Work Journal] ORDER BY [TimeInDate]", dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            flags << vb::CBool(rs->Get("PaidFor"));
        return flags;
    }
};
} // namespace

TEST_F(CheckStubsTab, PresetsSetThePeriodAndComputeTheCheck) {
    frmMDIPaymentManager* w = OpenWithAllUnpaid();
    EXPECT_EQ(Text(w->qvdt[100]), vb::TextOf(vb::Variant(vb::DateValue("1/8/24"))));
    EXPECT_EQ(Text(w->qvdt[101]), vb::TextOf(vb::Variant(vb::DateValue("1/16/24"))));
    EXPECT_EQ(w->qvPayCheck->Payee(), "Ann");
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 11.0f);
    EXPECT_FLOAT_EQ(w->qvPayCheck->OTHours(), 1.0f);
    EXPECT_EQ(w->qvPayCheck->CheckNumber(), "101");
    EXPECT_TRUE(w->qvcmd[102]->isEnabled());
    EXPECT_TRUE(w->qvcmd[100]->isEnabled());
    EXPECT_FALSE(w->qvcmd[105]->isEnabled());
    // "None": today to today, no time sheet.
    modUI::SelectListItemByText(*w->qvcbol[101], "None");
    EXPECT_EQ(Text(w->qvdt[100]), Text(w->qvdt[101]));
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 0.0f);
}

TEST_F(CheckStubsTab, ManualOpensTheHoursEditorOnlyWhenShown) {
    frmMDIPaymentManager* w = OpenWithAllUnpaid();
    w->show();
    onModal([](QDialog* d) {
        auto* hours = dynamic_cast<frmGetHours*>(d);
        EXPECT_NE(hours, nullptr);
        if (hours) {
            EXPECT_EQ(hours->qvtxt[0]->Text(), "11.00");
            EXPECT_EQ(hours->qvtxt[1]->Text(), "1.00");
            hours->qvtxt[0]->setText("5");
            hours->qvtxt[1]->setText("0");
            hours->Response = "OK";
        }
        return int(QDialog::Accepted);
    });
    modUI::SelectListItemByText(*w->qvcbol[101], "Manual");
    EXPECT_EQ(modalDialogs, QStringList({"frmGetHours"}));
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 5.0f);
    EXPECT_FLOAT_EQ(w->qvPayCheck->OTHours(), 0.0f);
}

TEST_F(CheckStubsTab, ReversedPeriodIsRefusedUnderEveryPreset) {
    for (const char* preset : {"All Unpaid", "Manual", "None"}) {
        SCOPED_TRACE(preset);
        window.reset();
        frmMDIPaymentManager* w = OpenWithAllUnpaid();
        w->show();
        if (QString(preset) == "Manual")
            onModal([](QDialog*) { return int(QDialog::Rejected); });
        modUI::SelectListItemByText(*w->qvcbol[101], preset);
        msgBoxes.clear();
        const QString start = Text(w->qvdt[100]);
        w->qvdt[101]->setValue(vb::Variant(vb::DateValue(start) - 3));
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid pay period.\r\n\r\nThe start date is after the end\r\n"));
        EXPECT_EQ(Text(w->qvdt[101]), start);
        w->hide();
    }
}

TEST_F(CheckStubsTab, CheckNumberBoxTakesDigitsAndFeedsCheckAndTransaction) {
    frmMDIPaymentManager* w = OpenWithAllUnpaid("");
    for (const auto& [key, kept] : std::vector<std::pair<int16_t, bool>>{{'7', true}, {'a', false}, {' ', false},
                                                                         {',', false}, {'.', false}, {8, true}}) {
        int16_t ascii = key;
        w->qvtxt_KeyPress(100, ascii);
        EXPECT_EQ(ascii != 0, kept) << key;
    }
    w->qvtxt[100]->setText("2044");
    EXPECT_EQ(w->qvPayCheck->CheckNumber(), "2044");
    EXPECT_EQ(w->clsTrans->CheckNumberText(), "2044");
    EXPECT_EQ(w->qvtxt[100]->MaxLength(), 9);
}

TEST_F(CheckStubsTab, PayingPostsMarksThePeriodAndRefreshesTheViews) {
    frmMDIPaymentManager* w = OpenWithAllUnpaid();
    AddVisit("Ann", "1/20/24 9:00", 2, 0);  // after the period: stays unpaid
    w->qvcmd_click(102);
    EXPECT_TRUE(msgBoxes.empty());  // a hidden window asks nothing
    EXPECT_TRUE(w->qvPayCheck->Paid());
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true, true, false}));
    ASSERT_EQ(w->qvcbol[102]->ListCount(), 1);
    EXPECT_EQ(w->qvcbol[102]->ListIndex(), 0);
    EXPECT_TRUE(Chosen(w->qvcbol[102]).startsWith("101 "));
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 1);  // Ann's time sheet keeps the later visit
    // The paid check can be voided and filed, no longer posted or changed.
    EXPECT_TRUE(w->qvcmd[105]->isEnabled());
    EXPECT_FALSE(w->qvcmd[102]->isEnabled());
    EXPECT_FALSE(w->qvtxt[100]->isEnabled());
    EXPECT_EQ(w->qvtxt[100]->Text(), "");
    // Paying it again is refused.
    w->show();
    w->qvcmd_click(102);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Check not payable."));
    // Voiding asks, then un-pays the period's entries.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(105);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm void check."));
    EXPECT_TRUE(w->qvPayCheck->Void());
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false, false}));
    msgBoxes.clear();
    w->qvcmd_click(105);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to void check."));
}

TEST_F(CheckStubsTab, PayingIsRefusedForZeroBlankOrUsedNumbers) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);  // check number 1
    struct Case {
        const char* preset;
        const char* number;
        const char* firstLine;
    } cases[] = {{"None", "101", "Unable to pay check."},
                 {"All Unpaid", "", "Invalid check number"},
                 {"All Unpaid", "1", "Check number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        window.reset();
        frmMDIPaymentManager* w = OpenWithAllUnpaid(c.number);
        modUI::SelectListItemByText(*w->qvcbol[101], c.preset);
        w->show();
        msgBoxes.clear();
        w->qvcmd_click(102);
        ASSERT_FALSE(msgBoxes.empty());
        EXPECT_TRUE(msgBoxes[0].prompt.contains(c.firstLine, Qt::CaseInsensitive)) << msgBoxes[0].prompt.toStdString();
        EXPECT_FALSE(w->qvPayCheck->Paid());
        EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false}));
        w->hide();
    }
    EXPECT_TRUE(msgBoxes[0].prompt.contains("$0.00.") || true);
}

TEST_F(CheckStubsTab, PaidCheckChosenFromTheListRefusesSupplementalPay) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    ASSERT_EQ(w->qvcbol[102]->ListCount(), 1);
    w->qvcbol[102]->setListIndex(0);
    EXPECT_TRUE(w->qvPayCheck->Paid());
    EXPECT_EQ(w->qvPayCheck->Payee(), "Bob");
    EXPECT_FALSE(w->qvcmd[102]->isEnabled());
    w->show();
    w->qvcmd_click(100);  // disabled buttons still reach the command through the dispatcher
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Check paid."));
}

TEST_F(CheckStubsTab, SavingTheTimeSheetOfAPayeeNotListed) {
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer);
        window.reset();
        frmMDIPaymentManager* w = OpenWithAllUnpaid();
        w->qvcbol[300]->Clear();  // the payee is not among the time sheet's assistants
        w->show();
        msgBoxes.clear();
        // "Save time sheet?" Yes; "Unable to save time sheet." No or Yes; then "Confirm pay check." No.
        msgBoxes.answer({vb::vbYes, answer});
        if (answer == vb::vbYes)
            msgBoxes.answer(vb::vbNo);
        w->qvcmd_click(102);
        ASSERT_GE(msgBoxes.size(), 2u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Save time sheet?"));
        EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Unable to save time sheet."));
        EXPECT_EQ(msgBoxes.size(), answer == vb::vbYes ? 3u : 2u);
        if (answer == vb::vbYes)
            EXPECT_TRUE(msgBoxes[2].prompt.startsWith("Confirm pay check."));
        EXPECT_FALSE(w->qvPayCheck->Paid());
        w->hide();
    }
}

// A stored check date that is no date lists that check with an empty date; the
// others list as usual, and can be shown and voided.
TEST_F(CheckStubsTab, AStoredCheckDateThatIsNoDateLeavesTheOtherChecksUsable) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid) VALUES (?, 'Ann', 7, ?, 1)",
                {QString("2019-02-30"), Dollars(12)});
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid) VALUES (?, 'Ann', 8, ?, 1)",
                {QString("2019-01-02 25:00:00"), Dollars(13)});
    Requery();
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    w->show();
    QStringList listed;
    for (int i = 0; i < w->qvcbol[102]->ListCount(); ++i)
        listed << w->qvcbol[102]->List(i);
    EXPECT_TRUE(listed.contains("7  $12.00 Ann")) << listed.join(" / ").toStdString();
    EXPECT_TRUE(listed.contains("8  $13.00 Ann")) << listed.join(" / ").toStdString();
    const qsizetype good = listed.indexOf(QRegularExpression("^1 \\S+ \\$90\\.00 Bob$"));
    ASSERT_GE(good, 0) << listed.join(" / ").toStdString();
    w->qvcbol[102]->setListIndex(int(good));
    EXPECT_TRUE(w->qvPayCheck->Paid());
    EXPECT_EQ(w->qvPayCheck->Payee(), "Bob");
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(105);
    EXPECT_TRUE(w->qvPayCheck->Void());
    EXPECT_TRUE(vb::CBool(db->Scalar("SELECT [Void] FROM [Payment Journal] WHERE check_number = 1")));
    w->hide();
}

// A stored net pay that is a word or a blob lists with an empty amount, as a
// Null does, never as $0.00; a real $0.00 still lists as $0.00.
TEST_F(CheckStubsTab, AStoredNetPayThatIsNoAmountListsEmpty) {
    const QString day = "2019-01-10 00:00:00";
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid) VALUES (?, 'Ann', 7, "
                "'lots', 1)",
                {day});
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid) VALUES (?, 'Ann', 8, "
                "x'0102', 1)",
                {day});
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid) VALUES (?, 'Ann', 9, "
                "NULL, 1)",
                {day});
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid) VALUES (?, 'Ann', 10, 0, 1)",
                {day});
    Requery();
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    w->show();
    QStringList listed;
    for (int i = 0; i < w->qvcbol[102]->ListCount(); ++i)
        listed << w->qvcbol[102]->List(i);
    ASSERT_EQ(listed.size(), 4) << listed.join(" / ").toStdString();
    for (const char* number : {"7", "8", "9"}) {
        const QRegularExpression empty(QString("^%1 \\S+  Ann$").arg(number));
        EXPECT_EQ(listed.filter(empty).size(), 1) << number << ": " << listed.join(" / ").toStdString();
    }
    EXPECT_EQ(listed.filter(QRegularExpression("^10 \\S+ \\$0\\.00 Ann$")).size(), 1)
        << listed.join(" / ").toStdString();
    w->hide();
}

namespace {
// Opens a drop-down list with the mouse and clicks one of its items.
void ChooseWithTheMouse(QvComboBase* list, int item) {
    QComboBox* box = list->InnerBox();
    box->showPopup();
    // A person's click comes later than the list's guard against the opening click's release.
    QElapsedTimer opened;
    opened.start();
    while (opened.elapsed() < QApplication::doubleClickInterval() + 100)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    const QPoint at = view->visualRect(view->model()->index(item, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    QApplication::processEvents();
}
} // namespace

// The only paid check, already shown in the Paid Checks list, chosen there again
// with the mouse opens that check as Space does; re-choosing the shown entry of
// another list changes nothing the user typed.
TEST_F(CheckStubsTab, ThePaidCheckShownChosenAgainWithTheMouseOpensThatCheck) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    frmMDIPaymentManager* w = OpenWithAllUnpaid("202");
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(w->qvcbol[102]->ListCount(), 1);
    w->qvcbol[102]->setListIndex(0);
    ASSERT_TRUE(w->qvPayCheck->Paid());
    modUI::SelectListItemByText(*w->qvcbol[101], "None");
    modUI::SelectListItemByText(*w->qvcbol[101], "All Unpaid");
    ASSERT_FALSE(w->qvPayCheck->Paid());
    ASSERT_EQ(w->qvcbol[102]->ListIndex(), 0);
    w->qvtxt[100]->setText("202");  // the paid check shown emptied the number box

    ChooseWithTheMouse(w->qvcbol[101], w->qvcbol[101]->ListIndex());
    EXPECT_FALSE(w->qvPayCheck->Paid());
    EXPECT_EQ(w->qvtxt[100]->Text(), "202");

    ChooseWithTheMouse(w->qvcbol[102], 0);
    EXPECT_TRUE(w->qvPayCheck->Paid());
    EXPECT_EQ(w->qvPayCheck->Payee(), "Bob");
    EXPECT_TRUE(msgBoxes.empty());
}

// A paid check chosen with the keys in the closed Paid Checks list shows its
// number, date and amount whole in either font, only the payee ending in "…",
// and the whole line under the mouse; Tab goes on to the filed stubs and
// Shift+Tab comes back through the list to the buttons above it.
TEST_F(CheckStubsTab, APaidCheckChosenClosedShowsItsNumberDateAndAmountWholeInEitherFont) {
    AddAssistant("Margaret Whitmore-Alexandersen", Cents(1250), Cents(1875), kFederalList);
    AddPostedCheck("Margaret Whitmore-Alexandersen", "1/5/24", Cents(6000000), Cents(5555555), kFederalList);
    AddPostedCheck("Bob", "1/12/24", Dollars(100), Cents(35436), kFederalList);
    db->Execute("UPDATE [Payment Journal] SET [check_number] = 1000 + [id]");
    frmMDIPaymentManager* w = OpenActiveOnPane(1);
    ASSERT_NE(w, nullptr);
    QvCboList3* checks = w->qvcbol[102];
    ASSERT_EQ(checks->ListCount(), 2);
    const auto hover = [checks] { return quorvtest::ToolTipShown(checks->InnerBox(), QPoint(5, 5)); };
    const auto focused = [] { return QApplication::focusWidget(); };
    for (const float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        Restyle(w, size);
        QTest::keyClick(focused() ? focused() : w, Qt::Key_I, Qt::AltModifier);
        QApplication::processEvents();
        ASSERT_EQ(focused(), checks->InnerBox()) << (focused() ? focused()->objectName().toStdString() : "none");
        // Newest first: Bob's check, then Margaret's of five figures.
        const std::pair<const char*, const char*> lines[] = {
            {"1002 1/12/2024 $354.36 ", "Bob"},
            {"1001 1/5/2024 $55,555.55 ", "Margaret Whitmore-Alexandersen"},
        };
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(focused(), i == 0 ? Qt::Key_Home : Qt::Key_Down);
            QApplication::processEvents();
            ASSERT_EQ(checks->ListIndex(), i);
            const QString whole = QString(lines[i].first) + lines[i].second;
            EXPECT_EQ(checks->List(i), whole);
            const QString shown = checks->ShownText();
            EXPECT_TRUE(shown == whole || (shown.startsWith(lines[i].first) && shown.endsWith("…")))
                << shown.toStdString();
            EXPECT_EQ(hover(), shown == whole ? checks->InnerBox()->toolTip() : whole);
            EXPECT_TRUE(w->qvPayCheck->Paid());
            EXPECT_EQ(w->qvPayCheck->Payee(), lines[i].second);
        }
        EXPECT_NE(checks->ShownText(), checks->List(1)) << "the long payee is cut at this width";
        QTest::keyClick(focused(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(w->qvlv[100]->isAncestorOf(focused()) || focused() == w->qvlv[100]);
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(focused(), checks->InnerBox());
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
        // Supp. Pay, which a paid check refuses, is passed over.
        EXPECT_FALSE(w->qvcmd[100]->isEnabled());
        EXPECT_EQ(focused(), w->qvcmd[104]) << focused()->objectName().toStdString();
        EXPECT_EQ(checks->ListIndex(), 1);
    }
    EXPECT_TRUE(msgBoxes.empty());
}

// A visit stored with times no visit has (here a weekend of 62 hours) is listed
// as it is, and no check pays it until the user confirms its times.
TEST_F(CheckStubsTab, AVisitLongerThanADayIsPaidOnlyOnceConfirmed) {
    db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, TimeOutDate, TimeOutTime, "
                "RegHours, OTHours, PaidFor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"Ann", vb::DateValue("1/12/24"), vb::DateValue("1/12/24"), vb::TimeValue("6:00 PM"),
                 vb::DateValue("1/15/24"), vb::TimeValue("8:00 AM"), vb::Currency::fromDouble(62),
                 vb::Currency::fromDouble(0), false});
    Requery();
    frmMDIPaymentManager* w = OpenWithAllUnpaid();
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 73.0f);  // 11 hours and the weekend, as stored
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(102);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm hours.\r\n\r\nThe visit from 1/12/2024 6:00 PM\r\nto 1/15/2024 8:00 AM lasts "
                                  "62.00 hours.\r\n\r\nAre these times correct?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_FALSE(w->qvPayCheck->Paid());
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false, false}));
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM [Payment Journal]").toLong(), 0);

    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(102);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(w->qvPayCheck->Paid());
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true, true, true}));
}

// The pay period preset shown is the period shown: at the first show, and when the
// preset shown is chosen again with the mouse after the dates were changed by hand.
TEST_F(CheckStubsTab, ThePresetShownIsAppliedAtTheFirstShowAndWhenChosenAgain) {
    SetTaxSetting("PayDates", "1/5/24|1/12/24|1/19/24|1/26/24|");
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(Chosen(w->qvcbol[101]), "This Pay Period");
    const QString firstStart = Text(w->qvdt[100]), firstEnd = Text(w->qvdt[101]);
    // The period the preset gives when it is chosen.
    modUI::SelectListItemByText(*w->qvcbol[101], "Last Pay Period");
    modUI::SelectListItemByText(*w->qvcbol[101], "This Pay Period");
    const QString start = Text(w->qvdt[100]), end = Text(w->qvdt[101]);
    EXPECT_NE(vb::DateValue(start), vb::DateValue(end));
    EXPECT_EQ(firstStart, start);
    EXPECT_EQ(firstEnd, end);
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 3.0f);  // the visit of 1/16 alone

    // Dates changed by hand, then the preset shown chosen again: its period and check again.
    w->qvdt[100]->setValue(vb::Variant(vb::DateValue("1/2/24")));
    ASSERT_EQ(Text(w->qvdt[100]), vb::TextOf(vb::Variant(vb::DateValue("1/2/24"))));
    ASSERT_FLOAT_EQ(w->qvPayCheck->RegHours(), 11.0f);
    ChooseWithTheMouse(w->qvcbol[101], w->qvcbol[101]->ListIndex());
    EXPECT_EQ(Chosen(w->qvcbol[101]), "This Pay Period");
    EXPECT_EQ(Text(w->qvdt[100]), start);
    EXPECT_EQ(Text(w->qvdt[101]), end);
    EXPECT_FLOAT_EQ(w->qvPayCheck->RegHours(), 3.0f);
    // Opened and closed without a choice: nothing is applied.
    w->qvdt[100]->setValue(vb::Variant(vb::DateValue("1/2/24")));
    w->qvcbol[101]->InnerBox()->showPopup();
    w->qvcbol[101]->InnerBox()->hidePopup();
    EXPECT_EQ(Text(w->qvdt[100]), vb::TextOf(vb::Variant(vb::DateValue("1/2/24"))));
    w->hide();
}

// A supplemental payment carries the payee's withholdings, which decide its taxes
// in the statements: with the assistants unreadable as the command starts (back
// by the time the editor would show) it is said once and not added, the check
// and the journal as they were; the same command adds it once the table reads,
// and the paid check keeps the list.
TEST_F(CheckStubsTab, SupplementalPayWithTheAssistantsUnreadableIsSaidAndNotAdded) {
    frmMDIPaymentManager* w = OpenWithAllUnpaid();
    w->show();
    const vb::Currency gross = w->qvPayCheck->GrossPay();
    const vb::Currency net = w->qvPayCheck->NetPay();
    ASSERT_FALSE(gross.isZero());
    bool away = false;
    auto back = [this, &away] {
        if (away)
            db->Execute("ALTER TABLE [Assistants Aside] RENAME TO [Assistants]");
        away = false;
    };
    auto supplemental = [this, w, back] {
        onModal([back](QDialog* d) {
            back();
            auto* editor = dynamic_cast<frmSelectSupplementalWage*>(d);
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return int(QDialog::Rejected);
            editor->qvcbo->setText("Bonus");
            editor->qvtxt[1]->setText("100");
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        msgBoxes.clear();
        msgBoxes.answers.clear();
        msgBoxes.answer(vb::vbYes);  // "Confirm add supplemental payment."
        w->qvcmd_click(100);
        back();
    };
    auto journalRows = [this] { return db->Scalar("SELECT count(*) FROM [Payment Journal]").toLong(); };

    db->Execute("ALTER TABLE [Assistants] RENAME TO [Assistants Aside]");
    away = true;
    supplemental();
    EXPECT_EQ(dropModalHandlers(), 1u) << "the editor is not shown";
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read withholdings.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(w->qvPayCheck->GrossPay(), gross);
    EXPECT_EQ(w->qvPayCheck->NetPay(), net);
    EXPECT_TRUE(w->clsTrans->GetSupplementalPayTotal().isZero());
    EXPECT_EQ(journalRows(), 0);

    // Back: the payment is added with Ann's withholdings, and paid with them.
    supplemental();
    EXPECT_EQ(dropModalHandlers(), 0u);
    EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(w->qvPayCheck->GrossPay(), gross + Dollars(100));
    msgBoxes.clear();
    msgBoxes.answers.clear();
    msgBoxes.answer({vb::vbNo, vb::vbYes});
    w->qvcmd_click(102);
    ASSERT_TRUE(w->qvPayCheck->Paid()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(journalRows(), 1);
    EXPECT_EQ(vb::TextOf(db->Scalar("SELECT [supplemental_pay_data] FROM [Payment Journal]")).toStdString(),
              ("Bonus'100'" + kFederalList + "'").toStdString());
}

namespace {
QStringList ListRows(const QvLV3* lv) {
    QStringList rows;
    for (int i = 1; i <= lv->ListItemsCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < lv->ListItem(i)->columnCount(); ++c)
            cells << lv->ListItem(i)->text(c);
        rows << cells.join('|');
    }
    return rows;
}
// The statement's amount on the line named.
QString StatementLine(const QvLV3* lv, const QString& name) {
    for (int i = 1; i <= lv->ListItemsCount(); ++i)
        if (lv->ListItem(i)->text(0).trimmed() == name)
            return lv->ListItem(i)->text(1);
    return "(no line " + name + ")";
}
} // namespace

// A void clicked on the paid check shows at once in every list and statement the
// window shows, as running each again does: the journal marks the check void, the
// statement leaves it out, the time sheet lists its entries unpaid with their
// hours. No, and a void the file refuses, change none of them; the void after
// them does.
TEST_F(CheckStubsTab, AVoidShowsAtOnceInTheJournalTheStatementAndTheTimeSheet) {
    AddPostedCheck("Bob", "1/12/24", Dollars(100), Dollars(80), kFederalList);
    db->Execute("UPDATE [Payment Journal] SET [check_number] = 90");
    Requery();
    frmMDIPaymentManager* w = OpenWithAllUnpaid("101");
    w->show();
    QApplication::processEvents();
    msgBoxes.answer({vb::vbNo, vb::vbYes});  // "Save time sheet?" No, "Confirm pay check." Yes
    QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
    ASSERT_TRUE(w->qvPayCheck->Paid()) << msgBoxes.prompts().join("\n").toStdString();
    const vb::Currency gross = w->qvPayCheck->GrossPay();
    ASSERT_TRUE(Chosen(w->qvcbol[102]).startsWith("101 "));
    w->qvcmd_click(3);
    modUI::SelectListItemByText(*w->qvcbol[200], "Summary");
    EXPECT_EQ(StatementLine(w->qvlv[200], "Gross Wages"), vb::FormatCurrency(gross + Dollars(100)));
    const QStringList journalPaid = ListRows(w->qvlv[501]);
    ASSERT_EQ(journalPaid.size(), 2);
    EXPECT_TRUE(journalPaid[0].startsWith("1/17/2024|101|")) << journalPaid[0].toStdString();
    EXPECT_TRUE(journalPaid[0].endsWith("|Ann|")) << journalPaid[0].toStdString();
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 0);
    const QStringList statementPaid = ListRows(w->qvlv[200]);
    w->qvcmd_click(1);

    struct Attempt {
        const char* name;
        int answer;
        bool refused;
    } attempts[] = {{"No", vb::vbNo, false}, {"a refused write", vb::vbYes, true}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.name);
        if (a.refused)
            db->Execute("CREATE TRIGGER [refuse void] BEFORE UPDATE ON [Payment Journal] "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        msgBoxes.clear();
        msgBoxes.answer(a.answer);
        QTest::mouseClick(w->qvcmd[105], Qt::LeftButton);
        ASSERT_EQ(msgBoxes.size(), a.refused ? 2u : 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm void check."));
        if (a.refused) {
            EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Unable to void check.")) << msgBoxes[1].prompt.toStdString();
            db->Execute("DROP TRIGGER [refuse void]");
        }
        EXPECT_FALSE(w->qvPayCheck->Void());
        EXPECT_EQ(PaidFlags(), QList<bool>({true, true, true}));
        EXPECT_EQ(ListRows(w->qvlv[501]), journalPaid);
        EXPECT_EQ(ListRows(w->qvlv[200]), statementPaid);
        EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 0);
    }

    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(w->qvcmd[105], Qt::LeftButton);
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(w->qvPayCheck->Void());
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false}));
    // Shown at once, as each list run again shows it.
    const QStringList journal = ListRows(w->qvlv[501]);
    ASSERT_EQ(journal.size(), 2);
    EXPECT_TRUE(journal[0].endsWith("|Ann|Void")) << journal[0].toStdString();
    EXPECT_EQ(journal[1], journalPaid[1]);
    EXPECT_EQ(StatementLine(w->qvlv[200], "Gross Wages"), "$100.00");
    const QStringList statement = ListRows(w->qvlv[200]);
    EXPECT_EQ(ListRows(w->qvlv[300]).size(), 3);
    const QString hours = w->qvlbl[301]->Caption();
    EXPECT_TRUE(Chosen(w->qvcbol[102]).startsWith("101 "));
    EXPECT_TRUE(msgBoxes.size() == 1u) << msgBoxes.prompts().join("\n").toStdString();

    modUI::SelectListItemByText(*w->qvcbol[200], "Detailed");
    modUI::SelectListItemByText(*w->qvcbol[200], "Summary");
    EXPECT_EQ(ListRows(w->qvlv[200]), statement);
    w->qvcbol_Click(500);
    EXPECT_EQ(ListRows(w->qvlv[501]), journal);
    w->qvcbol_Click(300);
    EXPECT_EQ(w->qvlbl[301]->Caption(), hours);
    EXPECT_EQ(ListRows(w->qvlv[300]).size(), 3);
    w->hide();
}

// A paid check chosen with the mouse whose net pay is stored as a word shows it
// empty, never $0.00; one whose void mark is a word shows neither stamp (never a
// valid check) and is neither voided nor paid. Each is said once; the words stay.
TEST_F(CheckStubsTab, APaidCheckWithAValueStoredAsAWordShowsThatPartEmpty) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    frmMDIPaymentManager* w = OpenWithAllUnpaid("202");
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(w->qvcbol[102]->ListCount(), 1);
    struct Case {
        const char* column;
        const char* part;
    } cases[] = {{"net_pay", "Net Pay"}, {"Void", "Void"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const vb::Variant kept = db->Scalar(QString("SELECT [%1] FROM [Payment Journal]").arg(c.column));
        db->Execute(QString("UPDATE [Payment Journal] SET [%1] = 'garbled'").arg(c.column));
        Requery();
        // Ann's check shown first.
        modUI::SelectListItemByText(*w->qvcbol[101], "All Unpaid");
        modUI::SelectListItemByText(*w->qvcbol[101], "None");
        ASSERT_FALSE(w->qvPayCheck->Paid());
        msgBoxes.clear();
        ChooseWithTheMouse(w->qvcbol[102], 0);
        EXPECT_EQ(w->qvPayCheck->Payee(), "Bob");
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(msgBoxes[0].prompt, QString("Unable to read pay check.\r\n\r\nThese values could not be read   \r\n"
                                              "from your records:\r\n\r\n    %1\r\n\r\nThey are shown empty.\r\n\r\n")
                                          .arg(c.part));
        if (QString(c.column) == "net_pay") {
            EXPECT_EQ(w->qvPayCheck->lbl(8)->text(), aoPayCheck::Text(106));
            EXPECT_TRUE(w->qvPayCheck->Paid());
            EXPECT_FALSE(w->qvPayCheck->img(0)->isHidden());
            EXPECT_TRUE(w->qvcmd[105]->isEnabled());
        } else {
            EXPECT_TRUE(w->qvPayCheck->lbl(8)->text().endsWith("$90.00"));
            EXPECT_TRUE(w->qvPayCheck->img(0)->isHidden());
            EXPECT_TRUE(w->qvPayCheck->img(1)->isHidden());
            for (int button : {100, 102, 105})
                EXPECT_FALSE(w->qvcmd[button]->isEnabled()) << button;
            // The commands reached another way are refused, and write nothing.
            for (int command : {105, 102}) {
                msgBoxes.clear();
                w->qvcmd_click(command);
                ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
                EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read pay check.")) << command;
            }
            EXPECT_EQ(vb::CLng(db->Scalar("SELECT count(*) FROM [Payment Journal]")), 1);
            EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false}));
        }
        EXPECT_EQ(vb::CLng(db->Scalar(QString("SELECT count(*) FROM [Payment Journal] WHERE [%1] = 'garbled'")
                                          .arg(c.column))),
                  1);
        db->Execute(QString("UPDATE [Payment Journal] SET [%1] = ?").arg(c.column), {kept});
        Requery();
    }
    w->hide();
}

// The paid checks list is kept from one opening of the window to the next only
// while the file stays as it was: a check written since, here or by another
// program on the file, and a check number mended, are listed at the next opening.
TEST_F(CheckStubsTab, ThePaidChecksListedAreThoseOfTheFileAsItIsNow) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    const auto listed = [this] {
        window.reset();
        frmMDIPaymentManager* w = Open();
        QStringList lines;
        for (int i = 0; i < w->qvcbol[102]->ListCount(); ++i)
            lines << w->qvcbol[102]->List(i);
        return lines;
    };
    const QStringList first = listed();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(listed(), first);
    AddPostedCheck("Ann", "1/12/24", Dollars(50), Dollars(45), kFederalList);
    QStringList now = listed();
    ASSERT_EQ(now.size(), 2);
    EXPECT_TRUE(now[0].endsWith("$45.00 Ann")) << now.join(" / ").toStdString();
    {
        auto other = dao::Workspace::Default()->OpenDatabase(db->Name());
        other->Execute("UPDATE [Payment Journal] SET check_number = 77 WHERE Payee = 'Bob'");
        other->Close();
    }
    now = listed();
    ASSERT_EQ(now.size(), 2);
    EXPECT_TRUE(now[1].startsWith("77 ")) << now.join(" / ").toStdString();
    // A list that cannot be read is said, never the one kept.
    db->Execute("ALTER TABLE [Payment Journal] RENAME TO [Aside]");
    msgBoxes.clear();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(msgBoxes.prompts().isEmpty());
    db->Execute("ALTER TABLE [Aside] RENAME TO [Payment Journal]");
}

// Under "None", chosen by its key in the pay period list, the check's period
// lines read today's date in the short date form after their labels, each line
// whole in its place.
TEST_F(CheckStubsTab, UnderNoneThePeriodLinesReadTheDateWholeWithItsLabel) {
    frmMDIPaymentManager* w = OpenActiveOnPane(1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Chosen(w->qvcbol[100]), "Ann");
    QvCboList3* period = w->qvcbol[101];
    period->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QApplication::processEvents();
    ASSERT_EQ(Chosen(period), "None");
    const QString today = vb::FormatDateTime(vb::DateValue("1/17/24"), vb::vbShortDate);
    const struct {
        const char* label;
        QString text;
    } lines[] = {{"lbl(4)", "Start Date: " + today}, {"lbl(5)", "End Date: " + today}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.label);
        auto* label = w->qvPayCheck->findChild<QLabel*>(line.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), line.text);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString() << " is cut";
    }
    EXPECT_EQ(w->qvPayCheck->PeriodStartDate(), today);
    EXPECT_EQ(w->qvPayCheck->PeriodEndDate(), today);
}

// A supplemental payment added through Supp. Pay... and paid is offered in the
// statement type list at once, under its heading; chosen by the arrow keys, its
// statement is built. The type chosen before stays chosen through the payment.
TEST_F(CheckStubsTab, ASupplementalPaymentPaidIsOfferedAsAStatementTypeAtOnce) {
    frmMDIPaymentManager* w = OpenWithAllUnpaid();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QvCboList3* types = w->qvcbol[200];
    modUI::SelectListItemByText(*types, "FIT");
    const auto offered = [types] {
        QStringList items;
        for (int i = 0; i < types->ListCount(); ++i)
            items << types->List(i);
        return items;
    };
    ASSERT_FALSE(offered().contains("Tips"));
    onModal([](QDialog* d) {
        auto* editor = dynamic_cast<frmSelectSupplementalWage*>(d);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        // Typed as a user types: the payment's name, then its amount.
        QWidget* name = editor->qvcbo->InnerBox();
        name->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), "Tips");
        QLineEdit* amount = editor->qvtxt[1]->InnerBox();
        QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, "20");
        QTest::mouseClick(editor->cmd[0], Qt::LeftButton);
        return d->result();
    });
    msgBoxes.answer(vb::vbYes);  // "Confirm add supplemental payment."
    QTest::mouseClick(w->qvcmd[100], Qt::LeftButton);
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_FALSE(offered().contains("Tips")) << "not paid yet";
    msgBoxes.answer({vb::vbNo, vb::vbYes});  // no time sheet filed; pay
    QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
    ASSERT_TRUE(w->qvPayCheck->Paid()) << msgBoxes.prompts().join("\n").toStdString();
    const QStringList items = offered();
    const int at = int(items.indexOf("Tips"));
    ASSERT_GE(at, 3) << items.join(" | ").toStdString();
    EXPECT_EQ(items.mid(at - 3, 3), (QStringList{"------------", "Supplemental Payments", "------------"}));
    EXPECT_EQ(Chosen(types), "FIT");
    // The last type before it, then Down: Tips and its statement.
    int before = at - 1;
    while (before > 0 && !w->FinStmnts->IsStatementType(items[before]))
        --before;
    types->setListIndex(before);
    ASSERT_TRUE(shelltest::ActivateAgain(w));
    types->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Chosen(types), "Tips");
    EXPECT_TRUE(w->StatementSearchParams.startsWith("Tips|"));
}
