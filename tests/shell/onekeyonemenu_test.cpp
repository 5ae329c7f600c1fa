// One key or click, one menu, in a running session: the Routine Manager's
// worksheet grid and the Recruitment Manager's sheets open their own menu on
// the menu key and on Alt alone (never the pane's as well, and never the menu
// bar), Alt and a letter opens none, and a right click on the read-only
// interview sheet opens the pane's menu once, which the first Esc closes.
#include "keyboard.h"
#include "sessionwalk.h"
#include "support/rightclick.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "platform/ui/popupmenu.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frminterview.h"
#include "recruiting/window/frmmdirecruit.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "presses.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace registrywalk;

namespace {

class OneKeyOneMenu : public SessionWalk {
protected:
    // Alt held down while the letter is typed, as the keyboard gives them.
    static void AltAnd(Qt::Key letter) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::simulateEvent(w, true, Qt::Key_Alt, Qt::AltModifier, QString(), false);
        if ((w = QApplication::focusWidget())) {
            const QString text = QString(QChar(letter)).toLower();
            QTest::simulateEvent(w, true, letter, Qt::AltModifier, text, false);
            if ((w = QApplication::focusWidget()))
                QTest::simulateEvent(w, false, letter, Qt::AltModifier, text, false);
        }
        if ((w = QApplication::focusWidget()))
            QTest::simulateEvent(w, false, Qt::Key_Alt, Qt::NoModifier, QString(), false);
        QApplication::processEvents();
    }
    // The menus a step popped through the program's pop-up entry point, by title.
    QStringList MenusOf(const std::function<void()>& step) {
        const size_t before = popups.calls.size();
        step();
        QStringList titles;
        for (size_t i = before; i < popups.calls.size(); ++i)
            titles << popups.calls[i].title;
        return titles;
    }
    // The row texts of a sheet.
    static QStringList Rows(const QvSheetControl* sheet) {
        QStringList rows;
        for (int i = 0; i < sheet->List()->topLevelItemCount(); ++i)
            rows << sheet->List()->topLevelItem(i)->text(0);
        return rows;
    }
    // A click on the row's text (the first column): a click on a sheet's answer column marks it.
    static void ClickRow(QTreeWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        QApplication::processEvents();
    }
};

class RoutineGridMenu : public OneKeyOneMenu {};

TEST_P(RoutineGridMenu, TheMenuKeyAndAltAloneOpenTheGridsMenuAlone) {
    ASSERT_TRUE(WithFormShown([&](QWidget* window) {
        aoWrkSht* grid = window->findChild<aoWrkSht*>();
        ASSERT_NE(grid, nullptr);
        for (const State& state : States(window)) {
            state.show();
            if (grid->isVisible())
                break;
        }
        ASSERT_TRUE(grid->isVisible());
        QTreeWidget* sunday = grid->lv(0);
        ClickRow(sunday, 0);
        sunday->setFocus();
        ASSERT_TRUE(sunday->hasFocus());

        // The menu key: the grid's menu, not the pane's Worksheet menu as well.
        EXPECT_EQ(MenusOf([this] { quorvtest::KeyMenus(popups, Qt::Key_Menu); }), QStringList{"mnuPopup"});
        EXPECT_TRUE(sunday->hasFocus());

        // Alt alone: the grid's menu, and the keyboard stays in the grid.
        EXPECT_EQ(MenusOf([this] { quorvtest::KeyMenus(popups, Qt::Key_Alt, Qt::AltModifier); }),
                  QStringList{"mnuPopup"});
        EXPECT_TRUE(sunday->hasFocus()) << "the focus went to "
                                        << (QApplication::focusWidget()
                                                ? QApplication::focusWidget()->metaObject()->className()
                                                : "nothing");
        EXPECT_FALSE(qobject_cast<QMenuBar*>(QApplication::focusWidget()));

        // Alt and a letter is an access key: no menu of the grid.
        EXPECT_EQ(MenusOf([] { AltAnd(Qt::Key_D); }), QStringList());

        // Back in the grid (Alt+D may have been a control's access key), the next key is
        // the grid's: Down moves to Sunday's next row, and the menu key with a choice
        // runs it (Copy Sunday, then Paste is offered).
        sunday->setFocus();
        QTest::keyClick(sunday, Qt::Key_Down);
        EXPECT_EQ(grid->Model().Selected(0), std::min(2, int(grid->Model().RowCount(0))));
        popups.choose("Copy Sunday");
        EXPECT_EQ(MenusOf([this] { quorvtest::KeyMenus(popups, Qt::Key_Menu); }), QStringList{"mnuPopup"});
        quorvtest::KeyMenus(popups, Qt::Key_Menu);
        EXPECT_TRUE(popups.calls.back().items.contains("&Paste Sunday")) << popups.calls.back().items.join(", ").toStdString();
    }));
}

