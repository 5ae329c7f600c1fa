// The Payroll Backup dialog with real widgets on a real data file: running a
// backup (replace, append, a refused period), opening and copying the file,
// and the state file.
#include "vbtest.h"
#include "documents/docfixture.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/dataops.h"
#include "core/sessionuser.h"
#include "core/unreadtext.h"
#include "core/ui/unreadboxes.h"
#include "model/payroll/paycalendar.h"
#include "model/payroll/payrollbackup.h"
#include "payroll/frmbackuppayroll.h"
#include "payroll/payrollforms.h"
#include "payrolldialogfixture.h"
#include "platform/ui/modal.h"
#include "shell/dialog_util.h"
#include "shell/shellservices.h"
#include "textclick.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QTest>
#include <QFileDialog>
#include <sys/stat.h>
#include <QPushButton>
#include <memory>

using namespace modPayrollBackup;

namespace {

// Shared ground for the tests below: state recall on, a fixed clock and one paid check in the
// journal. Results are read from the boxes caught in msgBoxes and from the backup and state files
// on disk, so box indexes such as msgBoxes[2] count from the last clear().
class BackupPayrollDialog : public PayrollDialogFixture {
protected:
    // The base setup runs first because the steps below use db. The session's gdbMain is then
    // pointed at the same data file, so the dialog sees the rows inserted here.
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gdbMain = db;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        // With today held at January 20, 2026, presets relative to the current day give the same
        // dates on each run.
        vb::SetClockForTests(QDateTime(QDate(2026, 1, 20), QTime(8, 0)));
        // Check 41, dated January 15, is paid and not void. The tests recognise it in the backup
        // page as "<td>41</td>".
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid, Void) "
                    "VALUES (?, 'Ann', 41, ?, 1, 0)",
                    {vb::DateSerial(2026, 1, 15), Cents(5000)});
    }
    // Call it with a start no later than the end the dialog shows at that moment. Otherwise the
    // invalid-period box appears between the two steps, and the callers' box counts and dates no
    // longer hold.
    static void SetPeriod(frmBackupPayroll& d, vb::Date start, vb::Date end) {
        // Earlier periods only: the start moves first, so it never passes the end.
        d.qvdt[0]->setValue(vb::Variant(start));
        d.qvdt[1]->setValue(vb::Variant(end));
    }
    QString StatePath() const { return dataFolder() + "/" + kStateFileName; }
};

} // namespace

// No state file is written first, so these are the dialog's defaults: entry 6 of the 13 presets
// and append ticked.
TEST_F(BackupPayrollDialog, OpensOnLastPayPeriodWithAppendChecked) {
    frmBackupPayroll d;
    EXPECT_EQ(d.windowTitle(), "Payroll Backup");
    EXPECT_EQ(d.qvcbol->ListCount(), 13);
    EXPECT_EQ(d.qvcbol->ListIndex(), 6);
    EXPECT_EQ(d.qvcbol->List(6), "Last Pay Period");
    EXPECT_TRUE(d.qvchk->Value());
    EXPECT_TRUE(msgBoxes.empty());
    // The main window's File menu command opens it through the shell.
    modPayroll::InstallForms();
    // The handler plays the user while the dialog is modal, so it has to be registered before
    // ShowShellDialog is called. It checks which dialog the shell opened and presses Done.
    onModal([](QDialog* dialog) {
        EXPECT_NE(qobject_cast<frmBackupPayroll*>(dialog), nullptr);
        qobject_cast<frmBackupPayroll*>(dialog)->cmd[0]->click();
        return QDialog::Accepted;
    });
    EXPECT_EQ(modShell::ShowShellDialog(modShell::ShellDialog::BackupPayroll, nullptr, false), "OK");
}

