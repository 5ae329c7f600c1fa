/*
 * Runs StyleForm over small windows and reads back what it did to the controls: colours, fonts,
 * pictures, bevels and hot keys. The inputs besides the window are modMain globals, set before the
 * call: the colour scheme, the font size and the flag that the main window is loading. The results
 * land in the controls, in the popup colour globals and in the hot key object, where one is
 * passed. Since the globals outlive a test, each test sets the ones its checks depend on.
 */
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace modControls;

namespace {

// A small window with one control of each styled kind.
struct SmallWindow {
    // Must stay the first member: the initializers below pass its address as parent, and members
    // are built in the order declared. As the parent it also deletes the controls, so the raw
    // pointers need no cleanup.
    QWidget form;
    QvCmd3* cmd = new QvCmd3(&form);
    QvCmd3* pictureButton = new QvCmd3(&form);
    QvLabel3* label = new QvLabel3(&form);
    QvLabel3* barLabel = new QvLabel3(&form);
    QvChk3* chk = new QvChk3(&form);
    QvOpt3* opt = new QvOpt3(&form);
    QvCboList3* list = new QvCboList3(&form);
    QvDT3* dt = new QvDT3(&form);
    QGroupBox* frame = new QGroupBox("&Options", &form);
    QPushButton* platformButton = new QPushButton("&Go", &form);
    SmallWindow() {
        cmd->setCaption("&Save");
        pictureButton->setObjectID(101);
        pictureButton->setPictureID(113);
        pictureButton->setCaption("&Next");
        label->setCaption("&Name:");
        barLabel->setObjectID(2001);
        barLabel->setCaption("Date");
        chk->setCaption("&Active");
        opt->setCaption("&Large");
        // Tab places run from 0 for cmd to 9 for platformButton, in the order of the list below.
        int tab = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{cmd, pictureButton, label, barLabel, chk, opt, list, dt,
                                                          frame, platformButton})
            SetControlTabIndex(w, tab++);
    }
};

// SetUp puts back the font size and version string before each test, because tests here change the
// font size. The colour scheme is not put back, so a test that checks scheme colours has to choose
// one first.
class StyleFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::gsngFontSize = 11.0f;
        modMain::gstrOSVersion = "6.1";
    }
};

} // namespace

TEST_F(StyleFormTest, EachSchemeColoursTheControlsByClass) {
    struct Case {
        int16_t scheme;
        // Colours are numbers with blue in the high byte and red in the low one: 0xFF0000 is pure
        // blue and 0x0000FF pure red.
        long accent, barText, barBack, titleBack, popup;
    };
    const Case cases[] = {
        {10, 0xFF0000, 0xFFFFFF, 0xFF8080, 0xFF8080, 0xFF0000},
        {20, 0x7C0000, 0x0000FF, 0xFFFFFF, 0x0000FF, 0},
        {30, 0xC000C0, 0xFFFFFF, 0xFFC0FF, 0xFFC0FF, 0xFF00FF},
    };
    for (const Case& k : cases) {
        // A new window for each scheme, so a colour left by the scheme before can't satisfy a
        // check.
        SmallWindow w;
        modMain::gintColorScheme = k.scheme;
        // A value StyleForm has to replace: the check below expects -1, so a call that left the
        // global alone would show.
        modMain::glngPopupBackColor = 5;
        // Starts empty in each round, so the count at the end belongs to one pass. Of the ten
        // controls, barLabel has no ampersand in its caption and the list and date controls are
        // given none, which leaves 7 entries.
        clsLocIndepHotKeys keys;
        modUI::StyleForm(&w.form, &keys);
        SCOPED_TRACE(k.scheme);
        // barLabel is left out: its object ID 2001 gives it the bar's text colour and lets it keep
        // its own font size.
        for (QvControl* c : std::initializer_list<QvControl*>{w.cmd, w.pictureButton, w.label, w.chk, w.opt}) {
            EXPECT_EQ(c->RolloverColor(), k.accent) << c->TypeName().toStdString();
            EXPECT_EQ(c->ForeColor(), 0);
            EXPECT_EQ(c->FontName(), "Verdana");
            EXPECT_FLOAT_EQ(c->FontSize(), 11.0f);
        }
        EXPECT_EQ(w.barLabel->ForeColor(), k.barText);
        EXPECT_EQ(w.barLabel->RolloverColor(), k.barText);
        EXPECT_EQ(w.barLabel->BackColor(), k.barBack);
        EXPECT_NE(w.barLabel->FontSize(), 11.0f);  // class 2001 keeps its size
        EXPECT_EQ(w.dt->CalendarBackColor(), 0xFFFFFF);
        EXPECT_EQ(w.dt->CalendarTitleForeColor(), 0xFFFFFF);
        EXPECT_EQ(w.dt->CalendarTitleBackColor(), k.titleBack);
        EXPECT_EQ(w.dt->CalendarTrailingForeColor(), vbGrayText);
        EXPECT_FLOAT_EQ(w.list->FontSize(), 11.0f);
        EXPECT_EQ(modMain::glngPopupForeColor, k.popup);
        EXPECT_EQ(modMain::glngPopupBackColor, -1);
        EXPECT_EQ(w.frame->font().family(), "Verdana");
        // Hot keys: both buttons, the label, check box, option button, frame and platform button.
        EXPECT_EQ(keys.EntryCount(), 7);
    }
}

