// The real worksheet and journal tabs inside the Routine Manager: the window
// opens the first stored worksheet in the grid, its commands reach the tabs,
// and the journal lists, shows and deletes entries.
#include "routinemanagerdb.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/tabkeys.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "model/routines/routinejournal.h"
#include "model/routines/worksheetgrid.h"
#include "model/routines/worksheetstore.h"
#include "platform/ui/modal.h"
#include "routines/frmroutineeditor.h"
#include "routines/routinesforms.h"
#include "routines/routinetabsinstall.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "routines/worksheet_grid/aowrkshtcbo.h"
#include "reportlisttest.h"
#include "schedule/frmcategory.h"
#include "shell/frmmdimain.h"
#include "shell/shellservices.h"
#include "platform/format.h"
#include "sessionguard.h"
#include "textclick.h"

#include <QPushButton>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTest>

using namespace modRoutines;

namespace {

class RealTabs : public RoutineManagerDb {
protected:
    void SetUp() override {
        RoutineManagerDb::SetUp();
        modMain::gstrDataPath = dataFolder();
        InstallRoutineTabs();
    }
    static void Store(const QString& name, const QString& monday) {
        modWorksheetGrid::WorksheetGridModel empty;
        modWorksheets::WeekStrings days;
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = empty.DayString(d);
        days[1] = monday;
        ASSERT_EQ(modWorksheets::WriteWorksheet(name, days, true), std::nullopt);
    }
};

} // namespace

TEST_F(RealTabs, TheWindowOpensTheFirstWorksheetAndRoutesItsCommands) {
    Store("Alpha", "Start Time|Space1|8:00 AM|Start Time1|Add visit...|Add Visit1|");
    Store("Beta", "");
    AddAssistant("Pat");
    AddRoutine("Bath", "wash");
    frmMDIRoutineManager* w = Open();
    w->show();
    auto* grid = qobject_cast<aoWrkSht*>(w->qvWrkSht);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(w->qvcbol[400]->ListCount(), 2);
    EXPECT_EQ(w->CurrentWorksheetName, "Alpha");
    EXPECT_EQ(grid->Model().Row(1, 2).text, "8:00 AM");
    EXPECT_FALSE(grid->HasChanged());
    EXPECT_EQ(grid->cbo(1)->ListCount(), 1);
    EXPECT_EQ(grid->cbo(0)->ListCount(), 1);

    // Choosing Beta opens it; New stores a third one through the name dialog.
    w->qvcbol[400]->setListIndex(1);
    EXPECT_EQ(w->CurrentWorksheetName, "Beta");
    EXPECT_EQ(grid->Model().RowCount(1), 0);
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmCategory*>(d);
        dialog->qvtxt->setText("Gamma");
        dialog->cmd[0]->click();
        return int(QDialog::Accepted);
    });
    w->qvcmd_click(400);
    EXPECT_EQ(w->CurrentWorksheetName, "Gamma");
    EXPECT_EQ(w->qvcbol[400]->ListCount(), 3);
    EXPECT_EQ(CountRows("Worksheets"), 3);

    // Delete asks, removes the row and opens the neighbour.
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(403);
    EXPECT_EQ(CountRows("Worksheets"), 2);
    EXPECT_EQ(w->qvcbol[400]->ListCount(), 2);
    EXPECT_EQ(w->CurrentWorksheetName, "Beta");

    // The page of command 405.
    w->qvcmd_click(405);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Routines/Worksheet.htm").contains("<span class=subtext>Beta</span>"));
}

TEST_F(RealTabs, TheJournalListsAndDeletesThroughTheWindow) {
    AddAssistant("Pat");
    quorvtest::SessionDb().Execute(
        "INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime], "
        "[RegHours], [OTHours]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"Pat", Day("3/3/09"), Day("3/3/09"), vb::TimeValue("8:00 AM"), Day("3/3/09"), vb::TimeValue("9:00 AM"),
         vb::Currency::fromUnits(1), vb::Currency()});
    Requery();
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcbol[600]->setListIndex(0); // All Assistants
    w->qvdt[600]->setValue(vb::Variant(Day("1/1/09")));
    w->qvdt[601]->setValue(vb::Variant(Day("12/31/09")));
    w->qvdt_KeyDown(601);
    ASSERT_EQ(w->qvlv[600]->ListItemsCount(), 1);
    EXPECT_TRUE(quorvtest::ListFollowsColumns(*w->qvlv[600], modRoutineJournal::RoutineJournalColumns()));
    EXPECT_EQ(QvLV3::SubItem(w->qvlv[600]->ListItem(1), 3), "1.00");
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(604);
    EXPECT_EQ(w->qvlv[600]->ListItemsCount(), 0);
    EXPECT_EQ(CountRows("Work Journal"), 0);
}