INSTANTIATE_TEST_SUITE_P(Session, RoutineGridMenu, ::testing::Values(QString("frmMDIRoutineManager")), ParamName);

class RecruitSheetMenus : public OneKeyOneMenu {};

// Each sheet being edited: the menu key and Alt alone open the sheet's menu alone;
// Alt and a letter opens nothing and marks nothing.
TEST_P(RecruitSheetMenus, AnEditedSheetOpensItsOwnMenuAlone) {
    ASSERT_TRUE(WithFormShown([&](QWidget* window) {
        auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(window);
        ASSERT_NE(recruit, nullptr);
        int checked = 0;
        for (const State& state : States(window)) {
            if (state.name.find("editing") == std::string::npos)
                continue;
            // Leaving a sample sheet edited asks for a name to save it as: closed unanswered.
            for (int i = 0; i < 2; ++i)
                onModal([](QDialog*) { return int(QDialog::Rejected); });
            state.show();
            dropModalHandlers();
            for (QvSheetControl* sheet : {static_cast<QvSheetControl*>(recruit->qvPreferences),
                                          static_cast<QvSheetControl*>(recruit->qvInterview)}) {
                if (!sheet->isVisible())
                    continue;
                SCOPED_TRACE(sheet->objectName().toStdString());
                ASSERT_FALSE(sheet->ReadOnly());
                // The first question: a row with the sheet's menu and marks.
                int question = -1;
                for (int r = 1; r <= sheet->List()->topLevelItemCount() && question < 0; ++r)
                    if (sheet->Model().KindOf(r) == modSheets::RowKind::Question)
                        question = r - 1;
                ASSERT_GE(question, 0);
                ClickRow(sheet->List(), question);
                sheet->List()->setFocus();
                const QStringList rows = Rows(sheet);
                const auto cellsOf = [sheet, question] {
                    QStringList cells;
                    for (int c = 1; c < sheet->List()->columnCount(); ++c)
                        cells << sheet->List()->topLevelItem(question)->text(c);
                    return cells;
                };
                const QStringList marks = cellsOf();
                const QStringList key = MenusOf([this] { quorvtest::KeyMenus(popups, Qt::Key_Menu); });
                ASSERT_EQ(key.size(), 1) << key.join(", ").toStdString();
                EXPECT_NE(popups.calls.back().name, "mnuPreferencesWorksheets");
                EXPECT_NE(popups.calls.back().name, "mnuInterviews");
                EXPECT_EQ(MenusOf([this] { quorvtest::KeyMenus(popups, Qt::Key_Alt, Qt::AltModifier); }), key);
                EXPECT_TRUE(sheet->List()->hasFocus());
                // Alt and a letter: E and A would mark the row, D was the menu's delete. Each
                // may be a key of the window (its command's dialog is closed unanswered).
                for (Qt::Key letter : {Qt::Key_E, Qt::Key_A, Qt::Key_D}) {
                    for (int i = 0; i < 3; ++i)
                        onModal([](QDialog*) { return int(QDialog::Rejected); });
                    EXPECT_EQ(MenusOf([letter] { AltAnd(letter); }), QStringList()) << char(letter);
                    dropModalHandlers();
                    while (QWidget* popup = QApplication::activePopupWidget())
                        popup->close();
                    sheet->List()->setFocus();
                }
                EXPECT_EQ(Rows(sheet), rows);
                EXPECT_EQ(cellsOf(), marks) << cellsOf().join("|").toStdString();
                ++checked;
            }
        }
        EXPECT_EQ(checked, 2);
        for (int i = 0; i < 2; ++i)
            onModal([](QDialog*) { return int(QDialog::Rejected); });
        States(window).front().show();
        dropModalHandlers();
    }));
}

