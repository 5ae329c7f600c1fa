// The Payroll Manager's context menus, list keys, filed documents and pages.
#include "payroll/manager/paymentmanagerfixture.h"

#include "controls/tabkeys.h"
#include "core/ui/listhelpers.h"
#include "model/payroll/wagestatement.h"
#include "support/rightclick.h"
#include "support/testsupport.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>

using namespace modPaymentManager;

namespace {
class PaymentManagerMenus : public PaymentManagerFixture {
protected:
    // A filed check stub of Ann's in the Financial folder.
    void FileStub(const QString& name) {
        aoPayCheck check;
        check.setPayee("Ann");
        const QString page = modProbDomainFinancial::BuildWageStatementHtml("pc", "Ann", "1/10/24", check);
        ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/Financial/" + name, page));
    }
    static QStringList Keys(QvLV3* list) {
        QStringList keys;
        for (int i = 1; i <= list->ListItemsCount(); ++i)
            keys << QvLV3::ItemKey(list->ListItem(i));
        return keys;
    }
};
} // namespace

TEST_F(PaymentManagerMenus, RightButtonOnAListOpensItsTabMenu) {
    frmMDIPaymentManager* w = Open();
    w->show();
    struct Case {
        int tab, list;
        const char* title;
    } cases[] = {{0, 300, "Time Sheet"}, {2, 501, "Journal"}, {3, 200, "Financial Statement"}};
    for (const Case& c : cases) {
        w->qvcmd_click(c.tab);
        w->qvlv_MouseUp(c.list, 1, 10, 10);  // the left button only picks the What's This control
        EXPECT_EQ(w->WhatsThisTarget.data(), w->qvlv[c.list]);
        w->qvlv_MouseUp(c.list, 2, 10, 10);
        ASSERT_FALSE(popups.calls.empty());
        EXPECT_EQ(popups.calls.back().title, c.title);
    }
    EXPECT_EQ(popups.calls.size(), 3u);
    // The journal's Details item follows its button; the page items stay on.
    EXPECT_FALSE(w->mnuJournal[500]->isEnabled());
    EXPECT_TRUE(w->mnuJournal[502]->isEnabled());
    EXPECT_TRUE(w->mnuJournal[505]->isVisible());
    // A right click on the pay check opens "Paycheck".
    w->qvcmd_click(1);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w->qvPayCheck, &release);
    EXPECT_EQ(popups.calls.back().title, "Paycheck");
    EXPECT_EQ(w->WhatsThisTarget.data(), w->qvPayCheck);
}

// A real right-button press and release on a tab's list, label, picker or pay check pops
// the tab's own menu, with What's This for that control, and no other menu.
TEST_F(PaymentManagerMenus, ARealRightClickPopsOnlyTheTabsMenu) {
    frmMDIPaymentManager* w = Open();
    w->show();
    QApplication::processEvents();
    struct Case {
        int tab;
        QWidget* control;
        const char* title;
    };
    const Case cases[] = {
        {0, w->qvlv[300], "Time Sheet"},  {0, w->qvlv[301], "Time Sheet"},
        {0, w->qvlbl[302], "Time Sheet"}, {1, w->qvlv[100], "Paycheck"},
        {1, w->qvdt[100], "Paycheck"},    {1, w->qvlbl[101], "Paycheck"},
        {1, w->qvPayCheck, "Paycheck"},   {2, w->qvlv[501], "Journal"},
        {2, w->qvdt[500], "Journal"},     {3, w->qvlv[200], "Financial Statement"},
        {3, w->qvdt[201], "Financial Statement"}, {4, w->qvlv[400], "Documents"},
        {4, w->qvlst, "Documents"},       {4, w->qvdt[400], "Documents"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.control);
        SCOPED_TRACE(c.control->objectName().toStdString());
        w->qvcmd_click(c.tab);
        QApplication::processEvents();
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, c.control);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title, c.title);
        EXPECT_TRUE(menu->items.contains("What's This?"));
        EXPECT_EQ(w->WhatsThisTarget.data(), c.control);
    }
}

