#include "employees/frmassistantinformationeditor.h"

#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "employees/employeeforms.h"
#include "model/employees/assistantrecords.h"
#include "employeesfixture.h"
#include "payroll/frmallowances.h"
#include "textclick.h"
#include "presses.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
int ItemOf(const QvListCheck3& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text)
            return i;
    return -1;
}
// Ticks or unticks a Taxes item as a click in its box does: it becomes current first.
void Tick(frmAssistantInformationEditor& editor, const QString& tax, bool on) {
    QvListCheck3& list = *editor.qvlstchk[100];
    const int i = ItemOf(list, tax);
    ASSERT_GE(i, 0) << tax.toStdString();
    list.setListIndex(i);
    list.setSelected(i, on);
}
// The Tax Preferences Editor answering with a status and allowances, or cancelled.
std::function<int(QDialog*)> Preferences(const QString& response, const QString& status = "Single",
                                         const QString& allowances = "0") {
    return [=](QDialog* d) {
        auto* prefs = qobject_cast<frmAllowances*>(d);
        EXPECT_TRUE(prefs);
        if (!prefs)
            return int(QDialog::Rejected);
        prefs->Response = response;
        prefs->FilingStatus = status;
        prefs->Allowances = allowances;
        return int(QDialog::Accepted);
    };
}
} // namespace

class EmployeeEditor : public EmployeesFixture {
protected:
    void AddRow(const QString& name, const QString& login, const QString& password, const QString& country,
                const QString& extra = QString(), const QList<vb::Variant>& values = {}) {
        dao::Params params = {name, login, password, country, "First", "Last", vb::Currency::fromCents(1025),
                              vb::Currency::fromCents(1500), vb::DateSerial(2024, 1, 2), vb::DateSerial(2025, 1, 2)};
        params.append(values);
        db().Execute("INSERT INTO [Assistants] ([name], [login], [password], [country], [first_name], [last_name], "
                     "[regular_hourly_rate], [overtime_hourly_rate], [hire_date], [last_raise]" +
                         extra + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?" + QString(", ?").repeated(values.size()) +
                         ")",
                     params);
        Requery(); // the session recordsets, Assistants among them
    }
    // The editor shown and active on the assistant's row, as Edit opens it.
    static void ShowEditing(frmAssistantInformationEditor& editor, const QString& name) {
        editor.InitForm("Edit", name);
        editor.show();
        QApplication::setActiveWindow(&editor);
        QApplication::processEvents();
    }
    // OK pressed as the user does where a label shares its letter: Tab until it has
    // the focus, then Space. Stops at a message (a box refusing what it holds).
    void PressOkByTab(frmAssistantInformationEditor& editor) {
        const size_t said = msgBoxes.size();
        for (int i = 0; i < 40 && QApplication::focusWidget() != editor.cmd[3] && msgBoxes.size() == said; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        if (QApplication::focusWidget() == editor.cmd[3])
            QTest::keyClick(editor.cmd[3], Qt::Key_Space);
        QApplication::processEvents();
    }
};

TEST_F(EmployeeEditor, NewAssistantGetsTheProposalsAndIsStoredTyped) {
    db().Execute("INSERT INTO [Assistants] ([name], [login], [password]) VALUES ('myattendant1', 'a1', 'p1'), "
                 "('MyAttendant2', 'a2', 'p2')");
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    EXPECT_EQ(editor.qvtxt[118]->Text(), "MyAttendant3");
    EXPECT_EQ(editor.qvtxt[121]->Text(), "username3");
    EXPECT_EQ(editor.qvtxt[101]->Text(), "First3");
    EXPECT_EQ(editor.qvtxt[103]->Text(), "Last3");
    EXPECT_FALSE(editor.qvdt[103]->isEnabled());
    EXPECT_FALSE(editor.qvchk->isEnabled());

    editor.qvtxt[118]->setText("  Mary-Jo ");
    editor.qvtxt[104]->setText("obrien@example.org");
    modUI::SelectListItemByText(*editor.qvcbol[0], "NY");
    editor.cmd_Click(3);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm add new assistant user.\r\n\r\nAre you sure you want to add the new "
                                  "assistant    \r\nMary-Jo?\r\n\r\n");
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Mary-Jo", "login"), "username3");
    EXPECT_EQ(Value("Mary-Jo", "regular_hourly_rate").toCurrency(), vb::Currency());
    EXPECT_EQ(Value("Mary-Jo", "hire_date").toDate(), vb::DateSerial(2026, 3, 10));
    EXPECT_EQ(Field("Mary-Jo", "country"), "United States");
    EXPECT_EQ(Field("Mary-Jo", "active"), "True");
    EXPECT_EQ(Field("Mary-Jo", "Withholdings"), "");
    EXPECT_EQ(Field("Mary-Jo", "email"), "obrien@example.org");
    EXPECT_EQ(Field("Mary-Jo", "state"), "NY");
}

TEST_F(EmployeeEditor, RefusalShowsItsPageMessageAndBox) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.cmd_Click(2);
    editor.cmd_Click(2);
    editor.cmd_Click(2);
    ASSERT_EQ(editor.CurrentPage(), 3);
    editor.qvtxt[109]->setText("12");
    editor.qvtxt[108]->setText("555");
    editor.qvtxt[110]->setText("3456");
    editor.cmd_Click(3);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("Day Phone Number", Qt::CaseInsensitive)) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(editor.CurrentPage(), 1);
    EXPECT_TRUE(editor.fra[1]->isVisible());
    EXPECT_TRUE(editor.cmd[1]->isEnabled());
    EXPECT_TRUE(editor.cmd[2]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget() ? modControls::OwningControl(QApplication::focusWidget(), &editor)
                                          : nullptr,
              editor.qvtxt[109]);
    EXPECT_EQ(editor.Response, "");

    // Own box A, and a friendly name that would make a bad folder name.
    editor.qvtxt[109]->setText("123");
    editor.qvtxt[118]->setText("   ");
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Invalid friendly name."));
    EXPECT_EQ(editor.CurrentPage(), 0);
    editor.qvtxt[118]->setText("a:b");
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.contains("Friendly Name", Qt::CaseInsensitive));
    editor.qvtxt[118]->setText("master");
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.contains("friendly name", Qt::CaseInsensitive));
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants]").toLong(), 1);

    // Answering No saves nothing and leaves the editor on its page.
    editor.qvtxt[118]->setText("Carl");
    msgBoxes.answer(vb::vbNo);
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm add new assistant user."));
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants]").toLong(), 1);
    EXPECT_EQ(editor.Response, "");
}

