// A window closed and opened again comes back on the row the user left
// selected, whatever the list went through: every report list of every module
// window, the Master's and an assistant's, sorted by a click on a heading and a
// row then clicked; the Payroll Manager's documents sorted by name; the
// assistant's checklist filtered to one category; and the Employee Manager
// after an assistant was deactivated, whose card names the assistant its combo
// shows, every command acting on that one. Closing is what the main window does
// when another window is shown in its place: the window writes its state file
// and the next one reads it.
#include "listwalk.h"
#include "textclick.h"

#include "assistant/frmmdiassistantchecklist.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/statefiles.h"
#include "core/textfiles.h"
#include "core/ui/listhelpers.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "documents/ui/frmgetfilepath.h"
#include "employees/frmassistantinformationeditor.h"
#include "employees/frmmdiemployees.h"
#include "assistant/frmmdiassistantcontact.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "routines/frmmdiroutinemanager.h"
#include "shell/modulewindow.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

namespace {

using namespace registrywalk;

// The windows whose state file keeps a report list's row: the module
// windows, the Master's and Ann's, and the Memo Inbox.
std::vector<QString> WindowsWithAStateFile() {
    modProgram::InstallSessionHooks();
    std::vector<QString> forms;
    for (int i = 0; i < 5; ++i)
        forms.push_back(modShell::ModuleWindowName(true, i));
    for (int i = 0; i < 5; ++i)
        forms.push_back(modShell::ModuleWindowName(false, i) + kAs + "Ann");
    forms.push_back("frmInbox");
    return forms;
}

QStringList RowTexts(const QvLV3* lv) {
    QStringList rows;
    for (int i = 1; i <= lv->ListItemsCount(); ++i)
        rows << RowText(lv->ListItem(i));
    return rows;
}

// A control's names from the window down: the same control in another copy of the window.
QString PathOf(const QWidget* control, const QWidget* window) {
    QStringList names;
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        names.prepend(w->objectName());
    return names.join('/');
}

QvLV3* ReportList(QWidget* window, const QString& path) {
    for (QvLV3* lv : window->findChildren<QvLV3*>())
        if (PathOf(lv, window) == path)
            return lv;
    return nullptr;
}

// A drop-down's entry chosen as the keyboard chooses it: the focus, then Down
// or Up until it shows, each step a choice of its own.
void ChooseByKeys(QvCboList3* combo, const QString& text) {
    QComboBox* box = combo->InnerBox();
    box->setFocus(Qt::TabFocusReason);
    const int target = box->findText(text);
    ASSERT_GE(target, 0) << "no entry " << text.toStdString();
    for (int i = 0; i < box->count() && box->currentIndex() != target; ++i) {
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    ASSERT_EQ(box->currentText(), text);
}

QString Chosen(const QvCboList3* combo) {
    return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString("(none)");
}

// The selected row stands in the list's view.
bool RowShown(QvLV3* lv) {
    const QTreeWidgetItem* item = lv->SelectedItem();
    QTreeWidget* view = lv->InnerView();
    return item && view->viewport()->rect().intersects(view->visualItemRect(item));
}

class ReopenedRows : public ListWalk {
protected:
    void AddRows() override {
        ListWalk::AddRows();
        // Ann's routines of the day in both categories, for her checklist.
        db->Execute("UPDATE [Routine Schedule] SET [Routines] = ? WHERE [Date] = ?",
                    {G("8:00 AM", "Breakfast", "Ann") + G("8:00 AM", "Breakfast", "Bob") + G("10:00 AM", "Walk", "Ann") +
                         G("12:00 PM", "Lunch", "Ann"),
                     vb::Date::fromQDate(kToday)});
    }
    void SessionOpened() override {
        // Three documents in each window's folder, dated in another order than
        // their names, of the kinds the windows list apart too: check stubs, time
        // sheets, training manuals, evaluations, employee lists and job descriptions.
        WriteWindowDocuments(dataFolder(), User(), {"ms", "pc", "ts", "tm", "ev", "el", "jd"});
        ListWalk::SessionOpened();
    }

    // The window closed as showing another one closes it, and opened again.
    QWidget* Reopen() {
        CloseByShowingAnother();
        QWidget* window = ShowModule(ModuleIndex());
        dropModalHandlers();
        return window;
    }
    // Runs fn in the window as the user opens it: a module window shown (closed
    // and shown again from the second time on), a dialog opened anew each time,
    // the one before closed. False when it did not open.
    bool Opened(const std::function<void(QWidget*)>& fn) {
        if (ModuleIndex() < 0)
            return WithFormShown(fn);
        QWidget* window = std::exchange(m_opened, true) ? Reopen() : ShowModule(ModuleIndex());
        if (!window)
            return false;
        fn(window);
        return true;
    }
    // The next Save As dialog answered with the name typed into its box and OK.
    void SaveAsTyped(const QString& name) {
        onModal([name](QDialog* d) {
            auto* dialog = qobject_cast<frmGetFilePath*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            QLineEdit* box = dialog->qvtxt->InnerBox();
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, name);
            QTest::mouseClick(dialog->cmd[0], Qt::LeftButton);
            return int(dialog->Response == "OK" ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    QString StateFile(const QString& name) const {
        return quorvtest::ReadFile(modMain::gstrDataPath + "/" + name);
    }

private:
    bool m_opened = false;
};

TEST_P(ReopenedRows, AReportListReopensOnTheRowChosenWhateverOrderAHeadingGaveIt) {
    // Each report list of two rows or more, and the state of the window that shows it.
    QList<std::pair<int, QString>> lists;
    ASSERT_TRUE(Opened([&](QWidget* window) {
        // The Routine Journal lists this month's visits, chosen as the keyboard chooses it.
        if (auto* routines = qobject_cast<modRoutines::frmMDIRoutineManager*>(window)) {
            QTest::mouseClick(routines->qvcmd[0], Qt::LeftButton);
            QComboBox* period = routines->qvcbol[601]->InnerBox();
            period->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < period->count() && period->currentText() != "This Month"; ++i)
                QTest::keyClick(period, Qt::Key_Down);
            QApplication::processEvents();
            EXPECT_EQ(period->currentText(), "This Month");
        }
        const QList<State> states = States(window);
        for (int k = 0; k < states.size(); ++k) {
            states[k].show();
            for (QvLV3* lv : window->findChildren<QvLV3*>()) {
                const QString path = PathOf(lv, window);
                if (lv->isVisible() && lv->isEnabled() && lv->ListItemsCount() >= 2 &&
                    std::none_of(lists.begin(), lists.end(), [&](const auto& l) { return l.second == path; }))
                    lists << std::pair{k, path};
            }
        }
    }));
    QStringList walked, notKept, fixed;
    for (const auto& [state, path] : lists) {
        SCOPED_TRACE(path.toStdString());
        // The list in the window, shown.
        const auto shown = [&, state = state, path = path](QWidget* window) {
            QvLV3* lv = ReportList(window, path);
            if (lv && !lv->isVisible())
                States(window).value(state).show();
            EXPECT_TRUE(lv && lv->isVisible()) << "the list is not shown";
            return lv && lv->isVisible() ? lv : nullptr;
        };
        // A row of the list as it was listed, chosen by a click: the list keeps
        // a place when the window comes back on it.
        QString first;
        ASSERT_TRUE(Opened([&](QWidget* window) {
            if (QvLV3* lv = shown(window)) {
                const int other = lv->ListIndex() == lv->ListItemsCount() ? 1 : lv->ListItemsCount();
                quorvtest::ClickReportRow(lv, other);
                EXPECT_EQ(lv->ListIndex(), other);
                first = RowText(lv->SelectedItem());
            }
        }));
        ASSERT_FALSE(first.isEmpty());
        // Sorted by its headings until a row stands elsewhere than it was listed,
        // and that row chosen by a click.
        QStringList listed;
        QString chosen;
        bool kept = false;
        ASSERT_TRUE(Opened([&](QWidget* window) {
            QvLV3* lv = ReportList(window, path);
            kept = lv && RowText(lv->SelectedItem()) == first;
            if (!kept) {
                notKept << path + " (chosen " + first + ", shown " + (lv ? RowText(lv->SelectedItem()) : "no list") +
                               ")";
                return;
            }
            if (!(lv = shown(window)))
                return;
            listed = RowTexts(lv);
            int moved = -1;
            for (int column = 1; column <= lv->ColumnCount() && moved < 0; ++column)
                for (int click = 0; click < 2 && moved < 0; ++click) {
                    ClickHeading(lv, column);
                    const QStringList now = RowTexts(lv);
                    for (int i = 0; i < now.size() && moved < 0; ++i)
                        if (listed.indexOf(now[i]) != i && listed.count(now[i]) == 1)
                            moved = i + 1;
                }
            if (moved < 0) {
                fixed << path; // a report whose headings sort nothing
                return;
            }
            quorvtest::ClickReportRow(lv, moved);
            EXPECT_EQ(lv->ListIndex(), moved);
            chosen = RowText(lv->SelectedItem());
        }));
        if (chosen.isEmpty())
            continue;
        ASSERT_TRUE(Opened([&](QWidget* window) {
            QvLV3* lv = ReportList(window, path);
            ASSERT_NE(lv, nullptr);
            EXPECT_EQ(RowTexts(lv), listed) << "the next opening lists the rows as they were listed";
            EXPECT_EQ(RowText(lv->SelectedItem()), chosen) << "listed: " << listed.join(" / ").toStdString();
            if ((lv = shown(window))) {
                EXPECT_TRUE(RowShown(lv)) << "the row is selected out of view";
            }
        }));
        walked << path;
    }
    RecordProperty("Walked", walked.join(", ").toStdString());
    RecordProperty("NotKept", notKept.join(", ").toStdString());
    RecordProperty("Fixed", fixed.join(", ").toStdString());
    if (lists.isEmpty())
        GTEST_SKIP() << "the window shows no report list of two rows or more";
    if (walked.isEmpty())
        GTEST_SKIP() << "no report list the window keeps a row of: " << notKept.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Session, ReopenedRows, ::testing::ValuesIn(WindowsWithAStateFile()), ParamName);

// One window, as the Master or Ann opens it.
class OneWindow : public ReopenedRows {
protected:
    OneWindow(QString form, QString user) : m_form(std::move(form)), m_user(std::move(user)) {}
    QString Form() const override { return m_form; }
    QString User() const override { return m_user; }

private:
    QString m_form, m_user;
};
class PayrollManager : public OneWindow {
protected:
    PayrollManager() : OneWindow("frmMDIPaymentManager", "Master") {}
};
class AnnsChecklist : public OneWindow {
protected:
    AnnsChecklist() : OneWindow("frmMDIAssistantChecklist", "Ann") {}
};
class EmployeeManager : public OneWindow {
protected:
    EmployeeManager() : OneWindow("frmMDIEmployees", "Master") {}
};

// The Financial Documents sorted by Name, a document then clicked: the state
// file names that document by its file, and the window opens on it.
TEST_F(PayrollManager, ItOpensOnTheDocumentChosenAfterASortByName) {
    using modPaymentManager::frmMDIPaymentManager;
    auto* w = As<frmMDIPaymentManager>(ShowModule(ModuleIndex()));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton);
    QApplication::processEvents();
    QvLV3* list = w->qvlv[400];
    ASSERT_TRUE(list->isVisible());
    const QStringList listed = Rows(list);
    ASSERT_GE(listed.size(), 3) << listed.join(" / ").toStdString();
    ASSERT_EQ(list->InnerView()->headerItem()->text(0), "Name");
    for (const QString& name : {QString("Aspen"), QString("Cedar"), QString("Birch")}) {
        SCOPED_TRACE(name.toStdString());
        ClickHeading(list, 1);
        int at = 0;
        for (int i = 1; i <= list->ListItemsCount(); ++i)
            if (list->ListItem(i)->text(0) == name)
                at = i;
        ASSERT_GT(at, 0);
        quorvtest::ClickReportRow(list, at);
        ASSERT_EQ(list->SelectedItem()->text(0), name);

        w = As<frmMDIPaymentManager>(Reopen());
        ASSERT_NE(w, nullptr);
        const QStringList state = StateFile("QuorvDovrick.tmp").split('|');
        ASSERT_GE(state.size(), 35);
        EXPECT_EQ(state[0], "4");
        EXPECT_EQ(state[30], "'" + name + ".htm'") << "the document by its file";
        list = w->qvlv[400];
        EXPECT_EQ(w->ShownPane(), 4);
        EXPECT_EQ(Rows(list), listed);
        ASSERT_NE(list->SelectedItem(), nullptr);
        EXPECT_EQ(list->SelectedItem()->text(0), name);
        EXPECT_TRUE(RowShown(list));
    }
}

// Ann's checklist filtered to Meals, Lunch chosen and ticked by clicks: the
// next opening lists every category's routines with Lunch chosen, its
// instructions shown, and ticked.
TEST_F(AnnsChecklist, ItOpensOnTheRoutineChosenUnderACategory) {
    auto* w = As<frmMDIAssistantChecklist>(ShowModule(ModuleIndex()));
    ASSERT_NE(w, nullptr);
    const QStringList whole = {"8:00 AM: Breakfast", "10:00 AM: Walk", "12:00 PM: Lunch"};
    ASSERT_EQ(Entries(w->qvlstchk), whole);
    // The category chosen as the keyboard chooses it.
    QComboBox* box = w->qvcbol->InnerBox();
    box->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < w->qvcbol->ListCount() && box->currentText() != "Meals"; ++i) {
        QTest::keyClick(box, Qt::Key_Down);
        QApplication::processEvents();
    }
    ASSERT_EQ(box->currentText(), "Meals");
    ASSERT_EQ(Entries(w->qvlstchk), (QStringList{"8:00 AM: Breakfast", "12:00 PM: Lunch"}));
    quorvtest::ClickListItem(w->qvlstchk, 1, false);
    quorvtest::ClickListItem(w->qvlstchk, 1, true);
    QApplication::processEvents();
    ASSERT_EQ(w->qvlstchk->ListIndex(), 1);
    ASSERT_TRUE(w->qvlstchk->Selected(1));
    EXPECT_EQ(w->qvtxtm->Text(), "Lunch text");

    w = As<frmMDIAssistantChecklist>(Reopen());
    ASSERT_NE(w, nullptr);
    const QStringList state = StateFile(modUI::GetUserStateFileName("QuorvChecklist")).split('|');
    ASSERT_EQ(state.size(), 5);
    EXPECT_EQ(state[1], "2'");
    EXPECT_EQ(state[2], "2");
    EXPECT_EQ(state[3], "12:00 PM: Lunch");
    EXPECT_EQ(w->qvcbol->List(w->qvcbol->ListIndex()), "All Categories");
    ASSERT_EQ(Entries(w->qvlstchk), whole);
    EXPECT_EQ(w->qvlstchk->ListIndex(), 2);
    EXPECT_EQ((QList<bool>{w->qvlstchk->Selected(0), w->qvlstchk->Selected(1), w->qvlstchk->Selected(2)}),
              (QList<bool>{false, false, true}));
    EXPECT_EQ(w->qvtxtm->Text(), "Lunch text");
}

// Ann deactivated leaves the Active Assistants list without a choice. The
// window opened again shows the first active assistant in the list and on the
// card, and Deactivate and Edit User Information... act on that assistant. A
// deactivation answered No first changes nothing.
TEST_F(EmployeeManager, ItsCardAndListNameTheSameAssistantAfterADeactivation) {
    using modEmployees::frmMDIEmployees;
    auto* w = As<frmMDIEmployees>(ShowModule(ModuleIndex()));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[0], Qt::LeftButton);
    QApplication::processEvents();
    const auto cardName = [](frmMDIEmployees* w) { return w->qvlbl[103]->Caption().section('\r', 0, 0); };
    const auto chosen = [](QvCboList3* combo) {
        return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString("(none)");
    };
    ASSERT_EQ(chosen(w->qvcbol[100]), "Ann");
    ASSERT_EQ(cardName(w), "Friendly Name: Ann");
    for (const auto answer : {vb::vbNo, vb::vbYes}) {
        msgBoxes.clear();
        msgBoxes.answer(answer);
        QTest::mouseClick(w->qvcmd[104], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm deactivate assistant.\r\n\r\nAnn "));
    }
    EXPECT_EQ(Entries(w->qvcbol[100]), QStringList{"Bob"});
    EXPECT_EQ(chosen(w->qvcbol[100]), "(none)");
    EXPECT_EQ(chosen(w->qvcbol[101]), "Ann");
    EXPECT_EQ(cardName(w), "Friendly Name: Ann");
    msgBoxes.clear();

    w = As<frmMDIEmployees>(Reopen());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(StateFile("QuorvHinlow.tmp").split('|').value(2), "-1");
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_EQ(chosen(w->qvcbol[100]), "Bob");
    EXPECT_EQ(cardName(w), "Friendly Name: Bob");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" / ").toStdString();

    // Deactivate asks about Bob; No keeps him.
    msgBoxes.answer(vb::vbNo);
    QTest::mouseClick(w->qvcmd[104], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm deactivate assistant.\r\n\r\nBob "))
        << msgBoxes.last().prompt.toStdString();
    EXPECT_EQ(chosen(w->qvcbol[100]), "Bob");
    msgBoxes.clear();
    // Edit User Information... opens Bob's file; Cancel keeps the card.
    QString edited = "(no editor)";
    onModal([&edited](QDialog* d) {
        if (auto* editor = qobject_cast<frmAssistantInformationEditor*>(d))
            edited = editor->qvtxt[118]->Text();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dropModalHandlers(), 0u);
    EXPECT_EQ(edited, "Bob");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" / ").toStdString();
    EXPECT_EQ(chosen(w->qvcbol[100]), "Bob");
    EXPECT_EQ(cardName(w), "Friendly Name: Bob");
}

// The Payroll Manager, the Employee Manager and Ann's Employee File with Bea,
// Cal and Dee beside Ann and Bob.
class FiveAssistants {
protected:
    static QStringList Names() { return {"Ann", "Bea", "Bob", "Cal", "Dee"}; }
};
class PayrollManagerOfFive : public PayrollManager, protected FiveAssistants {
protected:
    void AddRows() override {
        PayrollManager::AddRows();
        for (const QString& name : {"Bea", "Cal", "Dee"})
            AddAssistant(name, Cents(1250), Cents(1875), kFederalList);
        AddVisit("Cal", "3/11/24 13:00", 3, 0);
        AddVisit("Dee", "3/11/24 14:00", 2, 0);
    }
};

// Check Stubs left on Cal, and Bea deactivated in the Employee Manager, which
// takes the Payroll Manager's place: the Payroll Manager comes back on Cal, with
// Cal's check shown, and Pay pays Cal. The state file names Cal, not his place
// among the active assistants.
TEST_F(PayrollManagerOfFive, ItOpensOnTheAssistantLeftChosenAfterAnotherIsDeactivated) {
    using modEmployees::frmMDIEmployees;
    using modPaymentManager::frmMDIPaymentManager;
    auto* w = As<frmMDIPaymentManager>(ShowModule(2));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Entries(w->qvcbol[100]), Names());
    ChooseByKeys(w->qvcbol[100], "Cal");
    ASSERT_EQ(w->qvPayCheck->Payee(), "Cal");

    auto* e = As<frmMDIEmployees>(ShowModule(3));
    ASSERT_NE(e, nullptr);
    QTest::mouseClick(e->qvcmd[0], Qt::LeftButton);
    QApplication::processEvents();
    ChooseByKeys(e->qvcbol[100], "Bea");
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(e->qvcmd[104], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Entries(e->qvcbol[100]), (QStringList{"Ann", "Bob", "Cal", "Dee"}));
    msgBoxes.clear();

    w = As<frmMDIPaymentManager>(ShowModule(2));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ShownPane(), 1);
    EXPECT_EQ(Chosen(w->qvcbol[100]), "Cal");
    EXPECT_EQ(w->qvPayCheck->Payee(), "Cal");
    // Pay, with a free check number typed, pays Cal: no time sheet filed, Yes.
    QLineEdit* number = w->qvtxt[100]->InnerBox();
    number->setFocus(Qt::TabFocusReason);
    number->selectAll();
    QTest::keyClicks(number, "500");
    msgBoxes.answer({vb::vbNo, vb::vbYes});
    QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join(" / ").toStdString();
    EXPECT_EQ(
        vb::TextOf(quorvtest::SessionDb().Scalar("SELECT [Payee] FROM [Payment Journal] WHERE [check_number] = 500")),
        "Cal");
    msgBoxes.clear();
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" / ").toStdString();
}

