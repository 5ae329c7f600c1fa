// The time sheet windows on a real data file, offscreen: the editor at log-off
// and on an existing entry, the viewer, and the Time Sheet Manager.
#include "assistant/assistantforms.h"
#include "assistant/frmmdiassistantchecklist.h"
#include "assistant/frmmdiassistanttimesheet.h"
#include "assistant/frmtimesheetentry.h"
#include "assistant/frmtimesheetentrydetails.h"
#include "controls/columnfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/statechoices.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/remotesync.h"
#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "model/payroll/timesheetfixture.h"
#include "model/payroll/timesheetlist.h"
#include "payroll/payrollforms.h"
#include "platform/format.h"
#include "listcells.h"
#include "reportlisttest.h"
#include "schedule/frmcategory.h"
#include "sessionguard.h"
#include "textclick.h"
#include "presses.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QHeaderView>
#include <QTreeWidget>

namespace {
frmTimeSheetEntry* Editor(QDialog* d) {
    auto* editor = qobject_cast<frmTimeSheetEntry*>(d);
    EXPECT_NE(editor, nullptr);
    return editor;
}
} // namespace

class TimeSheetWindows : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        modMain::gstrCurrentUser = "Zazi Vev";
        modMain::gbEmulating = false;
        modMain::gstrSessionStart = "5/3/04 9:14 AM";
        vb::SetClockForTests(QDateTime(QDate(2004, 5, 3), QTime(11, 20)));
        modMain::ResetServices();
        modAssistant::InstallForms();
    }
    void TearDown() override {
        modMain::ResetServices();
        TimeSheetFixture::TearDown();
    }
    long Rows() { return db->Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong(); }
};

TEST_F(TimeSheetWindows, LogOffEntryStoresTheVisitWithItsRoutines) {
    modMain::Services().completedRoutines = [] { return QString("9:30 AM|Bath|Morning bath|Zazi Vev|"); };
    onModal([](QDialog* d) {
        frmTimeSheetEntry* e = Editor(d);
        EXPECT_EQ(e->windowTitle(), "Time Sheet Editor");
        EXPECT_EQ(e->qvlbl[4]->Caption(), "NEW TIME SHEET ENTRY\r\nFOR\r\nZazi Vev");
        EXPECT_EQ(vb::FormatDate(vb::CDate(e->qvdt[2]->Value()), "h:Nn AMPM"), "9:00 AM");
        EXPECT_EQ(vb::FormatDate(vb::CDate(e->qvdt[4]->Value()), "h:Nn AMPM"), "11:30 AM");
        EXPECT_EQ(e->qvtxt[0]->Text(), "2.50");
        EXPECT_EQ(e->qvtxt[1]->Text(), "2.50");
        EXPECT_EQ(e->qvtxt[2]->Text(), "0.00");
        // An assistant neither sees the log rows nor changes the date.
        EXPECT_TRUE(e->qvdt[5]->isHidden());
        EXPECT_TRUE(e->qvlbl[1]->isHidden());
        EXPECT_TRUE(e->qvdt[0]->Locked());
        e->qvtxt[1]->setText("2.00");
        e->qvtxt[2]->setText("0.50");
        e->cmd[0]->click();
        return d->result();
    });
    EXPECT_EQ(modMain::Services().timeSheetEntry(), "OK");
    EXPECT_TRUE(msgBoxes.empty());
    ASSERT_EQ(Rows(), 1);
    const int32_t id = db->Scalar("SELECT [ID] FROM [Work Journal]").toLong();
    EXPECT_EQ(vb::TextOf(Column(id, "Routines")), "9:30 AM|Bath|Morning bath|Zazi Vev|");
    EXPECT_EQ(vb::CCur(Column(id, "OTHours")), Cents(50));
    EXPECT_EQ(Text(id, "LogoutTime", "h:Nn AMPM"), "11:20 AM");
}

TEST_F(TimeSheetWindows, AFailedEntryKeepsTheEditorOpenAndTheSessionGoing) {
    modMain::gstrCurrentUser = "Stranger";
    onModal([this](QDialog* d) {
        frmTimeSheetEntry* e = Editor(d);
        d->show();
        // A box that holds no number: one invalid-value box, nothing more.
        e->qvtxt[2]->setText("x");
        e->cmd[0]->click();
        EXPECT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes.shown("Invalid overtime hours."));
        EXPECT_TRUE(e->Response.isEmpty());
        // The assistant is not on the list: the entry is not stored and the editor stays.
        e->qvtxt[2]->setText("0.00");
        e->cmd[0]->click();
        EXPECT_TRUE(msgBoxes.shown("You were not recognized as a valid"));
        EXPECT_TRUE(e->Response.isEmpty());
        e->cmd[1]->click();
        return d->result();
    });
    EXPECT_EQ(modMain::Services().timeSheetEntry(), "Cancel");
    EXPECT_EQ(Rows(), 0);

    // A log-off as the stranger is cancelled: the session goes on.
    onModal([](QDialog* d) {
        Editor(d)->cmd[0]->click();
        return d->result();
    });
    int16_t save = 0;
    msgBoxes.clear();
    modMain::Services().checklistCount = [] { return 1; };
    modMain::Services().completedRoutines = [] { return QString("9:30 AM|Bath||Stranger|"); };
    EXPECT_EQ(modMain::LogOff(save, true), 1);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(TimeSheetWindows, ViewerShowsTheEntryLines) {
    const int32_t id = AddEntryRow("Zazi Vev", "5/3/04", 7.5, 1.25);
    frmTimeSheetEntryDetails viewer;
    EXPECT_EQ(viewer.windowTitle(), "Time Sheet Viewer");
    viewer.InitForm("12a");
    EXPECT_EQ(viewer.qvlbl->Caption(), "Details...");
    viewer.InitForm(QString::number(id));
    const QString text = viewer.qvlbl->Caption();
    EXPECT_TRUE(text.startsWith("Entry for Zazi Vev\r\n"));
    EXPECT_TRUE(text.contains("\r\nRegular: 7.50\r\nOvertime: 1.25\r\nTotal: 8.75\r\n"));
    EXPECT_TRUE(msgBoxes.empty());
}