TEST_F(EmployeeEditor, TaxesBuildTheWithholdingList) {
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    EXPECT_EQ(editor.qvlstchk[100]->ListCount(), 5);

    onModal(Preferences("OK", "Married", "2"));
    Tick(editor, "FIT", true);
    Tick(editor, "Medicare", true);
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "None required.");
    msgBoxes.answer(vb::vbYes);
    Tick(editor, "FIT", false);
    onModal(Preferences("OK", "Single", "1"));
    Tick(editor, "FIT", true);
    EXPECT_EQ(editor.WithholdingList(), "Medicare|||FIT|Single|1|");
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "Filing Status:  Single\r\nExemptions:  1");

    // Cancelled preferences leave the tax unticked; a refused untick leaves it ticked.
    Tick(editor, "FUTA", true); // no preferences: asks nothing
    msgBoxes.answer(vb::vbNo);
    Tick(editor, "FUTA", false);
    EXPECT_TRUE(editor.qvlstchk[100]->Selected(ItemOf(*editor.qvlstchk[100], "FUTA")));
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm stop adjustment.\r\n\r\nStop adjusting for FUTA?"));
    msgBoxes.answer({vb::vbNo, vb::vbNo});
    Tick(editor, "EIC", true);
    EXPECT_EQ(editor.WithholdingList(), "Medicare|||FIT|Single|1|FUTA|||EIC|Married with spouse not filing EIC|1|");
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "Filing Status:  Married with spouse not filing EIC\r\n");

    frmAssistantInformationEditor other;
    other.InitForm("New");
    onModal(Preferences("Cancel"));
    Tick(other, "FIT", true);
    EXPECT_FALSE(other.qvlstchk[100]->Selected(ItemOf(*other.qvlstchk[100], "FIT")));
    EXPECT_EQ(other.WithholdingList(), "");
    Tick(other, "Medicare", true);
    msgBoxes.answer(vb::vbYes);
    Tick(other, "Medicare", false);
    EXPECT_EQ(other.WithholdingList(), ""); // never a lone "|"
}

// The Deductions list clicked as a person does: a click on a tax's box while
// another tax is current makes that tax current first, so the preferences asked
// for it show below the list. No to stopping keeps the tick and its preferences;
// Yes takes them away; a cancelled editor leaves the tax unticked; the next
// click ticks another; OK stores the list.
TEST_F(EmployeeEditor, AClickOnATaxsBoxAsksForThatTaxAndShowsItsPreferences) {
    AddRow("Anne", "annelogin", "annepass", "United States", ", [Withholdings]", {"Medicare|||"});
    frmAssistantInformationEditor editor;
    editor.InitForm("Edit", "Anne");
    editor.show();
    QApplication::setActiveWindow(&editor);
    QvListCheck3* list = editor.qvlstchk[100];
    for (int page = 0; page < 3 && !list->isVisible(); ++page) {
        QTest::mouseClick(editor.cmd[2], Qt::LeftButton);
        QApplication::processEvents();
    }
    ASSERT_TRUE(list->isVisible());
    const int fit = ItemOf(*list, "FIT"), medicare = ItemOf(*list, "Medicare"), futa = ItemOf(*list, "FUTA");
    const QString married = "Filing Status:  Married\r\nExemptions:  2";

    quorvtest::ClickListItem(list, medicare, false);
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "None required.");
    onModal(Preferences("OK", "Married", "2"));
    quorvtest::ClickListItem(list, fit, true);
    EXPECT_EQ(list->ListIndex(), fit);
    EXPECT_TRUE(list->Selected(fit));
    EXPECT_EQ(editor.qvlbl[0]->Caption(), married);
    EXPECT_EQ(editor.WithholdingList(), "Medicare|||FIT|Married|2|");

    quorvtest::ClickListItem(list, medicare, false);
    msgBoxes.answer(vb::vbNo);
    quorvtest::ClickListItem(list, fit, true);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm stop adjustment.\r\n\r\nStop adjusting for FIT?"));
    EXPECT_TRUE(list->Selected(fit));
    EXPECT_EQ(editor.qvlbl[0]->Caption(), married);
    msgBoxes.answer(vb::vbYes);
    quorvtest::ClickListItem(list, fit, true);
    EXPECT_FALSE(list->Selected(fit));
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "");
    EXPECT_EQ(editor.WithholdingList(), "Medicare|||");

    quorvtest::ClickListItem(list, medicare, false);
    onModal(Preferences("Cancel"));
    quorvtest::ClickListItem(list, fit, true);
    EXPECT_EQ(list->ListIndex(), fit);
    EXPECT_FALSE(list->Selected(fit));
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "");

    quorvtest::ClickListItem(list, futa, true);
    EXPECT_EQ(list->ListIndex(), futa);
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "None required.");
    msgBoxes.answer(vb::vbYes);
    editor.cmd_Click(3);
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Anne", "Withholdings"), "Medicare|||FUTA|||");
}

