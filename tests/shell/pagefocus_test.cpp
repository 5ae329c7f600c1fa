// Every registered window with pages turned by Next and Back (the editors and
// the evaluation wizard): with the focus on a control of the page, the Next
// button's access key shows the next page and the focus goes to the first
// control of the page shown, where Tab enters it, and so does Back's; it never
// rests on a button under the pages (Help), where the next Enter would go, nor
// passes through one on the way.
#include "keyswalk.h"
#include "widgetname.h"

#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"
#include "presses.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

class PageFocus : public SessionWalk {
protected:
    // The window's button pressed by its access key from the widget with the focus.
    static void PressByKey(QWidget* button) {
        const std::optional<QChar> letter = AccessLetter(CaptionOf(button));
        ASSERT_TRUE(letter) << WidgetName(button) << " has no access key";
        QTest::keyClick(QApplication::focusWidget(), letter->toLower().toLatin1(), Qt::AltModifier);
        ASSERT_TRUE(quorvtest::PressesEnded());  // a platform button pressed by its key is released after a moment
    }
    static void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    // The window's Tab stops that show now, first to last.
    static QList<QWidget*> Stops(QWidget* window) { return modControls::TabStops(window); }
    // Presses the button by its access key; the widgets the focus passed through
    // on the way that lie outside `arriving`.
    static QStringList PressByKeyPassing(QWidget* button, const QWidget* arriving) {
        QStringList passed;
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
                if (now && !Within(arriving, now))
                    passed << QString::fromStdString(WidgetName(now));
            });
        PressByKey(button);
        QObject::disconnect(watch);
        return passed;
    }
};

TEST_P(PageFocus, APageTurnedByItsKeyTakesTheFocusFromThePageThatHides) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    dropModalHandlers();
    onModal([](QDialog*) { return int(QDialog::Rejected); });
    int turned = 0;
    for (int step = 1; step <= 8; ++step) {
        QWidget* next = NextButton(window);
        if (!next)
            break;
        // The page's controls: those a click on Next hides, and those it shows; Back shows the page again.
        const QList<QWidget*> before = Stops(window);
        Click(next);
        const QList<QWidget*> after = Stops(window);
        QWidget* back = BackButton(window);
        if (!back)
            break;
        Click(back);
        if (Stops(window) != before)
            break;  // Back shows a page otherwise than it was
        QWidget* leaving = nullptr;
        for (QWidget* stop : before)
            if (!leaving && !after.contains(stop))
                leaving = stop;
        QWidget* arriving = nullptr;
        for (QWidget* stop : after)
            if (!arriving && !before.contains(stop))
                arriving = stop;
        if (!leaving || !arriving)
            break;  // nothing of the page hides: the focus has no reason to move
        modControls::FocusTaker(leaving)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(Within(leaving, QApplication::focusWidget())) << WidgetName(leaving);
        const std::string page = "Next " + std::to_string(step);
        const QStringList passed = PressByKeyPassing(next, arriving);
        ASSERT_EQ(Stops(window), after) << page << ": its key showed another page than its click";
        EXPECT_TRUE(Within(arriving, QApplication::focusWidget()))
            << page << ": the focus went to " << WidgetName(QApplication::focusWidget()) << ", not to "
            << WidgetName(arriving);
        EXPECT_TRUE(passed.isEmpty()) << page << ": the focus passed through " << passed.join(" > ").toStdString();
        ++turned;
        // Back by its key from there: the first control of the page shown again.
        if (QWidget* backAgain = BackButton(window)) {
            const QStringList passedBack = PressByKeyPassing(backAgain, leaving);
            EXPECT_TRUE(Within(leaving, QApplication::focusWidget()))
                << page << ", Back: the focus went to " << WidgetName(QApplication::focusWidget()) << ", not to "
                << WidgetName(leaving);
            EXPECT_TRUE(passedBack.isEmpty())
                << page << ", Back: the focus passed through " << passedBack.join(" > ").toStdString();
            if (QWidget* nextAgain = NextButton(window))
                Click(nextAgain);
        }
    }
    dropModalHandlers();
    RecordProperty("Turned", turned);
    if (turned == 0)
        GTEST_SKIP() << "no page turned by Next";
}

INSTANTIATE_TEST_SUITE_P(Session, PageFocus, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