// The journal's dates typed as a person types them: a click on a part of each
// box, the date typed, Tab. The list holds the entries between the dates typed
// ("09" as 2009). A day the month lacks is refused with the box put back and
// the list as it was; an end before the start takes the start's day.
TEST_F(RealTabs, TheJournalDatesTypedAreTheDaysListed) {
    AddAssistant("Pat");
    for (const char* day : {"3/3/09", "3/10/09", "3/20/09"})
        quorvtest::SessionDb().Execute(
            "INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime], "
            "[RegHours], [OTHours]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {"Pat", Day(day), Day(day), vb::TimeValue("8:00 AM"), Day(day), vb::TimeValue("9:00 AM"),
             vb::Currency::fromUnits(1), vb::Currency()});
    Requery();
    frmMDIRoutineManager* w = Open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    w->qvcbol[600]->setListIndex(0);  // All Assistants
    ASSERT_TRUE(w->qvdt[600]->isVisible());
    const auto listed = [&] {
        QStringList days;
        for (int i = 1; i <= w->qvlv[600]->ListItemsCount(); ++i)
            for (int k = 0; k < 4; ++k)
                if (const QString cell = QvLV3::SubItem(w->qvlv[600]->ListItem(i), k); cell.contains('/')) {
                    days << vb::FormatDate(vb::DateValue(cell.section(' ', 0, 0)), "m/d/yyyy");
                    break;
                }
        days.sort();
        return days.join(',');
    };
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[600], 2, "3/1/2009"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[601], 0, "3/15/09"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(listed(), "3/10/2009,3/3/2009");
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[601], 1, "5"));
    EXPECT_EQ(listed(), "3/3/2009");
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[600], 0, "2/29/09"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    EXPECT_EQ(w->qvdt[600]->Picker()->date(), QDate(2009, 3, 1)) << "the box is put back";
    EXPECT_EQ(listed(), "3/3/2009");
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[601], 2, "2008"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date selection."));
    EXPECT_EQ(w->qvdt[601]->Picker()->date(), QDate(2009, 3, 1));
}

TEST_F(RealTabs, TabFromTheControlBeforeTheGridLandsOnTheRememberedDay) {
    Store("Alpha", "");
    frmMDIRoutineManager* w = Open();
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->qvcmd_click(4);
    auto* grid = qobject_cast<aoWrkSht*>(w->qvWrkSht);
    ASSERT_NE(grid, nullptr);
    // The control the window's Tab order puts right before the grid.
    const QList<QWidget*> stops = modControls::TabStops(modControls::TabScope(grid));
    const qsizetype at = stops.indexOf(grid);
    ASSERT_GT(at, 0);
    QWidget* before = modControls::FocusTaker(stops[at - 1]);

    // Left while Wednesday is the current day, though Friday's column stands
    // first in the grid's own Tab order.
    grid->lv(5)->setFocus(Qt::MouseFocusReason);
    grid->ItemClick(3, 1);
    before->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), before);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid->lv(3)) << before->objectName().toStdString();
}


