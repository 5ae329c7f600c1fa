// The Federal Tax Editor opened from the main window's File menu while the Payroll
// Manager is active: a confirmed save reaches the current pay check's federal
// figures and asks whether to update the check; a cancel reloads without asking.
#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "model/payroll/financial.h"
#include "model/payroll/transaction.h"
#include "payroll/frmfederaltaxes.h"
#include "program/sessionhooks.h"
#include "shell/shell_test_util.h"
#include "core/ui/session.h"
#include <QPushButton>
#include <QFile>

using namespace shelltest;

namespace {

// The Payroll Manager's share here: its current transaction and the reload of its figures.
class PayrollStandIn : public RecordingModule {
public:
    using RecordingModule::RecordingModule;
    bool ReInitFedTaxes() override {
        RecordingModule::ReInitFedTaxes();
        return modProbDomainFinancial::ReloadFederalTaxes(current.get());
    }
    std::unique_ptr<clsTransaction> current;
};

class FederalTaxReload : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        modProgram::InstallSessionHooks(); // the real editor behind the File menu
        QFile::remove(modProbDomainFinancial::FederalTaxFilePath());
        ASSERT_TRUE(QFile::copy(modProbDomainFinancial::FederalTaxTemplatePath(),
                                modProbDomainFinancial::FederalTaxFilePath()));
        QFile::setPermissions(modProbDomainFinancial::FederalTaxFilePath(),
                              QFile::permissions(modProbDomainFinancial::FederalTaxFilePath()) |
                                  QFileDevice::WriteOwner);
        modShell::Services().CreateModuleWindow = [this](bool master, int index, QWidget* parent) {
            auto* m = new PayrollStandIn(master, index, parent, &log);
            if (index == 2)
                m->current = std::make_unique<clsTransaction>();
            return static_cast<modShell::QvModuleWindow*>(m);
        };
        StartSession();
        main->qvcmd_click(2);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        modMain::ResetServices();
    }
    PayrollStandIn* Payroll() const { return static_cast<PayrollStandIn*>(main->frmCur()); }
    vb::Currency FUTAOnThousand() const {
        return Payroll()->current->FederalTaxes().GetFUTALiability(vb::Currency::fromDouble(1000), vb::Currency());
    }
    // Opens the editor from the File menu; the script acts on it while it is shown.
    void OpenEditor(std::function<void(frmFederalTaxes&)> act) {
        onModal([act](QDialog* d) {
            auto* editor = qobject_cast<frmFederalTaxes*>(d);
            EXPECT_NE(editor, nullptr);
            if (editor)
                act(*editor);
            return QDialog::Rejected;
        });
        main->FileMenuClick(20);
    }
};

} // namespace

TEST_F(FederalTaxReload, ASavedChangeReachesTheCurrentCheckAndAsksToUpdateIt) {
    EXPECT_EQ(FUTAOnThousand(), vb::Currency::fromDouble(6)); // 6.0% less 5.4%
    Payroll()->period = "All Unpaid";
    Payroll()->suppPay = true;
    msgBoxes.answer({vb::vbYes, vb::vbOK}); // save question, then the check update question
    OpenEditor([](frmFederalTaxes& editor) {
        editor.qvtxt[3004]->setText("6.2000%");
        editor.cmd[0]->click();
    });
    EXPECT_EQ(FUTAOnThousand(), vb::Currency::fromDouble(8));
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Confirm check update? \r\n\r\n"
                                              "The tax settings for the pay check may have   \r\nchanged. \r\n\r\n"))
        << msgBoxes[1].prompt.toStdString();
    EXPECT_EQ(log.count("ReInitFedTaxes"), 1);
    EXPECT_EQ(log.count("UpdateFinancialStatements"), 1);
    EXPECT_EQ(log.count("UpdatePayCheck"), 1);
}

TEST_F(FederalTaxReload, CancelReloadsWithoutAskingAndNoCheckIsNoFailure) {
    Payroll()->period = "Manual";
    OpenEditor([](frmFederalTaxes& editor) {
        editor.qvtxt[3004]->setText("6.2000%");
        editor.cmd[1]->click();
    });
    EXPECT_EQ(log.count("ReInitFedTaxes"), 1);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(FUTAOnThousand(), vb::Currency::fromDouble(6));

    // No check computed yet: nothing to reload, and no warning about invalid figures.
    Payroll()->current.reset();
    OpenEditor([](frmFederalTaxes& editor) { editor.cmd[1]->click(); });
    EXPECT_FALSE(msgBoxes.shown("Federal tax changes invalid."));
}

TEST_F(FederalTaxReload, FiguresThatDoNotLoadAreReported) {
    // Saved by the editor, then spoilt before the reload reads them.
    msgBoxes.answer(vb::vbYes);
    OpenEditor([](frmFederalTaxes& editor) {
        editor.cmd[0]->click();
        ASSERT_TRUE(quorvtest::WriteFile(modProbDomainFinancial::FederalTaxFilePath(),
                                         "2019`x`" + QString("0`").repeated(21)));
    });
    EXPECT_TRUE(msgBoxes.shown("Federal tax changes invalid."));
    EXPECT_EQ(log.count("UpdatePayCheck"), 0);
}