// The interview sheet read-only on the Interviews pane: a right click opens the
// pane's menu once; the first Esc closes it and nothing runs.
TEST_P(RecruitSheetMenus, ARightClickOnTheReadOnlyInterviewSheetOpensOneMenuThatEscCloses) {
    ASSERT_TRUE(WithFormShown([&](QWidget* window) {
        auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(window);
        ASSERT_NE(recruit, nullptr);
        for (const State& state : States(window))
            if (state.name == "pane 2")
                state.show();
        aoInterview* sheet = recruit->qvInterview;
        ASSERT_TRUE(sheet->isVisible());
        ASSERT_TRUE(sheet->ReadOnly());
        QTreeWidget* list = sheet->List();
        ASSERT_GT(list->topLevelItemCount(), 0);
        const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();

        // The menus as a person meets them: each runs until a key closes it.
        QStringList shown;
        const vb::PopupHandler recorder = vb::SetPopupHandler([&shown](QMenu* menu, const QPoint& pos) {
            shown << menu->objectName();
            return menu->exec(pos);
        });
        int escapes = 0;
        QTimer esc;
        esc.setInterval(20);
        QObject::connect(&esc, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && escapes < 5) {
                ++escapes;
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        esc.start();
        QWindow* handle = window->window()->windowHandle();
        const QPoint p = handle->mapFromGlobal(list->viewport()->mapToGlobal(at));
        QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, p);
        QTest::mouseRelease(handle, Qt::RightButton, Qt::NoModifier, p);
        // The menu shown and closed, and what the click posted run (a second menu would show there).
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !QApplication::activePopupWidget(); }));
        QCoreApplication::processEvents();
        esc.stop();
        vb::SetPopupHandler(recorder);

        EXPECT_EQ(shown, QStringList{"mnuInterviews"});
        EXPECT_EQ(escapes, 1) << "Esc pressed " << escapes << " times before no menu was left";
        EXPECT_TRUE(modalDialogs.isEmpty()) << modalDialogs.join(", ").toStdString();
        EXPECT_TRUE(inputBoxes.empty());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        // The next right click opens that one menu again, and its choice runs once.
        popups.choose("Open Interview Sheet As Web Page");
        const quorvtest::RightClickMenus again = quorvtest::RightClick(popups, list->viewport(), at);
        EXPECT_EQ(again.count(), 1u) << again.describe();
        EXPECT_EQ(shellCalls.size(), 1u);
    }));
}