// Alt and a label's letter typed in a box moves the focus to the label's box and
// types nothing: from the first name with the caret at its end, Alt+L reaches the
// last name; from the user name, its whole text selected, Alt+P the passcode.
// Plain letters still type; OK stores what was typed, no letter more.
TEST_F(EmployeeEditor, ALabelsAccessKeyInABoxMovesOnAndTypesNothing) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    frmAssistantInformationEditor editor;
    ShowEditing(editor, "Anne");
    QLineEdit* first = editor.qvtxt[101]->findChild<QLineEdit*>();
    QLineEdit* login = editor.qvtxt[121]->findChild<QLineEdit*>();
    ASSERT_TRUE(quorvtest::ClickAtCaret(first, first->text().size()));
    QTest::keyClick(first, '1');
    QTest::keyClick(first, 'l', Qt::AltModifier);
    EXPECT_TRUE(editor.qvtxt[103]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(editor.qvtxt[101]->Text(), "First1");
    EXPECT_EQ(editor.qvtxt[103]->Text(), "Last");

    ASSERT_TRUE(quorvtest::ClickAtCaret(login, 0, true));
    QTest::keyClick(login, 'p', Qt::AltModifier);
    EXPECT_TRUE(editor.qvtxt[120]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(editor.qvtxt[121]->Text(), "annelogin");
    EXPECT_EQ(editor.qvtxt[120]->Text(), "annepass");

    msgBoxes.answer(vb::vbYes);
    QTest::keyClick(QApplication::focusWidget(), 'o', Qt::AltModifier);
    ASSERT_TRUE(quorvtest::PressesEnded());
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Anne", "first_name"), "First1");
    EXPECT_EQ(Field("Anne", "last_name"), "Last");
    EXPECT_EQ(Field("Anne", "login"), "annelogin");
    EXPECT_EQ(Field("Anne", "password"), "annepass");
}

// Alt+N ("&Next >") and Alt+B ("< &Back") pressed in a box of the page: the
// page changes and the focus goes to the first control of the page shown, so
// the Enter that follows never reaches Help; a click on Next leaves the focus on it.
TEST_F(EmployeeEditor, NextAndBackByTheirKeysTakeTheFocusToThePageShown) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    frmAssistantInformationEditor editor;
    ShowEditing(editor, "Anne");
    // Where Tab enters the page: its first control in the editor's tab order.
    const auto firstOf = [&editor](int page) -> QWidget* {
        for (QWidget* stop : modControls::TabStops(&editor))
            if (editor.fra[page]->isAncestorOf(stop))
                return stop;
        return nullptr;
    };
    const auto focusIn = [](const QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return control && focus && (focus == control || control->isAncestorOf(focus));
    };
    const auto press = [](char letter) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        ASSERT_TRUE(quorvtest::PressesEnded());  // a button pressed by its key is released after a moment
    };
    QLineEdit* login = editor.qvtxt[121]->findChild<QLineEdit*>();
    ASSERT_TRUE(quorvtest::ClickAtCaret(login, 0));
    for (int page = 1; page <= 3; ++page) {
        press('n');
        ASSERT_TRUE(editor.fra[page]->isVisible()) << page;
        EXPECT_TRUE(focusIn(firstOf(page))) << "page " << page + 1 << ": the focus is on "
                                            << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(helpCalls.topics(), QStringList()) << page;
        ASSERT_TRUE(editor.isVisible());
    }
    for (int page = 2; page >= 0; --page) {
        press('b');
        ASSERT_TRUE(editor.fra[page]->isVisible()) << page;
        EXPECT_TRUE(focusIn(firstOf(page))) << "back to page " << page + 1 << ": the focus is on "
                                            << QApplication::focusWidget()->objectName().toStdString();
    }
    QTest::mouseClick(editor.cmd[2], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(editor.fra[1]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor.cmd[2]);
    EXPECT_EQ(helpCalls.topics(), QStringList());
}

// Page 3's "&Check deductions to apply:" and "&Cancel" share C: with "ID77" typed,
// Alt+C moves the focus to the deductions list, then to Cancel, then round to the
// list, the editor open with what was typed and no button pressed. Then Space on
// Cancel ends it storing nothing; OK by Tab and Space with Yes stores the text;
// No to the question leaves the editor open, and Esc then ends it storing nothing.
TEST_F(EmployeeEditor, ALetterALabelSharesWithCancelMovesTheFocusAndKeepsWhatWasTyped) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    struct Way {
        const char* name;
        std::function<void(frmAssistantInformationEditor&)> then;
        const char* response;
        const char* stored;
    };
    const Way ways[] = {
        {"Alt+C to Cancel, Space",
         [](frmAssistantInformationEditor& editor) {
             QTest::keyClick(QApplication::focusWidget(), 'c', Qt::AltModifier);
             ASSERT_EQ(QApplication::focusWidget(), editor.cmd[4]);
             QTest::keyClick(editor.cmd[4], Qt::Key_Space);
         },
         "Cancel", ""},
        {"OK, Yes",
         [this](frmAssistantInformationEditor& editor) {
             msgBoxes.answer(vb::vbYes);
             PressOkByTab(editor);
         },
         "OK", "ID77"},
        {"OK, No, Esc",
         [this](frmAssistantInformationEditor& editor) {
             msgBoxes.answer(vb::vbNo);
             PressOkByTab(editor);
             EXPECT_TRUE(editor.isVisible());
             EXPECT_EQ(editor.Response, "");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         },
         "Cancel", ""},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        msgBoxes.clear();
        db().Execute("UPDATE [Assistants] SET [official_id] = NULL WHERE [name] = 'Anne'");
        Requery();
        frmAssistantInformationEditor editor;
        ASSERT_TRUE(editor.InitForm("Edit", "Anne"));
        editor.show();
        QApplication::setActiveWindow(&editor);
        QApplication::processEvents();
        for (int page = 0; page < 2; ++page) {
            QTest::mouseClick(editor.cmd[2], Qt::LeftButton, {}, editor.cmd[2]->rect().center());
            QApplication::processEvents();
        }
        QLineEdit* id = editor.qvtxt[116]->findChild<QLineEdit*>();
        ASSERT_TRUE(id && id->isVisible());
        ASSERT_TRUE(quorvtest::ClickAtCaret(id, id->text().size()));
        QTest::keyClicks(id, "ID77");
        const auto inList = [&] { return editor.qvlstchk[100]->isAncestorOf(QApplication::focusWidget()); };
        QTest::keyClick(QApplication::focusWidget(), 'c', Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(inList());
        QTest::keyClick(QApplication::focusWidget(), 'c', Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), editor.cmd[4]);
        QTest::keyClick(QApplication::focusWidget(), 'c', Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(inList());
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.Response, "");
        EXPECT_EQ(editor.qvtxt[116]->Text(), "ID77");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();

        way.then(editor);
        QApplication::processEvents();
        EXPECT_EQ(editor.Response, way.response) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(Field("Anne", "official_id"), way.stored);
    }
}

// A tax whose needs depend on the tax settings, with them unreadable: clicked,
// it says so and shows no details (never "None required."); ticked, it says so
// and stays unticked, asking nothing. Back, both work and OK stores the tick.
TEST_F(EmployeeEditor, ATaxWhoseSettingsCannotBeReadIsSaidAndNotAdded) {
    db().Execute("UPDATE [Tax Settings] SET [OtherWithholdings] = 'City|a|b|c|d|e||||Park|1|2|3|4|5|100|||'");
    AddRow("Anne", "annelogin", "annepass", "United States", ", [Withholdings]", {"Medicare|||Park|Single|1|"});
    Requery();
    frmAssistantInformationEditor editor;
    ASSERT_TRUE(editor.InitForm("Edit", "Anne"));
    editor.show();
    QvListCheck3& taxes = *editor.qvlstchk[100];
    ASSERT_GE(ItemOf(taxes, "City"), 0);
    const auto click = [&](const QString& tax) { taxes.setListIndex(ItemOf(taxes, tax)); };
    click("Park");
    ASSERT_EQ(editor.qvlbl[0]->Caption(), "Filing Status:  Single\r\nExemptions:  1");
    click("Medicare");
    ASSERT_EQ(editor.qvlbl[0]->Caption(), "None required.");
    ASSERT_TRUE(msgBoxes.empty());

    db().Execute("ALTER TABLE [Tax Settings] RENAME TO [Aside]");
    click("Park");
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "");
    ASSERT_EQ(msgBoxes.size(), 1u);
    Tick(editor, "City", true);
    db().Execute("ALTER TABLE [Aside] RENAME TO [Tax Settings]");
    ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join("\n").toStdString();
    for (const QString& prompt : msgBoxes.prompts())
        EXPECT_TRUE(prompt.startsWith("Unable to read withholdings.")) << prompt.toStdString();
    EXPECT_FALSE(taxes.Selected(ItemOf(taxes, "City")));
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "");
    EXPECT_EQ(editor.WithholdingList(), "Medicare|||Park|Single|1|");
    EXPECT_TRUE(modalDialogs.isEmpty());

    msgBoxes.clear();
    click("Park");
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "Filing Status:  Single\r\nExemptions:  1");
    Tick(editor, "City", true);
    EXPECT_EQ(editor.qvlbl[0]->Caption(), "None required.");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    editor.cmd_Click(3);
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Anne", "Withholdings"), "Medicare|||Park|Single|1|City|||");
}

