/*
 * Checks how a single-line and a multi-line text box behave towards a user and towards the code
 * that drives them, on real widgets placed on a fresh host window for each test. Input reaches the
 * inner Qt editor as key presses, pastes or focus moves, while code calls go to the outer box; the
 * results are then read from the outer box, the inner editor or a log of raised events. Many tests
 * put both boxes through the same steps, because they must agree although their inner editors
 * differ. The tests that type first make the host active, and focus tests run pending events
 * before checking.
 */
#include "controls/qvtext3.h"
#include "controls_test_util.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

// The boxes are locals of the test body with the host as parent, so they are destroyed before it:
// the host lives until the fixture itself goes, after TearDown.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the scale at 15 twips per pixel, so the expected sizes and mouse positions don't
        // depend on the machine's screen.
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
    }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
    static void Type(QWidget* w, const QString& text) {
        // Qt's key codes for letters are those of the capitals, so the code is upper-cased while
        // the text keeps its case: 'a' goes out as key 65 with the text "a".
        for (QChar c : text)
            Key(w, c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c));
    }
    std::unique_ptr<QWidget> host;
};

} // namespace

TEST_F(TextTest, FocusSelectsAllAndLosingItDropsSelection) {
    QvText3 t(host.get());
    QvTextMultiline3 m(host.get());
    QLineEdit other(host.get());
    t.move(0, 0);
    m.move(0, 40);
    other.move(0, 200);
    ShowActive(host.get());
    other.setFocus();
    QApplication::processEvents();
    t.setText("abc");
    m.setText("line one\nline two");
    t.InnerBox()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(t.HasFocusFlag());
    EXPECT_EQ(t.SelStart(), 0);
    EXPECT_EQ(t.SelLength(), 3);
    m.InnerBox()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(t.HasFocusFlag());
    EXPECT_EQ(t.SelStart(), 0);
    EXPECT_EQ(t.SelLength(), 0);
    // 8 + 1 + 8 characters: a line end counts as one position in a selection.
    EXPECT_EQ(m.SelLength(), 17);
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(m.SelStart(), 0);
    EXPECT_EQ(m.SelLength(), 0);
    // An empty box gains the focus without selecting anything.
    t.setText("");
    other.setFocus();
    QApplication::processEvents();
    t.InnerBox()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(t.SelLength(), 0);
}

TEST_F(TextTest, TypingRaisesChangeAndTheTipFollowsTheText) {
    QvText3 t(host.get());
    ShowActive(host.get());
    // Declared after the box it watches, so it is destroyed first.
    EventLog log(&t);
    t.setToolTipText("Search start date");
    // A format of blanks leaves the text as typed.
    t.setFormatText("   ");
    Type(t.InnerBox(), "ab 1");
    EXPECT_EQ(t.Text(), "ab 1");
    // The text has taken the place of the tip set above.
    EXPECT_EQ(t.ToolTipText(), "ab 1");
    // One change for each typed character, the space included.
    EXPECT_EQ(log.count("Change"), 4);
    // KeyPress carries the character code, 97 for 'a', not the key code 65.
    EXPECT_TRUE(log.events.contains("KeyPress 97"));
    log.clear();
    t.setText("ab 1"); // unchanged: no change handling
    EXPECT_EQ(log.count("Change"), 0);
}

TEST_F(TextTest, KeyPressCanSwallowCharacters) {
    QvText3 t(host.get());
    ShowActive(host.get());
    // The key arrives by reference, and setting it to 0 drops the character before it reaches the
    // text.
    QObject::connect(&t, &QvControl::KeyPress, &t, [](int16_t& k) {
        if (k < '0' || k > '9')
            k = 0;
    });
    Type(t.InnerBox(), "a1b2");
    EXPECT_EQ(t.Text(), "12");
}

TEST_F(TextTest, FormatTextFormatsOncePerChange) {
    QvText3 t(host.get());
    EventLog log(&t);
    t.setFormatText("0.00");
    t.setText("5");
    EXPECT_EQ(t.Text(), "5.00");
    EXPECT_EQ(t.ToolTipText(), "5.00");
    EXPECT_EQ(log.count("Change"), 2); // the formatted text, then the change that started it
    log.clear();
    t.setText("7.00"); // already formatted: one change
    EXPECT_EQ(log.count("Change"), 1);
    // A format whose result changes again each time must not recurse.
    log.clear();
    // The log is cleared before the format is set, so a change raised by setting it would also
    // count towards the limit of two.
    t.setFormatText("0.00\\x");
    t.setText("3");
    EXPECT_LE(log.count("Change"), 2);
    EXPECT_FALSE(t.Text().isEmpty());
}

