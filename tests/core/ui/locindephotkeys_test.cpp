/*
 * Checks how a typed letter moves the focus between a window's controls by the "&" letters in
 * their captions. The fixture builds one window, gives its controls consecutive tab indexes,
 * enters some of them in a hot key table and attaches that table to the window. Tests either send
 * key events to a control, which reach the table through the attachment, or call
 * HandleLocIndepKeyPress with a key code that the call can change. Others fill tables of their own
 * to look at single entries.
 */
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/locindephotkeys.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace modControls;

namespace {

// The login window's shape: a label before its text box, OK and Cancel, and a tab strip.
class HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        userLabel = new QvLabel3(&window);
        userLabel->setCaption("&User Name:");
        userName = new QLineEdit(&window);
        ok = new QvCmd3(&window);
        ok->setCaption("OK");
        cancel = new QvCmd3(&window);
        cancel->setCaption("&Cancel");
        tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, "Per&sonal");
        tabs->addTab(new QWidget, "  Pa&yroll     ");
        int t = 0;
        // The order sets the tab indexes 0 to 4. The label has to stand just before the text box,
        // since a label's letter is passed on to a control that follows it.
        for (QWidget* w : std::initializer_list<QWidget*>{userLabel, userName, ok, cancel, tabs})
            SetControlTabIndex(w, t++);
        keys.AddHotKey(userLabel);
        keys.AddHotKey(cancel);
        keys.AddHotKey(ok);
        keys.AddHotKey(tabs);
        keys.Attach(&window);
        window.show();
        window.activateWindow();
        // hasFocus() is true only inside the active window, so the window is shown, activated and
        // its events handled before a test looks at the focus.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    void Type(QWidget* target, QChar c) {
        // As with a real key press, the key code is that of the upper-case letter while the text
        // keeps its case: 'u' arrives as key U with text "u".
        QKeyEvent e(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &e);
    }
    QWidget window;
    QvLabel3* userLabel;
    QLineEdit* userName;
    QvCmd3* ok;
    QvCmd3* cancel;
    QTabWidget* tabs;
    // Declared after window, so it is destroyed first, while the controls entered in it still
    // exist.
    clsLocIndepHotKeys keys;
};

} // namespace

TEST_F(HotKeyTest, LettersMoveTheFocusWithoutPressing) {
    int clicks = 0;
    // Counts presses of Cancel, to show that its letter gives it the focus and nothing more.
    QObject::connect(cancel, &QvControl::Click, cancel, [&] { ++clicks; });
    ok->setFocus();
    Type(ok, 'u');
    EXPECT_TRUE(userName->hasFocus());
    EXPECT_EQ(userName->text(), "");  // the letter went to the button it was typed on
    ok->setFocus();
    Type(ok, 'C');
    EXPECT_TRUE(cancel->hasFocus());
    EXPECT_EQ(clicks, 0);
    // Typing in an unlocked text box is never a hot key; a read-only one is.
    userName->setFocus();
    // 'c' is also Cancel's letter, so the text and the focus together show which use won.
    Type(userName, 'c');
    EXPECT_TRUE(userName->hasFocus());
    EXPECT_EQ(userName->text(), "c");
    userName->setReadOnly(true);
    Type(userName, 'c');
    EXPECT_TRUE(cancel->hasFocus());
}

