// What a running session shows only on a real display with a window manager
// (tools/ondisplay): the window manager's own title bar, which offers Maximise
// on every dialog whatever it asks for, and the desktop style's scroll bars,
// which take their room from a list's columns.
#include "sessionwalk.h"

#include "controls/columnfit.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "support/realdisplay.h"
#include "support/windowstates.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace registrywalk;
using quorvtest::StatesSeen;

namespace {

QString Place(const QRect& r) {
    return QStringLiteral("%1 x %2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// One session on the display for the windows walked in turn.
class OnDisplaySession : public SessionWalk {
protected:
    QString Form() const override { return form; }
    QString User() const override { return QStringLiteral("Master"); }
    void SetUp() override {
        if (!quorvtest::OnRealDisplay())
            GTEST_SKIP() << "needs a display with a window manager: ctest runs it through tools/ondisplay";
        // The program's rules for its windows, as its start installs them.
        vb::KeepWindowsOnScreen();
        vb::WidenWindowsToCaptions();
        opened = true;
        SessionWalk::SetUp();
    }
    void TearDown() override {
        if (opened)
            SessionWalk::TearDown();
    }

    QString form = QStringLiteral("frmMDIMain");

private:
    bool opened = false;
};

// A window that offers no maximise box and may be resized.
bool ResizableWithoutMaximise(const QWidget* window) {
    return !window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) && !vb::HeldAtSize(window) &&
           window->minimumSize() != window->maximumSize();
}

// The window maximised by its title bar's button and by a double click on its
// title: where it does not come back at its size and place, faults.
QStringList MaximisedByTheTitleBar(QWidget* window) {
    if (!quorvtest::Framed(window))
        return {QStringLiteral("the window manager framed no title bar")};
    QApplication::processEvents();
    const QRect place = window->geometry();
    QStringList faults;
    const std::pair<const char*, void (*)(QWidget*)> ways[] = {
        {"by its title bar's Maximise button", quorvtest::ClickMaximiseButton},
        {"by a double click on its title", quorvtest::DoubleClickTitle},
    };
    for (const auto& [how, maximise] : ways) {
        StatesSeen seen(window);
        maximise(window);
        if (!QTest::qWaitFor([&] { return seen.Saw(Qt::WindowMaximized); }, 5000)) {
            faults << QStringLiteral("maximised %1: the window manager maximised nothing").arg(how);
            continue;
        }
        if (!QTest::qWaitFor([&] {
                return !window->isMaximized() && !vb::ReturningFromMaximise(window) && window->geometry() == place;
            }, 5000))
            faults << QStringLiteral("maximised %1: back at %2%3, not %4")
                          .arg(how, Place(window->geometry()), window->isMaximized() ? ", maximised" : "", Place(place));
    }
    return faults;
}

TEST_F(OnDisplaySession, EveryResizableDialogWithoutAMaximiseBoxComesBackFromTheTitleBarsMaximise) {
    QStringList faults, walked;
    for (const QString& name : RegisteredNames()) {
        form = name;
        if (name == "frmMDIMain" || ModuleIndex() >= 0 || kNotShownInTheSession.count(name))
            continue;
        // Made, not shown, to learn what its title bar offers.
        {
            std::unique_ptr<QWidget> made(modShell::RegisteredForm(name)(main->frmCur()));
            dropModalHandlers();
            if (!made || !qobject_cast<QDialog*>(made.get()) || !ResizableWithoutMaximise(made.get()))
                continue;
        }
        WithFormShown([&](QWidget* shown) {
            QWidget* window = shown->window();
            if (!ResizableWithoutMaximise(window))
                return;
            walked << name;
            for (const QString& fault : MaximisedByTheTitleBar(window))
                faults << name + ": " + fault;
        });
    }
    // The Routine Scheduler and the Transaction Viewer among them.
    EXPECT_TRUE(walked.contains("frmSelector") && walked.contains("frmTransDetails")) << walked.join(", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
