// The worksheets tab and the Routine Journal tab on a real data file with real
// controls offscreen: New, Save As, failing writes, the offer to save inside
// Open, the journal list, its header sorts, the viewer, the editor and deletes.
#include "routines/journaltab.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "routines/worksheetstab.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/session.h"
#include "core/ui/unreadboxes.h"
#include "model/routines/routinejournal.h"
#include "model/routines/worksheetstore.h"
#include "model/schedule/scheduledb.h"
#include "platform/format.h"
#include "reportlisttest.h"
#include "routines/frmroutinejournalentrydetails.h"
#include "routines/frmroutinejournalentryedit.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "schedule/frmcategory.h"

#include "buildpaths.h"
#include "textclick.h"

#include <QPushButton>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// Answers the name dialog with a name (or Cancel when none).
std::function<int(QDialog*)> Name(const QString& name) {
    return [name](QDialog* d) {
        auto* dialog = qobject_cast<frmCategory*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        if (name.isEmpty()) {
            dialog->cmd[1]->click();
            return int(QDialog::Rejected);
        }
        dialog->qvtxt->setText(name);
        dialog->cmd[0]->click();
        return int(QDialog::Accepted);
    };
}

class TabsDb : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::gstrDataPath = dataFolder();
        SetClock("12/10/26", 9, 0, 0);
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        grid = new aoWrkSht(window.get());
        grid->setGeometry(0, 100, 900, 500);
        list = new QvCboList3(window.get());
        list->setGeometry(0, 0, 300, 25);
        tab = std::make_unique<WorksheetsTab>(window.get(), grid, list);
        window->show();
    }
    void TearDown() override {
        tab.reset();
        window.reset();
        ScheduleDb::TearDown();
    }
    void Store(const QString& name) {
        modWorksheetGrid::WorksheetGridModel empty;
        modWorksheets::WeekStrings days;
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = empty.DayString(d);
        ASSERT_EQ(modWorksheets::WriteWorksheet(name, days, true), std::nullopt);
    }
    QStringList Items() const {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    }
    QString Selected() const { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
    // Changes the grid: a visit on Monday.
    void Change() {
        grid->SelectRow(1, grid->Model().RowCount(1));
        grid->DayKeyDown(1, 13);
    }
    void MakeReadOnly() {
        const QString path = modMain::gdbMain->Name();
        modMain::grcsWorksheets->Close();
        modMain::gdbMain->Close();
        modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path, false, true);
        modMain::grcsWorksheets = modMain::gdbMain->OpenRecordset("Worksheets", dao::dbOpenDynaset);
    }
    std::unique_ptr<QWidget> window;
    aoWrkSht* grid = nullptr;
    QvCboList3* list = nullptr;
    std::unique_ptr<WorksheetsTab> tab;
};

} // namespace

TEST_F(TabsDb, NewProposesAUniqueNameAndStoresTheEmptyWorksheet) {
    Store("Assessment 12 10 26");
    Store("Assessment 12 10 26-1");
    tab->FillWorksheetList();
    EXPECT_EQ(tab->CurrentWorksheetName, "Assessment 12 10 26");
    QString proposed;
    onModal([&](QDialog* d) {
        proposed = qobject_cast<frmCategory*>(d)->qvtxt->Text();
        return Name("Week A")(d);
    });
    EXPECT_TRUE(tab->NewWorksheet());
    EXPECT_EQ(proposed, "Assessment 12 10 26-2");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Items().last(), "Week A");
    EXPECT_EQ(Selected(), "Week A");
    EXPECT_EQ(tab->CurrentWorksheetName, "Week A");
    EXPECT_FALSE(grid->HasChanged());
    EXPECT_EQ(Column("SELECT [Valid] FROM [Worksheets] WHERE [Name] = 'Week A'", "Valid"), "True");
    EXPECT_TRUE(Column("SELECT [Monday] FROM [Worksheets] WHERE [Name] = 'Week A'", "Monday").startsWith("Add visit...|"));

    // A changed grid: Cancel in the offer ends New with nothing changed.
    Change();
    msgBoxes.answer(vb::vbCancel);
    EXPECT_FALSE(tab->NewWorksheet());
    EXPECT_EQ(msgBoxes.last().prompt, "Save changes to 'Week A'?   \r\n\r\n");
    EXPECT_TRUE(grid->HasChanged());
    EXPECT_EQ(modalDialogs.size(), 1);
}