// The viewer carries the whole entry in its label's place at either font: every
// line at its full width, one under the other, none cut at the bottom.
TEST_F(TimeSheetWindows, ViewerCarriesTheWholeEntryAtEitherFont) {
    const int32_t id = AddEntryRow("Margaret Whitmore", "12/28/04", 168, 12.25);
    const float was = modMain::gsngFontSize;
    for (const float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        frmTimeSheetEntryDetails viewer;
        viewer.InitForm(QString::number(id));
        viewer.show();
        QApplication::processEvents();
        const QRect place = modUI::TwipsRect(120, 240, 3612, 3492);
        EXPECT_EQ(viewer.qvlbl->size(), place.size());
        const QLabel* inner = viewer.qvlbl->InnerLabel();
        const QRect room(inner->mapTo(viewer.qvlbl, QPoint(0, 0)), inner->size());
        EXPECT_TRUE(viewer.qvlbl->rect().contains(room));
        EXPECT_TRUE(viewer.fra->rect().contains(viewer.qvlbl->geometry()));
        const QStringList lines = viewer.qvlbl->Caption().split("\r\n");
        ASSERT_GE(lines.size(), 16);
        EXPECT_TRUE(lines.contains("HOURS"));
        const QFontMetrics fm(inner->font());
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), room.width()) << line.toStdString();
        EXPECT_LE(inner->heightForWidth(room.width()), room.height());
        EXPECT_LE(fm.lineSpacing() * (lines.size() - 1), room.height());
    }
    modMain::gsngFontSize = was;
}

class TimeSheetManager : public TimeSheetWindows {
protected:
    void SetUp() override {
        TimeSheetWindows::SetUp();
        AddAssistant("Ann", Cents(1000), Cents(1500), kFederalList);
        modMain::gAppOptions.SetProperty("RecallDialogState", "True");
        older = AddEntryRow("Zazi Vev", "5/1/04", 8, 0);
        newer = AddEntryRow("Zazi Vev", "5/2/04", 7.5, 1.25);
        AddEntryRow("Zazi Vev", "4/30/04", 4, 0, true); // paid: never listed
        AddEntryRow("Ann", "5/2/04", 3, 0);
    }
    std::unique_ptr<frmMDIAssistantTimeSheet> Open() {
        auto w = std::make_unique<frmMDIAssistantTimeSheet>();
        w->show();
        return w;
    }
    bool Enabled(frmMDIAssistantTimeSheet& w, int button) { return w.qvcmd[button]->isEnabled(); }
    int32_t older = 0, newer = 0;
};

TEST_F(TimeSheetManager, OwnSheetOnlyWithoutTheOption) {
    modMain::gudtOptions.option_4 = false;
    auto w = Open();
    EXPECT_EQ(w->qvcbol->ListCount(), 1);
    EXPECT_EQ(w->qvcbol->List(0), "Zazi Vev");
    EXPECT_FALSE(w->qvcbol->isEnabled());
    ASSERT_EQ(w->qvlv->ListItemsCount(), 2);
    EXPECT_EQ(QvLV3::ItemKey(w->qvlv->ListItem(1)), "|" + QString::number(newer));
    EXPECT_EQ(w->qvlbl[301]->Caption(), "Reg.: 15.50  O.T.: 1.25  Total: 16.75");
    for (int b : {306, 307, 305, 300, 308})
        EXPECT_TRUE(Enabled(*w, b)) << b;
    EXPECT_TRUE(w->mnuTimesheet[306]->isEnabled());
    // Status texts on focus: fixed ones for the combo and the list, tool tips for the buttons.
    EXPECT_EQ(w->StatusTextOf(w->qvcbol), "Active assistants");
    EXPECT_EQ(w->StatusTextOf(w->qvlv), "Time sheet");
    EXPECT_EQ(w->StatusTextOf(w->qvcmd[308]), "Save time sheet as Web page...");
    // The Apps key on the list opens the popup with the buttons' states; below index 8 nothing.
    w->AppsKey(w->qvcmd[6]);
    EXPECT_TRUE(popups.calls.empty());
    w->AppsKey(w->qvlv);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "Popup");
}

// The list's six columns take their designed share of its width, or what their
// widest value needs where the list has no room for the share, and each shows
// its cell whole (a list too narrow for them scrolls sideways), so every cell
// of a row is seen: none is cut to "12/.." or pushed out of reach.
TEST_F(TimeSheetManager, ListShowsItsSixColumnsAcrossItsWidth) {
    auto w = Open();
    QApplication::processEvents();
    QTreeWidget* view = w->qvlv->InnerView();
    ASSERT_EQ(view->columnCount(), 6);
    // The Payroll Manager's time sheet columns.
    EXPECT_TRUE(quorvtest::ListFollowsColumns(*w->qvlv, modProbDomainFinancial::TimeSheetColumns()));
    const QStringList titles{"Date", "Time In", "Time Out", "Regular", "O.T.", "Hours"};
    const double fractions[] = {0.15, 0.22, 0.22, 0.13, 0.13, 0.13};
    const int inner = view->width();
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(view->headerItem()->text(c), titles[c]);
        EXPECT_GE(view->columnWidth(c), std::min(inner * fractions[c] - 2, double(modControls::WidestCellWidth(view, c))))
            << c;
    }
    ASSERT_GE(w->qvlv->ListIndex(), 1);
    QTreeWidgetItem* row = w->qvlv->ListItem(w->qvlv->ListIndex());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QFontMetrics fm(view->font());
    for (int c = 0; c < 6; ++c) {
        EXPECT_FALSE(row->text(c).trimmed().isEmpty()) << c;
        view->scrollToItem(row);
        view->horizontalScrollBar()->setValue(view->header()->sectionPosition(c));
        QApplication::processEvents();
        const QRect cell = view->visualRect(view->indexFromItem(row, c));
        EXPECT_TRUE(view->viewport()->rect().intersects(cell)) << c;
        EXPECT_EQ(fm.elidedText(row->text(c), Qt::ElideRight, cell.width() - 2 * margin), row->text(c)) << c;
    }
}