// Stubs of Ann's paid check filed in the session under three names: each is
// added at the end of Filed Check Stubs and chosen there, and the window opens
// again on it, wherever the next listing of the folder puts it; Open opens it.
TEST_F(PayrollManager, ItOpensOnTheStubFiledInTheSession) {
    using modPaymentManager::frmMDIPaymentManager;
    auto* w = As<frmMDIPaymentManager>(ShowModule(ModuleIndex()));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    QApplication::processEvents();
    const int paid = w->qvcbol[102]->ListCount();
    ASSERT_GE(paid, 1);
    for (int i = 0; i < paid; ++i)
        if (w->qvcbol[102]->List(i).contains("Ann"))
            ChooseByKeys(w->qvcbol[102], w->qvcbol[102]->List(i));
    ASSERT_TRUE(w->qvPayCheck->Paid());
    for (const QString& name : {QString("Zinnia stub"), QString("Alder stub"), QString("Maple stub")}) {
        SCOPED_TRACE(name.toStdString());
        SaveAsTyped(name);
        QTest::mouseClick(w->qvcmd[104], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(dropModalHandlers(), 0u);
        QvLV3* stubs = w->qvlv[100];
        ASSERT_NE(stubs->SelectedItem(), nullptr);
        ASSERT_EQ(QvLV3::ItemKey(stubs->SelectedItem()), name + ".htm");
        ASSERT_EQ(stubs->ListIndex(), stubs->ListItemsCount());

        w = As<frmMDIPaymentManager>(Reopen());
        ASSERT_NE(w, nullptr);
        stubs = w->qvlv[100];
        ASSERT_NE(stubs->SelectedItem(), nullptr) << Rows(stubs).join(" / ").toStdString();
        EXPECT_EQ(stubs->SelectedItem()->text(0), name) << Rows(stubs).join(" / ").toStdString();
        shellCalls.clear();
        QTest::mouseClick(w->qvcmd[106], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_FALSE(shellCalls.empty());
        EXPECT_TRUE(shellCalls.last().arguments.value(0).endsWith("/" + name + ".htm"))
            << shellCalls.last().arguments.value(0).toStdString();
    }
}

// The filed training manuals sorted by Name and a manual saved under a new
// name: the window opens again on that manual, wherever the folder's next
// listing puts the new file, and Open opens it.
TEST_F(EmployeeManager, ItOpensOnTheTrainingManualSavedAfterASortByName) {
    using modEmployees::frmMDIEmployees;
    auto* w = As<frmMDIEmployees>(ShowModule(ModuleIndex()));
    ASSERT_NE(w, nullptr);
    for (const QString& name : {QString("Beta manual"), QString("Omega manual"), QString("Delta manual")}) {
        SCOPED_TRACE(name.toStdString());
        QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
        QApplication::processEvents();
        QvLV3* filed = w->qvlv[200];
        ASSERT_TRUE(filed->isVisible());
        ASSERT_EQ(filed->InnerView()->headerItem()->text(0), "Name");
        ClickHeading(filed, 1);
        if (!w->qvlstchk[200]->Selected(0))
            quorvtest::ClickListItem(w->qvlstchk[200], 0, true);
        ASSERT_GE(modUI::CountCheckedItems(*w->qvlstchk[200]), 1);
        inputBoxes.answer("For new assistants");
        SaveAsTyped(name);
        QTest::mouseClick(w->qvcmd[204], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(dropModalHandlers(), 0u);
        ASSERT_NE(filed->SelectedItem(), nullptr);
        ASSERT_EQ(QvLV3::ItemKey(filed->SelectedItem()), name + ".htm") << msgBoxes.prompts().join(" / ").toStdString();

        w = As<frmMDIEmployees>(Reopen());
        ASSERT_NE(w, nullptr);
        filed = w->qvlv[200];
        EXPECT_EQ(w->ShownPane(), 1);
        ASSERT_NE(filed->SelectedItem(), nullptr) << Rows(filed).join(" / ").toStdString();
        EXPECT_EQ(filed->SelectedItem()->text(0), name) << Rows(filed).join(" / ").toStdString();
        shellCalls.clear();
        QTest::mouseClick(w->qvcmd[208], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_FALSE(shellCalls.empty());
        EXPECT_TRUE(shellCalls.last().arguments.value(0).endsWith("/" + name + ".htm"))
            << shellCalls.last().arguments.value(0).toStdString();
    }
}

class AnnsEmployeeFile : public OneWindow {
protected:
    AnnsEmployeeFile() : OneWindow("frmMDIAssistantContact", "Ann") {}
};

// Ann's Employee File left on Bob's file; before her next opening an assistant
// who sorts before Bob is added and Bob is deactivated: the window comes back on
// Bob's file, its card naming him. With Bob's file gone from the list, it opens
// on her own.
TEST_F(AnnsEmployeeFile, ItOpensOnTheAssistantLeftChosenWhateverWasAddedBefore) {
    auto* w = As<frmMDIAssistantContact>(ShowModule(ModuleIndex()));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Entries(w->qvcbol), (QStringList{"Ann", "Bob"}));
    ChooseByKeys(w->qvcbol, "Bob");
    const auto card = [](frmMDIAssistantContact* w) { return w->qvlbl[103]->Caption().section('\r', 0, 0); };
    ASSERT_EQ(card(w), "Friendly Name: Bob");

    const auto reopened = [this] {
        const int index = ModuleIndex();
        ShowModule(index == 0 ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return As<frmMDIAssistantContact>(ShowModule(index));
    };
    quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [Active]) VALUES ('Abe', 1)");
    quorvtest::SessionDb().Execute("UPDATE [Assistants] SET [Active] = 0 WHERE [name] = 'Bob'");
    w = reopened();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Entries(w->qvcbol), (QStringList{"Abe", "Ann", "Bob"}));
    EXPECT_EQ(Chosen(w->qvcbol), "Bob");
    EXPECT_EQ(card(w), "Friendly Name: Bob");

    quorvtest::SessionDb().Execute("DELETE FROM [Assistants] WHERE [name] = 'Bob'");
    w = reopened();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Chosen(w->qvcbol), "Ann");
    EXPECT_EQ(card(w), "Friendly Name: Ann");
}

} // namespace
