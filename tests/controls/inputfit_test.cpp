// Inputs placed by their twips grow with a font that needs more height, the
// controls below them move with them, frames and a fixed-size dialog grow, and
// a smaller font takes it all back. A frame with room to spare below its
// content keeps its size. A list meant to show its rows whole grows like an input.
#include "controls/inputfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "controls_test_util.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace modControls;

namespace {

class InputFitTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreenMetricsForTests(15, 15, QSize(1024, 768)); }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
};

// A dialog as the program's windows build it: fixed size, every control at its twips.
struct Dialog {
    QDialog window;
    QvLabel3* label;
    QvText3* name;   // row 1, beside the label
    QvDT3* date;     // row 2, with the time box beside it
    QvDT3* time;
    QFrame* frame;   // row 3: a frame holding a combo and a button below it
    QvCboList3* combo;
    QvCmd3* note;
    QvCmd3* ok;      // below everything

    Dialog() {
        window.setFixedSize(TwipsRect(0, 0, 4800, 3300).size()); // 45 twips below the button
        label = new QvLabel3(&window);
        label->setGeometry(TwipsRect(120, 160, 900, 255));
        name = new QvText3(&window);
        name->setGeometry(TwipsRect(1080, 120, 3000, 315));
        date = new QvDT3(&window);
        date->setGeometry(TwipsRect(1080, 600, 1500, 375));
        time = new QvDT3(&window);
        time->setGeometry(TwipsRect(2700, 600, 1500, 375));
        time->setDateFormat(2);
        frame = new QFrame(&window);
        frame->setGeometry(TwipsRect(120, 1080, 4500, 900)); // 45 twips below its button
        combo = new QvCboList3(frame);
        combo->setGeometry(TwipsRect(120, 120, 2500, 315));
        combo->AddItem("One");
        note = new QvCmd3(frame);
        note->setGeometry(TwipsRect(120, 480, 1200, 375));
        ok = new QvCmd3(&window);
        ok->setGeometry(TwipsRect(3600, 2880, 1095, 375));
    }
    void SetFontSize(double points) {
        for (QvControl* c : window.findChildren<QvControl*>())
            c->setFontSize(float(points));
    }
};

TEST_F(InputFitTest, LowInputsGrowAndWhatFollowsMovesWithThem) {
    Dialog d;
    const QRect label = d.label->geometry(), name = d.name->geometry(), date = d.date->geometry(),
                time = d.time->geometry(), frame = d.frame->geometry(), combo = d.combo->geometry(),
                note = d.note->geometry(), ok = d.ok->geometry();
    const QSize size = d.window.size();
    // The places at a small font, from which a larger one grows.
    d.SetFontSize(6);
    FitInputsToFonts(&d.window);
    std::vector<std::pair<QWidget*, QRect>> small;
    for (QWidget* w : std::initializer_list<QWidget*>{d.name, d.date, d.time, d.frame, d.combo, d.note, d.ok})
        small.emplace_back(w, w->geometry());
    const QSize smallSize = d.window.size();

    d.SetFontSize(14);
    FitInputsToFonts(&d.window);
    // Each input exactly as high as its font needs.
    for (QWidget* input : std::initializer_list<QWidget*>{d.name, d.date, d.time, d.combo}) {
        EXPECT_EQ(input->height(), InputHeightNeeded(input)) << input->metaObject()->className();
        EXPECT_GT(input->height(), 16);
    }
    const int row1 = d.name->height() - name.height();
    const int row2 = std::max(d.date->height() - date.height(), d.time->height() - time.height());
    const int inFrame = d.combo->height() - combo.height();
    // The label beside the first box stays (labels size themselves to their
    // captions); the date row moves by the first row's growth.
    EXPECT_EQ(d.label->pos(), label.topLeft());
    EXPECT_EQ(d.date->y(), date.y() + row1);
    EXPECT_EQ(d.time->y(), time.y() + row1);
    // The frame moves by both rows, grows by what its combo grew, and its label moves inside it.
    EXPECT_EQ(d.frame->y(), frame.y() + row1 + row2);
    EXPECT_EQ(d.frame->height(), frame.height() + inFrame);
    EXPECT_EQ(d.note->geometry(), note.translated(0, inFrame));
    // The button and the dialog move and grow by it all, once per row.
    EXPECT_EQ(d.ok->y(), ok.y() + row1 + row2 + inFrame);
    EXPECT_EQ(d.window.size(), QSize(size.width(), size.height() + row1 + row2 + inFrame));
    EXPECT_EQ(d.window.minimumSize(), d.window.maximumSize());

    // A second fit at the same font changes nothing.
    const QRect fittedOk = d.ok->geometry();
    FitInputsToFonts(&d.window);
    EXPECT_EQ(d.ok->geometry(), fittedOk);
    EXPECT_EQ(d.window.height(), size.height() + row1 + row2 + inFrame);

    // Back at the small font everything is where it was at it.
    d.SetFontSize(6);
    FitInputsToFonts(&d.window);
    for (auto [w, place] : small)
        EXPECT_EQ(w->geometry(), place) << w->metaObject()->className();
    EXPECT_EQ(d.label->pos(), label.topLeft());
    EXPECT_EQ(d.window.size(), smallSize);
}