// At every width and at either font, each column of the list is as wide as its
// widest value (or its heading's first three characters and "…" where those are
// wider): the list scrolls sideways only where its values are wider than it,
// and each heading the list shortens shows its whole text in the tool tip
// under the pointer.
TEST_F(TimeSheetManager, TheListScrollsOnlyWhereItsValuesAreWiderAndEachShortHeadingTellsItself) {
    AddEntryRow("Zazi Vev", "12/21/26", 128, 40);
    const float was = modMain::gsngFontSize;
    QStringList faults;
    for (const float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        modMain::gsngFontSize = size;
        auto w = Open();
        QApplication::processEvents();
        QTreeWidget* view = w->qvlv->InnerView();
        QHeaderView* header = view->header();
        ASSERT_GE(view->topLevelItemCount(), 2);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const auto need = [view] {
            int sum = 0;
            for (int c = 0; c < view->columnCount(); ++c)
                sum += std::max(modControls::WidestCellWidth(view, c), modControls::HeadingFewCharactersWidth(view, c));
            return sum;
        };
        const auto check = [&](int width) {
            w->qvlv->resize(width, w->qvlv->height());
            QApplication::processEvents();
            const QString at = QStringLiteral("%1 pt, list %2 px: ").arg(size).arg(width);
            const int room = view->viewport()->width();
            if (need() <= room && header->length() > room)
                faults << at + QStringLiteral("columns of %1 px in %2, the values need %3")
                                   .arg(header->length())
                                   .arg(room)
                                   .arg(need());
            for (int c = 0; c < view->columnCount(); ++c) {
                const QString heading = view->headerItem()->text(c);
                if (header->fontMetrics().elidedText(heading, Qt::ElideRight, header->sectionSize(c) - 2 * margin) ==
                    heading)
                    continue;
                if (const QString tip = quorvtest::TipOverHeading(header, c); tip != heading)
                    faults << at + QStringLiteral("\"%1\" in %2 px shows the tip \"%3\"")
                                       .arg(heading)
                                       .arg(header->sectionSize(c))
                                       .arg(tip);
            }
        };
        for (int width = 180; width <= 460; width += 5)
            check(width);
        // And each pixel about the width where the values just fit.
        const int frame = w->qvlv->width() - view->viewport()->width();
        for (int k = -2; k <= 4; ++k)
            check(need() + frame + k);
    }
    modMain::gsngFontSize = was;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 12).join('\n').toStdString();
}

TEST_F(TimeSheetManager, OtherAssistantsSheetsWithTheOption) {
    modMain::gudtOptions.option_4 = true;
    auto w = Open();
    ASSERT_EQ(w->qvcbol->ListCount(), 2);
    EXPECT_EQ(w->qvcbol->List(0), "Ann");
    EXPECT_TRUE(w->qvcbol->isEnabled());
    EXPECT_EQ(w->qvlv->ListItemsCount(), 1);
    EXPECT_FALSE(Enabled(*w, 306));
    EXPECT_FALSE(Enabled(*w, 307));
    EXPECT_TRUE(Enabled(*w, 305));
    EXPECT_TRUE(Enabled(*w, 300));
    EXPECT_TRUE(Enabled(*w, 308));
    // Edit and Delete do nothing on another's sheet, whatever starts them.
    w->qvlv->setListIndex(1);
    w->MenuCommand(307);
    w->qvcmd_click(306);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Rows(), 4);
    // Saving another's sheet is refused.
    w->qvcmd_click(308);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid assistant selection.\r\n\r\nThe time sheet was not properly   \r\nselected."
                                  "\r\n\r\nSelect your time sheet and try again.   \r\n\r\n");
    EXPECT_TRUE(modalDialogs.isEmpty());
}

TEST_F(TimeSheetManager, DeleteRefillsTheTotals) {
    auto w = Open();
    w->qvlv->setListIndex(1);
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(307);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete time sheet entry."));
    EXPECT_TRUE(Column(newer, "ID").isNull());
    EXPECT_EQ(w->qvlv->ListItemsCount(), 1);
    EXPECT_EQ(w->qvlbl[301]->Caption(), "Reg.: 8.00  O.T.: 0.00  Total: 8.00");
    EXPECT_EQ(w->qvlv->ListIndex(), 1);
}

TEST_F(TimeSheetManager, EditThroughTheEditorListsAgain) {
    auto w = Open();
    w->qvlv->setListIndex(2); // the older entry, 8 hours 9:00 AM to 5:30 PM
    onModal([](QDialog* d) {
        frmTimeSheetEntry* e = Editor(d);
        EXPECT_EQ(e->qvlbl[4]->Caption(), "TIME SHEET ENTRY\r\nFOR\r\nZazi Vev");
        EXPECT_EQ(e->qvtxt[0]->Text(), "8.00");
        e->qvtxt[1]->setText("7.50");
        e->qvtxt[2]->setText("1.00");
        e->cmd[0]->click();
        return d->result();
    });
    msgBoxes.answer(vb::vbYes); // Confirm update.
    w->qvcmd_click(306);
    EXPECT_TRUE(msgBoxes.shown("Confirm update."));
    EXPECT_EQ(vb::CCur(Column(older, "OTHours")), Cents(100));
    EXPECT_EQ(vb::CCur(Column(older, "Hours")), Cents(800));
    EXPECT_EQ(w->qvlbl[301]->Caption(), "Reg.: 15.00  O.T.: 2.25  Total: 17.25");
    EXPECT_EQ(w->qvlv->ListIndex(), 2);

    // Details opens the viewer on the selected entry.
    onModal([this](QDialog* d) {
        auto* v = qobject_cast<frmTimeSheetEntryDetails*>(d);
        EXPECT_NE(v, nullptr);
        if (v)
            EXPECT_TRUE(v->qvlbl->Caption().contains("Total: 8.50"));
        return QDialog::Accepted;
    });
    w->qvcmd_click(305);
    EXPECT_EQ(modalDialogs.last(), "frmTimeSheetEntryDetails");
}

