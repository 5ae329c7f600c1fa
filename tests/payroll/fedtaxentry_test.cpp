// The Federal Tax Editor's places and its refusal of figures that are no
// numbers, with real widgets on a real federal tax file.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/ui/styleform.h"
#include "model/payroll/financial.h"
#include "payroll/frmfederaltaxes.h"
#include "payrolldialogfixture.h"
#include "platform/ui/modal.h"
#include <QPushButton>
#include <QFrame>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

class FederalTaxEntry : public PayrollDialogFixture {
protected:
    QString FileText() { return ReadFile(modProbDomainFinancial::FederalTaxFilePath()); }
    void Run(frmFederalTaxes& dlg, std::function<void()> act) {
        onModal([&, act](QDialog*) {
            dlg.activateWindow();
            act();
            return QDialog::Rejected;
        });
        vb::ShowModal(&dlg);
    }
    static int TabOf(frmFederalTaxes& dlg, QWidget* box) {
        for (auto& [n, frame] : dlg.fra)
            if (frame->isAncestorOf(box))
                return n;
        return 0;
    }
};

} // namespace

// Every box of the editor: "5..5" typed and Enter pressed gives the invalid-value
// message naming the figure, the box keeps the text and the focus; OK then refuses
// to save while one such figure is left, and the file is untouched.
TEST_F(FederalTaxEntry, EveryFigureRefusesANonNumberAndKeepsTheFocus) {
    const QString before = FileText();
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        int checked = 0;
        for (auto& [index, box] : dlg.qvtxt) {
            if (!box->isEnabled())
                continue; // row 1, column 3 of the EIC table is display only
            SCOPED_TRACE(index);
            dlg.SelectTab(TabOf(dlg, box));
            box->setFocus();
            box->setText(QString());
            QTest::keyClicks(box->InnerBox(), "5..5");
            msgBoxes.clear();
            QTest::keyClick(box->InnerBox(), Qt::Key_Return);
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid ")) << msgBoxes[0].prompt.toStdString();
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->Text(), "5..5");
            box->setText("1");
            ++checked;
        }
        EXPECT_EQ(checked, 13 + 30 + 17);
        // The message names the figure.
        dlg.SelectTab(3);
        dlg.qvtxt[3000]->setFocus();
        QTest::keyClicks(dlg.qvtxt[3000]->InnerBox(), "..");
        msgBoxes.clear();
        QTest::keyClick(dlg.qvtxt[3000]->InnerBox(), Qt::Key_Return);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid social security employer tax rate."))
            << msgBoxes[0].prompt.toStdString();

        // OK, from another tab: the figure's tab comes back with the message; nothing saved.
        dlg.SelectTab(1);
        msgBoxes.clear();
        dlg.cmd[0]->click();
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid social security employer tax rate."));
        EXPECT_EQ(dlg.ShownTab(), 3);
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_TRUE(dlg.Response.isEmpty());
    EXPECT_EQ(FileText(), before);
}

// A table row of another filing status that holds no number is found at OK: its
// status is chosen and the box named; nothing is saved.
TEST_F(FederalTaxEntry, OKFindsANonNumberInAnotherFilingStatusTable) {
    const QString before = FileText();
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        dlg.SelectTab(2);
        dlg.qvcbol[100]->setListIndex(1);
        dlg.qvtxt[131]->setText("1.2.3"); // set by code: no focus change refused it
        dlg.qvcbol[100]->setListIndex(0);
        msgBoxes.clear();
        dlg.cmd[0]->click();
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid fit table row 4 column 2."))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(dlg.qvcbol[100]->ListIndex(), 1);
        EXPECT_EQ(dlg.qvtxt[131]->Text(), "1.2.3");
    });
    EXPECT_EQ(FileText(), before);
}

