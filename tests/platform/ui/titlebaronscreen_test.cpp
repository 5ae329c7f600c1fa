// On a real display the window manager draws Maximise on every title bar,
// whatever the window asks for. A resizable dialog that offers no maximise box,
// maximised by that button or by a double click on its title, comes back at its
// size and its place beside its owner, with the program's rules for windows at
// work (kept on the screen, back from a state the title bar does not offer).
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "support/realdisplay.h"
#include "support/testsupport.h"

#include <QDialog>
#include <QTest>
#include <QWidget>


namespace {

QString Place(const QRect& r) {
    return QStringLiteral("%1 x %2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

TEST(OnDisplayTitleBar, ADialogWithoutAMaximiseBoxComesBackAtItsSizeAndPlace) {
    QUORV_SKIP_UNLESS_ON_DISPLAY();
    vb::KeepToOfferedBoxes();
    vb::KeepWindowsOnScreen();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    owner.setGeometry(120, 90, 900, 560);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog dialog(&owner);
    dialog.setWindowTitle(QStringLiteral("Viewer"));
    dialog.setWindowFlags(dialog.windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    dialog.setMinimumSize(300, 200);
    dialog.resize(460, 320);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(quorvtest::Framed(&dialog)) << "the window manager framed no title bar";
    const QRect place = dialog.geometry();
    const std::pair<const char*, void (*)(QWidget*)> ways[] = {
        {"its title bar's Maximise button", quorvtest::ClickMaximiseButton},
        {"a double click on its title", quorvtest::DoubleClickTitle},
    };
    for (const auto& [how, maximise] : ways) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(quorvtest::MaximisedBy(&dialog, maximise)) << "the window manager maximised nothing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isMaximized() && dialog.geometry() == place; }, 5000))
            << "back at " << Place(dialog.geometry()).toStdString() << (dialog.isMaximized() ? ", maximised" : "")
            << ", not " << Place(place).toStdString();
    }
    // And it stays there once the window manager and the program are done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vb::ReturningFromMaximise(&dialog); }, 5000));
    EXPECT_EQ(Place(dialog.geometry()), Place(place));
}