// A right click on any part of the pay check (a caption, either list or its
// headings, the surface) pops "Paycheck" once: closed by Esc, by an item whose box
// is answered or by one whose dialog is cancelled, it does not pop again, and the
// next right click pops it once more.
TEST_F(PaymentManagerMenus, ARightClickOnAnyPartOfThePayCheckPopsItsMenuOnce) {
    frmMDIPaymentManager* w = OpenActiveOnPane(1);
    ASSERT_TRUE(w);
    aoPayCheck* check = w->qvPayCheck;
    ASSERT_FALSE(check->Paid());
    struct Part {
        const char* name;
        QWidget* widget;
        QPoint at;
    };
    const QList<Part> parts = {
        {"employer", check->lbl(0), QPoint(4, 4)},
        {"Earnings heading", check->lbl(6), QPoint(4, 4)},
        {"net pay", check->lbl(8), QPoint(4, 4)},
        {"earnings row", check->lv(0)->viewport(), QPoint(4, 4)},
        {"earnings headings", check->lv(0)->header()->viewport(), QPoint(4, 4)},
        {"deductions", check->lv(1)->viewport(), QPoint(4, 4)},
        {"surface", check, QPoint(check->width() - 3, check->hline(0)->y() + 3)},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, part.widget);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title, "Paycheck");
    }
    // Changes of mind: Esc (above), a posting refused for want of a check number
    // with its box answered, the supplemental payment's dialog cancelled; then the
    // menu once more.
    const auto rightClick = [&] { return quorvtest::RightClick(popups, check->lbl(0), QPoint(4, 4)).count(); };
    w->qvtxt[100]->setText("");
    msgBoxes.clear();
    popups.choose("Post Payment");
    EXPECT_EQ(rightClick(), 1u);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid check number")) << msgBoxes[0].prompt.toStdString();
    int dialogs = 0;
    onModal([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    popups.choose("Add Supplemental Payment...");
    EXPECT_EQ(rightClick(), 1u);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(rightClick(), 1u);
    EXPECT_EQ(dropModalHandlers(), 0u);
}

// Tab from the control before the pay check lands on its earnings list: Down moves
// the row there, Right goes to the deductions, where End brings the last one into
// sight, Left goes back, and Tab and Shift+Tab go on past the check either way.
TEST_F(PaymentManagerMenus, TabReachesThePayChecksListsWhereTheArrowsMove) {
    frmMDIPaymentManager* w = OpenActiveOnPane(1);
    ASSERT_TRUE(w);
    aoPayCheck* check = w->qvPayCheck;
    QTreeWidget* earnings = check->lv(0);
    QTreeWidget* deductions = check->lv(1);
    ASSERT_GE(earnings->topLevelItemCount(), 1);
    ASSERT_GE(deductions->topLevelItemCount(), 2);
    const QList<QWidget*> stops = modControls::TabStops(modControls::TabScope(check));
    const qsizetype at = stops.indexOf(check);
    ASSERT_GT(at, 0);
    QWidget* before = stops[at - 1];
    QWidget* after = stops[(at + 1) % stops.size()];
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    modControls::FocusTaker(before)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(press(Qt::Key_Tab), earnings);
    EXPECT_EQ(earnings->indexOfTopLevelItem(earnings->currentItem()), 0);
    if (earnings->topLevelItemCount() > 1) {
        press(Qt::Key_Down);
        EXPECT_EQ(earnings->indexOfTopLevelItem(earnings->currentItem()), 1);
    }
    ASSERT_EQ(press(Qt::Key_Right), deductions);
    press(Qt::Key_End);
    const int last = deductions->topLevelItemCount() - 1;
    EXPECT_EQ(deductions->indexOfTopLevelItem(deductions->currentItem()), last);
    const QRect row = deductions->visualItemRect(deductions->topLevelItem(last));
    EXPECT_TRUE(row.top() >= 0 && row.bottom() < deductions->viewport()->height());
    EXPECT_EQ(press(Qt::Key_Left), earnings);
    EXPECT_TRUE(after->isAncestorOf(press(Qt::Key_Tab)) || QApplication::focusWidget() == after);
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), earnings);
    ASSERT_EQ(press(Qt::Key_Right), deductions);
    QWidget* back = press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(back == before || before->isAncestorOf(back));
}

