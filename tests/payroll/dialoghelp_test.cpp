// What's This texts, the rollover reset and label hot keys of the payroll dialogs.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvdt3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "payrolldialogfixture.h"
#include "payroll/frmallowances.h"
#include "payroll/frmfederaltaxes.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "platform/help.h"
#include "platform/ui/modal.h"
#include <QPushButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

namespace {

class PayrollDialogHelp : public PayrollDialogFixture {
protected:
    // Sends the event straight to the widget, so the result does not depend on where the real
    // pointer is.
    static void MoveOver(QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    // The caption must match in full, with the & of its hot key. The first match is returned; when
    // there is none the test is marked failed and the result is null.
    static QvLabel3* Label(QWidget* dialog, const QString& caption) {
        for (QvLabel3* l : dialog->findChildren<QvLabel3*>())
            if (l->Caption() == caption)
                return l;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    // Lights a label and confirms it. The move goes to the inner label, not to the control around
    // it. Callers later compare LabelColor with ForeColor, which proves a reset only while the
    // label's own colour differs from this one.
    static void RollOver(QvLabel3* label) {
        label->setRolloverColor(0x0000FF);
        MoveOver(label->InnerLabel());
        EXPECT_EQ(label->LabelColor(), 0x0000FF) << label->Caption().toStdString();
    }
    // Help ids the dialog gives its controls; each has a text.
    static int CheckHelpTexts(QWidget* dialog) {
        int ids = 0;
        for (QvControl* c : dialog->findChildren<QvControl*>()) {
            if (c->WhatsThisHelpId() == 0)
                continue;
            ++ids;
            EXPECT_FALSE(vb::WhatsThisText(c->WhatsThisHelpId()).trimmed().isEmpty())
                << c->objectName().toStdString() << " " << c->WhatsThisHelpId();
        }
        return ids;
    }
};

} // namespace

TEST_F(PayrollDialogHelp, WhatsThisShowsTheControlsText) {
    frmFederalTaxes fed;
    frmSelectSupplementalWage supp;
    frmAllowances allowances;
    frmGetHours hours;
    EXPECT_GT(CheckHelpTexts(&fed), 40);
    EXPECT_EQ(CheckHelpTexts(&supp), 3);
    EXPECT_EQ(CheckHelpTexts(&allowances), 4);
    EXPECT_EQ(CheckHelpTexts(&hours), 0); // the Hours Editor offers none

    // One control and the opening words of its text; the rest of the wording may change without
    // breaking the test.
    struct Case {
        QvControl* control;
        QString start;
    } cases[] = {
        {fed.qvcmd[1], "Press this button to replace the table shown"},
        {fed.qvcbol[200], "This is the filing status whose EIC table"},
        {Label(&fed, "State C&redit:"), "This is the credit for state unemployment tax"},
        {fed.qvopt[1], "Choose this option to pay the advance EIC in full"},
        {fed.qvdt[0], "This is the tax year"},
        {supp.qvcbo, "This is the name of the payment."},
        {supp.qvlbl[1], "This is the amount of the payment"},
        {allowances.qvcbol[1], "This is the number of withholding allowances"},
    };
    for (const auto& c : cases) {
        // Emptied on each pass, so the one call found afterwards belongs to this control.
        helpCalls.clear();
        c.control->FireWhatsThis();
        ASSERT_EQ(helpCalls.size(), 1u) << c.start.toStdString();
        EXPECT_EQ(helpCalls[0].kind, vb::HelpCall::WhatsThis);
        EXPECT_TRUE(helpCalls[0].text.startsWith(c.start)) << helpCalls[0].text.toStdString();
    }
    // The number boxes of the tax editor have no What's This of their own.
    EXPECT_EQ(fed.qvtxt[30]->WhatsThisHelpId(), 0);
}

TEST_F(PayrollDialogHelp, AMoveOrAFocusEndsTheOtherRollovers) {
    {
        // Each dialog lives in its own block and is destroyed before the next one opens, so moves
        // and focus changes concern a single window.
        frmFederalTaxes dlg;
        dlg.show();
        QvLabel3* year = Label(&dlg, "TAX YEAR:");
        QvLabel3* annually = Label(&dlg, "Annua&lly:");
        RollOver(year);
        RollOver(annually); // a move over another label ends the first one's
        EXPECT_EQ(year->LabelColor(), year->ForeColor());
        MoveOver(dlg.fra[1]); // and over the frame, every one's
        EXPECT_EQ(annually->LabelColor(), annually->ForeColor());
    }
    {
        frmSelectSupplementalWage dlg;
        dlg.show();
        dlg.activateWindow();
        RollOver(dlg.qvlbl[0]);
        // No mouse move here: the focus going to a button must be enough to end the rollover. The
        // window is activated first because focus changes need an active window.
        dlg.cmd[2]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dlg.qvlbl[0]->LabelColor(), dlg.qvlbl[0]->ForeColor());
    }
    {
        frmGetHours dlg;
        dlg.show();
        RollOver(dlg.qvlbl[1]);
        // The move lands on the dialog's own surface, outside its labels.
        MoveOver(&dlg);
        EXPECT_EQ(dlg.qvlbl[1]->LabelColor(), dlg.qvlbl[1]->ForeColor());
    }
}

TEST_F(PayrollDialogHelp, ALabelsHotKeyReachesItsBox) {
    frmFederalTaxes dlg;
    // Keys reach the window at its focus widget.
    auto altKey = [&](Qt::Key key) {
        // Falls back to the dialog when nothing has the focus or when the focus is in another
        // window.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && dlg.isAncestorOf(focus) ? focus : &dlg, key, Qt::AltModifier);
    };
    // The keys are pressed from inside the modal run, when the dialog is shown and can hold the
    // focus.
    onModal([&](QDialog*) {
        dlg.activateWindow();
        dlg.SelectTab(2);
        // The focus starts on the tab strip, so finding it in the box afterwards can only be the
        // work of the hot key.
        dlg.ts->setFocus();
        altKey(Qt::Key_W); // "&Withhold": the first box of column two
        EXPECT_TRUE(dlg.qvtxt[101]->hasFocus());
        // The second key is tried on another tab, again from the tab strip: Alt+R must reach box
        // 3005 there.
        dlg.SelectTab(4);
        dlg.ts->setFocus();
        altKey(Qt::Key_R); // "State C&redit:"
        EXPECT_TRUE(dlg.qvtxt[3005]->hasFocus());
        return QDialog::Rejected;
    });
    vb::ShowModal(&dlg);
}
