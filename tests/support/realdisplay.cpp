#include "realdisplay.h"

#include "windowstates.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace quorvtest {

namespace {

// The pointer moved to a point of the screen, then the clicks, through the window system.
void ClickScreen(const QPoint& at, int clicks) {
    QStringList args{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click")};
    if (clicks > 1)
        args << QStringLiteral("--repeat") << QString::number(clicks) << QStringLiteral("--delay")
             << QStringLiteral("80");
    args << QStringLiteral("1");
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << "xdotool " << args.join(' ').toStdString();
}

// The frame as the window manager last told it (the widget's own may be older:
// it follows only the window's moves and resizes).
QRect Frame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameGeometry() : window->frameGeometry();
}

// The title bar's height: the frame above the window.
int TitleBarHeight(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins().top() : 0;
}

// Waits until the window stands where the window system put it, framed: until
// then the widget's place on the screen is the one asked for, not yet the one a
// pointer finds it at.
bool Placed(QWidget* window) {
    return QTest::qWaitFor(
        [window] {
            const QWindow* handle = window->windowHandle();
            return handle && handle->isExposed() && TitleBarHeight(window) > 0 &&
                   handle->geometry() == window->geometry();
        },
        10000);
}

} // namespace

bool OnRealDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("DISPLAY");
}

bool Framed(QWidget* window) {
    return QTest::qWaitFor([window] { return TitleBarHeight(window) > 0; }, 10000);
}

void ClickMaximiseButton(QWidget* window) {
    const int title = TitleBarHeight(window);
    const QRect frame = Frame(window);
    ClickScreen(QPoint(frame.left() + title / 2, frame.top() + title / 2), 1);
}

void DoubleClickTitle(QWidget* window) {
    const QRect frame = Frame(window);
    ClickScreen(QPoint(frame.center().x(), frame.top() + TitleBarHeight(window) / 2), 2);
}

void ClickOnScreen(QWidget* widget, const QPoint& at, int clicks, const char* key) {
    EXPECT_TRUE(Placed(widget->window())) << "the window manager did not place the window";
    const QPoint global = widget->mapToGlobal(at);
    QStringList args{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
    if (key)
        args << QStringLiteral("keydown") << QString::fromLatin1(key);
    args << QStringLiteral("click");
    if (clicks > 1)
        args << QStringLiteral("--repeat") << QString::number(clicks) << QStringLiteral("--delay")
             << QStringLiteral("80");
    args << QStringLiteral("1");
    if (key)
        args << QStringLiteral("keyup") << QString::fromLatin1(key);
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << "xdotool " << args.join(' ').toStdString();
}

bool MaximisedBy(QWidget* window, void (*click)(QWidget*)) {
    StatesSeen seen(window);
    for (int attempt = 0; attempt < 3; ++attempt) {
        click(window);
        if (QTest::qWaitFor([&] { return seen.Saw(Qt::WindowMaximized); }, 3000))
            return true;
    }
    return false;
}

} // namespace quorvtest
