// Every window of a running session, shown as the user meets it, minimised and
// maximised by the window system (which draws both buttons on every dialog,
// whatever it asks for): a window that offers no minimise box shows itself
// again at once, active, and one that offers no maximise box returns to its size.
#include "sessionwalk.h"
#include "windowstates.h"

#include <QTest>
#include <QWindow>

using namespace registrywalk;
using quorvtest::StatesSeen;

namespace {

// What the window does otherwise than its title bar offers: faults, or none.
QStringList StatesNotOffered(QWidget* window) {
    QStringList faults;
    const Qt::WindowFlags flags = window->windowFlags();
    const QSize size = window->size();
    if (!flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        StatesSeen seen(window);
        window->windowHandle()->showMinimized();
        if (!QTest::qWaitFor([&] { return seen.Saw(Qt::WindowMinimized); }, 5000))
            faults << "was never minimised";
        else if (!QTest::qWaitFor([&] { return !window->isMinimized(); }, 5000))
            faults << "stays minimised";
        else if (!window->isVisible() || !QTest::qWaitForWindowActive(window))
            faults << "came back inactive";
    }
    if (!flags.testFlag(Qt::WindowMaximizeButtonHint)) {
        StatesSeen seen(window);
        window->windowHandle()->showMaximized();
        if (!QTest::qWaitFor([&] { return seen.Saw(Qt::WindowMaximized); }, 5000))
            faults << "was never maximised";
        else if (!QTest::qWaitFor([&] { return !window->isMaximized() && window->size() == size; }, 5000))
            faults << QStringLiteral("stays maximised at %1 x %2, not %3 x %4")
                          .arg(window->width())
                          .arg(window->height())
                          .arg(size.width())
                          .arg(size.height());
    }
    return faults;
}

class TitleBarBoxes : public SessionWalk {};

TEST_P(TitleBarBoxes, AWindowComesBackFromAStateItsTitleBarDoesNotOffer) {
    QStringList faults;
    bool checked = false;
    const auto check = [&](QWidget* shown) {
        QWidget* window = shown->window();
        // The main window offers both; a module window lies inside it.
        if (window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint) &&
            window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
            return;
        ASSERT_NE(window->windowHandle(), nullptr);
        checked = true;
        faults = StatesNotOffered(window);
    };
    if (!WithFormShown(check))
        if (QWidget* window = OpenAsUser())
            check(window);
    if (!checked)
        GTEST_SKIP() << "offers both boxes";
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Session, TitleBarBoxes, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
