#include "employees/frmarchive.h"

#include "controls/qvdt3.h"
#include "employees/employeeforms.h"
#include "employeesfixture.h"
#include "platform/format.h"
#include "shell/shellservices.h"
#include "sessionguard.h"
#include "textclick.h"
#include "presses.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>

class DeleteRecordsDialog : public EmployeesFixture {
protected:
    const vb::Date today = vb::DateSerial(2026, 3, 10);
    void AddRows(vb::Date day) {
        db().Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, '')", {day});
        db().Execute("INSERT INTO [Work Journal] ([name], [Date]) VALUES ('Anne', ?)", {day});
        db().Execute("INSERT INTO [Payment Journal] ([Payee], [Date]) VALUES ('Anne', ?)", {day});
    }
};

TEST_F(DeleteRecordsDialog, DefaultSpanAsksAndDeletesOnlyAfterOK) {
    AddRows(today - 500);
    AddRows(today - 366);
    AddRows(today - 365);
    frmArchive dialog;
    EXPECT_EQ(dialog.qvdt[0]->Value().toDate(), today - 731);
    EXPECT_EQ(dialog.qvdt[1]->Value().toDate(), today - 366);

    msgBoxes.answer(vb::vbCancel);
    dialog.cmd[0]->click();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("time period:\r\n\r\n3/9/24 to 3/9/25\r\n"));
    EXPECT_EQ(Count("Work Journal"), 3);
    EXPECT_EQ(dialog.Response(), "");

    msgBoxes.answer(vb::vbOK);
    dialog.cmd[0]->click();
    EXPECT_EQ(msgBoxes.last().prompt, "The delete records operation is complete.   \r\n\r\n");
    for (const char* table : {"Routine Schedule", "Work Journal", "Payment Journal"})
        EXPECT_EQ(Count(table), 1) << table; // the end day goes, the day after stays
    EXPECT_EQ(quorvtest::SessionRecordset("Work Journal")->RecordCount(), 1);
    EXPECT_EQ(dialog.Response(), "OK");
}

// The pickers' labels' access keys reach them from any control of the dialog;
// Cancel by its own key after them deletes nothing, and OK by its key deletes
// the span the pickers show.
TEST_F(DeleteRecordsDialog, AccessKeysReachThePickersAndTheButtons) {
    AddRows(today - 500);
    AddRows(today - 100);
    const auto press = [](char letter) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        ASSERT_TRUE(quorvtest::PressesEnded());  // a platform button's access key presses it after its flash
    };
    {
        frmArchive dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.cmd[0]->setFocus();
        press('e');
        EXPECT_TRUE(dialog.qvdt[1]->isAncestorOf(QApplication::focusWidget()));
        press('s');
        EXPECT_TRUE(dialog.qvdt[0]->isAncestorOf(QApplication::focusWidget()));
        press('e');
        EXPECT_TRUE(dialog.qvdt[1]->isAncestorOf(QApplication::focusWidget()));
        press('c');
        EXPECT_EQ(dialog.Response(), "Cancel");
        EXPECT_TRUE(msgBoxes.empty());
        EXPECT_EQ(Count("Work Journal"), 2);
    }
    frmArchive dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.cmd[1]->setFocus();
    press('s');
    EXPECT_TRUE(dialog.qvdt[0]->isAncestorOf(QApplication::focusWidget()));
    msgBoxes.answer(vb::vbOK);
    press('o');
    EXPECT_EQ(dialog.Response(), "OK");
    EXPECT_EQ(Count("Work Journal"), 1);  // the visit of 500 days ago went, the one of 100 stays
}

TEST_F(DeleteRecordsDialog, RefusedSpansChangeNothing) {
    struct Case {
        int startBack, endBack;
        QString warning;
    };
    const QList<Case> cases = {{731, 365, "Invalid time span selection."},
                               {400, 400, "Invalid time period selection."},
                               {300, 200, "Invalid start time selection."}};
    AddRows(today - 400);
    for (const Case& c : cases) {
        frmArchive dialog;
        dialog.qvdt[1]->setValue(today - c.endBack);
        dialog.qvdt[0]->setValue(today - c.startBack);
        msgBoxes.clear();
        dialog.cmd_Click(0);
        ASSERT_EQ(msgBoxes.size(), 1u) << c.warning.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.warning)) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(Count("Work Journal"), 1);
        EXPECT_EQ(dialog.Response(), "");
    }
}

TEST_F(DeleteRecordsDialog, EndMovedBeforeStartTakesTheStartDay) {
    frmArchive dialog;
    dialog.qvdt[1]->setValue(today - 800);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid time period.\r\n\r\nThe start date is after the end"));
    EXPECT_EQ(dialog.qvdt[1]->Value().toDate().datePart(), today - 731);
    // An end after the start passes without a word.
    dialog.qvdt[1]->setValue(today - 700);
    EXPECT_EQ(msgBoxes.size(), 1u);
}

