// Windows are kept inside the screen's available area.
#include "platform/ui/modal.h"
#include "support/testsupport.h"
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

TEST(ScreenFit, AWindowLargerThanTheScreenIsShrunkAndMovedInside) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QSize size, minimum;
        QPoint at;
    } cases[] = {
        {"too large", area.size() * 2, QSize(100, 100), area.topLeft()},
        {"past the bottom right", QSize(200, 150), QSize(), area.bottomRight() - QPoint(50, 40)},
        {"above and left of the screen", QSize(200, 150), QSize(), area.topLeft() - QPoint(300, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        if (c.minimum.isValid())
            w.setMinimumSize(c.minimum);
        w.resize(c.size);
        w.move(c.at);
        w.show();
        vb::FitOnScreen(&w);
        EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        if (c.size.width() <= area.width())
            EXPECT_EQ(w.size(), c.size); // only moved
    }
    // A window whose minimum is larger than the screen keeps its minimum, placed at the top left.
    QWidget big;
    big.setMinimumSize(area.size() + QSize(100, 100));
    big.show();
    vb::FitOnScreen(&big);
    EXPECT_EQ(big.frameGeometry().topLeft(), area.topLeft());
}

TEST(ScreenFit, EveryWindowShownOrGrownIsFitted) {
    vb::KeepWindowsOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.resize(area.width() + 300, 100);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    w.resize(100, area.height() + 300);
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(w.frameGeometry()));
}