// A fixed dialog border: no window manager can resize the dialog, as it opens and
// after the main window restyles it to the Large font and back; Done then closes it.
TEST_F(BackupPayrollDialog, TheDialogHoldsItsSizeAtBothFontSizes) {
    // The font size is a global shared with other dialogs, so it is kept here and put back after
    // the loop.
    const float normal = modMain::gsngFontSize;
    frmBackupPayroll d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(shelltest::ResizableOrCut(&d), "");
    const QSize opened = d.size();
    // Large comes first and normal last, so the size compared with the opening size further down
    // is the one reached after a full change there and back.
    for (const float size : {modMain::gsngLargeFontSize, normal}) {
        modMain::gsngFontSize = size;
        d.UpdateFont();
        // The wait gives a restyle time to settle through the event loop. The check is then
        // repeated, so that a failure prints the text ResizableOrCut returned and not merely a
        // timeout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shelltest::ResizableOrCut(&d).isEmpty(); })) << size;
        EXPECT_EQ(shelltest::ResizableOrCut(&d), "") << size;
    }
    modMain::gsngFontSize = normal;
    EXPECT_EQ(d.size(), opened);
    QTest::mouseClick(d.cmd[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(BackupPayrollDialog, RunBackupAsksThenReplacesOrAppends) {
    frmBackupPayroll d;
    // A single day as both start and end: check 41 of that day must still be found, so both ends
    // of the period are inclusive.
    SetPeriod(d, vb::DateSerial(2026, 1, 15), vb::DateSerial(2026, 1, 15));

    // No: nothing written, nothing more said.
    msgBoxes.answer(vb::vbNo);
    d.qvcmd[0]->ButtonClick();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm payroll backup.\r\n\r\nYou are about to backup your payroll   \r\n"
                                  "transactions for the following time\r\nperiod:\r\n\r\n1/15/26 to 1/15/26\r\n\r\n"
                                  "The last backup will not  be\r\noverwritten.\r\n\r\nDo you want to continue with "
                                  "the   \r\nbackup?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_FALSE(QFile::exists(BackupFilePath()));

    // Answers for two complete runs, Yes to the question and OK to the completion message each
    // time. With the refused question as box 0, the runs add boxes 1 to 4, which makes five, and
    // box 2 is the first completion message.
    msgBoxes.answer({vb::vbYes, vb::vbOK, vb::vbYes, vb::vbOK});
    d.qvcmd[0]->ButtonClick();
    d.qvcmd[0]->ButtonClick();
    ASSERT_EQ(msgBoxes.size(), 5u);
    EXPECT_EQ(msgBoxes[2].prompt, "Payroll backup complete.\r\n\r\n");
    // The file after both appended runs. Appending adds a whole page and does not merge rows, so
    // the same period backed up twice gives two <html> tags and check 41 twice.
    const QString once = quorvtest::ReadFile(BackupFilePath());
    EXPECT_EQ(once.count("<html>"), 2);
    EXPECT_EQ(once.count("<td>41</td>"), 2);

    // With append off the question says the last backup will be overwritten. This run adds box 5,
    // the question, and box 6, the completion, and leaves one page where there were two.
    d.qvchk->setValue(false);
    msgBoxes.answer({vb::vbYes, vb::vbOK});
    d.qvcmd[0]->ButtonClick();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Payroll backup complete."));
    EXPECT_TRUE(msgBoxes[5].prompt.contains("The last backup will  be\r\n"));
    EXPECT_EQ(quorvtest::ReadFile(BackupFilePath()).count("<html>"), 1);
}

// The period typed as a person types it: a click on a part of each box, the
// date typed, Tab; Backup clicked and confirmed. The page holds the checks of
// the days typed and no other. A day the month lacks is refused with the box
// put back.
TEST_F(BackupPayrollDialog, ThePeriodTypedIsThePeriodBackedUp) {
    // Two checks on either side of the period typed below, 1/10 to 1/16: number 42 on January 5 is
    // too early and 43 on January 19 too late. Only the fixture's check 41 of January 15 falls
    // inside.
    for (const auto& [day, number] : {std::pair{vb::DateSerial(2026, 1, 5), 42}, std::pair{vb::DateSerial(2026, 1, 19), 43}})
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay, Paid, Void) "
                    "VALUES (?, 'Ann', ?, ?, 1, 0)",
                    {day, number, Cents(5000)});
    frmBackupPayroll d;
    d.show();
    // Clicks and Tab move the focus only in an active window, and the date boxes depend on that
    // focus.
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    msgBoxes.clear();
    // The start is typed with a two-digit year and the end with four digits, each after a click on
    // a different part of the box. Both forms must be taken without a message.
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(d.qvdt[0], 1, "1/10/26"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(d.qvdt[1], 0, "1/16/2026"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    // Only the day part is typed over here. January has 31 days, so 32 is refused and the box
    // returns to January 16, the last date it accepted.
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(d.qvdt[1], 1, "32"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    EXPECT_EQ(d.qvdt[1]->Picker()->date(), QDate(2026, 1, 16)) << "the box is put back";
    // Emptied so that the question is box 0 and the completion message box 1.
    msgBoxes.clear();
    msgBoxes.answer({vb::vbYes, vb::vbOK});
    QTest::mouseClick(d.qvcmd[0], Qt::LeftButton, {}, d.qvcmd[0]->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.contains("period:\r\n\r\n1/10/26 to 1/16/26\r\n")) << msgBoxes[0].prompt.toStdString();
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Payroll backup complete."));
    const QString page = quorvtest::ReadFile(BackupFilePath());
    EXPECT_TRUE(page.contains("<td>41</td>"));
    EXPECT_FALSE(page.contains("<td>42</td>"));
    EXPECT_FALSE(page.contains("<td>43</td>"));
}

// The dialog is built while the database is still there, so the failure is met by the run and not
// by the opening.
TEST_F(BackupPayrollDialog, AnUnreadableJournalIsReportedAndNothingWritten) {
    frmBackupPayroll d;
    ASSERT_TRUE(quorvtest::WriteFile(BackupFilePath(), "<p>old</p>"));
    modMain::gdbMain.reset();
    // Replacing is the case that could lose data: the old page survives only if the journal is
    // read before the file is touched.
    d.qvchk->setValue(false);
    msgBoxes.answer({vb::vbYes, vb::vbOK});
    d.qvcmd[0]->ButtonClick();
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[1].prompt, "Unable to complete payroll backup.\r\n\r\nThe payment journal could not be read.\r\n"
                                  "The previous backup was kept as it was.   \r\n\r\n");
    EXPECT_EQ(quorvtest::ReadFile(BackupFilePath()), "<p>old</p>");
}

// A write the file system refuses: the access-denied box alone, no second failure box.
TEST_F(BackupPayrollDialog, ADeniedWriteShowsOneBox) {
    const QString financial = dataFolder() + "/Financial";
    ASSERT_TRUE(QDir().mkpath(financial));
    // Mode 0755 lets other users enter the folder but lets only its owner create files in it.
    ASSERT_EQ(::chmod(QFile::encodeName(financial).constData(), 0755), 0);
    frmBackupPayroll d;
    SetPeriod(d, vb::DateSerial(2026, 1, 15), vb::DateSerial(2026, 1, 15));
    // The checks inside come back as bits of one number: 1 for wrong boxes, 2 for a backup file
    // that exists, so 3 means both.
    const int code = RunUnprivileged(dataFolder(), financial, [&] {
        // Three answers for two expected boxes: a second failure box would be answered and then
        // show up in the count.
        msgBoxes.answer({vb::vbYes, vb::vbOK, vb::vbOK});
        d.qvcmd[0]->ButtonClick();
        int code = 0;
        if (msgBoxes.size() != 2 || !msgBoxes[1].prompt.contains("File access permission was denied."))
            code |= 1;
        if (QFile::exists(BackupFilePath()))
            code |= 2;
        return code;
    });
    // Tested before the bits are judged, since this value says the write could not be denied here
    // and nothing about the dialog.
    if (code == kCannotTest)
        GTEST_SKIP() << "the test user may write everywhere";
    EXPECT_EQ(code, 0);
}

TEST_F(BackupPayrollDialog, StartAfterEndIsRefused) {
    frmBackupPayroll d;
    SetPeriod(d, vb::DateSerial(2026, 1, 10), vb::DateSerial(2026, 1, 12));
    // Moving the end before the start: the warning, and the end takes the start's day.
    d.qvdt[1]->setValue(vb::Variant(vb::DateSerial(2026, 1, 5)));
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid time period.\r\n\r\nThe start date is after the end date.  \r\n\r\n"
                                  "Select a valid time period and try again.   \r\n\r\n");
    // The end was January 12 before the refused move to the 5th. Finding the 10th shows that it
    // takes the start's day and does not go back to its former value.
    EXPECT_EQ(d.qvdt[1]->Value().toDate(), vb::DateSerial(2026, 1, 10));
    // Choosing a preset never warns, whatever order it sets the pickers in.
    msgBoxes.clear();
    // The presets jump both ways in time. From Last Year to Today, for example, a start set first
    // would pass the old end in December 2025, and that passing state must not raise the warning.
    for (const char* preset : {"Last Month", "Last Year", "Today", "This Quarter"}) {
        for (int i = 0; i < d.qvcbol->ListCount(); ++i)
            if (d.qvcbol->List(i) == preset)
                d.qvcbol->setListIndex(i);
    }
    EXPECT_TRUE(msgBoxes.empty());
}

// A pay calendar the data file refuses: the pay period presets (the one chosen at
// opening too) say so once and leave both pickers blank, not today or the period
// shown before; Run refuses the blank period and writes nothing. With the table
// back the same preset gives the calendar's period.
TEST_F(BackupPayrollDialog, APayPeriodThatCannotBeReadLeavesThePickersBlank) {
    const QString unread = modValidation::UnableToReadText(
        "pay periods", {"The pay periods could not be read   ", "from your records."});
    // Finds the preset by its caption, so the test does not rest on list positions.
    auto choose = [](frmBackupPayroll& d, const QString& preset) {
        for (int i = 0; i < d.qvcbol->ListCount(); ++i)
            if (d.qvcbol->List(i) == preset)
                d.qvcbol->setListIndex(i);
    };
    // Renaming the table makes the pay calendar unreadable while the rest of the data file still
    // works, and it can be undone. It comes before the dialog is built because opening already
    // chooses a pay period.
    db->Execute("ALTER TABLE [Tax Settings] RENAME TO [Aside]");
    frmBackupPayroll d;
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, unread);
    EXPECT_TRUE(modValidation::IsUnread(d.qvdt[0]) && modValidation::IsUnread(d.qvdt[1]));
    for (const char* preset : {"This Pay Period", "Last Pay Period"}) {
        SCOPED_TRACE(preset);
        // Last Month needs no pay calendar and fills both pickers. Without it, blanks left from
        // the step before would pass for blanks set by this preset.
        choose(d, "Last Month");
        ASSERT_FALSE(d.qvdt[0]->Value().isNull());
        msgBoxes.clear();
        choose(d, preset);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, unread);
        EXPECT_TRUE(d.qvdt[0]->Value().isNull() && d.qvdt[1]->Value().isNull());
        // Run: the period is refused, nothing asked or written.
        msgBoxes.clear();
        d.qvcmd[0]->ButtonClick();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, InvalidPeriodOnRunMessage());
        EXPECT_FALSE(QFile::exists(BackupFilePath()));
    }
    db->Execute("ALTER TABLE [Aside] RENAME TO [Tax Settings]");
    choose(d, "Last Month");
    msgBoxes.clear();
    choose(d, "This Pay Period");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    // The expected dates are worked out from the session's calendar, not written in. The check
    // that they are not empty keeps two blanks from counting as a match.
    const modUI::DateRange period =
        modUI::DateRangeOfPreset("This Pay Period", vb::Today(), modPayDates::SessionPayCalendar());
    ASSERT_FALSE(period.from.isEmpty());
    EXPECT_EQ(d.qvdt[0]->Value().toDate(), vb::DateValue(period.from));
    EXPECT_EQ(d.qvdt[1]->Value().toDate(), vb::DateValue(period.to));
}

