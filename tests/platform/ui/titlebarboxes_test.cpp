// A window put by the window system into a state its title bar does not offer
// comes back: a dialog without a minimise box shows again at once, one without
// a maximise box returns to its size; a window that offers the boxes keeps the
// state the user chose.
#include "platform/ui/fixedborder.h"
#include "support/testsupport.h"
#include "support/windowstates.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

using quorvtest::StatesSeen;

namespace {

// The events of the window system run until the window is as asked, for at most five seconds.
bool Becomes(const std::function<bool()>& state) {
    return QTest::qWaitFor(state, 5000);
}

} // namespace

TEST(TitleBarBoxes, AWindowComesBackFromAStateItsTitleBarDoesNotOffer) {
    vb::KeepToOfferedBoxes();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        bool offersBoxes;
    };
    const Case cases[] = {
        {"a dialog of a fixed border",
         [] {
             auto dialog = std::make_unique<QDialog>();
             dialog->resize(300, 200);
             vb::SetFixedBorder(dialog.get());
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         false},
        {"a resizable dialog without the boxes",
         [] {
             auto dialog = std::make_unique<QDialog>();
             dialog->setWindowFlags(dialog->windowFlags() &
                                    ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
             dialog->resize(320, 220);
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         false},
        {"a main window",
         [] {
             auto window = std::make_unique<QWidget>();
             window->resize(340, 240);
             return window;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        window->setWindowTitle(QStringLiteral("Boxes"));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QSize size = window->size();
        ASSERT_NE(window->windowHandle(), nullptr);

        StatesSeen seen(window.get());

        // The window system minimises it (its Minimise button).
        window->windowHandle()->showMinimized();
        ASSERT_TRUE(Becomes([&] { return seen.Saw(Qt::WindowMinimized); }));
        QCoreApplication::processEvents();  // what the change posted runs first
        if (c.offersBoxes) {
            EXPECT_TRUE(window->isMinimized()) << "a window that offers Minimise came back";
            window->showNormal();
            ASSERT_TRUE(Becomes([&] { return !window->isMinimized(); }));
        } else {
            EXPECT_TRUE(Becomes([&] { return !window->isMinimized(); })) << "still minimised";
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())) << "not active again";
        }

        // And maximises it (its Maximise button, or a double-click on its title bar).
        seen.Clear();
        window->windowHandle()->showMaximized();
        ASSERT_TRUE(Becomes([&] { return seen.Saw(Qt::WindowMaximized); }));
        QCoreApplication::processEvents();
        if (c.offersBoxes) {
            EXPECT_TRUE(window->isMaximized()) << "a window that offers Maximise came back";
        } else {
            EXPECT_TRUE(Becomes([&] { return !window->isMaximized() && window->size() == size; }))
                << "still maximised, " << window->width() << " x " << window->height();
        }
        window->close();
    }
}