// One editor used for two assistants shows nothing of the first that the second
// leaves empty; an assistant whose row cannot be read is said, leaves the boxes
// empty and offers no OK; the next one read shows again.
TEST_F(EmployeeEditor, AReusedEditorShowsOnlyTheAssistantItRead) {
    AddRow("Anne", "annelogin", "annepass", "United States", ", [state], [Withholdings], [annotations], [email]",
           {"NY", "Medicare|||", "Old note", "anne@example.org"});
    AddRow("Bob", "boblogin", "bobpass", "United States");
    frmAssistantInformationEditor editor;
    ASSERT_TRUE(editor.InitForm("Edit", "Anne"));
    const auto shown = [&] {
        QStringList texts;
        for (int i : {118, 104, 121})
            texts << editor.qvtxt[i]->Text();
        texts << editor.qvtxtm[100]->Text() << editor.WithholdingList()
              << (editor.qvcbol[0]->ListIndex() >= 0 ? editor.qvcbol[0]->List(editor.qvcbol[0]->ListIndex()) : "");
        for (int i = 0; i < editor.qvlstchk[100]->ListCount(); ++i)
            if (editor.qvlstchk[100]->Selected(i))
                texts << editor.qvlstchk[100]->List(i);
        return texts;
    };
    ASSERT_EQ(shown(), (QStringList{"Anne", "anne@example.org", "annelogin", "Old note", "Medicare|||", "NY",
                                    "Medicare"}));
    ASSERT_TRUE(editor.InitForm("Edit", "Bob"));
    EXPECT_EQ(shown(), (QStringList{"Bob", "", "boblogin", "", "", ""}));

    db().Execute("ALTER TABLE [Assistants] RENAME TO [Aside]");
    EXPECT_FALSE(editor.InitForm("Edit", "Anne"));
    db().Execute("ALTER TABLE [Aside] RENAME TO [Assistants]");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read assistant.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(shown(), QStringList(6, QString()));
    EXPECT_EQ(editor.qvtxt[117]->Text(), "");
    EXPECT_FALSE(editor.cmd[3]->isEnabled());
    const long before = db().Scalar("SELECT total_changes()").toLong();
    editor.qvtxt[121]->setText("typed");
    editor.cmd_Click(3);
    EXPECT_EQ(editor.Response, "");
    EXPECT_EQ(msgBoxes.size(), 1u); // not even asked
    EXPECT_EQ(db().Scalar("SELECT total_changes()").toLong(), before);

    msgBoxes.clear();
    ASSERT_TRUE(editor.InitForm("Edit", "Anne"));
    EXPECT_EQ(shown(), (QStringList{"Anne", "anne@example.org", "annelogin", "Old note", "Medicare|||", "NY",
                                    "Medicare"}));
    EXPECT_TRUE(editor.cmd[3]->isEnabled());
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(EmployeeEditor, EditingKeepsTheNameAndStoresTheCountryLayout) {
    AddRow("Anne", "annelogin", "annepass", "Canada", ", [state], [Withholdings], [active], [annotations]",
           {"Quebec", "Medicare|||Gone Tax|Single|1|", true, "Old note"});
    AddRow("Bob", "boblogin", "bobpass", "United States");
    frmAssistantInformationEditor editor;
    editor.InitForm("Edit", "anne");
    editor.show();
    EXPECT_FALSE(editor.qvtxt[118]->isEnabled());
    EXPECT_EQ(editor.qvtxt[117]->Text(), "$10.25");
    EXPECT_FALSE(editor.UnitedStates());
    EXPECT_TRUE(editor.qvcbol[0]->isHidden());
    EXPECT_FALSE(editor.qvtxt[122]->isHidden());
    EXPECT_TRUE(editor.qvtxt[110]->isHidden());
    EXPECT_EQ(editor.qvlbl[107]->Caption(), "&Postal Code:");
    EXPECT_EQ(editor.qvtxt[122]->Text(), "Quebec");
    EXPECT_EQ(editor.qvdt[100]->Value().toDate(), vb::DateSerial(2026, 1, 5)); // empty: the first run's day
    EXPECT_TRUE(editor.qvlstchk[100]->Selected(ItemOf(*editor.qvlstchk[100], "Medicare")));

    // Another assistant's login is refused in any case; the own one passes.
    editor.qvtxt[121]->setText("BOBLOGIN");
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.contains("user name", Qt::CaseInsensitive));
    editor.qvtxt[121]->setText("ANNELOGIN");
    editor.qvtxt[122]->setText("Ontario");
    editor.qvcbol[0]->setListIndex(3); // the hidden state list's choice does not count
    editor.qvtxt[114]->setText("123456789");
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm update assistant information."));
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Anne", "state"), "Ontario");
    EXPECT_EQ(Field("Anne", "country"), "Canada");
    EXPECT_EQ(Field("Anne", "login"), "ANNELOGIN");
    EXPECT_EQ(Field("Anne", "Withholdings"), "Medicare|||Gone Tax|Single|1|");
    EXPECT_EQ(Field("Anne", "annotations"), "Old note");
    EXPECT_EQ(Value("Anne", "regular_hourly_rate").toCurrency(), vb::Currency::fromCents(1025));
    EXPECT_EQ(Field("Anne", "active"), "True");

    // Back to the United States: the state list is used again.
    frmAssistantInformationEditor again;
    again.InitForm("Edit", "Anne");
    modUI::SelectListItemByText(*again.qvcbol[1], "United States");
    EXPECT_TRUE(again.UnitedStates());
    EXPECT_FALSE(again.qvtxt[110]->isHidden());
    modUI::SelectListItemByText(*again.qvcbol[0], "NY");
    again.qvtxt[122]->setText("Quebec");
    again.cmd_Click(3);
    EXPECT_EQ(Field("Anne", "state"), "NY");
}