TEST_F(TabsDb, SaveAsAnsweredNoStoresNothingAndKeepsTheName) {
    Store("Week A");
    tab->FillWorksheetList();
    Change(); // an unset visit: invalid
    onModal(Name("Week B"));
    msgBoxes.answer(vb::vbNo);
    tab->SaveWorksheetAs();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Note: Invalid worksheet."));
    EXPECT_EQ(CountRows("Worksheets"), 1);
    EXPECT_EQ(Items(), QStringList({"Week A"}));
    EXPECT_EQ(tab->CurrentWorksheetName, "Week A");
    EXPECT_TRUE(grid->HasChanged());
    // Yes stores it invalid, lists it and opens the stored copy.
    onModal(Name("Week B"));
    msgBoxes.answer(vb::vbYes);
    tab->SaveWorksheetAs();
    EXPECT_EQ(Column("SELECT [Valid] FROM [Worksheets] WHERE [Name] = 'Week B'", "Valid"), "False");
    EXPECT_EQ(Items(), QStringList({"Week A", "Week B"}));
    EXPECT_EQ(tab->CurrentWorksheetName, "Week B");
    EXPECT_FALSE(grid->HasChanged());
    EXPECT_EQ(grid->Model().RowCount(1), 14);
}

TEST_F(TabsDb, AFailingWriteChangesNothing) {
    Store("Week A");
    tab->FillWorksheetList();
    Change();
    MakeReadOnly();
    msgBoxes.answer(vb::vbYes);
    tab->SaveWorksheet();
    ASSERT_FALSE(msgBoxes.empty());
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to save worksheet.\r\n\r\n"));
    EXPECT_TRUE(grid->HasChanged());
    onModal(Name("Week C"));
    msgBoxes.answer(vb::vbYes);
    tab->SaveWorksheetAs();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to save worksheet."));
    EXPECT_EQ(Items(), QStringList({"Week A"}));
    EXPECT_EQ(tab->CurrentWorksheetName, "Week A");
    msgBoxes.answer(vb::vbYes);
    tab->DeleteWorksheet();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to save worksheet."));
    EXPECT_EQ(Items(), QStringList({"Week A"}));
}

