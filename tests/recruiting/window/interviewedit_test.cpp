// Editing a line of the interview sheet in place, with the keys the user
// presses, while the Qt message log is watched: Enter ends the edit through
// the view that opened the editor, nothing is logged, and the edit is stored.
#include "recruiting/window/frmmdirecruit.h"

#include "controls/qvcombo.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/seedrows.h"
#include "core/ui/listhelpers.h"
#include "platform/variant.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frminterview.h"
#include "recruitingfile.h"
#include "showninterviewer.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using modRecruiting::frmMDIRecruit;

namespace {

// The warnings Qt logs while it lives.
class Warnings {
public:
    Warnings() { previous_ = qInstallMessageHandler(&Warnings::Catch); }
    ~Warnings() { qInstallMessageHandler(previous_); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    static QStringList& Caught() {
        static QStringList caught;
        return caught;
    }

private:
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Caught() << text;
    }
    QtMessageHandler previous_;
};

class InterviewEdit : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OpenRecruitingFile(dataFolder());
        modMain::gdbMain->Execute("INSERT INTO [Job Description] ([Heading], [Text], [Index]) VALUES ('Duties', 'Care', 0)");
        modMain::gdbMain->Execute(
            "INSERT INTO [Job Application] ([Item], [Text], [Type], [Index]) VALUES ('Name', '', 'Write In', 0)");
    }
    void TearDown() override {
        window.reset();
        modMain::gdbMain->Close();
        Fixture::TearDown();
    }
    std::unique_ptr<frmMDIRecruit> window;
};

} // namespace

// In the Telephone Interviewer: a question chosen, Enter opens its editor, the
// words typed and Enter end it; a second line the same way. No warning is
// logged, the list shows the edits and takes its keys again (no editor is left
// open), and OK stores them in the file.
TEST_F(InterviewEdit, EnterEndsTheEditWithoutAWarningAndTheEditIsStored) {
    window = std::make_unique<frmMDIRecruit>();
    window->resize(900, 700);
    window->RestoreState();
    window->show();
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sample Reference Check");
    inputBoxes.answer("Lee");
    QStringList caught, shown;
    bool editorLeft = true;  // no editor shown after the Enter
    onModal([&](QDialog* d) {
        auto* dialog = ShownInterviewer(d);
        if (!dialog)
            return int(QDialog::Rejected);
        aoInterview* sheet = dialog->qvInterview;
        QTreeWidget* list = sheet->List();
        Warnings warnings;
        Warnings::Caught().clear();
        int edited = 0;
        for (int r = 1; r <= sheet->Model().RowCount() && edited < 2; ++r) {
            if (sheet->Model().KindOf(r) != modSheets::RowKind::Question)
                continue;
            list->setFocus();
            list->setCurrentItem(list->topLevelItem(r - 1));
            QApplication::processEvents();
            QTest::keyClick(list, Qt::Key_Return);
            QApplication::processEvents();
            auto* editor = list->viewport()->findChild<QLineEdit*>();
            EXPECT_NE(editor, nullptr);
            if (!editor)
                break;
            const QString words = edited == 0 ? " (asked twice)" : " (no answer)";
            QTest::keyClicks(QApplication::focusWidget(), words);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            QApplication::processEvents();
            shown << list->topLevelItem(r - 1)->text(0);
            for (const QLineEdit* open : list->viewport()->findChildren<QLineEdit*>())
                editorLeft = editorLeft && !open->isVisible();
            ++edited;
        }
        caught = Warnings::Caught();
        dialog->cmd.at(0)->click();
        return int(QDialog::Accepted);
    });
    window->qvcmd_click(303);
    EXPECT_EQ(caught, QStringList());
    EXPECT_TRUE(editorLeft) << "an editor was left open after Enter";
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].endsWith(" (asked twice)")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(" (no answer)")) << shown[1].toStdString();
    const QString stored =
        vb::TextOf(modMain::gdbMain->Scalar("SELECT [Interview] FROM [Interviews] WHERE [name] = 'Lee'"));
    EXPECT_TRUE(stored.contains(" (asked twice)")) << stored.toStdString();
    EXPECT_TRUE(stored.contains(" (no answer)")) << stored.toStdString();
}
