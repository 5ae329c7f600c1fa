// A frame's command buttons brought back into view: a button whole in the part
// of the frame that shows, over no other control, stays where its window put
// it, also where it crosses the frame's border line (the window's
// own design); one the frame's edge cuts, or one over another control, moves
// whole into the room inside the lines, clear of the other controls. Taking
// the rule back returns every button to its own place.
#include "controls/buttonsinview.h"
#include "controls/qvcmd3.h"
#include "controls/qvlist3.h"

#include <QApplication>
#include <QGroupBox>
#include <QWidget>
#include <gtest/gtest.h>

using namespace modControls;

namespace {

std::string Text(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class ButtonsInViewTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreenMetricsForTests(15, 15, QSize(1024, 768)); }
    void TearDown() override { SetScreenMetricsForTests(0, 0); }
};

struct Case {
    const char* what;
    QRect place;   // in twips of the frame, 6000 x 3000 with a caption
    bool stays;
};

TEST_F(ButtonsInViewTest, AButtonStaysWhereItsWindowPutItUnlessTheEdgeCutsItOrItCoversAnotherControl) {
    const Case cases[] = {
        {"whole inside the lines", {600, 2000, 1200, 375}, true},
        {"across the bottom line", {600, 2610, 1200, 375}, true},
        {"across the left line", {0, 2000, 1200, 375}, true},
        {"across the top line", {2400, 0, 1200, 375}, true},
        {"cut by the bottom edge", {600, 2800, 1200, 375}, false},
        {"cut by the right edge", {5400, 2000, 1200, 375}, false},
        {"over the list", {3000, 900, 1200, 375}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(TwipsRect(0, 0, 7000, 4000).size());
        auto* frame = new QGroupBox(QStringLiteral("Worksheets"), &window);
        frame->setGeometry(TwipsRect(60, 60, 6000, 3000));
        auto* list = new QvList3(frame);
        list->setGeometry(TwipsRect(2400, 600, 3000, 1200));
        auto* button = new QvCmd3(frame);
        button->setCaption(QStringLiteral("&Save"));
        const QRect given = TwipsRect(c.place.x(), c.place.y(), c.place.width(), c.place.height());
        button->setGeometry(given);
        window.show();
        QApplication::processEvents();

        KeepButtonsInView(frame);
        if (c.stays) {
            EXPECT_EQ(Text(button->geometry()), Text(given));
        } else {
            EXPECT_NE(Text(button->geometry()), Text(given));
            EXPECT_TRUE(frame->rect().adjusted(2, frame->fontMetrics().height(), -2, -2).contains(button->geometry()))
                << "moved to " << Text(button->geometry());
            EXPECT_FALSE(button->geometry().intersects(list->geometry()));
        }
        EXPECT_EQ(Text(GivenPlace(button)), Text(given));

        TakeBackButtonsInView(&window);
        EXPECT_EQ(Text(button->geometry()), Text(given));
    }
}

} // namespace
