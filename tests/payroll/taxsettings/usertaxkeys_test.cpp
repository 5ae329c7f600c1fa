// The User Taxes list of Tax Settings from the keyboard: Enter or Space opens
// the Tax Editor once, and the key that answers the editor (Enter for OK, Esc
// for Cancel), released over the list when the editor has gone, opens nothing.
#include "controls/qvcmd3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "payroll/taxsettings/frmtaxsettings.h"
#include "payroll/taxsettings/frmwithholding.h"
#include "taxsettingsfixture.h"

#include <QPushButton>
#include <QApplication>
#include <QTest>

namespace {

class UserTaxKeys : public TaxSettingsFixture {
protected:
    void SetUp() override {
        TaxSettingsFixture::SetUp();
        db->Execute("UPDATE [Tax Settings] SET OtherWithholdings = ?", {kTaxes});
        Requery();
    }
    // The Tax Editor answered by a key pressed in it: the key goes down there and
    // comes up over the list, where the focus is back once the editor has gone.
    void AnswerWith(Qt::Key key, const std::function<void(frmWithholding*)>& edit = nullptr) {
        onModal([this, key, edit](QDialog* d) {
            auto* editor = qobject_cast<frmWithholding*>(d);
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return int(QDialog::Rejected);
            opened << editor->qvtxt[19]->Text();
            if (edit)
                edit(editor);
            editor->cmd[0]->setFocus();
            QWidget* focus = editor->focusWidget();
            QTest::keyPress(focus ? focus : editor, key);
            EXPECT_FALSE(editor->isVisible()) << "the key did not answer the editor";
            return editor->result();
        });
    }
    // A key pressed and released on the list.
    static void Key(QWidget* list, Qt::Key key) {
        QTest::keyPress(list, key);
        QTest::keyRelease(list, key);
    }

    static inline const QString kTaxes = "Beta|||1.5|0.5|1.5||||Alpha|12.50||||||||";
    QStringList opened;
};

TEST_F(UserTaxKeys, TheKeyThatAnswersTheTaxEditorDoesNotOpenItAgain) {
    frmTaxSettings dlg;
    Run(dlg, [&] {
        dlg.SelectTab(5);
        dlg.qvlst->setListIndex(1);  // Beta
        QWidget* list = dlg.qvlst->InnerList();
        list->setFocus();

        // Enter opens Beta; Enter in the editor is its OK (the rate shown beside follows the
        // withholding rate), and its release over the list opens nothing.
        AnswerWith(Qt::Key_Return, [](frmWithholding* editor) { editor->qvtxt[16]->setText("2"); });
        Key(list, Qt::Key_Return);
        QTest::keyRelease(list, Qt::Key_Return);
        EXPECT_EQ(opened, QStringList{"Beta"});
        EXPECT_TRUE(dlg.Withholdings.startsWith("Beta|||2|0.5|2||||")) << dlg.Withholdings.toStdString();
        EXPECT_EQ(dlg.qvlst->Text(), "Beta");

        // Esc in the editor is its Cancel: the change is dropped, and its release opens nothing.
        const QString kept = dlg.Withholdings;
        AnswerWith(Qt::Key_Escape, [](frmWithholding* editor) { editor->qvtxt[16]->setText("9"); });
        Key(list, Qt::Key_Return);
        QTest::keyRelease(list, Qt::Key_Escape);
        EXPECT_EQ(opened, (QStringList{"Beta", "Beta"}));
        EXPECT_EQ(dlg.Withholdings, kept);

        // The next keys are the list's own: Space opens the editor once more, Delete deletes.
        AnswerWith(Qt::Key_Return);
        Key(list, Qt::Key_Space);
        QTest::keyRelease(list, Qt::Key_Return);
        EXPECT_EQ(opened.size(), 3);
        Key(list, Qt::Key_Delete);
        EXPECT_EQ(dlg.qvlst->ListCount(), 1);
        EXPECT_EQ(dlg.Withholdings, "Alpha|12.50||||||||");
    });
    EXPECT_EQ(dropModalHandlers(), 0u);
}

} // namespace