TEST_F(TabsDb, OpenOffersToSaveAndTheListNamesTheOpenedWorksheet) {
    Store("Week A");
    Store("Week B");
    modMain::grcsWorksheets->Requery();
    window->hide();
    tab->FillWorksheetList(); // hidden: no questions
    window->show();
    tab->CurrentWorksheetName.clear(); // an unnamed, changed worksheet
    Change();
    // Open "Week B": the offer runs Save As, which stores and opens "Week C" inside.
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    onModal(Name("Week C"));
    list->setListIndex(1);
    EXPECT_EQ(msgBoxes[0].prompt, "Save changes to this worksheet?   \r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(CountRows("Worksheets"), 3);
    EXPECT_EQ(Items(), QStringList({"Week A", "Week B", "Week C"}));
    EXPECT_EQ(Selected(), "Week B");
    EXPECT_EQ(tab->CurrentWorksheetName, "Week B");
    EXPECT_EQ(grid->Model().RowCount(1), 1);
    EXPECT_FALSE(grid->HasChanged());

    // A listed name whose row is gone: the error box, the grid as it was.
    modMain::gdbMain->Execute("DELETE FROM [Worksheets] WHERE [Name] = 'Week A'");
    list->setListIndex(0);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to open worksheet."));
    EXPECT_EQ(tab->CurrentWorksheetName, "Week B");

    // Delete the last item: the one before it opens; the only one: an empty grid.
    msgBoxes.answer(vb::vbYes);
    list->setListIndex(2);
    tab->DeleteWorksheet();
    EXPECT_EQ(Items(), QStringList({"Week A", "Week B"}));
    EXPECT_EQ(Selected(), "Week B");
    EXPECT_EQ(CountRows("Worksheets"), 1);
}

// A worksheet the data file refuses is said so: an unchanged grid is left
// blank and unnamed, so that no save writes it over either worksheet; a
// changed one stays, the list naming it again. Back, the worksheet opens.
TEST_F(TabsDb, AWorksheetThatCannotBeReadIsSaidAndNothingIsSavedOverIt) {
    Store("Week A");
    Store("Week B");
    modMain::grcsWorksheets->Requery();
    window->hide();
    tab->FillWorksheetList();
    window->show();
    ASSERT_EQ(tab->CurrentWorksheetName, "Week A");
    const auto away = [] { modMain::gdbMain->Execute("ALTER TABLE [Worksheets] RENAME TO [Aside]"); };
    const auto back = [] { modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Worksheets]"); };
    msgBoxes.clear();
    away();
    list->setListIndex(1);
    back();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read worksheet.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(tab->CurrentWorksheetName, "");
    EXPECT_EQ(list->ListIndex(), -1);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(grid->Model().RowCount(d), 0) << d;
    EXPECT_FALSE(grid->HasChanged());

    msgBoxes.clear();
    list->setListIndex(1);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(tab->CurrentWorksheetName, "Week B");
    EXPECT_EQ(grid->Model().RowCount(1), 1);

    // Unsaved work is kept, and the list names it again.
    Change();
    away();
    list->setListIndex(0);
    back();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read worksheet."));
    EXPECT_EQ(tab->CurrentWorksheetName, "Week B");
    EXPECT_EQ(Selected(), "Week B");
    EXPECT_TRUE(grid->HasChanged());
    EXPECT_EQ(CountRows("Worksheets"), 2);
}

TEST_F(TabsDb, WorksheetPageIsWrittenAndShown) {
    Store("Week & Co");
    tab->FillWorksheetList();
    tab->OpenWorksheetAsWebPage();
    const QString page = quorvtest::ReadFile(dataFolder() + "/Routines/Worksheet.htm");
    EXPECT_TRUE(page.contains("<span class=subtext>Week &amp; Co</span>"));
    EXPECT_FALSE(shellCalls.empty());
}

namespace {

class JournalTabDb : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::gstrDataPath = dataFolder();
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        lv = new QvLV3(window.get());
        lv->setGeometry(0, 100, 900, 400);
        assistant = new QvCboList3(window.get());
        start = new QvDT3(window.get());
        end = new QvDT3(window.get());
        assistant->setGeometry(0, 0, 200, 25);
        start->setGeometry(0, 30, 150, 25);
        end->setGeometry(200, 30, 150, 25);
        tab = std::make_unique<RoutineJournalTab>(window.get(), lv, assistant, start, end);
        tab->AddHeadings();
        window->show();
    }
    void TearDown() override {
        tab.reset();
        window.reset();
        ScheduleDb::TearDown();
    }
    // The editor's entry changed to 8 overtime hours and no regular ones, amount 120, confirmed.
    void MoveHoursToOvertimeAndConfirm(frmRoutineJournalEntryEdit* editor) {
        editor->qvtxt[1]->setText("");
        editor->qvtxt[2]->setText("8");
        editor->qvtxt[0]->setText("120");
        msgBoxes.answer(vb::vbYes);
        editor->cmd[0]->click();
        EXPECT_EQ(editor->Response, "OK");
    }
    int32_t Add(const QString& name, const QString& date, const QString& out, double reg, double ot) {
        modMain::gdbMain->Execute(
            "INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime], "
            "[loginDate], [loginTime], [LogoutDate], [LogoutTime], [RegHours], [OTHours], [regrate], [otrate], "
            "[Amount], [PaidFor], [Routines]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {name, Day(date), Day(date), vb::TimeValue("8:00 AM"), Day(date), vb::TimeValue(out), Day(date),
             vb::TimeValue("8:00 AM"), Day(date), vb::TimeValue(out), vb::Currency::fromDouble(reg),
             vb::Currency::fromDouble(ot), vb::Currency::fromCents(1000), vb::Currency::fromCents(1500),
             vb::Currency::fromCents(1000), false, G("8:00 AM", "Bath", name)});
        Requery();
        return vb::CLng(modMain::gdbMain->Scalar("SELECT Max([ID]) FROM [Work Journal]"));
    }
    QStringList Column(int c) const {
        QStringList out;
        for (int i = 1; i <= lv->ListItemsCount(); ++i)
            out << QvLV3::SubItem(lv->ListItem(i), c);
        return out;
    }
    std::unique_ptr<QWidget> window;
    QvLV3* lv = nullptr;
    QvCboList3* assistant = nullptr;
    QvDT3* start = nullptr;
    QvDT3* end = nullptr;
    std::unique_ptr<RoutineJournalTab> tab;
};

} // namespace

