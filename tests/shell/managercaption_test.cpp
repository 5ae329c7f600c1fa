// The Employee and Payroll Managers' caption names the pane on screen: at the
// first show (no saved state) and after each pane button pressed with the mouse.
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "core/appoptions.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "payroll/payrolldialogfixture.h"
#include "shell/managerwindow.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace {

// Each case drives one run of the test: `form` is the name the window is looked up by, and a
// position in `captions` is both the pane's index and its button's.
struct CaptionCase {
    QString form;
    QStringList captions; // by pane
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its form name
// instead of raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.form.toStdString(); }

class ManagerCaptionTest : public PayrollDialogFixture, public ::testing::WithParamInterface<CaptionCase> {
protected:
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gstrCurrentUser = "Master";
        modMain::gbMainLoading = false;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
    }
    void TearDown() override {
        modShell::ResetServices();
        PayrollDialogFixture::TearDown();
    }
};

TEST_P(ManagerCaptionTest, CaptionNamesThePaneOnScreen) {
    const CaptionCase& c = GetParam();
    // Made without a parent, so the pointer alone owns the window and destroys it when the test
    // body ends, before TearDown resets the services.
    std::unique_ptr<QWidget> window(modShell::RegisteredForm(c.form)(nullptr));
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get());
    ASSERT_NE(manager, nullptr);
    // Fatal on a mismatch, because the loop below indexes the captions by pane.
    ASSERT_EQ(manager->PaneCount(), int(c.captions.size()));
    manager->resize(1000, 700);
    manager->RestoreState();
    manager->show();
    QApplication::processEvents();
    // Joins the index of every visible pane, so one comparison also proves the others hidden:
    // panes 0 and 2 both showing would give "0,2".
    const auto shown = [&] {
        QStringList panes;
        for (int i = 0; i < manager->PaneCount(); ++i)
            if (manager->fra.at(i)->isVisible())
                panes << QString::number(i);
        return panes.join(',');
    };
    const auto caption = [&] { return manager->qvlbl.at(0)->Caption(); };
    ASSERT_EQ(shown(), "0");
    EXPECT_EQ(caption(), c.captions[0]) << "first show";
    // Visits all five panes, including a return to 0; the repeated 3 checks that pressing the
    // shown pane's button leaves the pane up and the button down.
    for (int pane : {2, 0, 4, 1, 3, 3}) {
        SCOPED_TRACE(pane);
        QTest::mouseClick(manager->qvcmd.at(pane), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(shown(), QString::number(pane));
        EXPECT_EQ(caption(), c.captions[pane]);
        EXPECT_TRUE(manager->qvcmd.at(pane)->Value());
    }
}

// Captions are compared as stored, so the doubled ampersands and the differing spaces after the
// dash matter. The form name becomes the test's suffix, which GoogleTest requires to be unique and
// alphanumeric or underscore.
INSTANTIATE_TEST_SUITE_P(
    Managers, ManagerCaptionTest,
    ::testing::Values(CaptionCase{"frmMDIEmployees",
                                  {"-    Personal && Payroll Settings", "-    Training Manuals",
                                   "-    Performance Evaluations", "-    Employee Lists",
                                   "-    Employee Folders && Documents"}},
                      CaptionCase{"frmMDIPaymentManager",
                                  {"-   Time Sheets (List of Unpaid Logins)", "-   Check Stubs",
                                   "-   Transaction Journal (List of All Payments)", "-   Financial Statements",
                                   "-   Financial Documents"}}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return info.param.form.toStdString(); });

} // namespace