TEST_F(EmployeeEditor, ANewAssistantStartsInTheHouseholdsCountry) {
    db().Execute("UPDATE [Master] SET [country] = 'Canada'");
    Requery();
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    EXPECT_EQ(editor.qvcbol[1]->List(editor.qvcbol[1]->ListIndex()), "Canada");
    EXPECT_FALSE(editor.UnitedStates());
    EXPECT_EQ(editor.qvlbl[107]->Caption(), "&Postal Code:");
    // No federal taxes outside the United States.
    EXPECT_EQ(editor.qvlstchk[100]->ListCount(), 0);
    editor.cmd_Click(3);
    EXPECT_EQ(Field("MyAttendant1", "country"), "Canada");
}

TEST_F(EmployeeEditor, ACountryOutsideTheTableIsKept) {
    AddRow("Anne", "annelogin", "annepass", "Atlantis", ", [state]", {"Deep"});
    frmAssistantInformationEditor editor;
    editor.InitForm("Edit", "Anne");
    EXPECT_EQ(editor.qvcbol[1]->ListIndex(), -1);
    editor.cmd_Click(3);
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Anne", "country"), "Atlantis");
    EXPECT_EQ(Field("Anne", "state"), "Deep");
}

TEST_F(EmployeeEditor, TheSessionAddLoopOpensTheEditor) {
    modEmployees::InstallForms();
    onModal([](QDialog* d) {
        static_cast<frmAssistantInformationEditor*>(d)->cmd_Click(4);
        return int(QDialog::Rejected);
    });
    modMain::Services().addAssistantsLoop(nullptr);
    EXPECT_EQ(modalDialogs, QStringList({"frmAssistantInformationEditor"}));
}

TEST_F(EmployeeEditor, MissingRowAndFailingWritesAreReported) {
    frmAssistantInformationEditor missing;
    missing.InitForm("Edit", "Nobody");
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Assistant information not found."));

    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Assistants] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Error adding attendant\r\ninformation."));
    EXPECT_EQ(editor.Response, "");
    db().Execute("DROP TRIGGER refuse");

    AddRow("Anne", "annelogin", "annepass", "United States");
    db().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Assistants] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    frmAssistantInformationEditor edit;
    edit.InitForm("Edit", "Anne");
    edit.qvtxt[104]->setText("anne@example.org");
    edit.cmd_Click(3);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Error updating attendant\r\ninformation."));
    EXPECT_EQ(edit.Response, "");
    EXPECT_EQ(Field("Anne", "email"), "");
}

TEST_F(EmployeeEditor, AnAssistantEditsTheFirstTwoPagesOfTheOwnRow) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    modMain::gstrCurrentUser = "Anne";
    frmAssistantInformationEditor editor;
    editor.InitForm("Edit", "Anne");
    EXPECT_EQ(editor.windowTitle(), "Employee File Editor");
    EXPECT_TRUE(editor.qvtxt[118]->isHidden());
    EXPECT_TRUE(editor.fra[5]->isHidden());
    editor.cmd_Click(2);
    EXPECT_EQ(editor.CurrentPage(), 1);
    EXPECT_FALSE(editor.cmd[2]->isEnabled());
    editor.cmd_Click(0);
    EXPECT_EQ(helpCalls.topics(), QStringList({"QuorvAtten.chm|AttenUsingOtherAssistantEditor.htm"}));
    editor.qvtxt[104]->setText("anne@example.org");
    editor.cmd_Click(3);
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Field("Anne", "email"), "anne@example.org");
    EXPECT_EQ(Value("Anne", "overtime_hourly_rate").toCurrency(), vb::Currency::fromCents(1500));
    EXPECT_EQ(Field("Anne", "first_name"), "First");
}

TEST_F(EmployeeEditor, ACanadianContactPrefillsTheNewAssistant) {
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.InitFromContactRecord({{"FIRST_NAME", "Marie"},
                                  {"last_name", "Roy"},
                                  {"country", "Canada"},
                                  {"state", "Quebec"},
                                  {"city", ""},
                                  {"mi", vb::Variant::null()},
                                  {"notes", "Speaks French."}});
    EXPECT_EQ(editor.qvtxt[101]->Text(), "Marie");
    EXPECT_EQ(editor.qvtxt[118]->Text(), "MyAttendant1");
    EXPECT_FALSE(editor.UnitedStates());
    EXPECT_EQ(editor.qvlbl[18]->Caption(), "Stat&e/Province:");
    EXPECT_EQ(editor.qvtxt[122]->Text(), "Quebec");
    EXPECT_TRUE(editor.qvtxtm[100]->Text().startsWith(
        "THE FOLLOWING NOTES WERE INSERTED FROM THE RECRUITMENT CONTACT RECORD"));
    EXPECT_TRUE(editor.qvtxtm[100]->Text().endsWith("\r\n\r\nSpeaks French."));
    editor.cmd_Click(3);
    EXPECT_EQ(Field("MyAttendant1", "country"), "Canada");
    EXPECT_EQ(Field("MyAttendant1", "state"), "Quebec");
}

TEST_F(EmployeeEditor, AddLoopAsksAfterEachAssistantUntilCancelled) {
    for (int i = 0; i < 3; ++i)
        onModal([](QDialog* d) {
            static_cast<frmAssistantInformationEditor*>(d)->cmd_Click(3);
            return int(QDialog::Accepted);
        });
    onModal([](QDialog* d) {
        static_cast<frmAssistantInformationEditor*>(d)->cmd_Click(4);
        return int(QDialog::Rejected);
    });
    QWidget caller;
    modProbDomainEmployees::AddAssistantsLoop(&caller);
    EXPECT_EQ(modalDialogs, QStringList(4, "frmAssistantInformationEditor"));
    EXPECT_EQ(msgBoxes.prompts().filter("Continue to add another attendant to the  \r\nprogram?").size(), 3);
    EXPECT_EQ(modProbDomainEmployees::AssistantNames("All"),
              QStringList({"MyAttendant1", "MyAttendant2", "MyAttendant3"}));

    onModal([](QDialog* d) {
        d->close();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(modProbDomainEmployees::AddAssistant(&caller), "");
}

TEST_F(EmployeeEditor, WhatsThisFollowsTheCountryAndEscCancels) {
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.show();
    editor.qvlbl[18]->FireWhatsThis();
    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].helpId, 20208);
    EXPECT_TRUE(helpCalls[0].text.startsWith("This is the two letter postal abbreviation"));
    modUI::SelectListItemByText(*editor.qvcbol[1], "Canada");
    editor.qvlbl[18]->FireWhatsThis();
    EXPECT_EQ(helpCalls.last().helpId, 27002);
    editor.qvdt[101]->FireWhatsThis();
    EXPECT_EQ(helpCalls.last().helpId, 20213);

    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(editor.Response, "Cancel");
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants]").toLong(), 0);
}

