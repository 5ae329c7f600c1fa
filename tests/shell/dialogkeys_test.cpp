// A dialog open over a module window keeps its keys, in a real session: Esc is
// the dialog's Cancel, F2 to F12 and Ctrl+F4 neither switch nor close the
// window behind it, and the command that opened it goes on with that window
// once it closes. Through the real commands (the Time Sheet Editor and its
// viewer from the Payroll Manager's list and from an assistant's time sheet)
// and for every registered dialog over every module window.
#include "assistant/frmmdiassistanttimesheet.h"
#include "assistant/frmtimesheetentry.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "keyboard.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "platform/dao/dao.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "program/sessionhooks.h"
#include "sessionguard.h"
#include "shell/frmmdimain.h"
#include "shell/modulewindow.h"
#include "shell/shellservices.h"
#include "testsupport.h"
#include "vbtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace modMain;
using shelltest::KeyTarget;

namespace {

const QString kCloseWindow = QStringLiteral("Confirm close window.");

class DialogKeysTest : public quorvtest::Fixture {
protected:
    // Who logs on: the Master, or the assistant Jo.
    virtual bool Master() const { return true; }

    void SetUp() override {
        Fixture::SetUp();
        SetEndProgramHandler([](int) {});
        ResetServices();
        modProgram::InstallSessionHooks();
        vb::SetClockForTests(QDateTime(QDate(2026, 3, 13), QTime(10, 0)));
        vb::SaveSetting("Show Tips at Startup Master", "0");
        vb::SaveSetting("Show Tips at Startup Jo", "0");
        auto db = quorvtest::MakeMasterDataFile(programFolder(), dataFolder() + "/Quorv.dat");
        ASSERT_TRUE(db);
        db->Execute("UPDATE [Master] SET [option_4] = ?", {true});
        db->Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [login], [password], [active], "
                    "[regular_hourly_rate], [overtime_hourly_rate]) VALUES ('Jo', 'Jo', 'Lee', 'JoLogin', 'JoPass1', "
                    "?, ?, ?)",
                    {true, vb::Currency::fromDouble(10), vb::Currency::fromDouble(15)});
        for (const char* day : {"3/9/2026", "3/10/2026"})
            db->Execute("INSERT INTO [Work Journal] (name, [Date], Hours, RegHours, OTHours, PaidFor, TimeInDate, "
                        "TimeInTime, loginDate, loginTime, TimeOutDate, TimeOutTime, LogoutDate, LogoutTime, Routines) "
                        "VALUES ('Jo', ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')",
                        {vb::DateValue(day), vb::Currency::fromDouble(8.5), vb::Currency::fromDouble(8.5), false,
                         vb::DateValue(day), vb::TimeValue("9:00 AM"), vb::DateValue(day), vb::TimeValue("9:03 AM"),
                         vb::DateValue(day), vb::TimeValue("5:30 PM"), vb::DateValue(day), vb::TimeValue("5:31 PM")});
        db->Close();
        InitProcess();
        gstrCurrentUser = Master() ? QStringLiteral("Master") : QStringLiteral("Jo");
        gbEmulating = false;
        gstrSessionStart = "3/13/2026 9:00 AM";
        StartSession();
        ASSERT_TRUE(gdbMain);
        main = modShell::frmMDIMain::Instance();
        ASSERT_NE(main, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override {
        dropModalHandlers();
        quorvtest::EndSession();
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        shelltest::PressAndRelease(key, modifiers);
    }
    // F4 drops a list or a calendar down, as the platform's controls do: it is closed again.
    static void ClosePopups() {
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
            QApplication::activePopupWidget()->close();
            QApplication::processEvents();
        }
    }

    // What the windows behind show: the main window's shown module window, its
    // font size, and the confirmations asked.
    struct Behind {
        QPointer<modShell::QvModuleWindow> module;
        int index = -1;
        float fontSize = 0;
        bool operator==(const Behind&) const = default;
    };
    Behind Now() const {
        Behind b;
        b.module = main->frmCur();
        b.index = b.module && b.module->isVisible() ? b.module->ModuleIndex() : -1;
        b.fontSize = gsngFontSize;
        return b;
    }