// Regular hours stored as a word: Details, clicked, shows them empty and no
// total, never 0.00 and the overtime alone, and says once which part it could
// not read; the word stays. Whole again, the viewer shows them and says nothing.
TEST_F(TimeSheetManager, TheViewerShowsHoursStoredAsAWordEmptyAndSaysSoOnce) {
    db->Execute("UPDATE [Work Journal] SET [RegHours] = 'garbled' WHERE [ID] = ?", {newer});
    auto w = Open();
    QApplication::processEvents();
    const auto details = [&] {
        QString caption;
        int said = -1;
        onModal([&](QDialog* d) {
            auto* viewer = qobject_cast<frmTimeSheetEntryDetails*>(d);
            EXPECT_NE(viewer, nullptr);
            if (viewer)
                caption = viewer->qvlbl->Caption();
            said = int(msgBoxes.size());
            return int(QDialog::Accepted);
        });
        msgBoxes.clear();
        w->qvlv->setListIndex(1);
        QTest::mouseClick(w->qvcmd[305], Qt::LeftButton);
        EXPECT_EQ(said, int(msgBoxes.size())) << "said before the viewer shows";
        return caption;
    };
    const QString caption = details();
    EXPECT_TRUE(caption.contains("\r\nRegular: \r\nOvertime: 1.25\r\nTotal: \r\n")) << caption.toStdString();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read time sheet entry.\r\n\r\nThese values could not be read   \r\n"
                                  "from your records:\r\n\r\n    Regular\r\n\r\nThey are shown empty.\r\n\r\n");
    EXPECT_EQ(vb::TextOf(db->Scalar("SELECT printf('%s', [RegHours]) FROM [Work Journal] WHERE [ID] = ?", {newer})),
              "garbled");

    db->Execute("UPDATE [Work Journal] SET [RegHours] = ? WHERE [ID] = ?", {vb::Currency::fromDouble(7.5), newer});
    EXPECT_TRUE(details().contains("\r\nRegular: 7.50\r\nOvertime: 1.25\r\nTotal: 8.75\r\n"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}

TEST_F(TimeSheetManager, SaveAsWebPageRefusesNamesOutsideTheInbox) {
    auto w = Open();
    const QString inbox = dataFolder() + "/Employee Documents/Zazi Vev Inbox";
    const auto name = [](const QString& text) {
        return [text](QDialog* d) {
            auto* c = qobject_cast<frmCategory*>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return int(QDialog::Rejected);
            EXPECT_EQ(c->windowTitle(), "Save Time Sheet As:");
            c->qvtxt->setText(text);
            c->Response = "OK";
            return int(QDialog::Accepted);
        };
    };
    // A reserved document name, then a good one.
    onModal(name("TimeSheet"));
    onModal(name("My week"));
    w->qvcmd_click(308);
    EXPECT_EQ(modalDialogs.size(), 2);
    EXPECT_TRUE(msgBoxes.size() >= 1u);
    EXPECT_FALSE(QFile::exists(inbox + "/TimeSheet.htm"));
    ASSERT_TRUE(QFile::exists(inbox + "/My week.htm"));
    EXPECT_TRUE(quorvtest::ReadFile(inbox + "/My week.htm").contains("TIME SHEET")) << quorvtest::ReadFile(inbox + "/My week.htm").left(300).toStdString();

    // An existing file: No asks again with the date's proposal.
    msgBoxes.clear();
    msgBoxes.answer({vb::vbNo});
    onModal(name("My week"));
    onModal([](QDialog* d) {
        auto* c = qobject_cast<frmCategory*>(d);
        EXPECT_EQ(c->qvtxt->Text(), "Time Sheet 5 3 04");
        c->Response = "Cancel";
        return int(QDialog::Rejected);
    });
    w->qvcmd_click(308);
    EXPECT_TRUE(msgBoxes.shown("Do you want to overwrite the"));
}

namespace {

// A row of a list clicked as a person clicks it.
void ClickRow(QvLV3& list, int row) {
    QTreeWidget* view = list.InnerView();
    QTreeWidgetItem* item = list.ListItem(row);
    ASSERT_NE(item, nullptr);
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualItemRect(item).center());
    QApplication::processEvents();
    ASSERT_EQ(list.ListIndex(), row);
}

// The listed rows by their dates, top down.
QStringList ListedDays(QvLV3& list) {
    QStringList days;
    for (int row = 1; row <= list.ListItemsCount(); ++row)
        days << list.ListItem(row)->text(0);
    return days;
}

} // namespace