// Esc in a number box (the rates; in the United States the zip and phone
// boxes) is the editor's Cancel, as from a name box: no beep, nothing stored.
TEST_F(EmployeeEditor, EscInANumberBoxCancelsAsInAnyOtherBox) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    const QString rate = Field("Anne", "regular_hourly_rate");
    for (const int box : {117, 119, 107, 108, 110, 113, 120}) {
        SCOPED_TRACE(box);
        frmAssistantInformationEditor editor;
        editor.InitForm("Edit", "anne");
        editor.show();
        QApplication::setActiveWindow(&editor);
        // Next, clicked, to the page that shows the box.
        for (int page = 0; page < 3 && !editor.qvtxt[box]->isVisible(); ++page)
            QTest::mouseClick(editor.cmd[2], Qt::LeftButton, {}, editor.cmd[2]->rect().center());
        QLineEdit* inner = editor.qvtxt[box]->InnerBox();
        ASSERT_TRUE(inner->isVisible());
        QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_EQ(QApplication::focusWidget(), inner);
        QTest::keyClick(inner, Qt::Key_End);
        QTest::keyClicks(inner, "1");
        const int beepsBefore = beeps;
        QTest::keyClick(inner, Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(editor.Response, "Cancel");
        EXPECT_EQ(beeps, beepsBefore);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(Field("Anne", "regular_hourly_rate"), rate);
    }
}

TEST_F(EmployeeEditor, RateBoxesTakeNumbersAndShowCurrencyOnLeaving) {
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.show();
    QApplication::setActiveWindow(&editor);
    QLineEdit* rate = editor.qvtxt[117]->InnerBox();
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "10.25x");
    EXPECT_EQ(editor.qvtxt[117]->Text(), "10.25");
    EXPECT_GE(beeps, 1);
    editor.qvtxt[119]->InnerBox()->setFocus();
    EXPECT_EQ(editor.qvtxt[117]->Text(), "$10.25");

    QLineEdit* ssn = editor.qvtxt[114]->InnerBox();
    editor.cmd_Click(2);
    editor.cmd_Click(2);
    ssn->setFocus();
    QTest::keyClicks(ssn, "123456789");
    editor.qvtxt[116]->InnerBox()->setFocus();
    EXPECT_EQ(editor.qvtxt[114]->Text(), "123-45-6789");
}

TEST_F(EmployeeEditor, PayRatesTheRowCannotHoldOrBelowZeroAreRefused) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    frmAssistantInformationEditor editor;
    editor.InitForm("Edit", "Anne");
    editor.show();
    QApplication::setActiveWindow(&editor);
    // Pasted texts: the box's key filter never sees them.
    const QList<std::pair<int, QString>> refused = {
        {117, "999999999999999"}, {117, "-12.50"}, {119, "($3.00)"}, {119, "12,5"}};
    for (const auto& [box, text] : refused) {
        SCOPED_TRACE(text.toStdString());
        editor.qvtxt[117]->setText("$10.25");
        editor.qvtxt[119]->setText("$15.00");
        editor.qvtxt[box]->setText(text);
        msgBoxes.clear();
        editor.cmd_Click(3);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid")) << msgBoxes[0].prompt.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.contains(box == 117 ? "hourly pay rate" : "overtime hourly pay rate",
                                                Qt::CaseInsensitive))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(editor.Response, "");
        EXPECT_EQ(Value("Anne", "regular_hourly_rate").toCurrency(), vb::Currency::fromCents(1025));
        EXPECT_EQ(Value("Anne", "overtime_hourly_rate").toCurrency(), vb::Currency::fromCents(1500));
    }
    // The largest rate the row holds passes and is stored as typed, never as Null.
    editor.qvtxt[117]->setText("900000000000000");
    editor.qvtxt[119]->setText("0");
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    editor.cmd_Click(3);
    EXPECT_EQ(editor.Response, "OK");
    EXPECT_EQ(Value("Anne", "regular_hourly_rate").toCurrency(), vb::Currency::fromUnits(900000000000000));
    EXPECT_EQ(Value("Anne", "overtime_hourly_rate").toCurrency(), vb::Currency());
}

// The "Inactive as of" date typed over the whole box, as a person does it: the
// box ticked with the mouse, everything selected, the date typed, Tab, OK. The
// typed date is stored; a date that is none, or one before the hire date, is
// refused with its message and the row stays as it was.
TEST_F(EmployeeEditor, AnInactiveDateTypedOverTheWholeBoxIsStoredOrRefused) {
    AddRow("Anne", "annelogin", "annepass", "United States"); // hired 1/2/2024
    const auto open = [](frmAssistantInformationEditor& editor) {
        editor.InitForm("Edit", "Anne");
        editor.show();
        QApplication::setActiveWindow(&editor);
        QApplication::processEvents();
    };
    {
        frmAssistantInformationEditor editor;
        open(editor);
        ASSERT_FALSE(editor.qvdt[102]->isEnabled());
        auto* tick = editor.qvchk->findChild<QCheckBox*>();
        ASSERT_NE(tick, nullptr);
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
        ASSERT_TRUE(editor.qvchk->Value());
        ASSERT_TRUE(editor.qvdt[102]->isEnabled());
        msgBoxes.clear();
        TypeOverDateBox(editor.qvdt[102], "3/15/2026");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_NE(QApplication::focusWidget(), editor.qvdt[102]->Picker()) << "Tab leaves the box";
        editor.cmd_Click(3);
        ASSERT_FALSE(msgBoxes.empty());
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm update assistant information."))
            << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(editor.Response, "OK");
    }
    EXPECT_EQ(Field("Anne", "active"), "False");
    EXPECT_EQ(Value("Anne", "release_date").toDate().datePart(), vb::DateSerial(2026, 3, 15));

    // No date: refused as the box is left, the box keeps its date, Cancel leaves the row.
    {
        frmAssistantInformationEditor editor;
        open(editor);
        ASSERT_TRUE(editor.qvchk->Value());
        msgBoxes.clear();
        TypeOverDateBox(editor.qvdt[102], "2/30/2026");
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Invalid date.\r\n\r\nType a valid date and try again.     \r\n\r\n");
        EXPECT_EQ(QApplication::focusWidget(), editor.qvdt[102]->Picker()) << "the box keeps the focus";
        EXPECT_EQ(editor.qvdt[102]->Picker()->date(), QDate(2026, 3, 15));
        editor.cmd_Click(4);
        EXPECT_NE(editor.Response, "OK");
    }
    EXPECT_EQ(Value("Anne", "release_date").toDate().datePart(), vb::DateSerial(2026, 3, 15));

    // A date before she was hired: taken by the box, refused by OK with the box named.
    {
        frmAssistantInformationEditor editor;
        open(editor);
        msgBoxes.clear();
        TypeOverDateBox(editor.qvdt[102], "12/31/2023");
        EXPECT_TRUE(msgBoxes.empty());
        EXPECT_EQ(editor.qvdt[102]->Picker()->date(), QDate(2023, 12, 31));
        editor.cmd_Click(3);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid deactivation date selection."))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_NE(editor.Response, "OK");
    }
    EXPECT_EQ(Field("Anne", "active"), "False");
    EXPECT_EQ(Value("Anne", "release_date").toDate().datePart(), vb::DateSerial(2026, 3, 15));
}

