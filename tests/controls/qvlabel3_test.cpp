#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/tabkeys.h"
#include "controls_test_util.h"

#include <QGroupBox>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
        label = new QvLabel3(host.get());
        label->setTabIndex(4);
        label->move(10, 10);
        label->setCaption("&User Name:");
        label->setRolloverColor(0xFF0000);
        log = std::make_unique<EventLog>(label);
    }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
    QLineEdit* addEdit(int tabIndex) {
        auto* e = new QLineEdit(host.get());
        SetControlTabIndex(e, tabIndex);
        e->move(10, 100 + tabIndex * 25);
        return e;
    }
    std::unique_ptr<QWidget> host;
    QvLabel3* label;
    std::unique_ptr<EventLog> log;
};

} // namespace

TEST_F(LabelTest, AutoSizeKeepsTheLabelAt60TwipsAndTheControl60TwipsLarger) {
    ShowActive(host.get());  // resizes reach a shown control at once
    QLabel* lbl = label->InnerLabel();
    EXPECT_EQ(lbl->pos(), QPoint(4, 4));
    EXPECT_EQ(label->size(), lbl->size() + QSize(4, 4));
    label->resize(300, 200);  // a size given by the window is replaced at once
    EXPECT_EQ(label->size(), lbl->size() + QSize(4, 4));
    const QSize before = label->size();
    label->setFontSize(20);
    EXPECT_GT(label->height(), before.height());
    const QSize big = label->size();
    label->setWordWrap(true);
    EXPECT_EQ(label->size(), big);
    label->setAutoSize(false);
    label->resize(200, 50);
    EXPECT_EQ(lbl->geometry(), QRect(4, 4, 196, 46));
    EXPECT_TRUE(lbl->text().contains("<u>U</u>"));
    EXPECT_EQ(label->Caption(), "&User Name:");
    // "&&" shows one "&", before or after the hot key letter (in room for the caption).
    label->resize(380, 200);
    label->setCaption("Blan&k Screening && Interview Forms:");
    EXPECT_EQ(lbl->text(), "Blan<u>k</u> Screening &amp; Interview Forms:");
    label->setCaption("-   Screenings && Interviews");
    EXPECT_TRUE(lbl->text().endsWith("Screenings &amp; Interviews")) << lbl->text().toStdString();
}

TEST_F(LabelTest, SizeFollowsTheCaptionAndFontOfEachShow) {
    // Windows are built anew at every show and their labels measured again: a
    // caption or font that changed between two shows sizes the label to the
    // new text, exactly as a label that never saw the old one.
    const auto fresh = [this](const QString& caption, float size) {
        auto* l = new QvLabel3(host.get());
        l->setFontSize(size);
        l->setCaption(caption);
        return l;
    };
    const auto trueSize = [](const QvLabel3* l) {
        QLabel plain;
        plain.setTextFormat(Qt::RichText);
        plain.setFont(l->InnerLabel()->font());
        plain.setText(l->InnerLabel()->text());
        return plain.sizeHint();
    };
    QvLabel3* first = fresh("Pay &Period:", 8);
    QvLabel3* again = fresh("Pay &Period:", 8);
    EXPECT_EQ(again->size(), first->size());
    QvLabel3* changed = fresh("Pay Period and Year to Date:", 8);
    EXPECT_GT(changed->width(), first->width());
    EXPECT_EQ(changed->InnerLabel()->size(), trueSize(changed));
    QvLabel3* larger = fresh("Pay &Period:", 14);
    EXPECT_GT(larger->height(), first->height());
    EXPECT_EQ(larger->InnerLabel()->size(), trueSize(larger));
    // One label whose caption changes and changes back.
    first->setCaption("Pay Period and Year to Date:");
    EXPECT_EQ(first->size(), changed->size());
    first->setCaption("Pay &Period:");
    EXPECT_EQ(first->size(), again->size());
    EXPECT_EQ(first->InnerLabel()->size(), trueSize(first));
}

TEST_F(LabelTest, LeftClickFocusesExactlyTheNextTabIndex) {
    QLineEdit* next = addEdit(5);
    QLineEdit* later = addEdit(6);
    ShowActive(host.get());
    later->setFocus();
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(log->count("Click"), 1);
    // Hidden or disabled next control: the focus stays and later indexes are not tried.
    later->setFocus();
    next->setEnabled(false);
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(later->hasFocus());
    next->setEnabled(true);
    next->hide();
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(later->hasFocus());
    // Another label or a frame at the next index: no focus move either.
    delete next;
    QvLabel3 other(host.get());
    other.setTabIndex(5);
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(later->hasFocus());
    other.setTabIndex(9);
    QGroupBox frame(host.get());
    SetControlTabIndex(&frame, 5);
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(later->hasFocus());
}

