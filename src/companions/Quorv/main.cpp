#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "platform/localzone.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "program/sessionhooks.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <QStringList>

namespace {
// "--time-to-login" ends the program the moment the login window shows, so
// the benchmark can time the start as the user waits for it.
class ExitWhenLoginShows : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmLogin")) {
            std::fputs("login window shown\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

// QUORV_WINDOW_TRACE names a file to which every window shown or hidden and
// every move of the focus is appended, one line each, so that a script driving
// the program on a display knows what is on the screen and where it stopped.
class WindowTrace : public QObject {
public:
    explicit WindowTrace(const QString& path) : m_file(std::fopen(QFile::encodeName(path).constData(), "a")) {
        if (m_file)
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
                if (now)
                    write("focus", now);
            });
    }
    ~WindowTrace() override {
        if (m_file)
            std::fclose(m_file);
    }
    bool ok() const { return m_file != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The font size in use, each time it changes, so that a script knows
        // which pass it is in without trusting its own key presses.
        if (modMain::gsngFontSize != m_fontSize) {
            m_fontSize = modMain::gsngFontSize;
            writeLine(QStringLiteral("font %1 %2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(m_fontSize == modMain::gsngLargeFontSize    ? QStringLiteral("Large")
                               : m_fontSize == modMain::gsngNormalFontSize ? QStringLiteral("Normal")
                                                                           : QString::number(m_fontSize)));
        }
        const QEvent::Type type = event->type();
        // A menu that opens, so that a script knows its key reached the menu bar.
        if (type == QEvent::Show)
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->isWindow())
                writeLine(QStringLiteral("popup %1 [%2]")
                              .arg(QCoreApplication::applicationPid())
                              .arg(menu->title().remove(QLatin1Char('&'))));
        if (type == QEvent::Show || type == QEvent::Hide) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && !w->inherits("QMenu") &&
                                                           !w->inherits("QToolTip") && !w->inherits("QTipLabel"))
                write(type == QEvent::Show ? "shown" : "hidden", w);
        }
        // Where a module window's pane buttons are in their window.
        if (type == QEvent::Show || type == QEvent::Resize)
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && !w->isWindow() && w->objectName().startsWith(QLatin1String("frmMDI")))
                QTimer::singleShot(0, w, [this, w] {
                    static const QRegularExpression pane(QStringLiteral("^qvcmd\\(\\d\\)$"));
                    for (QWidget* b : w->findChildren<QWidget*>(pane, Qt::FindDirectChildrenOnly))
                        if (b->isVisible() && b->isEnabled()) {
                            const QPoint at = b->mapTo(b->window(), b->rect().center());
                            writeLine(QStringLiteral("pane %1 [%2] [%3/%4] %5 %6")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(w->window()->windowTitle(), w->objectName(), b->objectName())
                                          .arg(at.x())
                                          .arg(at.y()));
                        }
                });
        // Where the menu titles are in their window, so that a script can click them.
        if (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move)
            if (auto* bar = qobject_cast<QMenuBar*>(watched); bar && bar->isVisible())
                QTimer::singleShot(0, bar, [this, bar] {
                    for (QAction* a : bar->actions())
                        if (a->isVisible() && !a->text().isEmpty()) {
                            const QPoint at = bar->mapTo(bar->window(), bar->actionGeometry(a).center());
                            writeLine(QStringLiteral("menu %1 [%2] [%3] %4 %5")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(bar->window()->windowTitle(), a->text())
                                          .arg(at.x())
                                          .arg(at.y()));
                        }
                });
        return false;
    }

private:
    void write(const char* what, QWidget* w) {
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(w))
            text = box->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The focus names its control by the path of names from its window down.
        QStringList path;
        for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (!p->objectName().isEmpty())
                path.prepend(p->objectName());
        writeLine(QStringLiteral("%1 %2 [%3] [%4] [%5] [%6]")
                      .arg(QString::fromLatin1(what), QString::number(QCoreApplication::applicationPid()),
                           QString::fromLatin1(w->metaObject()->className()), path.join(QLatin1Char('/')),
                           w->window()->windowTitle(), text.simplified()));
    }
    void writeLine(const QString& line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), m_file);
        std::fflush(m_file);
    }
    std::FILE* m_file;
    float m_fontSize = -1.0f;
};
} // namespace

// "--smoke" starts and exits at once, so the build can check that the program
// runs without touching any data.
int main(int argc, char** argv) {
    vb::KeepLocalTimeZoneLoaded();
    vb::Application app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion("1.0");
    QApplication::setQuitOnLastWindowClosed(false);
    vb::InstallWindowedPlatform();
    if (app.arguments().contains("--smoke")) {
        QTimer::singleShot(0, &app, &QApplication::quit);
        return app.exec();
    }
    // The launchers pass the start module; the main window reads it after a Master login.
    if (app.arguments().size() > 1)
        modMain::gstrCommandLine = " " + app.arguments().at(1);
    modProgram::InstallSessionHooks();
    if (const QString trace = qEnvironmentVariable("QUORV_WINDOW_TRACE"); !trace.isEmpty()) {
        auto* filter = new WindowTrace(trace);
        if (filter->ok())
            app.installEventFilter(filter);
    }
    if (app.arguments().contains("--time-to-login")) {
        modMain::gstrCommandLine.clear();
        app.installEventFilter(new ExitWhenLoginShows);
    }
    // The program's icon for every window that sets none of its own.
    QApplication::setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + "/pictures/program.png"));
    modMain::Main();
    return app.exec();
}