// Every date box of the editor filled in as a person does it: the page turned
// with the mouse, a click on one of the box's parts, the date typed, Tab; the
// inactive mark ticked; OK clicked. The row holds each date typed ("90" read as
// 1990, a month's name and a day in the box's year). A day the month lacks is
// refused with the box put back, and the date it shows again is stored.
TEST_F(EmployeeEditor, EachDateBoxClickedAndTypedIsTheDateStored) {
    AddRow("Anne", "annelogin", "annepass", "United States");  // hired 1/2/2024, raised 1/2/2025
    frmAssistantInformationEditor editor;
    editor.InitForm("Edit", "Anne");
    editor.show();
    QApplication::setActiveWindow(&editor);
    QApplication::processEvents();
    const auto pageOf = [&](int box) {
        // Back to the first page, then on until the box shows.
        for (int button : {1, 1, 1, 2, 2, 2})
            if (!editor.qvdt[box]->isVisible() && editor.cmd[button]->isEnabled()) {
                QTest::mouseClick(editor.cmd[button], Qt::LeftButton, {}, editor.cmd[button]->rect().center());
                QApplication::processEvents();
            }
        return editor.qvdt[box]->isVisible();
    };
    const std::tuple<int, int, const char*> typed[] = {
        {100, 2, "4/2/90"}, {101, 1, "2/1/2024"}, {103, 0, "Jan 5"}};
    msgBoxes.clear();
    for (const auto& [box, part, text] : typed) {
        SCOPED_TRACE(box);
        ASSERT_TRUE(pageOf(box));
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(editor.qvdt[box], part, text));
    }
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    ASSERT_TRUE(pageOf(102));
    auto* tick = editor.qvchk->findChild<QCheckBox*>();
    ASSERT_NE(tick, nullptr);
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
    ASSERT_TRUE(editor.qvdt[102]->isEnabled());
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(editor.qvdt[102], 1, "3/15/26"));
    // Refused: the hire date shows 2/1/2024 again and keeps the focus.
    ASSERT_TRUE(pageOf(101));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(editor.qvdt[101], 0, "2/30/24"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid date.\r\n\r\nType a valid date and try again.     \r\n\r\n");
    EXPECT_EQ(editor.qvdt[101]->Picker()->date(), QDate(2024, 2, 1)) << "the box is put back";
    EXPECT_EQ(QApplication::focusWidget(), editor.qvdt[101]->Picker());
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(editor.cmd[3], Qt::LeftButton, {}, editor.cmd[3]->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(editor.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update assistant information."));
    EXPECT_EQ(Value("Anne", "dob").toDate().datePart(), vb::DateSerial(1990, 4, 2));
    EXPECT_EQ(Value("Anne", "hire_date").toDate().datePart(), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(Value("Anne", "last_raise").toDate().datePart(), vb::DateSerial(2025, 1, 5));
    EXPECT_EQ(Value("Anne", "release_date").toDate().datePart(), vb::DateSerial(2026, 3, 15));
    EXPECT_EQ(Field("Anne", "active"), "False");
}

// D.O.B. retyped from its first part, and the editor confirmed by OK (Yes),
// reached by Tab (its letter is also "S&oc. Sec. No.:"'s): the date typed is
// stored. With a value the box refuses, its message, and OK does not run.
// Enter and a function key, which the editor does not take, lose nothing
// before OK; No to the confirmation stores nothing. The editor has no menu.
TEST_F(EmployeeEditor, ADateRetypedIsStoredByOK) {
    AddRow("Anne", "annelogin", "annepass", "United States");
    const auto click = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        QApplication::processEvents();
    };
    const auto retype = [&](frmAssistantInformationEditor& editor, const QString& text) {
        for (int page = 0; page < 3 && !editor.qvdt[100]->isVisible(); ++page)
            editor.cmd_Click(2);
        ASSERT_TRUE(editor.qvdt[100]->isVisible());
        editor.qvdt[100]->Picker()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(editor.qvdt[100]->Picker()->currentSectionIndex(), 0);
        for (const QChar c : text)
            click(c.toLatin1());
    };
    {
        frmAssistantInformationEditor editor;
        editor.InitForm("Edit", "Anne");
        editor.show();
        QApplication::setActiveWindow(&editor);
        QApplication::processEvents();
        retype(editor, "13/2/1990");
        PressOkByTab(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !msgBoxes.empty(); }));
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Invalid date.\r\n\r\nType a valid date and try again.     \r\n\r\n");
        EXPECT_NE(editor.Response, "OK");

        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        retype(editor, "4/2/1990");
        PressOkByTab(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !msgBoxes.empty(); }));
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm update assistant information."))
            << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(editor.Response, "OK");
    }
    EXPECT_EQ(Value("Anne", "dob").toDate().datePart(), vb::DateSerial(1990, 4, 2));

    struct Way {
        const char* name;
        const char* typed;
        QDate stored;
        std::function<void()> before;  // keys between the typing and OK
        int answer;
    };
    const Way ways[] = {
        {"Enter, OK", "5/3/1991", QDate(1991, 5, 3), [&] { click(Qt::Key_Return); }, vb::vbYes},
        {"F1, OK", "6/4/1992", QDate(1992, 6, 4), [&] { click(Qt::Key_F1); }, vb::vbYes},
        {"OK, No", "7/5/1993", QDate(1992, 6, 4), [] {}, vb::vbNo},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        msgBoxes.clear();
        msgBoxes.answer(way.answer);
        frmAssistantInformationEditor editor;
        editor.InitForm("Edit", "Anne");
        editor.show();
        QApplication::setActiveWindow(&editor);
        QApplication::processEvents();
        retype(editor, way.typed);
        way.before();
        EXPECT_TRUE(editor.isVisible()) << "only OK ends the editor";
        PressOkByTab(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !msgBoxes.empty(); }));
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update assistant information."));
        EXPECT_EQ(editor.qvdt[100]->Picker()->date(), QDate::fromString(way.typed, "M/d/yyyy"));
        EXPECT_EQ(editor.Response == "OK", way.answer == vb::vbYes);
        EXPECT_EQ(Value("Anne", "dob").toDate().toQDate(), way.stored);
    }
}