TEST_F(BackupPayrollDialog, OpenAndCopyAsNeedABackupAndCopyOnlyWhenAsked) {
    frmBackupPayroll d;
    // Button 1 opens the backup and button 2 copies it. Without a file both stop at the message,
    // before a program is started or a save dialog shown, as the two checks after the loop
    // confirm.
    for (int button : {1, 2}) {
        d.qvcmd[button]->ButtonClick();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Payroll backup has not yet   \r\nbeen performed.\r\n\r\n"
                                      "The payroll backup file was not  \r\nfound.\r\n\r\n");
        msgBoxes.clear();
    }
    EXPECT_TRUE(shellCalls.empty());
    EXPECT_TRUE(modalDialogs.isEmpty());

    ASSERT_TRUE(quorvtest::WriteFile(BackupFilePath(), "<p>backup</p>"));
    d.qvcmd[1]->ButtonClick();
    EXPECT_FALSE(shellCalls.empty());
    EXPECT_TRUE(msgBoxes.empty());

    // Cancelled: no copy, no message.
    onModal([](QDialog*) { return QDialog::Rejected; });
    d.qvcmd[2]->ButtonClick();
    EXPECT_TRUE(msgBoxes.empty());

    const QString target = scratchPath("copy.htm");
    onModal([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save Copy As...");
        return shelltest::PickFile(dialog, target);
    });
    d.qvcmd[2]->ButtonClick();
    EXPECT_EQ(quorvtest::ReadFile(target), "<p>backup</p>");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Save copy of backup file is complete.\r\n\r\n");

    // Onto an existing file: asked first; No keeps it, Yes replaces it.
    ASSERT_TRUE(quorvtest::WriteFile(target, "<p>other</p>"));
    // No has to come first: once Yes has replaced the file, "<p>other</p>" is gone and the No case
    // could not be checked.
    for (int answer : {vb::vbNo, vb::vbYes}) {
        msgBoxes.clear();
        msgBoxes.answer(answer);
        onModal([&](QDialog* dialog) { return shelltest::PickFile(dialog, target); });
        d.qvcmd[2]->ButtonClick();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm replace file."));
        EXPECT_EQ(quorvtest::ReadFile(target), answer == vb::vbYes ? "<p>backup</p>" : "<p>other</p>");
    }

    // A copy that cannot be made is reported.
    msgBoxes.clear();
    onModal([&](QDialog* dialog) { return shelltest::PickFile(dialog, scratchPath("no such folder/copy.htm")); });
    d.qvcmd[2]->ButtonClick();
    ASSERT_FALSE(msgBoxes.empty());
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to save copy of backup file."));
}

