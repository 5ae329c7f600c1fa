// The mouse wheel over the Payroll Manager's closed statement Type chooser.
#include "payroll/manager/paymentmanagerfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

using namespace modPaymentManager;

namespace {
class StatementWheel : public PaymentManagerFixture {
protected:
    // One notch of the wheel over the closed chooser, away from the user (up) or toward.
    static void Turn(QWidget* w, bool up) {
        const QPoint at = w->rect().center();
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
    }
};
} // namespace

// Turned toward the user the wheel goes past "Detailed" over the blank,
// separator and heading lines to each type in turn, each building its
// statement, and stays at the last; turned away it comes back the same way.
TEST_F(StatementWheel, TheWheelStepsOverSeparatorsAsTheArrowsDo) {
    frmMDIPaymentManager* w = OpenActiveOnPane(3);
    ASSERT_NE(w, nullptr);
    QvCboList3* types = w->qvcbol[200];
    types->setListIndex(0);
    QApplication::processEvents();
    QComboBox* box = types->InnerBox();
    ASSERT_FALSE(box->view()->isVisible());
    const QStringList expected = {"Summary", "Detailed", "Form 1040 Schedule H", "Form 940EZ", "Form 940", "Form 941",
                                  "Soc. Sec.", "Medicare", "FIT", "FUTA", "EIC"};
    const auto turn = [&](bool up) {
        QStringList chosen{Chosen(types)};
        for (int i = 0; i < types->ListCount(); ++i) {
            Turn(box, up);
            if (Chosen(types) == chosen.last())
                break;
            chosen << Chosen(types);
            EXPECT_TRUE(w->StatementSearchParams.startsWith(chosen.last() + "|")) << chosen.last().toStdString();
        }
        return chosen;
    };
    EXPECT_EQ(turn(false), expected);
    QStringList back = expected;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(turn(true), back);
    // The arrows go on from where the wheel left the choice.
    types->setFocus();
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Chosen(types), "Detailed");
    QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Chosen(types), "Form 1040 Schedule H");
}