namespace {

// The Routine Manager as the Master reaches it: through its button on the left
// bar of the real main window, the message boxes real ones.
class RoutinesInMainWindow : public RealTabs {
protected:
    void SetUp() override {
        RealTabs::SetUp();
        modShell::ResetServices();
        modRoutines::InstallForms();
        modMain::gsngNormalFontSize = 8.0f;
        modMain::gsngLargeFontSize = 10.0f;
        modMain::gsngFontSize = 8.0f;
        modMain::gbMainLoading = false;
        main = std::make_unique<modShell::frmMDIMain>();
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override {
        main.reset();
        modShell::ResetServices();
        RealTabs::TearDown();
    }
    frmMDIRoutineManager* ClickRoutinesButton() {
        QTest::mouseClick(main->qvcmd[1], Qt::LeftButton);
        QApplication::processEvents();
        return qobject_cast<frmMDIRoutineManager*>(main->frmCur());
    }
    // Each box that shows next is answered by a click on its button, in turn.
    static void AnswerBoxes(QStringList* asked, QList<QMessageBox::StandardButton> answers) {
        if (answers.isEmpty())
            return;
        quorvtest::WhenModalShows([asked, answers](QWidget* modal) mutable {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << modal->metaObject()->className();
                modal->close();
                return;
            }
            *asked << box->text().section('\r', 0, 0).trimmed();
            const QMessageBox::StandardButton answer = answers.takeFirst();
            AnswerBoxes(asked, answers);
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
    }
    std::unique_ptr<modShell::frmMDIMain> main;
};

} // namespace

// Esc with the focus in the worksheet grid and an added visit: the window asks
// to close, then whether to save the worksheet. Whatever the answer, the state
// names the grid (the boxes had the focus when it was written) and the next
// opening gives the grid the focus back, with the worksheet as it was saved.
TEST_F(RoutinesInMainWindow, EscFromTheGridRemembersTheGridWhateverTheWorksheetAnswer) {
    Store("Alpha", modWorksheetGrid::WorksheetGridModel().DayString(1)); // Monday's Add Visit row alone
    AddRoutine("Bath", "wash", "Morning|"); // a library the first opening need not build
    AddCategory("Morning");
    struct Case {
        const char* name;
        QList<QMessageBox::StandardButton> answers;
        QStringList asked;
        int mondayRows; // on the next opening
    };
    const QString close = "Confirm close window.", save = "Save changes to current worksheet?";
    // A visit with no routine yet makes the worksheet invalid: Yes asks once more.
    const Case cases[] = {
        {"No", {QMessageBox::Yes, QMessageBox::No}, {close, save}, 1},
        {"Yes",
         {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes},
         {close, save, "The worksheet you are saving is invalid."},
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop gives the main window back its activation once the boxes are gone.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        frmMDIRoutineManager* w = ClickRoutinesButton();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->qvcmd[4], Qt::LeftButton);
        auto* grid = qobject_cast<aoWrkSht*>(w->qvWrkSht);
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        const int gridTab = grid->TabIndex();
        ASSERT_NE(gridTab, 0) << "0 names no control";
        // Monday's Add Visit row clicked, and Enter: a new visit.
        QTreeWidget* monday = grid->lv(1);
        QTest::mouseClick(monday->viewport(), Qt::LeftButton, {},
                          monday->visualItemRect(monday->topLevelItem(0)).center());
        QTest::keyClick(monday, Qt::Key_Return);
        ASSERT_EQ(grid->Model().RowCount(1), 14);
        ASSERT_TRUE(w->WorksheetTab().HasChanged());
        ASSERT_EQ(QApplication::focusWidget(), monday);

        QStringList asked;
        // Real boxes for the closing; the fixture's answerer for the rest.
        const vb::MsgBoxHandler answerer = vb::SetMsgBoxHandler({});
        vb::InstallWindowedPlatform();
        AnswerBoxes(&asked, c.answers);
        QTest::keyClick(monday, Qt::Key_Escape);
        QApplication::processEvents();
        vb::SetMsgBoxHandler(answerer);
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(main->frmCur(), nullptr) << "the window stayed";
        const QStringList state = quorvtest::ReadFile(dataFolder() + "/QuorvTessaly.tmp").split('|');
        ASSERT_EQ(state.size(), 27);
        EXPECT_EQ(state[0], "4");
        EXPECT_EQ(state[1], QString::number(gridTab));

        w = ClickRoutinesButton();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ShownPane(), 4);
        // The desktop gives the main window back its activation once the boxes are gone.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && w->qvWrkSht->isAncestorOf(focus))
            << (focus ? focus->objectName().toStdString() : "no focus");
        grid = qobject_cast<aoWrkSht*>(w->qvWrkSht);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->Model().RowCount(1), c.mondayRows);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        msgBoxes.clear();
    }
}

