/*
 * Pops up a menu through replaceable handlers in place of a real user. The fixture's popups object
 * notes each menu and answers with the caption it was told to choose, and the list ran shows which
 * items were really triggered.
 */
#include "platform/ui/popupmenu.h"
#include "support/testsupport.h"

using quorvtest::Fixture;

class PopupMenuTest : public Fixture {};

TEST_F(PopupMenuTest, RecordsWhatAUserWouldSeeAndRunsOnlyAnAvailableChoice) {
    QMenu menu(QStringLiteral("Calendar"));
    QStringList ran;
    const auto item = [&](const QString& caption) {
        QAction* a = menu.addAction(caption);
        QObject::connect(a, &QAction::triggered, [&ran, caption] { ran << caption; });
        return a;
    };
    item("Plan For &Day...");
    QAction* span = item("Plan For &Time Span...");
    menu.addSeparator()->setVisible(true);
    QAction* hidden = item("What's This?");
    span->setEnabled(false);
    hidden->setVisible(false);

    // The caption is given without its ampersand, and the choice serves one pop-up: a later call
    // is dismissed.
    popups.choose("Plan For Day...");
    EXPECT_EQ(vb::PopupMenu(&menu, QPoint(10, 20))->text(), "Plan For &Day...");
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "Calendar");
    // A disabled item is noted in brackets, a separator as "-", and a hidden item not at all.
    EXPECT_EQ(popups.calls[0].items, QStringList({"Plan For &Day...", "[Plan For &Time Span...]", "-"}));
    EXPECT_EQ(popups.calls[0].pos, QPoint(10, 20));

    // A handler that picks a disabled or hidden item runs nothing, as a user cannot pick it.
    for (QAction* unavailable : {span, hidden}) {
        auto previous = vb::SetPopupHandler([unavailable](QMenu*, const QPoint&) { return unavailable; });
        EXPECT_EQ(vb::PopupMenu(&menu, QPoint()), nullptr);
        vb::SetPopupHandler(previous);
    }
    // Dismissed: nothing runs.
    EXPECT_EQ(vb::PopupMenu(&menu, QPoint()), nullptr);
    // Still one entry after the refused and dismissed calls.
    EXPECT_EQ(ran, QStringList({"Plan For &Day..."}));
    EXPECT_EQ(vb::PopupMenu(nullptr, QPoint()), nullptr);
}