TEST_F(HotKeyTest, TabsSelectedByTheirLetters) {
    ok->setFocus();
    // The tab strip has one entry for each caption's letter: Y stands for the page at index 1, S
    // for the one at 0.
    Type(ok, 'y');
    EXPECT_TRUE(tabs->hasFocus() || tabs->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(tabs->currentIndex(), 1);
    ok->setFocus();
    Type(ok, 'S');
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(HotKeyTest, DisabledTargetsFallToLaterEntriesAndKeyCodesBecomeUpperCase) {
    QvCmd3 second(&window);
    second.setCaption("&Clear");
    SetControlTabIndex(&second, 9);
    second.show();
    // "&Clear" shares the letter C with "&Cancel" and is entered after it, so it is reached only
    // when Cancel cannot take the focus.
    keys.AddHotKey(&second);
    cancel->setEnabled(false);
    ok->setFocus();
    int16_t k = 'c';
    keys.HandleLocIndepKeyPress(&window, k);
    EXPECT_EQ(k, 'C');
    EXPECT_TRUE(second.hasFocus());
    // Now one C target is disabled and the other hidden, so the focus has to stay where it is.
    second.hide();
    ok->setFocus();
    k = 'c';
    keys.HandleLocIndepKeyPress(&window, k);
    EXPECT_TRUE(ok->hasFocus());
    k = 'q';  // offered by no caption
    keys.HandleLocIndepKeyPress(&window, k);
    // The key code is turned to upper case even when no entry matches.
    EXPECT_EQ(k, 'Q');
    EXPECT_TRUE(ok->hasFocus());
}

TEST_F(HotKeyTest, ListsWithMoreThanOneItemKeepTheirLetters) {
    QvCboList3 list(&window);
    SetControlTabIndex(&list, 8);
    list.show();
    list.AddItem("Connie");
    list.setFocus();
    int16_t k = 'u';
    keys.HandleLocIndepKeyPress(&window, k);
    EXPECT_TRUE(userName->hasFocus());
    // The second item is what changes the outcome: with one entry there is nothing to choose by
    // typing, with two the list keeps the letter.
    list.AddItem("Uma");
    list.setFocus();
    keys.HandleLocIndepKeyPress(&window, k);
    EXPECT_TRUE(list.hasFocus() || list.isAncestorOf(QApplication::focusWidget()));
}

// A list control holding n items.
template <class L> std::unique_ptr<QWidget> Filled(QWidget* parent, int n) {
    // The control has a parent and a unique_ptr. The pointer deletes it first, and Qt then takes
    // it off the parent's child list, so it is not deleted twice.
    auto c = std::make_unique<L>(parent);
    for (int i = 0; i < n; ++i)
        c->AddItem(QString("Item %1").arg(i));
    return c;
}

template <class T> std::unique_ptr<QWidget> TextBox(QWidget* parent, bool locked) {
    auto c = std::make_unique<T>(parent);
    c->setLocked(locked);
    return c;
}

// Which focused controls keep a typed letter and which let it act as a hot key:
// lists and report list views with more than one entry keep it, text boxes keep
// it unless locked.
TEST_F(HotKeyTest, TypingTakenByKindAndItemCount) {
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<QWidget>(int entries, bool locked)> make;
        // Indexed by the number of entries: {false, false, true} means that the letter is kept
        // with two entries only.
        bool takesTyping[3]; // with 0, 1 and 2 entries
    };
    const std::vector<Kind> kinds = {
        {"drop-down list", [&](int n, bool) { return Filled<QvCboList3>(&window, n); }, {false, false, true}},
        {"list box", [&](int n, bool) { return Filled<QvList3>(&window, n); }, {false, false, true}},
        {"check-box list", [&](int n, bool) { return Filled<QvListCheck3>(&window, n); }, {false, false, true}},
        {"report list view",
         [&](int n, bool) {
             auto c = std::make_unique<QvLV3>(&window);
             c->AddHeadings("Name", 1.0);
             for (int i = 0; i < n; ++i)
                 c->AddEntry(QString("Row %1").arg(i));
             return std::unique_ptr<QWidget>(std::move(c));
         },
         {false, false, true}},
        {"text box", [&](int, bool) { return TextBox<QvText3>(&window, false); }, {true, true, true}},
        {"locked text box", [&](int, bool) { return TextBox<QvText3>(&window, true); }, {false, false, false}},
        {"locked multi-line text box",
         [&](int, bool) { return TextBox<QvTextMultiline3>(&window, true); },
         {false, false, false}},
    };
    for (const Kind& kind : kinds) {
        for (int n = 0; n <= 2; ++n) {
            SCOPED_TRACE(std::string(kind.name) + " with " + std::to_string(n) + " entries");
            // Lives for one pass, so the next control can use tab index 8 without meeting this
            // one.
            auto control = kind.make(n, false);
            SetControlTabIndex(control.get(), 8);
            control->show();
            control->setFocus();
            QApplication::processEvents();
            int16_t k = 'u';
            keys.HandleLocIndepKeyPress(&window, k);
            // U belongs to the "&User Name:" label, so the user name box gets the focus exactly
            // when the control did not keep the letter.
            EXPECT_EQ(userName->hasFocus(), !kind.takesTyping[n]);
        }
    }
}

TEST_F(HotKeyTest, LabelsPassOnOverLabelsFramesAndExcludedControls) {
    // "&Rate" label at 10, another label at 11, a frame "Scheduling && Other Rules" at 12, the box at 13.
    QvLabel3 rate(&window), note(&window);
    rate.setCaption("&Rate");
    note.setCaption("per hour");
    QGroupBox frame("Scheduling && Other Rules", &window);
    QLineEdit box(&window), excluded(&window);
    SetControlTabIndex(&rate, 10);
    SetControlTabIndex(&note, 11);
    SetControlTabIndex(&frame, 12);
    SetControlTabIndex(&excluded, 13);
    excluded.setProperty("Tag", "HotKeyExclude");
    // Shares index 13 with the excluded box, so the Tag and not the position decides between the
    // two.
    SetControlTabIndex(&box, 13);
    for (QWidget* w : std::initializer_list<QWidget*>{&rate, &note, &frame, &box, &excluded})
        w->show();
    clsLocIndepHotKeys own;
    own.InitLocIndepHK(&window);
    ok->setFocus();
    int16_t k = 'r';
    own.HandleLocIndepKeyPress(&window, k);
    EXPECT_TRUE(box.hasFocus());
    ok->setFocus();
    k = '&';  // the frame's "&&" gives an entry for "&" itself
    own.HandleLocIndepKeyPress(&window, k);
    EXPECT_TRUE(box.hasFocus());
}

TEST_F(HotKeyTest, TablesGrowByTwentyFiveAndTheChRule) {
    clsLocIndepHotKeys t;
    EXPECT_EQ(t.UpperBound(), 25);
    QvCmd3 b(&window);
    b.setCaption("&A");
    // Fills indexes 0 to 23. Adding the same button again makes a new entry each time.
    for (int i = 0; i < 24; ++i)
        t.AddHotKey(&b);
    EXPECT_EQ(t.UpperBound(), 25);
    t.AddHotKey(&b);  // index 24 = upper bound - 1: grows first
    EXPECT_EQ(t.UpperBound(), 50);
    EXPECT_EQ(t.EntryCount(), 25);
    EXPECT_EQ(t.KeyAt(24), 'A');
    EXPECT_EQ(t.KeyAt(25), 0);
    QvCmd3 help(&window);
    help.setCaption("?");
    // The caption has no "&" letter, so the H checked below comes from this tag.
    help.setTag("CH");
    SetControlTabIndex(&help, 30);
    clsLocIndepHotKeys h;
    h.AddHotKey(&help);
    EXPECT_EQ(h.EntryCount(), 1);
    EXPECT_EQ(h.KeyAt(0), 'H');
    h.InitLocIndepHK(&window);  // the "ch" rule belongs to AddHotKey only
    EXPECT_EQ(h.TabIndexAt(0), 30);
    // An "&" with no character after it names no letter and gives no entry.
    b.setCaption("End&");
    clsLocIndepHotKeys none;
    none.AddHotKey(&b);
    EXPECT_EQ(none.EntryCount(), 0);
}
