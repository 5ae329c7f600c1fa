// The Transaction Viewer on a real data file.
#include "payroll/frmtransdetails.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/datafile.h"
#include "core/sessionuser.h"
#include "listcells.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/payrolldialogfixture.h"

#include <QApplication>
#include <QLabel>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {
class TransactionViewer : public PayrollDialogFixture {
protected:
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gdbMain = db;
        modMain::grcsPaymentJournal = paymentJournal;
        AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    }
    long LastId() {
        return vb::CLng(db->OpenRecordset("SELECT Max(id) AS n FROM [Payment Journal]", dao::dbOpenForwardOnly)->Get("n"));
    }
    QStringList Rows(const frmTransDetails& d) {
        QStringList rows;
        for (int i = 1; i <= d.qvlv->ListItemsCount(); ++i)
            rows << QvLV3::SubItem(d.qvlv->ListItem(i), 0) + "=" + QvLV3::SubItem(d.qvlv->ListItem(i), 1);
        return rows;
    }
};
} // namespace

TEST_F(TransactionViewer, ListsTheLiabilitiesSortedWithTheirTotal) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420),
                   "FIT|41.00|0|Soc. Sec.|31.00|31.00|Medicare|7.25|7.25|FUTA|0|4.00|SIT|5| |", vb::Currency(), true);
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(LastId()));
    EXPECT_EQ(Rows(d), QStringList({"FIT=$0.00", "FUTA=$4.00", "Medicare=$7.25", "Soc. Sec.=$31.00"}));
    EXPECT_EQ(d.qvlv->ListIndex(), 1);
    EXPECT_EQ(d.qvlbl->Caption(), "Total:  $42.25 ");
    // The stub without its PAID stamp, the VOID stamp of a voided check kept.
    EXPECT_FALSE(d.qvPayCheck->Paid());
    EXPECT_TRUE(d.qvPayCheck->Void());
    EXPECT_EQ(d.qvPayCheck->Payee(), "Ann");
    // Escape is Done.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &esc);
    EXPECT_EQ(d.Response, "OK");
}

// A damaged liability is left out, not listed as nothing owed; the viewer has its own icon.
TEST_F(TransactionViewer, ALiabilityThatIsNoNumberIsSkipped) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), "FUTA|0|4.00|SUI|0|n/a|Medicare|7.25|7.25|");
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(LastId()));
    EXPECT_EQ(Rows(d), QStringList({"FUTA=$4.00", "Medicare=$7.25"}));
    EXPECT_EQ(d.qvlbl->Caption(), "Total:  $11.25 ");
    EXPECT_TRUE(quorvtest::ShowsIconPicture(d, 111));
}

// A check with many lines opens with every row of its tables in view, not cut at the
// least size.
TEST_F(TransactionViewer, OpensWithEveryRowOfItsTablesInView) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(300),
                   "FIT|41|0|Soc. Sec.|31|31|Medicare|7.25|7.25|FUTA|0|4|SIT|5|0|SDI|2|1|SUI|1|3|Dues|5|0|City|1|2|",
                   vb::Currency(), false, "Bonus'10''Tips'5''Mileage'7''Gift'3''Meal'2''");
    // The stub's lists as stored with the check.
    db->Execute("UPDATE [Payment Journal] SET Earnings = ?, Deductions = ? WHERE id = ?",
                {"Regular|40|12.5|500|6000|Overtime|2|18.75|37.5|37.5|Bonus|0|0|10|10|Tips|0|0|5|5|Mileage|0|0|7|7|"
                 "Gift|0|0|3|3|Meal|0|0|2|2|",
                 "FIT|41|300|Soc. Sec.|31|310|Medicare|7.25|72.5|SIT|5|50|SDI|2|20|SUI|1|10|Dues|5|50|City|1|10|",
                 qlonglong(LastId())});
    Requery();
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(LastId()));
    d.show();
    QCoreApplication::processEvents();
    const QList<QTreeWidget*> tables = {d.qvPayCheck->lv(0), d.qvPayCheck->lv(1), d.qvlv->findChild<QTreeWidget*>()};
    for (QTreeWidget* table : tables) {
        ASSERT_NE(table, nullptr);
        ASSERT_GT(table->topLevelItemCount(), 5) << table->objectName().toStdString();
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            EXPECT_LE(table->visualItemRect(table->topLevelItem(i)).bottom(), table->viewport()->height())
                << table->objectName().toStdString() << " row " << i;
    }
    EXPECT_LE(d.qvlbl->geometry().bottom(), d.fra->height());
    EXPECT_LE(d.fra->geometry().bottom(), d.cmd[0]->y());
}