TEST_F(StyleFormTest, PicturesByClassAndOperatingSystemVersion) {
    SmallWindow w;
    modUI::StyleForm(&w.form, nullptr);
    EXPECT_FALSE(w.cmd->Picture().isNull());  // the plain button face 317, drawn when not shipped
    EXPECT_EQ(w.pictureButton->Picture().size(), QSize(16, 16));  // icon 113, the drawn triangle
    // The same number gave the button above a picture as an icon, so icons and bitmaps are looked
    // up separately.
    EXPECT_TRUE(modUI::LoadResPicture(113, false).isNull());     // there is no bitmap 113
    EXPECT_TRUE(modUI::LoadResPicture(4242, false).isNull());
    // Declared after w and so destroyed before it, which takes it off the form. The other way
    // round, the form would delete an object on the stack.
    QvCmd3 keep(&w.form);
    keep.setObjectID(101);
    keep.setPicture(QPixmap(4, 4));
    modUI::StyleForm(&w.form, nullptr);
    EXPECT_EQ(keep.Picture().size(), QSize(4, 4));  // PictureID 0 keeps its picture
}

TEST_F(StyleFormTest, NothingWhileTheMainWindowLoadsAndNoKeysWithoutAnObject) {
    SmallWindow w;
    // While this is set, StyleForm leaves the window, the popup colours and the hot key object as
    // they were.
    modMain::gbMainLoading = true;
    modMain::glngPopupForeColor = 12345;
    clsLocIndepHotKeys keys;
    const float before = w.label->FontSize();
    modUI::StyleForm(&w.form, &keys);
    EXPECT_EQ(keys.EntryCount(), 0);
    EXPECT_EQ(modMain::glngPopupForeColor, 12345);
    EXPECT_FLOAT_EQ(w.label->FontSize(), before);
    // Has to be cleared here: SetUp does not do it, and the tests that follow would find nothing
    // styled.
    modMain::gbMainLoading = false;
    // Taken before the first pass that really styles the window, to show that a plain Qt button
    // keeps its font size even though it gets a hot key entry.
    const float buttonSize = float(w.platformButton->font().pointSizeF());
    modUI::StyleForm(&w.form, nullptr);
    EXPECT_FLOAT_EQ(float(w.platformButton->font().pointSizeF()), buttonSize);
    // Styled twice with one object: every entry twice.
    modUI::StyleForm(&w.form, &keys);
    modUI::StyleForm(&w.form, &keys);
    // Entries are added without looking for ones already there: 7 from each of the two passes with
    // the object, none from the pass with nullptr.
    EXPECT_EQ(keys.EntryCount(), 14);
}

TEST_F(StyleFormTest, FontSizeResizesAnAutoSizedLabel) {
    SmallWindow w;
    w.form.show();
    modMain::gsngFontSize = 8.0f;
    modUI::StyleForm(&w.form, nullptr);
    const int small = w.label->height();
    modMain::gsngFontSize = 16.0f;
    modUI::StyleForm(&w.form, nullptr);
    // Only the order is compared, since exact heights depend on the font installed.
    EXPECT_GT(w.label->height(), small);
}