// This data file is the remote workstation's; Zazi's Time Sheet is open there. The
// Master's workstation, from its own data folder, pushes in between: each push takes
// the visits recorded here and numbers them after its own, so the list shown holds
// numbers that now name other visits. Delete and Edit from that list act on the
// visit she chose (No and Cancel on none), and on a visit the push took away they
// say it is gone and change nothing.
TEST_F(TimeSheetManager, EditAndDeleteFromAListShownBeforeAPushActOnTheVisitChosen) {
    const QString here = scratchPath("master");
    ASSERT_TRUE(QDir().mkpath(here));
    ASSERT_TRUE(QFile::copy(dataFolder() + "/Quorv.dat", here + "/Quorv.dat"));
    const auto atTheMaster = [&](const QString& sql, const dao::Params& params = {}) {
        auto workspace = std::make_shared<dao::Workspace>();
        auto master = workspace->OpenDatabase(here + "/Quorv.dat");
        master->Execute(sql, params);
        master->Close();
    };
    atTheMaster("UPDATE [Master] SET [remote_path] = ?", {dataFolder()});
    const auto push = [&] {
        quorvtest::SessionSnapshot remoteSession;
        auto workspace = std::make_shared<dao::Workspace>();
        modMain::gdbMain = workspace->OpenDatabase(here + "/Quorv.dat");
        modMain::grcsMaster = modMain::gdbMain->OpenRecordset("Master");
        modMain::grcsWorkJournal.reset();
        modMain::gstrDataPath = here;
        msgBoxes.clear();
        modFileIO::UpdateRemoteWorkstation(true);
        modMain::grcsMaster->Close();
        modMain::gdbMain->Close();
        remoteSession.Restore();
        ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        Requery();
    };
    const auto masterVisit = [&](const QString& day) {
        atTheMaster("INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, TimeOutDate, TimeOutTime, "
                    "RegHours, OTHours) VALUES ('Zazi Vev', ?, ?, ?, ?, ?, ?, 0)",
                    {vb::DateValue(day), vb::DateValue(day), vb::TimeValue("7:00 AM"), vb::DateValue(day),
                     vb::TimeValue("8:00 AM"), Cents(100)});
    };
    const auto keyOf = [&](int32_t id) { return vb::TextOf(Column(id, "VisitKey")); };
    const auto visitsOfKey = [&](const QString& key) {
        return db->Scalar("SELECT Count(*) FROM [Work Journal] WHERE [VisitKey] = ?", {key}).toLong();
    };
    push();

    // Zazi's visit of today recorded here, the Master's of 4/29 there; her list shows hers.
    const QString hers = keyOf(AddEntryRow("Zazi Vev", "5/3/04", 2, 0));
    masterVisit("4/29/04");
    auto w = Open();
    ASSERT_EQ(ListedDays(*w->qvlv), (QStringList{"5/3/2004", "5/2/2004", "5/1/2004"}));
    push();
    const long rows = Rows();
    ClickRow(*w->qvlv, 1);
    msgBoxes.answer(vb::vbNo);
    QTest::mouseClick(w->qvcmd[307], Qt::LeftButton);  // Delete, then No
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(visitsOfKey(hers), 1);
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(w->qvcmd[307], Qt::LeftButton);  // Delete, then Yes
    EXPECT_TRUE(msgBoxes.shown("Confirm delete time sheet entry.")) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(visitsOfKey(hers), 0) << "her visit was not the one deleted";
    EXPECT_EQ(Rows(), rows - 1);
    EXPECT_EQ(ListedDays(*w->qvlv), (QStringList{"5/2/2004", "5/1/2004", "4/29/2004"}));

    // Again: another visit of hers today, the Master's of 4/28, a list shown, a push.
    const int32_t second = AddEntryRow("Zazi Vev", "5/3/04", 3, 0);
    const QString secondKey = keyOf(second);
    masterVisit("4/28/04");
    auto shown = Open();
    ASSERT_EQ(ListedDays(*shown->qvlv).first(), "5/3/2004");
    push();
    const auto hoursOfKey = [&](const QString& key) {
        return vb::CCur(db->Scalar("SELECT [RegHours] FROM [Work Journal] WHERE [VisitKey] = ?", {key}));
    };
    const QString mastersKey =
        vb::TextOf(db->Scalar("SELECT [VisitKey] FROM [Work Journal] WHERE [Date] = ?", {vb::DateValue("4/28/04")}));
    ASSERT_FALSE(mastersKey.isEmpty());
    ClickRow(*shown->qvlv, 1);
    QString opened;
    const auto typeHours = [&](QDialog* d, const char* hours, bool ok) {
        frmTimeSheetEntry* e = Editor(d);
        if (!e)
            return int(QDialog::Rejected);
        opened = vb::FormatDate(vb::CDate(e->qvdt[0]->Value()), "m/d/yyyy");
        QLineEdit* box = e->qvtxt[1]->InnerBox();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, hours);
        QTest::mouseClick(e->cmd[ok ? 0 : 1], Qt::LeftButton);
        return d->result();
    };
    msgBoxes.clear();
    onModal([&](QDialog* d) { return typeHours(d, "9.00", false); });
    QTest::mouseClick(shown->qvcmd[306], Qt::LeftButton);  // Edit, then Cancel
    EXPECT_EQ(opened, "5/3/2004");
    EXPECT_EQ(hoursOfKey(secondKey), Cents(300));
    EXPECT_EQ(hoursOfKey(mastersKey), Cents(100));
    opened.clear();
    onModal([&](QDialog* d) { return typeHours(d, "8.50", true); });
    msgBoxes.answer(vb::vbYes);  // Confirm update.
    QTest::mouseClick(shown->qvcmd[306], Qt::LeftButton);  // Edit, then OK
    EXPECT_EQ(opened, "5/3/2004");
    EXPECT_EQ(hoursOfKey(secondKey), Cents(850)) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(hoursOfKey(mastersKey), Cents(100));

    // Her visit paid since the list was shown (by a check here, or pushed from the
    // Master's): Delete and Edit from the list say it is not found and leave it paid,
    // as does OK in an editor opened before it was paid.
    const auto setPaid = [&](bool paid) {
        db->Execute("UPDATE [Work Journal] SET [PaidFor] = ? WHERE [VisitKey] = ?", {paid, secondKey});
    };
    setPaid(true);
    msgBoxes.clear();
    modalDialogs.clear();
    ClickRow(*shown->qvlv, 1);
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(shown->qvcmd[307], Qt::LeftButton);  // Delete, then Yes
    EXPECT_EQ(msgBoxes.prompts(), (QStringList{modProbDomainFinancial::DeleteTimeSheetQuestion(),
                                               modProbDomainFinancial::DeleteNotFoundMessage()}));
    EXPECT_EQ(visitsOfKey(secondKey), 1);
    msgBoxes.clear();
    ClickRow(*shown->qvlv, 1);
    QTest::mouseClick(shown->qvcmd[306], Qt::LeftButton);  // Edit
    EXPECT_EQ(msgBoxes.prompts(), QStringList{modProbDomainFinancial::TimeSheetNotFoundMessage()});
    EXPECT_TRUE(modalDialogs.isEmpty());
    setPaid(false);
    msgBoxes.clear();
    onModal([&](QDialog* d) {
        setPaid(true);
        return typeHours(d, "8.50", true);
    });
    msgBoxes.answer(vb::vbYes);  // Confirm update.
    ClickRow(*shown->qvlv, 1);
    QTest::mouseClick(shown->qvcmd[306], Qt::LeftButton);  // Edit, paid meanwhile, then OK
    EXPECT_TRUE(msgBoxes.shown("Invalid time sheet entry.")) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(hoursOfKey(secondKey), Cents(850));
    EXPECT_EQ(Column(int32_t(db->Scalar("SELECT [ID] FROM [Work Journal] WHERE [VisitKey] = ?", {secondKey}).toLong()),
                     "PaidFor"),
              vb::Variant(true));
    setPaid(false);

    // The Master deletes her 5/2 visit there and pushes: in a list shown before, it is gone.
    auto stale = Open();
    const int row = int(ListedDays(*stale->qvlv).indexOf("5/2/2004")) + 1;
    ASSERT_GT(row, 0);
    atTheMaster("DELETE FROM [Work Journal] WHERE [VisitKey] = ?", {keyOf(newer)});
    push();
    const long left = Rows();
    ClickRow(*stale->qvlv, row);
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(stale->qvcmd[307], Qt::LeftButton);  // Delete, then Yes
    EXPECT_EQ(msgBoxes.prompts(), (QStringList{modProbDomainFinancial::DeleteTimeSheetQuestion(),
                                               modProbDomainFinancial::DeleteNotFoundMessage()}));
    EXPECT_EQ(Rows(), left);
    msgBoxes.clear();
    modalDialogs.clear();
    ClickRow(*stale->qvlv, row);
    QTest::mouseClick(stale->qvcmd[306], Qt::LeftButton);  // Edit
    EXPECT_EQ(msgBoxes.prompts(), QStringList{modProbDomainFinancial::TimeSheetNotFoundMessage()});
    EXPECT_TRUE(modalDialogs.isEmpty());
    EXPECT_EQ(Rows(), left);
    EXPECT_EQ(hoursOfKey(mastersKey), Cents(100));

    // The visits cannot be read: Edit says so, not that the visit is gone, and opens nothing.
    db->Execute("ALTER TABLE [Work Journal] RENAME TO [Work Journal Away]");
    msgBoxes.clear();
    ClickRow(*shown->qvlv, 1);
    QTest::mouseClick(shown->qvcmd[306], Qt::LeftButton);  // Edit
    db->Execute("ALTER TABLE [Work Journal Away] RENAME TO [Work Journal]");
    ASSERT_EQ(msgBoxes.prompts().size(), 1);
    EXPECT_TRUE(msgBoxes.prompts().first().contains("The time sheet entry could not be read"))
        << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(modalDialogs.isEmpty());
    EXPECT_EQ(Rows(), left);
}