TEST_F(JournalTabDb, ListSortsAndShowsAnEntry) {
    Add("Cy", "3/1/09", "9:30 AM", 1.5, 0);
    Add("Ann", "3/3/09", "6:00 PM", 10, 0);
    Add("Bob", "3/2/09", "5:30 PM", 9.5, 0);
    int buttons = 0;
    tab->updateFileButtonState = [&] { ++buttons; };
    tab->FillJournalList("All Assistants", "", "");
    EXPECT_EQ(Column(0), QStringList({"Ann", "Bob", "Cy"}));
    EXPECT_EQ(lv->ListIndex(), 1);
    EXPECT_EQ(buttons, 1);
    tab->ColumnClick(4); // descending by hours
    EXPECT_EQ(Column(3), QStringList({"10.00", "9.50", "1.50"}));
    tab->ColumnClick(4);
    EXPECT_EQ(Column(3), QStringList({"1.50", "9.50", "10.00"}));
    tab->ColumnClick(1); // descending by name
    EXPECT_EQ(Column(0), QStringList({"Cy", "Bob", "Ann"}));

    // Enter opens the viewer on the selected entry.
    QStringList lines;
    onModal([&](QDialog* d) {
        auto* viewer = qobject_cast<frmRoutineJournalEntryDetails*>(d);
        EXPECT_NE(viewer, nullptr);
        if (viewer) {
            lines = viewer->qvlbl[0]->Caption().split("\r\n");
            EXPECT_EQ(viewer->qvlst->ListCount(), 1);
            // The entry text keeps its colour under the pointer; the list's label rolls over.
            const long text = viewer->qvlbl[0]->LabelColor();
            const auto move = [](const QWidget* label) {
                auto* w = const_cast<QWidget*>(label);
                QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(w, &e);
            };
            move(viewer->qvlbl[0]->InnerLabel());
            EXPECT_EQ(viewer->qvlbl[0]->LabelColor(), text);
            move(viewer->qvlbl[1]->InnerLabel());
            EXPECT_EQ(viewer->qvlbl[1]->LabelColor(), viewer->qvlbl[1]->RolloverColor());
            EXPECT_NE(viewer->qvlbl[1]->RolloverColor(), text);
            EXPECT_EQ(viewer->qvlbl[0]->LabelColor(), text);
        }
        return int(QDialog::Accepted);
    });
    lv->setListIndex(1);
    int16_t enter = 13;
    emit lv->KeyPress(enter);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[1], "Cy");
}

// The journal list at its fill and after each heading click one way and the
// other, as it is written byte for byte.
TEST_F(JournalTabDb, ListAndItsSortingAreWrittenByteForByte) {
    Add("Cy", "3/1/09", "9:30 AM", 1.5, 0);
    Add("ann", "3/3/09", "6:00 PM", 8, 2);
    Add("Bob <Jo>", "3/2/09", "5:30 PM", 9.5, 0);
    Add("Ann", "3/2/09", "11:15 AM", 3.25, 0);
    tab->FillJournalList("All Assistants", "", "");
    EXPECT_TRUE(quorvtest::SameAsFile(quorvtest::ListTextAtEachColumnClick(*lv),
                                      QUORV_SOURCE_DIR "/tests/routines/routinejournallist.txt"));
}

// The journal list and the order a heading click gives, one way and then the
// other, follow its column table.
TEST_F(JournalTabDb, TheListAndItsSortingFollowTheOneColumnTable) {
    Add("Cy", "3/1/09", "9:30 AM", 1.5, 0);
    Add("ann", "3/3/09", "6:00 PM", 8, 2);
    Add("Bob", "3/2/09", "5:30 PM", 9.5, 0);
    tab->FillJournalList("All Assistants", "", "");
    // The journal's page shows the entries in full, with columns of its own.
    quorvtest::ExpectFollowsColumns({"routine journal", lv, modRoutineJournal::RoutineJournalColumns(), "", {},
                                     [this](int column) { emit lv->ColumnClick(column); }});
}

TEST_F(JournalTabDb, DeleteAskedAndAFailingDeleteKeepsTheRow) {
    Add("Ann", "3/1/09", "9:00 AM", 1, 0);
    Add("Ann", "3/2/09", "9:00 AM", 1, 0);
    tab->FillJournalList("Ann", "", "");
    msgBoxes.answer(vb::vbNo);
    tab->DeleteJournalEntry();
    EXPECT_EQ(lv->ListItemsCount(), 2);
    msgBoxes.answer(vb::vbYes);
    tab->DeleteJournalEntry();
    EXPECT_EQ(lv->ListItemsCount(), 1);
    EXPECT_EQ(lv->ListIndex(), 1);
    EXPECT_EQ(CountRows("Work Journal"), 1);
    // The data file refuses the write: the box, and the row stays.
    const QString path = modMain::gdbMain->Name();
    modMain::grcsWorkJournal->Close();
    modMain::gdbMain->Close();
    modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path, false, true);
    modMain::grcsWorkJournal = modMain::gdbMain->OpenRecordset("Work Journal", dao::dbOpenDynaset);
    msgBoxes.answer(vb::vbYes);
    tab->DeleteJournalEntry();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to delete entry."));
    EXPECT_EQ(lv->ListItemsCount(), 1);
    // A key that is no number.
    lv->AddEntry("Zed", 2, {"", "", ""}, QString("|abc"));
    lv->setListIndex(2);
    tab->DeleteJournalEntry();
    EXPECT_TRUE(msgBoxes.last().prompt.contains("because of invalid data."));
    // Hidden, no question is asked.
    window->hide();
    const size_t shown = msgBoxes.size();
    lv->setListIndex(2);
    tab->ShowJournalEntryDetails();
    EXPECT_EQ(msgBoxes.size(), shown);
}