// Where a right click pops the tab's menu, from the release: 30 twips right and
// down on a button, label, picker, list or the folder list, 60 on an option, and
// 30 more for the Journal's and Statements' period pickers and the filed stubs and
// time sheets lists, which sit in a frame of their own.
TEST_F(PaymentManagerMenus, TabMenusPopAtTheirOffsetFromTheRelease) {
    frmMDIPaymentManager* w = Open();
    w->show();
    QApplication::processEvents();
    // The documents' month picker takes part in the search by type and date.
    const auto show = [w](const quorvtest::MenuOffsetCase& c) {
        w->qvcmd_click(c.pane);
        if (c.pane == 4)
            w->qvopt[401]->setValue(true);
    };
    quorvtest::ExpectMenuOffsets(popups, show,
                                 {{0, w->qvlv[300], 30},  {0, w->qvlv[301], 60},  {0, w->qvlbl[300], 30},
                                  {1, w->qvlv[100], 60},  {1, w->qvdt[100], 30},  {1, w->qvdt[101], 30},
                                  {1, w->qvlbl[101], 30}, {2, w->qvcmd[500], 30}, {2, w->qvlbl[500], 30},
                                  {2, w->qvdt[500], 60},  {2, w->qvdt[501], 60},  {2, w->qvlv[501], 30},
                                  {3, w->qvdt[200], 60},  {3, w->qvdt[201], 60},  {3, w->qvlbl[200], 30},
                                  {3, w->qvlv[200], 30},  {4, w->qvlst, 30},
                                  {4, w->qvopt[400], 60}, {4, w->qvopt[402], 60}, {4, w->qvdt[400], 30},
                                  {4, w->qvlbl[501], 30}, {4, w->qvlv[400], 30}});
}

TEST_F(PaymentManagerMenus, DeleteInTheTimeSheetActsWhateverItsButton) {
    frmMDIPaymentManager* w = Open();
    w->show();
    w->qvcmd[307]->setEnabled(false);
    w->qvlv[300]->setListIndex(1);
    msgBoxes.answer(vb::vbNo);
    w->qvlv_KeyUp(300, 46);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 3);
}

TEST_F(PaymentManagerMenus, DeletedStubsLeaveTheOtherListOnlyOnceGone) {
    FileStub("Stub1.htm");
    FileStub("Stub2.htm");
    frmMDIPaymentManager* w = Open();
    w->show();
    ASSERT_EQ(Keys(w->qvlv[100]).size(), 2);
    ASSERT_EQ(Keys(w->qvlv[400]).size(), 2);
    w->qvcmd_click(1);
    // No: the file and both rows stay.
    w->qvlv[100]->setListIndex(1);
    const QString first = QvLV3::ItemKey(w->qvlv[100]->ListItem(1));
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(108);
    EXPECT_EQ(Keys(w->qvlv[100]).size(), 2);
    EXPECT_EQ(Keys(w->qvlv[400]).size(), 2);
    // Yes: gone from the disk and from both lists.
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(108);
    EXPECT_FALSE(quorvtest::FileExists(dataFolder() + "/Financial/" + first));
    EXPECT_FALSE(Keys(w->qvlv[100]).contains(first));
    EXPECT_FALSE(Keys(w->qvlv[400]).contains(first));
    // From the documents tab the filed list loses it too.
    w->qvcmd_click(4);
    w->qvlv[400]->setListIndex(1);
    const QString second = QvLV3::ItemKey(w->qvlv[400]->ListItem(1));
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(405);
    EXPECT_TRUE(Keys(w->qvlv[100]).isEmpty());
    EXPECT_TRUE(Keys(w->qvlv[400]).isEmpty());
    EXPECT_FALSE(w->qvcmd[106]->isEnabled());
    // Nothing selected: the invalid-selection warning, nothing opened.
    w->qvcmd_click(1);
    msgBoxes.clear();
    w->qvcmd_click(106);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid document selection."));
    EXPECT_TRUE(shellCalls.empty());
}