TEST_F(TimeSheetManager, StateFileByUser) {
    const std::pair<bool, QString> cases[] = {{false, "ZaziVevQuorvTimeSheetMgr.tmp"}, {true, "QuorvTimeSheetMgre.tmp"}};
    for (const auto& [emulating, file] : cases) {
        modMain::gbEmulating = emulating;
        QString key;
        {
            auto w = Open();
            w->qvlv->setListIndex(2);
            key = QvLV3::ItemKey(w->qvlv->ListItem(2));
            w->Unload(1);
        }
        // The assistant by name, the visit by its key.
        ASSERT_TRUE(QFile::exists(dataFolder() + "/" + file)) << file.toStdString();
        EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/" + file).trimmed(),
                  "0|'Zazi Vev'|" + modUI::StateNamesValue({key}) + "|");
        auto w = Open();
        w->RestoreState();
        EXPECT_EQ(w->qvlv->ListIndex(), 2);
        // A file written before, by places, opens on the row at that place.
        quorvtest::WriteFile(dataFolder() + "/" + file, "0|0|2|");
        auto older = Open();
        older->RestoreState();
        EXPECT_EQ(older->qvlv->ListIndex(), 2);
    }
    // Two values restore nothing; a hidden window writes nothing.
    quorvtest::WriteFile(dataFolder() + "/QuorvTimeSheetMgre.tmp", "2|");
    auto w = Open();
    const int16_t before = w->qvlv->ListIndex();
    w->RestoreState();
    EXPECT_EQ(w->qvlv->ListIndex(), before);
    EXPECT_EQ(w->FocusTabIndex, 0);
    QFile::remove(dataFolder() + "/QuorvTimeSheetMgre.tmp");
    w->hide();
    w->Unload(1);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/QuorvTimeSheetMgre.tmp"));
}

TEST_F(TimeSheetWindows, CheckedRoutinesReachTheEntryAndLeaveTheNextChecklist) {
    modMain::gstrToday = "5/3/04";
    modMain::grcsRoutineSchedule = db->OpenRecordset("Routine Schedule", dao::dbOpenDynaset);
    modMain::grcsRoutines = db->OpenRecordset("Routines", dao::dbOpenDynaset);
    db->Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                {vb::Variant(vb::DateValue("5/3/04")),
                 QString("9:30 AM|Bath|Morning bath|Zazi Vev|10:30 AM|Walk||Zazi Vev|")});
    modMain::grcsRoutineSchedule->Requery();
    auto checklist = std::make_unique<frmMDIAssistantChecklist>();
    ASSERT_EQ(checklist->qvlstchk->ListCount(), 2);
    checklist->qvlstchk->setSelected(0, true);
    onModal([](QDialog* d) {
        frmTimeSheetEntry* e = Editor(d);
        e->qvtxt[1]->setText("2.00");
        e->qvtxt[2]->setText("0.50");
        e->cmd[0]->click();
        return d->result();
    });
    EXPECT_EQ(modMain::Services().timeSheetEntry(), "OK");
    const int32_t id = db->Scalar("SELECT [ID] FROM [Work Journal]").toLong();
    EXPECT_TRUE(vb::TextOf(Column(id, "Routines")).startsWith("9:30 AM|Bath|"));
    checklist.reset();
    auto next = std::make_unique<frmMDIAssistantChecklist>();
    ASSERT_EQ(next->qvlstchk->ListCount(), 1);
    EXPECT_EQ(next->qvlstchk->List(0), "10:30 AM: Walk");
    next.reset();
    modMain::grcsRoutineSchedule->Close();
    modMain::grcsRoutines->Close();
}