// The interview sheet being edited on the Interviews pane, its row menu open
// (by a right click, by the menu key): the menu key pressed in that menu is the
// menu's alone and pops no other on top of it; the first Esc closes the one menu.
TEST_P(RecruitSheetMenus, TheMenuKeyInTheSheetsOpenMenuPopsNoOther) {
    ASSERT_TRUE(WithFormShown([&](QWidget* window) {
        auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(window);
        ASSERT_NE(recruit, nullptr);
        for (int i = 0; i < 2; ++i)
            onModal([](QDialog*) { return int(QDialog::Rejected); });
        for (const State& state : States(window))
            if (state.name == "pane 2 editing")
                state.show();
        dropModalHandlers();
        aoInterview* sheet = recruit->qvInterview;
        ASSERT_TRUE(sheet->isVisible());
        ASSERT_FALSE(sheet->ReadOnly());
        QTreeWidget* list = sheet->List();
        int question = -1;
        for (int r = 1; r <= list->topLevelItemCount() && question < 0; ++r)
            if (sheet->Model().KindOf(r) == modSheets::RowKind::Question)
                question = r - 1;
        ASSERT_GE(question, 0);

        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "opened by the menu key" : "opened by a right click");
            ClickRow(list, question);
            list->setFocus();
            const QStringList rows = Rows(sheet);
            // The menus as a person meets them: each runs until a key closes it. In the
            // first one opened, the menu key (pressed and released there), then Esc.
            QStringList shown;
            const vb::PopupHandler recorder = vb::SetPopupHandler([&shown](QMenu* menu, const QPoint& pos) {
                shown << menu->objectName();
                return menu->exec(pos);
            });
            bool menuKey = false;
            int escapes = 0;
            QTimer keys;
            keys.setInterval(20);
            QObject::connect(&keys, &QTimer::timeout, [&] {
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup)
                    return;
                if (!menuKey) {
                    menuKey = true;
                    // Queued: a menu it pops runs on, and the timer must go on ticking in it.
                    QMetaObject::invokeMethod(
                        qApp,
                        [popup] {
                            QTest::keyPress(popup, Qt::Key_Menu);
                            if (QWidget* still = QApplication::activePopupWidget())
                                QTest::keyRelease(still, Qt::Key_Menu);
                        },
                        Qt::QueuedConnection);
                } else if (escapes < 5) {
                    ++escapes;
                    QTest::keyClick(popup, Qt::Key_Escape);
                } else {
                    popup->close();  // a menu Esc does not close: the test fails, but ends
                }
            });
            keys.start();
            if (byKey) {
                QTest::keyPress(list, Qt::Key_Menu);
                shelltest::ReleaseKey(Qt::Key_Menu);
            } else {
                QWindow* handle = window->window()->windowHandle();
                const QPoint at = list->visualItemRect(list->topLevelItem(question)).center();
                const QPoint p = handle->mapFromGlobal(list->viewport()->mapToGlobal(at));
                QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, p);
                QTest::mouseRelease(handle, Qt::RightButton, Qt::NoModifier, p);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return menuKey && !QApplication::activePopupWidget(); }, 5000));
            keys.stop();
            vb::SetPopupHandler(recorder);

            EXPECT_EQ(shown.size(), 1) << shown.join(", ").toStdString();
            EXPECT_FALSE(shown.isEmpty() || shown.front() == "mnuInterviews") << shown.join(", ").toStdString();
            EXPECT_LE(escapes, 1) << "Esc pressed " << escapes << " times before no menu was left";
            EXPECT_EQ(Rows(sheet), rows);
            EXPECT_TRUE(modalDialogs.isEmpty()) << modalDialogs.join(", ").toStdString();
        }
        for (int i = 0; i < 2; ++i)
            onModal([](QDialog*) { return int(QDialog::Rejected); });
        States(window).front().show();
        dropModalHandlers();
    }));
}

INSTANTIATE_TEST_SUITE_P(Session, RecruitSheetMenus, ::testing::Values(QString("frmMDIRecruit")), ParamName);

class InterviewerKeys : public OneKeyOneMenu {};

// The Telephone Interviewer: Alt and a letter is the dialog's access key (C its
// Cancel), never the sheet's menu; Alt alone opens the sheet's menu once.
TEST_P(InterviewerKeys, AltAndALetterIsAnAccessKeyAndAltAloneTheSheetsMenu) {
    ASSERT_TRUE(WithFormShown([&](QWidget* window) {
        auto* dialog = qobject_cast<modRecruiting::frmInterview*>(window);
        ASSERT_NE(dialog, nullptr);
        aoInterview* sheet = dialog->qvInterview;
        QTreeWidget* list = sheet->List();
        ASSERT_GT(list->topLevelItemCount(), 2);
        ClickRow(list, 1);  // question 1
        list->setFocus();
        const QStringList rows = Rows(sheet);

        EXPECT_EQ(MenusOf([] { AltAnd(Qt::Key_D); }), QStringList());
        EXPECT_EQ(Rows(sheet), rows) << "Alt+D changed the questions";
        list->setFocus();
        EXPECT_EQ(MenusOf([this] { quorvtest::KeyMenus(popups, Qt::Key_Alt, Qt::AltModifier); }).size(), 1);
        EXPECT_EQ(Rows(sheet), rows);

        // Alt+C presses Cancel (which asks before the interview is dropped: No keeps it).
        list->setFocus();
        msgBoxes.answer(vb::vbNo);
        EXPECT_EQ(MenusOf([] {
                      AltAnd(Qt::Key_C);
                      EXPECT_TRUE(quorvtest::PressesEnded());  // the button shows itself pressed first
                  }),
                  QStringList());
        EXPECT_TRUE(msgBoxes.shown("Confirm discard interview.")) << "Alt+C did not press Cancel";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Rows(sheet), rows);
    }));
}

INSTANTIATE_TEST_SUITE_P(Session, InterviewerKeys, ::testing::Values(QString("frmInterview")), ParamName);

} // namespace
