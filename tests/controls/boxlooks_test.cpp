// How a text box and a label are drawn, read from what they paint: a disabled
// text box shows the button face, however it was disabled; a label's caption
// reads from the top of its frame, however tall the frame.
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "controls_test_util.h"
#include "painted.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class BoxLooks : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
    }
    void TearDown() override {
        host.reset();
        SetScreenMetricsForTests(0, 0);
    }
    std::unique_ptr<QWidget> host;
};

} // namespace

// Disabled by its Enabled, by the widget's own switch (as the windows disable
// their controls) or with the frame holding it, each text box paints the button
// face behind its text; enabled again, the window background (or the multi-line
// box's TextBackColor).
TEST_F(BoxLooks, ADisabledTextBoxShowsTheButtonFace) {
    auto* frame = new QWidget(host.get());
    frame->setGeometry(0, 0, 400, 300);
    auto* single = new QvText3(frame);
    single->setGeometry(10, 10, 160, 24);
    single->setText("1042");
    auto* multi = new QvTextMultiline3(frame);
    multi->setGeometry(10, 50, 160, 80);
    multi->setText("Notes");
    multi->setTextBackColor(0xC0FFFF);
    ShowActive(host.get());
    const QColor face = VbColorToQColor(vbButtonFace);
    const QColor white = VbColorToQColor(vbWindowBackground);
    ASSERT_NE(face, white);
    struct Box {
        const char* name;
        QvTextControl* control;
        QWidget* inner;
        QColor enabled;
    };
    const Box boxes[] = {{"single-line", single, single->InnerBox(), white},
                         {"multi-line", multi, multi->InnerBox(), VbColorToQColor(0xC0FFFF)}};
    const std::pair<const char*, std::function<void(QvTextControl*, bool)>> ways[] = {
        {"the widget's switch", [](QvTextControl* c, bool on) { c->setEnabled(on); }},
        {"its frame", [frame](QvTextControl*, bool on) { frame->setEnabled(on); }},
        {"Enabled",
         [](QvTextControl* c, bool on) {
             if (auto* s = qobject_cast<QvText3*>(c))
                 s->setEnabledState(on);
             else
                 static_cast<QvTextMultiline3*>(c)->setEnabledState(on);
         }},
    };
    for (const Box& b : boxes)
        for (const auto& [way, set] : ways) {
            SCOPED_TRACE(std::string(b.name) + " disabled by " + way);
            set(b.control, false);
            QApplication::processEvents();
            ASSERT_FALSE(b.inner->isEnabled());
            EXPECT_EQ(quorvtest::PaintedBackground(b.inner), face);
            EXPECT_EQ(b.inner->palette().color(QPalette::Base), face);
            set(b.control, true);
            QApplication::processEvents();
            ASSERT_TRUE(b.inner->isEnabled());
            EXPECT_EQ(quorvtest::PaintedBackground(b.inner), b.enabled);
        }
}

// A caption of three lines in a frame twice its height: the first dark row of
// the label lies within its first line's height from the top, not halfway down.
// A caption of one line in a tall frame starts at the top too.
TEST_F(BoxLooks, ALabelsCaptionReadsFromTheTopOfItsFrame) {
    for (const QString& caption : {QString("12 Elm Street\nApt. 4\nSpringfield, IL 62704"), QString("Hours: 12.50")}) {
        SCOPED_TRACE(caption.toStdString());
        auto* label = new QvLabel3(host.get());
        label->setAutoSize(false);
        label->setCaption(caption);
        label->move(10, 10);
        QLabel* inner = label->InnerLabel();
        const int lineHeight = inner->fontMetrics().lineSpacing();
        const int textHeight = inner->sizeHint().height();
        label->resize(200, 2 * textHeight + 4 * lineHeight);
        ShowActive(host.get());
        const int first = quorvtest::FirstDrawnRow(inner->grab().toImage());
        ASSERT_GE(first, 0) << "nothing drawn";
        EXPECT_LT(first, lineHeight) << "the caption starts " << first << " px down a frame of "
                                     << inner->height() << " px";
        delete label;
    }
}