// A time typed into the editor, Tab only to reach its box, and confirmed by
// Enter, by OK's access key or by F1 then OK: the row holds the time typed. An
// entry of 2031 keeps its year through the editor (no "m/d/yy" on the way).
// The editor has no menu; Escape is a change of mind.
// An entry whose regular hours and time out are stored as words: the editor
// says once which boxes it could not read and leaves them, and the total,
// empty. OK refuses them until they are filled in, Esc and a write the file
// refuses leave the words stored; filled in, OK stores what was typed and the
// amount from it.
TEST_F(TimeSheetWindows, StoredValuesOfTheWrongTypeShowEmptyUntilFilledIn) {
    modMain::gstrCurrentUser = "Master";
    const int32_t id = AddEntryRow("Zazi Vev", "1/6/2031", 8.5, 0);
    db->Execute("UPDATE [Work Journal] SET [RegHours] = 'garbled', [TimeOutTime] = 'garbled' WHERE [ID] = ?", {id});
    const auto words = [&] {
        return db
            ->Scalar("SELECT count(*) FROM [Work Journal] WHERE [ID] = ? AND [RegHours] = 'garbled' AND "
                     "[TimeOutTime] = 'garbled'",
                     {id})
            .toLong();
    };
    const auto open = [&](frmTimeSheetEntry& e) {
        msgBoxes.clear();
        e.InitForm(QString::number(id));
        e.show();
        QApplication::processEvents();
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read time sheet entry."))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.contains("Time Out"));
        EXPECT_TRUE(msgBoxes[0].prompt.contains("Regular Hours"));
        EXPECT_EQ(e.qvtxt[1]->Text(), "");
        EXPECT_EQ(e.qvtxt[0]->Text(), "");
        EXPECT_TRUE(e.qvdt[4]->Value().isNull());
        EXPECT_EQ(e.qvtxt[2]->Text(), "0.00");
        msgBoxes.clear();
    };
    {
        // Esc: nothing stored.
        frmTimeSheetEntry e;
        open(e);
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_EQ(e.Response, "Cancel");
        EXPECT_EQ(words(), 1);
    }
    frmTimeSheetEntry e;
    open(e);
    // OK refuses the empty boxes, one at a time.
    e.cmd[0]->click();
    EXPECT_NE(e.Response, "OK");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid time out selection.")) << msgBoxes[0].prompt.toStdString();
    e.qvdt[4]->setValue(vb::Variant(QString("5:30 PM")));
    msgBoxes.clear();
    e.cmd[0]->click();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid regular hours selection.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(words(), 1);
    // A write the file refuses stores nothing and keeps the editor open.
    e.qvtxt[1]->setText("8.50");
    db->Execute("CREATE TRIGGER [Refused] BEFORE UPDATE ON [Work Journal] BEGIN SELECT RAISE(ABORT, 'refused'); END");
    msgBoxes.clear();
    e.cmd[0]->click();
    EXPECT_NE(e.Response, "OK");
    EXPECT_EQ(words(), 1);
    db->Execute("DROP TRIGGER [Refused]");
    msgBoxes.clear();
    e.cmd[0]->click();
    EXPECT_EQ(e.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(words(), 0);
    EXPECT_EQ(Text(id, "TimeOutTime", "h:Nn AMPM"), "5:30 PM");
    EXPECT_EQ(vb::CCur(Column(id, "RegHours")), vb::Currency::fromCents(850));
    const vb::Currency rate =
        vb::CCur(db->Scalar("SELECT [regular_hourly_rate] FROM [Assistants] WHERE [name] = 'Zazi Vev'"));
    EXPECT_EQ(vb::CCur(Column(id, "Amount")), vb::Currency::fromDouble(rate.toDouble() * 8.5));
}

TEST_F(TimeSheetWindows, TypedTimesReachTheRowByEnterAndByTheAccessKey) {
    modMain::gstrCurrentUser = "Master";
    const int32_t id = AddEntryRow("Zazi Vev", "1/6/2031", 8.5, 0);  // 9:00 AM to 5:30 PM
    struct Way {
        const char* name;
        const char* typed;
        const char* regular;
        std::function<void()> confirm;
    };
    const auto click = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        QApplication::processEvents();
    };
    const Way ways[] = {
        {"Enter", "6:30 PM", "9.50", [&] { click(Qt::Key_Return); }},
        {"Alt+O", "7:00 PM", "10.00", [&] { click(Qt::Key_O, Qt::AltModifier); }},
        {"F1, Alt+O", "7:15 PM", "10.25", [&] {
             click(Qt::Key_F1);
             click(Qt::Key_O, Qt::AltModifier);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        msgBoxes.clear();
        frmTimeSheetEntry e;
        e.InitForm(QString::number(id));
        e.show();
        QApplication::setActiveWindow(&e);
        QApplication::processEvents();
        e.qvtxt[1]->setText(way.regular);
        e.qvtxt[2]->setText("0.00");
        // Back from Time Out's time to its date, and Tab on to the time: its hour selected.
        e.qvdt[4]->setFocus();
        QApplication::processEvents();
        click(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), e.qvdt[3]->Picker());
        click(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), e.qvdt[4]->Picker());
        for (const QChar c : QString(way.typed))
            click(c.toLatin1());
        way.confirm();
        ASSERT_TRUE(quorvtest::PressesEnded());
        EXPECT_EQ(e.Response, "OK");
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update."));
        EXPECT_EQ(Text(id, "TimeOutTime", "h:Nn AMPM"), way.typed);
        EXPECT_EQ(vb::CCur(Column(id, "RegHours")), vb::CCur(vb::Variant(QString(way.regular))));
        EXPECT_EQ(Text(id, "TimeInDate", "m/d/yyyy"), "1/6/2031");
        EXPECT_EQ(Text(id, "TimeOutDate", "m/d/yyyy"), "1/6/2031");
        EXPECT_EQ(Text(id, "Date", "m/d/yyyy"), "1/6/2031");
    }
    // A change of mind: Escape while typing puts the time back, the next one
    // cancels, and the row keeps the time of the last OK.
    msgBoxes.clear();
    frmTimeSheetEntry e;
    e.InitForm(QString::number(id));
    e.show();
    QApplication::setActiveWindow(&e);
    e.qvdt[4]->Picker()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (const QChar c : QString("8:00 PM"))
        click(c.toLatin1());
    click(Qt::Key_Escape);
    EXPECT_TRUE(e.Response.isEmpty());
    EXPECT_EQ(e.qvdt[4]->Picker()->time(), QTime(19, 15));
    click(Qt::Key_Escape);
    EXPECT_EQ(e.Response, "Cancel");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Text(id, "TimeOutTime", "h:Nn AMPM"), "7:15 PM");
}

