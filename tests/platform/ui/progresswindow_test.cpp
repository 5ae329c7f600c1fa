// The progress window that shows long work.
#include "platform/ui/modal.h"

#include <QApplication>
#include <QProgressDialog>
#include <gtest/gtest.h>

// Drives one window through repeated calls with a percentage: 0 opens it, 60 updates the same
// window, 100 removes it. The count goes by object name among the top-level widgets, so a second
// window would show up.
TEST(ProgressWindow, ShowsWhileTheWorkRunsAndClosesAtTheEnd) {
    const auto windows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmProgress")
                ++n;
        return n;
    };
    vb::ShowProgressWindow("Compacting the data file...", 0);
    ASSERT_EQ(windows(), 1);
    vb::ShowProgressWindow("Compacting the data file...", 60);
    EXPECT_EQ(windows(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == "frmProgress") {
            EXPECT_EQ(p->value(), 60);
            EXPECT_EQ(p->labelText(), "Compacting the data file...");
        }
    // The window must be gone as soon as the call returns, since no events are processed before
    // the count.
    vb::ShowProgressWindow("Compacting the data file...", 100);
    EXPECT_EQ(windows(), 0);
}
