// Every text box and label of every window of a running session, in each state
// the window shows, read from what it paints: each text box disabled, as the
// window left it or as a window disables a control, shows the button face; each
// label taller than its caption draws the caption from the top of its frame.
#include "sessionwalk.h"
#include "walknames.h"

#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "painted.h"

#include <QImage>
#include <QLabel>

using namespace registrywalk;

namespace {

class BoxLooks : public SessionWalk {};

TEST_P(BoxLooks, EveryDisabledTextBoxShowsTheButtonFace) {
    const QColor face = modControls::VbColorToQColor(modControls::vbButtonFace);
    int disabledByTheWindow = 0, disabledHere = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            for (QvTextControl* box : window->findChildren<QvTextControl*>()) {
                if (!box->isVisible() || box->window() != window->window())
                    continue;
                QWidget* inner = box->Inner();
                const std::string what = PlaceOf(box) + " (" + state.toStdString() + ")";
                const bool enabled = inner->isEnabled();
                // As the windows disable a control: the widget's own switch.
                if (enabled)
                    box->setEnabled(false);
                QApplication::processEvents();
                ++(enabled ? disabledHere : disabledByTheWindow);
                EXPECT_EQ(inner->palette().color(QPalette::Base), face) << what;
                if (inner->height() > 8 && inner->width() > 8)
                    EXPECT_EQ(quorvtest::PaintedBackground(inner), face) << what;
                if (enabled)
                    box->setEnabled(true);
            }
        });
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("DisabledByTheWindow", disabledByTheWindow);
    RecordProperty("DisabledHere", disabledHere);
}

// A label whose frame is taller than its caption (a data label of several
// lines): the caption's first dark row lies within its first line's height.
TEST_P(BoxLooks, EveryLabelTallerThanItsCaptionDrawsItFromTheTop) {
    int checked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            for (QvLabel3* label : window->findChildren<QvLabel3*>()) {
                QLabel* inner = label->InnerLabel();
                if (!label->isVisible() || label->Caption().trimmed().isEmpty() || !inner->isVisible())
                    continue;
                const int line = inner->fontMetrics().lineSpacing();
                const int text = inner->wordWrap() ? inner->heightForWidth(inner->width()) : inner->sizeHint().height();
                if (inner->height() < text + line)
                    continue;
                const int first = quorvtest::FirstDrawnRow(inner->grab().toImage());
                if (first < 0)
                    continue;
                ++checked;
                EXPECT_LT(first, line) << PlaceOf(label) << " (" << state.toStdString() << "): \""
                                       << label->Caption().toStdString() << "\" starts " << first
                                       << " px down a frame of " << inner->height() << " px";
            }
        });
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Checked", checked);
}

INSTANTIATE_TEST_SUITE_P(Session, BoxLooks, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
