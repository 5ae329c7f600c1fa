// Every text box and label of every window of a running session, in each state
// the window shows, read from what it paints: each text box disabled, as the
// window left it or as a window disables a control, shows the button face; each
// label taller than its caption draws the caption from the top of its frame.
#include "sessionwalk.h"

#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace registrywalk;

namespace {

std::string Named(const QWidget* w) {
    QStringList names;
    for (const QWidget* o = w; o && !o->isWindow(); o = o->parentWidget())
        if (!o->objectName().isEmpty())
            names.prepend(o->objectName());
    return names.join('/').toStdString();
}

// The colour most of the row just above the box's bottom edge shows (its text
// stands higher): the background the box paints.
QColor Background(QWidget* box) {
    const QImage image = box->grab().toImage();
    QHash<QRgb, int> counts;
    const int y = image.height() - 3;
    for (int x = 3; x < image.width() - 3; ++x)
        ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            best = it.key(), most = it.value();
    return QColor(best);
}

QWidget* InnerOf(QvTextControl* box) {
    if (auto* single = qobject_cast<QvText3*>(box))
        return single->InnerBox();
    return static_cast<QvTextMultiline3*>(box)->InnerBox();
}

class BoxLooks : public SessionWalk {};

TEST_P(BoxLooks, EveryDisabledTextBoxShowsTheButtonFace) {
    const QColor face = modControls::VbColorToQColor(modControls::vbButtonFace);
    int disabledByTheWindow = 0, disabledHere = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            for (QvTextControl* box : window->findChildren<QvTextControl*>()) {
                if (!box->isVisible() || box->window() != window->window())
                    continue;
                QWidget* inner = InnerOf(box);
                const std::string what = Named(box) + " (" + state.toStdString() + ")";
                const bool enabled = inner->isEnabled();
                // As the windows disable a control: the widget's own switch.
                if (enabled)
                    box->setEnabled(false);
                QApplication::processEvents();
                ++(enabled ? disabledHere : disabledByTheWindow);
                EXPECT_EQ(inner->palette().color(QPalette::Base), face) << what;
                if (inner->height() > 8 && inner->width() > 8)
                    EXPECT_EQ(Background(inner), face) << what;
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
                const QImage image = inner->grab().toImage();
                const QRgb back = image.pixel(0, image.height() - 1);
                int first = -1;
                for (int y = 0; y < image.height() && first < 0; ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixel(x, y) != back) {
                            first = y;
                            break;
                        }
                if (first < 0)
                    continue;
                ++checked;
                EXPECT_LT(first, line) << Named(label) << " (" << state.toStdString() << "): \""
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