    // F2 to F12 and Ctrl+F4 inside the open dialog: the dialog stays open, with
    // the windows behind as they were and nothing asked.
    void FunctionKeysInside(QDialog* dialog, const Behind& before) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        const size_t boxes = msgBoxes.size();
        for (int k = Qt::Key_F2; k <= Qt::Key_F12; ++k) {
            Press(Qt::Key(k));
            ClosePopups();
        }
        Press(Qt::Key_F4, Qt::ControlModifier);
        ClosePopups();
        EXPECT_TRUE(dialog->isVisible()) << "a function key closed the dialog";
        const Behind after = Now();
        EXPECT_TRUE(after.module) << "the window behind was closed";
        EXPECT_EQ(after.index, before.index) << "the window behind was switched";
        EXPECT_EQ(after.fontSize, before.fontSize) << "the font changed behind the dialog";
        EXPECT_EQ(msgBoxes.size(), boxes) << msgBoxes.prompts().join(" | ").toStdString();
    }

    // In the Time Sheet Editor: the function keys, then 8.00 regular and 0.50
    // overtime hours and a click on OK.
    int KeysThenNewHoursAndOk(QDialog* d, const Behind& before) {
        auto* editor = qobject_cast<frmTimeSheetEntry*>(d);
        EXPECT_NE(editor, nullptr);
        FunctionKeysInside(d, before);
        if (!editor || !d->isVisible())
            return int(QDialog::Rejected);
        editor->qvtxt[1]->setText("8.00");
        editor->qvtxt[2]->setText("0.50");
        QTest::mouseClick(editor->cmd[0], Qt::LeftButton);
        return d->result();
    }

    // Esc inside the open dialog is its Cancel.
    void EscapeInside(QDialog* dialog) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QWidget* focus = KeyTarget();
        const std::string where = focus ? std::string(focus->metaObject()->className()) + " " +
                                              focus->objectName().toStdString() + " in " +
                                              focus->window()->objectName().toStdString()
                                        : "nothing";
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "Esc did not cancel the dialog; it went to " << where;
        EXPECT_FALSE(msgBoxes.shown(kCloseWindow)) << "Esc asked to close the window behind";
    }

    void ShowModule(int index) {
        main->qvcmd_click(index);
        QApplication::processEvents();
        ASSERT_TRUE(main->frmCur());
        ASSERT_EQ(main->frmCur()->ModuleIndex(), index);
    }

    vb::Variant Hours(const QString& day) {
        return gdbMain->Scalar("SELECT [RegHours] FROM [Work Journal] WHERE [Date] = ?", {vb::DateValue(day)});
    }

    modShell::frmMDIMain* main = nullptr;
};

class AssistantDialogKeysTest : public DialogKeysTest {
protected:
    bool Master() const override { return false; }
};