TEST_F(BackupPayrollDialog, StateFileRoundTripsAndADamagedOneIsDeleted) {
    {
        frmBackupPayroll d;
        for (int i = 0; i < d.qvcbol->ListCount(); ++i)
            if (d.qvcbol->List(i) == "Last Month")
                d.qvcbol->setListIndex(i);
        // The dates are changed by hand after the preset. On January 20, 2026 Last Month means
        // December, so the November dates read back later must come from the file and not from the
        // preset.
        SetPeriod(d, vb::DateSerial(2025, 11, 1), vb::DateSerial(2025, 11, 30));
        d.qvchk->setValue(false);
        d.cmd[0]->click();
        EXPECT_EQ(d.Response(), "OK");
    }
    // The fields are the remembered focus position, the preset's list index, the start, the end
    // and the append choice, as the dialog opened next reads them back.
    EXPECT_EQ(quorvtest::ReadFile(StatePath()), "3|8|11/1/2025|11/30/2025|False|");
    {
        frmBackupPayroll d;
        EXPECT_EQ(d.qvcbol->ListIndex(), 8);
        EXPECT_EQ(d.qvdt[0]->Value().toDate(), vb::DateSerial(2025, 11, 1));
        EXPECT_EQ(d.qvdt[1]->Value().toDate(), vb::DateSerial(2025, 11, 30));
        EXPECT_FALSE(d.qvchk->Value());
        EXPECT_EQ(d.RememberedFocusPosition(), 3);
    }

    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "8|6|1/1/2026|1/15/2026|True|"));
    {
        frmBackupPayroll d;
        EXPECT_EQ(d.RememberedFocusPosition(), 8);
        EXPECT_EQ(d.qvdt[1]->Value().toDate(), vb::DateSerial(2026, 1, 15));
        // Shown, the remembered control takes the focus.
        onModal([&](QDialog*) {
            // The focus may rest on the button itself or on a widget inside it, so either counts.
            EXPECT_TRUE(d.qvcmd[0]->hasFocus() || d.focusWidget() == d.qvcmd[0] ||
                        d.qvcmd[0]->isAncestorOf(d.focusWidget()));
            return QDialog::Rejected;
        });
        vb::ShowModal(&d);
    }
    EXPECT_EQ(quorvtest::ReadFile(StatePath()), "8|6|1/1/2026|1/15/2026|True|");

    // One field that is no number is enough: the file is already gone when the constructor
    // returns, and the defaults show.
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "x|6|1/1/2026|1/15/2026|True|"));
    {
        frmBackupPayroll d;
        EXPECT_FALSE(QFile::exists(StatePath()));
        EXPECT_EQ(d.qvcbol->ListIndex(), 6);
        EXPECT_TRUE(d.qvchk->Value());
    }
    // Recall off: the file is neither read nor deleted.
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "8|8|1/1/2026|1/15/2026|False|"));
    // The file holds preset 8, so finding the default 6 shows that it was not read.
    modMain::gAppOptions.Init("RecallDialogState`False`");
    frmBackupPayroll d;
    EXPECT_EQ(d.qvcbol->ListIndex(), 6);
    EXPECT_TRUE(QFile::exists(StatePath()));
}