// Stored values of the wrong type (a word in a rate, a date or the yes/no
// column) show as empty boxes, never as $0.00, a preset date or a clear box:
// the editor says once which boxes held them, Cancel and a refused write leave
// the words stored, OK refuses each box in use until it is filled in, and a box
// not in use (the release date of an active assistant) keeps its word.
TEST_F(EmployeeEditor, StoredValuesOfTheWrongTypeShowEmptyUntilFilledIn) {
    AddRow("Anne", "annelogin", "annepass", "United States", ", [active]", {true});
    db().Execute("UPDATE [Assistants] SET [regular_hourly_rate] = 'plenty', [hire_date] = 'someday', "
                 "[release_date] = 'never'");
    const auto stored = [&](const char* column) {
        return vb::TextOf(db().Scalar("SELECT CAST([" + QString(column) + "] AS TEXT) FROM [Assistants]"));
    };
    const auto open = [&](frmAssistantInformationEditor& editor) {
        msgBoxes.clear();
        editor.InitForm("Edit", "Anne");
        editor.show();
        QApplication::processEvents();
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        const QString said = msgBoxes[0].prompt;
        EXPECT_TRUE(said.startsWith("Unable to read assistant.")) << said.toStdString();
        EXPECT_TRUE(said.contains("    Reg. Rate/Hr.\r\n")) << said.toStdString();
        EXPECT_TRUE(said.contains("    Date Hired\r\n")) << said.toStdString();
        EXPECT_FALSE(said.contains("Release")) << "not in use for an active assistant";
        EXPECT_EQ(editor.qvtxt[117]->Text(), "");
        EXPECT_EQ(editor.qvtxt[119]->Text(), "$15.00");
        EXPECT_TRUE(editor.qvdt[101]->Value().isNull());
        EXPECT_EQ(editor.qvdt[101]->Picker()->text().trimmed(), "");
        EXPECT_EQ(editor.qvdt[103]->Value().toDate(), vb::DateSerial(2025, 1, 2));
        msgBoxes.clear();
    };
    const auto wordsKept = [&] {
        EXPECT_EQ(stored("regular_hourly_rate"), "plenty");
        EXPECT_EQ(stored("hire_date"), "someday");
        EXPECT_EQ(stored("release_date"), "never");
    };
    // Esc, then OK refused box by box, then a write the file refuses.
    {
        frmAssistantInformationEditor editor;
        open(editor);
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_EQ(editor.Response, "Cancel");
    }
    wordsKept();
    {
        frmAssistantInformationEditor editor;
        open(editor);
        editor.cmd_Click(3);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid hourly pay rate value.") ||
                    msgBoxes[0].prompt.startsWith("Invalid reg. rate/hr. selection."))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_NE(editor.Response, "OK");
        editor.qvtxt[117]->setText("$11.00");
        msgBoxes.clear();
        editor.cmd_Click(3);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid date hired selection.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(editor.Response, "");
        wordsKept();

        editor.qvdt[101]->setValue(vb::Variant(vb::DateSerial(2024, 2, 1)));
        db().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Assistants] BEGIN SELECT RAISE(ABORT, 'locked'); END");
        msgBoxes.clear();
        editor.cmd_Click(3);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Error updating attendant\r\ninformation."));
        EXPECT_EQ(editor.Response, "");
        wordsKept();
        db().Execute("DROP TRIGGER refuse");

        // The next OK stores what was filled in; the box not in use keeps its word.
        msgBoxes.clear();
        editor.cmd_Click(3);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm update assistant information."));
        EXPECT_EQ(editor.Response, "OK");
    }
    EXPECT_EQ(Value("Anne", "regular_hourly_rate").toCurrency(), vb::Currency::fromCents(1100));
    EXPECT_EQ(Value("Anne", "overtime_hourly_rate").toCurrency(), vb::Currency::fromCents(1500));
    EXPECT_EQ(Value("Anne", "hire_date").toDate().datePart(), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(stored("release_date"), "never");

    // A word in the yes/no column: the box greyed, refused until ticked or cleared.
    db().Execute("UPDATE [Assistants] SET [active] = 'perhaps'");
    {
        msgBoxes.clear();
        frmAssistantInformationEditor editor;
        editor.InitForm("Edit", "Anne");
        editor.show();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.contains("    Inactive as of\r\n")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(editor.qvchk->CheckState(), 2);
        msgBoxes.clear();
        editor.cmd_Click(3);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid inactive as of selection."))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(stored("active"), "perhaps");
        editor.qvchk->setValue(false);
        msgBoxes.clear();
        editor.cmd_Click(3);
        EXPECT_EQ(editor.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    }
    EXPECT_EQ(Field("Anne", "active"), "True");
    EXPECT_EQ(stored("release_date"), "never");
}

// Page 1's heading stands centred over the page, and the editor keeps one size from
// page to page, Next and Back alike, at both font sizes.
TEST_F(EmployeeEditor, TheHeadingIsCentredAndEveryPageHasTheEditorsOneSize) {
    const float normal = modMain::gsngFontSize;
    frmAssistantInformationEditor editor;
    editor.InitForm("New");
    editor.show();
    QApplication::processEvents();
    for (const float size : {normal, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        editor.UpdateFont();
        QCoreApplication::processEvents();
        const QSize opened = editor.size();
        const auto centredHeading = [&] {
            const QRect heading = editor.qvlbl[15]->geometry();
            EXPECT_NEAR(heading.center().x(), editor.fra[0]->contentsRect().center().x(), 1);
            EXPECT_TRUE(editor.qvlbl[15]->isVisible());
        };
        centredHeading();
        QStringList sizes;
        for (const int button : {2, 2, 2, 1, 1, 1}) {
            QTest::mouseClick(editor.cmd[button], Qt::LeftButton);
            QApplication::processEvents();
            sizes << QString("page %1: %2 x %3").arg(editor.CurrentPage() + 1).arg(editor.width()).arg(editor.height());
        }
        EXPECT_EQ(editor.CurrentPage(), 0);
        const QString same = QString(": %1 x %2").arg(opened.width()).arg(opened.height());
        for (const QString& s : sizes)
            EXPECT_TRUE(s.endsWith(same)) << s.toStdString() << " against" << same.toStdString();
        centredHeading();
    }
    modMain::gsngFontSize = normal;
    // Cancel closes it as before.
    QTest::mouseClick(editor.cmd[4], Qt::LeftButton);
    EXPECT_EQ(editor.Response, "Cancel");
}
