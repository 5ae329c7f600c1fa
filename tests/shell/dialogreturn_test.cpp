// When a dialog or a wizard closes, the window it was opened from is the active
// window again, with the focus on its control that had it, so that the next key
// reaches it: every registered dialog shown over a manager and closed, and the
// Evaluation Wizard closed by Done and OK on its question (Cancel there keeps
// the wizard, active, with its own control focused).
#include "sessionwalk.h"
#include "widgetname.h"

#include "controls/qvcmd3.h"
#include "controls/qvlist3.h"
#include "controls/tabkeys.h"
#include "employees/frmevaluation.h"
#include "employees/frmmdiemployees.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace registrywalk;

namespace {

void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

class DialogReturn : public SessionWalk {
protected:
    // A control of the shown manager given the focus, as a user moved to it.
    QWidget* FocusAControl() {
        const QList<QWidget*> stops = modControls::TabStops(main->frmCur());
        if (stops.size() < 2)
            return nullptr;
        modControls::FocusTaker(stops.at(1))->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // The opener in front and active, its control focused, as the closing left them.
    void ExpectBackIn(QWidget* opener, QWidget* control) {
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), opener) << shelltest::WidgetName(QApplication::activeWindow());
        EXPECT_EQ(QApplication::focusWidget(), control) << shelltest::WidgetName(QApplication::focusWidget());
    }
};

// Each dialog a manager opens, shown over it and closed: the manager's control again.
TEST_P(DialogReturn, TheWindowADialogWasOpenedFromIsActiveAgainWithItsControl) {
    if (ModuleIndex() >= 0 || Form() == "frmMDIMain" || kNotShownInTheSession.count(Form()))
        GTEST_SKIP() << "not a dialog";
    ASSERT_NE(ShowModule(0), nullptr);
    QWidget* control = FocusAControl();
    ASSERT_NE(control, nullptr);
    const bool shown = WithFormShown([](QWidget*) {});
    if (!shown)
        GTEST_SKIP() << "the dialog did not open over the manager";
    // The Telephone Interviewer opens from its button of the Recruitment Manager, which the click focused.
    if (Form() == "frmInterview")
        control = main->frmCur()->findChild<QWidget*>("qvcmd(303)");
    ExpectBackIn(main, control);
}

INSTANTIATE_TEST_SUITE_P(Session, DialogReturn, ::testing::ValuesIn(RegisteredNames()), ParamName);

class WizardReturn : public DialogReturn {};

// Next->, then Done: Cancel on "Confirm discard evaluation." keeps the wizard,
// active with its control; Done again and OK close it, and the Employee
// Manager is active again with its Start button focused.
TEST_P(WizardReturn, TheEvaluationWizardClosedByDoneLeavesTheManagerActive) {
    auto* manager = qobject_cast<modEmployees::frmMDIEmployees*>(ShowModule(3));
    ASSERT_NE(manager, nullptr);
    Click(manager->qvcmd.at(2));
    QApplication::processEvents();
    QvListCheck3* factors = manager->qvlstchk.at(300);
    ASSERT_GT(factors->ListCount(), 0);
    factors->setSelected(0, true);
    QvCmd3* start = manager->qvcmd.at(300);
    ASSERT_TRUE(start->isVisible() && start->isEnabled());

    bool ran = false;
    onModal([&](QDialog* d) {
        auto* wizard = qobject_cast<frmEvaluation*>(d);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return int(QDialog::Rejected);
        ran = true;
        Activate(wizard);
        Click(wizard->qvcmd.at(1));
        QApplication::processEvents();
        // Done, and Cancel on the question: the wizard stays, its Done button focused.
        msgBoxes.answer(vb::vbCancel);
        Click(wizard->cmd.at(0));
        QApplication::processEvents();
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), wizard);
        EXPECT_EQ(QApplication::focusWidget(), wizard->cmd.at(0)) << shelltest::WidgetName(QApplication::focusWidget());
        // Done again and OK: the wizard goes.
        msgBoxes.answer(vb::vbOK);
        Click(wizard->cmd.at(0));
        EXPECT_FALSE(wizard->isVisible());
        return int(QDialog::Rejected);
    });
    Click(start);
    dropModalHandlers();
    ASSERT_TRUE(ran) << "the wizard did not open";
    EXPECT_TRUE(msgBoxes.answers.empty());
    ExpectBackIn(main, start);
    // The next key reaches the manager: Space on the focused button opens the wizard again.
    ran = false;
    onModal([&](QDialog* d) {
        ran = qobject_cast<frmEvaluation*>(d) != nullptr;
        return int(QDialog::Rejected);
    });
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    dropModalHandlers();
    EXPECT_TRUE(ran);
    ExpectBackIn(main, start);
}

INSTANTIATE_TEST_SUITE_P(Session, WizardReturn, ::testing::Values(QString("frmMDIEmployees")), ParamName);

} // namespace
