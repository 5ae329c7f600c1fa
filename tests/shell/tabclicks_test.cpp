// Every registered window with a tab strip: with the focus on the first control
// of a page, another page chosen by a click on its tab, or by the tab's access
// key, leaves the focus on the tab strip, as the platform's strip takes it. On
// the way the focus passes through no command button, and the next Enter
// presses no button (a window with a default button aside, whose Enter is that
// button's everywhere).
#include "keyswalk.h"
#include "widgetname.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

// Walks each page of a window's tab strip and, from it, each other page that can be chosen, once
// by a click and once by the access key. The test focuses a control of the page being left, then
// runs the choice inside Watching, which records button presses and focus changes only while its
// step runs. A second Watching covers the Enter that follows, unless the window has a default
// button. State::show must come before each choice, because the choice before it left the strip on
// the other page.
class TabClicks : public SessionWalk {
protected:
    // The first tab strip the window shows with more than one page.
    static QTabBar* Strip(QWidget* window) {
        for (QTabBar* bar : window->findChildren<QTabBar*>())
            if (bar->isVisibleTo(window) && bar->count() > 1)
                return bar;
        return nullptr;
    }
    // Two casts are needed to cover both kinds. Check boxes and option buttons count too when they
    // are QAbstractButtons.
    static bool IsButton(const QWidget* w) {
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QvCmd3*>(w);
    }
    // Looks through the whole top-level window, so a default button outside a module window's own
    // area counts as well.
    static bool HasDefaultButton(QWidget* window) {
        for (QPushButton* b : window->window()->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible())
                return true;
        return false;
    }
    // The buttons a step pressed, and the command buttons the focus passed through.
    struct Seen {
        QStringList pressed, passed;
    };
    // Only buttons that exist before the step are watched; one created during it goes unrecorded.
    static Seen Watching(QWidget* window, const std::function<void()>& step) {
        Seen seen;
        QList<QMetaObject::Connection> watches;
        // The pressed signal comes when the button goes down, so a press that never becomes a
        // click is recorded too.
        for (QAbstractButton* b : window->window()->findChildren<QAbstractButton*>())
            watches << QObject::connect(b, &QAbstractButton::pressed,
                                        [&seen, b] { seen.pressed << QString::fromStdString(WidgetName(b)); });
        for (QvCmd3* b : window->window()->findChildren<QvCmd3*>())
            watches << QObject::connect(b, &QvControl::Click,
                                        [&seen, b] { seen.pressed << QString::fromStdString(WidgetName(b)); });
        // Only the widget gaining the focus is looked at, so a step that starts on a button
        // doesn't report that button.
        watches << QObject::connect(qApp, &QApplication::focusChanged, [&seen](QWidget*, QWidget* now) {
            // The focus may land on an inner widget of a button, so the parents are searched up to
            // and including the top-level window. The first button found ends the search, giving
            // one entry for a focus change.
            for (QWidget* w = now; w; w = w->isWindow() ? nullptr : w->parentWidget())
                if (IsButton(w)) {
                    seen.passed << QString::fromStdString(WidgetName(w));
                    break;
                }
        });
        step();
        // The lambdas hold a reference to the local seen, so they must be disconnected before it
        // is returned.
        for (const QMetaObject::Connection& c : watches)
            QObject::disconnect(c);
        return seen;
    }
};

TEST_P(TabClicks, AChosenTabLeavesTheFocusOnTheStrip) {
    int checked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        for (const State& state : States(window)) {
            if (state.name.find("tab ") == std::string::npos || state.name.find(", Next") != std::string::npos)
                continue;
            state.show();
            QTabBar* bar = Strip(window);
            if (!bar)
                continue;
            const int from = bar->currentIndex();
            // Read while the state's own page is showing; the clicks below change what Tab can
            // reach.
            const QList<QWidget*> fromStops = modControls::TabStops(window);
            for (int to = 0; to < bar->count(); ++to) {
                if (to == from || !bar->isTabEnabled(to) || !bar->isTabVisible(to))
                    continue;
                const std::string where = state.name + " to " + bar->tabText(to).toStdString();
                SCOPED_TRACE(where);
                // The page's first control: the first Tab stop that the other page hides.
                state.show();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
                QApplication::processEvents();
                const QList<QWidget*> toStops = modControls::TabStops(window);
                QWidget* first = nullptr;
                // With stops A, B, OK here and C, OK on the other page, A is taken: OK stays on
                // both pages and so belongs to neither.
                for (QWidget* stop : fromStops)
                    if (!first && !toStops.contains(stop))
                        first = stop;
                if (!first)
                    continue;  // nothing of the page hides
                const std::optional<QChar> letter = AccessLetter(bar->tabText(to));
                for (const bool byKey : {false, true}) {
                    SCOPED_TRACE(byKey ? "by its key" : "by a click");
                    if (byKey && !letter)
                        continue;
                    state.show();
                    dropModalHandlers();
                    modControls::FocusTaker(first)->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    // A failed ASSERT leaves only this lambda; the code after WithFormShown still
                    // runs.
                    ASSERT_TRUE(Within(first, QApplication::focusWidget())) << WidgetName(first);
                    const Seen choosing = Watching(window, [&] {
                        if (byKey)
                            QTest::keyClick(QApplication::focusWidget(), letter->toLower().toLatin1(), Qt::AltModifier);
                        else
                            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
                        QApplication::processEvents();
                    });
                    if (byKey && bar->currentIndex() != to)
                        continue;  // the letter is another control's too: it moves among them
                    ASSERT_EQ(bar->currentIndex(), to);
                    EXPECT_EQ(QApplication::focusWidget(), bar)
                        << "the focus went to " << WidgetName(QApplication::focusWidget());
                    EXPECT_TRUE(choosing.passed.isEmpty())
                        << "the focus passed through " << choosing.passed.join(" > ").toStdString();
                    EXPECT_TRUE(choosing.pressed.isEmpty()) << choosing.pressed.join(", ").toStdString();
                    if (HasDefaultButton(window))
                        continue;
                    // Counts taken before Enter, so that boxes and dialogs from earlier steps are
                    // not blamed on it.
                    const size_t boxes = msgBoxes.size();
                    const qsizetype dialogs = modalDialogs.size();
                    // Registered before the key is sent, since a modal dialog would hold up the
                    // step until answered.
                    for (int i = 0; i < 3; ++i)
                        onModal([](QDialog*) { return int(QDialog::Rejected); });
                    const Seen entering = Watching(window, [] {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        QApplication::processEvents();
                    });
                    // Handlers that Enter did not use must not answer a dialog of a later round.
                    dropModalHandlers();
                    EXPECT_TRUE(entering.pressed.isEmpty())
                        << "Enter pressed " << entering.pressed.join(", ").toStdString();
                    EXPECT_EQ(msgBoxes.size(), boxes) << "Enter asked " << msgBoxes.prompts().join(" / ").toStdString();
                    EXPECT_EQ(modalDialogs.size(), dialogs) << "Enter opened " << modalDialogs.join(", ").toStdString();
                    ASSERT_TRUE(window->isVisible()) << "Enter closed the window";
                }
                // Counts a pair of pages once, whether one or both ways of choosing were tried.
                ++checked;
            }
        }
    });
    if (!shown)
        GTEST_SKIP() << "the window did not open";
    RecordProperty("Checked", checked);
    // With no pair compared the test is reported as skipped, not as passed.
    if (checked == 0)
        GTEST_SKIP() << "no tab strip with a page of its own controls";
}

INSTANTIATE_TEST_SUITE_P(Session, TabClicks, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