TEST_F(TransactionViewer, OneRowIsNotSelectedAndAMissingIdIsReported) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), "FUTA|0|4.00|");
    frmTransDetails one;
    ASSERT_TRUE(one.InitForm(LastId()));
    EXPECT_EQ(one.qvlv->ListIndex(), -1);
    frmTransDetails missing;
    EXPECT_FALSE(missing.InitForm(LastId() + 10));
    EXPECT_EQ(missing.qvlv->ListItemsCount(), 0);
    EXPECT_EQ(missing.qvlbl->Caption(), "Total:");
    // Never smaller than 7365 x 5790 twips.
    missing.resize(100, 100);
    EXPECT_GE(modControls::PixelsToTwipsX(missing.width()), 7365 - 15);
    EXPECT_GE(modControls::PixelsToTwipsY(missing.height()), 5790 - 15);
}

// The liability row selected as the viewer opens shows no highlight while the
// list lacks the focus, as the list's HideSelection (True) says; clicked, the row
// is highlighted, and Tab away leaves it selected without the highlight.
TEST_F(TransactionViewer, TheSelectedLiabilityIsHighlightedOnlyWhileTheListHasTheFocus) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), "FIT|41.00|0|Soc. Sec.|31.00|31.00|FUTA|0|4.00|");
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(LastId()));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTreeWidget* view = d.qvlv->InnerView();
    ASSERT_EQ(d.qvlv->ListIndex(), 1);
    ASSERT_FALSE(view->hasFocus());
    EXPECT_EQ(quorvtest::TextInCell(*d.qvlv, 1, 1).highlight, 0) << quorvtest::TextInCell(*d.qvlv, 1, 1).describe();

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(d.qvlv->ListItem(2)).center());
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    ASSERT_EQ(d.qvlv->ListIndex(), 2);
    const QPalette& p = view->palette();
    const quorvtest::CellInk focused = quorvtest::InkInCell(*d.qvlv, 2, 1, p.color(QPalette::Active, QPalette::HighlightedText),
                                                            p.color(QPalette::Active, QPalette::Highlight));
    EXPECT_GT(focused.highlight, 100) << focused.describe();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_FALSE(view->hasFocus());
    EXPECT_EQ(d.qvlv->ListIndex(), 2);
    const quorvtest::CellInk unfocused = quorvtest::TextInCell(*d.qvlv, 2, 1);
    EXPECT_EQ(unfocused.highlight, 0) << unfocused.describe();
    EXPECT_GT(unfocused.pixels, 15) << unfocused.describe();
}

// The stub takes keys: opened, and again by Tab from Cancel, the focus is on its
// earnings list, Right goes to the deductions, where Down moves the row, Left
// comes back, and Tab goes on to the liabilities.
TEST_F(TransactionViewer, TabReachesTheStubsListsWhereTheArrowsMove) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), "FIT|41.00|0|Soc. Sec.|31.00|31.00|FUTA|0|4.00|");
    db->Execute("UPDATE [Payment Journal] SET Earnings = ?, Deductions = ? WHERE id = ?",
                {"Regular|40|12.5|500|6000|", "FIT|41|300|Soc. Sec.|31|310|Medicare|7.25|72.5|",
                 qlonglong(LastId())});
    Requery();
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(LastId()));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTreeWidget* earnings = d.qvPayCheck->lv(0);
    QTreeWidget* deductions = d.qvPayCheck->lv(1);
    ASSERT_GE(deductions->topLevelItemCount(), 2);
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(QApplication::focusWidget(), earnings);
    d.cmd[1]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(press(Qt::Key_Tab), earnings);
    ASSERT_EQ(press(Qt::Key_Right), deductions);
    press(Qt::Key_Down);
    EXPECT_EQ(deductions->indexOfTopLevelItem(deductions->currentItem()), 1);
    EXPECT_EQ(press(Qt::Key_Left), earnings);
    EXPECT_EQ(press(Qt::Key_Tab), d.qvlv->InnerView());
}

// The design fonts: the list 7.5, the total line 8.25, the buttons 6.75 points of Verdana.
TEST_F(TransactionViewer, DesignFontsOfTheListTheTotalAndTheButtons) {
    frmTransDetails d;
    EXPECT_EQ(d.qvlv->InnerView()->font().family(), "Verdana");
    EXPECT_DOUBLE_EQ(d.qvlv->InnerView()->font().pointSizeF(), 7.5);
    EXPECT_DOUBLE_EQ(d.qvlbl->Font().pointSizeF(), 8.25);
    for (QPushButton* b : d.findChildren<QPushButton*>())
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 6.75) << b->text().toStdString();
}