// The Master Routines list as the Master reaches it: its pane by its button,
// the list by Tab, with the routine the window chose. Delete answered No on
// the real box leaves that routine selected and the list focused, and Space
// then opens the Routine Editor on it.
TEST_F(RoutinesInMainWindow, SpaceAfterDeleteAnsweredNoOnTheRealBoxOpensTheEditorOnTheRoutineTheWindowChose) {
    AddRoutine("Bath", "wash", "Morning|");
    AddRoutine("Lunch", "eat", "Morning|");
    AddCategory("Morning");
    frmMDIRoutineManager* w = ClickRoutinesButton();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    QvList3* routines = w->qvlst[100];
    QListWidget* inner = routines->InnerList();
    ASSERT_TRUE(inner->isVisible());
    ASSERT_EQ(routines->ListIndex(), 0);
    ASSERT_EQ(inner->selectedItems(), QList<QListWidgetItem*>{inner->item(0)});
    for (int i = 0; i < 20 && QApplication::focusWidget() != inner; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), inner);

    QStringList asked;
    const vb::MsgBoxHandler answerer = vb::SetMsgBoxHandler({});
    vb::InstallWindowedPlatform();
    AnswerBoxes(&asked, {QMessageBox::No});
    QTest::keyClick(inner, Qt::Key_Delete);
    QApplication::processEvents();
    vb::SetMsgBoxHandler(answerer);
    EXPECT_EQ(asked, QStringList{"Confirm delete routine."});
    ASSERT_EQ(routines->ListCount(), 2);
    // The desktop gives the main window back its activation once the box is gone.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ASSERT_EQ(QApplication::focusWidget(), inner);
    EXPECT_EQ(routines->ListIndex(), 0);

    QStringList opened;
    onModal([&](QDialog* d) {
        auto* e = qobject_cast<frmRoutineEditor*>(d);
        opened << (e ? e->qvtxt.at(0)->Text() : QString(d->metaObject()->className()));
        return int(QDialog::Rejected);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(opened, QStringList{"Bath"});
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(dropModalHandlers(), 0u);
}

namespace {

// The name dialog answered by keys: the name typed over the one proposed and
// Enter, or Esc when no name is given. Keeps the name proposed.
std::function<int(QDialog*)> TypeName(const QString& name, QString* proposed) {
    return [name, proposed](QDialog* d) {
        auto* dialog = qobject_cast<frmCategory*>(d);
        EXPECT_NE(dialog, nullptr) << d->metaObject()->className();
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        *proposed = dialog->qvtxt->Text();
        QWidget* box = dialog->qvtxt->InnerBox();
        EXPECT_EQ(QApplication::focusWidget(), box);
        if (name.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, name);
            QTest::keyClick(box, Qt::Key_Return);
        }
        return dialog->result();
    };
}

} // namespace

