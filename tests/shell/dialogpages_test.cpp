// Every dialog of a running session, shown modally over the module window as the
// user meets it, at the Normal and the Large font, keeps the size it opened with in
// every state it shows: each page of its tab strip, each page its Next button shows.
#include "sessionwalk.h"

#include <QDialog>
#include <QTest>

using namespace registrywalk;

namespace {

class DialogPages : public SessionWalk {};

TEST_P(DialogPages, EveryPageShowsInTheDialogsOneSize) {
    for (const auto& [button, font] : {std::pair{6, "Normal"}, std::pair{5, "Large"}}) {
        SCOPED_TRACE(font);
        main->qvcmd_click(button);
        QApplication::processEvents();
        bool dialog = false;
        const bool shown = WithFormShown([&](QWidget* window) {
            if (!qobject_cast<QDialog*>(window))
                return;
            dialog = true;
            QCoreApplication::processEvents();
            const QSize opened = window->size();
            const auto text = [](const QSize& s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); };
            QStringList faults;
            int states = 0;
            ForEachState(window, [&](const QString& state) {
                ++states;
                // A page that resizes the dialog does so through events of its own.
                QTest::qWaitFor([&] { return window->size() == opened; });
                if (window->size() != opened)
                    faults << state + QStringLiteral(": ") + text(window->size());
            });
            EXPECT_GT(states, 0);
            EXPECT_TRUE(faults.isEmpty()) << "opened at " << text(opened).toStdString() << ":\n  "
                                          << faults.join("\n  ").toStdString();
        });
        if (!shown || !dialog)
            GTEST_SKIP() << "not a dialog of the session";
    }
}

INSTANTIATE_TEST_SUITE_P(Session, DialogPages, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