// A stored figure that is no number is shown as stored, never as 0.0000 %, and OK
// refuses it until the user puts a number there.
TEST_F(FederalTaxEntry, AStoredNonNumberIsShownAsStoredNeverAsZero) {
    QStringList fields = FileText().split('`');
    ASSERT_EQ(fields.size(), 24);
    fields[4] = "5..5";
    fields[17] = "5..5|$0.00|10|" + fields[17].section('|', 3);
    WriteFederalTaxFile(fields.join('`'));
    frmFederalTaxes dlg;
    EXPECT_EQ(dlg.qvtxt[3000]->Text(), "5..5");
    EXPECT_EQ(dlg.qvtxt[100]->Text(), "5..5");
    EXPECT_EQ(dlg.qvtxt[102]->Text(), "10.0000%");
    const QString stored = FileText();
    Run(dlg, [&] {
        dlg.cmd[0]->click();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid social security employer tax rate."));
        msgBoxes.clear();
        dlg.qvtxt[3000]->setText("6.2");
        dlg.cmd[0]->click();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid fit table row 1 column 1."));
    });
    EXPECT_EQ(FileText(), stored);
}

// The editor opens at its fixed size with every control at its twips place, and
// neither the Large font nor another colour scheme moves or resizes anything.
TEST_F(FederalTaxEntry, KeepsItsPlacesAtEveryFontSizeAndScheme) {
    modMain::gsngFontSize = modMain::gsngNormalFontSize;
    frmFederalTaxes dlg;
    EXPECT_EQ(dlg.size(), modUI::TwipsRect(0, 0, 7440, 6750).size());
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.fra[2]->geometry(), modUI::TwipsRect(120, 495, 7200, 5580));
    EXPECT_EQ(dlg.qvtxt[100]->geometry(), modUI::TwipsRect(840, 1560, 1920, 375));
    EXPECT_EQ(dlg.qvtxt[192]->geometry(), modUI::TwipsRect(4920, 1560 + 9 * 390, 1920, 375));
    EXPECT_EQ(dlg.cmd[2]->geometry(), modUI::TwipsRect(3720 + 2 * 1215, 6195, 1095, 420));
    std::map<QWidget*, QRect> places;
    for (QWidget* w : dlg.findChildren<QWidget*>())
        places[w] = w->geometry();
    const QSize size = dlg.size();
    for (const auto& [font, scheme] :
         {std::pair{modMain::gsngLargeFontSize, int16_t(10)}, std::pair{modMain::gsngNormalFontSize, int16_t(30)}}) {
        modMain::gsngFontSize = font;
        modMain::gintColorScheme = scheme;
        modUI::StyleForm(&dlg, nullptr);
        Run(dlg, [&] {
            for (int tab = 1; tab <= 5; ++tab)
                dlg.SelectTab(tab);
        });
        EXPECT_EQ(dlg.size(), size);
        for (auto& [w, place] : places)
            if (!qobject_cast<QvControl*>(w->parentWidget()) &&
                (qobject_cast<QvControl*>(w) || qobject_cast<QFrame*>(w) || qobject_cast<QTabBar*>(w)))
                EXPECT_EQ(w->geometry(), place) << w->objectName().toStdString();
    }
}

// F1 opens the editor's help topic and leaves it open; Escape is Cancel: closed
// with nothing saved.
TEST_F(FederalTaxEntry, F1OpensItsHelpAndEscapeCancels) {
    const QString before = FileText();
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        dlg.SelectTab(3);
        dlg.qvtxt[30]->setFocus();
        QTest::keyClick(dlg.qvtxt[30]->InnerBox(), Qt::Key_F1);
        EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|GettingStartedWithTaxSettings.htm"});
        EXPECT_TRUE(dlg.isVisible());
        dlg.qvtxt[30]->setText("$1.00");
        QTest::keyClick(dlg.qvtxt[30]->InnerBox(), Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_TRUE(dlg.Response.isEmpty());
    EXPECT_TRUE(msgBoxes.calls.empty());
    EXPECT_EQ(FileText(), before);
}

// Leaving a figure that is no number for Cancel asks nothing: the dialog closes unsaved.
TEST_F(FederalTaxEntry, CancelByMouseAsksNothingAboutABadFigure) {
    const QString before = FileText();
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        dlg.SelectTab(4);
        dlg.qvtxt[3004]->setFocus();
        QTest::keyClicks(dlg.qvtxt[3004]->InnerBox(), "..");
        QTest::mouseClick(dlg.cmd[1], Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_TRUE(msgBoxes.calls.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(dlg.Response.isEmpty());
    EXPECT_EQ(FileText(), before);
}
