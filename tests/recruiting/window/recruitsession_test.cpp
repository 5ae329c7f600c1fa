// The Recruitment Manager in a real Master session, reached by F6 and closed by
// Esc and Yes, through the keys and clicks a user gives: what its state file
// keeps of the job documents' check marks, and F2 in a sheet's notes box.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "platform/msgbox.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frminterview.h"
#include "recruiting/window/frmmdirecruit.h"
#include "schedule/frmtrainingtopic.h"
#include "shell/keyboard.h"
#include "shell/mastersession.h"
#include "showninterviewer.h"
#include "textclick.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using modRecruiting::frmMDIRecruit;

namespace {

class RecruitSession : public shelltest::MasterSession {
protected:
    void SetUp() override {
        MasterSession::SetUp();
        if (HasFatalFailure())
            return;
        modMain::gAppOptions.SetProperty("RecallDialogState", "True");
    }

    // A key pressed and released where the keyboard sends each.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        shelltest::PressAndRelease(key, modifiers);
    }
    static void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    frmMDIRecruit* Shown() const {
        auto* w = qobject_cast<frmMDIRecruit*>(main->frmCur());
        return w && w->isVisible() ? w : nullptr;
    }
    int ShownModule() const { return main->frmCur() && main->frmCur()->isVisible() ? main->frmCur()->ModuleIndex() : -1; }
    // F6, from whatever has the keys: the Recruitment Manager.
    frmMDIRecruit* OpenByF6() {
        Press(Qt::Key_F6);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Shown() != nullptr; }, 5000)) << "F6 showed no Recruitment Manager";
        return Shown();
    }
    // Esc, and the close question answered Yes (true) or No.
    void Escape(bool yes) {
        QPointer<frmMDIRecruit> window = Shown();
        ASSERT_NE(window, nullptr);
        const size_t boxes = msgBoxes.size();
        msgBoxes.answer(yes ? vb::vbYes : vb::vbNo);
        Press(Qt::Key_Escape);
        ASSERT_EQ(msgBoxes.size(), boxes + 1);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm close window."));
        if (yes)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 5000)) << "Esc and Yes left the window";
        else
            EXPECT_EQ(Shown(), window.data()) << "Esc and No closed the window";
    }
    QStringList StateFile() const {
        QFile file(dataFolder() + "/QuorvRecruitMgr.tmp");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split('|');
    }
    static QList<int> Ticked(QvListCheck3* list) {
        QList<int> ticked;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->Selected(i))
                ticked << i;
        return ticked;
    }
};