// A check whose net pay and void mark are stored as words: those parts show
// empty (no VOID stamp: never a valid check, nor $0.00), said once; nothing of
// the check viewed before stays in their place.
TEST_F(TransactionViewer, ValuesStoredAsWordsShowEmptyAndAreSaidOnce) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), kFederalList, vb::Currency(), true);
    const long first = LastId();
    AddPostedCheck("Ann", "1/12/24", Dollars(300), Dollars(250), kFederalList, vb::Currency(), true);
    const long second = LastId();
    db->Execute("UPDATE [Payment Journal] SET [net_pay] = 'garbled', [Void] = 'garbled' WHERE id = ?",
                {qlonglong(second)});
    Requery();
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(first));
    EXPECT_TRUE(msgBoxes.empty());
    const QString net = d.qvPayCheck->lbl(8)->text();
    EXPECT_TRUE(net.endsWith("$420.00")) << net.toStdString();
    EXPECT_TRUE(d.qvPayCheck->Void());
    ASSERT_TRUE(d.InitForm(second));
    EXPECT_EQ(d.qvPayCheck->lbl(8)->text(), aoPayCheck::Text(106));
    EXPECT_TRUE(d.qvPayCheck->lbl(10)->text().endsWith("$300.00"));
    EXPECT_FALSE(d.qvPayCheck->Void());
    EXPECT_TRUE(d.qvPayCheck->img(1)->isHidden());
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read pay check.\r\n\r\nThese values could not be read   \r\n"
                                  "from your records:\r\n\r\n    Net Pay\r\n    Void\r\n\r\nThey are shown empty.\r\n\r\n");
    EXPECT_EQ(vb::CLng(db->Scalar("SELECT count(*) FROM [Payment Journal] WHERE [Void] = 'garbled'")), 1);
}

// A check whose earnings and deductions have long names opens wide enough to show each
// name whole in its column (not "Vacation..."), within the screen; a check of short
// names keeps the least width. Done then closes the viewer.
TEST_F(TransactionViewer, OpensWideEnoughForTheNamesOfItsRows) {
    struct Case {
        QString earnings, deductions;
        bool least; // opens at the least width
    };
    const QList<Case> cases = {
        {"Regular|40|12.5|500|6000|Vacation Pay|0|0|80|80|Paid Leave|0|0|40|40|Severence Pay|0|0|9|9|",
         "FIT|41|300|Health Insurance|5|50|", false},
        {"Regular|40|12.5|500|6000|", "FIT|41|300|", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earnings.toStdString());
        AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(300), "FIT|41|0|", vb::Currency(), false);
        db->Execute("UPDATE [Payment Journal] SET Earnings = ?, Deductions = ? WHERE id = ?",
                    {c.earnings, c.deductions, qlonglong(LastId())});
        Requery();
        frmTransDetails d;
        ASSERT_TRUE(d.InitForm(LastId()));
        d.show();
        QCoreApplication::processEvents();
        for (QTreeWidget* table : {d.qvPayCheck->lv(0), d.qvPayCheck->lv(1)}) {
            const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            for (int i = 0; i < table->topLevelItemCount(); ++i) {
                const QString name = table->topLevelItem(i)->text(0);
                EXPECT_LE(QFontMetrics(table->font()).horizontalAdvance(name) + margin, table->columnWidth(0))
                    << name.toStdString();
            }
        }
        if (c.least)
            EXPECT_NEAR(modControls::PixelsToTwipsX(d.width()), 7365, 15);
        if (const QScreen* screen = d.screen())
            EXPECT_LE(d.frameGeometry().width(), screen->availableGeometry().width());
        QTest::mouseClick(d.cmd[0], Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Response, "OK");
    }
}

// The total line stands where its place is, left 130 twips and as wide as the frame
// less 560, its caption read whole against its right end, at both font sizes and
// after the viewer is made wider.
TEST_F(TransactionViewer, TheTotalLineStandsInItsPlaceReadingFromItsRightEnd) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), "Soc. Sec.|31.00|31.00|Medicare|7.25|7.25|");
    const float normal = modMain::gsngFontSize;
    for (const float size : {normal, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        frmTransDetails d;
        ASSERT_TRUE(d.InitForm(LastId()));
        d.show();
        QCoreApplication::processEvents();
        for (const int wider : {0, 300}) {
            SCOPED_TRACE(wider);
            d.resize(d.width() + wider, d.height());
            QCoreApplication::processEvents();
            const int frame = int(modControls::PixelsToTwipsX(d.fra->width()));
            EXPECT_EQ(d.qvlbl->x(), modControls::TwipsToPixelsX(130));
            EXPECT_EQ(d.qvlbl->width(), modControls::TwipsToPixelsX(frame - 560));
            EXPECT_EQ(d.qvlbl->y(), d.qvlv->geometry().bottom() + 1);
            // The caption's last letter at the line's right end, all of it in view.
            const QLabel* text = d.qvlbl->InnerLabel();
            const QFontMetrics metrics(text->font());
            const QString caption = d.qvlbl->Caption();
            EXPECT_EQ(caption, "Total:  $38.25 ");
            EXPECT_TRUE(text->alignment().testFlag(Qt::AlignRight));
            const QRect drawn = text->contentsRect();
            EXPECT_LE(d.qvlbl->geometry().right() - text->mapTo(d.fra, drawn.topRight()).x(), 1);
            EXPECT_GE(drawn.width(), metrics.horizontalAdvance(caption));
            EXPECT_GE(drawn.height(), metrics.height());
            EXPECT_LE(d.qvlbl->geometry().bottom(), d.fra->contentsRect().bottom());
        }
    }
    modMain::gsngFontSize = normal;
}