// Every box of the editor filled in as a person does it: a click on the box,
// wherever in its text, then the whole value typed, then the next box clicked;
// OK clicked at the end. The row holds each value typed, two-digit years read
// in the window of the clock's year (2030: "31" is 2031).
TEST_F(TimeSheetWindows, EachBoxClickedAndTypedIsTheValueStored) {
    modMain::gstrCurrentUser = "Master";
    vb::SetClockForTests(QDateTime(QDate(2030, 6, 1), QTime(10, 0)));
    const int32_t id = AddEntryRow("Zazi Vev", "1/6/2031", 8.5, 0);  // 9:00 AM to 5:30 PM
    const std::pair<int, const char*> typed[] = {
        {0, "1/7/31"},    {1, "1/7/31"}, {2, "8:00 AM"}, {3, "1/7/31"}, {4, "4:30 PM"},
        {5, "1/7/2031"}, {6, "8:03 AM"}, {7, "1/7/31"}, {8, "4:31 PM"},
    };
    frmTimeSheetEntry e;
    e.InitForm(QString::number(id));
    e.show();
    QApplication::setActiveWindow(&e);
    QApplication::processEvents();
    int part = 0;
    for (const auto& [box, text] : typed) {
        SCOPED_TRACE(box);
        // A click in the box's text, on a different part each time.
        QLineEdit* field = e.qvdt[box]->Picker()->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        const QStringList parts = field->text().split(QRegularExpression("[^0-9A-Za-z]+"));
        const int p = part++ % int(parts.size());
        const int at = int(field->text().indexOf(parts[p], p == 0 ? 0 : field->text().indexOf(parts[p - 1]) + 1)) + 1;
        ASSERT_TRUE(quorvtest::ClickAtCaret(field, at));
        ASSERT_EQ(QApplication::focusWidget(), e.qvdt[box]->Picker());
        EXPECT_EQ(field->selectedText(), parts[p]) << "the part clicked is selected";
        for (const QChar c : QString(text))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    msgBoxes.answer(vb::vbYes);  // Confirm update.
    QTest::mouseClick(e.cmd[0], Qt::LeftButton, {}, e.cmd[0]->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(e.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update."));
    for (const char* column : {"Date", "TimeInDate", "TimeOutDate", "loginDate", "LogoutDate"})
        EXPECT_EQ(Text(id, column, "m/d/yyyy"), "1/7/2031") << column;
    EXPECT_EQ(Text(id, "TimeInTime", "h:Nn AMPM"), "8:00 AM");
    EXPECT_EQ(Text(id, "TimeOutTime", "h:Nn AMPM"), "4:30 PM");
    EXPECT_EQ(Text(id, "loginTime", "h:Nn AMPM"), "8:03 AM");
    EXPECT_EQ(Text(id, "LogoutTime", "h:Nn AMPM"), "4:31 PM");
    EXPECT_EQ(vb::CCur(Column(id, "RegHours")), Cents(850));
}

// At log-off, the assistant's Time In retyped from the first part of its date
// box, as the editor opens: the date typed is stored, not another one; a year
// mistyped is refused by OK and nothing is stored.
TEST_F(TimeSheetWindows, ALogOffTimeInTypedFromItsFirstPartIsTheDateTyped) {
    modMain::gstrSessionStart = "12/12/2026 5:40 PM";
    vb::SetClockForTests(QDateTime(QDate(2026, 12, 12), QTime(19, 20)));
    const auto click = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        QApplication::processEvents();
    };
    const auto typeTimeIn = [&](frmTimeSheetEntry* e, const QString& text) {
        e->show();
        QApplication::setActiveWindow(e);
        e->qvdt[2]->setFocus();
        QApplication::processEvents();
        click(Qt::Key_Backtab, Qt::ShiftModifier);  // back to the date box, its year
        ASSERT_EQ(QApplication::focusWidget(), e->qvdt[1]->Picker());
        click(Qt::Key_Left);
        click(Qt::Key_Left);  // its day, then its month
        ASSERT_EQ(e->qvdt[1]->Picker()->currentSection(), QDateTimeEdit::MonthSection);
        for (const QChar c : text)
            click(c.toLatin1());
    };
    onModal([&](QDialog* d) {
        frmTimeSheetEntry* e = Editor(d);
        typeTimeIn(e, "12/13/1220");
        click(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(quorvtest::PressesEnded());
        EXPECT_TRUE(msgBoxes.shown("Invalid time in.")) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(e->Response.isEmpty());
        msgBoxes.clear();
        typeTimeIn(e, "12/12/2026");
        click(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(quorvtest::PressesEnded());
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        return d->result();
    });
    EXPECT_EQ(modMain::Services().timeSheetEntry(), "OK");
    ASSERT_EQ(Rows(), 1);
    const int32_t id = db->Scalar("SELECT [ID] FROM [Work Journal]").toLong();
    EXPECT_EQ(Text(id, "TimeInDate", "m/d/yyyy"), "12/12/2026");
    EXPECT_EQ(Text(id, "TimeInTime", "h:Nn AMPM"), "5:30 PM");
    EXPECT_EQ(vb::CCur(Column(id, "Hours")), Cents(200));
}