TEST_F(TextTest, PasswordBoxMasksTextAndKeepsItOutOfTheTip) {
    QvText3 t(host.get());
    ShowActive(host.get());
    t.setToolTipText("Passcode");
    t.setPasswordChar("*");
    Type(t.InnerBox(), "s3cr");
    EXPECT_EQ(t.Text(), "s3cr");
    EXPECT_EQ(t.InnerBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(t.ToolTipText(), "Passcode");
    EXPECT_FALSE(t.InnerBox()->displayText().contains("s3cr"));
    t.setText("other");
    EXPECT_NE(t.ToolTipText(), "other");
    // Removing the mask lets the tip take the current text at once, without waiting for the next
    // change.
    t.setPasswordChar("");
    EXPECT_EQ(t.ToolTipText(), "other");

    // A passcode shown as typed: its text never becomes the tip, typed or set.
    QvText3 shown(host.get());
    shown.setText("before");
    shown.setSecret(true);
    EXPECT_TRUE(shown.Secret());
    EXPECT_EQ(shown.InnerBox()->toolTip(), "");
    shown.setFocus();
    Type(shown.InnerBox(), "pass");
    shown.setText("word");
    // Putting a mask on and off again brings the text into the tip of an ordinary box, as above; a
    // secret box must not let that happen.
    shown.setPasswordChar("*");
    shown.setPasswordChar("");
    EXPECT_EQ(shown.InnerBox()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(shown.InnerBox()->toolTip(), "");
    shown.setSecret(false);
    EXPECT_EQ(shown.InnerBox()->toolTip(), "word");
}

// The limit binds the user only: text set by code stays whole, lowering the
// limit cuts nothing, and a paste is cut to the room left in both boxes.
TEST_F(TextTest, MaxLengthLimitsTypingAndPastingButNotCode) {
    QvText3 t(host.get());
    QvTextMultiline3 m(host.get());
    ShowActive(host.get());
    t.setMaxLength(3);
    m.setMaxLength(3);
    t.setText("79460958");
    m.setText("79460958");
    EXPECT_EQ(t.Text(), "79460958");
    EXPECT_EQ(m.Text(), "79460958");
    t.setMaxLength(2);
    EXPECT_EQ(t.Text(), "79460958");
    // The caret goes behind the last of the 8 characters. With the limit at 2 a further character
    // is refused, yet Backspace must still work on the overlong text.
    t.setSelStart(8);
    Type(t.InnerBox(), "1");
    EXPECT_EQ(t.Text(), "79460958");
    Key(t.InnerBox(), Qt::Key_Backspace);
    EXPECT_EQ(t.Text(), "7946095");
    t.setSelStart(0);
    // Replacing the selection from code counts as code, not typing, so the text grows to 8
    // characters despite the limit of 2.
    t.setSelText("0");
    EXPECT_EQ(t.Text(), "07946095");

    QvText3 p(host.get());
    QvTextMultiline3 q(host.get());
    p.setMaxLength(4);
    q.setMaxLength(4);
    p.setText("ab");
    q.setText("ab");
    p.setSelStart(2);
    q.setSelStart(2);
    // With a limit of 4 and "ab" present there is room for two characters, so only "cd" goes in;
    // the second paste finds no room and changes nothing.
    QApplication::clipboard()->setText("cdefgh");
    p.InnerBox()->paste();
    q.InnerBox()->paste();
    EXPECT_EQ(p.Text(), "abcd");
    EXPECT_EQ(q.Text(), "abcd");
    p.InnerBox()->paste();
    q.InnerBox()->paste();
    EXPECT_EQ(p.Text(), "abcd");
    EXPECT_EQ(q.Text(), "abcd");
    // A selection being replaced makes room.
    p.setSelStart(1);
    p.setSelLength(2);
    q.setSelStart(1);
    q.setSelLength(2);
    p.InnerBox()->paste();
    q.InnerBox()->paste();
    EXPECT_EQ(p.Text(), "acdd");
    EXPECT_EQ(q.Text(), "acdd");
}

TEST_F(TextTest, MaxLengthAndLocked) {
    QvText3 t(host.get());
    QvTextMultiline3 m(host.get());
    ShowActive(host.get());
    t.setMaxLength(4);
    m.setMaxLength(4);
    Type(t.InnerBox(), "abcdef");
    Type(m.InnerBox(), "abcdef");
    EXPECT_EQ(t.Text(), "abcd");
    EXPECT_EQ(m.Text(), "abcd");
    // The logs start after the typing above, so they count only what happens once the boxes are
    // locked.
    EventLog lt(&t), lm(&m);
    t.setLocked(true);
    m.setLocked(true);
    t.setMaxLength(0);
    m.setMaxLength(0);
    Type(t.InnerBox(), "x");
    Type(m.InnerBox(), "x");
    EXPECT_EQ(t.Text(), "abcd");
    EXPECT_EQ(m.Text(), "abcd");
    EXPECT_EQ(lt.count("Change") + lm.count("Change"), 0);
    // Locking stops typing, but code can still select and read the text.
    t.setSelStart(1);
    t.setSelLength(2);
    EXPECT_EQ(t.SelText(), "bc");
}

TEST_F(TextTest, EnabledColours) {
    QvText3 t(host.get());
    QvTextMultiline3 m(host.get());
    auto base = [](QWidget* w) { return QColorToVbColor(w->palette().color(QPalette::Base)); };
    m.setTextBackColor(0xFFFFFF);
    m.setEnabledState(false);
    // The button face is a system colour constant, so it is converted to a real colour and back
    // before it can be compared with the palette.
    EXPECT_EQ(base(m.InnerBox()), QColorToVbColor(VbColorToQColor(vbButtonFace)));
    EXPECT_FALSE(m.Enabled());
    EXPECT_TRUE(m.isEnabled()); // only the inner box is disabled
    // A back colour set while the box is disabled shows at once, replacing the disabled grey.
    m.setTextBackColor(0xFFFFFF);
    EXPECT_EQ(base(m.InnerBox()), 0xFFFFFF);
    m.setEnabledState(true);
    EXPECT_EQ(base(m.InnerBox()), 0xFFFFFF);
    t.setEnabledState(false);
    // Unlike the multi-line box, the single-line one disables the outer widget too.
    EXPECT_FALSE(t.isEnabled());
    EXPECT_EQ(base(t.InnerBox()), QColorToVbColor(VbColorToQColor(vbButtonFace)));
}

TEST_F(TextTest, LayoutAndMouseCoordinates) {
    QvText3 t(host.get());
    QvTextMultiline3 m(host.get());
    ShowActive(host.get());
    t.resize(TwipsToPixelsX(2000), TwipsToPixelsY(1000));
    m.resize(TwipsToPixelsX(2000), TwipsToPixelsY(1000));
    // 2000 by 1000 twips come to 133 by 67 pixels at 15 per pixel; a border of 2 on each side
    // leaves 129 by 63.
    EXPECT_EQ(m.InnerBox()->geometry(), QRect(2, 2, 129, 63));
    EXPECT_EQ(t.InnerBox()->pos(), QPoint(2, 2));
    EXPECT_EQ(t.InnerBox()->width(), 129);
    // The single-line editor keeps its natural height instead of filling the box.
    EXPECT_EQ(t.InnerBox()->height(), t.InnerBox()->sizeHint().height());
    EventLog log(&t);
    Press(t.InnerBox(), Qt::LeftButton, QPoint(0, 0));
    // The position is reported in twips from the outer box's corner: the editor's corner lies 2
    // pixels in, and 2 * 15 = 30.
    EXPECT_TRUE(log.events.contains("MouseDown 1 30 30"));
}

TEST_F(TextTest, StoredDesignRoundTrip) {
    QvText3 t(host.get());
    t.setText("hello");
    t.setMaxLength(10);
    t.setPasswordChar("*");
    t.setEnabledState(false);
    t.setFormatText("");
    PropertyBag bag;
    t.WriteProperties(bag);
    EXPECT_TRUE(bag.Contains("FormatText"));
    // The ID is left out of the bag, and reading a bag without it gives 14, as checked below.
    EXPECT_FALSE(bag.Contains("ObjectID"));
    QvText3 u(host.get());
    u.ReadProperties(bag);
    EXPECT_EQ(u.Text(), "hello");
    EXPECT_EQ(u.MaxLength(), 10);
    EXPECT_EQ(u.PasswordChar(), "*");
    EXPECT_FALSE(u.Enabled());
    EXPECT_EQ(u.ObjectID(), 14);
    // The password character comes back with the text, so the text must stay out of the tip after
    // loading as well.
    EXPECT_NE(u.ToolTipText(), "hello");

    QvTextMultiline3 m(host.get());
    PropertyBag mb;
    mb.SetValue("Enabled", false);
    mb.SetValue("TextBackColor", qlonglong(0xFFFFFF));
    mb.SetValue("ObjectID", 21);
    m.ReadProperties(mb);
    // When both are read from a bag the disabled grey wins over the stored back colour, whereas a
    // colour set later on a disabled box shows.
    EXPECT_EQ(QColorToVbColor(m.InnerBox()->palette().color(QPalette::Base)),
              QColorToVbColor(VbColorToQColor(vbButtonFace)));
    EXPECT_EQ(m.ObjectID(), 21);
    EXPECT_EQ(m.ScrollBars(), 2);
}

TEST_F(TextTest, TextBoxesTakeTyping) {
    QvText3 t(host.get());
    QvTextMultiline3 m(host.get());
    EXPECT_TRUE(t.TakesTyping());
    EXPECT_TRUE(m.TakesTyping());
}

// A focused box destroyed with its window's focus still in it: the inner box loses
// the focus after the box itself is gone, which must reach none of its handlers
// (the sanitizer build reports a handler run on the destroyed box).
TEST_F(TextTest, FocusedBoxesCanBeDestroyed) {
    QLineEdit other(host.get());
    other.move(0, 200);
    ShowActive(host.get());
    for (int multiline = 0; multiline < 2; ++multiline) {
        std::unique_ptr<QvTextControl> box;
        if (multiline)
            box = std::make_unique<QvTextMultiline3>(host.get());
        else
            box = std::make_unique<QvText3>(host.get());
        box->show();
        box->setText("abc");
        box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget())) << multiline;
        box.reset();
        // Lets focus events still pending after the destruction run now, inside the test.
        QApplication::processEvents();
        EXPECT_TRUE(host->isAncestorOf(QApplication::focusWidget()) || !QApplication::focusWidget());
    }
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &other);
}