TEST_F(DialogKeysTest, TheTimeSheetEditorFromThePayrollManagersListKeepsItsKeys) {
    ShowModule(2);
    auto* w = dynamic_cast<modPaymentManager::frmMDIPaymentManager*>(main->frmCur());
    ASSERT_NE(w, nullptr);
    w->qvcmd_click(0);  // the Time Sheets pane
    QApplication::processEvents();
    QvLV3* list = w->qvlv[300];
    ASSERT_EQ(list->ListItemsCount(), 2);
    list->setListIndex(2);  // the older entry
    const Behind before = Now();
    ASSERT_EQ(before.index, 2);

    onModal([&](QDialog* d) { return KeysThenNewHoursAndOk(d, before); });
    msgBoxes.answer(vb::vbYes);  // Confirm update.
    QTest::mouseClick(w->qvcmd[306], Qt::LeftButton);  // Edit...
    QApplication::processEvents();
    EXPECT_EQ(modalDialogs, QStringList({"frmTimeSheetEntry"}));
    EXPECT_TRUE(msgBoxes.shown("Confirm update."));
    EXPECT_EQ(vb::CCur(Hours("3/9/2026")), vb::Currency::fromDouble(8));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(list->ListIndex(), 2) << "the list was filled again on the same row";

    // Again, then Esc: the entry as it was, the manager as it was.
    msgBoxes.calls.clear();
    onModal([&](QDialog* d) {
        FunctionKeysInside(d, before);
        EscapeInside(d);
        return d->result();
    });
    QTest::mouseClick(w->qvcmd[306], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(vb::CCur(Hours("3/9/2026")), vb::Currency::fromDouble(8));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(Now(), before);

    // The viewer by Details.
    onModal([&](QDialog* d) {
        FunctionKeysInside(d, before);
        EscapeInside(d);
        return d->result();
    });
    QTest::mouseClick(w->qvcmd[305], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(modalDialogs.last(), "frmTimeSheetEntryDetails");
    EXPECT_EQ(Now(), before);
    // The manager's own keys work again.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    list->setFocus();
    Press(Qt::Key_F2);
    EXPECT_EQ(Now().index, 0);
}

TEST_F(AssistantDialogKeysTest, TheTimeSheetEditorFromAnAssistantsTimeSheetKeepsItsKeys) {
    ShowModule(2);
    auto* w = dynamic_cast<frmMDIAssistantTimeSheet*>(main->frmCur());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->qvlv->ListItemsCount(), 2);
    w->qvlv->setListIndex(2);
    const Behind before = Now();

    onModal([&](QDialog* d) { return KeysThenNewHoursAndOk(d, before); });
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(w->qvcmd[306], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(modalDialogs, QStringList({"frmTimeSheetEntry"}));
    EXPECT_EQ(vb::CCur(Hours("3/9/2026")), vb::Currency::fromDouble(8));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(w->qvlv->ListIndex(), 2);

    onModal([&](QDialog* d) {
        FunctionKeysInside(d, before);
        EscapeInside(d);
        return d->result();
    });
    QTest::mouseClick(w->qvcmd[305], Qt::LeftButton);  // Details
    QApplication::processEvents();
    EXPECT_EQ(modalDialogs.last(), "frmTimeSheetEntryDetails");
    EXPECT_EQ(Now(), before);
}

std::vector<QString> RegisteredNames() {
    modProgram::InstallSessionHooks();
    const QStringList names = modShell::RegisteredFormNames();
    return {names.begin(), names.end()};
}

class EveryDialogTest : public DialogKeysTest, public ::testing::WithParamInterface<std::tuple<bool, QString>> {
protected:
    bool Master() const override { return std::get<0>(GetParam()); }
};

// The button that closes a dialog without its changes (else the one that takes them).
QWidget* CancelOrOK(QDialog* dialog) {
    QWidget* ok = nullptr;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text();
        else if (auto* c = qobject_cast<QvCmd3*>(w))
            caption = c->Caption();
        else
            continue;
        caption.remove('&');
        if (caption == "Cancel" || caption == "Close")
            return w;
        if (caption == "OK" && !ok)
            ok = w;
    }
    return ok;
}

// Each registered dialog, made a child of each module window of the user's set
// and shown over it (with that window as its owner, or the main window, as
// the program's commands do): F2 to F12 and Ctrl+F4, then Esc, which is the
// dialog's own (its Cancel, or what the dialog gives it), then its Cancel or
// OK. The window behind stays as it was and is never asked to close.
TEST_P(EveryDialogTest, KeepsItsKeysOverEachModuleWindow) {
    const QString name = std::get<1>(GetParam());
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        ShowModule(index);
        const Behind before = Now();
        QWidget* made = modShell::RegisteredForm(name)(main->frmCur());
        if (!made) {
            dropModalHandlers();
            continue;  // it said why it could not open
        }
        std::unique_ptr<QWidget> owned(made);
        auto* dialog = qobject_cast<QDialog*>(made);
        if (!dialog || dynamic_cast<modShell::QvModuleWindow*>(made))
            GTEST_SKIP() << "not a dialog";
        QPointer<QDialog> alive(dialog);
        bool handled = false;
        onModal([&](QDialog* d) {
            FunctionKeysInside(d, before);
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            Press(Qt::Key_Escape);
            ClosePopups();
            EXPECT_FALSE(msgBoxes.shown(kCloseWindow)) << "Esc asked to close the window behind";
            EXPECT_EQ(Now(), before);
            dropModalHandlers();  // a window Esc opened (help) was answered
            if (d->isVisible()) {
                if (QWidget* button = CancelOrOK(d))
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                QApplication::processEvents();
            }
            handled = true;
            return int(QDialog::Rejected);
        });
        vb::ShowModal(dialog, index % 2 ? static_cast<QWidget*>(main) : main->frmCur());
        EXPECT_TRUE(handled);
        EXPECT_TRUE(alive);
        EXPECT_EQ(Now(), before);
        dropModalHandlers();
        owned.reset();
        msgBoxes.calls.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryDialogTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(RegisteredNames())),
                         [](const ::testing::TestParamInfo<std::tuple<bool, QString>>& info) {
                             return std::string(std::get<0>(info.param) ? "Master_" : "Jo_") +
                                    std::get<1>(info.param).toStdString();
                         });

} // namespace
