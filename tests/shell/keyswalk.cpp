#include "keyswalk.h"

#include "controls/qvcontrol.h"
#include "core/ui/frmlogin.h"
#include "shell/frmmdimain.h"
#include "shell/managerwindow.h"
#include "shell/modulewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

namespace registrywalk {

void KeysWalk::TearDown() {
    own.reset();
    main.reset();
    ReadingWalk::TearDown();
}

QWidget* KeysWalk::OpenAsUser() {
    const bool master = User() == "Master";
    int index = -1;
    for (int i = 0; i < 5; ++i)
        if (modShell::ModuleWindowName(master, i) == Form())
            index = i;
    QWidget* window = nullptr;
    if (index >= 0) {
        main = std::make_unique<modShell::frmMDIMain>();
        main->show();
        main->qvcmd_click(index);
        window = main->frmCur();
    } else {
        own = Open();
        window = own.get();
        // The login window takes its user list and its access keys when it loads.
        if (auto* login = qobject_cast<frmLogin*>(window))
            login->Load();
    }
    if (!window)
        return nullptr;
    window->window()->activateWindow();
    QApplication::setActiveWindow(window->window());
    QApplication::processEvents();
    return window;
}

namespace {
// A wizard's button to its next page.
QWidget* NextButton(QWidget* window) {
    for (QWidget* w : modControls::WindowControls(window)) {
        const QString caption = QString(CaptionOf(w)).remove('&');
        if ((caption == "Next >" || caption == "Next->") && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

QList<QWidget*> ShownControls(QWidget* window) {
    QList<QWidget*> shown;
    for (QWidget* w : modControls::WindowControls(window))
        if (w->isVisibleTo(window))
            shown << w;
    return shown;
}
} // namespace

void KeysWalk::ForEachState(QWidget* window, const std::function<void(const QString& state)>& fn) {
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(window);
    const int panes = manager ? manager->PaneCount() : 0;
    for (int pane = 0; pane < std::max(panes, 1); ++pane) {
        QString name = "as opened";
        if (panes > 0) {
            dropModalHandlers();
            onModal([](QDialog*) { return int(QDialog::Rejected); });
            manager->SelectPane(pane);
            QApplication::processEvents();
            if (manager->ShownPane() != pane)
                continue;  // a pane this user does not see
            name = QString("pane %1").arg(pane + 1);
        }
        QTabBar* bar = nullptr;
        for (QTabBar* b : window->findChildren<QTabBar*>())
            if (!bar && b->isVisibleTo(window) && b->count() > 1)
                bar = b;
        const int opening = bar ? bar->currentIndex() : 0;
        for (int k = 0; k < (bar ? bar->count() : 1); ++k) {
            const int page = bar ? (opening + k) % bar->count() : 0;
            if (bar) {
                if (!bar->isTabEnabled(page) || !bar->isTabVisible(page))
                    continue;
                bar->setCurrentIndex(page);
                QApplication::processEvents();
            }
            const QString state = bar ? QString("%1, page %2").arg(name).arg(page + 1) : name;
            fn(state);
            // A wizard's further pages, each as its Next button shows it.
            for (int step = 1; step <= 8; ++step) {
                QWidget* next = NextButton(window);
                if (!next)
                    break;
                const QList<QWidget*> before = ShownControls(window);
                dropModalHandlers();
                onModal([](QDialog*) { return int(QDialog::Rejected); });
                QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
                QApplication::processEvents();
                dropModalHandlers();
                if (ShownControls(window) == before)
                    break;
                fn(QString("%1, Next %2").arg(state).arg(step));
            }
        }
    }
}

std::optional<QChar> AccessLetter(const QString& caption) {
    const int amp = caption.indexOf('&');
    if (amp < 0 || amp + 1 >= caption.size() || caption.at(amp + 1) == '&' || caption.at(amp + 1).isSpace())
        return std::nullopt;
    return caption.at(amp + 1).toUpper();
}

QString CaptionOf(const QWidget* w) {
    if (auto* c = qobject_cast<const QvControl*>(w))
        return c->Caption();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

std::map<QChar, int> OfferedLetters(QWidget* window) {
    std::map<QChar, int> letters;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (const auto key = AccessLetter(CaptionOf(w)))
            ++letters[*key];
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (const auto key = AccessLetter(bar->tabText(i)))
                    ++letters[*key];
    }
    for (QMenuBar* bar : window->window()->findChildren<QMenuBar*>())
        if (bar->isVisible())
            for (QAction* item : bar->actions())
                if (item->isVisible())
                    if (const auto key = AccessLetter(item->text()))
                        ++letters[*key];
    return letters;
}

bool Within(const QWidget* control, const QWidget* widget) {
    return widget && control && (widget == control || control->isAncestorOf(widget));
}

} // namespace registrywalk