// New and Save As put their worksheet at the end of the list; the next opening
// lists the worksheets by name. Closed on such a worksheet, the window opens
// on it again, the state file naming its place in the list by name, and the
// next command acts on it. A name dialog given up and a closing answered No
// change neither; the worksheet question of the closing asked and answered
// Yes stores the worksheet first.
TEST_F(RoutinesInMainWindow, TheWindowOpensOnTheWorksheetItClosedOnAfterNewOrSaveAs) {
    Store("Bravo", "");
    Store("Delta", "");
    Store("Foxtrot", "");
    AddRoutine("Bath", "wash", "Morning|"); // a library the first opening need not build
    AddCategory("Morning");
    enum Command { New = 400, SaveAs = 402 };
    struct Given {
        Command command;
        QString typed; // "" gives the name dialog up by Esc
        QString proposed;
    };
    struct Case {
        const char* name;
        QList<Given> given;
        bool changed; // a visit added before closing: the closing asks to save it (Yes)
        QString shown; // the worksheet selected and shown when the window closes and when it opens again
        QStringList listed; // the list at the next opening
    };
    const QString today = "Assessment 12 10 26";
    const Case cases[] = {
        {"New", {{New, "Alpha", today}}, false, "Alpha", {"Alpha", "Bravo", "Delta", "Foxtrot"}},
        {"Save As", {{SaveAs, "Echo", "Alpha"}}, false, "Echo", {"Alpha", "Bravo", "Delta", "Echo", "Foxtrot"}},
        {"New, then New given up",
         {{New, "Charlie", today}, {New, "", today}},
         false,
         "Charlie",
         {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}},
        {"New, then Save As given up",
         {{New, "Abel", today}, {SaveAs, "", "Abel"}},
         false,
         "Abel",
         {"Abel", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}},
        {"New given up alone", {{New, "", today}}, false, "Abel",
         {"Abel", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}},
        {"New, changed and saved by the closing",
         {{New, "Aaron", today}},
         true,
         "Aaron",
         {"Aaron", "Abel", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}},
    };
    const auto activeFocus = [this] {
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return QApplication::focusWidget();
    };
    const auto items = [](const QvCboList3* list) {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    };
    SetClock("12/10/26", 9, 0, 0);
    frmMDIRoutineManager* w = ClickRoutinesButton();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton);
    ASSERT_EQ(w->CurrentWorksheetName, "Bravo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvCboList3* list = w->qvcbol[400];
        for (const Given& g : c.given) {
            QString proposed;
            onModal(TypeName(g.typed, &proposed));
            QTest::mouseClick(w->qvcmd[g.command], Qt::LeftButton);
            EXPECT_EQ(dropModalHandlers(), 0u);
            EXPECT_EQ(proposed, g.proposed);
            if (!g.typed.isEmpty()) {
                EXPECT_EQ(items(list).last(), g.typed);
            }
        }
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        ASSERT_GE(list->ListIndex(), 0);
        EXPECT_EQ(list->List(list->ListIndex()), c.shown);
        EXPECT_EQ(w->CurrentWorksheetName, c.shown);
        auto* grid = qobject_cast<aoWrkSht*>(w->qvWrkSht);
        ASSERT_NE(grid, nullptr);
        if (c.changed) {
            QTreeWidget* monday = grid->lv(1);
            QTest::mouseClick(monday->viewport(), Qt::LeftButton, {},
                              monday->visualItemRect(monday->topLevelItem(0)).center());
            QTest::keyClick(monday, Qt::Key_Return);
            ASSERT_TRUE(grid->HasChanged());
        }

        // Esc answered No keeps the window and writes nothing; Yes closes it.
        QFile::remove(dataFolder() + "/QuorvTessaly.tmp");
        msgBoxes.answer(vb::vbNo);
        QTest::keyClick(activeFocus(), Qt::Key_Escape);
        ASSERT_EQ(main->frmCur(), w);
        EXPECT_FALSE(QFile::exists(dataFolder() + "/QuorvTessaly.tmp"));
        msgBoxes.answer(vb::vbYes);
        if (c.changed) // to save, then past the invalid worksheet's question
            msgBoxes.answer(vb::vbYes), msgBoxes.answer(vb::vbYes);
        QTest::keyClick(activeFocus(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(main->frmCur(), nullptr) << "the window stayed";
        ASSERT_EQ(msgBoxes.prompts().size(), c.changed ? 4 : 2);
        EXPECT_TRUE(msgBoxes.prompts()[0].startsWith("Confirm close window."));
        EXPECT_TRUE(msgBoxes.prompts()[1].startsWith("Confirm close window."));
        const QStringList state = quorvtest::ReadFile(dataFolder() + "/QuorvTessaly.tmp").split('|');
        ASSERT_EQ(state.size(), 27);
        EXPECT_EQ(state[0], "4");
        EXPECT_EQ(state[2], "'" + c.shown + "'") << "the worksheet by name";
        msgBoxes.clear();

        w = ClickRoutinesButton();
        ASSERT_NE(w, nullptr);
        list = w->qvcbol[400];
        EXPECT_EQ(w->ShownPane(), 4);
        EXPECT_EQ(items(list), c.listed);
        ASSERT_GE(list->ListIndex(), 0);
        EXPECT_EQ(list->List(list->ListIndex()), c.shown);
        EXPECT_EQ(w->CurrentWorksheetName, c.shown);
        grid = qobject_cast<aoWrkSht*>(w->qvWrkSht);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->Model().RowCount(1), c.changed ? 14 : 1);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();

        // The next command acts on the worksheet shown: Delete asks about it.
        msgBoxes.answer(vb::vbNo);
        QTest::mouseClick(w->qvcmd[403], Qt::LeftButton);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes.last().prompt.contains("'" + c.shown + "'?")) << msgBoxes.last().prompt.toStdString();
        EXPECT_EQ(items(list), c.listed);
        msgBoxes.clear();
    }
}