TEST_F(JournalTabDb, APageThatCannotBeBuiltIsReportedAndNotWritten) {
    Add("Ann", "3/1/09", "9:00 AM", 1, 0);
    modMain::grcsWorkJournal->Close();
    modMain::gdbMain->Close();
    tab->OpenJournalAsWebPage("All Assistants", "3/1/09", "3/2/09");
    tab->SaveJournalAsWebPage();
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Unable to open journal.\r\n\r\nThe routine journal page could not be built.   \r\n\r\n");
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Unable to save journal.\r\n\r\nThe routine journal page"));
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Routines/RoutineJournal.htm"));
    EXPECT_TRUE(modalDialogs.isEmpty());
}

TEST_F(JournalTabDb, EditorSavesAndTheRowIsRebuiltInPlace) {
    Add("Ann", "3/3/09", "4:00 PM", 8, 0);
    Add("Ann", "3/2/09", "9:00 AM", 1, 0);
    tab->FillJournalList("All Assistants", "", "");
    lv->setListIndex(1);
    onModal([&](QDialog* d) {
        auto* editor = qobject_cast<frmRoutineJournalEntryEdit*>(d);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->qvlbl[4]->Caption(), "Entry Created By Ann");
        EXPECT_EQ(editor->qvtxt[1]->Text(), "8.00");
        MoveHoursToOvertimeAndConfirm(editor);
        return int(QDialog::Accepted);
    });
    tab->EditJournalEntry();
    EXPECT_EQ(lv->ListItemsCount(), 2);
    EXPECT_EQ(lv->ListIndex(), 1);
    EXPECT_EQ(QvLV3::SubItem(lv->ListItem(1), 3), "8.00");
    EXPECT_EQ(ScheduleDb::Column("SELECT [RegHours] FROM [Work Journal] ORDER BY [Date] DESC", "RegHours").split(';')[0],
              "0");
}