// A place the window sets anew after a fit is the window's: the next fit starts from it.
TEST_F(InputFitTest, APlaceTheWindowSetsAnewIsKept) {
    Dialog d, e;
    const QRect given = d.ok->geometry();
    e.SetFontSize(6);
    FitInputsToFonts(&e.window);
    const int smallShift = e.ok->y() - given.y(); // what the small font moves the button by
    d.SetFontSize(14);
    FitInputsToFonts(&d.window);
    d.ok->setGeometry(TwipsRect(120, 2880, 1095, 375));
    const QRect placed = d.ok->geometry();
    d.SetFontSize(6);
    FitInputsToFonts(&d.window);
    EXPECT_EQ(d.ok->geometry(), placed.translated(0, smallShift));
}

// Inputs already high enough are left alone; labels and buttons are no inputs.
TEST_F(InputFitTest, HighEnoughInputsAreLeftAlone) {
    Dialog d;
    d.SetFontSize(6);
    const QRect name = d.name->geometry();
    d.name->setGeometry(name.adjusted(0, 0, 0, 40));
    const QRect high = d.name->geometry();
    FitInputsToFonts(&d.window);
    EXPECT_EQ(d.name->geometry(), high);
    EXPECT_EQ(InputHeightNeeded(d.label), 0);
    EXPECT_EQ(InputHeightNeeded(d.ok), 0);
    QLineEdit plain;
    EXPECT_EQ(InputHeightNeeded(&plain), plain.minimumSizeHint().height());
}

} // namespace

// A frame with room to spare (a pane that fills its window) takes the growth of
// what it holds without growing, and nothing below it moves.
TEST_F(InputFitTest, AFrameWithRoomToSpareKeepsItsSize) {
    Dialog d;
    d.frame->setGeometry(TwipsRect(120, 1080, 4500, 1650));
    const QRect frame = d.frame->geometry(), ok = d.ok->geometry();
    d.SetFontSize(14);
    FitInputsToFonts(&d.window);
    EXPECT_GT(d.combo->height(), TwipsToPixelsY(315));
    EXPECT_EQ(d.frame->height(), frame.height());
    const int above = d.frame->y() - frame.y();
    EXPECT_EQ(d.ok->y(), ok.y() + above);
}

// A label below a grown input moves down with it; back at a smaller font it
// moves back up although it sized itself to its caption at that font meanwhile.
TEST_F(InputFitTest, ALabelThatSizedItselfAtTheNewFontStillMovesBack) {
    Dialog d;
    auto* caption = new QvLabel3(d.frame);
    caption->setAutoSize(true);
    caption->setCaption("Note:");
    caption->move(TwipsRect(1500, 480, 0, 0).topLeft());
    d.SetFontSize(6);
    FitInputsToFonts(&d.window);
    const QPoint small = caption->pos();
    const QSize smallWindow = d.window.size();
    d.SetFontSize(14);
    FitInputsToFonts(&d.window);
    EXPECT_GT(caption->y(), small.y());
    EXPECT_GT(caption->height(), 0);
    d.SetFontSize(6);
    FitInputsToFonts(&d.window);
    EXPECT_EQ(caption->pos(), small);
    EXPECT_EQ(d.window.size(), smallWindow);
}

// A list that is to show its rows whole grows to them at a larger font, with
// what lies below it; a list left to scroll keeps its place; a smaller font
// takes the growth back.
TEST_F(InputFitTest, AListShowingItsRowsGrowsToThem) {
    QDialog window;
    window.setFixedSize(TwipsRect(0, 0, 5400, 2400).size());
    auto* week = new QvList3(&window);
    auto* other = new QvList3(&window);
    for (QvList3* list : {week, other})
        for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            list->AddItem(day);
    // Wide enough for the longest day at the larger font: no sideways scrolling.
    week->setGeometry(TwipsRect(120, 120, 2400, 1455));
    other->setGeometry(TwipsRect(2760, 120, 2400, 1455));
    week->setRowsShown(7);
    auto* below = new QvCmd3(&window);
    below->setGeometry(TwipsRect(120, 1800, 1095, 375));
    const QRect weekGiven = week->geometry(), otherGiven = other->geometry(), belowGiven = below->geometry();
    const QSize size = window.size();
    const auto rowsShown = [](QvList3* list) {
        QListWidget* view = list->InnerList();
        int shown = 0;
        for (int row = 0; row < view->count(); ++row) {
            // Rows wider than the list scroll sideways, as designed: only their height counts.
            const QRect place = view->visualItemRect(view->item(row));
            shown += place.top() >= 0 && place.bottom() < view->viewport()->height();
        }
        return shown;
    };

    for (QvControl* c : window.findChildren<QvControl*>())
        c->setFontSize(14);
    FitInputsToFonts(&window);
    window.show();
    QApplication::processEvents(); // the lists lay out their rows
    EXPECT_EQ(week->height(), week->HeightForRows(7));
    EXPECT_GT(week->height(), weekGiven.height());
    EXPECT_EQ(rowsShown(week), 7);
    EXPECT_LT(rowsShown(other), 7); // it scrolls, as designed
    EXPECT_EQ(other->geometry(), otherGiven);
    const int grow = week->height() - weekGiven.height();
    EXPECT_EQ(below->geometry(), belowGiven.translated(0, grow));
    EXPECT_EQ(window.height(), size.height() + grow);

    for (QvControl* c : window.findChildren<QvControl*>())
        c->setFontSize(6);
    FitInputsToFonts(&window);
    EXPECT_EQ(week->geometry(), weekGiven);
    EXPECT_EQ(below->geometry(), belowGiven);
    EXPECT_EQ(window.size(), size);
}