TEST_F(PaymentManagerMenus, EmptySearchTextIsRefusedWhileShown) {
    frmMDIPaymentManager* w = Open();
    w->show();
    w->qvcmd_click(4);
    w->documents->SetMode(QvDocumentsPane::ByText);
    w->qvcmd_click(401);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid search string.\r\n\r\nType a search string and try again.   \r\n\r\n");
}

TEST_F(PaymentManagerMenus, OpeningTwoStubsLeavesTheSecond) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    w->qvcmd_click(103);
    w->qvcbol[100]->setListIndex(1);  // Bob
    w->qvcmd_click(103);
    const QString page = quorvtest::ReadFile(dataFolder() + "/Financial/CheckStub.htm");
    EXPECT_TRUE(page.contains("Employee: Bob"));
    EXPECT_FALSE(page.contains("Employee: Ann"));
    EXPECT_TRUE(page.contains("<h1>WAGE STATEMENT</h1>"));
    EXPECT_EQ(shellCalls.size(), 2u);
}

// The written stub shows the last four digits of a US number only; the check shown,
// the journal row and the Canadian assistant's "ID: " line keep theirs whole.
TEST_F(PaymentManagerMenus, WrittenStubMasksTheSocialSecurityNumber) {
    AddAssistant("Cleo", Cents(1500), Cents(2250), kFederalList, "Canada");
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    w->qvtxt[100]->setText("101");
    modUI::SelectListItemByText(*w->qvcbol[101], "All Unpaid");
    w->qvcmd_click(102);
    ASSERT_TRUE(w->qvPayCheck->Paid()) << msgBoxes.prompts().join("\n").toStdString();
    w->qvcmd_click(103);
    const QString page = quorvtest::ReadFile(dataFolder() + "/Financial/CheckStub.htm");
    EXPECT_TRUE(page.contains("<br>XXX-XX-6789</td>")) << page.toStdString();
    EXPECT_FALSE(page.contains("123-45-6789"));
    EXPECT_TRUE(w->qvPayCheck->EmployeeInfo().endsWith("\r\n123-45-6789"));
    EXPECT_TRUE(db->Scalar("SELECT employee_info FROM [Payment Journal]").toString().endsWith("\r\n123-45-6789"));

    w->qvcbol[100]->setListIndex(2); // Cleo
    w->qvcmd_click(103);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Financial/CheckStub.htm").contains("<br>ID: 123-45-6789</td>"));
}

TEST_F(PaymentManagerMenus, StatementResetAndTypesAnew) {
    frmMDIPaymentManager* w = Open();
    w->qvcbol[202]->setListIndex(1);
    w->qvcmd_click(201);
    EXPECT_EQ(w->qvcbol[200]->ListIndex(), 0);
    EXPECT_EQ(Chosen(w->qvcbol[202]), "All Assistants");
    EXPECT_EQ(Text(w->qvdt[200]), Text(w->qvdt[201]));
    EXPECT_EQ(w->StatementSearchParams, Chosen(w->qvcbol[200]) + "|All Assistants|" + Text(w->qvdt[200]) + "|" +
                                            Text(w->qvdt[201]) + "|");
    // The types made anew keep the type chosen.
    ASSERT_GT(w->qvcbol[200]->ListCount(), 2);
    w->qvcbol[200]->setListIndex(1);
    const QString type = Chosen(w->qvcbol[200]);
    w->UpdateFinancialStatements();
    EXPECT_EQ(Chosen(w->qvcbol[200]), type);
    EXPECT_TRUE(w->StatementSearchParams.startsWith(type + "|"));
}