TEST_F(StyleFormTest, MainWindowBars) {
    // Window, bar and button are declared from the outside in, so each child is destroyed before
    // its parent.
    QWidget main;
    main.setObjectName("frmMDIMain");
    QWidget bar(&main);
    bar.setObjectName("fra(0)");
    QvCmd3 module(&bar);
    module.setObjectName("qvcmd(0)");
    module.setObjectID(100);
    modMain::gintColorScheme = 10;
    modUI::StyleForm(&main, nullptr);
    EXPECT_EQ(QColorToVbColor(bar.palette().color(QPalette::Window)), 0xFF8080);
    // The button takes the colour of its bar, and its text is white with or without the pointer.
    // An ordinary button in scheme 10 has black text and the accent 0xFF0000 under the pointer.
    EXPECT_EQ(module.BackColor(), 0xFF8080);
    EXPECT_EQ(module.ForeColor(), 0xFFFFFF);
    EXPECT_EQ(module.RolloverColor(), 0xFFFFFF);
}

// The looks of a styled command button, read off its picture at both font
// sizes: a thin light frame and no dark edge at rest; the raised bevel (white top and left, dark
// grey right and bottom) under the pointer and with the focus; sunken while
// pressed; no edge again once the pointer and the focus have left.
TEST_F(StyleFormTest, AStyledButtonShowsItsBevelOnlyUnderThePointerWithFocusOrPressed) {
    enum class Look { Rest, Raised, Sunken };
    const QColor white(255, 255, 255), dark(92, 92, 92), restFrame(176, 176, 176);
    for (const float size : {8.0f, 10.0f}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        modMain::gintColorScheme = 20;
        QWidget form;
        auto* button = new QvCmd3(&form);
        button->setCaption("&Save");
        button->setRolloverBevel(true);
        button->setGeometry(10, 10, 90, 26);
        // Somewhere for the focus to go: a focused button is drawn raised, so the first one can be
        // seen at rest only while another control has the focus.
        auto* other = new QvCmd3(&form);
        other->setGeometry(10, 50, 90, 26);
        modUI::StyleForm(&form, nullptr);
        ASSERT_FALSE(button->Picture().isNull());
        form.show();
        // A widget reports the focus only in the active window, so the hasFocus check below
        // depends on this.
        QApplication::setActiveWindow(&form);
        other->setFocus();
        QApplication::processEvents();

        // The outer ring's colours: left, top, right and bottom edge, at their middles,
        // and the face just inside each edge.
        const auto check = [&](Look look, const char* state) {
            SCOPED_TRACE(state);
            const QImage image = button->grab().toImage();
            const int w = image.width(), h = image.height();
            const QColor back = VbColorToQColor(button->BackColor());
            // For a 90 by 26 image the samples are (0, 13), (45, 0), (89, 13) and (45, 25).
            const QColor left = image.pixelColor(0, h / 2), top = image.pixelColor(w / 2, 0);
            const QColor right = image.pixelColor(w - 1, h / 2), bottom = image.pixelColor(w / 2, h - 1);
            switch (look) {
            case Look::Rest:
                for (const QColor& c : {left, top, right, bottom})
                    EXPECT_EQ(c, restFrame);
                // With a width of 90 these are columns 2 to 6 and 83 to 87. They must have the
                // plain face colour, so a second line drawn inside the frame would fail here.
                for (int x : {2, 3, 4, 5, 6, w - 7, w - 6, w - 5, w - 4, w - 3})
                    EXPECT_EQ(image.pixelColor(x, h / 2), back) << "x " << x;
                break;
            case Look::Raised:
                EXPECT_EQ(left, white);
                EXPECT_EQ(top, white);
                EXPECT_EQ(right, dark);
                EXPECT_EQ(bottom, dark);
                break;
            // The raised colours swapped: dark at the top and left, white at the right and bottom.
            case Look::Sunken:
                EXPECT_EQ(left, dark);
                EXPECT_EQ(top, dark);
                EXPECT_EQ(right, white);
                EXPECT_EQ(bottom, white);
                break;
            }
        };
        check(Look::Rest, "at rest");
        // Sent straight to the button, so the place of the real pointer does not matter.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        check(Look::Raised, "under the pointer");
        // Ends the pointer state by hand, so that the raised look checked next can come from the
        // focus alone.
        button->MouseMoveOut();
        button->Refresh();
        button->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(button->hasFocus());
        check(Look::Raised, "with the focus");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        check(Look::Sunken, "pressed");
        // The held buttons are given as none, because Qt leaves the button just released out of
        // that set.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        other->setFocus();
        QApplication::processEvents();
        check(Look::Rest, "released, focus gone");
    }
}