// A window shown inside another (a module window in the main window's work
// area) is the label's own: the outer window's control of the next tab index is
// never focused. The control the window names for the label (its buddy) is
// focused whatever the tab indexes say, and nothing when it is hidden or off.
TEST_F(LabelTest, LeftClickStaysInTheLabelsOwnWindowAndFocusesItsBuddy) {
    auto* inner = new QWidget(host.get());
    SetTabScope(inner);
    inner->setGeometry(0, 0, 400, 90);
    label->setParent(inner);
    label->move(10, 10);
    QLineEdit* outer = addEdit(5);
    QLineEdit* later = addEdit(6);
    ShowActive(host.get());
    later->setFocus();
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(later->hasFocus());
    EXPECT_FALSE(outer->hasFocus());
    auto* own = new QLineEdit(inner);
    SetControlTabIndex(own, 5);
    own->show();
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(own->hasFocus());

    QLineEdit* named = addEdit(9);
    named->show();
    label->setBuddy(named);
    ClickAt(label->InnerLabel(), QPoint(2, 2));
    EXPECT_TRUE(named->hasFocus());
    for (const bool hide : {true, false}) {
        later->setFocus();
        named->setVisible(!hide);
        named->setEnabled(hide);
        ClickAt(label->InnerLabel(), QPoint(2, 2));
        EXPECT_TRUE(later->hasFocus()) << (hide ? "hidden" : "disabled");
    }
}

TEST_F(LabelTest, RightClickOpensTheMenuOnlyWithAHelpIdAndTheSwitch) {
    QLineEdit* next = addEdit(5);
    QLineEdit* other = addEdit(7);
    ShowActive(host.get());
    other->setFocus();
    label->setWhatsThisHelpId(12);
    Release(label->InnerLabel(), Qt::RightButton, QPoint(3, 2));
    EXPECT_TRUE(label->WhatsThisMenu()->isVisible());
    EXPECT_EQ(label->LastMenuPos(), label->mapToGlobal(QPoint(7, 6)));
    EXPECT_EQ(log->events.last(), "MouseUp 2 105 90");  // twips from the control's corner
    CloseMenu(label);
    ShowActive(host.get());
    other->setFocus();
    label->setShowWhatsThisMenu(false);
    Release(label->InnerLabel(), Qt::RightButton, QPoint(3, 2));
    EXPECT_FALSE(label->WhatsThisMenu()->isVisible());
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(next->hasFocus());
    // A handler that changes Button changes what follows.
    QObject::connect(label, &QvControl::MouseUp, label, [](int16_t& b, int16_t&, float&, float&) { b = 1; });
    Release(label->InnerLabel(), Qt::RightButton, QPoint(3, 2));
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(LabelTest, RolloverStartsOverTheLabelAndEndsOverTheStrip) {
    label->setForeColor(0x000000);
    Move(label->InnerLabel(), QPoint(2, 2));
    EXPECT_EQ(label->LabelColor(), 0xFF0000);
    EXPECT_EQ(log->count("MouseMove 0 90 90"), 1);
    log->clear();
    Move(label, QPoint(1, 1));  // the 60-twip strip: ends it, raises nothing
    EXPECT_EQ(label->LabelColor(), 0);
    EXPECT_TRUE(log->events.isEmpty());
    Move(label->InnerLabel(), QPoint(2, 2));
    label->MouseMoveOut();
    EXPECT_EQ(label->LabelColor(), 0);
    label->setRolloverActive(false);
    Move(label->InnerLabel(), QPoint(2, 2));
    EXPECT_EQ(label->LabelColor(), 0);
}

TEST_F(LabelTest, ForeColorWhileDisabledWaitsForEnabling) {
    label->setForeColor(0x00FF00);
    label->setEnabledState(false);
    EXPECT_EQ(label->LabelColor(), vbButtonFace);
    label->setForeColor(0x0000FF);
    EXPECT_EQ(label->LabelColor(), vbButtonFace);
    EXPECT_EQ(label->ForeColor(), 0x0000FF);
    label->setEnabledState(true);
    EXPECT_EQ(label->LabelColor(), 0x0000FF);
}

TEST_F(LabelTest, WhatsThisPointByAutoSize) {
    ShowActive(host.get());
    label->setWhatsThisHelpId(3);
    label->setAutoSize(false);
    label->setGeometry(700, 560, 80, 30);  // near the screen's bottom right: still the middle
    label->FireWhatsThis();
    const QPoint tl = label->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(log->whatsThisPoints.value(0), QPointF(tl.x() + 40, tl.y() + 15));
    label->setAutoSize(true);
    log->clear();
    label->FireWhatsThis();
    const QPoint tl2 = label->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(log->whatsThisPoints.value(0), QPointF(tl2.x() - 48, tl2.y() - 48));
}

TEST_F(LabelTest, StoredProperties) {
    PropertyBag bag;
    label->setCaption(" ");
    label->WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("Caption"));  // one space is the saving default
    EXPECT_FALSE(bag.Contains("ObjectID"));
    QvLabel3 loaded(host.get());
    PropertyBag stored;
    stored.SetValue("BackStyle", 0);
    stored.SetValue("Caption", "Total");
    stored.SetValue("FontSize", 30.0);  // single font entries have no effect on loading
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Caption(), "");
    EXPECT_EQ(loaded.BackColor(), label->BackColor());
    EXPECT_TRUE(loaded.AutoSize());
    EXPECT_EQ(loaded.ForeColor(), 0);
    const float size = loaded.FontSize();
    loaded.ReadProperties(stored);
    EXPECT_EQ(loaded.BackColor(), 0xC0C0C0);
    EXPECT_FALSE(loaded.AutoSize());
    EXPECT_EQ(loaded.Caption(), "Total");
    EXPECT_EQ(loaded.LabelBackStyle(), 0);
    EXPECT_EQ(loaded.BackStyle(), 1);
    EXPECT_FALSE(loaded.InnerLabel()->autoFillBackground());
    EXPECT_FLOAT_EQ(loaded.FontSize(), size);
}