// An entry whose paid mark, regular hours and payment date are stored as words:
// the editor says once which boxes it could not read and leaves them empty (the
// paid mark greyed), never as unpaid or 0 hours. Esc keeps the words; OK refuses
// each box in use until it is filled in; the payment date, not in use for an
// unpaid entry, keeps its word, and the rest is stored as typed.
TEST_F(JournalTabDb, StoredValuesOfTheWrongTypeShowEmptyUntilFilledIn) {
    const int32_t id = Add("Ann", "3/3/09", "4:00 PM", 8, 0);
    modMain::gdbMain->Execute("UPDATE [Work Journal] SET [PaidFor] = 'garbled', [RegHours] = 'garbled', "
                              "[PaymentDate] = 'garbled' WHERE [ID] = ?",
                              {id});
    Requery();
    // As stored, not as the column's type reads it.
    const auto stored = [id](const char* column) {
        return vb::TextOf(modMain::gdbMain->Scalar(
            QString("SELECT printf('%s', [%1]) FROM [Work Journal] WHERE [ID] = ?").arg(column), {id}));
    };
    tab->FillJournalList("All Assistants", "", "");
    lv->setListIndex(1);
    const auto opened = [this](frmRoutineJournalEntryEdit* editor) {
        EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        const QString said = msgBoxes.size() ? msgBoxes[0].prompt : QString();
        EXPECT_TRUE(said.startsWith("Unable to read journal entry.")) << said.toStdString();
        for (const char* name : {"Paid For", "Regular Hours", "Payment Date"})
            EXPECT_TRUE(said.contains(name)) << name;
        EXPECT_EQ(editor->qvtxt[1]->Text(), "");
        EXPECT_TRUE(modValidation::IsUnread(editor->qvchk));
        EXPECT_EQ(editor->qvtxt[2]->Text(), "0.00");
        msgBoxes.clear();
    };
    msgBoxes.clear();
    onModal([&](QDialog* d) {
        opened(static_cast<frmRoutineJournalEntryEdit*>(d));
        return int(QDialog::Rejected);
    });
    tab->EditJournalEntry();
    EXPECT_EQ(stored("PaidFor"), "garbled");
    EXPECT_EQ(stored("RegHours"), "garbled");

    msgBoxes.clear();
    onModal([&](QDialog* d) {
        auto* editor = static_cast<frmRoutineJournalEntryEdit*>(d);
        opened(editor);
        editor->cmd[0]->click();
        EXPECT_NE(editor->Response, "OK");
        EXPECT_TRUE(msgBoxes.size() == 1 && msgBoxes[0].prompt.startsWith("Invalid regular hours selection."))
            << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(stored("RegHours"), "garbled");
        editor->qvtxt[1]->setText("8");
        editor->qvtxt[0]->setText("80");
        msgBoxes.clear();
        editor->cmd[0]->click();
        EXPECT_TRUE(msgBoxes.size() == 1 && msgBoxes[0].prompt.startsWith("Invalid paid for selection."))
            << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(stored("PaidFor"), "garbled");
        // Not paid: the payment date is no longer in use.
        editor->qvchk->setValue(false);
        emit editor->qvchk->Click();
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        editor->cmd[0]->click();
        EXPECT_EQ(editor->Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
        return int(QDialog::Accepted);
    });
    tab->EditJournalEntry();
    EXPECT_EQ(stored("PaidFor"), "0");
    EXPECT_EQ(vb::CCur(modMain::gdbMain->Scalar("SELECT [RegHours] FROM [Work Journal] WHERE [ID] = ?", {id})),
              vb::Currency::fromCents(800));
    EXPECT_EQ(stored("PaymentDate"), "garbled");
    EXPECT_EQ(vb::CCur(modMain::gdbMain->Scalar("SELECT [Amount] FROM [Work Journal] WHERE [ID] = ?", {id})),
              vb::Currency::fromCents(8000));
}

// Every date and time box of the editor filled in as a person does it: a click
// on one of its parts, the value typed, Tab; the paid mark clicked, the payment
// date typed, the amount typed, OK clicked. The row holds each value typed, "09"
// read as 2009. A day the month lacks ("2/29/09") is refused with the box put
// back, and the date it shows again is the one stored.
TEST_F(JournalTabDb, EachBoxClickedAndTypedIsTheValueStored) {
    const int32_t id = Add("Ann", "3/3/09", "4:00 PM", 8, 0);
    tab->FillJournalList("All Assistants", "", "");
    lv->setListIndex(1);
    msgBoxes.clear();
    onModal([&](QDialog* d) {
        auto* e = static_cast<frmRoutineJournalEntryEdit*>(d);
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        const std::tuple<int, int, const char*> typed[] = {
            {0, 1, "3/4/09"},  {1, 0, "3/4/2009"}, {2, 0, "9:00 AM"}, {3, 2, "3/4/09"},  {4, 1, "5:00 PM"},
            {5, 1, "March 4"}, {6, 2, "8:55 AM"},  {7, 0, "3/4/09"},  {8, 0, "5:05 PM"}};
        for (const auto& [box, part, text] : typed) {
            SCOPED_TRACE(box);
            EXPECT_TRUE(quorvtest::TypeIntoDateBox(e->qvdt[box], part, text));
        }
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        QTest::mouseClick(e->qvchk->InnerButton(), Qt::LeftButton, {}, e->qvchk->InnerButton()->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(e->qvchk->Value());
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(e->qvdt[9], 0, "3/6/09"));
        // Refused: the creation date shows 3/4/2009 again and keeps the focus.
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(e->qvdt[0], 0, "2/29/09"));
        EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes.shown("Invalid date."));
        EXPECT_EQ(e->qvdt[0]->Picker()->date(), QDate(2009, 3, 4)) << "the box is put back";
        EXPECT_EQ(QApplication::focusWidget(), e->qvdt[0]->Picker());
        msgBoxes.clear();
        QLineEdit* amount = e->qvtxt[0]->InnerBox();
        QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, "80.00");
        msgBoxes.answer(vb::vbYes);  // Confirm update.
        QTest::mouseClick(e->cmd[0], Qt::LeftButton, {}, e->cmd[0]->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(e->Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
        return int(QDialog::Accepted);
    });
    tab->EditJournalEntry();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update."));
    const auto stored = [id](const char* column, const char* format) {
        return vb::FormatDate(
            vb::CDate(modMain::gdbMain->Scalar(QString("SELECT [%1] FROM [Work Journal] WHERE [ID] = ?").arg(column), {id})),
            format);
    };
    for (const char* column : {"Date", "TimeInDate", "TimeOutDate", "loginDate", "LogoutDate"})
        EXPECT_EQ(stored(column, "m/d/yyyy"), "3/4/2009") << column;
    EXPECT_EQ(stored("TimeInTime", "h:Nn AMPM"), "9:00 AM");
    EXPECT_EQ(stored("TimeOutTime", "h:Nn AMPM"), "5:00 PM");
    EXPECT_EQ(stored("loginTime", "h:Nn AMPM"), "8:55 AM");
    EXPECT_EQ(stored("LogoutTime", "h:Nn AMPM"), "5:05 PM");
    EXPECT_EQ(stored("PaymentDate", "m/d/yyyy"), "3/6/2009");
    EXPECT_TRUE(vb::CBool(modMain::gdbMain->Scalar("SELECT [PaidFor] FROM [Work Journal] WHERE [ID] = ?", {id})));
    EXPECT_EQ(vb::CCur(modMain::gdbMain->Scalar("SELECT [Amount] FROM [Work Journal] WHERE [ID] = ?", {id})),
              vb::Currency::fromCents(8000));
}

