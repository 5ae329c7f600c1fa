// Windows are kept inside the screen's available area and open wide enough for their captions.
#include "platform/ui/captionfit.h"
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

// A dialog narrower than its caption opens wide enough for it, also one of a fixed
// size and one that sizes itself anew while shown; a wide one keeps its width, and
// one without a caption is left alone.
TEST(ScreenFit, ADialogOpensWideEnoughForItsCaption) {
    vb::WidenWindowsToCaptions();
    QDialog narrow;
    narrow.setWindowTitle(QStringLiteral("Supplemental Payment Editor"));
    narrow.setFixedSize(100, 80);
    const int needed = vb::CaptionWidth(&narrow);
    ASSERT_GT(needed, 100);
    narrow.show();
    QApplication::processEvents();
    EXPECT_GE(narrow.width(), needed);
    EXPECT_EQ(narrow.height(), 80);
    // Sized anew for another font, it stays wide enough.
    narrow.setFixedSize(120, 90);
    QApplication::processEvents();
    EXPECT_GE(narrow.width(), needed);
    EXPECT_EQ(narrow.height(), 90);

    QDialog wide;
    wide.setWindowTitle(QStringLiteral("Tax"));
    wide.resize(600, 80);
    wide.show();
    QApplication::processEvents();
    EXPECT_EQ(wide.width(), 600);

    QDialog untitled;
    untitled.resize(50, 50);
    untitled.show();
    QApplication::processEvents();
    EXPECT_EQ(vb::CaptionWidth(&untitled), 0);
    EXPECT_EQ(untitled.width(), 50);
}