// Both modes ticked, the window closed on the Documents tab after either mode,
// opened again: whichever mode is shown first, each shows its own marks, and
// every closing writes them back unchanged, also one that shows neither mode.
TEST_F(RecruitSession, TheJobDocumentsMarksComeBackInEitherModeWhicheverModeTheWindowClosedIn) {
    frmMDIRecruit* w = OpenByF6();
    ASSERT_NE(w, nullptr);
    QvListCheck3* list = w->qvlstchk.at(500);
    Click(w->qvcmd.at(5));
    const int applications = list->ListCount();
    Click(w->qvcmd.at(4));
    const int descriptions = list->ListCount();
    ASSERT_GE(applications, 4);
    ASSERT_GE(descriptions, 4);
    Escape(true);

    const struct {
        int closedIn, shownFirst;
        QList<int> descriptions, applications;
    } cases[] = {
        {1, 1, {1, 2}, {0, applications - 1}},
        {1, 0, {0, descriptions - 1}, {2, 3}},
        {0, 1, {3}, {1, applications - 2}},
        {0, 0, {1, descriptions - 2}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("closed in mode " + std::to_string(c.closedIn) + ", mode " + std::to_string(c.shownFirst) +
                     " shown first");
        const QList<int> marks[2] = {c.descriptions, c.applications};
        w = OpenByF6();
        ASSERT_NE(w, nullptr);
        list = w->qvlstchk.at(500);
        // The marks ticked by clicks on their boxes, the closing mode's last;
        // the state file names the items ticked.
        QString named[2];
        for (const int mode : {1 - c.closedIn, c.closedIn}) {
            Click(w->qvcmd.at(4 + mode));
            Click(w->qvcmd.at(512)); // "&None"
            ASSERT_TRUE(Ticked(list).isEmpty());
            for (int i : marks[mode])
                quorvtest::ClickListItem(list, i, true);
            ASSERT_EQ(Ticked(list), marks[mode]);
            named[mode] = modUI::StateCheckedValue(*list);
        }
        Click(w->qvcmd.at(3)); // "&Docs"
        Escape(true);
        const QStringList written = StateFile();
        ASSERT_EQ(written.size(), 29);
        EXPECT_EQ(written[0], "3");
        EXPECT_EQ(written[6], QString::number(c.closedIn));
        EXPECT_EQ(written[7], named[0]);
        EXPECT_EQ(written[8], named[1]);

        // Opened and closed again without a look at either mode: Esc and No
        // first, then Yes. Nothing of the marks changes.
        w = OpenByF6();
        ASSERT_NE(w, nullptr);
        Escape(false);
        Escape(true);
        EXPECT_EQ(StateFile().mid(6, 3), written.mid(6, 3));

        // Each mode shows its marks, the one the window did not close in too.
        w = OpenByF6();
        ASSERT_NE(w, nullptr);
        list = w->qvlstchk.at(500);
        for (const int mode : {c.shownFirst, 1 - c.shownFirst}) {
            Click(w->qvcmd.at(4 + mode));
            ASSERT_EQ(w->JobDocumentMode, mode);
            EXPECT_EQ(Ticked(list), marks[mode]) << "mode " << mode;
        }
        Click(w->qvcmd.at(3));
        Escape(true);
        const QStringList again = StateFile();
        ASSERT_EQ(again.size(), 29);
        EXPECT_EQ(again[7], written[7]);
        EXPECT_EQ(again[8], written[8]);
    }
}

// F2 in the notes box of a sheet puts the focus back on the sheet's list and
// does nothing more: the manager stays, nothing is asked, and the letters typed
// next mark the list's rows. In the Recruitment Manager's two sheets being
// edited and in the Telephone Interviewer. F2 elsewhere still shows the
// Schedule Manager.
TEST_F(RecruitSession, F2InASheetsNotesOnlyGoesBackToItsList) {
    frmMDIRecruit* w = OpenByF6();
    ASSERT_NE(w, nullptr);
    msgBoxes.clear();
    // Down to the third row after the current one, then the letter: the row's mark changes.
    const auto markARow = [](QvSheetControl* sheet, Qt::Key letter) {
        const int start = sheet->Model().Selected();
        for (int i = 0; i < 3; ++i)
            Press(Qt::Key_Down);
        const int row = sheet->Model().Selected();
        EXPECT_EQ(row, start + 3) << "the arrows move in the list";
        ASSERT_EQ(sheet->Model().KindOf(row), modSheets::RowKind::Question) << "row " << row;
        const auto marks = [&] {
            QStringList texts;
            for (const auto& cell : sheet->Model().Row(row).cells)
                texts << cell.text;
            return texts;
        };
        const QStringList before = marks();
        Press(letter);
        EXPECT_NE(marks(), before) << "the letter marks the row";
    };
    // A click in the notes, a word typed, F2.
    const auto typeThenF2 = [](QvSheetControl* sheet) {
        const QPointer<QPlainTextEdit> notes = sheet->NotesBox();
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), notes);
        QTest::keyClicks(notes, "Kind ");
        const QString typed = notes->toPlainText();
        ASSERT_TRUE(typed.contains("Kind"));
        Press(Qt::Key_F2);
        ASSERT_TRUE(notes) << "F2 in the notes closed the sheet's window";
        EXPECT_EQ(QApplication::focusWidget(), sheet->List()) << "F2 puts the focus back on the list";
        EXPECT_EQ(notes->toPlainText(), typed);
    };

    const struct {
        int pane, edit;
        Qt::Key letter;
    } sheets[] = {{1, 203, Qt::Key_E}, {2, 305, Qt::Key_N}};
    for (const auto& c : sheets) {
        SCOPED_TRACE("pane " + std::to_string(c.pane));
        if (!Shown())
            w = OpenByF6();
        ASSERT_NE(w, nullptr);
        QvSheetControl* const sheet = c.pane == 1 ? static_cast<QvSheetControl*>(w->qvPreferences) : w->qvInterview;
        Click(w->qvcmd.at(c.pane));
        ASSERT_EQ(w->ShownPane(), c.pane);
        Click(w->qvcmd.at(c.edit));
        ASSERT_TRUE(sheet->EditMode());
        const size_t boxes = msgBoxes.size();
        const QString notesBefore = sheet->NotesBox()->toPlainText();
        typeThenF2(sheet);
        ASSERT_EQ(Shown(), w) << "F2 in the notes left the Recruitment Manager";
        EXPECT_EQ(msgBoxes.size(), boxes) << "F2 in the notes asked " << msgBoxes.prompts().join(" / ").toStdString();
        ASSERT_TRUE(sheet->EditMode());
        markARow(sheet, c.letter);
        EXPECT_EQ(Shown(), w);
        EXPECT_EQ(msgBoxes.size(), boxes) << "a letter answered " << msgBoxes.prompts().join(" / ").toStdString();
        EXPECT_TRUE(sheet->Modified());
        // Update, the changes not kept: the stored notes back.
        msgBoxes.answer(vb::vbNo);
        Click(w->qvcmd.at(c.edit));
        EXPECT_FALSE(sheet->EditMode());
        EXPECT_EQ(sheet->NotesBox()->toPlainText(), notesBefore);
        // F2 from the pane's chooser is the main window's: the Schedule Manager.
        QWidget* chooser = w->qvcbol.at(c.pane == 1 ? 200 : 301);
        chooser->setFocus(Qt::MouseFocusReason);
        Press(Qt::Key_F2);
        EXPECT_TRUE(QTest::qWaitFor([this] { return ShownModule() == 0; }, 5000)) << "F2 showed no Schedule Manager";
    }

    // The Telephone Interviewer over the manager: its sheet's F2 the same.
    w = OpenByF6();
    ASSERT_NE(w, nullptr);
    Click(w->qvcmd.at(2));
    modUI::SelectListItemByText(*w->qvcbol.at(300), "Sample Reference Check");
    inputBoxes.answer("Lee");
    bool ran = false;
    onModal([&](QDialog* d) {
        auto* dialog = ShownInterviewer(d);
        if (!dialog)
            return int(QDialog::Rejected);
        ran = true;
        const size_t boxes = msgBoxes.size();
        typeThenF2(dialog->qvInterview);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->Response.isEmpty());
        markARow(dialog->qvInterview, Qt::Key_N);
        EXPECT_EQ(msgBoxes.size(), boxes);
        EXPECT_TRUE(dialog->isVisible());
        // Cancel, and Yes to discard the interview.
        msgBoxes.answer(vb::vbYes);
        Click(dialog->cmd.at(1));
        return int(QDialog::Rejected);
    });
    Click(w->qvcmd.at(303));
    EXPECT_TRUE(ran);
    EXPECT_EQ(Shown(), w);
}

