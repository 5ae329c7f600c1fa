// A window of a fixed border stays at the size it is held at, whatever the window
// system gives it and whatever its layout asks for later.
#include "platform/ui/captionfit.h"
#include "platform/ui/fixedborder.h"
#include "support/testsupport.h"
#include "support/windowstates.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {
QString Held(const QWidget& w) {
    const auto size = [](const QSize& s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); };
    return size(w.size()) + QStringLiteral(" between ") + size(w.minimumSize()) + QStringLiteral(" and ") +
           size(w.maximumSize());
}
QString HeldAt(const QSize& s) {
    return QStringLiteral("%1 x %2 between %1 x %2 and %1 x %2").arg(s.width()).arg(s.height());
}
} // namespace

// The window system gives a held dialog another size as it maps or moves it, narrower
// than its caption needs, or larger: the dialog takes its held size back, its hold
// kept, not lowered to the caption's width.
TEST(FixedBorder, ADialogGivenAnotherSizeByTheWindowSystemTakesItsHeldSizeBack) {
    vb::WidenWindowsToCaptions();
    QDialog d;
    d.setWindowTitle(QStringLiteral("Memo Editor"));
    vb::SetFixedBorder(&d);
    auto* layout = new QVBoxLayout(&d);
    auto* wide = new QLabel(QStringLiteral("A line wider than the caption of this dialog, by some way"), &d);
    layout->addWidget(wide);
    layout->addWidget(new QPushButton(QStringLiteral("&Preview"), &d));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QSize held = d.size();
    ASSERT_GT(held.width(), vb::CaptionWidth(&d));
    ASSERT_EQ(Held(d), HeldAt(held));
    for (const QSize given : {QSize(vb::CaptionWidth(&d) / 2, held.height() / 2), held + QSize(60, 40)}) {
        SCOPED_TRACE(given.width());
        // The window system's size comes as an event of its own, and the hold answers it.
        const quorvtest::OtherSizeSeen seen(&d, held);
        d.windowHandle()->resize(given);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.Saw() && d.size() == held; })) << "never given, or not back";
        EXPECT_EQ(Held(d), HeldAt(held));
    }
}

// A held dialog whose layout comes to need more room (a row shown after it opened)
// is held again at its layout's size, its least size never above its greatest, its
// contents whole.
TEST(FixedBorder, ADialogWhoseLayoutGrowsIsHeldAtItsNewSize) {
    QDialog d;
    d.setWindowTitle(QStringLiteral("Tax"));
    vb::SetFixedBorder(&d);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QPushButton(QStringLiteral("&OK"), &d));
    auto* later = new QPushButton(QStringLiteral("&Help"), &d);
    later->setFixedHeight(40);
    layout->addWidget(later);
    later->hide();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Held anew at its layout's size, as a dialog is after a change of font.
    vb::ReleaseSize(&d);
    d.adjustSize();
    vb::HoldSize(&d);
    const QSize opened = d.size();
    ASSERT_EQ(Held(d), HeldAt(opened));
    later->show();
    // The layout's new size, and the hold answering it, each come through events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.height() >= opened.height() + 40 && Held(d) == HeldAt(d.size()); }));
    EXPECT_GE(d.height(), opened.height() + 40);
    EXPECT_EQ(Held(d), HeldAt(d.size()));
    EXPECT_TRUE(d.rect().contains(later->geometry())) << later->geometry().bottom();
}