// A wrapped caption taller than a label of fixed size (an assistant's address
// block at the Large font) shows only the lines that fit whole, the last one
// ending in "…", with the whole caption as tool tip; given room again, or a
// shorter caption, it shows whole with the label's own tool tip.
TEST_F(LabelTest, AWrappedCaptionTallerThanTheLabelShowsWholeLinesEndingInAnEllipsis) {
    ShowActive(host.get());  // resizes reach a shown control at once
    QvLabel3 l(host.get());
    l.show();
    l.setAutoSize(false);
    l.setWordWrap(true);
    l.setToolTipText("Address");
    l.setGeometry(0, 0, 140, 70);
    const QString address = "1234 Whispering Pines Boulevard, Apartment 5678\nSpringfield, IL 62704\n"
                            "Day Phone: (217) 555-0199\nNight Phone: (217) 555-0142\n"
                            "Email: margaret.whitmore-alexandersen@example.com\n\n"
                            "Emergency Contact: Alexander Whitmore-Alexandersen\nPhone: (217) 555-0111";
    QLabel* inner = l.InnerLabel();
    const auto shown = [inner] { return QTextDocumentFragment::fromHtml(inner->text()).toPlainText(); };
    for (const int height : {70, 40, 110}) {
        SCOPED_TRACE(height);
        l.resize(140, height);
        l.setCaption(address);
        EXPECT_LE(inner->heightForWidth(inner->width()), inner->height());
        const QString text = shown();
        EXPECT_TRUE(text.endsWith("…")) << text.toStdString();
        EXPECT_TRUE(address.startsWith(text.chopped(1).trimmed().section('\n', 0, 0))) << text.toStdString();
        EXPECT_EQ(inner->toolTip(), address);
    }
    // The label grows: everything shows.
    l.resize(400, 300);
    EXPECT_EQ(shown(), address);
    EXPECT_EQ(inner->toolTip(), "Address");
    // A short caption in the small label.
    l.resize(140, 40);
    l.setCaption("Day Phone: unknown");
    EXPECT_EQ(shown(), "Day Phone: unknown");
    EXPECT_EQ(inner->toolTip(), "Address");
}

// A word no line can break (an e-mail address) wider than a wrapped label of
// fixed size, or a line of a label that does not wrap, ends in "…" where the
// label ends, never cut bare; the other lines show whole and the whole
// caption, as it reads, is the tool tip. Given room, it shows whole again.
TEST_F(LabelTest, ALineWiderThanTheLabelEndsInAnEllipsisWithTheWholeCaptionAsToolTip) {
    ShowActive(host.get());
    QvLabel3 l(host.get());
    l.show();
    l.setAutoSize(false);
    QLabel* inner = l.InnerLabel();
    const auto shown = [inner] { return QTextDocumentFragment::fromHtml(inner->text()).toPlainText(); };
    const QFontMetricsF metrics(inner->font());
    struct Case {
        const char* what;
        bool wrap;
        QString caption, whole;
    } cases[] = {
        {"wrapped", true, "Day Phone: unknown\nEmail: anna.margaretha.bergstrom@example.com\nLee && Co",
         "Day Phone: unknown\nEmail: anna.margaretha.bergstrom@example.com\nLee & Co"},
        {"unwrapped", false, "Email: anna.margaretha.bergstrom@example.com",
         "Email: anna.margaretha.bergstrom@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        l.setWordWrap(c.wrap);
        l.setGeometry(0, 0, 140, 200);
        l.setCaption(c.caption);
        const QString text = shown();
        EXPECT_TRUE(text.contains("anna.") && text.contains("…")) << text.toStdString();
        EXPECT_FALSE(text.contains("example.com")) << text.toStdString();
        for (const QString& line : text.split('\n'))
            EXPECT_LE(metrics.horizontalAdvance(line), inner->width()) << line.toStdString();
        if (c.wrap) {
            EXPECT_TRUE(text.startsWith("Day Phone: unknown\n")) << text.toStdString();
            EXPECT_TRUE(text.endsWith("\nLee & Co")) << text.toStdString();
        }
        EXPECT_EQ(inner->toolTip(), c.whole);
        l.resize(600, 200);
        EXPECT_EQ(shown(), c.whole);
        EXPECT_EQ(inner->toolTip(), "");
    }
}