// F2 held in a sheet's notes box, its repeats as the display gives them once
// the first has put the focus on the list: marked, unmarked as a release and a
// press at one time, and a press alone, then the release. The key acts where it
// was pressed: the focus is on the sheet's list, the manager stays, nothing is
// asked and the notes are kept. Pressed again after its release, a key is
// fresh: letters typed twice in the notes box each type, and F2 tapped from the
// pane's chooser shows the Schedule Manager. A letter held in the notes types
// once a repeat, marked or not.
TEST_F(RecruitSession, F2HeldInASheetsNotesActsThereWithAllItsRepeats) {
    const shelltest::DisplayKey f2{Qt::Key_F2, 68, {}}, a{Qt::Key_A, 38, "a"};
    quint64 time = 100000;
    for (const auto& [pane, edit] : {std::pair{1, 203}, std::pair{2, 305}}) {
        SCOPED_TRACE("pane " + std::to_string(pane));
        frmMDIRecruit* w = Shown() ? Shown() : OpenByF6();
        ASSERT_NE(w, nullptr);
        QvSheetControl* const sheet = pane == 1 ? static_cast<QvSheetControl*>(w->qvPreferences) : w->qvInterview;
        Click(w->qvcmd.at(pane));
        ASSERT_EQ(w->ShownPane(), pane);
        Click(w->qvcmd.at(edit));
        ASSERT_TRUE(sheet->EditMode());
        const QPointer<QPlainTextEdit> notes = sheet->NotesBox();
        const QString notesBefore = notes->toPlainText();
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), notes);
        QTest::keyClicks(notes, "Kind ");
        const QString typed = notes->toPlainText();
        const size_t boxes = msgBoxes.size();

        f2.Press(time += 1000);
        f2.Repeat(time += 660, true);
        ASSERT_EQ(QApplication::focusWidget(), sheet->List()) << "the first repeat puts the focus on the list";
        for (int i = 0; i < 3; ++i)
            f2.Repeat(time += 30, i == 1);
        f2.Press(time += 30);
        f2.Repeat(time += 30, false);
        f2.Release(time += 30);
        QApplication::processEvents();
        ASSERT_TRUE(notes) << "held F2 closed the sheet's window";
        ASSERT_EQ(Shown(), w) << "held F2 in the notes left the Recruitment Manager";
        EXPECT_EQ(msgBoxes.size(), boxes) << "held F2 asked " << msgBoxes.prompts().join(" / ").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), sheet->List());
        EXPECT_EQ(notes->toPlainText(), typed);
        EXPECT_TRUE(sheet->EditMode());

        // Typed again after its release, a letter is a fresh press each time.
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), notes);
        const int letters = notes->toPlainText().count('a');
        for (int i = 0; i < 2; ++i) {
            a.Press(time += 90);
            a.Release(time += 60);
        }
        EXPECT_EQ(notes->toPlainText().count('a'), letters + 2);
        // Held there, it types once a repeat, marked or not.
        a.Press(time += 90);
        a.Repeat(time += 660, false);
        a.Repeat(time += 30, true);
        a.Press(time += 30);
        a.Release(time += 30);
        EXPECT_EQ(notes->toPlainText().count('a'), letters + 6);
        EXPECT_EQ(Shown(), w);

        // Update, the changes not kept: the stored notes back.
        msgBoxes.answer(vb::vbNo);
        Click(w->qvcmd.at(edit));
        EXPECT_FALSE(sheet->EditMode());
        EXPECT_EQ(notes->toPlainText(), notesBefore);
        // F2 tapped from the pane's chooser is the main window's: the Schedule Manager.
        w->qvcbol.at(pane == 1 ? 200 : 301)->setFocus(Qt::MouseFocusReason);
        f2.Press(time += 1000);
        f2.Release(time += 80);
        EXPECT_TRUE(QTest::qWaitFor([this] { return ShownModule() == 0; }, 5000)) << "F2 showed no Schedule Manager";
    }
}