// A rename leaves the category where the old name stood; the next opening
// lists the categories by name. Closed on a renamed category, the window opens
// on it again, its routines listed, the state file naming its place by name,
// and the next command acts on it. A rename given up changes nothing.
TEST_F(RoutinesInMainWindow, TheWindowOpensOnTheCategoryItClosedOnAfterARename) {
    AddCategory("Alpha");
    AddCategory("Delta");
    AddCategory("Morning");
    AddRoutine("Bath", "wash", "Alpha|");
    AddRoutine("Walk", "out", "Delta|");
    AddRoutine("Tea", "cup", "Morning|");
    struct Case {
        const char* name;
        QString chosen;
        QString typed; // "" gives the rename up by Esc
        QString shown;  // the category selected when the window closes and opens again
        QStringList listed; // at the next opening
        QString routine;    // the category's routine listed beside it
    };
    const Case cases[] = {
        {"renamed to the end of the names", "Alpha", "Zulu", "Zulu", {"Delta", "Morning", "Zulu"}, "Bath"},
        {"rename given up", "Delta", "", "Delta", {"Delta", "Morning", "Zulu"}, "Walk"},
        {"renamed to the front of the names", "Zulu", "Able", "Able", {"Able", "Delta", "Morning"}, "Bath"},
        {"renamed between", "Able", "Echo", "Echo", {"Delta", "Echo", "Morning"}, "Bath"},
    };
    const auto activeFocus = [this] {
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return QApplication::focusWidget();
    };
    const auto items = [](const auto* list) {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    };
    frmMDIRoutineManager* w = ClickRoutinesButton();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(w->qvcmd[2], Qt::LeftButton);
        ASSERT_EQ(w->ShownPane(), 2);
        ASSERT_TRUE(quorvtest::ChooseByKeys(w->qvcbol[200], c.chosen));
        QString proposed;
        onModal(TypeName(c.typed, &proposed));
        QTest::mouseClick(w->qvcmd[202], Qt::LeftButton);
        EXPECT_EQ(dropModalHandlers(), 0u);
        EXPECT_EQ(proposed, c.chosen);
        QvCboList3* list = w->qvcbol[200];
        ASSERT_GE(list->ListIndex(), 0);
        EXPECT_EQ(list->List(list->ListIndex()), c.shown);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();

        msgBoxes.answer(vb::vbYes);
        QTest::keyClick(activeFocus(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(main->frmCur(), nullptr) << "the window stayed";
        msgBoxes.clear();
        const QStringList state = quorvtest::ReadFile(dataFolder() + "/QuorvTessaly.tmp").split('|');
        ASSERT_EQ(state.size(), 27);
        EXPECT_EQ(state[0], "2");
        EXPECT_EQ(state[5], "'" + c.shown + "'") << "the category by name";

        w = ClickRoutinesButton();
        ASSERT_NE(w, nullptr);
        list = w->qvcbol[200];
        EXPECT_EQ(w->ShownPane(), 2);
        EXPECT_EQ(items(list), c.listed);
        ASSERT_GE(list->ListIndex(), 0);
        EXPECT_EQ(list->List(list->ListIndex()), c.shown);
        EXPECT_EQ(items(w->qvlst[200]), QStringList{c.routine});
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();

        // The next command acts on the category shown: Delete asks about it.
        msgBoxes.answer(vb::vbNo);
        QTest::mouseClick(w->qvcmd[201], Qt::LeftButton);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes.last().prompt.contains("'" + c.shown + "'?")) << msgBoxes.last().prompt.toStdString();
        EXPECT_EQ(items(list), c.listed);
        msgBoxes.clear();
    }
}