// Blank lines, separators and headings of the type list are no statements:
// choosing one keeps the statement shown and its type chosen.
TEST_F(PaymentManagerMenus, ASeparatorChosenInTheTypeListChangesNothing) {
    frmMDIPaymentManager* w = Open();
    QvCboList3* types = w->qvcbol[200];
    types->setListIndex(1);
    const QString type = Chosen(types);
    ASSERT_FALSE(type.trimmed().isEmpty());
    const QString params = w->StatementSearchParams;
    const int rows = w->qvlv[200]->ListItemsCount();
    ASSERT_GT(rows, 0);
    int tried = 0;
    for (int i = 0; i < types->ListCount(); ++i) {
        const QString entry = types->List(i);
        if (!entry.trimmed().isEmpty() && !entry.startsWith("---") && entry != "Tax Forms" && entry != "Federal Taxes")
            continue;
        SCOPED_TRACE(("entry \"" + entry + "\"").toStdString());
        ++tried;
        types->setListIndex(i);
        EXPECT_EQ(Chosen(types), type);
        EXPECT_EQ(w->StatementSearchParams, params);
        EXPECT_EQ(w->qvlv[200]->ListItemsCount(), rows);
    }
    EXPECT_GE(tried, 4);
    // The next real choice builds its statement.
    types->setListIndex(0);
    EXPECT_TRUE(w->StatementSearchParams.startsWith(types->List(0) + "|"));
}

// Down and Up in the closed type list pass over its blank, separator and heading
// lines to the next type that way, each building its statement; past the last
// type either way the choice stays. A separator picked from the open list still
// changes nothing, and Esc on the open list leaves the choice too.
TEST_F(PaymentManagerMenus, TheArrowKeysStepOverSeparatorsToTheNextType) {
    frmMDIPaymentManager* w = OpenActiveOnPane(3);
    ASSERT_NE(w, nullptr);
    QvCboList3* types = w->qvcbol[200];
    types->setListIndex(0);
    types->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(types->InnerBox()->hasFocus());
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, m);
        QApplication::processEvents();
    };
    const QStringList expected = {"Summary", "Detailed", "Form 1040 Schedule H", "Form 940EZ", "Form 940", "Form 941",
                                  "Soc. Sec.", "Medicare", "FIT", "FUTA", "EIC"};
    const auto walk = [&](Qt::Key key) {
        QStringList chosen{Chosen(types)};
        for (int i = 0; i < types->ListCount(); ++i) {
            press(key);
            if (Chosen(types) == chosen.last())
                break;
            chosen << Chosen(types);
            EXPECT_TRUE(w->StatementSearchParams.startsWith(chosen.last() + "|")) << chosen.last().toStdString();
        }
        return chosen;
    };
    EXPECT_EQ(walk(Qt::Key_Down), expected);
    QStringList back = expected;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(walk(Qt::Key_Up), back);

    // From the open list: Down onto the blank line below "Detailed", Enter.
    press(Qt::Key_Down);
    ASSERT_EQ(Chosen(types), "Detailed");
    const QString params = w->StatementSearchParams;
    press(Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* open = types->InnerBox()->view();
    ASSERT_TRUE(open->isVisible());
    press(Qt::Key_Down);
    ASSERT_EQ(open->currentIndex().row(), 2);
    ASSERT_TRUE(types->List(2).trimmed().isEmpty());
    press(Qt::Key_Return);
    EXPECT_EQ(Chosen(types), "Detailed");
    EXPECT_EQ(w->StatementSearchParams, params);
    // Opened again and left with Esc: nothing changes; the next Down goes on.
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(open->isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Escape);
    EXPECT_FALSE(open->isVisible());
    EXPECT_EQ(Chosen(types), "Detailed");
    press(Qt::Key_Down);
    EXPECT_EQ(Chosen(types), "Form 1040 Schedule H");
}

