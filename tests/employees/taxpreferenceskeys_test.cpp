// The Tax Preferences Editor a tax ticked in the Employee Editor opens, answered
// from the keyboard: the arrow keys choose the filing status and the allowances,
// Enter in either list is OK and Esc is Cancel, and the answer is the one the
// employee's withholding list takes.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "employees/frmassistantinformationeditor.h"
#include "employeesfixture.h"
#include "payroll/frmallowances.h"

namespace {

class TaxPreferencesKeys : public EmployeesFixture {
protected:
    // The tax ticked (or unticked): it becomes the current item, then its mark is set.
    static void Tick(frmAssistantInformationEditor& editor, const QString& tax, bool on = true) {
        QvListCheck3& list = *editor.qvlstchk[100];
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == tax) {
                list.setListIndex(i);
                list.setSelected(i, on);
                return;
            }
        ADD_FAILURE() << "no tax " << tax.toStdString();
    }
    // Keys typed into the editor's list `index`, each to the widget with the focus.
    static void Type(frmAllowances* prefs, int index, std::initializer_list<Qt::Key> keys) {
        prefs->qvcbol[index]->setFocus();
        QApplication::processEvents();
        for (Qt::Key key : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && (focus == prefs->qvcbol[index] || prefs->qvcbol[index]->isAncestorOf(focus)));
            QTest::keyClick(focus, key);
        }
    }
    // The editor as a person answers it: its keys typed, then nothing more (a
    // dialog the keys left open is closed unanswered).
    void Answer(const std::function<void(frmAllowances*)>& keys) {
        onModal([keys](QDialog* d) {
            auto* prefs = qobject_cast<frmAllowances*>(d);
            EXPECT_NE(prefs, nullptr);
            if (!prefs)
                return int(QDialog::Rejected);
            d->activateWindow();
            keys(prefs);
            EXPECT_FALSE(d->isVisible()) << "the keys did not answer the editor";
            return int(QDialog::Rejected);
        });
    }
};

TEST_F(TaxPreferencesKeys, EnterInEitherListIsOKAndEscIsCancel) {
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.show();

    // "Head of Household" and "2" by the arrow keys, Enter in the allowances.
    Answer([](frmAllowances* prefs) {
        Type(prefs, 0, {Qt::Key_Down});
        Type(prefs, 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    });
    Tick(editor, "FIT");
    EXPECT_EQ(editor.WithholdingList(), "FIT|Head of Household|2|");
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "Filing Status:  Head of Household\r\nExemptions:  2");

    // FIT unticked (Yes to stop adjusting), then ticked again and Esc: Cancel, it stays unticked.
    msgBoxes.answer(vb::vbYes);
    Tick(editor, "FIT", false);
    EXPECT_EQ(editor.WithholdingList(), "");
    Answer([](frmAllowances* prefs) { Type(prefs, 0, {Qt::Key_Up, Qt::Key_Escape}); });
    Tick(editor, "FIT");
    EXPECT_EQ(editor.WithholdingList(), "");

    // The next tick: Enter in the filing status list takes the choices shown.
    Answer([](frmAllowances* prefs) { Type(prefs, 0, {Qt::Key_Return}); });
    Tick(editor, "FIT");
    EXPECT_TRUE(editor.WithholdingList().startsWith("FIT|")) << editor.WithholdingList().toStdString();
    EXPECT_EQ(dropModalHandlers(), 0u);
}

} // namespace