// "&Apps": a question standing just above a built-in item, Edit..., a new text
// typed, OK: the question stays selected, renamed in its place, and the focus
// stays on Edit...; the next Space edits it again (Cancel this time) and
// deletes nothing. New... put the question there, before the built-in item
// clicked.
TEST_F(RecruitSession, AfterEditTheFocusStaysOnEditWhileTheQuestionStaysSelected) {
    frmMDIRecruit* w = OpenByF6();
    ASSERT_NE(w, nullptr);
    Click(w->qvcmd.at(5)); // "&Apps"
    ASSERT_EQ(w->JobDocumentMode, 1);
    QvListCheck3* list = w->qvlstchk.at(500);
    int builtIn = -1;
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == "Date Available")
            builtIn = i;
    ASSERT_GE(builtIn, 1);
    // A click in the middle of a field of the editor, then the text typed over what it holds.
    const auto typeInto = [](QWidget* field, const QString& text) {
        QWidget* at = field->childAt(field->rect().center());
        at = at ? at : field;
        QTest::mouseClick(at, Qt::LeftButton, {}, at->mapFrom(field, field->rect().center()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == field || field->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, text);
    };
    const auto answerEditor = [&](const QString& title, const QString& question, bool ok) {
        onModal([&, title, question, ok](QDialog* d) {
            auto* editor = qobject_cast<frmTrainingTopic*>(d);
            if (!editor) {
                ADD_FAILURE() << "no item editor";
                return int(QDialog::Rejected);
            }
            if (!title.isNull())
                typeInto(editor->qvtxt, title);
            if (!question.isNull())
                typeInto(editor->qvtxtm, question);
            Click(editor->cmd.at(ok ? 0 : 1));
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
    };

    quorvtest::ClickListItem(list, builtIn, false);
    ASSERT_EQ(list->ListIndex(), builtIn);
    answerEditor("Own Car", "Do you have a car of your own? Yes/No", true);
    Click(w->qvcmd.at(502)); // "&New..."
    ASSERT_EQ(list->List(builtIn), "Own Car");
    ASSERT_EQ(list->List(builtIn + 1), "Date Available");
    const int count = list->ListCount();

    quorvtest::ClickListItem(list, builtIn, false);
    ASSERT_EQ(list->ListIndex(), builtIn);
    answerEditor("Own Car", "Can you drive to work in a car of your own? Yes/No", true);
    msgBoxes.answer(vb::vbYes); // the editor's "Confirm update job application question."
    Click(w->qvcmd.at(503)); // "&Edit..."
    ASSERT_TRUE(msgBoxes.shown("Confirm update job application question.")) << msgBoxes.prompts().join(" / ").toStdString();
    const size_t boxes = msgBoxes.size();
    ASSERT_TRUE(shelltest::ActivateAgain(main));
    EXPECT_EQ(list->ListIndex(), builtIn);
    EXPECT_EQ(list->List(builtIn), "Own Car");
    EXPECT_EQ(list->ListCount(), count);
    EXPECT_TRUE(w->qvtxtm.at(500)->Text().startsWith("Can you drive")) << w->qvtxtm.at(500)->Text().toStdString();
    EXPECT_TRUE(w->qvcmd.at(503)->isEnabled());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == w->qvcmd.at(503) || w->qvcmd.at(503)->isAncestorOf(focus))
        << "the focus went to " << (focus ? focus->objectName().toStdString() : "nothing");

    // Space: the editor again, cancelled; no question to delete, nothing deleted.
    answerEditor(QString(), QString(), false);
    Press(Qt::Key_Space);
    EXPECT_EQ(dropModalHandlers(), 0u) << "Space opened no editor";
    EXPECT_EQ(msgBoxes.size(), boxes) << msgBoxes.prompts().join(" / ").toStdString();
    EXPECT_EQ(list->ListCount(), count);
    EXPECT_EQ(list->List(builtIn), "Own Car");
    EXPECT_EQ(list->ListIndex(), builtIn);
    ASSERT_TRUE(shelltest::ActivateAgain(main));
    focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == w->qvcmd.at(503) || w->qvcmd.at(503)->isAncestorOf(focus))
        << "after Cancel the focus went to " << (focus ? focus->objectName().toStdString() : "nothing");
}

} // namespace