// The multi-line box hands its lines with CR LF line ends, as typed with Enter
// and as set by code with either line end; a text handed back is the same
// text: no line end doubled, no change raised.
TEST_F(TextTest, TheMultiLineBoxHandsCrLfLineEnds) {
    QvTextMultiline3 m(host.get());
    ShowActive(host.get());
    m.InnerBox()->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(m.InnerBox(), "one");
    QTest::keyClick(m.InnerBox(), Qt::Key_Return);
    QTest::keyClick(m.InnerBox(), Qt::Key_Return);
    QTest::keyClicks(m.InnerBox(), "two");
    // Two Enters give an empty middle line, hence two line ends in a row and three blocks in the
    // document.
    EXPECT_EQ(m.Text(), "one\r\n\r\ntwo");
    EventLog log(&m);
    m.setText(m.Text());
    EXPECT_EQ(m.Text(), "one\r\n\r\ntwo");
    EXPECT_EQ(m.InnerBox()->document()->blockCount(), 3);
    EXPECT_EQ(log.count("Change"), 0);
    // Both spellings end up as the same inner text with plain LF; CR LF appears only when the text
    // is handed out.
    for (const QString& set : {QString("a\r\nb\r\n"), QString("a\nb\n")}) {
        m.setText(set);
        EXPECT_EQ(m.InnerBox()->toPlainText(), "a\nb\n");
        EXPECT_EQ(m.Text(), "a\r\nb\r\n");
    }
    m.setSelStart(0);
    // Three positions cover "a", the line end and "b", though the text handed back has four
    // characters.
    m.setSelLength(3);
    EXPECT_EQ(m.SelText(), "a\r\nb");
    // CR LF is also accepted when replacing a selection; the final line end lies outside it and
    // stays.
    m.setSelText("x\r\ny");
    EXPECT_EQ(m.Text(), "x\r\ny\r\n");
}