// An entry whose regular hours and paid mark are stored as words: the list
// gives it no total, and the viewer opened on it with Enter shows those parts
// empty (no total, paid neither Yes nor No) and says once which it could not
// read; the journal page leaves the same cells empty. The words stay.
TEST_F(JournalTabDb, TheViewerAndThePageShowValuesStoredAsWordsEmpty) {
    const int32_t id = Add("Ann", "3/3/09", "4:00 PM", 8, 1.25);
    modMain::gdbMain->Execute("UPDATE [Work Journal] SET [PaidFor] = 'garbled', [RegHours] = 'garbled' WHERE [ID] = ?",
                              {id});
    Requery();
    tab->FillJournalList("All Assistants", "", "");
    ASSERT_EQ(lv->ListItemsCount(), 1);
    EXPECT_EQ(QvLV3::SubItem(lv->ListItem(1), 3), "");
    QStringList lines;
    int said = -1;
    onModal([&](QDialog* d) {
        auto* viewer = qobject_cast<frmRoutineJournalEntryDetails*>(d);
        EXPECT_NE(viewer, nullptr);
        if (viewer)
            lines = viewer->qvlbl[0]->Caption().split("\r\n");
        said = int(msgBoxes.size());
        return int(QDialog::Accepted);
    });
    msgBoxes.clear();
    lv->setListIndex(1);
    lv->InnerView()->setFocus();
    QTest::keyClick(lv->InnerView(), Qt::Key_Return);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains("Regular Hours: "));
    EXPECT_TRUE(lines.contains("Overtime Hours: 1.25"));
    EXPECT_TRUE(lines.contains("Total Hours: "));
    EXPECT_TRUE(lines.contains("Paid For: ")) << lines.join(" / ").toStdString();
    EXPECT_EQ(said, 1);
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read journal entry.\r\n\r\nThese values could not be read   \r\n"
                                  "from your records:\r\n\r\n    Regular Hours\r\n    Paid For\r\n\r\n"
                                  "They are shown empty.\r\n\r\n");

    msgBoxes.clear();
    tab->OpenJournalAsWebPage("All Assistants", "3/1/09", "3/4/09");
    const QString page = quorvtest::ReadFile(dataFolder() + "/Routines/RoutineJournal.htm");
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains(">No</td>"));
    EXPECT_FALSE(page.contains(">n/a</td>"));
    EXPECT_TRUE(page.contains("<td align=right></td><td align=right>1.25</td><td align=right></td>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<td align=center></td><td align=center nowrap></td>")) << page.toStdString();
    EXPECT_EQ(vb::CLng(modMain::gdbMain->Scalar(
                  "SELECT count(*) FROM [Work Journal] WHERE [PaidFor] = 'garbled' AND [RegHours] = 'garbled'")),
              1);

    // Whole again: the viewer shows them, and says nothing.
    modMain::gdbMain->Execute("UPDATE [Work Journal] SET [PaidFor] = ?, [RegHours] = ? WHERE [ID] = ?",
                              {false, vb::Currency::fromDouble(8), id});
    Requery();
    tab->FillJournalList("All Assistants", "", "");
    onModal([&](QDialog* d) {
        lines = static_cast<frmRoutineJournalEntryDetails*>(d)->qvlbl[0]->Caption().split("\r\n");
        return int(QDialog::Accepted);
    });
    msgBoxes.clear();
    lv->setListIndex(1);
    QTest::keyClick(lv->InnerView(), Qt::Key_Return);
    EXPECT_TRUE(lines.contains("Total Hours: 9.25"));
    EXPECT_TRUE(lines.contains("Paid For: No"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}

// A journal the data file refuses is said so, once for each command, and never
// passes for an entry with invalid data, an empty journal or the list shown
// before; nothing is written on its strength, and each command reads again
// once the table is back.
TEST_F(JournalTabDb, AJournalThatCannotBeReadIsSaidAndReadAgainOnceBack) {
    Add("Ann", "3/3/09", "4:00 PM", 8, 0);
    Add("Ann", "3/2/09", "9:00 AM", 1, 0);
    tab->FillJournalList("All Assistants", "", "");
    ASSERT_EQ(lv->ListItemsCount(), 2);
    const auto away = [] { modMain::gdbMain->Execute("ALTER TABLE [Work Journal] RENAME TO [Aside]"); };
    const auto back = [] { modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Work Journal]"); };
    const auto changes = [] { return modMain::gdbMain->Scalar("SELECT total_changes()").toLong(); };
    const QString entryUnread = "Unable to read journal entry.";
    const QString journalUnread = "Unable to read routine journal.";
    int opened = 0;
    onModal([&](QDialog*) {
        ++opened;
        return int(QDialog::Rejected);
    });

    away();
    const long before = changes();
    lv->setListIndex(1);
    msgBoxes.clear();
    tab->ShowJournalEntryDetails();
    tab->EditJournalEntry();
    ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith(entryUnread));
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith(entryUnread));
    EXPECT_EQ(opened, 0);
    msgBoxes.clear();
    tab->FillJournalList("All Assistants", "", "");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith(journalUnread));
    EXPECT_EQ(lv->ListItemsCount(), 0);
    EXPECT_EQ(changes(), before);

    back();
    msgBoxes.clear();
    tab->FillJournalList("All Assistants", "", "");
    ASSERT_EQ(lv->ListItemsCount(), 2);
    lv->setListIndex(1);
    tab->ShowJournalEntryDetails();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(msgBoxes.empty());
    dropModalHandlers();

    // The editor's OK writes; the entry as written cannot be read back: said,
    // and the list shows no journal without it.
    onModal([&](QDialog* d) {
        auto* editor = qobject_cast<frmRoutineJournalEntryEdit*>(d);
        if (!editor)
            return int(QDialog::Rejected);
        MoveHoursToOvertimeAndConfirm(editor);
        away();
        return int(QDialog::Accepted);
    });
    tab->EditJournalEntry();
    back();
    EXPECT_EQ(lv->ListItemsCount(), 0);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith(journalUnread)) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(ScheduleDb::Column("SELECT [OTHours] FROM [Work Journal] ORDER BY [Date] DESC", "OTHours").split(';')[0],
              "8");
    // The next command reads it all again.
    msgBoxes.clear();
    tab->FillJournalList("All Assistants", "", "");
    EXPECT_EQ(lv->ListItemsCount(), 2);
    EXPECT_EQ(QvLV3::SubItem(lv->ListItem(1), 0), "Ann");
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(TabsDb, AssistantRequestsOfTheGrid) {
    grid->SelectRow(1, 1);
    grid->DayKeyDown(1, 13);
    grid->SetChanged(false);
    // No assistant at all: the notice, the add-assistants loop, nothing more.
    int loops = 0;
    auto& services = modMain::Services();
    const auto kept = services.addAssistantsLoop;
    services.addAssistantsLoop = [&](QWidget*) { ++loops; };
    // The assistants that cannot be read are no empty table: said, nobody asked to add one.
    modMain::gdbMain->Execute("ALTER TABLE [Assistants] RENAME TO [Aside]");
    tab->AttendantClick(1, 9);
    modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Assistants]");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read assistant list.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(loops, 0);
    EXPECT_TRUE(modalDialogs.isEmpty());
    EXPECT_EQ(grid->Model().Row(1, 9).text, "Select...");
    EXPECT_FALSE(grid->HasChanged());
    msgBoxes.clear();
    tab->AttendantClick(1, 9);
    EXPECT_EQ(loops, 1);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "The program will now prompt you to add an   \r\nattendant user to the program.   \r\n\r\n");
    EXPECT_EQ(grid->Model().Row(1, 9).text, "Select...");
    // One active assistant: chosen without the dialog.
    modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Pat', 1), ('Old', 0)");
    tab->AttendantClick(1, 9);
    EXPECT_EQ(grid->Model().Row(1, 9).text, "Pat");
    EXPECT_TRUE(modalDialogs.isEmpty());
    // Two: the dialog; Cancel leaves the row.
    modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Sam', 1)");
    onModal([](QDialog*) { return int(QDialog::Rejected); });
    tab->AttendantClick(1, 9);
    EXPECT_EQ(modalDialogs, QStringList({"frmAssistantSelector"}));
    EXPECT_EQ(grid->Model().Row(1, 9).text, "Pat");
    services.addAssistantsLoop = kept;
}

TEST_F(TabsDb, RoutineRequestCancelledChangesNothing) {
    AddRoutine("Bath", "wash");
    grid->SelectRow(1, 1);
    grid->DayKeyDown(1, 13);
    grid->SetChanged(false);
    grid->SelectRow(1, 6);
    grid->DayKeyDown(1, 13);
    onModal([](QDialog*) { return int(QDialog::Rejected); });
    tab->RoutineClick(1, 6);
    EXPECT_EQ(grid->Model().Row(1, 6).text, "Add new...");
    EXPECT_FALSE(grid->HasChanged());
}