// The hourglass shows while a statement or form is built, whichever way it is asked for.
TEST_F(PaymentManagerMenus, HourglassWhileAStatementIsBuilt) {
    frmMDIPaymentManager* w = Open();
    QTreeWidget* rows = w->qvlv[200]->findChild<QTreeWidget*>();
    ASSERT_NE(rows, nullptr);
    int added = 0, waiting = 0;
    QObject::connect(rows->model(), &QAbstractItemModel::rowsInserted, rows, [&] {
        ++added;
        if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
            ++waiting;
    });
    const std::function<void()> requests[] = {
        [&] { modUI::SelectListItemByText(*w->qvcbol[200], "Form 941"); },
        [&] { w->qvcmd_click(201); }, // Reset
        [&] { w->DoPreviousStatementSearch(); },
    };
    for (const auto& request : requests) {
        added = waiting = 0;
        request();
        EXPECT_GT(added, 0);
        EXPECT_EQ(waiting, added);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(PaymentManagerMenus, TypeListsEveryMonthAndTheMonthNarrows) {
    FileStub("Stub1.htm");
    frmMDIPaymentManager* w = Open();
    w->show();
    w->qvcmd_click(4);
    // Every document type, the payroll group first; the folders stay the financial ones.
    QvCboList3* types = w->qvcbol[400];
    ASSERT_EQ(types->ListCount(), 41);
    QStringList head;
    for (int i = 0; i < 10; ++i)
        head << types->List(i);
    const QString sep = "---------------";
    EXPECT_EQ(head, QStringList({"All Types", sep, "Payroll Documents", sep, "Time Sheets", "Check Stubs",
                                 "Transaction Journals", "Financial Statements", sep, "Schedule Documents"}));
    EXPECT_EQ(types->List(40), "Memos");
    EXPECT_EQ(Chosen(types), "All Types");
    ASSERT_GT(w->qvlst->ListCount(), 0);
    EXPECT_EQ(w->qvlst->List(0), "Financial");
    w->documents->SetMode(QvDocumentsPane::ByType);
    EXPECT_TRUE(types->isEnabled());
    EXPECT_TRUE(w->qvdt[400]->isEnabled());
    // The type chosen by its first letter, as a person types it into the list.
    types->InnerBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(types->InnerBox(), "c");
    ASSERT_EQ(Chosen(types), "Check Stubs");
    ASSERT_EQ(w->qvlv[400]->ListItemsCount(), 1);  // filed this month or not, the type lists it
    // The month picker narrows to its month; an earlier month has none.
    w->qvdt[400]->setValue(vb::Variant(vb::DateValue("3/1/23")));
    EXPECT_EQ(w->qvlv[400]->ListItemsCount(), 0);
    // No type chosen: the month picker warns.
    w->qvcbol[400]->setListIndex(-1);
    msgBoxes.clear();
    w->qvdt_KeyDown(400, 13, 0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid document type selection."));
    w->documents->SetMode(QvDocumentsPane::All);
    EXPECT_FALSE(w->qvcbol[400]->isEnabled());
    EXPECT_EQ(w->qvlv[400]->ListItemsCount(), 1);
}

TEST_F(PaymentManagerMenus, HeadingClicksFlipTheOrderAndTheStatementStays) {
    FileStub("Stub1.htm");
    FileStub("Stub2.htm");
    frmMDIPaymentManager* w = Open();
    QvLV3* stubs = w->qvlv[100];
    w->qvlv_ColumnClick(100, 3);
    EXPECT_EQ(stubs->SortOrder(), 1);  // the first click sorts descending
    w->qvlv_ColumnClick(100, 3);
    EXPECT_EQ(stubs->SortOrder(), 0);
    w->qvlv_ColumnClick(100, 1);
    EXPECT_EQ(stubs->SortOrder(), 1);
    EXPECT_FALSE(stubs->Sorted());
    EXPECT_EQ(Keys(stubs), QStringList({"Stub2.htm", "Stub1.htm"}));
    // The statement list does not sort.
    const int before = w->qvlv[200]->SortOrder();
    w->qvlv_ColumnClick(200, 1);
    EXPECT_EQ(w->qvlv[200]->SortOrder(), before);
}