// The span typed as a person types it: a click on a part of each box, the date
// typed, Tab; OK clicked and confirmed. The rows of the days typed go, both ends
// included, and no other. A day the month lacks is refused with the box put
// back; an end typed before the start takes the start's day.
TEST_F(DeleteRecordsDialog, TheSpanTypedIsTheSpanDeleted) {
    for (const vb::Date day : {vb::DateSerial(2023, 12, 31), vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 3, 1),
                               vb::DateSerial(2024, 6, 30), vb::DateSerial(2024, 7, 1)})
        AddRows(day);
    frmArchive dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[0], 2, "1/1/24"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[1], 0, "6/30/2024"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    // Refused: the end shows 6/30/2024 again.
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[1], 1, "31"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid date."));
    EXPECT_EQ(dialog.qvdt[1]->Picker()->date(), QDate(2024, 6, 30)) << "the box is put back";
    // Before the start: said, and the end takes the start's day; typed again.
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[1], 2, "2023"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid time period."));
    EXPECT_EQ(dialog.qvdt[1]->Picker()->date(), QDate(2024, 1, 1));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[1], 0, "6/30/24"));
    msgBoxes.clear();
    msgBoxes.answer(vb::vbOK);
    QTest::mouseClick(dialog.cmd[0], Qt::LeftButton, {}, dialog.cmd[0]->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.contains("time period:\r\n\r\n1/1/24 to 6/30/24\r\n")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(msgBoxes[1].prompt, "The delete records operation is complete.   \r\n\r\n");
    EXPECT_EQ(dialog.Response(), "OK");
    for (const char* table : {"Routine Schedule", "Work Journal", "Payment Journal"}) {
        SCOPED_TRACE(table);
        for (const auto& [day, kept] : {std::pair{vb::DateSerial(2023, 12, 31), 1}, std::pair{vb::DateSerial(2024, 1, 1), 0},
                                        std::pair{vb::DateSerial(2024, 3, 1), 0}, std::pair{vb::DateSerial(2024, 6, 30), 0},
                                        std::pair{vb::DateSerial(2024, 7, 1), 1}})
            EXPECT_EQ(db().Scalar(QString("SELECT COUNT(*) FROM [%1] WHERE [Date] = ?").arg(table), {day}).toLong(), kept)
                << vb::FormatDate(day, "m/d/yyyy").toStdString();
    }
}

// End Period typed as a day before the start, the typing ended by Tab or by
// Enter: "Invalid time period." once, the end picker keeps the focus on the
// start's day, and the key does nothing more (Tab does not move on, Enter does
// not press OK). OK stays the default button: the next Enter presses it, and
// the equal days are refused with the start picker focused. A span typed right
// then and Cancel in the confirmation leave every row on disk.
TEST_F(DeleteRecordsDialog, AnEndTypedBeforeTheStartIsRefusedOnceAndKeepsTheFocus) {
    AddRows(today - 500);
    const auto rows = [] {
        QStringList counts;
        for (const char* table : {"Routine Schedule", "Work Journal", "Payment Journal"})
            counts << QString::number(Count(table));
        return counts.join(',');
    };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        frmArchive dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        msgBoxes.clear();
        const QDate start = dialog.qvdt[0]->Picker()->date();
        // The end's year typed a year before the start's.
        ASSERT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[1], 2, QString::number(start.year() - 1), key));
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid time period.\r\n"));
        EXPECT_EQ(dialog.qvdt[1]->Picker()->date(), start);
        EXPECT_EQ(QApplication::focusWidget(), dialog.qvdt[1]->Picker());
        EXPECT_TRUE(dialog.cmd[0]->isDefault());
        EXPECT_EQ(dialog.Response(), "");
        EXPECT_EQ(rows(), "1,1,1");

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Invalid time period selection."));
        EXPECT_EQ(QApplication::focusWidget(), dialog.qvdt[0]->Picker());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(rows(), "1,1,1");

        // The end typed a year after the start: Tab moves on to OK, whose Enter asks; Cancel keeps every row.
        msgBoxes.clear();
        ASSERT_TRUE(quorvtest::TypeIntoDateBox(dialog.qvdt[1], 2, QString::number(start.year() + 1)));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), dialog.cmd[0]);
        msgBoxes.answer(vb::vbCancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete."));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Response(), "");
        EXPECT_EQ(rows(), "1,1,1");
    }
}

TEST_F(DeleteRecordsDialog, AFailedDeleteIsReportedAndDeletesNothing) {
    AddRows(today - 500);
    db().Execute("CREATE TRIGGER refuse BEFORE DELETE ON [Work Journal] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    frmArchive dialog;
    msgBoxes.answer(vb::vbOK);
    dialog.cmd_Click(0);
    EXPECT_FALSE(msgBoxes.shown("The delete records operation is complete."));
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("The delete records operation was unsuccessful."));
    EXPECT_EQ(Count("Routine Schedule"), 1);
    EXPECT_EQ(dialog.Response(), "");
}

TEST_F(DeleteRecordsDialog, EscOpensHelpAndTheShellOpensTheDialog) {
    frmArchive dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(helpCalls.topics(), QStringList({"Quorv.chm|UsingOtherDeleteRecords.htm"}));
    EXPECT_TRUE(dialog.isVisible());
    dialog.cmd[1]->click();
    EXPECT_EQ(dialog.Response(), "Cancel");

    modEmployees::InstallForms();
    onModal([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmArchive");
        static_cast<frmArchive*>(d)->cmd_Click(1);
        return QDialog::Rejected;
    });
    EXPECT_EQ(modShell::ShowShellDialog(modShell::ShellDialog::Archive, nullptr, false), "Cancel");
    EXPECT_TRUE(modShell::RegisteredFormNames().contains("frmAssistantInformationEditor"));
}
